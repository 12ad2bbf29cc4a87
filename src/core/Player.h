#pragma once

#include "core/Types.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace kv {

class Game;

// One powerup slot of a player: items held, running flag and seconds left.
struct PowerupSlot {
    std::int16_t count = 0;
    bool active = false;
    std::int16_t timeLeft = 0;
};

inline constexpr int kNumPowerups = 6;

// One player, the local one (num -1) or an opponent (num = slot in the opponents' array).
// A fresh object has every field zero, empty or false; init sets it up.
class Player {
public:
    explicit Player(Game& game) : game_(game) {}

    void init(int colour, int num, std::int16_t serverNode, const QString& name);

    int colour() const { return colour_; }
    int num() const { return num_; }
    std::int16_t serverNode() const { return serverNode_; }
    const QString& name() const { return name_; }
    Point2D getPos() const { return pos_; }

    bool isConnected() const { return connected_; }
    void setConnected(bool connected) { connected_ = connected; }
    bool isAlive() const { return alive_; }
    void setAlive(bool alive);

    // Queues a point from the server; the first one places the player.
    void addWaypoint(Point2D pt);

    // One step of the local player, of an opponent; counting down running powerups.
    void move();
    void moveAsOpponent();
    void tickPowerups();
    void paintSelf();

protected:
    Game& game_;

    int colour_ = 0;
    int num_ = 0;
    std::int16_t serverNode_ = 0;
    QString name_;
    Point2D pos_;
    bool connected_ = false;
    bool alive_ = false;
    bool firstWaypoint_ = false;
    std::vector<Point2D> waypoints_;
    std::array<PowerupSlot, kNumPowerups> powerups_{};
};

} // namespace kv
