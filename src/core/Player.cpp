/*
 * Keeps one player's state, the local one (num -1) or an opponent, and turns game events into
 * updates of the windows, sounds and messages to the server. The local player moves by mouse
 * steering through LocalSteering and reports its position. An opponent follows the server's points
 * through OpponentPath and lays tail pieces on the way. Tail ageing and capture triggers go to the
 * shared Captures service. PowerupSet does the powerup bookkeeping while this class adds the log
 * lines, sounds and shop labels. Shop actions only send requests, and counts and credits change
 * only when the server's confirmation arrives.
 */
#include "core/Player.h"

#include "core/Captures.h"
#include "core/MessageLog.h"
#include "core/NumberText.h"
#include "core/ParticlePools.h"
#include "core/Rounding.h"
#include "core/Sprites.h"
#include "core/Survival.h"
#include "core/TickMath.h"
#include "core/Tips.h"
#include "core/ports/Clock.h"
#include "core/ports/GameSender.h"
#include "core/ports/GameView.h"
#include "core/ports/Random.h"
#include "core/ports/ShopView.h"
#include "core/ports/SoundPlayer.h"
#include "core/ports/Surface.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kv {

namespace {

// Effect numbers for the sound player: capture plays when a player dies on screen, bounce when
// steering reports a bounce on screen, and error when a purchase has no room.
constexpr int kSoundCapture = 0;
constexpr int kSoundBounce = 1;
constexpr int kSoundError = 2;
// The powerup effects are the slot + 3.
constexpr int kFirstPowerupSound = 3;

} // namespace

// --- lifecycle ---

void Player::init(int colour, int num, std::int16_t serverNode, const QString& name) {
    colour_ = colour;
    num_ = num;
    // num_ is already set, so setFunds decides from the new number whether to show the credits in
    // the window.
    setFunds(10);
    // A total across all six slots, checked by purchaseItem against the sum of the counts.
    powerups_.setCapacity(10);
    kills_ = 0;
    // colour_ is already set, so displayKills checks and uses the new colour.
    displayKills();
    serverNode_ = serverNode;
    alive_ = true;
    name_ = name;
    if (isLocal())
        world_.createQuarks();
    connected_ = true;
    // sendPosition sends nothing until the first waypoint has arrived.
    path_.expectFirst();
    steering_.reset();
    powerups_.clear();
    // Whatever the old state was, init always leaves the brakes on.
    if (!breaks_)
        toggleBreaks();
}

void Player::setAlive(bool alive) {
    alive_ = alive;
    // Dying always turns the brakes on; coming back to life leaves them as they are.
    if (!alive)
        breaks_ = true;
    if (alive && isLocal())
        services_.tips.showNextTip(services_.log);
}

void Player::respawn() {
    alive_ = true;
    if (isLocal() && services_.shop.isShopVisible())
        services_.shop.closeShop();
    captures_.clear();
    // The caps box is looked up by colour, so an out-of-range colour skips clearing it.
    if (hasValidColour()) {
        Surface& box = services_.view.capsBox(colour_);
        box.clear();
        box.refresh();
    }
    // Respawn always turns the brakes on, so move bleeds the speed off before steering resumes.
    breaks_ = true;
    if (isLocal())
        services_.tips.showNextTip(services_.log);
}

void Player::die() {
    alive_ = false;
    if (isOnScreen(world_.camera(), motion_.pos))
        services_.sound.playSound(kSoundCapture);
    // The explosion count is the number of recorded captures, for example three for a player who
    // captured three others.
    if (!captures_.empty())
        world_.spawnExplosion(motion_.pos, static_cast<int>(captures_.size()));
}

float Player::getWidth() const {
    const QImage& strip = services_.sprites.player[0];
    // Width of one of the four animation frames (animFrame 0..3) laid side by side in the strip.
    return static_cast<float>(pictureWidth(strip) / 4);
}

// --- credits, kills, ping ---

void Player::setFunds(double funds) {
    // Half-even: 10.5 becomes 10 and 11.5 becomes 12. With 'g' and 15 digits, whole credits print
    // without a decimal point.
    funds_ = roundHalfEven(funds);
    if (isLocal())
        services_.view.setCreditsText(QString::number(funds_, 'g', 15));
}

void Player::setKills(int kills) {
    kills_ = kills;
    displayKills();
}

void Player::displayKills() {
    if (!hasValidColour())
        throw std::out_of_range("player colour out of range");
    services_.view.setKillsText(colour_, QString::number(kills_));
}

void Player::receiveCapture(int colour) {
    // The capture and the kill are counted before the colour check, so an out-of-range colour
    // still counts but draws nothing. If colour_ were invalid, displayKills would already have
    // thrown.
    captures_.push_back(colour);
    ++kills_;
    displayKills();
    if (colour < 0 || colour >= kNumColours)
        return;
    const QImage& caps = services_.sprites.caps;
    // The caps picture holds six equal columns, one per colour. With a width of 120, w is 20 and
    // colour 2 copies x 40..60 to the same place in this player's box.
    const float w = static_cast<float>(pictureWidth(caps)) / 6.0f;
    const auto h = static_cast<float>(pictureHeight(caps));
    const float x = static_cast<float>(colour) * w;
    Surface& box = services_.view.capsBox(colour_);
    box.copyPicture(caps, x, 0, w, h, x, 0, w, h, RasterOp::Copy);
    box.refresh();
}

void Player::receivePing(std::int32_t) {
    // This tick is the start point for the lag that receiveLatencyReport measures.
    pingTick_ = services_.clock.tickCount();
    const auto seconds = static_cast<float>(services_.clock.secondsSinceMidnight());
    services_.sender.sendPingReply(seconds);
    sendPosition();
}

void Player::receiveLatencyReport(std::int32_t serverLag) {
    // The lag is shown as "lag/serverLag", for example "120/45".
    lag_ = elapsedTicks(pingTick_, services_.clock.tickCount());
    serverLag_ = serverLag;
    services_.view.setLagText(QString::number(lag_) + QLatin1Char('/') +
                              QString::number(serverLag_));
}

// --- movement ---

void Player::move() {
    const double speedFactor = world_.getSpeedFactor();
    // With the brakes on, bleed reduces the speed. When it reports nothing left, the step ends and
    // prevPos keeps its old value.
    if (breaks_ && !LocalSteering::bleed(motion_.speed, speedFactor))
        return; // at rest
    // prevPos is taken before steering moves the position.
    motion_.prevPos = motion_.pos;
    Survival& survival = world_.survival();
    // In survival mode, quark hits are checked at the position before this step's move.
    if (survival.isSurvival())
        survival.checkQuarkCollisions(motion_.pos, getWidth(), world_.particles().quarks,
                                      services_.log);
    const Camera camera = world_.camera();
    // Turbo reaches steering only as a flag in this input.
    const SteerInput in{camera.centre,
                        world_.getMousePos(),
                        world_.getMouseAngle(),
                        world_.getMouseQuadrant(),
                        speedFactor,
                        breaks_,
                        alive_,
                        powerups_.isActive(puTurbo)};
    // The bounce sound when the ball is on screen.
    steering_.steer(motion_, in, [&](Point2D p) {
        if (isOnScreen(camera, p))
            services_.sound.playSound(kSoundBounce);
    });
    // Position reports go out at the pace steering sets, not on every step.
    if (steering_.reportDue())
        sendPosition();
}

void Player::sendPosition() {
    if (path_.firstWaypoint())
        return;
    services_.sender.sendPosition(motion_.pos);
}

void Player::addWaypoint(Point2D pt) {
    // While the first waypoint is awaited, this point places the player. Otherwise it is queued.
    path_.add(pt, motion_);
}

void Player::moveAsOpponent() {
    // Each point the path reaches becomes a tail piece, and none are laid while the player is
    // dead.
    path_.step(motion_, world_.camera(), world_.getSpeedFactor(),
               [this](Point2D p) { addTail(p); });
}

// --- tail ---

QString Player::makeTailID() const {
    const auto seconds = static_cast<float>(services_.clock.secondsSinceMidnight());
    // Trace: next() returning 0.5 gives floor(49999.5) + 10000 = 59999. The ID joins num, the
    // seconds and this number with hyphens.
    const int r = floorToInt(services_.random.next() * 99999.0) + 10000;
    return QString::number(num_) + QLatin1Char('-') + formatSingle(seconds) + QLatin1Char('-') +
           QString::number(r);
}

void Player::addTail(Point2D pt) {
    if (!alive_)
        return;
    Tail t;
    // The piece's number is the count before it is added, which is its index in the set.
    t.init(tailCount(), num_, pt, makeTailID());
    // The charged flag is fixed when the piece is laid, so ending the powerup does not uncharge
    // pieces already laid.
    if (powerups_.isActive(puChargedTail))
        t.setCharged(true);
    tails_.add(std::move(t));
}

void Player::killTail(int tailNum) {
    tails_.remove(tailNum);
}

QString Player::getTailID(int tailNum) const {
    return tails_.idOf(tailNum);
}

int Player::getTailNumByID(const QString& id) const {
    return tails_.numById(id);
}

int Player::getTailNumByPos(Point2D pt) const {
    return tails_.numByPos(pt);
}

void Player::ageTails() {
    // While long tail runs, pieces do not age at all, so none expire.
    if (tails_.empty() || powerups_.isActive(puLongTail))
        return;
    // The pieces that expire carry out the captures waiting on them, in their order, before
    // they go. (Ageing depends on nothing a capture changes, so this is the order and the
    // outcome of removing each expired piece at once and walking again from the first piece.)
    tails_.age(services_.clock.tickCount(), [this](const Tail& piece) {
        // The piece's owner is passed, not num_, for the captures it carries out.
        services_.captures.triggerKillerTail(piece.owner(), piece.tailID());
    });
}

void Player::triggerDueCaptures() {
    // Carrying a capture out changes no tail today; the walk still re-reads the count so that
    // it stays inside a shorter tail.
    const int n = tailCount();
    // With n = 4 the walk covers indices 2, 1 and 0. The newest piece, index 3, is skipped.
    for (int i = n - 1; i >= 1 && i <= tailCount(); --i)
        services_.captures.triggerKillerTail(num_, tails_.at(i - 1).tailID());
}

// --- sprite animation ---

void Player::stepAnimation(double speedFactor) {
    ++animTick_;
    // A speed factor of 2 gives a limit of 5 calls per frame change. A factor of 20 gives 0.5,
    // raised to 1, so the frame changes on every call.
    double limit = 10.0 / speedFactor;
    if (limit < 1.0)
        limit = 1.0;
    if (animTick_ < limit)
        return;
    animTick_ = 0;
    // Frames run 0,1,2,3,3,2,1,0,0,1… with each end frame shown twice, because the overshoot is
    // clamped back.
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
    return powerups_.total();
}

void Player::requestActivatePowerup(int powerupNum) {
    // An out-of-range number is dropped without a message.
    if (powerupNum < 0 || powerupNum >= kNumPowerups)
        return;
    const PowerupSlot& slot = powerups_.slot(powerupNum);
    if (slot.active) {
        services_.log.addChatLine(QStringLiteral("That ability isn't ready yet."),
                                  PurposeErrorMessage);
        return;
    }
    if (!alive_) {
        services_.log.addChatLine(
            QStringLiteral("You can't use abilities in your current state (ie:dead)."),
            PurposeErrorMessage);
        return;
    }
    if (powerupNum == puEmp && !powerups_.isActive(puShield)) {
        services_.log.addChatLine(QStringLiteral("Refusing to activate EMP, doing so without your "
                                                 "shield active will kill you too!!!"),
                                  PurposeLocalNotice);
        return;
    }
    // With no item held, nothing is sent and nothing is said. The server decides whether the
    // powerup starts.
    if (slot.count > 0)
        services_.sender.sendUseItem(powerupNum);
}

void Player::activatePowerup(int powerupNum) {
    // start returns false for a powerup already running, and then no text or sound is given.
    if (!isPowerupNum(powerupNum) || !powerups_.start(powerupNum))
        return;
    if (isLocal()) {
        // The sound is the slot plus 3, so turbo (1) plays effect 4.
        services_.log.setStatusMessage(QString::fromLatin1(PowerupSet::rule(powerupNum).startText));
        services_.sound.playSound(kFirstPowerupSound + powerupNum);
    }
}

void Player::unactivatePowerup(int powerupNum) {
    if (!isPowerupNum(powerupNum))
        return;
    // The slot is ended directly, whatever time it had left.
    powerups_.slot(powerupNum).active = false;
    // The EMP has no end text, so it gets no log line.
    if (const char* end = PowerupSet::rule(powerupNum).endText)
        services_.log.addChatLine(name_ + QString::fromLatin1(end), PurposeLocalNotice);
    if (isLocal())
        services_.sound.stopSound(kFirstPowerupSound + powerupNum);
}

void Player::tickPowerups() {
    // The clock's seconds are rounded half-even, and PowerupSet counts down only when this value
    // changes.
    const auto now =
        static_cast<std::int32_t>(roundHalfEven(services_.clock.secondsSinceMidnight()));
    // The clock restarts at 0 at midnight: a second below the stored one is a new second too,
    // or a powerup running across midnight would stay on until the same time the next day.
    const int faded = powerups_.tick(now);
    if (!isLocal())
        return;
    // Each faded powerup gets its own chat line and status message. An opponent's fades are
    // counted but shown nowhere.
    for (int i = 0; i < faded; ++i) {
        services_.log.addChatLine(QStringLiteral("Powerup faded..."), PurposeLocalNotice);
        services_.log.setStatusMessage(QStringLiteral("Powerup faded"));
    }
}

// --- the local player's shop side ---

QString Player::capacityText() const {
    return QString::number(totalPowerups()) + QStringLiteral(" / ") +
           QString::number(powerups_.capacity());
}

void Player::populatePowerupsForm() {
    if (!isLocal())
        return;
    ShopView& shop = services_.shop;
    // The shop starts from the stored, already rounded credits.
    shop.init(funds_);
    for (int i = 0; i < kNumPowerups; ++i)
        shop.have(i, powerups_.slot(i).count);
    shop.setCapacityText(capacityText());
}

void Player::purchaseItem(int itemNum) {
    // For example, holding 10 items with a capacity of 10 is refused, and the count changes only
    // in purchaseAccepted.
    if (totalPowerups() < powerups_.capacity()) {
        services_.sender.sendBuy(itemNum);
        return;
    }
    updateShopForm(QStringLiteral("Cannot purchase powerup, you have no where to store it.  "
                                  "Check your capacity, consider selling."));
    services_.sound.playSound(kSoundError);
}

void Player::sellItem(int itemNum) {
    services_.sender.sendSell(itemNum);
}

void Player::purchaseAccepted(int itemNum, int newQuant, double newFunds) {
    if (!isPowerupNum(itemNum))
        return;
    setFunds(newFunds);
    // The server's count replaces the local one as it is.
    powerups_.slot(itemNum).count = static_cast<std::int16_t>(newQuant);
    // A purchase also goes to the chat, while a sale is reported only on the shop's status line.
    services_.log.addChatLine(QStringLiteral("Item purchased"), PurposeServerMessage);
    updateShopForm(QStringLiteral("Item purchased"));
}

void Player::sellItemAccepted(int itemNum, int newQuant, double newFunds) {
    // Nothing was sold of an item the shop does not have: no success to report.
    if (!isPowerupNum(itemNum))
        return;
    powerups_.slot(itemNum).count = static_cast<std::int16_t>(newQuant);
    // The same setter as a purchase, so the window's credits and the shop's agree.
    setFunds(newFunds);
    updateShopForm(QStringLiteral("Item sold"));
}

void Player::updateShopForm(const QString& text) {
    ShopView& shop = services_.shop;
    // A hidden shop gets no update, and there is no later refresh from here.
    if (!shop.isShopVisible())
        return;
    shop.setStatusText(text);
    for (int i = 0; i < kNumPowerups; ++i)
        shop.have(i, powerups_.slot(i).count);
    // Whole credits, rounded down, written from the double itself: no integer conversion.
    shop.setFundsText(QString::number(std::floor(funds_), 'f', 0));
    shop.setCapacityText(capacityText());
    // Prices are coloured after the funds text has been written.
    shop.colourPrices();
}

} // namespace kv
