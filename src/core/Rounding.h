#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

namespace kv {

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline double roundHalfEven(double v) {
    return std::nearbyint(v);
}

// The largest whole number not above `v`, for values well inside the int range (drawing
// positions, random draws): truncation, one down for negative fractions, without a library call.
inline int floorToInt(double v) {
    const int i = static_cast<int>(v);
    return i - (v < static_cast<double>(i) ? 1 : 0);
}

// Rounds half-even and converts to a 16-bit signed integer; nothing when out of range.
inline std::optional<std::int16_t> toInt16(double v) {
    const double r = roundHalfEven(v);
    if (!(r >= -32768.0 && r <= 32767.0))
        return std::nullopt;
    return static_cast<std::int16_t>(r);
}

// Rounds half-even and converts to a 32-bit signed integer; nothing when out of range.
inline std::optional<std::int32_t> toInt32(double v) {
    const double r = roundHalfEven(v);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        return std::nullopt;
    return static_cast<std::int32_t>(r);
}

// Rounds half-even and converts to a byte, 0 to 255; nothing when out of range.
inline std::optional<std::uint8_t> toByte(double v) {
    const double r = roundHalfEven(v);
    if (!(r >= 0.0 && r <= 255.0))
        return std::nullopt;
    return static_cast<std::uint8_t>(r);
}

} // namespace kv
