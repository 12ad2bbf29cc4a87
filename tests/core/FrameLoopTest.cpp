#include "core/FrameLoop.h"
#include "core/ports/SocketState.h"
#include "support/core/CoreFakes.h"

#include <gtest/gtest.h>

#include <stdexcept>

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

// Stands for the platform: delivering events takes the wait it is given, plus `lateMs` (the
// system waking the program late, or an event handled just before the deadline running over).
class ClockPump : public EventPump {
public:
    ClockPump(FakeClock& clock, std::uint32_t lateMs) : clock_(clock), lateMs_(lateMs) {}
    std::vector<int> waits;
    void deliverEvents(int waitMs) override {
        waits.push_back(waitMs);
        clock_.ticks += static_cast<std::uint32_t>(waitMs) + lateMs_;
    }
    bool finished() const override { return false; }

private:
    FakeClock& clock_;
    std::uint32_t lateMs_;
};

TEST(FrameLoop, PassesStartTenMillisecondsApartFromTheStartOfThePass) {
    // Whatever the lateness of each wake-up (below a whole pass), it does not add up: 100
    // passes take one second, and the next pass starts 100 x 10 ms after the first one (plus
    // the lateness of the last wake-up).
    for (std::uint32_t late : {0u, 1u, 3u, 9u}) {
        GameFixture f;
        f.clock.ticks = 0xFFFFFF00u; // across the wrap of the tick counter, too
        ClockPump pump(f.clock, late);
        FrameLoop loop(
            *f.game, [] { return int(SockConnected); }, pump);
        for (int i = 0; i < 100; ++i)
            loop.runPass();
        EXPECT_EQ(ticksBetween(0xFFFFFF00u, f.clock.ticks), 1000u + late) << late;
        EXPECT_EQ(pump.waits.front(), 10);
        EXPECT_EQ(pump.waits.back(), 10 - static_cast<int>(late)) << late;
    }
}

TEST(FrameLoop, APassThatWorksLongerThanAPassStartsThePaceAfresh) {
    GameFixture f;
    f.clock.ticks = 5000;
    ClockPump pump(f.clock, 0);
    FrameLoop loop(
        *f.game, [] { return int(SockConnected); }, pump);
    loop.runPass(); // 5000 to 5010
    f.clock.advancePerRead = 25;
    loop.runPass(); // every reading of the clock during the work takes 25 ms: no wait
    EXPECT_EQ(pump.waits.back(), 0);
    f.clock.advancePerRead = 0;
    const std::uint32_t late = f.clock.ticks;
    loop.runPass(); // more than a whole pass late: waits a whole pass, not catching up
    EXPECT_EQ(pump.waits.back(), 10);
    EXPECT_EQ(f.clock.ticks, late + 10);
}

// A random generator whose every draw fails: a quark that wraps asks it for its scatter.
class FailingRandom : public Random {
public:
    bool throwsStd = true;
    int draws = 0;
    void seed(double) override {}
    double next() override {
        ++draws;
        if (throwsStd)
            throw std::runtime_error("broken generator");
        throw 42;
    }
};

TEST(FrameLoop, AStepThatThrowsDoesNotEndTheLoop) {
    GameFixture f;
    FailingRandom failing;
    f.game = std::make_unique<Game>(GameServices{f.clock, failing, f.canvas, f.radar, f.view,
                                                 f.shop, f.sender, f.sound, f.sprites, QString()});
    RecordingPump pump;
    FrameLoop loop(
        *f.game, [] { return int(SockConnected); }, pump);
    // A quark that wraps in every pass, after the frame is painted.
    Particle quark;
    quark.viewW = quark.viewH = 1;
    quark.pos = {5000, 5000};
    f.game->particles().quarks.push_back(quark);
    // Both a standard exception and anything else are contained, and every pass still paints
    // its frame and delivers its events.
    failing.throwsStd = true;
    loop.runPass();
    failing.throwsStd = false;
    EXPECT_NO_THROW(loop.run());
    EXPECT_EQ(failing.draws, 3);
    EXPECT_EQ(pump.waits.size(), 3u);
    EXPECT_EQ(f.canvas.opsOf(DrawOp::Refresh).size(), 3u);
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
