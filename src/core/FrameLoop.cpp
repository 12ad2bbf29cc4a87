#include "core/FrameLoop.h"

#include "core/Game.h"
#include "core/ports/SocketState.h"

#include <cstdio>
#include <exception>

namespace kv {

FrameLoop::FrameLoop(Game& game, std::function<int()> gameSocketState, EventPump& pump)
    : game_(game), gameSocketState_(std::move(gameSocketState)), pump_(pump) {}

std::uint32_t FrameLoop::passStart(std::uint32_t now) {
    // A pass that begins a little after the moment the previous one was due to end (a late
    // wake-up, an event that ran over) still counts from that moment, so small delays do not
    // add up and the passes keep an exact 10 ms pace. One that begins a whole pass late or
    // more (slow work) or before it (no wait at all) starts the pace afresh.
    const bool onPace = paced_ && ticksBetween(nextPassStart_, now) < kMinPassMs;
    const std::uint32_t start = onPace ? nextPassStart_ : now;
    paced_ = true;
    nextPassStart_ = start + kMinPassMs;
    return start;
}

void FrameLoop::runPass() {
    const std::uint32_t start = passStart(game_.clock().tickCount());
    if (gameSocketState_() == SockConnected) {
        // A failing step must not end the loop: drop the rest of this pass and go on.
        try {
            game_.stepConnected();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "korvanth: frame step failed: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "korvanth: frame step failed\n");
        }
    }
    const std::uint32_t elapsed = ticksBetween(start, game_.clock().tickCount());
    const int wait = elapsed >= kMinPassMs ? 0 : kMinPassMs - static_cast<int>(elapsed);
    pump_.deliverEvents(wait);
}

void FrameLoop::run() {
    while (!pump_.finished())
        runPass();
}

} // namespace kv
