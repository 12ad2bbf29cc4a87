#pragma once

#include "core/draw/FrameContext.h"

namespace kv {

class Game;
class Player;

// The frame's fixed order, one pass:
//   1. clear the canvas, the radar and the overlay lines; take the frame context
//   2. the local player while dead (under everything)
//   3. particles: quarks, spare, explosion, server particles
//   4. every connected opponent, in slot order
//   5. paintHud: border pulse step, world border, action bar, aim step (stores the aim the
//      next moves steer by), aim (direction line and arrow cursor)
//   6. the local player while alive (over everything)
//   7. the paint-time average, then paintLog: status ageing step, log and overlay lines,
//      status message; then refresh both surfaces
// Each player is drawn by paintPlayer, which also runs, at fixed points, the player's own steps
// that belong to a frame: tail ageing before its tail is drawn, due captures after it, and the
// sprite animation step after the ball. Painters change nothing; every change of state in a
// frame is one of these named steps.

// The context of one pass over the game's surfaces, pictures, camera, clock and randomness.
FrameContext makeFrameContext(Game& game);

// Paints one frame in the order above and updates the paint-time average.
void paintFrame(Game& game);

// One player's part of a frame: world steps and drawing in their fixed order.
void paintPlayer(Game& game, FrameContext& frame, Player& player);

// Step 5: the border, the action bar and the aim, with the border pulse and aim steps.
void paintHud(Game& game, FrameContext& frame);

// Step 7's drawing: the status message ages a step, then the log, the overlay lines and the
// status message are drawn.
void paintLog(Game& game, FrameContext& frame);

} // namespace kv
