#include "core/Player.h"

#include "core/Game.h"

namespace kv {

void Player::init(int colour, int num, std::int16_t serverNode, const QString& name) {
    colour_ = colour;
    num_ = num;
    serverNode_ = serverNode;
    alive_ = true;
    name_ = name;
    connected_ = true;
    firstWaypoint_ = true;
    for (auto& p : powerups_) {
        p.count = 0;
        p.active = false;
    }
}

void Player::setAlive(bool alive) {
    alive_ = alive;
}

void Player::addWaypoint(Point2D pt) {
    if (firstWaypoint_) {
        pos_ = pt;
        firstWaypoint_ = false;
        return;
    }
    waypoints_.push_back(pt);
}

void Player::move() {}
void Player::moveAsOpponent() {}
void Player::tickPowerups() {}
void Player::paintSelf() {}

} // namespace kv
