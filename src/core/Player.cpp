#include "core/Player.h"

#include "core/Game.h"
#include "core/NumberText.h"
#include "core/Rounding.h"
#include "core/TickMath.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kv {

namespace {

constexpr int kSoundCapture = 0;
constexpr int kSoundBounce = 1;

constexpr float kSnapDistance = 500.0f;
constexpr float kTeleportDistance = 10000.0f;
constexpr float kMaxOpponentStep = 300.0f;
constexpr float kMaxLocalSpeed = 300.0f;

} // namespace

// --- lifecycle ---

void Player::init(int colour, int num, std::int16_t serverNode, const QString& name) {
    colour_ = colour;
    num_ = num;
    setFunds(10);
    capacity_ = 10;
    kills_ = 0;
    displayKills();
    serverNode_ = serverNode;
    alive_ = true;
    name_ = name;
    if (isLocal())
        game_.createQuarks();
    connected_ = true;
    firstWaypoint_ = true;
    maxSpeed_ = 300.0f;
    sendInterval_ = 3;
    for (auto& p : powerups_) {
        p.count = 0;
        p.active = false;
    }
    if (!breaks_)
        toggleBreaks();
}

void Player::setAlive(bool alive) {
    alive_ = alive;
    if (!alive)
        breaks_ = true;
    if (alive && isLocal())
        game_.tips().showNextTip(game_.log());
}

void Player::respawn() {
    alive_ = true;
    if (isLocal() && game_.view().isShopVisible())
        game_.view().closeShop();
    captures_.clear();
    if (hasValidColour()) {
        Surface& box = game_.view().capsBox(colour_);
        box.clear();
        box.refresh();
    }
    breaks_ = true;
    if (isLocal())
        game_.tips().showNextTip(game_.log());
}

void Player::die() {
    alive_ = false;
    if (game_.isOnScreen(pos_))
        game_.sound().playSound(kSoundCapture);
    if (!captures_.empty())
        game_.spawnExplosion(pos_, static_cast<int>(captures_.size()));
}

float Player::getWidth() const {
    const QImage& strip = game_.sprites().player[0];
    return static_cast<float>(pictureWidth(strip) / 4);
}

// --- credits, kills, ping ---

void Player::setFunds(double funds) {
    funds_ = roundHalfEven(funds);
    if (isLocal())
        game_.view().setCreditsText(QString::number(funds_, 'g', 15));
}

void Player::setKills(int kills) {
    kills_ = kills;
    displayKills();
}

void Player::displayKills() {
    if (!hasValidColour())
        throw std::out_of_range("player colour out of range");
    game_.view().setKillsText(colour_, QString::number(kills_));
}

void Player::receiveCapture(int colour) {
    captures_.push_back(colour);
    ++kills_;
    displayKills();
    if (colour < 0 || colour >= kNumColours)
        return;
    const QImage& caps = game_.sprites().caps;
    const float w = static_cast<float>(pictureWidth(caps)) / 6.0f;
    const auto h = static_cast<float>(pictureHeight(caps));
    const float x = static_cast<float>(colour) * w;
    Surface& box = game_.view().capsBox(colour_);
    box.copyPicture(caps, x, 0, w, h, x, 0, w, h, RasterOp::Copy);
    box.refresh();
}

void Player::receivePing(std::int32_t) {
    pingTick_ = game_.clock().tickCount();
    const auto seconds = static_cast<float>(game_.clock().secondsSinceMidnight());
    game_.sender().sendPingReply(seconds);
    sendPosition();
}

void Player::receiveLatencyReport(std::int32_t serverLag) {
    lag_ = elapsedTicks(pingTick_, game_.clock().tickCount());
    serverLag_ = serverLag;
    game_.view().setLagText(QString::number(lag_) + QLatin1Char('/') + QString::number(serverLag_));
}

// --- local movement ---

void Player::move() {
    if (breaks_) {
        if (speed_.x == 0.0f && speed_.y == 0.0f)
            return;
        const auto bleed = static_cast<float>(3.0 * game_.getSpeedFactor());
        for (float* c : {&speed_.x, &speed_.y}) {
            if (*c < 0.0f) {
                *c += bleed;
                if (*c > 0.0f)
                    *c = 0.0f;
            } else if (*c > 0.0f) {
                *c -= bleed;
                if (*c < 0.0f)
                    *c = 0.0f;
            }
        }
    }
    prevPos_ = pos_;

    const Point2D centre = game_.getScreenCentre();
    const float d = Game::getDistance(centre, game_.getMousePos());
    // A canvas less than 2 units high has no half height: full throttle.
    float throttle = centre.y > 0.0f ? d / centre.y : 1.0f;
    if (throttle > 1.0f)
        throttle = 1.0f;
    float s = throttle * maxSpeed_;
    if (!alive_)
        s *= 2.0f;
    const bool turbo = powerups_[puTurbo].active;
    if (turbo)
        s *= 3.0f;
    const int angle = game_.getMouseAngle();
    const auto t = static_cast<float>(std::tan((3.14159 / 180.0) * (angle % 45)));

    if (!breaks_) {
        const float h = angle < 45 ? t * 0.5f * s : (t + 1.0f) * s * 0.5f;
        const float v = s - h;
        switch (game_.getMouseQuadrant()) {
        case 1:
            speed_ = {h, -v};
            break;
        case 2:
            speed_ = {-h, -v};
            break;
        case 3:
            speed_ = {-h, v};
            break;
        case 4:
            speed_ = {h, v};
            break;
        default:
            break;
        }
        const auto sf = static_cast<float>(game_.getSpeedFactor());
        speed_.x *= sf;
        speed_.y *= sf;
    }
    if (!turbo) {
        speed_.x = std::clamp(speed_.x, -kMaxLocalSpeed, kMaxLocalSpeed);
        speed_.y = std::clamp(speed_.y, -kMaxLocalSpeed, kMaxLocalSpeed);
    }

    Point2D p{pos_.x + speed_.x, pos_.y + speed_.y};
    // Past the world's edge on one axis: back inside near that edge, moving inwards, with the
    // bounce sound when the ball is on screen.
    const auto bounceOffEdges = [&](float& coord, float& speed) {
        const bool low = coord < 0.0f;
        if (!low && !(coord > kWorldSize))
            return;
        if (game_.isOnScreen(p))
            game_.sound().playSound(kSoundBounce);
        speed = low ? std::fabs(speed) : -std::fabs(speed);
        coord = low ? 1000.0f : 99000.0f;
    };
    bounceOffEdges(p.x, speed_.x);
    bounceOffEdges(p.y, speed_.y);
    pos_ = p;

    if (sendCounter_ < sendInterval_) {
        ++sendCounter_;
    } else {
        sendPosition();
        sendCounter_ = 0;
    }
}

void Player::sendPosition() {
    if (firstWaypoint_)
        return;
    game_.sender().sendPosition(pos_);
}

// --- opponent movement ---

void Player::addWaypoint(Point2D pt) {
    if (pt.x < 0.0f || pt.x > kWorldSize || pt.y < 0.0f || pt.y > kWorldSize)
        return;
    if (firstWaypoint_) {
        firstWaypoint_ = false;
        pos_ = pt;
        return;
    }
    // Bounded whatever the server sends: the oldest point makes room.
    if (waypoints_.size() >= kMaxWaypoints)
        waypoints_.pop_front();
    waypoints_.push_back(pt);
}

void Player::removeWaypoint(std::size_t index) {
    if (index == 0 && !waypoints_.empty())
        waypoints_.pop_front();
    else if (index < waypoints_.size())
        waypoints_.erase(waypoints_.begin() + static_cast<std::ptrdiff_t>(index));
}

void Player::moveAsOpponent() {
    if (waypoints_.empty())
        return;
    prevPos_ = pos_;
    if (speed_.x == 0.0f || speed_.y == 0.0f)
        velSet_ = false;
    // Points outside the view are jumped to at once.
    while (!waypoints_.empty() && !game_.isOnScreen(waypoints_.front())) {
        pos_ = waypoints_.front();
        addTail(pos_);
        removeWaypoint(0);
        velSet_ = false;
    }
    if (waypoints_.empty())
        return;
    Point2D target = waypoints_.front();
    const float d = Game::getDistance(pos_, target);
    if (d < kSnapDistance) {
        pos_ = target;
        addTail(pos_);
        removeWaypoint(0);
        velSet_ = false;
        if (waypoints_.empty())
            return;
        target = waypoints_.front();
    } else if (d > kTeleportDistance) {
        pos_ = target;
        addTail(pos_);
        removeWaypoint(0);
        return;
    }
    if (!velSet_) {
        speed_.x = (target.x - pos_.x) / 7.0f;
        speed_.y = (target.y - pos_.y) / 7.0f;
        if (speed_.x == 0.0f)
            speed_.x = 1.0f;
        if (speed_.y == 0.0f)
            speed_.y = 1.0f;
        velSet_ = true;
    }
    const auto sf = static_cast<float>(game_.getSpeedFactor());
    // Only the positive side is limited.
    const float mx = std::min(speed_.x * sf, kMaxOpponentStep);
    const float my = std::min(speed_.y * sf, kMaxOpponentStep);
    pos_.x += mx;
    pos_.y += my;
    addTail(pos_);
    if (pos_.x < 0.0f) {
        pos_.x = 0.0f;
        speed_.x = std::fabs(speed_.x);
    }
    if (pos_.x > kWorldSize) {
        pos_.x = kWorldSize;
        speed_.x = -std::fabs(speed_.x);
    }
    if (pos_.y < 0.0f) {
        pos_.y = 0.0f;
        speed_.y = std::fabs(speed_.y);
    }
    if (pos_.y > kWorldSize) {
        pos_.y = kWorldSize;
        speed_.y = -std::fabs(speed_.y);
    }
}

// --- tail ---

QString Player::makeTailID() const {
    const auto seconds = static_cast<float>(game_.clock().secondsSinceMidnight());
    const int r = floorToInt(game_.random().next() * 99999.0) + 10000;
    return QString::number(num_) + QLatin1Char('-') + formatSingle(seconds) + QLatin1Char('-') +
           QString::number(r);
}

void Player::addTail(Point2D pt) {
    if (!alive_)
        return;
    Tail t;
    t.init(tailCount(), num_, pt, makeTailID());
    if (powerups_[puChargedTail].active)
        t.setCharged(true);
    tails_.push_back(std::move(t));
}

void Player::killTail(int tailNum) {
    if (tailNum < 0 || tailNum >= tailCount())
        return;
    tails_.erase(tails_.begin() + tailNum);
    for (int i = 0; i < tailCount(); ++i)
        tails_[static_cast<std::size_t>(i)].setNum(i);
}

QString Player::getTailID(int tailNum) const {
    if (tailNum < 0 || tailNum >= tailCount())
        return {};
    return tail(tailNum).tailID();
}

int Player::getTailNumByID(const QString& id) const {
    for (int i = 0; i < tailCount(); ++i)
        if (tail(i).tailID() == id)
            return i;
    return -1;
}

int Player::getTailNumByPos(Point2D pt) const {
    for (int i = 0; i < tailCount(); ++i)
        if (tail(i).getPos() == pt)
            return i;
    return -1;
}

void Player::ageTails() {
    if (tails_.empty() || powerups_[puLongTail].active)
        return;
    const std::uint32_t t = game_.clock().tickCount();
    if (!ageClockStarted_) {
        ageClockStarted_ = true;
        lastAgeTick_ = t;
    }
    if (ticksBetween(lastAgeTick_, t) == 0)
        return;
    // Every piece ages once. The pieces that expire carry out the captures waiting on them in
    // their order and then go together, the others moving down and renumbered in one pass.
    // (Ageing depends on nothing a capture changes, so this is the order and the outcome of
    // removing each expired piece at once and walking again from the first piece, without
    // a walk and a shift of the tail per expired piece.)
    std::vector<std::size_t>& expired = expiredScratch_;
    expired.clear();
    for (std::size_t i = 0; i < tails_.size(); ++i)
        if (tails_[i].age(t))
            expired.push_back(i);
    if (!expired.empty()) {
        for (std::size_t i : expired)
            game_.captures().triggerKillerTail(tails_[i].owner(), tails_[i].tailID());
        std::size_t kept = 0;
        std::size_t next = 0;
        for (std::size_t i = 0; i < tails_.size(); ++i) {
            if (next < expired.size() && expired[next] == i) {
                ++next;
                continue;
            }
            if (kept != i)
                tails_[kept] = std::move(tails_[i]);
            tails_[kept].setNum(static_cast<int>(kept));
            ++kept;
        }
        tails_.resize(kept);
    }
    lastAgeTick_ = t;
}

void Player::triggerDueCaptures() {
    // Carrying a capture out changes no tail today; the walk still re-reads the count so that
    // it stays inside a shorter tail.
    const int n = tailCount();
    for (int i = n - 1; i >= 1 && i <= tailCount(); --i)
        game_.captures().triggerKillerTail(num_, tails_[static_cast<std::size_t>(i - 1)].tailID());
}

// --- sprite animation ---

void Player::stepAnimation(double speedFactor) {
    ++animTick_;
    double limit = 10.0 / speedFactor;
    if (limit < 1.0)
        limit = 1.0;
    if (animTick_ < limit)
        return;
    animTick_ = 0;
    if (!animReverse_) {
        if (++animFrame_ > 3) {
            animFrame_ = 3;
            animReverse_ = true;
        }
    } else {
        if (--animFrame_ < 0) {
            animFrame_ = 0;
            animReverse_ = false;
        }
    }
}

// --- powerups ---

int Player::totalPowerups() const {
    int total = 0;
    for (const auto& p : powerups_)
        total += p.count;
    return total;
}

void Player::requestActivatePowerup(int powerupNum) {
    if (powerupNum < 0 || powerupNum >= kNumPowerups)
        return;
    const PowerupSlot& slot = powerups_[static_cast<std::size_t>(powerupNum)];
    if (slot.active) {
        game_.log().addChatLine(QStringLiteral("That ability isn't ready yet."),
                                PurposeErrorMessage);
        return;
    }
    if (!alive_) {
        game_.log().addChatLine(
            QStringLiteral("You can't use abilities in your current state (ie:dead)."),
            PurposeErrorMessage);
        return;
    }
    if (powerupNum == puEmp && !powerups_[puShield].active) {
        game_.log().addChatLine(QStringLiteral("Refusing to activate EMP, doing so without your "
                                               "shield active will kill you too!!!"),
                                PurposeLocalNotice);
        return;
    }
    if (slot.count > 0)
        game_.sender().sendUseItem(powerupNum);
}

void Player::tickPowerups() {
    const auto now = static_cast<std::int32_t>(roundHalfEven(game_.clock().secondsSinceMidnight()));
    // The clock restarts at 0 at midnight: a second below the stored one is a new second too,
    // or a powerup running across midnight would stay on until the same time the next day.
    if (now == lastSecond_)
        return;
    lastSecond_ = now;
    for (auto& p : powerups_) {
        if (!p.active)
            continue;
        --p.timeLeft;
        if (p.timeLeft <= 0) {
            p.active = false;
            if (isLocal()) {
                game_.log().addChatLine(QStringLiteral("Powerup faded..."), PurposeLocalNotice);
                game_.log().setStatusMessage(QStringLiteral("Powerup faded"));
            }
        }
    }
}

} // namespace kv
