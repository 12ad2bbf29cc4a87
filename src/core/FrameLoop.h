#pragma once

#include <cstdint>
#include <functional>

namespace kv {

class Game;

// Delivers the platform's window, input, socket and timer events between frames.
class EventPump {
public:
    virtual ~EventPump() = default;
    // Handles every pending event, then keeps handling events as they arrive until `waitMs`
    // milliseconds after the call (0: return once nothing is pending). The time spent on the
    // pending events counts towards the wait.
    virtual void deliverEvents(int waitMs) = 0;
    // True once the program has been asked to end.
    virtual bool finished() const = 0;
};

// The program's only scheduler. Each pass reads the game socket's state; while it is connected
// the pass moves the world and paints one frame; then it delivers events. While the work of a
// pass takes less than kMinPassMs, passes start kMinPassMs apart, measured from the start of
// the pass: the rest of the time is spent waiting for (and handling) events, so a fast machine
// neither runs the game too fast nor burns a core, and input is still handled at once.
class FrameLoop {
public:
    static constexpr int kMinPassMs = 10;

    FrameLoop(Game& game, std::function<int()> gameSocketState, EventPump& pump);

    void runPass();
    // Runs passes until the pump reports that the program is ending.
    void run();

private:
    // The tick at which the pass beginning at `now` counts as started.
    std::uint32_t passStart(std::uint32_t now);

    Game& game_;
    std::function<int()> gameSocketState_;
    EventPump& pump_;
    bool paced_ = false;
    std::uint32_t nextPassStart_ = 0;
};

} // namespace kv
