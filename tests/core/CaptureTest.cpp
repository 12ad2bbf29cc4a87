/*
 * Checks how capture reports are carried out. addKillerTail names a winner node, a victim node and
 * a point. The capture happens at once unless the winner has a tail piece exactly at that point.
 * In that case it becomes a pending record, one per winner and point, which gathers victims in
 * arrival order. The record is carried out in a painted frame once its piece is no longer the
 * winner's newest, or when that piece expires while tails age.
 */
#include "support/core/CoreFakes.h"
#include "support/core/SpriteSizes.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// The local player (node 1, Red) and three opponents: slot 0 node 7 Yellow, slot 1 node 8
// Green, slot 2 node 9 Cyan, all near each other and alive.
struct CaptureFixture : GameFixture {
    Player& self;
    CaptureFixture() : self(game->localPlayer()) {
        giveSpriteSizes(sprites);
        self.init(0, -1, 1, QStringLiteral("me"));
        // Distinct piece ids: each piece draws its own random part (after the login's quarks
        // have drawn theirs).
        for (int i = 0; i < 100; ++i)
            random.values.push_back(i / 100.0);
        self.addWaypoint({50000, 50000});
        const char* names[] = {"seven", "eight", "nine"};
        for (int i = 0; i < 3; ++i) {
            Player& p = game->addPlayerSlot();
            // Slot i gets node 7 + i, so victim node 7 is opp(0), 8 is opp(1) and 9 is opp(2).
            p.init(i + 1, i, static_cast<std::int16_t>(7 + i), QString::fromLatin1(names[i]));
            p.addWaypoint({51000, 51000});
        }
    }
    Player& opp(int slot) { return game->player(slot); }
    Captures& captures() { return game->captures(); }
    // Sets the fake clock, which also drives the ageing of tail pieces, then paints one frame; due
    // pending captures are carried out during this paint.
    void frame(std::uint32_t tick = 0) {
        clock.ticks = tick;
        game->paintFrame();
    }
};

TEST(Capture, WithoutAPieceAtThePointIsCarriedOutAtOnce) {
    CaptureFixture f;
    f.self.addTail({50100, 50000});
    // As a float, 50000.01f is not equal to the piece's 50000, so no piece lies at the point and
    // the capture happens inside this call.
    f.captures().addKillerTail(1, 7, 50100, 50000.01f);
    EXPECT_TRUE(f.captures().pending().empty());
    EXPECT_FALSE(f.opp(0).isAlive());
    EXPECT_EQ(f.self.kills(), 1);
    EXPECT_EQ(f.self.captures(), std::vector<int>{1});
    EXPECT_EQ(f.view.kills[0], QStringLiteral("1"));
    EXPECT_EQ(f.game->log().statusMessage(), QStringLiteral("You have captured seven"));
    // The icon of the victim's colour in the winner's box.
    const auto copies = f.view.caps[0].opsOf(DrawOp::Copy);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_FLOAT_EQ(copies[0].x1, 975.0f / 6.0f);
    EXPECT_EQ(copies[0].op, RasterOp::Copy);
}

TEST(Capture, OfTheLocalPlayerShowsTheCentreMessage) {
    CaptureFixture f;
    // The local player is the victim here, and winner node 8 has no piece at (0, 0), so the
    // capture is immediate.
    f.captures().addKillerTail(8, 1, 0, 0);
    EXPECT_FALSE(f.self.isAlive());
    EXPECT_EQ(f.opp(1).kills(), 1);
    EXPECT_EQ(f.game->log().statusMessage(), QStringLiteral("You have been captured!"));
}

TEST(Capture, WaitsOnThePieceUntilItIsNoLongerTheNewest) {
    CaptureFixture f;
    f.self.addTail({50100, 50000});
    // The point equals the local player's only piece, which is also its newest, so the capture
    // waits under a key made from the point as text.
    f.captures().addKillerTail(1, 7, 50100, 50000);
    ASSERT_EQ(f.captures().pending().size(), 1u);
    EXPECT_EQ(f.captures().pending()[0].key, QStringLiteral("(50100,50000)"));
    // A frame alone changes nothing while that piece stays the newest; adding a newer piece makes
    // it older, and the following frame carries the capture out.
    f.frame();
    EXPECT_TRUE(f.opp(0).isAlive());
    f.self.addTail({50200, 50000});
    f.frame();
    EXPECT_FALSE(f.opp(0).isAlive());
    EXPECT_TRUE(f.captures().pending().empty());
}

TEST(Capture, TwoVictimsAtOnePointDieInArrivalOrder) {
    CaptureFixture f;
    f.self.addTail({50100, 50000});
    f.captures().addKillerTail(1, 8, 50100, 50000);
    f.captures().addKillerTail(1, 7, 50100, 50000);
    ASSERT_EQ(f.captures().pending().size(), 1u);
    // Victims are stored as slots in arrival order: node 8 gives slot 1, node 7 gives slot 0, and
    // kills are credited in that order.
    EXPECT_EQ(f.captures().pending()[0].victims, (std::vector<int>{1, 0}));
    f.self.addTail({50200, 50000});
    f.frame();
    EXPECT_FALSE(f.opp(0).isAlive());
    EXPECT_FALSE(f.opp(1).isAlive());
    EXPECT_EQ(f.self.captures(), (std::vector<int>{2, 1}));
    EXPECT_EQ(f.self.kills(), 2);
}

TEST(Capture, SamePointOfAnotherWinnerIsItsOwnRecord) {
    CaptureFixture f;
    f.self.addTail({50100, 50000});
    f.opp(2).addTail({50100, 50000});
    f.captures().addKillerTail(1, 7, 50100, 50000);
    // Winner node 9 is opp(2); its own piece at the same point makes a second record instead of
    // joining the local player's record.
    f.captures().addKillerTail(9, 8, 50100, 50000);
    ASSERT_EQ(f.captures().pending().size(), 2u);
    f.self.addTail({50200, 50000});
    f.opp(2).addTail({50300, 50000});
    f.frame();
    EXPECT_FALSE(f.opp(0).isAlive());
    EXPECT_FALSE(f.opp(1).isAlive());
    EXPECT_EQ(f.self.kills(), 1);
    EXPECT_EQ(f.opp(2).kills(), 1);
}

TEST(Capture, CarryingOutOneKeepsTheWinnersOtherPendingCaptures) {
    CaptureFixture f;
    f.self.addTail({50100, 50000});
    f.self.addTail({50200, 50000});
    f.self.addTail({50300, 50000});
    f.captures().addKillerTail(1, 7, 50100, 50000); // waits on piece 0
    f.captures().addKillerTail(1, 8, 50300, 50000); // waits on piece 2, the newest
    // Piece 0 is older than piece 2, so the first record is due in this frame; the second waits
    // until piece 3 is added.
    f.frame();
    EXPECT_FALSE(f.opp(0).isAlive());
    EXPECT_TRUE(f.opp(1).isAlive());
    ASSERT_EQ(f.captures().pending().size(), 1u);
    f.self.addTail({50400, 50000});
    f.frame();
    EXPECT_FALSE(f.opp(1).isAlive());
    EXPECT_EQ(f.self.kills(), 2);
}

TEST(Capture, TwoRecordsOfOneWinnerDueInTheSameFrameAreBothCarriedOut) {
    CaptureFixture f;
    f.self.addTail({50100, 50000});
    f.self.addTail({50200, 50000});
    f.self.addTail({50300, 50000});
    f.captures().addKillerTail(1, 7, 50100, 50000);
    f.captures().addKillerTail(1, 8, 50200, 50000);
    f.frame();
    EXPECT_FALSE(f.opp(0).isAlive());
    EXPECT_FALSE(f.opp(1).isAlive());
    EXPECT_TRUE(f.captures().pending().empty());
}

TEST(Capture, AVictimWhoLeftBeforeThePieceCameDueIsSkippedNotReplacedBySlotZero) {
    CaptureFixture f;
    f.self.addTail({50100, 50000});
    f.captures().addKillerTail(1, 8, 50100, 50000);
    // The victim leaves while the record waits. When the record comes due, its node finds no
    // connected player, so that victim is dropped rather than resolved to slot 0, and the emptied
    // record goes too.
    f.opp(1).setConnected(false);
    f.self.addTail({50200, 50000});
    f.frame();
    EXPECT_TRUE(f.opp(0).isAlive());
    EXPECT_TRUE(f.opp(1).isAlive());
    EXPECT_EQ(f.self.kills(), 0);
    EXPECT_TRUE(f.captures().pending().empty());
}

TEST(Capture, NamingAnUnknownNodeIsIgnored) {
    CaptureFixture f;
    f.opp(0).setConnected(false);
    f.captures().addKillerTail(1, 7, 0, 0);  // departed victim
    f.captures().addKillerTail(42, 8, 0, 0); // nobody's node as winner
    f.captures().addKillerTail(1, 42, 0, 0); // nobody's node as victim
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(f.opp(i).isAlive()) << i;
    EXPECT_EQ(f.self.kills(), 0);
    EXPECT_TRUE(f.captures().pending().empty());
}

TEST(Capture, AnExpiringPieceCarriesOutItsCapture) {
    CaptureFixture f;
    f.self.addTail({50100, 50000});
    f.captures().addKillerTail(1, 7, 50100, 50000);
    // Ticks 100 and 200 do not expire the piece. At 2300 the winner's only piece expires, and its
    // waiting capture is carried out with it.
    f.frame(100);
    f.frame(200);
    EXPECT_TRUE(f.opp(0).isAlive());
    f.frame(2300);
    EXPECT_EQ(f.self.tailCount(), 0);
    EXPECT_FALSE(f.opp(0).isAlive());
}

TEST(Capture, PiecesExpiringWithPiecesAfterThemGoInTheirOrderAndTheRestAgeOnce) {
    CaptureFixture f;
    const auto ageAt = [&](std::uint32_t t) {
        f.clock.ticks = t;
        f.self.ageTails();
    };
    f.self.addTail({50100, 50000});
    f.self.addTail({50200, 50000});
    // Sent in the other order than the pieces lie: carried out in the pieces' order.
    f.captures().addKillerTail(1, 8, 50200, 50000);
    f.captures().addKillerTail(1, 7, 50100, 50000);
    ageAt(100);
    ageAt(200);  // the first two pieces start their clocks
    ageAt(1200); // age 100
    f.self.addTail({50300, 50000});
    f.self.addTail({50400, 50000});
    ageAt(1300); // 110; the two new pieces start their clocks
    // Ages are tenths of the ticks since each piece's clock started: (2220 − 200) / 10 = 202 for
    // the first two pieces, and (2220 − 1300) / 10 = 92 for the new ones.
    ageAt(2220); // 202: the first two expire in the middle of the walk, 92 for the others
    EXPECT_EQ(f.self.captures(), (std::vector<int>{1, 2})); // seven (Yellow), then eight
    EXPECT_FALSE(f.opp(0).isAlive());
    EXPECT_FALSE(f.opp(1).isAlive());
    EXPECT_TRUE(f.captures().pending().empty());
    ASSERT_EQ(f.self.tailCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(f.self.tail(i).num(), i);
        EXPECT_EQ(f.self.tail(i).getAge(), 92) << i; // aged once, not again after the removals
        EXPECT_EQ(f.self.tail(i).getPos(), (Point2D{50300.0f + 100.0f * i, 50000})) << i;
    }
    ageAt(4000); // and they go in their turn
    EXPECT_EQ(f.self.tailCount(), 0);
}

TEST(Capture, APendingCaptureKeepsItsNewestVictimsUpToItsBound) {
    CaptureFixture f;
    f.self.addTail({50100, 50000});
    // Two more reports than the bound, all for one winner and one point, so the record must drop
    // its two oldest victims.
    const std::size_t sent = Captures::kMaxVictims + 2;
    std::vector<int> expected;
    for (std::size_t i = 0; i < sent; ++i) {
        const int slot = static_cast<int>(i % 3);
        f.captures().addKillerTail(1, static_cast<std::int16_t>(7 + slot), 50100, 50000);
        if (i >= 2)
            expected.push_back(slot);
    }
    ASSERT_EQ(f.captures().pending().size(), 1u);
    EXPECT_EQ(f.captures().pending()[0].victims, expected); // the two oldest made room
}

TEST(Capture, KillPlayerTailOutsideThePlayersDoesNothing) {
    CaptureFixture f;
    f.opp(0).addTail({1, 1});
    // Slots 3 and −2 lie outside the opponents 0 to 2, so opp(0)'s piece must stay; killPlayerTail
    // on slot 0 then removes it.
    f.game->killPlayerTail(3, 0);
    f.game->killPlayerTail(-2, 0);
    EXPECT_EQ(f.opp(0).tailCount(), 1);
    f.game->killPlayerTail(0, 0);
    EXPECT_EQ(f.opp(0).tailCount(), 0);
}

} // namespace
} // namespace kv::test
