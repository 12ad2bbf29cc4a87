/*
 * Checks the local player's step in move(). Speed comes from the mouse's distance above the canvas
 * centre, the aim angle and quadrant, life, Turbo and the speed factor. Brakes bleed speed away,
 * and walls bounce the ball back inside. Each test logs in a fresh fixture's player with logInAt,
 * sets mouse and aim, calls move, and checks speed, position, vertex reports and sounds.
 */
#include "core/NumberText.h"
#include "support/core/CoreFakes.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// The local player logged in and placed at `at`, brakes released.
Player& logInAt(GameFixture& f, Point2D at, bool brakesOff = true) {
    Player& self = f.game->localPlayer();
    self.init(0, -1, 1, QStringLiteral("me"));
    self.addWaypoint(at);
    // toggleBreaks flips the brakes, so it is called only while they are on; passing false keeps
    // the brakes the login left engaged.
    if (brakesOff && self.breaks())
        self.toggleBreaks();
    return self;
}

// The canvas centre of the fixture's 11445 x 9120 canvas is (5722, 4560).
constexpr float kCentreX = 5722.0f;
constexpr float kCentreY = 4560.0f;

TEST(LocalMovement, SpeedFollowsThrottleAngleQuadrantLifeTurboAndSpeedFactor) {
    struct Case {
        float mouseY; // straight above the centre: distance = centre y - mouseY
        int angle;
        int quadrant;
        bool alive;
        bool turbo;
        int avgPaint;
        float x;
        float y;
    };
    // At 45° each axis gets half of 300, and the quadrant picks the signs: 1 and 2 go up, 3 and 4
    // go down, 2 and 3 go left. A mouseY of 2280 leaves 4560 − 2280 = 2280, half the full
    // distance, so the y speed is −150.
    const Case cases[] = {
        {0, 45, 4, true, false, 0, 150, 150},      // full throttle, half and half
        {0, 45, 2, true, false, 0, -150, -150},    // up-left
        {0, 45, 3, true, false, 0, -150, 150},     // down-left
        {2280, 0, 1, true, false, 0, 0, -150},     // half throttle straight up
        {0, 0, 1, true, false, 20, 0, -300},       // factor 2: -600 limited to -300
        {0, 0, 1, true, true, 20, 0, -1800},       // Turbo: three times, not limited
        {0, 0, 1, false, false, 0, 0, -300},       // dead: twice, limited
        {0, 88, 1, false, false, 0, 300, -20.25f}, // dead at the largest angle
    };
    for (const Case& c : cases) {
        GameFixture f;
        Player& self = logInAt(f, {50000, 50000});
        f.game->setMousePos(kCentreX, c.mouseY);
        f.game->setAim(static_cast<std::int16_t>(c.angle), static_cast<std::int16_t>(c.quadrant));
        f.game->setAvgPaintTime(c.avgPaint);
        // The comma operator keeps both calls under the if.
        if (!c.alive)
            self.setAlive(false), self.toggleBreaks();
        self.powerup(puTurbo).active = c.turbo;
        self.move();
        EXPECT_NEAR(self.getSpeed().x, c.x, 0.1) << c.angle << " q" << c.quadrant;
        EXPECT_NEAR(self.getSpeed().y, c.y, 0.1) << c.angle << " q" << c.quadrant;
        EXPECT_NEAR(self.getPos().x, 50000 + c.x, 0.1);
        EXPECT_EQ(self.prevPos(), (Point2D{50000, 50000}));
    }
}

TEST(LocalMovement, MouseAtCentreStandsStillButStillReportsEveryFourthStep) {
    GameFixture f;
    Player& self = logInAt(f, {12.5f, 300});
    f.game->setMousePos(kCentreX, kCentreY);
    f.game->setAim(0, 1);
    for (int i = 0; i < 8; ++i)
        self.move();
    EXPECT_EQ(self.getSpeed(), (Point2D{0, 0}));
    // Eight steps give two reports, one every fourth step, even at zero speed; the position is
    // carried as text fields.
    ASSERT_EQ(f.sender.sent.size(), 2u);
    EXPECT_EQ(f.sender.sent[0].type, msgVertex);
    EXPECT_EQ(f.sender.sent[0].fields, (QStringList{"12.5", "300"}));
}

TEST(LocalMovement, BrakesAtRestDoNothingAtAll) {
    GameFixture f;
    Player& self = logInAt(f, {50000, 50000}, false);
    ASSERT_TRUE(self.breaks());
    f.game->setMousePos(0, 0);
    f.game->setAim(45, 2);
    for (int i = 0; i < 10; ++i)
        self.move();
    // With brakes on and no speed, the position stays put and no report is sent, not even on
    // fourth steps.
    EXPECT_EQ(self.getPos(), (Point2D{50000, 50000}));
    EXPECT_TRUE(f.sender.sent.empty());
}

TEST(LocalMovement, BrakesBleedThreePerStepUntilEachComponentIsZero) {
    GameFixture f;
    Player& self = logInAt(f, {50000, 50000}, false);
    self.setSpeed({200, -50});
    self.move();
    EXPECT_EQ(self.getSpeed(), (Point2D{197, -47}));
    self.move();
    EXPECT_EQ(self.getSpeed(), (Point2D{194, -44}));
    for (int i = 0; i < 20; ++i)
        self.move();
    // x bleeds 3 per step, reaching 200 − 66 = 134 after 22 steps. y reaches −2 after 16 steps,
    // then stops at 0 rather than turning positive.
    EXPECT_EQ(self.getSpeed(), (Point2D{200 - 3 * 22, 0}));
}

TEST(LocalMovement, WallsSetTheBallBackInsideWithTheSpeedTurnedInward) {
    struct Case {
        Point2D start;
        int angle;
        int quadrant;
        bool dead;
        Point2D end;
        Point2D speed;
    };
    const Case cases[] = {
        {{200, 50000}, 88, 2, true, {1000, 50000 - 20.25f}, {300, -20.25f}},
        {{99900, 50000}, 88, 1, true, {99000, 50000 - 20.25f}, {-300, -20.25f}},
        {{50000, 100}, 0, 1, false, {50000, 1000}, {0, 300}},
        {{50000, 99900}, 0, 4, false, {50000, 99000}, {0, -300}},
    };
    for (const Case& c : cases) {
        GameFixture f;
        Player& self = logInAt(f, c.start);
        if (c.dead)
            self.setAlive(false), self.toggleBreaks();
        f.game->setMousePos(kCentreX, 0);
        f.game->setAim(static_cast<std::int16_t>(c.angle), static_cast<std::int16_t>(c.quadrant));
        // A ball at x 200 moving left is put back at 1000 with its x speed turned to +300. One at
        // 99900 moving right goes to 99000 with −300, and y works the same way.
        self.move();
        EXPECT_NEAR(self.getPos().x, c.end.x, 0.1);
        EXPECT_NEAR(self.getPos().y, c.end.y, 0.1);
        EXPECT_NEAR(self.getSpeed().x, c.speed.x, 0.1);
        EXPECT_NEAR(self.getSpeed().y, c.speed.y, 0.1);
        EXPECT_EQ(f.sound.played, std::vector<int>{1}) << "bounce heard";
    }
}

TEST(LocalMovement, BounceIsSilentWhenThePointBeyondTheEdgeIsNotInView) {
    GameFixture f;
    f.canvas.setSize(150, 150);
    Player& self = logInAt(f, {200, 50000});
    self.setAlive(false);
    self.toggleBreaks();
    f.game->setMousePos(75, -100000);
    f.game->setAim(88, 2);
    // The bounce still sets x to 1000, but on the 150 × 150 canvas the point beyond the edge is
    // out of view, so no sound plays.
    self.move();
    EXPECT_EQ(self.getPos().x, 1000);
    EXPECT_TRUE(f.sound.played.empty());
}

TEST(LocalMovement, NoReportBeforeTheStartPointHasPlacedThePlayer) {
    GameFixture f;
    Player& self = f.game->localPlayer();
    self.init(0, -1, 1, QStringLiteral("me"));
    self.toggleBreaks();
    // The brakes are released, but no waypoint has placed the player, so eight steps send nothing.
    for (int i = 0; i < 8; ++i)
        self.move();
    EXPECT_TRUE(f.sender.sent.empty());
}

TEST(LocalMovement, ATinyCanvasDoesNotBreakTheThrottle) {
    GameFixture f;
    f.canvas.setSize(1, 1);
    Player& self = logInAt(f, {50000, 50000});
    f.game->setAim(0, 1);
    // Even on a 1 × 1 canvas, the step gives the full speed of 300 straight up.
    self.move();
    EXPECT_EQ(self.getSpeed(), (Point2D{0, -300}));
}

} // namespace
} // namespace kv::test
