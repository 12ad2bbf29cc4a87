#pragma once

#include "core/Types.h"

#include <cmath>

namespace kv {

// The distance between two points, the differences taken as 32-bit floats.
inline float pointDistance(Point2D a, Point2D b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Where world points are shown: the local player sits at the centre of the canvas (half its
// width and height, rounded down), one world unit is one canvas unit, no zoom.
struct Camera {
    Point2D localPos;
    int canvasWidth = 0;
    int canvasHeight = 0;

    Point2D centre() const {
        return {static_cast<float>(canvasWidth / 2), static_cast<float>(canvasHeight / 2)};
    }
    Point2D toScreen(Point2D world) const {
        const Point2D c = centre();
        return {c.x - (localPos.x - world.x), c.y - (localPos.y - world.y)};
    }
    // True when the canvas point lies on the canvas, edges included.
    bool onCanvas(Point2D screen) const {
        return screen.x >= 0.0f && screen.x <= static_cast<float>(canvasWidth) &&
               screen.y >= 0.0f && screen.y <= static_cast<float>(canvasHeight);
    }
    bool onScreen(Point2D world) const { return onCanvas(toScreen(world)); }
};

} // namespace kv
