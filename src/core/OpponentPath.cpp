/*
 * Moves an opponent's ball along the points the server sends. add keeps only points inside the
 * world square, and the first one after expectFirst places the ball directly. step runs once a
 * frame and works on the queue front: points outside the view are jumped to, points within 500 are
 * snapped to, points beyond 10000 are teleported to, and otherwise the ball glides. velSet_
 * carries across steps whether the glide speed is still valid.
 */
#include "core/OpponentPath.h"

#include "core/draw/Camera.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

constexpr float kSnapDistance = 500.0f;
constexpr float kTeleportDistance = 10000.0f;
constexpr float kMaxOpponentStep = 300.0f;

} // namespace

void OpponentPath::add(Point2D pt, Motion& m) {
    // A point off the world on either axis is dropped, even the first one, so it never places the
    // player.
    if (pt.x < 0.0f || pt.x > kWorldSize || pt.y < 0.0f || pt.y > kWorldSize)
        return;
    if (firstWaypoint_) {
        firstWaypoint_ = false;
        m.pos = pt;
        return;
    }
    // Bounded whatever the server sends: the oldest point makes room.
    if (waypoints_.size() >= kMaxWaypoints)
        waypoints_.pop_front();
    waypoints_.push_back(pt);
}

void OpponentPath::popFront() {
    if (!waypoints_.empty())
        waypoints_.pop_front();
}

void OpponentPath::step(Motion& m, const Camera& camera, double speedFactor,
                        const std::function<void(Point2D)>& layPiece) {
    if (waypoints_.empty())
        return;
    Point2D& pos = m.pos;
    Point2D& speed = m.speed;
    m.prevPos = pos;
    // A zero speed component forces a new glide speed, as if the last point had just been reached.
    if (speed.x == 0.0f || speed.y == 0.0f)
        velSet_ = false;
    // Points outside the view are jumped to at once.
    while (!waypoints_.empty() && !isOnScreen(camera, waypoints_.front())) {
        pos = waypoints_.front();
        layPiece(pos);
        popFront();
        velSet_ = false;
    }
    if (waypoints_.empty())
        return;
    Point2D target = waypoints_.front();
    const float d = pointDistance(pos, target);
    if (d < kSnapDistance) {
        pos = target;
        layPiece(pos);
        popFront();
        velSet_ = false;
        if (waypoints_.empty())
            return;
        target = waypoints_.front();
    } else if (d > kTeleportDistance) {
        pos = target;
        layPiece(pos);
        popFront();
        // velSet_ is left as it was, so the next glide keeps the old speed.
        return;
    }
    if (!velSet_) {
        // Example: from (0, 0) toward (700, 1400) the speed is (100, 200). At a speed factor of 2
        // the step is 200 on x, and 400 on y, which is cut to 300.
        speed.x = (target.x - pos.x) / 7.0f;
        speed.y = (target.y - pos.y) / 7.0f;
        // A zero component is made 1 so that the zero test at the start of step does not reset the
        // speed every frame.
        if (speed.x == 0.0f)
            speed.x = 1.0f;
        if (speed.y == 0.0f)
            speed.y = 1.0f;
        velSet_ = true;
    }
    const auto sf = static_cast<float>(speedFactor);
    // Only the positive side is limited.
    const float mx = std::min(speed.x * sf, kMaxOpponentStep);
    const float my = std::min(speed.y * sf, kMaxOpponentStep);
    pos.x += mx;
    pos.y += my;
    layPiece(pos);
    // Held at the world's edge on each axis, moving inwards.
    const auto holdInside = [](float& coord, float& axisSpeed) {
        if (coord < 0.0f) {
            coord = 0.0f;
            axisSpeed = std::fabs(axisSpeed);
        }
        if (coord > kWorldSize) {
            coord = kWorldSize;
            axisSpeed = -std::fabs(axisSpeed);
        }
    };
    holdInside(pos.x, speed.x);
    holdInside(pos.y, speed.y);
}

} // namespace kv
