#pragma once

#include <QStringList>

namespace kv {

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
};

} // namespace kv
