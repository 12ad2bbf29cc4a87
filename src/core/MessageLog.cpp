#include "core/MessageLog.h"

#include "core/Game.h"
#include "core/NumberText.h"
#include "core/Rounding.h"

#include <utility>

namespace kv {

namespace {

constexpr int kLineSpacing = 400;
constexpr float kLeftMargin = 60.0f;
constexpr int kStatusFadeEnd = 250;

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
    const ColourRGB colour = game_.fonts().getFontColor(purpose);
    const std::int16_t size = game_.fonts().getFontSize(purpose);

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

void MessageLog::paintMessages() {
    Surface& canvas = game_.canvas();
    const int height = canvas.height();
    const double keptSize = roundHalfEven(canvas.fontSize());
    int y = height;
    for (int i = 0; i < kPaintedLines; ++i) {
        const ChatLine& line = chatLines_[static_cast<std::size_t>(i)];
        ColourRGB c = line.fontColor;
        if (c == ColourRGB{0, 0, 0})
            c = ColourRGB{50, 50, 50};
        const int fade = 30 * i;
        auto dim = [fade](std::uint8_t v) {
            return static_cast<std::uint8_t>(v > fade ? v - fade : v);
        };
        c = ColourRGB{dim(c.r), dim(c.g), dim(c.b)};
        const int size = line.fontSize < 9 ? 9 : line.fontSize;
        y -= kLineSpacing;
        canvas.setForeColor(c);
        canvas.setFontSize(size);
        canvas.print(kLeftMargin, static_cast<float>(y), line.text);
    }
    canvas.setFontSize(keptSize);
    canvas.setForeColor(ColourRGB{0, 255, 255});
    canvas.print(kLeftMargin, 0.0f, overlayText_);
}

void MessageLog::paintStatusMessage() {
    if (statusAge_ > kStatusFadeEnd)
        return;
    // The speed factor is never below 1: the message ages at least one step a frame.
    statusAge_ = static_cast<std::int16_t>(roundHalfEven(statusAge_ + game_.getSpeedFactor()));
    if (statusAge_ > kStatusFadeEnd)
        return;
    Surface& canvas = game_.canvas();
    const float y = static_cast<float>(canvas.height()) / 2.0f - 500.0f;
    const int w = game_.view().measureTextWidth(statusMessage_);
    const auto x = static_cast<float>((canvas.width() - w) / 2.3);
    canvas.setForeColor(ColourRGB{0, static_cast<std::uint8_t>(255 - statusAge_), 0});
    canvas.setFontSize(canvas.fontSize() + 3);
    canvas.print(x, y, statusMessage_);
    canvas.setFontSize(canvas.fontSize() - 3);
}

} // namespace kv
