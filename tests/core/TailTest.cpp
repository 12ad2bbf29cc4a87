/*
 * Tests the ageing and colour of tail pieces and a player's list of them. A Tail piece counts age
 * in hundredths of a second from the tick values passed to age. Its first call only starts its
 * clock; later gaps above 10 ms add the gap rounded half to even, and a gap over 32 seconds
 * restarts the clock. Player::ageTails reads ticks from the fixture clock, expires pieces past age
 * 200, renumbers the survivors and pauses while the extra-long tail powerup is active.
 */
#include "support/core/CoreFakes.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// Returns a piece whose clock started at `at`, so each test measures only the gaps after it.
Tail startedPiece(std::uint32_t at) {
    Tail t;
    t.init(0, -1, {1, 2}, QStringLiteral("-1-0-10000"));
    EXPECT_FALSE(t.age(at)); // the first call only starts the piece's clock
    EXPECT_EQ(t.getAge(), 0);
    return t;
}

TEST(TailPiece, AgesByTheGapInHundredthsRoundedHalfEven) {
    const std::pair<std::uint32_t, int> table[] = {{10, 0}, {11, 1}, {14, 1},      {15, 2},
                                                   {25, 2}, {26, 3}, {32000, 3200}};
    for (auto [gap, added] : table) {
        Tail t = startedPiece(100000);
        t.age(100000 + gap);
        EXPECT_EQ(t.getAge(), added) << gap;
    }
}

TEST(TailPiece, ShortGapsAddUpFromTheLastAgeingStep) {
    Tail t = startedPiece(5000);
    // Adds nothing, and the last step's time stays at 5000 rather than moving to 5010.
    t.age(5010);
    EXPECT_EQ(t.getAge(), 0);
    // Measured from 5000, this is a gap of 11 ms, which adds 1.
    t.age(5011);
    EXPECT_EQ(t.getAge(), 1);
}

TEST(TailPiece, APauseOfMoreThan32SecondsRestartsTheClockWithoutAgeing) {
    Tail t = startedPiece(5000);
    // The 32001 ms gap adds no age but moves the clock to 37001, so the next 15 ms gap adds 2.
    t.age(5000 + 32001);
    EXPECT_EQ(t.getAge(), 0);
    t.age(5000 + 32001 + 15);
    EXPECT_EQ(t.getAge(), 2);
}

TEST(TailPiece, KeepsAgeingAcrossTheWrapOfTheTickCounter) {
    // Also a clock that starts at 0: the started flag, not the value 0, tells a new piece.
    for (std::uint32_t start : {0xFFFFFFF0u, 0u, 0x7FFFFFF0u}) {
        Tail t = startedPiece(start);
        // From 0xFFFFFFF0, adding 26 wraps to 0x0A; unsigned subtraction still gives a gap of 26,
        // which adds 3.
        t.age(start + 26u);
        EXPECT_EQ(t.getAge(), 3) << start;
    }
}

TEST(TailPiece, ColourFadesWithAge) {
    Tail t = startedPiece(0);
    // Each colour index 0 to 5 maps to its own mix of 155-valued channels at this age; 6 and -1
    // fall outside and give black.
    t.age(1000); // age 100
    const std::pair<int, ColourRGB> table[] = {
        {0, {155, 0, 0}}, {1, {155, 155, 0}}, {2, {0, 155, 0}}, {3, {0, 155, 155}},
        {4, {0, 0, 155}}, {5, {155, 0, 155}}, {6, {0, 0, 0}},   {-1, {0, 0, 0}}};
    for (auto [colour, rgb] : table)
        EXPECT_EQ(t.getColour(colour), rgb) << colour;
}

struct TailFixture : GameFixture {
    Player& self;
    // The game's local player is initialised and given one waypoint before any test lays tail
    // pieces.
    TailFixture() : self(game->localPlayer()) {
        self.init(3, -1, 1, QStringLiteral("me"));
        self.addWaypoint({50000, 50000});
    }
    // ageTails takes the time from the fixture clock, so the ticks must be set before the call.
    void ageAt(std::uint32_t t) {
        clock.ticks = t;
        self.ageTails();
    }
};

TEST(PlayerTail, Age200StaysAndThe201stHundredthExpires) {
    TailFixture f;
    f.self.addTail({1, 1});
    f.ageAt(1000); // the walk's clock starts
    f.ageAt(1001); // the piece's clock starts
    // A 2000 ms gap adds 200, which is still within the limit.
    f.ageAt(3001);
    ASSERT_EQ(f.self.tailCount(), 1);
    EXPECT_EQ(f.self.tail(0).getAge(), 200);
    // A gap of 11 ms adds 1, giving 201, and the piece is removed.
    f.ageAt(3012);
    EXPECT_EQ(f.self.tailCount(), 0);
}

TEST(PlayerTail, ExpiryRenumbersAndRestartsTheWalk) {
    TailFixture f;
    f.self.addTail({1, 1});
    f.self.addTail({2, 2});
    f.self.addTail({3, 3});
    f.ageAt(10);
    f.ageAt(20);
    // From 20 to 2020 is 2000 ms, so each piece reaches 200.
    f.ageAt(2020); // all three at 200: still there
    ASSERT_EQ(f.self.tailCount(), 3);
    f.self.addTail({4, 4});
    // A 20 ms gap adds 2 to each old piece, and at 202 they expire; the survivor is renumbered to
    // 0.
    f.ageAt(2040); // the first three reach 202, the new one starts its clock
    ASSERT_EQ(f.self.tailCount(), 1);
    EXPECT_EQ(f.self.tail(0).num(), 0);
    EXPECT_EQ(f.self.tail(0).getPos(), (Point2D{4, 4}));
}

TEST(PlayerTail, ExtraLongTailPausesAgeingAndOldPiecesGoWhenItEnds) {
    TailFixture f;
    f.self.addTail({1, 1});
    f.ageAt(100);
    f.ageAt(200);
    f.ageAt(1200); // age 100
    f.self.powerup(puLongTail).active = true;
    f.self.addTail({2, 2});
    // While the extra-long tail is active these calls age nothing, and the first piece's last step
    // stays at 1200 ms.
    f.ageAt(2200);
    f.ageAt(4200);
    EXPECT_EQ(f.self.tail(0).getAge(), 100);
    f.self.powerup(puLongTail).active = false;
    // From 1200 to 4300 is 3100 ms, which adds 310 to the old piece; the new piece was only laid
    // during the pause, so its clock starts now.
    f.ageAt(4300); // a gap of 3100 ms: the old piece goes, the new one starts its clock
    ASSERT_EQ(f.self.tailCount(), 1);
    EXPECT_EQ(f.self.tail(0).getPos(), (Point2D{2, 2}));
    EXPECT_EQ(f.self.tail(0).getAge(), 0);
}

TEST(PlayerTail, DeadPlayersLayNothingAndChargedTailMarksNewPieces) {
    TailFixture f;
    f.self.setAlive(false);
    // A dead player's addTail lays nothing.
    f.self.addTail({1, 1});
    EXPECT_EQ(f.self.tailCount(), 0);
    f.self.respawn();
    f.self.addTail({1, 1});
    f.self.powerup(puChargedTail).active = true;
    // Only pieces laid while the charged tail is active are charged; earlier ones stay as they
    // were.
    f.self.addTail({2, 2});
    ASSERT_EQ(f.self.tailCount(), 2);
    EXPECT_FALSE(f.self.tail(0).isCharged());
    EXPECT_TRUE(f.self.tail(1).isCharged());
}

TEST(PlayerTail, IdsLookupsAndRemoval) {
    TailFixture f;
    f.clock.seconds = 3723.5;
    // The random values are used one per laid piece: 0.0 gives the ID suffix 10000, and 0.99999
    // gives 109998.
    f.random.values = {0.0, 0.99999, 0.5};
    f.self.addTail({1, 1});
    f.self.addTail({2, 2});
    f.self.addTail({1, 1});
    EXPECT_EQ(f.self.getTailID(0), QStringLiteral("-1-3723.5-10000"));
    EXPECT_EQ(f.self.getTailID(1), QStringLiteral("-1-3723.5-109998"));
    // Indexes outside the list give an empty ID rather than failing.
    EXPECT_EQ(f.self.getTailID(-1), QString());
    EXPECT_EQ(f.self.getTailID(3), QString());
    // Pieces 0 and 2 share a position, and the lookup returns the first, 0; matching is exact, so
    // a 0.01 offset finds nothing.
    EXPECT_EQ(f.self.getTailNumByPos({1, 1}), 0);
    EXPECT_EQ(f.self.getTailNumByPos({1, 1.01f}), -1);
    EXPECT_EQ(f.self.getTailNumByID(QStringLiteral("-1-3723.5-109998")), 1);
    f.self.killTail(0);
    // An index past the end removes nothing; removing piece 0 renumbers the rest from 0.
    f.self.killTail(7);
    ASSERT_EQ(f.self.tailCount(), 2);
    EXPECT_EQ(f.self.tail(0).num(), 0);
    EXPECT_EQ(f.self.tail(1).num(), 1);
    EXPECT_EQ(f.self.tail(0).getPos(), (Point2D{2, 2}));
}

} // namespace
} // namespace kv::test
