#include "platform/SystemServices.h"

#include <QElapsedTimer>
#include <QTime>

#include <gtest/gtest.h>

namespace kv {
namespace {

int wallClockMs() {
    return QTime::currentTime().msecsSinceStartOfDay();
}

TEST(SystemClock, TimeOfDayFollowsTheWallClockBetweenReadings) {
    SystemClock clock;
    QElapsedTimer t;
    t.start();
    int bracketed = 0;
    // Over more than a second, so that midnight is looked up again on the way. Each reading is
    // taken between two readings of the wall clock and must lie between them, give or take the
    // millisecond by which readings of one moment may be rounded apart: however long the thread
    // is held up between the three readings.
    while (t.elapsed() < 1200) {
        const int before = wallClockMs();
        const double seconds = clock.secondsSinceMidnight();
        const int after = wallClockMs();
        EXPECT_GE(seconds, 0.0);
        EXPECT_LT(seconds, 86400.0);
        if (after < before)
            continue; // the wall clock passed midnight in between
        EXPECT_GE(seconds, (before - 1) / 1000.0) << before << " " << after;
        EXPECT_LE(seconds, (after + 1) / 1000.0) << before << " " << after;
        ++bracketed;
    }
    EXPECT_GT(bracketed, 0);
}

} // namespace
} // namespace kv
