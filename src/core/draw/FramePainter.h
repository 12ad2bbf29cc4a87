#pragma once

#include "core/draw/FrameContext.h"

namespace kv {

class Game;
class Player;
class Surface;
struct Sprites;

// The frame's fixed order, one pass:
//   1. clear the canvas, the radar and the overlay lines; take the frame context
//   2. the local player while dead (under everything)
//   3. particles: quarks, spare, explosion, server particles
//   4. every connected opponent, in slot order
//   5. the world border, the action bar, the aim (direction line and arrow cursor)
//   6. the local player while alive (over everything)
//   7. the paint-time average, the overlay and status lines, then refresh both surfaces
// Each player is drawn by paintPlayer, which also runs, at fixed points, the player's own steps
// that belong to a frame: tail ageing before its tail is drawn, due captures after it, and the
// sprite animation step after the ball.

// The context of one pass over the game's surfaces, pictures, camera, clock and randomness.
FrameContext makeFrameContext(Game& game);

// Paints one frame in the order above and updates the paint-time average.
void paintFrame(Game& game);

// One player's part of a frame: world steps and drawing in their fixed order.
void paintPlayer(Game& game, FrameContext& frame, Player& player);

// Left edge of the first powerup icon; each next icon stands the icon width + 25 further.
int actionBarLeft(const Surface& canvas, const Sprites& sprites);

} // namespace kv
