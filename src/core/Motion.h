#pragma once

#include "core/Types.h"

namespace kv {

// Where a player is, where it was before its last step, and its speed (world units a step).
struct Motion {
    Point2D pos;
    Point2D prevPos;
    Point2D speed;
};

} // namespace kv
