/*
 * Drives the frame painters against recording canvases and checks what they record: the pulsing
 * red world border, the aim cursor and direction line, the action bar with its counts, the order
 * of layers, the overlay text and the averaged paint time. PaintFixture gives the fake sprites
 * their sizes, logs a local player in at a point, paints only the HUD through a freshly made frame
 * context, and picks out the recorded copies of one picture. The later tests call stepConnected,
 * which paints and moves the connected players and the particle pools. The FramePass tests show
 * that painting uses the positions from before that move.
 */
#include "support/core/CoreFakes.h"
#include "support/core/SpriteSizes.h"

#include "core/draw/FramePainter.h"
#include "core/draw/HudPainter.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// The fake sprite sheets get their sizes here, because the painters' source rectangles and offsets
// below are multiples of them, such as the 367-unit arrow cell.
struct PaintFixture : GameFixture {
    PaintFixture() { giveSpriteSizes(sprites); }
    // init comes before the first waypoint, and the first waypoint places the player directly, so
    // the player stands at `at` before any paint.
    void logIn(Point2D at) {
        Player& self = game->localPlayer();
        self.init(0, -1, 1, QStringLiteral("me"));
        self.addWaypoint(at);
    }
    // The border, action bar and aim step of a frame, on a context taken now.
    void paintHud() {
        // The context is taken inside the helper, so each call reflects whatever the test changed
        // on the game beforehand, such as the mouse position or the view marks.
        FrameContext frame = makeFrameContext(*game);
        kv::paintHud(*game, frame);
    }
    // Copies are matched by the picture's address, so only copies of that very image count, kept
    // in the order they were painted.
    std::vector<DrawOp> copiesOf(const QImage& picture) const {
        std::vector<DrawOp> out;
        for (const DrawOp& op : canvas.ops)
            if (op.kind == DrawOp::Copy && op.picture == &picture)
                out.push_back(op);
        return out;
    }
};

TEST(WorldBorder, PulsesOneLevelPerFiveFrames) {
    // Frames 1..4 level 1, 5..9 level 2, 10..14 3, 15..24 4, 25..29 3, 30..34 2, 35..44 1, 45 2.
    auto expected = [](int frame) {
        // Trace: frame 12 gives (12-5)/5 = 1, so steps[1] = 3. Frame 45 gives 40/5 = 8, and 8 % 8
        // = 0, so steps[0] = 2. After the first four frames the pattern repeats every 40 frames.
        if (frame < 5)
            return 1;
        const int steps[] = {2, 3, 4, 4, 3, 2, 1, 1};
        return steps[((frame - 5) / 5) % 8];
    };
    PaintFixture f;
    // Ninety frames cover the opening four and more than two full cycles, so the wrap back to
    // steps[0] is checked twice.
    for (int frame = 1; frame <= 90; ++frame) {
        // The ops are cleared each frame so that exactly this frame's four border lines are seen.
        // The pulse level still advances with each paintHud call.
        f.canvas.ops.clear();
        f.paintHud();
        const int level = expected(frame);
        const auto lines = f.canvas.opsOf(DrawOp::Line);
        ASSERT_EQ(lines.size(), 4u);
        // Red stays 255 while green and blue rise 50 per level: level 1 is pure red and level 4 is
        // (255,150,150). The width is twice the level.
        const auto c = static_cast<std::uint8_t>((level - 1) * 50);
        for (const DrawOp& l : lines) {
            EXPECT_EQ(l.lineWidth, level * 2) << frame;
            EXPECT_EQ(l.colour, (ColourRGB{255, c, c})) << frame;
        }
    }
}

TEST(WorldBorder, RunsAroundTheWorldSeenFromTheLocalPlayer) {
    // The player at world (0,0) is drawn at the canvas centre (11445/2 = 5722, 9120/2 = 4560). The
    // world's near corner therefore lands there, and the far corner lands 100000 units right and
    // down.
    PaintFixture f; // not logged in: the player stands at (0, 0)
    f.paintHud();
    const auto lines = f.canvas.opsOf(DrawOp::Line);
    ASSERT_EQ(lines.size(), 4u);
    const float l = 5722, t = 4560, r = 5722 + 100000, b = 4560 + 100000;
    // The lines are expected in this order: top, left, bottom, right.
    const float want[4][4] = {{l, t, r, t}, {l, t, l, b}, {l, b, r, b}, {r, t, r, b}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i].x1, want[i][0]);
        EXPECT_EQ(lines[i].y1, want[i][1]);
        EXPECT_EQ(lines[i].x2, want[i][2]);
        EXPECT_EQ(lines[i].y2, want[i][3]);
    }
}

TEST(Aim, CellByQuadrantAndAngle) {
    struct Case {
        int quadrant;
        float angle;
        int cell;
    };
    // Quadrant 1 counts up from cell 0 at the top, and quadrant 2 mirrors it down from 11.
    // Quadrants 3 and 4 mirror about cell 6 at the bottom. The bounds are 15, 40 and 60 degrees,
    // with each lower bound inclusive: 14.9 in quadrant 2 is still cell 0, while 15 is cell 11.
    const Case cases[] = {{1, 0, 0},     {1, 14.9f, 0}, {1, 15, 1},    {1, 39.9f, 1}, {1, 40, 2},
                          {1, 59.9f, 2}, {1, 60, 3},    {1, 87.5f, 3}, {2, 14.9f, 0}, {2, 15, 11},
                          {2, 40, 10},   {2, 60, 9},    {3, 0, 6},     {3, 15, 7},    {3, 40, 8},
                          {3, 60, 9},    {4, 0, 6},     {4, 15, 5},    {4, 40, 4},    {4, 60, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(HudPainter::aimCell(c.quadrant, c.angle), c.cell) << c.quadrant << " " << c.angle;
}

TEST(Aim, CursorIsCentredOnTheMouseAndTheAimIsStored) {
    struct Case {
        float dx, dy;
        int cell;
        int angle;
        int quadrant;
    };
    // dx and dy are offsets from the canvas centre. Straight up gives angle 0 in quadrant 1 and
    // straight down gives 0 in quadrant 4. Right is quadrant 1, left is quadrant 2, and right and
    // slightly down, (1000, 10), is quadrant 4.
    const Case cases[] = {
        {0, -1000, 0, 0, 1},
        {0, 1000, 6, 0, 4},
        {-1000, 0, 9, 87, 2},
        {1000, 0, 3, 87, 1},
        {5000, 0, 3, 87, 1},
        {100, 1000, 6, 6, 4},
        {1000, 10, 3, 87, 4},
        // Only far to the side does the rounded arc tangent reach a quarter turn (87.5).
        {7000, 0, 3, 88, 1},
        {-7000, 0, 9, 88, 2},
    };
    for (const Case& c : cases) {
        PaintFixture f;
        // The mouse is placed relative to (5722, 4560), where the unlogged local player at (0,0)
        // is drawn.
        f.game->setMousePos(5722 + c.dx, 4560 + c.dy);
        f.paintHud();
        const auto copies = f.copiesOf(f.sprites.arrows);
        // The arrow sheet is copied twice. First an AND pass takes its source from the mask row
        // (sy 367), then an OR pass takes it from the picture row (sy 0), each at the cell's
        // column c.cell * 367.
        ASSERT_EQ(copies.size(), 2u);
        EXPECT_EQ(copies[0].op, RasterOp::And);
        EXPECT_EQ(copies[0].sx, c.cell * 367.0f) << c.dx << "," << c.dy;
        EXPECT_EQ(copies[0].sy, 367.0f);
        EXPECT_EQ(copies[1].op, RasterOp::Or);
        EXPECT_EQ(copies[1].sy, 0.0f);
        // The OR copy's top-left is the mouse minus 183, which is half the 367 cell rounded down,
        // so the cursor centres on the mouse.
        EXPECT_EQ(copies[1].x1, 5722 + c.dx - 183);
        EXPECT_EQ(copies[1].y1, 4560 + c.dy - 183);
        EXPECT_EQ(copies[1].w, 367.0f);
        EXPECT_EQ(f.game->getMouseAngle(), c.angle) << c.dx << "," << c.dy;
        EXPECT_EQ(f.game->getMouseQuadrant(), c.quadrant);
    }
}

TEST(Aim, DirectionLineFollowsTheSetting) {
    struct Case {
        bool lock;
        bool click;
        bool always;
        bool line;
    };
    // The line shows when DirLineAlways is set, or when DirLineClick is set together with
    // lockMouse. Click without the lock shows none, and so does the lock without click.
    const Case cases[] = {{false, true, false, false},
                          {true, true, false, true},
                          {false, false, true, true},
                          {true, false, false, false}};
    for (const Case& c : cases) {
        PaintFixture f;
        f.view.lockMouse = c.lock;
        f.view.marks[MenuMark::DirLineClick] = c.click;
        f.view.marks[MenuMark::DirLineAlways] = c.always;
        f.game->setMousePos(100, 200);
        f.paintHud();
        std::vector<DrawOp> lines; // the border's lines are wider
        for (const DrawOp& op : f.canvas.opsOf(DrawOp::Line))
            if (op.lineWidth == 1)
                lines.push_back(op);
        ASSERT_EQ(lines.size(), c.line ? 1u : 0u);
        if (c.line) {
            // The line runs from the centre x, where the player is drawn, to the mouse's y of 200.
            EXPECT_EQ(lines[0].x1, 5722);
            EXPECT_EQ(lines[0].y2, 200);
            EXPECT_EQ(lines[0].colour, (ColourRGB{255, 255, 255}));
            EXPECT_EQ(lines[0].lineWidth, 1);
        }
    }
}

TEST(ActionBar, SixIconsAtTheBottomRightAndTheCountsBelowThem) {
    PaintFixture f;
    f.logIn({50000, 50000});
    Player& self = f.game->localPlayer();
    // The counts 1 to 6 make each printed number identify its own icon.
    for (int i = 0; i < kNumPowerups; ++i)
        self.powerup(i).count = static_cast<std::int16_t>(i + 1);
    f.game->paintFrame();
    // W and H are the canvas size. Icons start 6 * 665 from the right edge and stand 640 apart.
    // The last one starts at W - 790, and its right edge 615 further on is 175 from the edge.
    const float W = 11445, H = 9120;
    // action[0] is the shared mask, copied once per icon with AND. action[k + 1] is the icon
    // itself, ORed over the mask at the same x.
    const auto masks = f.copiesOf(f.sprites.action[0]);
    ASSERT_EQ(masks.size(), 6u);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(masks[k].x1, W - 6 * 665 + 640 * k);
        EXPECT_EQ(masks[k].y1, H - 1500);
        EXPECT_EQ(masks[k].op, RasterOp::And);
        const auto icon = f.copiesOf(f.sprites.action[static_cast<std::size_t>(k + 1)]);
        ASSERT_EQ(icon.size(), 1u);
        EXPECT_EQ(icon[0].x1, masks[k].x1);
        EXPECT_EQ(icon[0].op, RasterOp::Or);
    }
    // The counts are the first texts of the frame; the message log follows them.
    const auto prints = f.canvas.opsOf(DrawOp::Print);
    ASSERT_GE(prints.size(), 6u);
    for (int k = 0; k < 6; ++k) {
        // Each count is printed 350 right of its icon's left edge and 720 below its top, in cyan.
        EXPECT_EQ(prints[k].x1, masks[k].x1 + 350);
        EXPECT_EQ(prints[k].y1, H - 1500 + 720);
        EXPECT_EQ(prints[k].text, QString::number(k + 1));
        EXPECT_EQ(prints[k].colour, (ColourRGB{0, 255, 255}));
    }
    EXPECT_EQ(masks[5].x1 + 615, W - 175);
}

// A quark that stands still at `at` (depth 0: no parallax), with its own grey.
Particle quarkAt(Point2D at) {
    Particle q;
    q.kind = KindQuark;
    q.pos = at;
    return q;
}

// A piece of debris at `at` that has had its first life tick in the current clock second, so
// that the next paint draws it.
Particle debrisAt(Point2D at, std::int32_t second) {
    Particle d;
    d.kind = KindDebris;
    d.pos = at;
    d.lifeCount = 1;
    d.lastSecond = second;
    return d;
}

TEST(PaintFrame, LayersInOrder) {
    // The test runs once dead and once alive. The only difference expected is the local player's
    // sprite, drawn first of all when dead and last of all when alive.
    for (bool alive : {false, true}) {
        PaintFixture f;
        f.logIn({50000, 50000});
        Player& self = f.game->localPlayer();
        if (!alive)
            self.setAlive(false);
        // Each pool holds one member, each drawn at its own place.
        ParticlePools& pools = f.game->particles();
        // The quark stands 1000 left of the player and the spare one 500 left. The classifier
        // below tells their circles apart by comparing x with the centre minus 700.
        pools.quarks.assign(1, quarkAt({49000, 50000}));
        pools.spareParticles.push_back(quarkAt({49500, 50000}));
        f.clock.seconds = 100;
        Particle debris = debrisAt({50100, 50000}, 100);
        // spawn creates the slot, and the assignment then replaces it with a piece set up to be
        // drawn in second 100.
        f.game->particles().explosionParticles.spawn({0, 0}, 1, f.game->particleScene());
        f.game->particles().explosionParticles[0] = debris;
        // The ball sits 600 right of the player. The classifier separates balls from debris, which
        // share the balls sheet, by whether the copy starts left of the centre.
        ASSERT_TRUE(pools.netParticles.add(QStringLiteral("b"), 4, 50600, 50000, 0, 0));
        Player& opp = f.game->addPlayerSlot();
        opp.init(2, 0, 7, QStringLiteral("them"));
        opp.addWaypoint({50500, 50000});
        // Two tail points give the opponent a tail segment, drawn as a one-wide green line.
        opp.addTail({50500, 50000});
        opp.addTail({50600, 50000});
        f.game->paintFrame();

        std::vector<std::string> layers;
        // Runs of ops from the same layer collapse into one entry, so `layers` records the
        // sequence of layers. A layer that came back later would show twice.
        auto add = [&](const std::string& name) {
            if (layers.empty() || layers.back() != name)
                layers.push_back(name);
        };
        for (const DrawOp& op : f.canvas.ops) {
            if (op.kind == DrawOp::Copy && op.picture == &f.sprites.player[0])
                add("self");
            else if (op.kind == DrawOp::Circle)
                add(op.x1 < f.canvas.width() / 2 - 700 ? "quark" : "spare");
            else if (op.kind == DrawOp::Copy && op.picture == &f.sprites.balls)
                add(op.x1 < f.canvas.width() / 2 ? "debris" : "ball");
            else if (op.kind == DrawOp::Copy && op.picture == &f.sprites.player[2])
                add("opponent");
            else if (op.kind == DrawOp::Line && op.lineWidth == 1 && op.colour.g == 255 &&
                     op.colour.r == 0)
                add("opponent tail");
            else if (op.kind == DrawOp::Line && op.colour.r == 255 && op.lineWidth >= 2)
                add("border");
            else if (op.kind == DrawOp::Copy && op.picture == &f.sprites.action[1])
                add("action bar");
            else if (op.kind == DrawOp::Copy && op.picture == &f.sprites.arrows)
                add("aim");
            else if (op.kind == DrawOp::Refresh)
                add("refresh");
        }
        std::vector<std::string> want = {"quark",  "spare",         "debris",
                                         "ball",   "opponent tail", "opponent",
                                         "border", "action bar",    "aim"};
        if (alive)
            want.push_back("self");
        else
            want.insert(want.begin(), "self");
        want.push_back("refresh");
        EXPECT_EQ(layers, want) << (alive ? "alive" : "dead");
        // Both the main canvas and the radar start with a clear, and the radar ends with its own
        // refresh.
        EXPECT_EQ(f.canvas.ops.front().kind, DrawOp::Clear);
        EXPECT_EQ(f.radar.ops.front().kind, DrawOp::Clear);
        EXPECT_EQ(f.radar.ops.back().kind, DrawOp::Refresh);
    }
}

TEST(PaintFrame, OverlayHasTheLocationBrakesHintAndPaintTime) {
    PaintFixture f;
    // 1500 is written as 1.500 and 56789 as 56.789, so the location is shown in thousands with
    // three decimals. The fixture's player starts with the brakes on, which adds the hint line.
    f.logIn({1500, 56789});
    f.game->paintFrame();
    EXPECT_EQ(f.game->log().overlayText(),
              QStringLiteral("Location: 1.500   56.789\r\nBreaks on, right-click to release\r\n"
                             "Paint Time:000\r\n"));
    // Moving to the origin shows zero as .000 with no leading digit, and toggling the brakes off
    // removes the hint line.
    f.game->localPlayer().setPos({0, 0});
    f.game->localPlayer().toggleBreaks();
    f.game->paintFrame();
    EXPECT_EQ(f.game->log().overlayText(),
              QStringLiteral("Location: .000   .000\r\nPaint Time:000\r\n"));
}

TEST(PaintFrame, PaintTimeAveragesTheLast101FramesAlsoAcrossTheWrap) {
    PaintFixture f;
    // The ticks start 256 below the wrap and each clock read adds 20, so every frame measures 20
    // and the run crosses zero within the first frames.
    f.clock.ticks = 0xFFFFFF00u;
    f.clock.advancePerRead = 20;
    f.game->paintFrame();
    // The overlay shows the average from before the current frame is added: 000 on the first
    // frame, and still 020 on the frame that itself takes 120.
    EXPECT_TRUE(f.game->log().overlayText().endsWith(QStringLiteral("Paint Time:000\r\n")));
    for (int i = 1; i < 101; ++i)
        f.game->paintFrame();
    EXPECT_EQ(f.game->avgPaintTime(), 20);
    f.clock.advancePerRead = 120;
    f.game->paintFrame();
    EXPECT_TRUE(f.game->log().overlayText().endsWith(QStringLiteral("Paint Time:020\r\n")));
    // One 120 replaces a 20 in the 101-frame window: (100 * 20 + 120) / 101 = 20.99, which is
    // reported as 21, not truncated to 20.
    EXPECT_EQ(f.game->avgPaintTime(), 21);
    f.clock.advancePerRead = 20;
    for (int i = 0; i < 101; ++i)
        f.game->paintFrame();
    // After 101 more frames of 20, the 120 has left the window.
    EXPECT_EQ(f.game->avgPaintTime(), 20);
}

TEST(PaintFrame, OnlyConnectedOpponentsArePaintedAndMoved) {
    PaintFixture f;
    f.logIn({50000, 50000});
    Player& gone = f.game->addPlayerSlot();
    gone.init(1, 0, 7, QStringLiteral("gone"));
    gone.addWaypoint({50000, 50000});
    gone.addWaypoint({51000, 50000});
    // The disconnected player is neither moved nor drawn, so its player[1] sprite is never copied.
    // The connected one steps toward 51000 and its player[2] sprite is drawn once.
    gone.setConnected(false);
    Player& here = f.game->addPlayerSlot();
    here.init(2, 1, 8, QStringLiteral("here"));
    here.addWaypoint({50000, 50000});
    here.addWaypoint({51000, 50000});
    f.game->stepConnected();
    EXPECT_EQ(gone.getPos().x, 50000);
    EXPECT_GT(here.getPos().x, 50000);
    EXPECT_TRUE(f.copiesOf(f.sprites.player[1]).empty());
    EXPECT_EQ(f.copiesOf(f.sprites.player[2]).size(), 1u);
}

TEST(PaintFrame, EveryConnectedPlayerCountsDownItsRunningPowerups) {
    PaintFixture f;
    f.logIn({50000, 50000});
    std::vector<Player*> opponents;
    for (int colour : {1, 2, 3}) {
        Player& p = f.game->addPlayerSlot();
        p.init(colour, f.game->numPlayers() - 1, static_cast<std::int16_t>(6 + colour),
               QStringLiteral("opp"));
        p.addWaypoint({50000, 50000});
        opponents.push_back(&p);
    }
    opponents[1]->setConnected(false);
    std::vector<Player*> all{&f.game->localPlayer(), opponents[0], opponents[1], opponents[2]};
    for (Player* p : all) {
        // The third field is the time left: the shield starts with 5 and should read 4 after one
        // step. The turbo starts with 1 and should turn inactive.
        p->powerup(puShield) = {0, true, 5};
        p->powerup(puTurbo) = {0, true, 1};
    }
    // The countdown runs once per whole clock second, so the clock is fixed at second 100 for both
    // calls.
    f.clock.seconds = 100;
    f.game->stepConnected();
    // Index 2 is the opponent set disconnected above, so its shield stays at 5 and its turbo stays
    // active.
    const int want[] = {4, 4, 5, 4}; // the player who left is not counted down
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i]->powerup(puShield).timeLeft, want[i]) << i;
        EXPECT_EQ(all[i]->powerup(puTurbo).active, i == 2) << i;
    }
    // Once per whole second: a second pass in the same second takes no step.
    f.game->stepConnected();
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i]->powerup(puShield).timeLeft, want[i]) << i;
}

} // namespace
} // namespace kv::test

namespace kv::test {
namespace {

// A pass paints the particles where the previous pass left them, then moves every pool:
// quarks drift only while they are not shown as stars, debris moves straight, balls follow
// their points.
TEST(FramePass, MovesEveryPoolAfterPaintingQuarksDriftOnlyWithoutStars) {
    for (bool stars : {true, false}) {
        PaintFixture f;
        f.logIn({50000, 50000});
        // With stars shown, the quark stays at 49000. Without them it drifts by its speed of 15 to
        // 49015.
        f.view.marks[MenuMark::QuarkStars] = stars;
        ParticlePools& pools = f.game->particles();
        Particle q = quarkAt({49000, 50000});
        q.maxSpeed = kQuarkMaxSpeed;
        q.speed = {15, 0};
        q.viewW = q.viewH = 20000;
        pools.quarks.assign(1, q);
        f.clock.seconds = 100;
        pools.explosionParticles.spawn({0, 0}, 1, f.game->particleScene());
        Particle d = debrisAt({50000, 49000}, 100);
        d.maxSpeed = kDebrisMaxSpeed;
        d.speed = {0, 100};
        pools.explosionParticles[0] = d;
        ASSERT_TRUE(pools.netParticles.add(QStringLiteral("b"), 4, 0, 0, 0, 0));
        // The first move sets the ball's starting place and the second queues a point 2100 below
        // it. After the pass the ball has stepped 300 toward that point, with x nudged by one.
        pools.netParticles.move(QStringLiteral("b"), 51000, 50000);
        pools.netParticles.move(QStringLiteral("b"), 51000, 52100);

        f.game->stepConnected();

        const float cx = static_cast<float>(f.canvas.width() / 2);
        const auto circles = f.canvas.opsOf(DrawOp::Circle);
        ASSERT_EQ(circles.size(), 1u);
        // The quark stands 1000 left of the player, who is drawn at the centre, so its circle
        // shows its place from before the move.
        EXPECT_EQ(circles[0].x1, cx - 1000) << "painted before it moved";
        EXPECT_EQ(pools.quarks[0].pos.x, stars ? 49000 : 49015);
        // The debris moves straight by its y speed of 100.
        EXPECT_EQ(pools.explosionParticles[0].pos.y, 49100);
        // Straight down: the step's x is +1, not 0.
        EXPECT_EQ(pools.netParticles.slot(0).pos, (Point2D{51001, 50300}));
    }
}

// Debris whose life ends while it is painted leaves its pool after the walk: every piece after
// it is painted in the same frame, and the pool is renumbered.
TEST(FramePass, ExpiredDebrisLeavesAfterTheWalkAndNoOtherPieceIsSkipped) {
    PaintFixture f;
    f.logIn({50000, 50000});
    f.clock.seconds = 100;
    ExplosionPool& pool = f.game->particles().explosionParticles;
    pool.spawn({50000, 50000}, 4, f.game->particleScene());
    for (std::size_t i = 0; i < 4; ++i) {
        pool[i] = debrisAt({50000.0f + 300.0f * static_cast<float>(i), 50000}, 100);
        pool[i].num = static_cast<int>(i);
    }
    // Piece 0 has used up its life, and its last tick was in second 99. Ticking in second 100
    // therefore ends it during the walk, while pieces 1 to 3 must still be drawn.
    pool[0].lifeCount = kDebrisLifeTicks;
    pool[0].lastSecond = 99; // ticks past its life in this paint
    f.game->paintFrame();
    EXPECT_EQ(f.copiesOf(f.sprites.balls).size(), 3u) << "pieces 1..3 all drawn";
    // After the drop, pieces 1 to 3 shift down one slot and are renumbered 0 to 2.
    ASSERT_EQ(pool.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pool[i].num, static_cast<int>(i));
        EXPECT_EQ(pool[i].pos.x, 50000.0f + 300.0f * static_cast<float>(i + 1));
    }
}

} // namespace
} // namespace kv::test
