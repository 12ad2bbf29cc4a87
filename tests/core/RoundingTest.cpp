/*
 * Checks the numeric helpers: floorToInt rounds toward minus infinity, roundHalfEven sends halves
 * to the even neighbour, and toInt16 and toInt32 round that way and give nothing when the result
 * is out of range, infinite or not a number.
 */
#include "core/Rounding.h"

#include <gtest/gtest.h>

#include <limits>

namespace kv::test {
namespace {

TEST(Rounding, FloorToIntGoesDownAlsoForNegativeFractions) {
    const std::pair<double, int> table[] = {{0.0, 0},   {0.999, 0},         {2.7, 2},
                                            {3.0, 3},   {-0.5, -1},         {-2.0, -2},
                                            {-2.3, -3}, {-99999.9, -100000}};
    for (auto [v, want] : table)
        EXPECT_EQ(floorToInt(v), want) << v;
}

TEST(Rounding, HalvesGoToTheEvenNeighbourAndOutOfRangeConvertsToNothing) {
    EXPECT_EQ(roundHalfEven(2.5), 2.0);
    EXPECT_EQ(roundHalfEven(3.5), 4.0);
    EXPECT_EQ(roundHalfEven(-2.5), -2.0);
    EXPECT_EQ(toInt16(32767.4), std::optional<std::int16_t>(32767));
    // -32768.5 rounds to the even -32768 and fits, while 32767.5 rounds to 32768, one past the
    // limit.
    EXPECT_EQ(toInt16(-32768.5), std::optional<std::int16_t>(-32768));
    EXPECT_EQ(toInt16(32767.5), std::nullopt);
    EXPECT_EQ(toInt16(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
    EXPECT_EQ(toInt32(2147483647.4), std::optional<std::int32_t>(2147483647));
    EXPECT_EQ(toInt32(-std::numeric_limits<double>::infinity()), std::nullopt);
}

} // namespace
} // namespace kv::test
