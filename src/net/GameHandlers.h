#pragma once

#include "net/ServerHandlers.h"

namespace kv {

class Chat;
class Game;
class Player;

// The server messages applied to the game world. The handlers are grouped by subject in
// several source files. Relayed chat lines go to `chat` (none: they are dropped).
class GameHandlers : public ServerHandlers {
public:
    explicit GameHandlers(Game& game, Chat* chat = nullptr) : game_(game), chat_(chat) {}

    void relayPing(std::int32_t serverTime) override;
    void receiveVertex(std::int16_t node, float x, float y) override;
    void receiveNewPlayer(std::int16_t node, std::int16_t colour, const QString& name, float x,
                          float y, bool alive, std::int16_t kills) override;
    void receiveDisconnect(std::int16_t node) override;
    void addKillerTail(std::int16_t winnerNode, std::int16_t victimNode, float x, float y) override;
    void receiveRoundOver(const QString& text) override;
    void relayLatencyReport(std::int32_t latency) override;
    void receiveDirection(std::int16_t node, float speedX, float speedY) override;

    void receiveLoginAccepted(std::int16_t colour, std::int16_t node, const QString& name, float x,
                              float y) override;

    void receiveChat(std::int16_t node, const QString& text) override;
    void receiveServerText(const QString& text) override;

    void receiveFunds(std::int16_t node, double credits) override;
    void confirmPurchase(std::int16_t item, std::int16_t newCount, double newCredits) override;
    void confirmSale(std::int16_t item, std::int16_t newCount, double newCredits) override;
    void receiveRespawn(std::int16_t node) override;
    void receiveAliveStatus(std::int16_t node, std::int16_t alive) override;
    void receiveActivatePowerup(std::int16_t node, std::int16_t slot) override;
    void receiveUnactivatePowerup(std::int16_t node, std::int16_t slot) override;

    void addNetParticle(const QString& id, std::int16_t colour, float x, float y, float speedX,
                        float speedY) override;
    void moveNetParticle(const QString& id, float x, float y) override;
    void removeNetParticle(const QString& id) override;

private:
    // The connected player with that node, the local one included; none for a node nobody has.
    Player* playerByNode(std::int16_t node);

    Game& game_;
    Chat* chat_;
};

} // namespace kv
