#pragma once

#include "core/Types.h"

#include <QString>

namespace kv {

// What the game sends to the server: one call per outgoing message. The network layer picks
// the message codes and writes the fields; a message sent while not connected is dropped.
class GameSender {
public:
    virtual ~GameSender() = default;
    // The local player's position.
    virtual void sendPosition(Point2D pos) = 0;
    // The answer to a ping: the clock's seconds since midnight.
    virtual void sendPingReply(float secondsSinceMidnight) = 0;
    // A chat line to the player with node `target`, or to everybody for -1.
    virtual void sendChat(int target, const QString& text) = 0;
    // Requests to buy, sell or fire a powerup of slot 0..5.
    virtual void sendBuy(int item) = 0;
    virtual void sendSell(int item) = 0;
    virtual void sendUseItem(int item) = 0;
    // Asks to come back to life.
    virtual void sendSpawn() = 0;
};

} // namespace kv
