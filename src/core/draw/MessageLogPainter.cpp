/*
 * Reads the message log and draws it on the frame canvas. The canvas font size is saved before the
 * per-line sizes are set and restored afterwards, so the overlay and later text keep the canvas
 * font.
 */
#include "core/draw/MessageLogPainter.h"

#include "core/MessageLog.h"
#include "core/Rounding.h"
#include "core/draw/FrameContext.h"
#include "core/ports/GameView.h"
#include "core/ports/Surface.h"

namespace kv::MessageLogPainter {

namespace {

constexpr int kLineSpacing = 400;
constexpr float kLeftMargin = 60.0f;

} // namespace

void paintMessages(FrameContext& frame, const MessageLog& log) {
    Surface& canvas = frame.canvas;
    const int height = canvas.height();
    const double keptSize = roundHalfEven(canvas.fontSize());
    int y = height;
    for (int i = 0; i < MessageLog::kPaintedLines; ++i) {
        const ChatLine& line = log.chatLine(i);
        ColourRGB c = line.fontColor;
        // Pure black lines are lifted to dark grey before dimming.
        if (c == ColourRGB{0, 0, 0})
            c = ColourRGB{50, 50, 50};
        const int fade = 30 * i;
        // Each row up subtracts 30 more from every channel above that amount; a channel at or
        // below it keeps its value, so row 3 turns 255 into 165 but leaves 50 as it is.
        auto dim = [fade](std::uint8_t v) {
            return static_cast<std::uint8_t>(v > fade ? v - fade : v);
        };
        c = ColourRGB{dim(c.r), dim(c.g), dim(c.b)};
        const int size = line.fontSize < 9 ? 9 : line.fontSize;
        // Row 0 sits 400 units above the bottom, and each next row 400 higher.
        y -= kLineSpacing;
        canvas.setForeColor(c);
        canvas.setFontSize(size);
        canvas.print(kLeftMargin, static_cast<float>(y), line.text);
    }
    canvas.setFontSize(keptSize);
    canvas.setForeColor(ColourRGB{0, 255, 255});
    canvas.print(kLeftMargin, 0.0f, log.overlayText());
}

void paintStatusMessage(FrameContext& frame, const MessageLog& log) {
    if (!log.isStatusShown())
        return;
    Surface& canvas = frame.canvas;
    const QString& text = log.statusMessage();
    const float y = static_cast<float>(canvas.height()) / 2.0f - 500.0f;
    const int w = frame.view.measureTextWidth(text);
    // Dividing by 2.3 rather than 2 sets the text left of centre: a 12000-wide canvas with
    // 3000-wide text puts it at about 3913.
    const auto x = static_cast<float>((canvas.width() - w) / 2.3);
    canvas.setForeColor(ColourRGB{0, static_cast<std::uint8_t>(255 - log.statusAge()), 0});
    canvas.setFontSize(canvas.fontSize() + 3);
    canvas.print(x, y, text);
    canvas.setFontSize(canvas.fontSize() - 3);
}

} // namespace kv::MessageLogPainter
