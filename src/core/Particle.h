#pragma once

#include "core/PointQueue.h"
#include "core/Types.h"
#include "core/draw/Camera.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace kv {

class Random;

// What a particle is; a particle's kind can change in place (init with another kind).
enum ParticleKind : std::uint8_t {
    KindQuark = 0,   // background quark, a filled circle with parallax (a grey star in Stars mode)
    KindNetBall = 1, // a ball the server drives along its points
    KindDebris = 2,  // explosion debris, a blinking ball that lives about ten seconds
    KindInert = 3,   // moves with the speed it had, never drawn
};

inline constexpr float kQuarkMaxSpeed = 15.0f;
inline constexpr float kDebrisMaxSpeed = 100.0f;
// Debris speed components below this magnitude are multiplied by kDebrisSlowBoost.
inline constexpr float kDebrisMinSpeed = 10.0f;
inline constexpr float kDebrisSlowBoost = 15.0f;
// A wrapped quark reappears this far inside the far edge of its range.
inline constexpr float kQuarkWrapInset = 300.0f;
// A wrapped quark is shifted by less than this on each axis.
inline constexpr int kQuarkScatter = 500;
// Debris is removed at its life tick after this many.
inline constexpr int kDebrisLifeTicks = 10;
// The ball strip's frames; debris picks one of the first kDebrisFrames.
inline constexpr int kBallFrames = 11;
inline constexpr int kDebrisFrames = 10;
// A server ball closer than this to its target snaps onto it; farther than kBallJumpDistance it
// jumps there; in between it steps a kBallStepDivisor-th of the starting distance per frame.
inline constexpr float kBallSnapDistance = 500.0f;
inline constexpr float kBallJumpDistance = 10000.0f;
inline constexpr float kBallStepDivisor = 7.0f;
// Upper limit of a positive component of a server ball's step in one frame: far above any
// step toward a target in stepping range (kBallJumpDistance / kBallStepDivisor at a speed
// factor of 1), it only bounds a step that a very large speed factor would blow up.
inline constexpr float kMaxBallStep = kBallJumpDistance;
// Points a server ball keeps queued; a further point drops the oldest.
inline constexpr std::size_t kMaxQueuedPoints = 128;

// What particle motion reads of the world in one pass.
struct ParticleScene {
    Random& random;
    Camera camera;
    double speedFactor = 1.0;
};

// What one paint did to a piece of debris's life.
enum class DebrisAge {
    Shown,   // no tick: the piece is drawn
    Ticked,  // one life tick: not drawn in this paint
    Expired, // a tick past its life: not drawn, and its pool should drop it
};

// One particle of the playfield, a plain value held in a pool. Fresh, every field is zero,
// false or empty; `init` and `initNormal` set it up by kind.
struct Particle {
    int num = 0; // its index in its pool
    std::uint8_t kind = KindQuark;
    Point2D pos;
    std::uint8_t colour = 0; // frame of the ball strip (server balls, debris)
    float viewW = 0.0f;      // a quark's wrap distances: the canvas size at choosePosition
    float viewH = 0.0f;
    Point2D speed;
    float maxSpeed = 0.0f;
    std::int16_t depth = 0; // a quark's depth: 2..16 new, 1..15 once scattered
    QString id;             // a server ball's id
    bool spawned = false;   // a server ball's slot is in use
    ColourRGB quarkColour;
    PointQueue waypoints{kMaxQueuedPoints}; // a server ball's points, oldest first
    bool started = false;                   // the first point has placed the ball
    bool blink = false;                     // debris: flips at every paint
    std::int16_t lifeCount = 0;             // debris: life ticks so far
    std::int32_t lastSecond = 0;            // debris: clock second of the last life tick
    bool velSet = false;                    // a server ball's step toward its target is set

    // Sets the particle up as `newKind` where it stands (kind 0 picks a place around the local
    // player, kinds 2 and 3 take (x, y)); a kind other than 0, 2 and 3 sets only the number,
    // the kind and a new speed. The debris and ball state stays.
    void init(int number, std::uint8_t newKind, float x, float y, const ParticleScene& scene);
    // Sets the particle up as a spawned server ball at (x, y) with an empty queue. A colour
    // outside 0..255 fails (false) and changes nothing.
    bool initNormal(int number, const QString& newId, int newColour, float x, float y, float speedX,
                    float speedY);

    void chooseSpeed(Random& random);
    // A random place within one canvas width and height of the local player.
    void choosePosition(const ParticleScene& scene);
    // One frame of straight motion, the speed limited to maxSpeed, scaled by the depth.
    void move(double speedFactor);
    // Quarks only: a quark more than a view width (height) from the player reappears on the
    // side the player moves toward.
    void wrap(Point2D player, Random& random);
    void scatter(Random& random);
    // Server balls: a point inside the world; the first one places the ball.
    void addWaypoint(Point2D pt);
    // Server balls: one frame of motion along the queued points.
    void moveNormal(const ParticleScene& scene);
    // Debris, at each paint: flips the blink and ages by one tick when the clock's whole
    // second has changed since the last tick (so also across midnight).
    DebrisAge paintTick(double secondsSinceMidnight);
};

} // namespace kv
