#pragma once

class QWidget;

namespace kv {

// Which corner of the main window a placed window is measured from.
enum class AnchorCorner {
    OuterFrame, // the top left of the window's frame on the screen (its Left and Top)
    ClientArea, // the top left of the area inside the frame, caption and menu bar
};

// Places the top-level window `window` (its outer top left corner) `leftTwips` right of and
// `topTwips` below the chosen corner of `anchor` (normally the main window), where the screen
// shows that corner now.
//
// Call it where the window is placed (as it is shown, or when it is activated). A window
// manager places the main window only some time after it was asked to show it, possibly after
// a window beside it was shown: so while `window` has not yet appeared on the screen, or
// `anchor` has not yet been placed there, every move of `anchor` places `window` again, until
// both have appeared. Moves of `anchor` after that leave `window` where it is; call this again
// to follow them (as a window placed on every activation does).
//
// Used by the connect dialog; the shop window and the fonts dialog place themselves beside the
// main window the same way.
void placeRelativeTo(QWidget& window, QWidget& anchor, int leftTwips, int topTwips,
                     AnchorCorner corner);

// Places `window` so that its frame is centred over the frame of `anchor`, as placeRelativeTo
// does (the server finder and the music window, which have no position of their own).
void placeCentredOver(QWidget& window, QWidget& anchor);

} // namespace kv
