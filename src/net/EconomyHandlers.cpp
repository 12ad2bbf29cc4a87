#include "core/Game.h"
#include "net/GameHandlers.h"

// Credits, the shop's confirmations, respawns, alive states and powerups.

namespace kv {

namespace {

// Credits are whole numbers of the integer range: an infinity or a figure beyond it is no
// amount of credits and is ignored.
bool isCreditAmount(double credits) {
    return credits >= -2147483648.0 && credits <= 2147483647.0;
}

} // namespace

void GameHandlers::receiveFunds(std::int16_t node, double credits) {
    Player* p = playerByNode(node);
    if (p && isCreditAmount(credits))
        p->setFunds(credits);
}

void GameHandlers::confirmPurchase(std::int16_t item, std::int16_t newCount, double newCredits) {
    if (isCreditAmount(newCredits))
        game_.localPlayer().purchaseAccepted(item, newCount, newCredits);
}

void GameHandlers::confirmSale(std::int16_t item, std::int16_t newCount, double newCredits) {
    if (isCreditAmount(newCredits))
        game_.localPlayer().sellItemAccepted(item, newCount, newCredits);
}

void GameHandlers::receiveRespawn(std::int16_t node) {
    Player* p = playerByNode(node);
    if (!p)
        return;
    p->respawn();
    if (p == &game_.localPlayer())
        game_.view().setButtonsState(false);
}

void GameHandlers::receiveAliveStatus(std::int16_t node, std::int16_t alive) {
    if (Player* p = playerByNode(node))
        p->setAlive(alive != 0);
}

void GameHandlers::receiveActivatePowerup(std::int16_t node, std::int16_t slot) {
    if (Player* p = playerByNode(node))
        p->activatePowerup(slot);
}

void GameHandlers::receiveUnactivatePowerup(std::int16_t node, std::int16_t slot) {
    if (Player* p = playerByNode(node))
        p->unactivatePowerup(slot);
}

Player* GameHandlers::playerByNode(std::int16_t node) {
    const std::optional<int> num = game_.getNumByNode(node);
    return num ? game_.playerByNum(*num) : nullptr;
}

} // namespace kv
