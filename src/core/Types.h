#pragma once

#include <cstdint>

namespace kv {

// A position or vector in world (or canvas) units.
struct Point2D {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const Point2D&, const Point2D&) = default;
};

struct ColourRGB {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const ColourRGB&, const ColourRGB&) = default;
};

// Direction of a target seen from an origin: the angle from the vertical axis on a circle of
// 350 units (0 straight above or below, 87.5 level with the origin) and the quadrant
// (1 up-right, 2 up-left, 3 down-left, 4 down-right).
struct Direction {
    float angle = 0.0f;
    std::uint8_t quadrant = 0;
};

// Canvas and world units: 15 twips per pixel at 96 dots per inch.
inline constexpr int kTwipsPerPixel = 15;

// The player colours; also the rows of the player list.
inline constexpr int kNumColours = 6;

// The world square runs from 0 to this on both axes.
inline constexpr float kWorldSize = 100000.0f;

} // namespace kv
