/*
 * Exercises Player against the fakes of GameFixture, which record chat and status lines, played
 * sounds, sent messages and the draw operations on the canvas, radar and per-colour capture
 * surfaces. Each test builds a fresh fixture whose local player has colour 3, drives Player
 * through its public calls and then reads those records. The drawing tests place the local player
 * at (50000, 50000), which lands on canvas point (5722, 4560), so the expected screen coordinates
 * are world offsets added to that centre.
 */
#include "support/core/CoreFakes.h"
#include "support/core/SpriteSizes.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// Sprite sizes are set before the local player is initialised, and the drawing tests rely on the
// resulting cell sizes, such as 735 per player frame and 270 per arrow cell.
struct PlayerFixture : GameFixture {
    Player& self;
    PlayerFixture() : self(game->localPlayer()) {
        giveSpriteSizes(sprites);
        self.init(3, -1, 1, QStringLiteral("me"));
    }
    // Initialises the new slot with the next player index and the given colour, and places it by
    // one waypoint, which the on-screen checks depend on.
    Player& addOpponent(int colour, Point2D at) {
        Player& p = game->addPlayerSlot();
        p.init(colour, game->numPlayers() - 1, static_cast<std::int16_t>(20 + colour),
               QStringLiteral("opp"));
        p.addWaypoint(at);
        return p;
    }
    // Keeps the recorded Copy operations of one image, matched by pointer identity, in drawing
    // order; the surface must really be a RecordingSurface, because the cast is not checked.
    std::vector<DrawOp> copiesOf(const Surface& s, const QImage& picture) const {
        std::vector<DrawOp> out;
        for (const DrawOp& op : static_cast<const RecordingSurface&>(s).ops)
            if (op.kind == DrawOp::Copy && op.picture == &picture)
                out.push_back(op);
        return out;
    }
};

// A second init resets credits to 10, the new colour's kills label, powerup counts and the
// first-waypoint flag, and ends with the brakes engaged, while the position and the one tail piece
// from before survive.
TEST(PlayerObject, InitSetsUpALoginAndKeepsTheOldTail) {
    PlayerFixture f;
    f.self.addWaypoint({100, 100});
    f.self.addTail({1, 1});
    f.self.setKills(4);
    f.self.toggleBreaks();
    f.self.powerup(puShield).count = 3;
    f.view.credits.clear();
    f.self.init(2, -1, 5, QStringLiteral("again"));
    EXPECT_EQ(f.view.credits, QStringLiteral("10"));
    EXPECT_EQ(f.view.kills[2], QStringLiteral("0"));
    EXPECT_TRUE(f.self.breaks());
    EXPECT_TRUE(f.self.firstWaypoint());
    EXPECT_EQ(f.self.tailCount(), 1);
    EXPECT_EQ(f.self.getPos(), (Point2D{100, 100}));
    EXPECT_EQ(f.self.powerup(puShield).count, 0);
    EXPECT_EQ(f.self.capacity(), 10);
}

// Colour 6 has no kills label, so init throws before the player is marked connected.
TEST(PlayerObject, InitWithAColourOutsideTheTableStopsAtTheKillsLabel) {
    PlayerFixture f;
    Player& p = f.game->addPlayerSlot();
    EXPECT_THROW(p.init(6, 0, 9, QStringLiteral("x")), std::out_of_range);
    EXPECT_FALSE(p.isConnected());
}

// Dying releases the brakes and, on screen, plays sound 0; setAlive(false) engages them again.
// Respawning the local player closes a visible shop, clears captures and refreshes its capture
// strip.
TEST(PlayerObject, AliveDeathAndRespawn) {
    PlayerFixture f;
    f.self.toggleBreaks();
    f.self.die();
    EXPECT_FALSE(f.self.isAlive());
    EXPECT_FALSE(f.self.breaks()) << "dying leaves the brakes";
    EXPECT_EQ(f.sound.played, std::vector<int>{0}) << "the capture sound on screen";
    f.self.setAlive(true);
    EXPECT_EQ(f.game->log().statusMessage(),
              QStringLiteral("Right-Click to release or engage breaks"));
    f.self.setAlive(false);
    EXPECT_TRUE(f.self.breaks());
    f.shop.visible = true;
    f.self.receiveCapture(1);
    f.self.respawn();
    EXPECT_TRUE(f.self.isAlive());
    EXPECT_EQ(f.shop.closed, 1);
    EXPECT_TRUE(f.self.captures().empty());
    EXPECT_EQ(f.view.caps[3].ops.back().kind, DrawOp::Refresh);
    EXPECT_EQ(f.game->log().statusMessage(),
              QStringLiteral("Hold down the mouse button to prevent mouse from leaving viewport"));

    Player& opp = f.addOpponent(1, {90000, 90000});
    f.shop.visible = true;
    opp.die();
    EXPECT_EQ(f.sound.played.size(), 1u) << "no sound off screen";
    opp.respawn();
    EXPECT_EQ(f.shop.closed, 1) << "an opponent's respawn leaves the shop";
}

// Halves go to the even neighbour: 12.5 shows 12 and 13.5 shows 14, while 12.6 rounds up to 13.
TEST(PlayerObject, FundsAreRoundedHalfEven) {
    PlayerFixture f;
    const std::pair<double, const char*> table[] = {{12.5, "12"}, {13.5, "14"}, {12.6, "13"}};
    for (auto [funds, text] : table) {
        f.self.setFunds(funds);
        EXPECT_EQ(f.view.credits, QString::fromLatin1(text));
    }
}

// Both icons land on the local colour's capture surface at the same x, so the icon place follows
// the captured colour, not the number of captures.
TEST(PlayerObject, TwoCapturesOfOneColourGiveTwoKillsAndOneIconPlace) {
    PlayerFixture f;
    f.self.receiveCapture(4);
    f.self.receiveCapture(4);
    EXPECT_EQ(f.self.kills(), 2);
    EXPECT_EQ(f.self.captures(), (std::vector<int>{4, 4}));
    const auto copies = f.copiesOf(f.view.caps[3], f.sprites.caps);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].x1, copies[1].x1);
    EXPECT_EQ(f.view.kills[3], QStringLiteral("2"));
}

// Before any waypoint only the clock reply goes out; once placed, each ping sends the reply and
// then a vertex, so the second ping fills entries 1 and 2.
TEST(PlayerObject, PingIsAnsweredWithTheClockThenThePosition) {
    PlayerFixture f;
    f.clock.seconds = 45296.25;
    f.self.receivePing(999);
    ASSERT_EQ(f.sender.sent.size(), 1u) << "not placed yet: only the reply";
    EXPECT_EQ(f.sender.sent[0].type, msgPingReply);
    EXPECT_EQ(f.sender.sent[0].fields, QStringList{QStringLiteral("45296.25")});
    f.self.addWaypoint({250, 750.5f});
    f.self.receivePing(999);
    ASSERT_EQ(f.sender.sent.size(), 3u);
    EXPECT_EQ(f.sender.sent[2].type, msgVertex);
    EXPECT_EQ(f.sender.sent[2].fields, (QStringList{"250", "750.5"}));
}

// The lag is the tick difference in unsigned 32-bit arithmetic read back as signed: 0xFFFFFF00 to
// 0x10 gives 0x110, that is 272, and 0x7FFFFFF0 to 0x80000010 gives 32. The label is that lag, a
// slash and the reported figure.
TEST(PlayerObject, LagIsMeasuredAcrossTheWrapOfTheTickCounter) {
    const std::pair<std::uint32_t, std::uint32_t> table[] = {
        {1000, 1047}, {0xFFFFFF00u, 0x10u}, {0x7FFFFFF0u, 0x80000010u}};
    for (auto [ping, report] : table) {
        PlayerFixture f;
        f.clock.ticks = ping;
        f.self.receivePing(0);
        f.clock.ticks = report;
        f.self.receiveLatencyReport(120);
        const std::int32_t lag = static_cast<std::int32_t>(report - ping);
        EXPECT_EQ(f.self.getLag(), lag);
        EXPECT_EQ(f.view.lag, QString::number(lag) + QStringLiteral("/120"));
    }
}

// Only the first request passes; the later ones fail on no count, EMP without shield, a shield
// already running, slot 6 past the table and being dead.
TEST(PlayerObject, PowerupRequestsAreCheckedBeforeSending) {
    PlayerFixture f;
    f.self.powerup(puTurbo).count = 1;
    f.self.requestActivatePowerup(puTurbo);
    ASSERT_EQ(f.sender.sent.size(), 1u);
    EXPECT_EQ(f.sender.sent[0].type, msgActivatePowerup);
    EXPECT_EQ(f.sender.sent[0].fields, QStringList{QStringLiteral("1")});
    f.self.requestActivatePowerup(puChargedTail); // none held
    f.self.powerup(puEmp).count = 1;
    f.self.requestActivatePowerup(puEmp); // no shield
    f.self.powerup(puShield).active = true;
    f.self.requestActivatePowerup(puShield); // already running
    f.self.requestActivatePowerup(6);
    f.self.setAlive(false);
    f.self.requestActivatePowerup(puTurbo);
    EXPECT_EQ(f.sender.sent.size(), 1u);
}

// The rows fix the order of checks: running is "not ready" even when dead, then death is reported
// even with no count, then EMP without shield gets a local notice even with no count, and only
// then a zero count fails silently. A request goes out only alive, not running, with a count and,
// for EMP, with the shield up.
TEST(PlayerObject, PowerupRequestChecksRunningThenAliveThenShieldThenCount) {
    const QString notReady = QStringLiteral("That ability isn't ready yet.");
    const QString dead = QStringLiteral("You can't use abilities in your current state (ie:dead).");
    const QString emp = QStringLiteral(
        "Refusing to activate EMP, doing so without your shield active will kill you too!!!");
    const struct {
        int slot;
        bool running, alive, shield;
        int count;
        QString text; // empty: no line
        int purpose;
        bool sent;
    } cases[] = {
        {puTurbo, true, false, false, 1, notReady, PurposeErrorMessage, false},
        {puEmp, true, false, false, 1, notReady, PurposeErrorMessage, false},
        {puShield, true, true, true, 3, notReady, PurposeErrorMessage, false},
        {puEmp, false, false, false, 0, dead, PurposeErrorMessage, false},
        {puEmp, false, false, true, 1, dead, PurposeErrorMessage, false},
        {puTurbo, false, false, false, 0, dead, PurposeErrorMessage, false},
        {puEmp, false, true, false, 0, emp, PurposeLocalNotice, false},
        {puEmp, false, true, false, 1, emp, PurposeLocalNotice, false},
        {puTurbo, false, true, false, 0, QString(), 0, false},
        {puEmp, false, true, true, 0, QString(), 0, false},
        {puTurbo, false, true, false, 1, QString(), 0, true},
        {puEmp, false, true, true, 1, QString(), 0, true},
    };
    for (const auto& c : cases) {
        PlayerFixture f;
        f.self.setAlive(c.alive);
        f.self.powerup(puShield).active = c.shield;
        f.self.powerup(c.slot).active = c.running;
        f.self.powerup(c.slot).count = static_cast<std::int16_t>(c.count);
        // A known line is logged first, so a refusal that writes nothing leaves it newest, and one
        // that writes pushes it to index 1.
        const QString marker = QStringLiteral("before the request");
        f.game->log().addChatLine(marker, PurposeServerMessage);
        f.self.requestActivatePowerup(c.slot);

        const std::string at = std::to_string(c.slot) + (c.running ? " running" : "") +
                               (c.alive ? " alive" : " dead") + (c.shield ? " shield" : "") +
                               " count " + std::to_string(c.count);
        const ChatLine& line = f.game->log().chatLine(0);
        if (c.text.isEmpty()) {
            EXPECT_EQ(line.text, marker) << at;
        } else {
            EXPECT_EQ(line.text, c.text) << at;
            EXPECT_EQ(line.fontColor, f.game->fonts().getFontColor(c.purpose)) << at;
            EXPECT_EQ(line.fontSize, f.game->fonts().getFontSize(c.purpose)) << at;
            EXPECT_EQ(f.game->log().chatLine(1).text, marker) << at << ": one line";
        }
        if (c.sent) {
            ASSERT_EQ(f.sender.sent.size(), 1u) << at;
            EXPECT_EQ(f.sender.sent[0].type, msgActivatePowerup);
            EXPECT_EQ(f.sender.sent[0].fields, QStringList{QString::number(c.slot)}) << at;
        } else {
            EXPECT_TRUE(f.sender.sent.empty()) << at;
        }
        // The request changes neither count nor running flag, whatever the outcome.
        EXPECT_EQ(f.self.powerup(c.slot).count, c.count) << at << ": the request changes no slot";
        EXPECT_EQ(f.self.powerup(c.slot).active, c.running) << at;
    }
}

// The third value is the seconds left, as the timeLeft checks show. Ticks compare the clock's
// rounded second: the first tick counts down at once and the laser fades at 0; 100.49 still rounds
// to 100, so nothing moves; 103.6 rounds to 104 and takes one step, 1 to 0, although several
// seconds passed.
TEST(PlayerObject, RunningPowerupsCountDownOncePerNewSecond) {
    PlayerFixture f;
    f.self.powerup(puLaser) = {0, true, 1};
    f.self.powerup(puShield) = {0, true, 2};
    f.clock.seconds = 100.4;
    f.self.tickPowerups();
    EXPECT_FALSE(f.self.powerup(puLaser).active);
    EXPECT_EQ(f.game->log().statusMessage(), QStringLiteral("Powerup faded"));
    f.clock.seconds = 100.49;
    f.self.tickPowerups();
    EXPECT_TRUE(f.self.powerup(puShield).active);
    f.clock.seconds = 103.6;
    f.self.tickPowerups();
    EXPECT_FALSE(f.self.powerup(puShield).active);
}

// Rounded, 86398.7 and 86399.2 are both 86399, so the second tick leaves 2; 86399.6 is 86400 and
// 0.3 is 0, each a different second, so the count reaches 0 although the clock went backwards.
TEST(PlayerObject, RunningPowerupsKeepCountingDownAcrossMidnight) {
    PlayerFixture f;
    f.self.powerup(puTurbo) = {0, true, 3};
    // The clock's seconds since midnight: the last ones of a day, then the first of the next.
    const std::pair<double, int> steps[] = {{86398.7, 2}, {86399.2, 2}, {86399.6, 1}, {0.3, 0}};
    for (auto [seconds, left] : steps) {
        f.clock.seconds = seconds;
        f.self.tickPowerups();
        EXPECT_EQ(f.self.powerup(puTurbo).timeLeft, left) << seconds;
    }
    EXPECT_FALSE(f.self.powerup(puTurbo).active);
}

// --- drawing ---

TEST(PlayerDrawing, OpponentOutsideTheCanvasGetsAnEdgeArrow) {
    struct Case {
        Point2D pos;
        int cell;
        float x, y;
    };
    // A 10000 offset from the local player lands past an edge, so that axis is clamped to 0 or to
    // the size less the 270 arrow, while an in-range axis keeps the centre, 5722 or 4560; the cell
    // is read from the source x, cell times 270.
    const float W = 11445, H = 9120;
    const Case cases[] = {
        {{40000, 40000}, 4, 0, 0},          {{40000, 50000}, 3, 0, 4560},
        {{40000, 60000}, 6, 0, H - 270},    {{50000, 40000}, 0, 5722, 0},
        {{50000, 60000}, 2, 5722, H - 270}, {{60000, 40000}, 5, W - 270, 0},
        {{60000, 50000}, 1, W - 270, 4560}, {{60000, 60000}, 7, W - 270, H - 270},
    };
    for (const Case& c : cases) {
        PlayerFixture f;
        f.self.addWaypoint({50000, 50000});
        Player& opp = f.addOpponent(2, c.pos);
        f.paintPlayer(opp);
        const auto masks = f.copiesOf(f.canvas, f.sprites.opponentArrowMatte);
        ASSERT_EQ(masks.size(), 1u);
        EXPECT_EQ(masks[0].sx, c.cell * 270.0f);
        EXPECT_EQ(masks[0].x1, c.x);
        EXPECT_EQ(masks[0].y1, c.y);
        EXPECT_EQ(f.copiesOf(f.canvas, f.sprites.opponentArrow[2]).size(), 1u);
        EXPECT_TRUE(f.copiesOf(f.canvas, f.sprites.player[2]).empty());
    }
}

// Offset 5723 puts the opponent at x 5722 + 5723 = 11445, exactly the canvas width, which still
// draws the sprite rather than an arrow.
TEST(PlayerDrawing, OnTheEdgeCountsAsInsideAndDeadOpponentsOffScreenShowNothing) {
    PlayerFixture f;
    f.self.addWaypoint({50000, 50000});
    Player& edge = f.addOpponent(1, {50000 + 11445 - 5722, 50000});
    f.paintPlayer(edge);
    EXPECT_EQ(f.copiesOf(f.canvas, f.sprites.player[1]).size(), 1u);
    EXPECT_TRUE(f.copiesOf(f.canvas, f.sprites.opponentArrowMatte).empty());
    Player& dead = f.addOpponent(2, {90000, 90000});
    dead.setAlive(false);
    f.paintPlayer(dead);
    EXPECT_TRUE(f.copiesOf(f.canvas, f.sprites.opponentArrowMatte).empty());
}

// The frame is the source x divided by 735. With an average paint time of 0 each frame holds for
// 10 paints, with 200 it changes every paint, and frames run 0 to 3 and back, each end shown
// twice.
TEST(PlayerDrawing, SpriteAnimationRunsToAndFroByTheSpeedFactor) {
    for (int avg : {0, 200}) {
        PlayerFixture f;
        f.self.addWaypoint({50000, 50000});
        f.game->setAvgPaintTime(avg);
        std::vector<int> frames;
        for (int i = 0; i < 100; ++i) {
            f.canvas.ops.clear();
            f.paintPlayer(f.self);
            frames.push_back(static_cast<int>(f.copiesOf(f.canvas, f.sprites.player[3])[0].sx) /
                             735);
        }
        const int hold = avg == 0 ? 10 : 1;
        const int cycle[] = {0, 1, 2, 3, 3, 2, 1, 0};
        for (int i = 0; i < 100; ++i)
            EXPECT_EQ(frames[i], cycle[(i / hold) % 8]) << avg << " paint " << i;
    }
}

// The shield is copied twice, first from source row 735 with And at the centre less 367, half of
// 735 rounded down. Dead, the player draws no shield, the matte with Or and the sprite with And.
TEST(PlayerDrawing, DeadSpriteSwapsTheOperationsAndShieldIsDrawnOnlyAlive) {
    PlayerFixture f;
    f.self.addWaypoint({50000, 50000});
    f.self.powerup(puShield).active = true;
    f.paintPlayer(f.self);
    const auto shield = f.copiesOf(f.canvas, f.sprites.shield);
    ASSERT_EQ(shield.size(), 2u);
    EXPECT_EQ(shield[0].sy, 735.0f);
    EXPECT_EQ(shield[0].op, RasterOp::And);
    EXPECT_EQ(shield[0].x1, 5722 - 367);
    f.canvas.ops.clear();
    f.self.setAlive(false);
    f.paintPlayer(f.self);
    EXPECT_TRUE(f.copiesOf(f.canvas, f.sprites.shield).empty());
    EXPECT_EQ(f.copiesOf(f.canvas, f.sprites.playerMatte)[0].op, RasterOp::Or);
    EXPECT_EQ(f.copiesOf(f.canvas, f.sprites.player[3])[0].op, RasterOp::And);
}

// The cross hair sits at the world position scaled to the radar: 0.5 and 0.25 of 1755 and 1397,
// floored. The blip strip has seven cells of 960/7; cell 6 and then cell 3, the local colour, are
// drawn at the cross less 68 and 67. Dead, the cross hair stays and the blips go.
TEST(PlayerDrawing, RadarCrossHairForTheLocalPlayerAndBlipsForTheLiving) {
    PlayerFixture f;
    f.self.addWaypoint({50000, 25000});
    f.paintPlayer(f.self);
    const auto lines = f.radar.opsOf(DrawOp::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].x1, 877); // floor(1755 * 0.5)
    EXPECT_EQ(lines[1].y1, 349); // floor(1397 * 0.25)
    EXPECT_EQ(lines[0].colour, (ColourRGB{128, 128, 128}));
    const auto blips = f.copiesOf(f.radar, f.sprites.radarBlips);
    ASSERT_EQ(blips.size(), 2u);
    EXPECT_EQ(blips[0].x1, 877 - 68);
    EXPECT_EQ(blips[0].y1, 349 - 67);
    EXPECT_FLOAT_EQ(blips[0].sx, 6 * 960.0f / 7);
    EXPECT_FLOAT_EQ(blips[1].sx, 3 * 960.0f / 7);
    f.radar.ops.clear();
    f.self.setAlive(false);
    f.paintPlayer(f.self);
    EXPECT_EQ(f.radar.opsOf(DrawOp::Line).size(), 2u);
    EXPECT_TRUE(f.copiesOf(f.radar, f.sprites.radarBlips).empty());
}

// One move takes the opponent to (50100, 50001), heading 100 across and 1 down, screen start
// (5822, 4561). On that slope the beam meets world x 100000 after 49900 more, at y 50500, canvas
// (55722, 5060).
TEST(PlayerDrawing, LaserRunsAlongTheHeadingToTheWorldsEdge) {
    PlayerFixture f;
    f.self.addWaypoint({50000, 50000});
    Player& opp = f.addOpponent(1, {50000, 50000});
    opp.addWaypoint({50700, 50000});
    opp.moveAsOpponent(); // (50000, 50000) -> (50100, 50001)
    opp.powerup(puLaser).active = true;
    f.random.values = {0.5};
    f.canvas.ops.clear();
    f.paintPlayer(opp);
    std::vector<DrawOp> beams;
    for (const DrawOp& l : f.canvas.opsOf(DrawOp::Line))
        if (l.colour == ColourRGB{255, 255, 255} || l.colour == ColourRGB{0, 255, 0})
            beams.push_back(l);
    ASSERT_EQ(beams.size(), 2u);
    EXPECT_EQ(beams[0].lineWidth, 5);
    EXPECT_EQ(beams[1].lineWidth, 2);
    EXPECT_NEAR(beams[0].x1, 5822, 0.01);
    EXPECT_NEAR(beams[0].y1, 4561, 0.01);
    EXPECT_NEAR(beams[0].x2, 5722 + 50000, 0.5);
    EXPECT_NEAR(beams[0].y2, 4560 + 500, 0.5);
    // Standing still: no beam.
    Player& still = f.addOpponent(2, {50000, 50000});
    still.addWaypoint({50000, 50000});
    still.moveAsOpponent(); // snaps onto the point it stands on
    still.powerup(puLaser).active = true;
    f.canvas.ops.clear();
    f.paintPlayer(still);
    EXPECT_TRUE(f.canvas.opsOf(DrawOp::Line).empty());
}

// --- tail drawing ---

TEST(TailDrawing, WidestAtTheNewestEndAndInTheFadedColour) {
    // 301 pieces one unit apart make 300 segments, recorded newest first, each from piece s to
    // piece s minus 1. Widths fit s / 10 rounded half to even, at least 1: 14 gives 1, 25 gives
    // 2.5 to 2, 35 gives 3.5 to 4, 295 gives 29.5 to 30.
    PlayerFixture f;
    f.self.addWaypoint({50000, 50000});
    for (int i = 0; i <= 300; ++i)
        f.self.addTail({50000.0f + static_cast<float>(i), 50000});
    f.paintPlayer(f.self);
    const auto lines = f.canvas.opsOf(DrawOp::Line);
    ASSERT_EQ(lines.size(), 300u);
    const std::pair<int, int> widths[] = {{1, 1},  {14, 1},   {15, 2},   {25, 2},
                                          {35, 4}, {294, 29}, {295, 30}, {300, 30}};
    for (auto [segment, width] : widths) {
        const DrawOp& l = lines[static_cast<std::size_t>(300 - segment)];
        EXPECT_EQ(l.lineWidth, width) << segment;
        EXPECT_EQ(l.x1, 5722.0f + static_cast<float>(segment));
        EXPECT_EQ(l.x2, 5721.0f + static_cast<float>(segment));
        EXPECT_EQ(l.colour, (ColourRGB{0, 255, 255}));
    }
    EXPECT_EQ(f.canvas.lineBatches, 1) << "one batch per tail";
}

// Segment 1 starts at the on-screen middle piece and is drawn in full; segment 2 starts off screen
// and is skipped although it ends on screen.
TEST(TailDrawing, TheNewerEndAloneDecidesWhetherASegmentIsDrawn) {
    PlayerFixture f;
    f.self.addWaypoint({50000, 50000});
    f.self.addTail({90000, 90000}); // off screen
    f.self.addTail({50000, 50000}); // on screen: segment 1 drawn
    f.self.addTail({90000, 90000}); // off screen: segment 2 not drawn
    f.paintPlayer(f.self);
    const auto lines = f.canvas.opsOf(DrawOp::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].x1, 5722);
    EXPECT_EQ(lines[0].x2, 5722 + 40000);
}

// The charged segment is drawn as usual, then four strokes chained end to start from (5722, 4560),
// each 60 across and 110 up and 60 grey levels darker: 255, 195, 135, 75.
TEST(TailDrawing, ChargedSegmentsSparkInFourGreyStrokes) {
    PlayerFixture f;
    f.self.addWaypoint({50000, 50000});
    f.self.addTail({50000, 50000});
    f.self.powerup(puChargedTail).active = true;
    f.self.addTail({51000, 50000});
    // Start 0.2; then per stroke: dx 0.1 -> 60, coin (0.9 -> false), dy 0.2 -> 110, coin (0.1
    // -> true, negative).
    f.random.values = {0.2};
    for (int k = 0; k < 4; ++k)
        for (double v : {0.1, 0.9, 0.2, 0.1})
            f.random.values.push_back(v);
    f.paintPlayer(f.self);
    const auto lines = f.canvas.opsOf(DrawOp::Line);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].colour, (ColourRGB{0, 255, 255}));
    float x = 5722, y = 4560;
    for (int k = 0; k < 4; ++k) {
        const DrawOp& s = lines[static_cast<std::size_t>(k + 1)];
        const auto g = static_cast<std::uint8_t>(255 - 60 * k);
        EXPECT_EQ(s.colour, (ColourRGB{g, g, g}));
        EXPECT_EQ(s.lineWidth, 1);
        EXPECT_FLOAT_EQ(s.x1, x);
        EXPECT_FLOAT_EQ(s.y1, y);
        x += 60;
        y -= 110;
        EXPECT_FLOAT_EQ(s.x2, x);
        EXPECT_FLOAT_EQ(s.y2, y);
    }
}

// One piece has no neighbour, so there is no segment to draw.
TEST(TailDrawing, ASinglePieceDrawsNothing) {
    PlayerFixture f;
    f.self.addWaypoint({50000, 50000});
    f.self.addTail({50000, 50000});
    f.paintPlayer(f.self);
    EXPECT_TRUE(f.canvas.opsOf(DrawOp::Line).empty());
}

} // namespace
} // namespace kv::test
