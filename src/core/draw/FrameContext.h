#pragma once

#include "core/draw/Camera.h"

#include <vector>

namespace kv {

class Clock;
class GameView;
class Random;
class Surface;
struct LineSegment;
struct Sprites;

// What every painter of one pass works with, gathered once at the start of the pass: the two
// surfaces, the pictures, a camera snapshot, the speed factor, the clock and the random
// generator (charged tails and the laser flicker), the window (menu marks, text widths), and
// scratch space for line batches.
struct FrameContext {
    Surface& canvas;
    Surface& radar;
    const Sprites& sprites;
    Camera camera;
    double speedFactor;
    Clock& clock;
    Random& random;
    const GameView& view;
    std::vector<LineSegment>& segments;
};

// A random true or false (true slightly less than half of the time).
bool flipCoin(Random& random);

} // namespace kv
