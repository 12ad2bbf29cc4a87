#pragma once

#include "core/Types.h"

#include <QString>

#include <array>
#include <cstdint>

namespace kv {

class MessageFonts;

// What a message log line is: its purpose picks its colour and size (0..4 from the font
// settings).
enum MessagePurpose : int {
    PurposePublicChat = 0,
    PurposePrivateChatSent = 1,
    PurposePrivateChatReceived = 2,
    PurposeServerMessage = 3,
    PurposeErrorMessage = 4,
    PurposeLocalNotice = 5,
};

// One line of the message log, with the colour and size its purpose had when it was added.
struct ChatLine {
    QString text;
    ColourRGB fontColor;
    std::int16_t fontSize = 0;
};

// The on-canvas message log, the per-frame overlay lines and the fading status message: their
// state only; core/draw/MessageLogPainter draws them.
class MessageLog {
public:
    static constexpr int kNumLines = 8;
    static constexpr int kPaintedLines = 7;
    static constexpr int kMaxLineLength = 90;
    // The status message shows while its age is at most this.
    static constexpr int kStatusFadeEnd = 250;

    // New lines take the colour and size of their purpose from `fonts`.
    explicit MessageLog(const MessageFonts& fonts) : fonts_(fonts) {}

    // Adds a line (trimmed of blanks) in the colour and size of its purpose; a line longer than
    // 90 characters is cut after its last blank among positions 80..90 (hard after 90) and goes
    // on in newer lines that begin with "> ".
    void addChatLine(const QString& text, int purpose);
    // Line 0 is the newest, 7 the oldest.
    const ChatLine& chatLine(int i) const { return chatLines_[static_cast<std::size_t>(i)]; }

    void addOverlayText(const QString& text);
    void clearOverlayText() { overlayText_.clear(); }
    const QString& overlayText() const { return overlayText_; }

    void setStatusMessage(const QString& text);
    const QString& statusMessage() const { return statusMessage_; }
    int statusAge() const { return statusAge_; }
    // One frame's ageing of the status message, by the speed factor rounded half-even (at least
    // one step, the factor being never below 1); a faded-out message ages no further.
    void ageStatus(double speedFactor);
    bool isStatusShown() const { return statusAge_ <= kStatusFadeEnd; }

private:
    void pushLine(QString text, ColourRGB colour, std::int16_t size);

    const MessageFonts& fonts_;
    std::array<ChatLine, kNumLines> chatLines_{};
    QString overlayText_;
    QString statusMessage_;
    std::int16_t statusAge_ = 0;
};

} // namespace kv
