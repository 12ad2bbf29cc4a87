#include "core/FrameLoop.h"

#include "core/Game.h"
#include "core/ports/SocketState.h"

#include <cstdio>
#include <exception>

namespace kv {

FrameLoop::FrameLoop(Game& game, std::function<int()> gameSocketState, EventPump& pump)
    : game_(game), gameSocketState_(std::move(gameSocketState)), pump_(pump) {}

void FrameLoop::runPass() {
    const std::uint32_t start = game_.clock().tickCount();
    if (gameSocketState_() == SockConnected) {
        // A failing step must not end the loop: drop the rest of this pass and go on.
        try {
            game_.stepConnected();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "korvanth: frame step failed: %s\n", e.what());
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
