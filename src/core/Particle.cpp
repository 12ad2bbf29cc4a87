/*
 * Holds one playfield particle's state and the motion for each kind. init and initNormal set a
 * particle up. Each frame the pools call move (straight, scaled by depth) and wrap on quarks, and
 * moveNormal on server balls, whose points come from addWaypoint. paintTick ages debris at each
 * paint. Every random value comes from the Random passed in, in a fixed order within each call.
 */
#include "core/Particle.h"

#include "core/Rounding.h"
#include "core/draw/FrameContext.h"
#include "core/ports/Random.h"

#include <cmath>
#include <limits>

namespace kv {

namespace {

// floor(r * n) for a fresh draw r.
int draw(Random& random, double n) {
    return floorToInt(random.next() * n);
}

// True for 501 draws in 1000: the sign flip of speeds and places.
bool flipSign(Random& random) {
    return draw(random, 1000.0) <= 500;
}

// A step toward the target in one axis: a seventh of the distance, never 0.
float stepToward(float target, float from) {
    // Example: target 700 from 0 gives 100. A target equal to `from` gives 0, which becomes 1 so
    // that moveNormal's zero-speed test does not reset the step every frame.
    const float s = (target - from) / kBallStepDivisor;
    if (s != 0.0f)
        return s;
    return target < from ? -1.0f : 1.0f;
}

} // namespace

void Particle::init(int number, std::uint8_t newKind, float x, float y,
                    const ParticleScene& scene) {
    num = number;
    kind = newKind;
    if (kind == KindQuark) {
        quarkColour.r = static_cast<std::uint8_t>(draw(scene.random, 255.0));
        quarkColour.g = static_cast<std::uint8_t>(draw(scene.random, 255.0));
        quarkColour.b = static_cast<std::uint8_t>(draw(scene.random, 255.0));
        // The depth scales move by (15 - depth) / 15: depth 2 keeps 13/15 of the speed, and depth
        // 15 stands still.
        depth = static_cast<std::int16_t>(draw(scene.random, 15.0) + 2);
        maxSpeed = kQuarkMaxSpeed;
        choosePosition(scene);
    } else if (kind == KindDebris) {
        colour = static_cast<std::uint8_t>(draw(scene.random, kDebrisFrames));
        maxSpeed = kDebrisMaxSpeed;
        pos = {x, y};
    } else if (kind == KindInert) {
        pos = {x, y};
    }
    // An inert particle keeps whatever speed it already had.
    if (kind != KindInert)
        chooseSpeed(scene.random);
}

bool Particle::initNormal(int number, const QString& newId, int newColour, float x, float y,
                          float speedX, float speedY) {
    if (newColour < 0 || newColour > 255)
        return false;
    id = newId;
    num = number;
    colour = static_cast<std::uint8_t>(newColour);
    pos = {x, y};
    speed = {speedX, speedY};
    kind = KindNetBall;
    spawned = true;
    started = false;
    waypoints.clear();
    velSet = false;
    return true;
}

void Particle::chooseSpeed(Random& random) {
    const auto component = [&] {
        // Example: r = 0.5 with maxSpeed 100 gives 51. A debris component of magnitude 9 becomes
        // 135, which move later clamps to 100.
        float v = static_cast<float>(floorToInt(random.next() * maxSpeed + 1.0));
        if (flipSign(random))
            v = -v;
        if (kind == KindDebris && std::fabs(v) < kDebrisMinSpeed)
            v *= kDebrisSlowBoost;
        return v;
    };
    speed.x = component();
    speed.y = component();
}

void Particle::choosePosition(const ParticleScene& scene) {
    viewW = scene.camera.width;
    viewH = scene.camera.height;
    // The canvas size is kept in viewW/viewH as this quark's wrap distances for later frames.
    float a = static_cast<float>(draw(scene.random, viewW));
    float b = static_cast<float>(draw(scene.random, viewH));
    if (flipSign(scene.random))
        a = -a;
    if (flipSign(scene.random))
        b = -b;
    pos = {scene.camera.eye.x - a, scene.camera.eye.y - b};
}

void Particle::move(double speedFactor) {
    if (speed.x > maxSpeed)
        speed.x = maxSpeed;
    if (speed.y > maxSpeed)
        speed.y = maxSpeed;
    if (speed.x < -maxSpeed)
        speed.x = -maxSpeed;
    if (speed.y < -maxSpeed)
        speed.y = -maxSpeed;
    const float k = (15.0f - static_cast<float>(depth)) / 15.0f;
    // The sum is formed in double, because speedFactor is double, then stored back as float.
    pos.x = static_cast<float>(pos.x + speed.x * speedFactor * k);
    pos.y = static_cast<float>(pos.y + speed.y * speedFactor * k);
}

void Particle::wrap(Point2D player, Random& random) {
    if (kind != KindQuark)
        return;
    if (std::fabs(player.x - pos.x) > viewW) {
        // Example: viewW 800, player.x 1000, pos.x 1900. The distance 900 exceeds 800 and the
        // quark lies on the right, so it moves to 1000 - 500 = 500 on the left. If both axes wrap,
        // scatter runs twice.
        pos.x = player.x < pos.x ? player.x - (viewW - kQuarkWrapInset)
                                 : player.x + (viewW - kQuarkWrapInset);
        scatter(random);
    }
    if (std::fabs(player.y - pos.y) > viewH) {
        pos.y = player.y < pos.y ? player.y - (viewH - kQuarkWrapInset)
                                 : player.y + (viewH - kQuarkWrapInset);
        scatter(random);
    }
}

void Particle::scatter(Random& random) {
    int a = draw(random, kQuarkScatter);
    if (flipCoin(random))
        a = -a;
    pos.x += static_cast<float>(a);
    a = draw(random, kQuarkScatter);
    if (flipCoin(random))
        a = -a;
    pos.y += static_cast<float>(a);
    // Each scatter also gives the quark a new depth, so its parallax speed changes.
    depth = static_cast<std::int16_t>(draw(random, 15.0) + 1);
}

void Particle::addWaypoint(Point2D pt) {
    // Written as a negated test, so a NaN coordinate also fails and is dropped.
    if (!(pt.x >= 0.0f && pt.x <= kWorldSize && pt.y >= 0.0f && pt.y <= kWorldSize))
        return;
    if (!started) {
        started = true;
        pos = pt;
        return;
    }
    waypoints.push(pt);
}

void Particle::moveNormal(const ParticleScene& scene) {
    if (!spawned || waypoints.empty())
        return;
    if (speed.x == 0.0f || speed.y == 0.0f)
        velSet = false;
    // Points outside the view are taken at once, one after the other.
    while (!waypoints.empty() && !isOnScreen(scene.camera, waypoints.front())) {
        pos = waypoints.front();
        waypoints.popFront();
        velSet = false;
    }
    if (waypoints.empty())
        return;
    const float d = pointDistance(pos, waypoints.front());
    if (d < kBallSnapDistance) {
        pos = waypoints.front();
        waypoints.popFront();
        velSet = false;
        if (waypoints.empty())
            return;
    } else if (d > kBallJumpDistance) {
        pos = waypoints.front();
        waypoints.popFront();
        // The jump keeps velSet, so the next frame steps with the old speed.
        return;
    }
    const Point2D target = waypoints.front();
    if (!velSet) {
        speed = {stepToward(target.x, pos.x), stepToward(target.y, pos.y)};
        velSet = true;
    }
    auto step = [&](float v) {
        const auto s = static_cast<float>(v * scene.speedFactor);
        // Only a positive step is capped; a negative step of any size passes.
        return s > kMaxBallStep ? kMaxBallStep : s;
    };
    pos.x += step(speed.x);
    pos.y += step(speed.y);
}

DebrisAge Particle::paintTick(double secondsSinceMidnight) {
    blink = !blink;
    // Example: paints at 12.3 s and 12.4 s both round to 12, so the second returns Shown. At 12.6
    // s the value 13 is new and the piece ticks. After eleven ticks lifeCount is 11 > 10, so the
    // piece is Expired. A fresh piece has lastSecond 0, so its first paint ticks unless t is 0.
    const auto t = static_cast<std::int32_t>(roundHalfEven(secondsSinceMidnight));
    if (t == lastSecond)
        return DebrisAge::Shown;
    lastSecond = t;
    // Saturates rather than wrapping the int16 counter.
    if (lifeCount < std::numeric_limits<std::int16_t>::max())
        ++lifeCount;
    return lifeCount > kDebrisLifeTicks ? DebrisAge::Expired : DebrisAge::Ticked;
}

} // namespace kv
