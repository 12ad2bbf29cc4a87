#pragma once

#include "core/Types.h"

#include <cmath>

namespace kv {

// Where the world stands on the canvas for one frame: the canvas centre shows the point `eye`
// (the local player's position). Plain values, copied once per pass.
struct Camera {
    Point2D centre; // canvas units, the canvas size halved in integers
    Point2D eye;    // world units
    float width = 0.0f;
    float height = 0.0f;
};

inline Camera makeCamera(int canvasWidth, int canvasHeight, Point2D eye) {
    return {{static_cast<float>(canvasWidth / 2), static_cast<float>(canvasHeight / 2)},
            eye,
            static_cast<float>(canvasWidth),
            static_cast<float>(canvasHeight)};
}

// The distance between two points, the differences taken as 32-bit floats.
inline float pointDistance(Point2D a, Point2D b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// The canvas point of a world point.
inline Point2D toScreen(const Camera& camera, Point2D world) {
    return {camera.centre.x - (camera.eye.x - world.x), camera.centre.y - (camera.eye.y - world.y)};
}

// True when the canvas point lies on a canvas `width` by `height` units, edges included.
inline bool isOnCanvas(Point2D screen, float width, float height) {
    return screen.x >= 0.0f && screen.x <= width && screen.y >= 0.0f && screen.y <= height;
}

inline bool isOnScreen(const Camera& camera, Point2D world) {
    return isOnCanvas(toScreen(camera, world), camera.width, camera.height);
}

} // namespace kv
