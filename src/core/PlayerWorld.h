#pragma once

#include "core/Types.h"
#include "core/draw/Camera.h"

#include <cstdint>

namespace kv {

class Captures;
class Clock;
class GameSender;
class GameView;
class MessageLog;
class Random;
class ShopView;
class SoundPlayer;
class Survival;
class Tips;
struct ParticlePools;
struct Sprites;

// What a player reads of the world around it in a step: the camera (what is on screen), the
// speed factor, the aim the local player steers by, survival mode and the quarks it checks;
// and the two world events a player starts. Game answers.
class PlayerWorld {
public:
    virtual Camera camera() const = 0;
    virtual double getSpeedFactor() const = 0;
    virtual Point2D getMousePos() const = 0;
    virtual std::int16_t getMouseAngle() const = 0;
    virtual std::int16_t getMouseQuadrant() const = 0;
    virtual Survival& survival() = 0;
    virtual ParticlePools& particles() = 0;
    // The local player logged in: fresh background quarks around it.
    virtual void createQuarks() = 0;
    // Debris for a dying player with `count` captures at `pos`.
    virtual void spawnExplosion(Point2D pos, int count) = 0;

protected:
    ~PlayerWorld() = default;
};

// The services and world objects a player works with: time, randomness, the windows, the
// sender, sound, pictures, the message log, the tips and the pending captures.
struct PlayerServices {
    Clock& clock;
    Random& random;
    GameView& view;
    ShopView& shop;
    GameSender& sender;
    SoundPlayer& sound;
    const Sprites& sprites;
    MessageLog& log;
    Tips& tips;
    Captures& captures;
};

} // namespace kv
