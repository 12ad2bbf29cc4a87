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

TEST(QtEventPump, WaitsForTheRestOfThePassAndHandlesEventsMeanwhile) {
    QtEventPump pump;
    bool handled = false;
    QTimer::singleShot(2, [&] { handled = true; });
    QElapsedTimer t;
    t.start();
    pump.deliverEvents(20);
    EXPECT_TRUE(handled);
    EXPECT_GE(t.elapsed(), 19);
}

// Keeps the thread busy for `ms` milliseconds, as a slow handler would.
void busyFor(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
    }
}

TEST(QtEventPump, PendingEventsAreHandledAtOnceAndCountTowardsTheWait) {
    QtEventPump pump;
    pump.deliverEvents(0); // the event dispatcher is set up before the clock runs
    // 30 ms of pending events and a pass with 40 ms left: the pass ends 40 ms after the call,
    // not 40 ms after the events (70 ms). Measured from the end of the events, so that a busy
    // machine slowing the events down does not matter.
    int handled = 0;
    qint64 eventsDone = 0;
    QElapsedTimer t;
    for (int i = 0; i < 3; ++i)
        QTimer::singleShot(0, [&] {
            busyFor(10);
            ++handled;
            eventsDone = t.elapsed();
        });
    t.start();
    pump.deliverEvents(40);
    const qint64 took = t.elapsed();
    EXPECT_EQ(handled, 3);
    EXPECT_GE(took, 39);
    EXPECT_LT(took - std::max<qint64>(eventsDone, 40), 20); // 40 if the wait followed them
}

TEST(QtEventPump, EventsPastTheDeadlineAreStillHandledButAddNoWait) {
    QtEventPump pump;
    pump.deliverEvents(0);
    qint64 eventDone = -1;
    QElapsedTimer t;
    QTimer::singleShot(0, [&] {
        busyFor(30);
        eventDone = t.elapsed();
    });
    t.start();
    pump.deliverEvents(20);
    const qint64 took = t.elapsed();
    ASSERT_GE(eventDone, 30);
    EXPECT_LT(took - eventDone, 15); // no further 20 ms wait after the slow event
}

} // namespace
} // namespace kv::test
