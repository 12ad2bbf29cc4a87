#pragma once

#include <cstdint>

namespace kv {

// Time as the game sees it.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since some fixed moment, wrapping at 2^32; compare by unsigned difference.
    virtual std::uint32_t tickCount() = 0;
    // Seconds since local midnight, with a fractional part.
    virtual double secondsSinceMidnight() = 0;
};

// Milliseconds from `earlier` to `later` across the wrap of the tick counter.
inline std::uint32_t ticksBetween(std::uint32_t earlier, std::uint32_t later) {
    return later - earlier;
}

} // namespace kv
