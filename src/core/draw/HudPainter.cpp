/*
 * Paints the head-up parts of a frame from the frame context alone, converting world or mouse
 * positions to canvas units and drawing with lines or masked picture copies. actionBarLeft and
 * aimCell are pure layout helpers that the painters use and that can be checked on their own.
 */
#include "core/draw/HudPainter.h"

#include "core/Sprites.h"
#include "core/draw/FrameContext.h"
#include "core/ports/GameView.h"
#include "core/ports/Surface.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kv::HudPainter {

void paintWorldBorder(FrameContext& frame, int pulseLevel) {
    Surface& c = frame.canvas;
    // Width is twice the pulse level and the tint is (level-1)*50: level 1 gives width 2 in pure
    // red, level 4 gives width 8 in {255,150,150}; the width goes back to 1 afterwards so later
    // lines stay thin.
    c.setLineWidth(pulseLevel * 2);
    const Point2D topLeft = toScreen(frame.camera, {0, 0});
    const Point2D topRight = toScreen(frame.camera, {kWorldSize, 0});
    const Point2D bottomLeft = toScreen(frame.camera, {0, kWorldSize});
    const Point2D bottomRight = toScreen(frame.camera, {kWorldSize, kWorldSize});
    const auto tint = static_cast<std::uint8_t>((pulseLevel - 1) * 50);
    c.setForeColor({255, tint, tint});
    c.line(topLeft.x, topLeft.y, topRight.x, topRight.y);
    c.line(topLeft.x, topLeft.y, bottomLeft.x, bottomLeft.y);
    c.line(bottomLeft.x, bottomLeft.y, bottomRight.x, bottomRight.y);
    c.line(topRight.x, topRight.y, bottomRight.x, bottomRight.y);
    c.setLineWidth(1);
}

int actionBarLeft(const Surface& canvas, const Sprites& sprites) {
    const auto& icons = sprites.action;
    const int n = static_cast<int>(icons.size()) - 1;
    // icons[0] is the shared mask, so there are size-1 icons; the last icon's right edge lands
    // 25n+25 units from the canvas edge, 175 for six icons.
    return canvas.width() - n * (pictureWidth(icons[0]) + 50);
}

void paintActionBar(FrameContext& frame) {
    const auto& icons = frame.sprites.action;
    const int n = static_cast<int>(icons.size()) - 1;
    const auto w = static_cast<float>(pictureWidth(icons[0]));
    const auto h = static_cast<float>(pictureHeight(icons[0]));
    Surface& c = frame.canvas;
    // 1500 units is 100 pixels up from the bottom.
    const auto y = static_cast<float>(c.height() - 1500);
    int x = actionBarLeft(c, frame.sprites);
    for (int i = 1; i <= n; ++i) {
        const auto fx = static_cast<float>(x);
        // The mask goes down with And, then the icon with Or, so only the icon's shape is painted
        // over the canvas.
        c.copyPicture(icons[0], fx, y, w, h, 0, 0, w, h, RasterOp::And);
        c.copyPicture(icons[static_cast<std::size_t>(i)], fx, y, w, h, 0, 0, w, h, RasterOp::Or);
        x += pictureWidth(icons[0]) + 25;
    }
}

int aimCell(int quadrant, float angle) {
    // Angle bands pick the cell: quadrant 1 at angle 50 falls in band 2 and gives cell 2; a level
    // angle of 87.5 gives cell 3 in quadrant 1 and cell 9 in quadrant 2. A quadrant of 0 is
    // clamped to the first row.
    const int band = angle < 15.0f ? 0 : (angle < 40.0f ? 1 : (angle < 60.0f ? 2 : 3));
    static constexpr int kCells[4][4] = {{0, 1, 2, 3}, {0, 11, 10, 9}, {6, 7, 8, 9}, {6, 5, 4, 3}};
    const int q = std::clamp(quadrant, 1, 4) - 1;
    return kCells[q][band];
}

void paintAim(FrameContext& frame, Point2D mouse, Direction aim) {
    const Point2D c = frame.camera.centre;
    Surface& cv = frame.canvas;
    if ((frame.view.isLockMouse() && frame.view.isMenuChecked(MenuMark::DirLineClick)) ||
        frame.view.isMenuChecked(MenuMark::DirLineAlways)) {
        cv.setForeColor({255, 255, 255});
        cv.line(c.x, c.y, mouse.x, mouse.y);
    }
    const int cell = aimCell(aim.quadrant, aim.angle);
    const QImage& sheet = frame.sprites.arrows;
    // The sheet is 12 cells across and two rows high: row 0 holds the arrows and row 1 their
    // masks, copied below with And, then Or.
    const auto w = static_cast<float>(pictureWidth(sheet) / 12);
    const auto h = static_cast<float>(pictureHeight(sheet) / 2);
    const float x = mouse.x - std::floor(w / 2.0f);
    const float y = mouse.y - std::floor(h / 2.0f);
    const float sx = static_cast<float>(cell) * w;
    cv.copyPicture(sheet, x, y, w, h, sx, h, w, h, RasterOp::And);
    cv.copyPicture(sheet, x, y, w, h, sx, 0, w, h, RasterOp::Or);
}

} // namespace kv::HudPainter
