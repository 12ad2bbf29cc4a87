#pragma once

#include "core/Types.h"

#include <QString>

#include <array>

namespace kv {

class Game;

// The on-canvas message log, the per-frame overlay lines and the fading status message.
class MessageLog {
public:
    explicit MessageLog(Game& game) : game_(game) {}

    void addChatLine(const QString& text, int purpose);
    void addOverlayText(const QString& text);
    void clearOverlayText() { overlayText_.clear(); }
    const QString& overlayText() const { return overlayText_; }

    void setStatusMessage(const QString& text);
    const QString& statusMessage() const { return statusMessage_; }

    void paintMessages();
    void paintStatusMessage();

private:
    [[maybe_unused]] Game& game_;
    QString overlayText_;
    QString statusMessage_;
    int statusAge_ = 0;
};

} // namespace kv
