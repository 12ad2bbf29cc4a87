#include "core/MessageLog.h"

#include "core/Game.h"

namespace kv {

void MessageLog::addChatLine(const QString&, int) {}

void MessageLog::addOverlayText(const QString& text) {
    overlayText_ += text;
    overlayText_ += QStringLiteral("\r\n");
}

void MessageLog::setStatusMessage(const QString& text) {
    statusMessage_ = text;
    statusAge_ = 0;
}

void MessageLog::paintMessages() {}
void MessageLog::paintStatusMessage() {}

} // namespace kv
