#include "net/GameHandlers.h"

// Messages whose effects on the world are not built yet: chat lines, credits, the shop and
// powerups. They are received, converted and dispatched, and change nothing.

namespace kv {

void GameHandlers::receiveChat(std::int16_t, const QString&) {}
void GameHandlers::receiveFunds(std::int16_t, double) {}
void GameHandlers::confirmPurchase(std::int16_t, std::int16_t, double) {}
void GameHandlers::confirmSale(std::int16_t, std::int16_t, double) {}
void GameHandlers::receiveRespawn(std::int16_t) {}
void GameHandlers::receiveAliveStatus(std::int16_t, std::int16_t) {}
void GameHandlers::receiveActivatePowerup(std::int16_t, std::int16_t) {}
void GameHandlers::receiveUnactivatePowerup(std::int16_t, std::int16_t) {}

} // namespace kv
