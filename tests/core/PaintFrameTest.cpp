#include "support/core/CoreFakes.h"
#include "support/core/SpriteSizes.h"

#include "core/draw/FramePainter.h"
#include "core/draw/HudPainter.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

struct PaintFixture : GameFixture {
    PaintFixture() { giveSpriteSizes(sprites); }
    void logIn(Point2D at) {
        Player& self = game->localPlayer();
        self.init(0, -1, 1, QStringLiteral("me"));
        self.addWaypoint(at);
    }
    // The border, action bar and aim step of a frame, on a context taken now.
    void paintHud() {
        FrameContext frame = makeFrameContext(*game);
        kv::paintHud(*game, frame);
    }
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
        if (frame < 5)
            return 1;
        const int steps[] = {2, 3, 4, 4, 3, 2, 1, 1};
        return steps[((frame - 5) / 5) % 8];
    };
    PaintFixture f;
    for (int frame = 1; frame <= 90; ++frame) {
        f.canvas.ops.clear();
        f.paintHud();
        const int level = expected(frame);
        const auto lines = f.canvas.opsOf(DrawOp::Line);
        ASSERT_EQ(lines.size(), 4u);
        const auto c = static_cast<std::uint8_t>((level - 1) * 50);
        for (const DrawOp& l : lines) {
            EXPECT_EQ(l.lineWidth, level * 2) << frame;
            EXPECT_EQ(l.colour, (ColourRGB{255, c, c})) << frame;
        }
    }
}

TEST(WorldBorder, RunsAroundTheWorldSeenFromTheLocalPlayer) {
    PaintFixture f; // not logged in: the player stands at (0, 0)
    f.paintHud();
    const auto lines = f.canvas.opsOf(DrawOp::Line);
    ASSERT_EQ(lines.size(), 4u);
    const float l = 5722, t = 4560, r = 5722 + 100000, b = 4560 + 100000;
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
        f.game->setMousePos(5722 + c.dx, 4560 + c.dy);
        f.paintHud();
        const auto copies = f.copiesOf(f.sprites.arrows);
        ASSERT_EQ(copies.size(), 2u);
        EXPECT_EQ(copies[0].op, RasterOp::And);
        EXPECT_EQ(copies[0].sx, c.cell * 367.0f) << c.dx << "," << c.dy;
        EXPECT_EQ(copies[0].sy, 367.0f);
        EXPECT_EQ(copies[1].op, RasterOp::Or);
        EXPECT_EQ(copies[1].sy, 0.0f);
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
    for (int i = 0; i < kNumPowerups; ++i)
        self.powerup(i).count = static_cast<std::int16_t>(i + 1);
    f.game->paintFrame();
    const float W = 11445, H = 9120;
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
        EXPECT_EQ(prints[k].x1, masks[k].x1 + 350);
        EXPECT_EQ(prints[k].y1, H - 1500 + 720);
        EXPECT_EQ(prints[k].text, QString::number(k + 1));
        EXPECT_EQ(prints[k].colour, (ColourRGB{0, 255, 255}));
    }
    EXPECT_EQ(masks[5].x1 + 615, W - 175);
}

// Draws a dot at x when painted, so that its place among the canvas operations shows.
struct DotParticle : Particle {
    Surface& canvas;
    float x;
    DotParticle(Surface& s, float at) : canvas(s), x(at) {}
    void paintSelf() override { canvas.circle(x, 0, 1, {}); }
};

TEST(PaintFrame, LayersInOrder) {
    for (bool alive : {false, true}) {
        PaintFixture f;
        f.logIn({50000, 50000});
        Player& self = f.game->localPlayer();
        if (!alive)
            self.setAlive(false);
        f.game->quarks().push_back(std::make_unique<DotParticle>(f.canvas, 1));
        f.game->spareParticles().push_back(std::make_unique<DotParticle>(f.canvas, 2));
        f.game->explosionParticles().push_back(std::make_unique<DotParticle>(f.canvas, 3));
        f.game->netParticles().push_back(std::make_unique<DotParticle>(f.canvas, 4));
        Player& opp = f.game->addPlayerSlot();
        opp.init(2, 0, 7, QStringLiteral("them"));
        opp.addWaypoint({50500, 50000});
        opp.addTail({50500, 50000});
        opp.addTail({50600, 50000});
        f.game->paintFrame();

        std::vector<std::string> layers;
        auto add = [&](const std::string& name) {
            if (layers.empty() || layers.back() != name)
                layers.push_back(name);
        };
        for (const DrawOp& op : f.canvas.ops) {
            if (op.kind == DrawOp::Copy && op.picture == &f.sprites.player[0])
                add("self");
            else if (op.kind == DrawOp::Circle)
                add("particle " + std::to_string(static_cast<int>(op.x1)));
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
        std::vector<std::string> want = {"particle 1", "particle 2",    "particle 3",
                                         "particle 4", "opponent tail", "opponent",
                                         "border",     "action bar",    "aim"};
        if (alive)
            want.push_back("self");
        else
            want.insert(want.begin(), "self");
        want.push_back("refresh");
        EXPECT_EQ(layers, want) << (alive ? "alive" : "dead");
        EXPECT_EQ(f.canvas.ops.front().kind, DrawOp::Clear);
        EXPECT_EQ(f.radar.ops.front().kind, DrawOp::Clear);
        EXPECT_EQ(f.radar.ops.back().kind, DrawOp::Refresh);
    }
}

TEST(PaintFrame, OverlayHasTheLocationBrakesHintAndPaintTime) {
    PaintFixture f;
    f.logIn({1500, 56789});
    f.game->paintFrame();
    EXPECT_EQ(f.game->log().overlayText(),
              QStringLiteral("Location: 1.500   56.789\r\nBreaks on, right-click to release\r\n"
                             "Paint Time:000\r\n"));
    f.game->localPlayer().setPos({0, 0});
    f.game->localPlayer().toggleBreaks();
    f.game->paintFrame();
    EXPECT_EQ(f.game->log().overlayText(),
              QStringLiteral("Location: .000   .000\r\nPaint Time:000\r\n"));
}

TEST(PaintFrame, PaintTimeAveragesTheLast101FramesAlsoAcrossTheWrap) {
    PaintFixture f;
    f.clock.ticks = 0xFFFFFF00u;
    f.clock.advancePerRead = 20;
    f.game->paintFrame();
    EXPECT_TRUE(f.game->log().overlayText().endsWith(QStringLiteral("Paint Time:000\r\n")));
    for (int i = 1; i < 101; ++i)
        f.game->paintFrame();
    EXPECT_EQ(f.game->avgPaintTime(), 20);
    f.clock.advancePerRead = 120;
    f.game->paintFrame();
    EXPECT_TRUE(f.game->log().overlayText().endsWith(QStringLiteral("Paint Time:020\r\n")));
    EXPECT_EQ(f.game->avgPaintTime(), 21);
    f.clock.advancePerRead = 20;
    for (int i = 0; i < 101; ++i)
        f.game->paintFrame();
    EXPECT_EQ(f.game->avgPaintTime(), 20);
}

TEST(PaintFrame, OnlyConnectedOpponentsArePaintedAndMoved) {
    PaintFixture f;
    f.logIn({50000, 50000});
    Player& gone = f.game->addPlayerSlot();
    gone.init(1, 0, 7, QStringLiteral("gone"));
    gone.addWaypoint({50000, 50000});
    gone.addWaypoint({51000, 50000});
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

} // namespace
} // namespace kv::test

namespace kv::test {
namespace {

// Records which of its movement operations the frame loop called, in order.
struct MoveLog : Particle {
    std::vector<std::string>& log;
    std::string name;
    MoveLog(std::vector<std::string>& l, std::string n) : log(l), name(std::move(n)) {}
    void paintSelf() override { log.push_back(name + " paint"); }
    void move() override { log.push_back(name + " move"); }
    void wrap() override { log.push_back(name + " wrap"); }
    void moveNormal() override { log.push_back(name + " moveNormal"); }
};

TEST(FramePass, MovesEveryPoolAfterPaintingQuarksDriftOnlyWithoutStars) {
    for (bool stars : {true, false}) {
        PaintFixture f;
        f.view.marks[MenuMark::QuarkStars] = stars;
        std::vector<std::string> log;
        f.game->quarks().push_back(std::make_unique<MoveLog>(log, "quark"));
        f.game->explosionParticles().push_back(std::make_unique<MoveLog>(log, "debris"));
        f.game->netParticles().push_back(std::make_unique<MoveLog>(log, "net"));
        f.game->stepConnected();
        std::vector<std::string> want = {"quark paint", "debris paint", "net paint", "quark wrap"};
        if (!stars)
            want.push_back("quark move");
        want.insert(want.end(), {"debris move", "net moveNormal"});
        EXPECT_EQ(log, want) << (stars ? "stars" : "quarks");
    }
}

// Debris that, when painted or moved, takes the last member out of its pool (as a piece that
// burns out takes itself out).
struct Dropper : MoveLog {
    ParticlePool& pool;
    Dropper(std::vector<std::string>& l, ParticlePool& p) : MoveLog(l, "dropper"), pool(p) {}
    void paintSelf() override {
        MoveLog::paintSelf();
        pool.pop_back();
    }
    void move() override {
        MoveLog::move();
        pool.pop_back();
    }
};

TEST(FramePass, AMemberThatShortensItsPoolEndsTheWalkAtTheNewEnd) {
    PaintFixture f;
    std::vector<std::string> log;
    ParticlePool& pool = f.game->explosionParticles();
    pool.push_back(std::make_unique<Dropper>(log, pool));
    for (const char* name : {"a", "b", "c"})
        pool.push_back(std::make_unique<MoveLog>(log, name));
    f.game->stepConnected();
    // Painting drops "c", moving drops "b": neither is reached after it has gone.
    const std::vector<std::string> want = {"dropper paint", "a paint", "b paint", "dropper move",
                                           "a move"};
    EXPECT_EQ(log, want);
    EXPECT_EQ(pool.size(), 2u);
}

} // namespace
} // namespace kv::test
