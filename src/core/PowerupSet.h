#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kv {

// One powerup slot of a player: items held, running flag and seconds left.
struct PowerupSlot {
    std::int16_t count = 0;
    bool active = false;
    std::int16_t timeLeft = 0;
};

inline constexpr int kNumPowerups = 6;

// Powerup slots by number (shop row, F-key minus 1, protocol item number).
enum PowerupNum : int {
    puShield = 0,
    puTurbo = 1,
    puChargedTail = 2,
    puLongTail = 3,
    puLaser = 4,
    puEmp = 5,
};

inline bool isPowerupNum(int n) {
    return n >= 0 && n < kNumPowerups;
}

// What each powerup does when the server starts or ends it.
struct PowerupRule {
    std::int16_t seconds; // 0: never runs
    const char* startText;
    const char* endText; // after the player's name; none for the EMP
};

// A player's powerups: the items held of each kind, which run and for how long, and the
// capacity. Bookkeeping only: the player tells of starts, ends and fades.
class PowerupSet {
public:
    // The rule of powerup 0..5.
    static const PowerupRule& rule(int n);

    PowerupSlot& slot(int n) { return slots_[static_cast<std::size_t>(n)]; }
    const PowerupSlot& slot(int n) const { return slots_[static_cast<std::size_t>(n)]; }
    bool isActive(int n) const { return slot(n).active; }
    int total() const;
    int capacity() const { return capacity_; }
    void setCapacity(int capacity) { capacity_ = capacity; }
    // No items, nothing running.
    void clear();

    // The server started powerup 0..5: one item used up, running for its rule's seconds (the
    // EMP never runs). False, and nothing changes, when it runs already.
    bool start(int n);
    // Counts the running powerups down once per new second `second` (a second below the last
    // one is new too: the clock restarts at 0 at midnight); the number that ran out now.
    int tick(std::int32_t second);

private:
    std::array<PowerupSlot, kNumPowerups> slots_{};
    int capacity_ = 0;
    std::int32_t lastSecond_ = 0;
};

} // namespace kv
