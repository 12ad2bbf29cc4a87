/*
 * Does the bookkeeping for a player's six powerup slots. A fixed table gives each powerup its
 * running seconds and its texts. start spends one item and sets the timer. tick counts the running
 * slots down once per changed second and returns how many ended.
 */
#include "core/PowerupSet.h"

#include <algorithm>

namespace kv {

namespace {

// Indexed by PowerupNum. A zero seconds entry makes start spend an item without marking the slot
// active.
constexpr std::array<PowerupRule, kNumPowerups> kPowerupRules{{
    {15, "Shields up", "'s shield has collapsed!!"},
    {5, "Turbo Boost", "'s turbo has shorted out!!"},
    {5, "Charged Tail", "'s charged tails ended abruptly!!"},
    {5, "Extended Tail", "'s long tails ended abruptly!!"},
    {1, "Laser Blast", "'s laser has shorted out!!"},
    {0, "Electro-Magnetic Pulse", nullptr},
}};

} // namespace

const PowerupRule& PowerupSet::rule(int n) {
    return kPowerupRules[static_cast<std::size_t>(n)];
}

int PowerupSet::total() const {
    int sum = 0;
    for (const PowerupSlot& s : slots_)
        sum += s.count;
    return sum;
}

void PowerupSet::clear() {
    for (PowerupSlot& s : slots_) {
        s.count = 0;
        s.active = false;
    }
}

bool PowerupSet::start(int n) {
    PowerupSlot& s = slot(n);
    if (s.active)
        return false;
    // The count stops at zero, so a start with no items held still runs.
    s.count = static_cast<std::int16_t>(std::max(s.count - 1, 0));
    s.timeLeft = rule(n).seconds;
    s.active = rule(n).seconds > 0;
    return true;
}

int PowerupSet::tick(std::int32_t second) {
    // Any second other than the stored one is new, whether higher or lower. Ticking with 5 twice
    // counts down only once.
    if (second == lastSecond_)
        return 0;
    lastSecond_ = second;
    int faded = 0;
    for (PowerupSlot& s : slots_) {
        if (!s.active)
            continue;
        // A shield with 15 seconds fades on the fifteenth new second after it starts.
        --s.timeLeft;
        if (s.timeLeft <= 0) {
            s.active = false;
            ++faded;
        }
    }
    return faded;
}

} // namespace kv
