#include "platform/SystemServices.h"

#include <QElapsedTimer>
#include <QTime>

#include <gtest/gtest.h>

#include <cmath>

namespace kv {
namespace {

TEST(SystemClock, TimeOfDayFollowsTheWallClockBetweenReadings) {
    SystemClock clock;
    QElapsedTimer t;
    t.start();
    // Over more than a second, so that the reading is renewed on the way.
    while (t.elapsed() < 1200) {
        const double wall = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
        const double seconds = clock.secondsSinceMidnight();
        double diff = std::abs(seconds - wall);
        diff = std::min(diff, 86400.0 - diff); // across midnight
        EXPECT_LT(diff, 0.05);
        EXPECT_GE(seconds, 0.0);
        EXPECT_LT(seconds, 86400.0);
    }
}

} // namespace
} // namespace kv
