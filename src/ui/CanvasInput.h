#pragma once

#include <QPoint>
#include <QPointF>
#include <QString>

namespace kv {

class Game;
class MainWindow;

// Moves the mouse pointer to a position on the screen, in screen pixels.
class CursorPlacer {
public:
    virtual ~CursorPlacer() = default;
    virtual void setCursorPos(QPoint screenPixels) = 0;
};

// The platform's pointer.
class QtCursorPlacer : public CursorPlacer {
public:
    void setCursorPos(QPoint screenPixels) override;
};

// Mouse and keyboard on the game canvas: steering position, the pointer held inside the canvas
// while the left button is held, brakes on the right button, F1 to F6 for the powerups, and
// typing that moves into the chat line.
class CanvasInput {
public:
    // Margin in canvas units within which the held pointer is pushed back, and how far.
    static constexpr int kPushMargin = 30;
    static constexpr int kPushPixels = 30;

    CanvasInput(MainWindow& window, Game& game, CursorPlacer& cursor);

    // Connects the handlers to the window's canvas.
    void attach();

    // A key pressed (Qt key code): F1 to F6 fire powerups 1 to 6; anything else is ignored.
    void canvasKeyDown(int qtKey);
    // A character typed on the canvas goes to the end of the chat line, which takes the focus;
    // keys that type nothing printable (Delete, Enter, Escape, ...) leave the chat line alone.
    void canvasKeyPress(const QString& text);
    void canvasMouseDown(Qt::MouseButton button);
    // `pos` in canvas pixels; `buttons` the buttons held.
    void canvasMouseMove(Qt::MouseButtons buttons, QPointF pos);
    void canvasMouseUp();

    // Keys 1 to 6 ask the local player to fire powerup 0 to 5.
    void pressActionKey(int keyNum);
    void toggleLocalBreaks();

private:
    MainWindow& window_;
    Game& game_;
    CursorPlacer& cursor_;
};

} // namespace kv
