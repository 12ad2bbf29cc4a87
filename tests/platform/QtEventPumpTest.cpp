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

} // namespace
} // namespace kv::test
