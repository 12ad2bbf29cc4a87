/*
 * Tests GameHandlers' roster handlers on a GameFixture world: joining and leaving, vertex and
 * direction updates, ping and latency replies, round over and capture. RosterFixture puts the
 * local player at (50000, 50000) on node 1. Its join helper places each newcomer at (51000, 52000)
 * with 3 kills, so the tests check slot numbers, player state, and the view's name and kill texts
 * indexed by colour.
 */
#include "net/GameHandlers.h"
#include "support/Fakes.h"
#include "support/core/SpriteSizes.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// A logged-in local player (node 1) at (50000, 50000) and the handlers on the same world.
struct RosterFixture : GameFixture {
    // The GameFixture base is built before this member, so game already exists when handlers takes
    // it.
    GameHandlers handlers{*game};
    Player& self;
    RosterFixture() : self(game->localPlayer()) {
        giveSpriteSizes(sprites);
        self.init(0, -1, 1, QStringLiteral("me"));
        // With this one waypoint the local player stands at (50000, 50000), which the vertex test
        // depends on.
        self.addWaypoint({50000, 50000});
    }
    void join(std::int16_t node, std::int16_t colour, const char* name, bool alive = true) {
        handlers.receiveNewPlayer(node, colour, QString::fromLatin1(name), 51000, 52000, alive, 3);
    }
};

// The first player to join takes slot 0 whatever its node is. The view's names and kills are
// indexed by colour, 2 here, not by slot.
TEST(RosterHandlers, JoinSetsUpANewSlot) {
    RosterFixture f;
    f.join(7, 2, "Alice");
    ASSERT_EQ(f.game->numPlayers(), 1);
    Player& p = f.game->player(0);
    EXPECT_EQ(p.num(), 0);
    EXPECT_EQ(p.serverNode(), 7);
    EXPECT_EQ(p.getPos(), (Point2D{51000, 52000}));
    EXPECT_TRUE(p.isConnected());
    EXPECT_TRUE(p.isAlive());
    EXPECT_EQ(p.kills(), 3);
    EXPECT_EQ(f.view.kills[2], QStringLiteral("3"));
    EXPECT_EQ(f.view.userNames[2], QStringLiteral("Alice"));
    f.join(8, 3, "Bob", false);
    EXPECT_FALSE(f.game->player(1).isAlive());
}

// Leaving keeps the slot but marks it disconnected and clears that colour's name, kills and
// capture drawing. When node 8 joins again it gets the new slot 3 instead of slot 1.
TEST(RosterHandlers, LeaveAndRejoinGiveANewSlot) {
    RosterFixture f;
    f.join(7, 1, "a");
    f.join(8, 2, "b");
    f.join(9, 3, "c");
    f.handlers.receiveDisconnect(8);
    EXPECT_FALSE(f.game->player(1).isConnected());
    EXPECT_EQ(f.view.userNames[2], QString());
    EXPECT_EQ(f.view.kills[2], QString());
    EXPECT_EQ(f.view.caps[2].ops.front().kind, DrawOp::Clear);
    f.join(8, 2, "b");
    EXPECT_EQ(f.game->numPlayers(), 4);
    EXPECT_EQ(f.game->getNumByNode(8), 3);
    EXPECT_EQ(f.view.userNames[2], QStringLiteral("b"));
}

// Node 1 is the local player and node 42 is unknown, so neither disconnect changes anyone.
// Disconnecting node 7 a second time does nothing more.
TEST(RosterHandlers, LeaveOfTheLocalNodeOrAnUnknownNodeChangesNobody) {
    RosterFixture f;
    f.join(7, 1, "a");
    f.handlers.receiveDisconnect(1);
    f.handlers.receiveDisconnect(42);
    EXPECT_TRUE(f.self.isConnected());
    EXPECT_TRUE(f.game->player(0).isConnected());
    EXPECT_EQ(f.view.userNames[1], QStringLiteral("a"));
    f.handlers.receiveDisconnect(7);
    f.handlers.receiveDisconnect(7); // already gone: nothing more
    EXPECT_FALSE(f.game->player(0).isConnected());
}

// Colours 6, -1 and 300 each throw ProtocolFailure before a slot is made, so numPlayers stays 0
// after every attempt.
TEST(RosterHandlers, JoinWithAColourOutsideTheTableFailsAndKeepsNothing) {
    RosterFixture f;
    for (std::int16_t colour : {6, -1, 300}) {
        EXPECT_THROW(f.join(7, colour, "x"), ProtocolFailure);
        EXPECT_EQ(f.game->numPlayers(), 0);
    }
}

// A vertex at the player's own position lays no tail piece. A different vertex lays one piece and
// uses up the waypoint.
TEST(RosterHandlers, VertexForSelfLaysAPieceUnlessItIsWhereThePlayerStands) {
    RosterFixture f;
    f.handlers.receiveVertex(1, 50000, 50000);
    EXPECT_EQ(f.self.tailCount(), 0);
    f.handlers.receiveVertex(1, 50001, 50000);
    EXPECT_EQ(f.self.tailCount(), 1);
    EXPECT_TRUE(f.self.waypoints().empty());
}

// Another player's vertices are queued as its waypoints. The unknown node 42 is ignored, and after
// the player is disconnected further vertices are dropped.
TEST(RosterHandlers, VertexForOthersIsQueuedAndUnknownNodesAreIgnored) {
    RosterFixture f;
    f.join(7, 1, "a");
    f.handlers.receiveVertex(7, 51500, 52000);
    f.handlers.receiveVertex(42, 1, 1);
    EXPECT_EQ(f.game->player(0).waypoints(), (std::deque<Point2D>{{51500, 52000}}));
    f.game->player(0).setConnected(false);
    f.handlers.receiveVertex(7, 1, 1);
    EXPECT_EQ(f.game->player(0).waypoints().size(), 1u);
}

// Only the opponent on node 7 takes the new speed. The local node 1 and the unknown node 42 are
// ignored.
TEST(RosterHandlers, DirectionGoesToOpponentsOnly) {
    RosterFixture f;
    f.join(7, 1, "a");
    f.handlers.receiveDirection(7, 12, -3);
    f.handlers.receiveDirection(1, 99, 99);
    f.handlers.receiveDirection(42, 99, 99);
    EXPECT_EQ(f.game->player(0).getSpeed(), (Point2D{12, -3}));
    EXPECT_EQ(f.self.getSpeed(), (Point2D{0, 0}));
}

// While the local player is not connected, ping and latency do nothing. Once connected, a ping
// sends a ping reply carrying the clock's seconds (60), followed by a vertex message. The tick
// count wraps from 0xFFFFFFF0 to 0x20, a difference of 48, which is shown next to the reported 80
// as 48/80.
TEST(RosterHandlers, PingAndLatencyOnlyWhileLoggedIn) {
    RosterFixture f;
    f.self.setConnected(false);
    f.handlers.relayPing(5);
    f.handlers.relayLatencyReport(80);
    EXPECT_TRUE(f.sender.sent.empty());
    EXPECT_EQ(f.view.lag, QString());
    f.self.setConnected(true);
    f.clock.ticks = 0xFFFFFFF0u;
    f.clock.seconds = 60;
    f.handlers.relayPing(5);
    ASSERT_EQ(f.sender.sent.size(), 2u);
    EXPECT_EQ(f.sender.sent[0].type, msgPingReply);
    EXPECT_EQ(f.sender.sent[0].fields, QStringList{QStringLiteral("60")});
    EXPECT_EQ(f.sender.sent[1].type, msgVertex);
    f.clock.ticks = 0x20u;
    f.handlers.relayLatencyReport(80);
    EXPECT_EQ(f.view.lag, QStringLiteral("48/80"));
}

// While the shop is visible, round over changes nothing and buttonsState stays -1. Once the shop
// is closed, every player, the disconnected slot included, ends up not alive, the text is stored
// and buttonsState becomes 1.
TEST(RosterHandlers, RoundOverKillsEverybodyUnlessTheShopIsOpen) {
    RosterFixture f;
    f.join(7, 1, "a");
    f.join(8, 2, "b");
    f.handlers.receiveDisconnect(8);
    f.shop.visible = true;
    f.handlers.receiveRoundOver(QStringLiteral("Red wins"));
    EXPECT_TRUE(f.self.isAlive());
    EXPECT_EQ(f.game->roundOverText(), QString());
    EXPECT_EQ(f.view.buttonsState, -1);
    f.shop.visible = false;
    f.handlers.receiveRoundOver(QStringLiteral("Red wins"));
    EXPECT_FALSE(f.self.isAlive());
    EXPECT_FALSE(f.game->player(0).isAlive());
    EXPECT_FALSE(f.game->player(1).isAlive());
    EXPECT_EQ(f.game->roundOverText(), QStringLiteral("Red wins"));
    EXPECT_EQ(f.view.buttonsState, 1);
}

// With nodes 1 and 7 as the first two arguments, the player on node 7 dies and the local player's
// kills rise to 1.
TEST(RosterHandlers, CaptureMessageReachesTheCaptures) {
    RosterFixture f;
    f.join(7, 1, "a");
    f.handlers.addKillerTail(1, 7, 5, 5);
    EXPECT_FALSE(f.game->player(0).isAlive());
    EXPECT_EQ(f.self.kills(), 1);
}

} // namespace
} // namespace kv::test
