#include "core/Game.h"
#include "net/GameHandlers.h"

namespace kv {

void GameHandlers::relayPing(std::int32_t) {}
void GameHandlers::receiveVertex(std::int16_t, float, float) {}
void GameHandlers::receiveNewPlayer(std::int16_t, std::int16_t, const QString&, float, float, bool,
                                    std::int16_t) {}
void GameHandlers::receiveDisconnect(std::int16_t) {}
void GameHandlers::addKillerTail(std::int16_t, std::int16_t, float, float) {}
void GameHandlers::receiveRoundOver(const QString&) {}
void GameHandlers::relayLatencyReport(std::int32_t) {}
void GameHandlers::receiveDirection(std::int16_t, float, float) {}

} // namespace kv
