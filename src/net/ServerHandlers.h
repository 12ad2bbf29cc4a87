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

// What the dispatcher hands each server message to, with its fields already converted; each
// method lists the fields of its message in wire order (codes in net/Protocol.h). The
// dispatcher itself handles msgLoginDenied (0 reason), msgPurchaseDenied and msgSaleDenied
// (0 text) and msgRespawnDenied (no field).
// Nodes name players; a handler ignores a message about a node that no connected player has.
class ServerHandlers {
public:
    virtual ~ServerHandlers() = default;

    // Roster, ping and movement.
    // msgPing: 0 server time (int32).
    virtual void relayPing(std::int32_t serverTime) = 0;
    // msgPlayerVertex: 0 node (int16), 1 x, 2 y (single).
    virtual void receiveVertex(std::int16_t node, float x, float y) = 0;
    // msgNewPlayer: 0 node (int16), 1 colour (int16), 2 name (text), 3 x, 4 y (single),
    // 5 alive (int16, alive only when 1), 6 kills (int16).
    virtual void receiveNewPlayer(std::int16_t node, std::int16_t colour, const QString& name,
                                  float x, float y, bool alive, std::int16_t kills) = 0;
    // msgPlayerDisconnected: 0 node (int16).
    virtual void receiveDisconnect(std::int16_t node) = 0;
    // msgCapture: 0 winner node (int16), 1 victim node (int16), 2 x, 3 y (single) of the
    // winner's tail piece.
    virtual void addKillerTail(std::int16_t winnerNode, std::int16_t victimNode, float x,
                               float y) = 0;
    // msgRoundOver: 0 text.
    virtual void receiveRoundOver(const QString& text) = 0;
    // msgLatencyReport: 0 latency (int32).
    virtual void relayLatencyReport(std::int32_t latency) = 0;
    // msgPlayerDirection: 0 node (int16), 1 speed x, 2 speed y (single).
    virtual void receiveDirection(std::int16_t node, float speedX, float speedY) = 0;

    // Login.
    // msgLoginAccepted: 0 colour (int16), 1 node (int16), 2 x, 3 y (single); the name is the
    // one given at connect time.
    virtual void receiveLoginAccepted(std::int16_t colour, std::int16_t node, const QString& name,
                                      float x, float y) = 0;

    // Chat and server texts.
    // msgServerChat: 0 sender node (int16), 1 text.
    virtual void receiveChat(std::int16_t node, const QString& text) = 0;
    // msgServerText: 0 text.
    virtual void receiveServerText(const QString& text) = 0;

    // Credits, purchases, sales, respawns, alive states and powerups.
    // msgFunds: 0 node (int16), 1 credits (double).
    virtual void receiveFunds(std::int16_t node, double credits) = 0;
    // msgPurchaseAccepted: 0 item (int16), 1 new count (int16), 2 new credits (double).
    virtual void confirmPurchase(std::int16_t item, std::int16_t newCount, double newCredits) = 0;
    // msgSaleAccepted: 0 item (int16), 1 new count (int16), 2 new credits (double).
    virtual void confirmSale(std::int16_t item, std::int16_t newCount, double newCredits) = 0;
    // msgRespawn: 0 node (int16).
    virtual void receiveRespawn(std::int16_t node) = 0;
    // msgAliveStatus: 0 node (int16), 1 alive (int16).
    virtual void receiveAliveStatus(std::int16_t node, std::int16_t alive) = 0;
    // msgPowerupOn: 0 node (int16), 1 powerup slot (int16).
    virtual void receiveActivatePowerup(std::int16_t node, std::int16_t slot) = 0;
    // msgPowerupOff: 0 node (int16), 1 powerup slot (int16).
    virtual void receiveUnactivatePowerup(std::int16_t node, std::int16_t slot) = 0;

    // Server-driven particles.
    // msgNetParticleAdd: 0 id (text), 1 colour (int16, ball frame 0..10), 2 x, 3 y,
    // 4 speed x, 5 speed y (single).
    virtual void addNetParticle(const QString& id, std::int16_t colour, float x, float y,
                                float speedX, float speedY) = 0;
    // msgNetParticleMove: 0 id (text), 1 x, 2 y (single).
    virtual void moveNetParticle(const QString& id, float x, float y) = 0;
    // msgNetParticleRemove: 0 id (text).
    virtual void removeNetParticle(const QString& id) = 0;
};

} // namespace kv
