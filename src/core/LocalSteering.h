#pragma once

#include "core/Motion.h"
#include "core/Types.h"

#include <cstdint>
#include <functional>

namespace kv {

// What one step of the local player reads: the canvas centre and the mouse (canvas units), the
// stored aim, the speed factor and the player's state.
struct SteerInput {
    Point2D screenCentre;
    Point2D mouse;
    int angle = 0;
    int quadrant = 0;
    double speedFactor = 1.0;
    bool brakes = false;
    bool alive = true;
    bool turbo = false;
};

// The local player's movement: brakes that bleed the speed off, steering towards the mouse
// with a throttle by its distance from the centre, the speed limit, the bounce off the world's
// edges and the pace of position reports.
class LocalSteering {
public:
    // Sets the top speed and the report interval for a fresh login.
    void reset();

    // With brakes on: false when the player is at rest (the step ends there); else the speed
    // bleeds 3 x speed factor towards 0 on each axis and the step goes on.
    static bool bleed(Point2D& speed, double speedFactor);
    // Steers, limits and moves `m` by one step; `onBounce(p)` is called with the position past
    // the edge when the ball bounces off the world's edge (once per axis).
    void steer(Motion& m, const SteerInput& in, const std::function<void(Point2D)>& onBounce);
    // Counts the step towards the next position report; true when one is due now.
    bool reportDue();

private:
    float maxSpeed_ = 0.0f;
    int sendInterval_ = 0;
    int sendCounter_ = 0;
};

} // namespace kv
