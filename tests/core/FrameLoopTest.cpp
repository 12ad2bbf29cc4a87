#include "core/FrameLoop.h"
#include "core/ports/SocketState.h"
#include "support/core/CoreFakes.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

class RecordingPump : public EventPump {
public:
    std::vector<int> waits;
    void deliverEvents(int waitMs) override { waits.push_back(waitMs); }
    bool finished() const override { return waits.size() >= 3; }
};

TEST(FrameLoop, PaintsOnlyWhileTheGameSocketIsConnected) {
    GameFixture f;
    RecordingPump pump;
    int state = SockClosed;
    FrameLoop loop(
        *f.game, [&] { return state; }, pump);
    // The local player being marked connected does not matter while the socket is not.
    f.game->localPlayer().setConnected(true);
    for (int s : {SockClosed, SockConnecting, SockClosing, SockError}) {
        state = s;
        loop.runPass();
    }
    EXPECT_TRUE(f.canvas.ops.empty());
    EXPECT_EQ(pump.waits.size(), 4u); // events are delivered in every pass

    state = SockConnected;
    loop.runPass();
    EXPECT_EQ(f.canvas.opsOf(DrawOp::Refresh).size(), 1u);
    EXPECT_EQ(f.radar.opsOf(DrawOp::Refresh).size(), 1u);
}

TEST(FrameLoop, EachPassLastsAtLeastTenMilliseconds) {
    GameFixture f;
    RecordingPump pump;
    int state = SockClosed;
    FrameLoop loop(
        *f.game, [&] { return state; }, pump);
    // An idle pass reads the clock twice: the clock advances by this much in between. The
    // idle mode waits like the connected one instead of spinning.
    const std::pair<std::uint32_t, int> table[] = {{0, 10}, {3, 7}, {9, 1}, {10, 0}, {25, 0}};
    for (auto [work, wait] : table) {
        f.clock.advancePerRead = work;
        loop.runPass();
        EXPECT_EQ(pump.waits.back(), wait) << work;
    }
    // A connected pass that paints a frame in no time waits the whole pass.
    state = SockConnected;
    f.clock.advancePerRead = 0;
    loop.runPass();
    EXPECT_EQ(pump.waits.back(), 10);
    // One that takes longer than the pass does not wait at all.
    f.clock.advancePerRead = 20;
    loop.runPass();
    EXPECT_EQ(pump.waits.back(), 0);
}

TEST(FrameLoop, WorksAcrossTheWrapOfTheTickCounter) {
    GameFixture f;
    RecordingPump pump;
    FrameLoop loop(
        *f.game, [] { return int(SockClosed); }, pump);
    f.clock.ticks = 0xFFFFFFFEu;
    f.clock.advancePerRead = 4;
    loop.runPass();
    EXPECT_EQ(pump.waits.back(), 6);
}

TEST(FrameLoop, RunEndsWhenThePumpSaysSo) {
    GameFixture f;
    RecordingPump pump;
    FrameLoop loop(
        *f.game, [] { return int(SockClosed); }, pump);
    loop.run();
    EXPECT_EQ(pump.waits.size(), 3u);
}

} // namespace
} // namespace kv::test
