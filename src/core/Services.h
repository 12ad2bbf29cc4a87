#pragma once

#include <QStringList>

namespace kv {

// Client-to-server message types.
enum ClientMessage : int {
    msgVertex = 131,
    msgPingReply = 133,
    msgLogin = 135,
    msgChat = 144,
    msgDirection = 146,
    msgBuyItem = 149,
    msgSpawnRequest = 152,
    msgActivatePowerup = 155,
    msgSellItem = 158,
};

// Everything the client sends goes through this writer (type byte and text fields).
class MessageSender {
public:
    virtual ~MessageSender() = default;
    virtual void sendMessage(int msgType, const QStringList& fields) = 0;
};

// Plays one sound effect (0..8) if sound effects are enabled.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void playSound(int effect) = 0;
    // Silences one effect that may still be playing.
    virtual void stopSound(int effect) = 0;
};

} // namespace kv
