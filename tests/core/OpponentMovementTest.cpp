#include "support/core/CoreFakes.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// The local player at (50000, 50000): the view spans x 44278..55723 and y 45440..54560.
struct OpponentFixture : GameFixture {
    Player& opp;
    OpponentFixture() : opp(game->addPlayerSlot()) {
        Player& self = game->localPlayer();
        self.init(0, -1, 1, QStringLiteral("me"));
        self.addWaypoint({50000, 50000});
        opp.init(1, 0, 7, QStringLiteral("them"));
    }
    void placeAt(Point2D p, std::initializer_list<Point2D> points) {
        opp.addWaypoint(p);
        for (Point2D q : points)
            opp.addWaypoint(q);
    }
};

TEST(OpponentMovement, FirstPointPlacesWithoutQueueingOrLayingAPiece) {
    OpponentFixture f;
    f.opp.addWaypoint({48000, 49000});
    EXPECT_EQ(f.opp.getPos(), (Point2D{48000, 49000}));
    EXPECT_TRUE(f.opp.waypoints().empty());
    EXPECT_EQ(f.opp.tailCount(), 0);
}

TEST(OpponentMovement, PointsOutsideTheWorldAreIgnoredAlsoAsFirstPoint) {
    OpponentFixture f;
    f.opp.addWaypoint({100000.5f, 5});
    f.opp.addWaypoint({-1, 5});
    EXPECT_TRUE(f.opp.firstWaypoint());
    f.opp.addWaypoint({100000, 0});
    f.opp.addWaypoint({0, 100000});
    EXPECT_EQ(f.opp.getPos(), (Point2D{100000, 0}));
    EXPECT_EQ(f.opp.waypoints(), (std::deque<Point2D>{{0, 100000}}));
}

TEST(OpponentMovement, TheQueueKeepsTheNewestPointsUpToItsBound) {
    OpponentFixture f;
    f.opp.addWaypoint({1, 1}); // places the opponent
    const auto point = [](std::size_t i) {
        return Point2D{static_cast<float>(i % 90000), static_cast<float>(i / 90000)};
    };
    const std::size_t sent = Player::kMaxWaypoints + 3;
    for (std::size_t i = 0; i < sent; ++i)
        f.opp.addWaypoint(point(i));
    ASSERT_EQ(f.opp.waypoints().size(), Player::kMaxWaypoints);
    EXPECT_EQ(f.opp.waypoints().front(), point(3)); // the three oldest made room
    EXPECT_EQ(f.opp.waypoints().back(), point(sent - 1));
    // All of them lie outside the view: one step jumps over every one, in order.
    f.opp.moveAsOpponent();
    EXPECT_TRUE(f.opp.waypoints().empty());
    EXPECT_EQ(f.opp.getPos(), point(sent - 1));
    ASSERT_EQ(f.opp.tailCount(), static_cast<int>(Player::kMaxWaypoints));
    EXPECT_EQ(f.opp.tail(0).getPos(), point(3));
}

TEST(OpponentMovement, StepsByDistance) {
    struct Case {
        const char* what;
        Point2D start;
        std::vector<Point2D> points;
        Point2D end;
        int pieces;
        std::size_t left;
    };
    const Case cases[] = {
        // Snap to a point 499 away, then one step toward the next: x cut to 300, y 0 -> 1.
        {"snap", {50000, 50000}, {{50499, 50000}, {53000, 50000}}, {50799, 50001}, 2, 1},
        // Just over 10000 away: teleport and nothing more.
        {"teleport", {39999, 50000}, {{50000, 50000}, {51000, 50000}}, {50000, 50000}, 1, 1},
        // Exactly 10000 away: a step, cut to 300 on the positive side.
        {"step", {40000, 50000}, {{50000, 50000}}, {40300, 50001}, 1, 1},
        // 7000 to the left: -1000, the negative side is not limited.
        {"left", {53500, 50000}, {{46500, 50000}}, {52500, 50001}, 1, 1},
        // 7000 to the right: +300.
        {"right", {46500, 50000}, {{53500, 50000}}, {46800, 50001}, 1, 1},
        // Straight above: the horizontal component is 1.
        {"above", {50000, 53500}, {{50000, 46500}}, {50001, 52500}, 1, 1},
    };
    for (const Case& c : cases) {
        OpponentFixture f;
        f.opp.addWaypoint(c.start);
        for (Point2D p : c.points)
            f.opp.addWaypoint(p);
        f.opp.moveAsOpponent();
        EXPECT_EQ(f.opp.getPos(), c.end) << c.what;
        EXPECT_EQ(f.opp.tailCount(), c.pieces) << c.what;
        EXPECT_EQ(f.opp.waypoints().size(), c.left) << c.what;
        EXPECT_EQ(f.opp.prevPos(), c.start) << c.what;
    }
}

TEST(OpponentMovement, JumpsOverPointsOutOfViewThenStepsTowardTheFirstInView) {
    OpponentFixture f;
    f.placeAt({50000, 50000}, {{10000, 10000}, {90000, 10000}, {58000, 50000}, {52100, 50000}});
    f.opp.moveAsOpponent();
    // Jumped to (58000, 50000), then a seventh of the way toward (52100, 50000).
    EXPECT_NEAR(f.opp.getPos().x, 58000 + (52100 - 58000) / 7.0f, 0.01);
    EXPECT_EQ(f.opp.getPos().y, 50001);
    EXPECT_EQ(f.opp.tailCount(), 4);
    EXPECT_EQ(f.opp.waypoints().size(), 1u);
    EXPECT_EQ(f.opp.tail(0).getPos(), (Point2D{10000, 10000}));
}

TEST(OpponentMovement, EmptyQueueStandsStill) {
    OpponentFixture f;
    f.placeAt({48000, 49000}, {});
    f.opp.moveAsOpponent();
    EXPECT_EQ(f.opp.getPos(), (Point2D{48000, 49000}));
    EXPECT_EQ(f.opp.prevPos(), (Point2D{0, 0}));
    EXPECT_EQ(f.opp.tailCount(), 0);
}

TEST(OpponentMovement, StepIsKeptUntilAZeroComponentAsksForANewOne) {
    OpponentFixture f;
    f.placeAt({46500, 50000}, {{53500, 50000}});
    f.opp.moveAsOpponent();
    f.opp.setSpeed({70, 7});
    f.opp.moveAsOpponent();
    EXPECT_EQ(f.opp.getPos(), (Point2D{46870, 50008}));
    f.opp.setSpeed({0, 7}); // recomputed from the new distance
    f.opp.moveAsOpponent();
    EXPECT_EQ(f.opp.getPos().x, 47170);
}

TEST(OpponentMovement, DeadOpponentMovesButLaysNoPieces) {
    OpponentFixture f;
    f.placeAt({46500, 50000}, {{53500, 50000}});
    f.opp.setAlive(false);
    f.opp.moveAsOpponent();
    EXPECT_EQ(f.opp.getPos().x, 46800);
    EXPECT_EQ(f.opp.tailCount(), 0);
}

TEST(OpponentMovement, StopsOnTheWorldEdge) {
    GameFixture f;
    Player& self = f.game->localPlayer();
    self.init(0, -1, 1, QStringLiteral("me"));
    self.addWaypoint({99000, 50000});
    Player& opp = f.game->addPlayerSlot();
    opp.init(1, 0, 7, QStringLiteral("them"));
    opp.addWaypoint({99500, 50000});
    opp.addWaypoint({100000, 48000});
    opp.moveAsOpponent();
    for (int i = 0; i < 2; ++i) {
        opp.setSpeed({600, -10});
        opp.moveAsOpponent(); // +300 a step, the second one beyond the edge
    }
    EXPECT_EQ(opp.getPos().x, 100000);
    EXPECT_EQ(opp.getSpeed().x, -600);
}

} // namespace
} // namespace kv::test
