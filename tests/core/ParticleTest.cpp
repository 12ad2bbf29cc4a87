// One particle: set-up by kind, straight motion, wrapping, motion along server points, the
// debris life and what each kind paints.

#include "core/draw/ParticlePainter.h"
#include "support/core/CoreFakes.h"
#include "support/core/SpriteSizes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kv::test {
namespace {

// Checks how one Particle is set up for each kind from scripted random draws, how move, wrap and
// moveNormal advance it, and what paintParticle records on a RecordingSurface. ParticleFixture
// holds the FakeRandom, the sprite sheets and the canvas that a test shares between set-up, motion
// and painting. draws() scripts the values the code reads front to back, so each list follows the
// order of that code's draws. Server balls are fed through addWaypoint and advanced by moveNormal.
// Debris ages by whole seconds passed to paintParticle, which returns true once it should be
// removed.
constexpr Point2D kPlayer{50000, 50000};
constexpr int kW = 9000; // canvas 9000 x 6000: centre (4500, 3000)
constexpr int kH = 6000;

// Each test builds its own fixture, so the draws, the sprite sizes and the recorded operations
// start fresh; scene() and paint() both centre the camera on kPlayer over the 9000 by 6000 canvas.
struct ParticleFixture {
    FakeRandom random;
    Sprites sprites;
    RecordingSurface canvas{kW, kH};
    ParticleFixture() { giveSpriteSizes(sprites); }
    ParticleScene scene(double speedFactor = 1.0) {
        return {random, makeCamera(kW, kH, kPlayer), speedFactor};
    }
    ParticlePaintContext paint(bool stars, double seconds = 0) {
        return {canvas, sprites, makeCamera(kW, kH, kPlayer), stars, seconds};
    }
    // Replaces any draws left over, so a list set mid-test is read from its first value.
    void draws(std::initializer_list<double> values) { random.values.assign(values); }
};

TEST(Particle, QuarkInitDrawsColourDepthPlaceAndSpeedInThatOrder) {
    ParticleFixture f;
    // Colour r g b, depth, place a b, their signs, speed x and its sign, speed y and its sign.
    f.draws({0.0, 0.5, 0.999, 0.999, 0.5, 0.25, 0.501, 0.502, 0.999, 0.0, 0.0, 0.9});
    Particle q;
    q.init(7, KindQuark, 1, 2, f.scene());
    EXPECT_EQ(q.num, 7);
    // Each colour draw is scaled to a byte and rounded down: 0.5 gives 127 and 0.999 gives 254.
    EXPECT_EQ(q.quarkColour, (ColourRGB{0, 127, 254}));
    // A depth draw of 0.999 gives 16 here, one more than a wrap's scatter gives for the same draw.
    EXPECT_EQ(q.depth, 16);
    EXPECT_EQ(q.viewW, kW);
    EXPECT_EQ(q.viewH, kH);
    // a = 4500 and b = 1500, both kept: a sign flips only for a draw of 500 or less in 1000.
    EXPECT_EQ(q.pos, (Point2D{kPlayer.x - 4500, kPlayer.y - 1500}));
    EXPECT_EQ(q.maxSpeed, kQuarkMaxSpeed);
    // Speed x: 0.999 reaches the limit 15 and the sign draw 0.0 flips it; speed y: 0.0 gives 1 and
    // 0.9 keeps it.
    EXPECT_EQ(q.speed, (Point2D{-15, 1}));
}

TEST(Particle, SpeedComponentsAndTheirSignsByKind) {
    struct Case {
        std::uint8_t kind;
        double r;
        double sign;
        float want;
    };
    const Case cases[] = {
        {KindQuark, 0.0, 0.9, 1},      // floor(0 * 15 + 1)
        {KindQuark, 0.999, 0.9, 15},   // the limit itself
        {KindQuark, 0.0, 0.5, -1},     // floor(500) <= 500: flipped
        {KindQuark, 0.0, 0.501, 1},    // 501 chances in 1000 only
        {KindDebris, 0.06, 0.9, 105},  // a drawn 7 is multiplied by 15
        {KindDebris, 0.09, 0.9, 10},   // 10 is not below 10
        {KindDebris, 0.06, 0.0, -105}, // the magnitude counts
        {KindDebris, 0.995, 0.9, 100},
    };
    for (const Case& c : cases) {
        ParticleFixture f;
        Particle p;
        p.kind = c.kind;
        // maxSpeed is set by hand because chooseSpeed runs without init.
        p.maxSpeed = c.kind == KindDebris ? kDebrisMaxSpeed : kQuarkMaxSpeed;
        // chooseSpeed reads magnitude then sign for x, then the same for y, so each case feeds its
        // pair twice and expects equal components.
        f.draws({c.r, c.sign, c.r, c.sign});
        p.chooseSpeed(f.random);
        EXPECT_EQ(p.speed, (Point2D{c.want, c.want})) << int(c.kind) << " " << c.r;
    }
}

TEST(Particle, DebrisStartsWhereItIsSpawnedAndMoveLimitsItsSpeed) {
    ParticleFixture f;
    // Colour 0.95 gives frame 9; then 0.06 with a kept sign gives 105 on x, and 0.06 with the
    // flipping sign 0.0 gives -105 on y.
    f.draws({0.95, 0.06, 0.9, 0.06, 0.0});
    Particle d;
    d.init(0, KindDebris, 300, 400, f.scene());
    EXPECT_EQ(d.colour, 9) << "frames 0..9 only";
    EXPECT_EQ(d.pos, (Point2D{300, 400}));
    EXPECT_EQ(d.speed, (Point2D{105, -105}));
    // move clamps each component to kDebrisMaxSpeed, 100, stores it, then steps: 300 + 100 = 400
    // and 400 - 100 = 300.
    d.move(1.0);
    EXPECT_EQ(d.speed, (Point2D{100, -100})) << "the limited speed is stored";
    EXPECT_EQ(d.pos, (Point2D{400, 300}));
    // 2.5 x 100 = 250 each way: 400 + 250 = 650 and 300 - 250 = 50.
    d.move(2.5);
    EXPECT_EQ(d.pos, (Point2D{650, 50})) << "the speed factor scales the step, not the speed";
    EXPECT_EQ(d.speed, (Point2D{100, -100}));
}

TEST(Particle, MoveIsScaledByDepth) {
    struct Case {
        std::int16_t depth;
        float want;
    };
    // speed 15: k = (15 - depth) / 15.
    const Case cases[] = {{0, 1015}, {2, 1013}, {15, 1000}, {16, 999}};
    for (const Case& c : cases) {
        Particle q;
        q.maxSpeed = kQuarkMaxSpeed;
        q.speed = {15, 0};
        q.pos = {1000, 0};
        q.depth = c.depth;
        // With speed 15 the step is 15 - depth: depth 2 moves 13, depth 15 stands still and depth
        // 16 moves back by 1.
        q.move(1.0);
        EXPECT_FLOAT_EQ(q.pos.x, c.want) << c.depth;
    }
}

TEST(Particle, QuarksWrapBeyondTheirViewDistanceOnly) {
    struct Case {
        float dx; // quark x minus player x
        bool wraps;
        float wantX; // before the scatter shift of 0 (draws of 0)
    };
    // Beyond viewW on x the quark moves to the other side: 9001 ahead lands 8700 behind; exactly
    // 9000 stays put.
    const Case cases[] = {
        {9000, false, kPlayer.x + 9000},
        {-9000, false, kPlayer.x - 9000},
        {9001, true, kPlayer.x - 8700},
        {-9001, true, kPlayer.x + 8700},
    };
    for (const Case& c : cases) {
        ParticleFixture f;
        Particle q;
        q.viewW = 9000;
        q.viewH = 6000;
        q.depth = 9;
        q.pos = {kPlayer.x + c.dx, kPlayer.y};
        // Scatter: shift x 0, coin, shift y 0, coin, depth floor(0.999 * 15) + 1 = 15.
        f.draws({0.0, 0.9, 0.0, 0.9, 0.999});
        q.wrap(kPlayer, f.random);
        EXPECT_EQ(q.pos.x, c.wantX) << c.dx;
        // Only a wrap redraws depth, so an unwrapped quark keeps 9.
        EXPECT_EQ(q.depth, c.wraps ? 15 : 9) << c.dx;
    }
}

TEST(Particle, AWrapScattersBothAxesAndOnlyQuarksWrap) {
    ParticleFixture f;
    Particle q;
    q.viewW = 9000;
    q.viewH = 6000;
    q.pos = {kPlayer.x + 9001, kPlayer.y + 6001};
    // The x wrap scatters by (+499, 0) with depth 1; y is still too far and wraps too, and its
    // scatter shifts by (0, -250) (a coin of 1 in 10000 is true) with depth 8.
    f.draws({0.999, 0.9, 0.0, 0.9, 0.0, 0.0, 0.9, 0.5, 0.0, 0.5});
    // Each wrap reads shift x, coin, shift y, coin and depth, and a true coin negates its shift;
    // after x, y is still 6001 away and lands 5700 behind.
    q.wrap(kPlayer, f.random);
    EXPECT_EQ(q.pos.x, kPlayer.x - 8700 + 499);
    EXPECT_EQ(q.pos.y, kPlayer.y - 5700 - 250);
    // The y wrap's depth draw of 0.5 replaces the 1 from the x wrap.
    EXPECT_EQ(q.depth, 8);

    Particle d = q;
    d.kind = KindDebris;
    d.pos = {0, 0};
    // This debris is 50000 from the player on both axes, far beyond viewW and viewH, yet wrap
    // leaves it in place.
    d.wrap(kPlayer, f.random);
    EXPECT_EQ(d.pos, (Point2D{0, 0}));
}

TEST(Particle, FlipCoinIsTrueBelow5000) {
    FakeRandom r;
    r.values = {0.0, 0.49985, 0.49995, 0.9999}; // n = 1, 4999, 5000, 10000
    // Draw 0.0 gives n = 1, true; n = 4999 is still true and 5000 is the first false.
    EXPECT_TRUE(flipCoin(r));
    EXPECT_TRUE(flipCoin(r));
    EXPECT_FALSE(flipCoin(r));
    EXPECT_FALSE(flipCoin(r));
}

TEST(Particle, KindChangesInPlace) {
    ParticleFixture f;
    f.draws({0.1, 0.1, 0.1, 0.5});
    Particle q;
    q.init(3, KindQuark, 0, 0, f.scene());
    const Point2D at = q.pos;
    const Point2D speed = q.speed;
    // Re-initialising as KindInert keeps the speed the quark already had.
    q.init(3, KindInert, at.x, at.y, f.scene());
    EXPECT_EQ(q.kind, KindInert);
    EXPECT_EQ(q.pos, at);
    EXPECT_EQ(q.speed, speed) << "kind 3 keeps its speed";

    // A kind with no set-up of its own: number, kind and a new speed only.
    f.draws({0.0, 0.9, 0.0, 0.9});
    // Kind 200 ignores the x and y passed in; its speed is redrawn, 0.0 with 0.9 giving 1 on both
    // axes.
    q.init(4, 200, 1, 1, f.scene());
    EXPECT_EQ(q.num, 4);
    EXPECT_EQ(q.kind, 200);
    EXPECT_EQ(q.pos, at);
    EXPECT_EQ(q.speed, (Point2D{1, 1}));
    f.canvas.ops.clear();
    paintParticle(q, f.paint(false));
    EXPECT_TRUE(f.canvas.ops.empty()) << "kinds above 3 are never drawn";
}

TEST(Particle, ServerBallsTakeOnlyPointsInsideTheWorldAndJumpToTheFirst) {
    Particle b;
    // Colour 3 lies within a byte, so the ball is set up at (500, 500).
    ASSERT_TRUE(b.initNormal(0, QStringLiteral("A"), 3, 500, 500, 2, 2));
    // A coordinate below 0 or above 100000 drops the point: it neither moves nor starts the ball.
    b.addWaypoint({-1, 50});
    b.addWaypoint({50, 100000.5f});
    EXPECT_EQ(b.pos, (Point2D{500, 500}));
    EXPECT_FALSE(b.started);
    // The first accepted point, even on the world's edge, moves the ball there, sets started and
    // is not queued; later points queue.
    b.addWaypoint({0, 100000});
    EXPECT_EQ(b.pos, (Point2D{0, 100000}));
    EXPECT_TRUE(b.waypoints.empty());
    b.addWaypoint({100000, 0});
    EXPECT_EQ(b.waypoints.size(), 1u);
}

TEST(Particle, InitNormalRefusesAColourOutsideAByte) {
    // -1 and 256 are the first values outside a byte on each side; 255 below is accepted.
    for (int colour : {-1, 256}) {
        Particle b;
        b.pos = {1, 2};
        EXPECT_FALSE(b.initNormal(0, QStringLiteral("A"), colour, 5, 5, 0, 0));
        EXPECT_FALSE(b.spawned);
        EXPECT_EQ(b.pos, (Point2D{1, 2}));
    }
    Particle b;
    EXPECT_TRUE(b.initNormal(0, QStringLiteral("A"), 255, 5, 5, 0, 0));
    EXPECT_EQ(b.colour, 255);
}

// A spawned ball at `from` with one queued point `to`.
Particle ballHeadingFor(Point2D from, Point2D to) {
    Particle b;
    // Colour 1 at the origin with no speed; from is the first point, so the ball jumps there, and
    // to waits in the queue.
    b.initNormal(0, QStringLiteral("b"), 1, 0, 0, 0, 0);
    b.addWaypoint(from);
    b.addWaypoint(to);
    return b;
}

TEST(Particle, ServerBallsSnapStepOrJumpByDistance) {
    struct Case {
        float distance;
        Point2D want; // after one frame at speed factor 1
        std::size_t queued;
    };
    // Under 500 away the ball snaps and dequeues; from 500 to 10000 it steps a seventh and keeps
    // the point; beyond 10000 it jumps and dequeues.
    const Case cases[] = {
        {499.9f, {kPlayer.x + 499.9f, kPlayer.y}, 0},         // snaps
        {500, {kPlayer.x + 500.0f / 7.0f, kPlayer.y + 1}, 1}, // steps a seventh
        {4000, {kPlayer.x + 4000.0f / 7.0f, kPlayer.y + 1}, 1},
        {10000, {kPlayer.x + 10000.0f / 7.0f, kPlayer.y + 1}, 1}, // still steps
        {10000.5f, {kPlayer.x + 10000.5f, kPlayer.y}, 0},         // jumps
    };
    for (const Case& c : cases) {
        ParticleFixture f;
        // A canvas wide enough for every target to be on screen.
        ParticleScene scene{f.random, makeCamera(40000, 6000, kPlayer), 1.0};
        Particle b = ballHeadingFor(kPlayer, {kPlayer.x + c.distance, kPlayer.y});
        b.moveNormal(scene);
        EXPECT_FLOAT_EQ(b.pos.x, c.want.x) << c.distance;
        EXPECT_FLOAT_EQ(b.pos.y, c.want.y) << c.distance << ": same y steps by +1, not 0";
        EXPECT_EQ(b.waypoints.size(), c.queued) << c.distance;
    }
}

TEST(Particle, AServerBallThatSnapsStepsTowardTheNextPointInTheSameFrame) {
    ParticleFixture f;
    ParticleScene scene{f.random, makeCamera(40000, 30000, kPlayer), 1.0};
    Particle b = ballHeadingFor(kPlayer, {kPlayer.x + 300, kPlayer.y});
    b.addWaypoint({kPlayer.x + 300 + 7000, kPlayer.y + 1400});
    // The ball snaps 300 to the first point, then steps a seventh toward the next: (7000, 1400) /
    // 7 = (1000, 200), ending at +1300.
    b.moveNormal(scene);
    EXPECT_EQ(b.speed, (Point2D{1000, 200})) << "the step toward the next point, from the first";
    EXPECT_EQ(b.pos, (Point2D{kPlayer.x + 1300, kPlayer.y + 200}));
    EXPECT_EQ(b.waypoints.size(), 1u);
    EXPECT_TRUE(b.velSet);
}

TEST(Particle, ServerBallsStepAtTheSpeedFactorAndKeepTheirStepAcrossAJump) {
    ParticleFixture f;
    ParticleScene scene{f.random, makeCamera(40000, 30000, kPlayer), 2.0};
    Particle b = ballHeadingFor(kPlayer, {kPlayer.x + 7000, kPlayer.y - 700});
    // The stored step is (7000, -700) / 7; the position moves by twice it at speed factor 2.
    b.moveNormal(scene);
    EXPECT_EQ(b.speed, (Point2D{1000, -100})) << "the stored step is not scaled";
    EXPECT_EQ(b.pos, (Point2D{kPlayer.x + 2000, kPlayer.y - 200}));
    // A target more than 10000 away: the ball jumps there and keeps its step.
    b.waypoints.clear();
    // This point is 10700 below the ball, so it is taken by a jump.
    b.addWaypoint({kPlayer.x + 2000, kPlayer.y + 10500});
    b.addWaypoint({kPlayer.x + 2000, kPlayer.y + 13000});
    b.moveNormal(scene);
    EXPECT_EQ(b.pos, (Point2D{kPlayer.x + 2000, kPlayer.y + 10500}));
    EXPECT_TRUE(b.velSet);
    // Rather than a seventh of the 2500 to the next point, the ball moves by its kept step (1000,
    // -100) times 2.
    b.moveNormal(scene);
    EXPECT_EQ(b.pos, (Point2D{kPlayer.x + 4000, kPlayer.y + 10300})) << "the old step";
}

TEST(Particle, ServerBallsTakeOffScreenPointsAtOnce) {
    ParticleFixture f;
    // +6000 and +7000 lie beyond the 4500 half-width, so one call takes both; the preset step (5,
    // 5) gives way to a seventh of the -6000 toward +1000.
    Particle b = ballHeadingFor(kPlayer, {kPlayer.x + 6000, kPlayer.y}); // off a 9000 canvas
    b.addWaypoint({kPlayer.x + 7000, kPlayer.y});
    b.addWaypoint({kPlayer.x + 1000, kPlayer.y});
    b.velSet = true;
    b.speed = {5, 5};
    b.moveNormal(f.scene());
    // Both off-screen points taken; then a step toward the third from the second.
    EXPECT_FLOAT_EQ(b.pos.x, kPlayer.x + 7000 - 6000.0f / 7.0f);
    EXPECT_EQ(b.waypoints.size(), 1u);
}

TEST(Particle, RemovedOrIdleServerBallsStandStill) {
    ParticleFixture f;
    Particle b = ballHeadingFor(kPlayer, {kPlayer.x + 1000, kPlayer.y});
    // A ball that is not spawned ignores its queue.
    b.spawned = false;
    b.moveNormal(f.scene());
    EXPECT_EQ(b.pos, kPlayer);
    Particle idle;
    // No point is ever added, so the ball has neither started nor anything to step toward.
    idle.initNormal(0, QStringLiteral("i"), 1, 10, 10, 50, 50);
    idle.moveNormal(f.scene());
    EXPECT_EQ(idle.pos, (Point2D{10, 10})) << "the add's speed never moves it";
}

TEST(Particle, APointQueueDropsItsOldestPointWhenFull) {
    Particle b;
    b.initNormal(0, QStringLiteral("b"), 1, 0, 0, 0, 0);
    // The first point is a jump and not queued; the next kMaxQueuedPoints + 5 points overflow the
    // queue, dropping 0 to 4.
    b.addWaypoint({0, 0});
    for (std::size_t i = 0; i < kMaxQueuedPoints + 5; ++i)
        b.addWaypoint({static_cast<float>(i), 1});
    EXPECT_EQ(b.waypoints.size(), kMaxQueuedPoints);
    EXPECT_EQ(b.waypoints.front(), (Point2D{5, 1}));
    EXPECT_EQ(b.waypoints.at(kMaxQueuedPoints - 1),
              (Point2D{static_cast<float>(kMaxQueuedPoints + 4), 1}));
    for (std::size_t i = 0; i < kMaxQueuedPoints; ++i)
        b.waypoints.popFront();
    EXPECT_TRUE(b.waypoints.empty());
    // popFront on an empty queue leaves it empty.
    b.waypoints.popFront();
    EXPECT_TRUE(b.waypoints.empty());
}

// --- the debris life ---

TEST(Particle, DebrisIsNotDrawnAtItsFirstPaintAndGoesAtItsEleventhTick) {
    ParticleFixture f;
    Particle d;
    d.kind = KindDebris;
    d.pos = kPlayer;
    double second = 100;
    // paintParticle returns true only when the debris should go; this first call at second 100
    // counts tick 1.
    EXPECT_FALSE(paintParticle(d, f.paint(true, second)));
    EXPECT_TRUE(f.canvas.ops.empty()) << "the first paint is a tick";
    // 100.4 is the same whole second, so no tick: the matte and the ball frame are copied.
    EXPECT_FALSE(paintParticle(d, f.paint(true, second + 0.4)));
    EXPECT_EQ(f.canvas.opsOf(DrawOp::Copy).size(), 2u) << "drawn in the same second";
    // Each new whole second is one tick, taking lifeCount from 1 to 10.
    for (int tick = 2; tick <= 10; ++tick)
        EXPECT_FALSE(paintParticle(d, f.paint(true, ++second))) << tick;
    EXPECT_EQ(d.lifeCount, 10);
    EXPECT_FALSE(paintParticle(d, f.paint(true, second)));
    f.canvas.ops.clear();
    EXPECT_TRUE(paintParticle(d, f.paint(true, second + 1))) << "the eleventh tick";
    EXPECT_TRUE(f.canvas.ops.empty());
}

TEST(Particle, DebrisKeepsAgeingAcrossMidnight) {
    ParticleFixture f;
    Particle d;
    d.kind = KindDebris;
    d.pos = kPlayer;
    d.lifeCount = 3;
    d.lastSecond = 86399; // 23:59:59
    // A whole second lower than lastSecond still counts as a tick, so 86399 to 0 ages the debris.
    paintParticle(d, f.paint(true, 0.2));
    EXPECT_EQ(d.lifeCount, 4) << "the second after midnight is a new second";
    EXPECT_EQ(d.lastSecond, 0);
    paintParticle(d, f.paint(true, 0.3));
    EXPECT_EQ(d.lifeCount, 4);
    paintParticle(d, f.paint(true, 1.0));
    EXPECT_EQ(d.lifeCount, 5);
}

TEST(Particle, DebrisBlinksBetweenTheBallAndADarkSquare) {
    ParticleFixture f;
    Particle d;
    d.kind = KindDebris;
    d.colour = 9;
    d.pos = kPlayer;
    d.lastSecond = 5;
    d.lifeCount = 1;
    // lastSecond is already 5, so neither call ticks; consecutive paints alternate the blink.
    paintParticle(d, f.paint(true, 5)); // blink on
    paintParticle(d, f.paint(true, 5)); // blink off
    const auto copies = f.canvas.opsOf(DrawOp::Copy);
    ASSERT_EQ(copies.size(), 4u);
    // Frames are 315 square and end at the canvas centre (4500, 3000), so each copy starts at
    // (4185, 2685).
    const float fw = 315, fh = 315;
    for (const DrawOp& c : copies) {
        EXPECT_EQ(c.x1, kW / 2 - fw);
        EXPECT_EQ(c.y1, kH / 2 - fh);
        EXPECT_EQ(c.w, fw);
        EXPECT_EQ(c.h, fh);
    }
    // Blink on ANDs the matte, then ORs frame 9 from 9 x 315 = 2835 in the sheet; blink off uses
    // the two raster operations in reverse order.
    EXPECT_EQ(copies[0].picture, &f.sprites.ballMatte);
    EXPECT_EQ(copies[0].op, RasterOp::And);
    EXPECT_EQ(copies[1].picture, &f.sprites.balls);
    EXPECT_EQ(copies[1].sx, 9 * fw);
    EXPECT_EQ(copies[1].op, RasterOp::Or);
    EXPECT_EQ(copies[2].op, RasterOp::Or);
    EXPECT_EQ(copies[3].op, RasterOp::And);
}

// --- painting by kind ---

TEST(Particle, ServerBallColoursNameFramesUpTo10AndNothingBeyond) {
    struct Case {
        int colour;
        bool drawn;
    };
    // Colours 0 to 10 pick a 315-wide frame at colour x 315 within the balls sheet; 11 and above
    // draw nothing.
    for (const Case& c : {Case{0, true}, Case{10, true}, Case{11, false}, Case{255, false}}) {
        ParticleFixture f;
        Particle b;
        b.initNormal(0, QStringLiteral("b"), c.colour, kPlayer.x, kPlayer.y, 0, 0);
        paintParticle(b, f.paint(true));
        const auto copies = f.canvas.opsOf(DrawOp::Copy);
        ASSERT_EQ(copies.size(), c.drawn ? 2u : 0u) << c.colour;
        if (c.drawn) {
            EXPECT_EQ(copies[1].sx, static_cast<float>(c.colour) * 315) << c.colour;
            EXPECT_LE(copies[1].sx + copies[1].w, pictureWidth(f.sprites.balls));
        }
    }
}

TEST(Particle, ServerBallsAreDrawnOnlyWhileSpawnedAndOnTheCanvas) {
    struct Case {
        Point2D at;
        bool spawned;
        bool drawn;
    };
    const Case cases[] = {
        {kPlayer, true, true},
        {kPlayer, false, false},
        {{kPlayer.x + 4500, kPlayer.y + 3000}, true, true}, // corner on the canvas edge
        {{kPlayer.x + 4501, kPlayer.y}, true, false},
        {{kPlayer.x - 4500.5f, kPlayer.y}, true, false},
    };
    // The canvas spans 4500 each side of the player on x and 3000 on y: +4500, +3000 is drawn,
    // +4501 and -4500.5 are not.
    for (const Case& c : cases) {
        ParticleFixture f;
        Particle b;
        b.initNormal(0, QStringLiteral("b"), 2, c.at.x, c.at.y, 0, 0);
        b.spawned = c.spawned;
        paintParticle(b, f.paint(true));
        EXPECT_EQ(f.canvas.opsOf(DrawOp::Copy).size(), c.drawn ? 2u : 0u) << c.at.x;
    }
}

TEST(Particle, QuarksAreGreyStarsOrTheirOwnColoursDarkerWithDepth) {
    struct Case {
        bool stars;
        std::int16_t depth;
        ColourRGB want;
    };
    // Star grey is 200 - 10 x depth: 180 at depth 2, 40 at 16. Own colours lose 10 x depth per
    // channel, floored at 0: {100, 15, 250} becomes {80, 0, 230} or {0, 0, 90}.
    const Case cases[] = {
        {true, 2, {180, 180, 180}},
        {true, 16, {40, 40, 40}},
        {false, 2, {80, 0, 230}},
        {false, 16, {0, 0, 90}},
    };
    for (const Case& c : cases) {
        ParticleFixture f;
        Particle q;
        q.quarkColour = {100, 15, 250};
        q.depth = c.depth;
        q.pos = kPlayer;
        paintParticle(q, f.paint(c.stars));
        const auto circles = f.canvas.opsOf(DrawOp::Circle);
        ASSERT_EQ(circles.size(), 1u);
        EXPECT_EQ(circles[0].colour, c.want) << c.stars << " " << c.depth;
        // The width is 30 - depth: 28 at depth 2, 14 at depth 16.
        EXPECT_EQ(circles[0].w, 30 - c.depth);
    }
}

TEST(Particle, QuarkParallaxAndTheWorldTest) {
    struct Case {
        Point2D at;
        std::int16_t depth;
        bool drawn;
        float wantX; // canvas x
    };
    // Screen x is 4500 plus the offset reduced by depth: at depth 10, +1000 becomes +500 and +6000
    // becomes +3000, onto the canvas; at depth 2, +6000 stays off it.
    const Case cases[] = {
        {{kPlayer.x + 1000, kPlayer.y}, 0, true, 5500},
        {{kPlayer.x + 1000, kPlayer.y}, 10, true, 5000}, // offset halved
        {{kPlayer.x + 6000, kPlayer.y}, 10, true, 7500}, // off the canvas, pulled onto it
        {{kPlayer.x + 6000, kPlayer.y}, 2, false, 0},
    };
    for (const Case& c : cases) {
        ParticleFixture f;
        Particle q;
        q.depth = c.depth;
        q.pos = c.at;
        paintParticle(q, f.paint(true));
        const auto circles = f.canvas.opsOf(DrawOp::Circle);
        ASSERT_EQ(circles.size(), c.drawn ? 1u : 0u) << c.at.x << " " << c.depth;
        if (c.drawn) {
            EXPECT_FLOAT_EQ(circles[0].x1, c.wantX);
        }
    }
    // The world square's edges count as inside, on each axis; just beyond them does not.
    const struct {
        Point2D at;
        bool drawn;
    } edges[] = {
        {{0, 50000}, true},          {{100000, 50000}, true},     {{-0.5f, 50000}, false},
        {{100000.5f, 50000}, false}, {{50000, 0}, true},          {{50000, 100000}, true},
        {{50000, -0.5f}, false},     {{50000, 100000.5f}, false}, {{0, 100000}, true},
        {{100000, 0}, true},
    };
    for (const auto& e : edges) {
        ParticleFixture f;
        Particle q;
        q.pos = e.at;
        // The camera is centred on each point, so only the world bounds decide whether a circle is
        // drawn.
        ParticlePaintContext ctx{f.canvas, f.sprites, makeCamera(kW, kH, e.at), true, 0};
        paintParticle(q, ctx);
        EXPECT_EQ(f.canvas.opsOf(DrawOp::Circle).size(), e.drawn ? 1u : 0u)
            << e.at.x << ", " << e.at.y;
    }
}

TEST(Particle, InertParticlesMoveButAreNeverDrawn) {
    ParticleFixture f;
    Particle p;
    p.kind = KindInert;
    p.pos = kPlayer;
    p.speed = {3, 4};
    p.maxSpeed = 15;
    // At speed factor 1 the inert particle moves by its whole speed, (3, 4).
    p.move(1.0);
    EXPECT_EQ(p.pos, (Point2D{kPlayer.x + 3, kPlayer.y + 4}));
    paintParticle(p, f.paint(true));
    EXPECT_TRUE(f.canvas.ops.empty());
}

} // namespace
} // namespace kv::test
