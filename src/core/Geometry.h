#pragma once

#include "core/Types.h"

#include <cmath>

namespace kv {

// The straight-line distance between two points, in single precision.
inline float distance(Point2D a, Point2D b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace kv
