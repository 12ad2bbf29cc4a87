#include "core/MessageLog.h"

#include "core/MessageFonts.h"
#include "core/NumberText.h"
#include "core/Rounding.h"

#include <utility>

namespace kv {

namespace {

// Where the line `prefix` + `rest` (longer than the limit) is cut: after the last blank among
// positions 80..90 (counted from 1), or hard after 90. The count of characters of `rest` that
// stay on the line.
qsizetype cutPosition(qsizetype prefixLength, QStringView rest) {
    for (qsizetype p = MessageLog::kMaxLineLength; p >= 80; --p)
        if (rest[p - 1 - prefixLength] == QLatin1Char(' '))
            return p - prefixLength;
    return MessageLog::kMaxLineLength - prefixLength;
}

} // namespace

void MessageLog::pushLine(QString text, ColourRGB colour, std::int16_t size) {
    for (int i = kNumLines - 1; i >= 1; --i)
        chatLines_[static_cast<std::size_t>(i)] = chatLines_[static_cast<std::size_t>(i - 1)];
    chatLines_[0] = ChatLine{std::move(text), colour, size};
}

void MessageLog::addChatLine(const QString& text, int purpose) {
    const ColourRGB colour = fonts_.getFontColor(purpose);
    const std::int16_t size = fonts_.getFontSize(purpose);

    // A continuation line is " > " and the remainder, trimmed: "> " followed by the remainder
    // (which has no trailing blank, the whole text being trimmed). The cuts are made in one walk
    // over the text, so a text of any length costs time in proportion to its length.
    QStringView rest = trimBlanks(text);
    QStringView prefix;
    while (prefix.size() + rest.size() > kMaxLineLength) {
        const qsizetype kept = cutPosition(prefix.size(), rest);
        QString line = prefix.toString();
        line.append(rest.left(kept));
        pushLine(std::move(line), colour, size);
        rest = rest.mid(kept);
        prefix = u"> ";
    }
    QString line = prefix.toString();
    line.append(rest);
    pushLine(std::move(line), colour, size);
}

void MessageLog::addOverlayText(const QString& text) {
    overlayText_ += text;
    overlayText_ += QStringLiteral("\r\n");
}

void MessageLog::setStatusMessage(const QString& text) {
    statusMessage_ = text;
    statusAge_ = 0;
}

void MessageLog::ageStatus(double speedFactor) {
    if (statusAge_ > kStatusFadeEnd)
        return;
    statusAge_ = static_cast<std::int16_t>(roundHalfEven(statusAge_ + speedFactor));
}

} // namespace kv
