#include "support/core/CoreFakes.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// Two opponents: slot 0 node 7 "Alice" (connected), slot 1 node 9 "Bob" (departed); the
// local player has node 3 and is named "Me".
struct Roster : GameFixture {
    Roster() {
        game->localPlayer().init(2, -1, 3, QStringLiteral("Me"));
        game->addPlayerSlot().init(0, 0, 7, QStringLiteral("Alice"));
        Player& bob = game->addPlayerSlot();
        bob.init(1, 1, 9, QStringLiteral("Bob"));
        bob.setConnected(false);
    }
};

TEST(PlayerLookups, TellNoSuchPlayerApartFromSlotZero) {
    Roster r;
    EXPECT_EQ(r.game->getNumByNode(3), -1);
    EXPECT_EQ(r.game->getNumByNode(7), 0);
    EXPECT_EQ(r.game->getNumByNode(9), std::nullopt); // only a departed player had it
    EXPECT_EQ(r.game->getNumByNode(1234), std::nullopt);
    EXPECT_EQ(r.game->getNumByName(QStringLiteral("aLiCe")), 0);
    EXPECT_EQ(r.game->getNumByName(QStringLiteral("Bob")), std::nullopt);
    EXPECT_EQ(r.game->getNumByName(QStringLiteral("Me")), std::nullopt);
    EXPECT_EQ(r.game->getNumByName(QStringLiteral("nobody")), std::nullopt);
}

TEST(PlayerLookups, TheLocalPlayersNodeCountsAlsoWhileItIsNotConnected) {
    Roster r;
    r.game->localPlayer().setConnected(false);
    EXPECT_EQ(r.game->getNumByNode(3), -1);
}

TEST(PlayerLookups, NumsGiveNodesOfConnectedPlayersAndNamesOfAllSlots) {
    Roster r;
    EXPECT_EQ(r.game->getNodeByNum(-1), 3);
    EXPECT_EQ(r.game->getNodeByNum(0), 7);
    EXPECT_EQ(r.game->getNodeByNum(1), 0);
    EXPECT_EQ(r.game->getNodeByNum(2), 0);
    EXPECT_EQ(r.game->getNameByNum(-1), QStringLiteral("Me"));
    EXPECT_EQ(r.game->getNameByNum(1), QStringLiteral("Bob"));
    EXPECT_EQ(r.game->getNameByNum(2), QString());
}

TEST(PlayerLookups, TwoConnectedOpponentsWithOneNodeGiveTheLowerSlot) {
    Roster r;
    r.game->addPlayerSlot().init(3, 2, 7, QStringLiteral("Carol"));
    EXPECT_EQ(r.game->getNumByNode(7), 0);
}

TEST(Camera, CentresTheLocalPlayerAndCountsTheCanvasEdgesAsOnScreen) {
    GameFixture f;
    f.canvas.setSize(901, 600);
    f.game->localPlayer().init(0, -1, 1, QStringLiteral("Me"));
    f.game->localPlayer().addWaypoint({5000, 5000});
    EXPECT_EQ(f.game->getScreenCentre(), (Point2D{450, 300}));
    EXPECT_EQ(f.game->worldToScreen({5000, 5000}), (Point2D{450, 300}));
    EXPECT_EQ(f.game->worldToScreen({5100, 5000}), (Point2D{550, 300}));
    EXPECT_TRUE(f.game->isOnScreen({5000 + 451, 5000 + 300})); // right and bottom edges
    EXPECT_FALSE(f.game->isOnScreen({5000 - 450.5f, 5000}));   // maps to -0.5
}

TEST(Direction, AnglesOnAThreeHundredFiftyUnitCircleWithQuadrants) {
    const Point2D o{100, 100};
    struct Case {
        Point2D t;
        float angle;
        int quadrant;
    } cases[] = {
        {{100, 50}, 0.0f, 1},     {{100, 150}, 0.0f, 4}, {{110, 90}, 43.75f, 1},
        {{110, 110}, 43.75f, 4},  {{100, 100}, 0.0f, 1}, {{9100, 100}, 87.5f, 1},
        {{-8900, 100}, 87.5f, 2},
    };
    for (const Case& c : cases) {
        const Direction d = Game::getDirection(o, c.t);
        EXPECT_FLOAT_EQ(d.angle, c.angle) << c.t.x << "," << c.t.y;
        EXPECT_EQ(d.quadrant, c.quadrant) << c.t.x << "," << c.t.y;
    }
    const Direction near = Game::getDirection(o, {110, 100});
    EXPECT_LT(near.angle, 87.5f);
    EXPECT_GT(near.angle, 87.0f);
}

TEST(Direction, TheArcTangentIsTakenInDoublePrecisionThenRounded) {
    // Positions on the pixel grid of the default canvas where the single-precision arc
    // tangent comes out one bit different from the rounded double one; for the pointer level
    // with the centre 5722 units to its left the rounded mouse angle then changes by a unit.
    GameFixture f;
    const Point2D centre = f.game->getScreenCentre();
    ASSERT_EQ(centre, (Point2D{5722, 4560}));
    const struct {
        Point2D t;
        float angle;
        int quadrant;
        int mouseAngle;
    } cases[] = {
        {{0, 4560}, 87.4999924f, 2, 87}, // single precision: 87.5, 88
        {{195, 0}, 49.0738716f, 2, 49},  // single precision: 49.0738678
        {{285, 0}, 48.6242447f, 2, 49},  // single precision: 48.6242485
    };
    for (const auto& c : cases) {
        const Direction d = Game::getDirection(centre, c.t);
        EXPECT_EQ(d.angle, c.angle) << c.t.x << "," << c.t.y;
        EXPECT_EQ(d.quadrant, c.quadrant);
        f.game->setMousePos(c.t.x, c.t.y);
        FrameContext frame = makeFrameContext(*f.game);
        paintHud(*f.game, frame); // stores the aim
        EXPECT_EQ(f.game->getMouseAngle(), c.mouseAngle) << c.t.x << "," << c.t.y;
    }
}

} // namespace
} // namespace kv::test
