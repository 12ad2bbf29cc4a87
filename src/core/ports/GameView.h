#pragma once

#include "core/Types.h"

#include <QString>

namespace kv {

class Surface;

// The check-mark menu items whose marks are the live settings of the game.
enum class MenuMark {
    AudioMusic,
    AudioSfx,
    DirLineNever,
    DirLineClick,
    DirLineAlways,
    QuarkStars,
    QuarkQuarks,
    Updates,
};

// What the game core needs of the main window: the side panel's labels and boxes, the title
// look of the canvas, the menu marks and a few window operations. The window implements it; tests
// use a recording fake.
class GameView {
public:
    virtual ~GameView() = default;

    virtual bool isMenuChecked(MenuMark item) const = 0;
    // True while the left mouse button is held over the canvas.
    virtual bool isLockMouse() const = 0;

    virtual void setCreditsText(const QString& text) = 0;
    virtual void setKillsText(int colour, const QString& text) = 0;
    virtual void setLagText(const QString& text) = 0;
    virtual void setUserName(int colour, const QString& caption) = 0;
    virtual void setUserNameBackground(int colour, ColourRGB background) = 0;
    // The box of captured-colour icons of player list row `colour`.
    virtual Surface& capsBox(int colour) = 0;

    // Title look: the system pointer and the connect click area; game look: no pointer.
    virtual void setCanvasPointerHidden(bool hidden) = 0;
    virtual void setConnectAreaVisible(bool visible) = 0;

    // The spawn and shop buttons' pictures: active (true) or inactive.
    virtual void setButtonsState(bool active) = 0;

    // Width in twips of a text as laid out in the window's default font.
    virtual int measureTextWidth(const QString& text) const = 0;
};

} // namespace kv
