#pragma once

#include "core/Motion.h"
#include "core/Types.h"
#include "core/draw/Camera.h"

#include <cstddef>
#include <deque>
#include <functional>

namespace kv {

// An opponent's movement: the points the server sent, in a bounded queue, and the steps that
// follow them: points outside the view are jumped to, a near point is snapped to, a far one
// teleported to, else the ball glides a seventh of the way a step.
class OpponentPath {
public:
    // The most points the queue holds; a further point drops the oldest. The queue drains at
    // every step (points arrive about 25 a second), so no real game comes near it: it bounds
    // what a server can make the client keep, 1 MB a player.
    static constexpr std::size_t kMaxWaypoints = 131072;

    // The next point placed is the player's first: it places the player.
    void expectFirst() { firstWaypoint_ = true; }
    bool firstWaypoint() const { return firstWaypoint_; }
    // Queues a point inside the world; the first one after expectFirst places `m` instead.
    void add(Point2D pt, Motion& m);
    const std::deque<Point2D>& waypoints() const { return waypoints_; }

    // One step of `m` along the queue; `layPiece(pos)` lays a tail piece at each place reached.
    void step(Motion& m, const Camera& camera, double speedFactor,
              const std::function<void(Point2D)>& layPiece);

private:
    void popFront();

    std::deque<Point2D> waypoints_;
    bool firstWaypoint_ = false;
    bool velSet_ = false;
};

} // namespace kv
