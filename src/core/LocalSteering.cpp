/*
 * Moves the local player one step: bleed slows it towards rest while braking, and steer turns the
 * mouse's distance and the stored aim into a speed, limits it and moves the position with a bounce
 * off the world's edges. reportDue paces the position reports. reset sets the top speed and the
 * report interval that steer and reportDue read; both fields start at zero.
 */
#include "core/LocalSteering.h"

#include "core/draw/Camera.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

constexpr float kMaxLocalSpeed = 300.0f;

} // namespace

void LocalSteering::reset() {
    maxSpeed_ = 300.0f;
    sendInterval_ = 3;
}

bool LocalSteering::bleed(Point2D& speed, double speedFactor) {
    if (speed.x == 0.0f && speed.y == 0.0f)
        return false;
    // Each axis moves towards 0 by this amount and stops at 0 rather than crossing it: at factor
    // 1, an x speed of -2 becomes 0, not 1.
    const auto amount = static_cast<float>(3.0 * speedFactor);
    for (float* c : {&speed.x, &speed.y}) {
        if (*c < 0.0f) {
            *c += amount;
            if (*c > 0.0f)
                *c = 0.0f;
        } else if (*c > 0.0f) {
            *c -= amount;
            if (*c < 0.0f)
                *c = 0.0f;
        }
    }
    return true;
}

void LocalSteering::steer(Motion& m, const SteerInput& in,
                          const std::function<void(Point2D)>& onBounce) {
    const Point2D centre = in.screenCentre;
    const float d = pointDistance(centre, in.mouse);
    // A canvas less than 2 units high has no half height: full throttle.
    float throttle = centre.y > 0.0f ? d / centre.y : 1.0f;
    // Throttle is the mouse's distance from the centre over half the canvas height, full at or
    // beyond that distance.
    if (throttle > 1.0f)
        throttle = 1.0f;
    float s = throttle * maxSpeed_;
    if (!in.alive)
        s *= 2.0f;
    if (in.turbo)
        s *= 3.0f;
    const int angle = in.angle;
    // The aim is split into a horizontal share h and a vertical share v that add up to s. Angle 30
    // gives t about 0.577, h about 0.29 s and v 0.71 s. Angle 60 uses tan 15, about 0.268, so h is
    // about 0.63 s and v 0.37 s.
    const auto t = static_cast<float>(std::tan((3.14159 / 180.0) * (angle % 45)));

    Point2D& speed = m.speed;
    // With brakes on the speed is not steered; it only moves the position, after the limit below.
    if (!in.brakes) {
        const float h = angle < 45 ? t * 0.5f * s : (t + 1.0f) * s * 0.5f;
        const float v = s - h;
        // Quadrant 1 gives +x -y, 2 gives -x -y, 3 gives -x +y and 4 gives +x +y; any other value
        // leaves the old speed in place before the scaling.
        switch (in.quadrant) {
        case 1:
            speed = {h, -v};
            break;
        case 2:
            speed = {-h, -v};
            break;
        case 3:
            speed = {-h, v};
            break;
        case 4:
            speed = {h, v};
            break;
        default:
            break;
        }
        const auto sf = static_cast<float>(in.speedFactor);
        speed.x *= sf;
        speed.y *= sf;
    }
    // Turbo skips the per-axis limit of 300, so its tripled speed is kept.
    if (!in.turbo) {
        speed.x = std::clamp(speed.x, -kMaxLocalSpeed, kMaxLocalSpeed);
        speed.y = std::clamp(speed.y, -kMaxLocalSpeed, kMaxLocalSpeed);
    }

    Point2D p{m.pos.x + speed.x, m.pos.y + speed.y};
    // Past the world's edge on one axis: back inside near that edge, moving inwards.
    const auto bounceOffEdges = [&](float& coord, float& axisSpeed) {
        const bool low = coord < 0.0f;
        if (!low && !(coord > kWorldSize))
            return;
        // onBounce sees the position past the edge; for a y bounce, p.x has already been put back
        // inside.
        onBounce(p);
        axisSpeed = low ? std::fabs(axisSpeed) : -std::fabs(axisSpeed);
        coord = low ? 1000.0f : 99000.0f;
    };
    bounceOffEdges(p.x, speed.x);
    bounceOffEdges(p.y, speed.y);
    m.pos = p;
}

// With the interval of 3 set by reset, three calls return false and the fourth returns true, so a
// report goes out every fourth step.
bool LocalSteering::reportDue() {
    if (sendCounter_ < sendInterval_) {
        ++sendCounter_;
        return false;
    }
    sendCounter_ = 0;
    return true;
}

} // namespace kv
