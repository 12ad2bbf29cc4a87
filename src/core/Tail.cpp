/*
 * Ages one tail piece against the wrapping tick counter and turns its age into a colour that fades
 * as it ages.
 */
#include "core/Tail.h"

#include "core/Rounding.h"
#include "core/ports/Clock.h"

#include <algorithm>

namespace kv {

namespace {
constexpr std::uint32_t kRestartGapMs = 32000;
constexpr std::uint32_t kMinGapMs = 10;
} // namespace

void Tail::init(int num, int owner, Point2D pt, const QString& tailID) {
    pos_ = pt;
    num_ = num;
    owner_ = owner;
    ageCount_ = 0;
    tailID_ = tailID;
}

bool Tail::age(std::uint32_t now) {
    // Unsigned differences keep working when the tick counter wraps.
    const std::uint32_t gap = ticksBetween(lastTick_, now);
    // The first call, or one after a pause longer than kRestartGapMs, only re-bases lastTick_, so
    // a long stall adds no age at all.
    if (!clockStarted_ || gap > kRestartGapMs) {
        clockStarted_ = true;
        lastTick_ = now;
        return false;
    }
    if (gap <= kMinGapMs)
        return false;
    // Milliseconds become hundredths of a second, rounded: a 47 ms gap adds 5.
    ageCount_ += static_cast<int>(roundHalfEven(static_cast<double>(gap) / 10.0));
    lastTick_ = now;
    return ageCount_ > kMaxAge;
}

ColourRGB Tail::getColour(int ownerColour) const {
    // Brightness drops one step per hundredth, so age 200, the last before expiry, still gives 55;
    // the clamp keeps any higher age at 0.
    const auto a = static_cast<std::uint8_t>(std::clamp(255 - ageCount_, 0, 255));
    switch (ownerColour) {
    case 0:
        return {a, 0, 0};
    case 1:
        return {a, a, 0};
    case 2:
        return {0, a, 0};
    case 3:
        return {0, a, a};
    case 4:
        return {0, 0, a};
    case 5:
        return {a, 0, a};
    default:
        return {0, 0, 0};
    }
}

} // namespace kv
