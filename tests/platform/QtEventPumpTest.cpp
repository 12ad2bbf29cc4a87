#include "platform/QtEventPump.h"
#include "core/FrameLoop.h"
#include "support/Fakes.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

std::size_t framesPainted(const GameFixture& f) {
    return f.canvas.opsOf(DrawOp::Refresh).size();
}

TEST(QtEventPump, AModalDialogOpenedByAHandlerHoldsTheFrameLoop) {
    GameFixture f;
    QtEventPump pump;
    FrameLoop loop(
        *f.game, [] { return int(SockConnected); }, pump);

    std::size_t framesWhenOpened = 0;
    std::size_t framesWhileOpen = 0;
    bool timerRanInside = false;
    QTimer poll;
    QTimer::singleShot(30, [&] {
        framesWhenOpened = framesPainted(f);
        QDialog dialog;
        // Timers still fire while the dialog is open, but no frame is painted.
        QTimer::singleShot(60, &dialog, [&] {
            timerRanInside = true;
            framesWhileOpen = framesPainted(f);
            dialog.accept();
        });
        dialog.exec();
        // Once the dialog is closed, end as soon as the loop has painted again.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (framesPainted(f) > framesWhileOpen)
                pump.finish();
        });
        poll.start(5);
    });
    QTimer::singleShot(10000, [&] { pump.finish(); }); // a stuck loop fails instead of hanging
    loop.run();

    EXPECT_TRUE(timerRanInside);
    EXPECT_GT(framesWhenOpened, 0u);
    EXPECT_EQ(framesWhileOpen, framesWhenOpened);
    EXPECT_GT(framesPainted(f), framesWhenOpened); // the loop goes on after the dialog closes
}

TEST(QtEventPump, WaitsForTheRestOfThePass) {
    QtEventPump pump;
    QElapsedTimer t;
    t.start();
    pump.deliverEvents(20);
    EXPECT_GE(t.elapsed(), 19);
}

// A clock for the pump that moves one millisecond at each beat of a 1 ms timer: time passes only
// through events that the pump handles, so what these tests see of the wait is counted in
// events, however fast or slow the machine runs them.
struct BeatingClock {
    FakeClock clock;
    QTimer beat;
    BeatingClock() {
        beat.setTimerType(Qt::PreciseTimer);
        QObject::connect(&beat, &QTimer::timeout, [this] { ++clock.ticks; });
        beat.start(1);
    }
    // Milliseconds since `from`.
    std::uint32_t since(std::uint32_t from) const { return ticksBetween(from, clock.ticks); }
};

TEST(QtEventPump, HandlesEventsThatArriveDuringTheWait) {
    BeatingClock time;
    QtEventPump pump(&time.clock);
    pump.deliverEvents(0); // the event dispatcher is set up before the clock runs
    const std::uint32_t start = time.clock.ticks;
    // Five milliseconds into the wait an event arrives: it is handled then, and the wait goes on.
    std::int64_t handledAt = -1;
    QObject::connect(&time.beat, &QTimer::timeout, [&] {
        if (time.since(start) == 5)
            QTimer::singleShot(0, [&] { handledAt = time.since(start); });
    });
    pump.deliverEvents(20);
    EXPECT_GE(handledAt, 5);
    EXPECT_LT(handledAt, 20);
    EXPECT_GE(time.since(start), 20u);
}

TEST(QtEventPump, PendingEventsAreHandledAtOnceAndCountTowardsTheWait) {
    BeatingClock time;
    QtEventPump pump(&time.clock);
    pump.deliverEvents(0);
    // 30 ms of pending events and a pass with 40 ms left: the pass ends 40 ms after the call,
    // not 40 ms after the events (70 ms).
    const std::uint32_t start = time.clock.ticks;
    int handled = 0;
    std::uint32_t eventsDone = 0;
    for (int i = 0; i < 3; ++i)
        QTimer::singleShot(0, [&] {
            time.clock.ticks += 10; // a slow handler
            ++handled;
            eventsDone = time.since(start);
        });
    pump.deliverEvents(40);
    const std::uint32_t passLength = time.since(start);
    EXPECT_EQ(handled, 3);
    EXPECT_GE(eventsDone, 30u);
    EXPECT_GE(passLength, 40u);
    // 40 ms after the events if the wait had followed them.
    EXPECT_LT(passLength - std::max<std::uint32_t>(eventsDone, 40), 20u);
}

TEST(QtEventPump, EventsPastTheDeadlineAreStillHandledButAddNoWait) {
    BeatingClock time;
    QtEventPump pump(&time.clock);
    pump.deliverEvents(0);
    const std::uint32_t start = time.clock.ticks;
    std::int64_t eventDone = -1;
    QTimer::singleShot(0, [&] {
        time.clock.ticks += 30;
        eventDone = time.since(start);
    });
    pump.deliverEvents(20);
    const std::uint32_t passLength = time.since(start);
    ASSERT_GE(eventDone, 30);
    EXPECT_LT(passLength - eventDone, 15); // no further 20 ms wait after the slow event
}

} // namespace
} // namespace kv::test
