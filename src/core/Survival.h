#pragma once

#include "core/Particle.h"
#include "core/Types.h"
#include "core/draw/Camera.h"

#include <vector>

namespace kv {

class MessageLog;
class Surface;

// Survival mode: a run in which the local player must not touch a background quark. While a
// run lasts, the greatest distance from its start point is shown and a blue line joins the
// start point to the player; touching a quark ends the run and logs that distance. Nothing in
// the game starts a run.
class Survival {
public:
    bool isSurvival() const { return mode_; }
    Point2D start() const { return start_; }
    float maxDistance() const { return maxDistance_; }

    // Ends the run once for every quark (of whatever kind) whose world position lies within
    // half the player's sprite width of the player.
    void checkQuarkCollisions(Point2D player, float playerWidth,
                              const std::vector<Particle>& quarks, MessageLog& log);
    void endSurvival(MessageLog& log);
    // Updates the greatest distance, shows it in the overlay and draws the line to the player.
    void paintSurvivalDistance(Point2D player, const Camera& camera, Surface& canvas,
                               MessageLog& log);

    // Test seam: starts a run from `start`. The game itself never starts one.
    void startRunForTesting(Point2D start) {
        mode_ = true;
        start_ = start;
    }

private:
    bool mode_ = false;
    Point2D start_;
    float maxDistance_ = 0.0f;
};

} // namespace kv
