#pragma once

#include "core/ports/Clock.h"

#include <cstdint>

namespace kv {

// Milliseconds from `earlier` to `later` on the wrapping tick counter, as a signed 32-bit
// figure (a ping-to-report lag, say). Never fails: the counter's wrap between the two readings
// is taken into account, and the result is the interval modulo 2^32 read as signed.
inline std::int32_t elapsedTicks(std::uint32_t earlier, std::uint32_t later) {
    return static_cast<std::int32_t>(ticksBetween(earlier, later));
}

} // namespace kv
