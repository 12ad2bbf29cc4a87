#include "core/Game.h"
#include "net/GameHandlers.h"

namespace kv {

void GameHandlers::receiveLoginAccepted(std::int16_t, std::int16_t, const QString&, float, float) {}
void GameHandlers::receiveServerText(const QString&) {}

} // namespace kv
