#pragma once

#include "core/Types.h"

namespace kv {

class Surface;
struct FrameContext;
struct Sprites;

// What is drawn over the world and its players' tails: the world border, the powerup action
// bar and the aim (direction line and arrow cursor). Painting changes nothing: the border's
// pulse and the stored aim are steps of the frame painter.
namespace HudPainter {

// The edge of the world, seen from the frame's camera, as a red rectangle whose width and tint
// follow the pulse level 1..4.
void paintWorldBorder(FrameContext& frame, int pulseLevel);
// The six powerup icons at the bottom right of the canvas.
void paintActionBar(FrameContext& frame);
// Left edge of the first powerup icon; each next icon stands the icon width + 25 further.
int actionBarLeft(const Surface& canvas, const Sprites& sprites);
// The arrow cell (0 up, 3 right, 6 down, 9 left) for a quadrant and an angle.
int aimCell(int quadrant, float angle);
// The direction line from the canvas centre to the mouse (when the menu asks for it) and the
// arrow cursor centred on the mouse, pointing along `aim`.
void paintAim(FrameContext& frame, Point2D mouse, Direction aim);

} // namespace HudPainter

} // namespace kv
