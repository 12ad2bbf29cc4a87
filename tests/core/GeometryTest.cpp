/*
 * Checks that the speed factor is the average paint time divided by ten, but never below one: 16
 * gives 1.6, and 9 gives 1.0.
 */
#include "support/core/CoreFakes.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

TEST(SpeedFactor, IsPaintAverageOverTenButNeverBelowOne) {
    GameFixture f;
    const std::pair<int, double> table[] = {{0, 1.0}, {9, 1.0}, {10, 1.0}, {16, 1.6}, {37, 3.7}};
    for (auto [avg, factor] : table) {
        f.game->setAvgPaintTime(avg);
        EXPECT_DOUBLE_EQ(f.game->getSpeedFactor(), factor) << avg;
    }
}

} // namespace
} // namespace kv::test
