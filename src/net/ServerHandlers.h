#pragma once

#include <QString>

#include <cstdint>
#include <stdexcept>

namespace kv {

// A message that cannot be handled (a value outside what the protocol allows). The handling
// stops at the step that fails; the steps before it stay done.
class ProtocolFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the dispatcher hands each server message to, with its fields already converted.
// Nodes name players; a handler ignores a message about a node that no connected player has.
class ServerHandlers {
public:
    virtual ~ServerHandlers() = default;

    // Roster, ping and movement.
    virtual void relayPing(std::int32_t serverTime) = 0;
    virtual void receiveVertex(std::int16_t node, float x, float y) = 0;
    virtual void receiveNewPlayer(std::int16_t node, std::int16_t colour, const QString& name,
                                  float x, float y, bool alive, std::int16_t kills) = 0;
    virtual void receiveDisconnect(std::int16_t node) = 0;
    virtual void addKillerTail(std::int16_t winnerNode, std::int16_t victimNode, float x,
                               float y) = 0;
    virtual void receiveRoundOver(const QString& text) = 0;
    virtual void relayLatencyReport(std::int32_t latency) = 0;
    virtual void receiveDirection(std::int16_t node, float speedX, float speedY) = 0;

    // Login.
    virtual void receiveLoginAccepted(std::int16_t colour, std::int16_t node, const QString& name,
                                      float x, float y) = 0;

    // Chat and server texts.
    virtual void receiveChat(std::int16_t node, const QString& text) = 0;
    virtual void receiveServerText(const QString& text) = 0;

    // Credits, purchases, sales, respawns, alive states and powerups.
    virtual void receiveFunds(std::int16_t node, double credits) = 0;
    virtual void confirmPurchase(std::int16_t item, std::int16_t newCount, double newCredits) = 0;
    virtual void confirmSale(std::int16_t item, std::int16_t newCount, double newCredits) = 0;
    virtual void receiveRespawn(std::int16_t node) = 0;
    virtual void receiveAliveStatus(std::int16_t node, std::int16_t alive) = 0;
    virtual void receiveActivatePowerup(std::int16_t node, std::int16_t slot) = 0;
    virtual void receiveUnactivatePowerup(std::int16_t node, std::int16_t slot) = 0;

    // Server-driven particles.
    virtual void addNetParticle(const QString& id, std::int16_t colour, float x, float y,
                                float speedX, float speedY) = 0;
    virtual void moveNetParticle(const QString& id, float x, float y) = 0;
    virtual void removeNetParticle(const QString& id) = 0;
};

} // namespace kv
