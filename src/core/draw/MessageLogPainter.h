#pragma once

namespace kv {

class MessageLog;
struct FrameContext;

// Draws the message log: its newest lines fading upwards from the bottom left, the overlay
// lines at the top left and the status message in the middle. Painting changes nothing: the
// status message ages in its own step of the frame (MessageLog::ageStatus) before it is drawn.
namespace MessageLogPainter {

// The seven newest lines, each in its colour and size, dimmed further up; then the overlay
// lines in the canvas font.
void paintMessages(FrameContext& frame, const MessageLog& log);
// The status message, green fading with its age; nothing once it has faded out.
void paintStatusMessage(FrameContext& frame, const MessageLog& log);

} // namespace MessageLogPainter

} // namespace kv
