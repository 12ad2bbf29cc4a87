/*
 * Turns Qt mouse and keyboard events on the game canvas into game actions. attach hooks the
 * canvas's callbacks to the handlers below, which steer through Game::setMousePos, toggle brakes,
 * fire powerups and move typed text into the chat line. While only the left button is held, the
 * window locks the mouse and the pointer is pushed back from the canvas edges through the
 * CursorPlacer, which tests can replace.
 */
#include "ui/CanvasInput.h"

#include "core/Game.h"
#include "ui/MainWindow.h"

#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>

namespace kv {

void QtCursorPlacer::setCursorPos(QPoint screenPixels) {
    QCursor::setPos(screenPixels);
}

CanvasInput::CanvasInput(MainWindow& window, Game& game, CursorPlacer& cursor)
    : window_(window), game_(game), cursor_(cursor) {}

void CanvasInput::attach() {
    SurfaceWidget& canvas = window_.canvas();
    canvas.onMousePress = [this](QMouseEvent* e) { canvasMouseDown(e->button()); };
    canvas.onMouseMove = [this](QMouseEvent* e) { canvasMouseMove(e->buttons(), e->position()); };
    canvas.onMouseRelease = [this](QMouseEvent*) { canvasMouseUp(); };
    // A key press goes to the function-key handling first and, only when it types some text, also
    // to the chat line; a key with empty text stops after the first step.
    canvas.onKeyPress = [this](QKeyEvent* e) {
        canvasKeyDown(e->key());
        if (!e->text().isEmpty())
            canvasKeyPress(e->text());
    };
}

void CanvasInput::canvasKeyDown(int qtKey) {
    // Qt's F1 to F6 codes are consecutive, so F3 gives 3 - 1 + 1 = 3, which pressActionKey turns
    // into powerup index 2.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F6)
        pressActionKey(qtKey - Qt::Key_F1 + 1);
}

void CanvasInput::canvasKeyPress(const QString& text) {
    // Only a key that types something visible starts or extends a chat line: Delete (127),
    // Enter, Backspace, Escape and other control characters are not put into it.
    const bool printable = !text.isEmpty() && std::all_of(text.begin(), text.end(),
                                                          [](QChar c) { return c.isPrint(); });
    if (!printable)
        return;
    QLineEdit& chat = window_.chatLine();
    chat.setFocus();
    chat.setText(chat.text() + text);
    // Puts the caret after the appended text so further typing continues at the end.
    chat.setCursorPosition(static_cast<int>(chat.text().size()));
}

void CanvasInput::canvasMouseDown(Qt::MouseButton button) {
    if (button == Qt::RightButton)
        toggleLocalBreaks();
}

void CanvasInput::canvasMouseMove(Qt::MouseButtons buttons, QPointF pos) {
    // The game receives the position in twips, converted from canvas pixels and not clamped to the
    // canvas.
    const auto x = static_cast<float>(pos.x() * kTwipsPerPixel);
    const auto y = static_cast<float>(pos.y() * kTwipsPerPixel);
    // Any button set other than the left button alone, such as left plus right or none, releases
    // the lock.
    if (buttons != Qt::LeftButton) {
        window_.setLockMouse(false);
    } else {
        window_.setLockMouse(true);
        // The platform's own mapping from the canvas to the screen.
        SurfaceWidget& canvas = window_.canvas();
        QPoint screen = canvas.mapToGlobal(pos.toPoint());
        const Surface& surface = canvas.surface();
        // Each edge test moves the same screen point, so near a corner both pushes add up, and the
        // pointer is placed once per edge hit.
        if (x < kPushMargin) {
            screen.rx() += kPushPixels;
            cursor_.setCursorPos(screen);
        }
        if (x > static_cast<float>(surface.width() - kPushMargin)) {
            screen.rx() -= kPushPixels;
            cursor_.setCursorPos(screen);
        }
        if (y < kPushMargin) {
            screen.ry() += kPushPixels;
            cursor_.setCursorPos(screen);
        }
        if (y > static_cast<float>(surface.height() - kPushMargin)) {
            screen.ry() -= kPushPixels;
            cursor_.setCursorPos(screen);
        }
    }
    // The steering position is passed on whether or not a button is held.
    game_.setMousePos(x, y);
}

void CanvasInput::canvasMouseUp() {
    window_.setLockMouse(false);
}

void CanvasInput::pressActionKey(int keyNum) {
    // Numbers outside 1 to 6 do nothing.
    if (keyNum >= 1 && keyNum <= 6)
        game_.localPlayer().requestActivatePowerup(keyNum - 1);
}

void CanvasInput::toggleLocalBreaks() {
    game_.localPlayer().toggleBreaks();
}

} // namespace kv
