#pragma once

namespace kv {

// The world border's pulse: its level climbs 1..4 and falls back, one level per five frames.
class BorderPulse {
public:
    // One frame's step (before the border is drawn).
    void step() {
        if (++tick_ >= 5) {
            tick_ = 0;
            level_ += falling_ ? -1 : 1;
        }
        if (level_ <= 0) {
            falling_ = false;
            level_ = 1;
        }
        if (level_ >= 5) {
            falling_ = true;
            level_ = 4;
        }
    }
    // 1..4 once stepped.
    int level() const { return level_; }

private:
    int tick_ = 0;
    int level_ = 0;
    bool falling_ = false;
};

} // namespace kv
