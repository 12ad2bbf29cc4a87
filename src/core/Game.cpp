/*
 * Holds the local player (slot -1) and the opponent slots (0 up). It maps slots to and from server
 * nodes and names, and works out screen geometry through a camera centred on the local player. It
 * also runs each connected pass's work. stepConnected moves and ticks the local player, then each
 * connected opponent, then paints the frame, then moves the particles. Particles always move after
 * the painting.
 */
#include "core/Game.h"

#include "core/Rounding.h"
#include "core/draw/Camera.h"
#include "core/draw/FramePainter.h"

#include <algorithm>
#include <cmath>

namespace kv {

Game::Game(const GameServices& services) : services_(services) {
    // Made once the log, tips and captures it works with stand.
    localPlayer_ = std::make_unique<Player>(*this, playerServices());
}

// --- colour names ---

void Game::initColourNames() {
    colourNames_ = {QStringLiteral("Red"),  QStringLiteral("Yellow"), QStringLiteral("Green"),
                    QStringLiteral("Cyan"), QStringLiteral("Blue"),   QStringLiteral("Purple")};
}

QString Game::colourName(int colour) const {
    if (colour < 0 || colour >= kNumColours)
        return {};
    return colourNames_[static_cast<std::size_t>(colour)];
}

// --- speed factor ---

double Game::getSpeedFactor() const {
    // Average paint time over the 10 ms pace, never below 1. An average of 25 ms gives 2.5, and
    // one of 6 ms gives 1.0.
    const double f = static_cast<double>(avgPaintTime_) / 10.0;
    return f < 1.0 ? 1.0 : f;
}

// --- players ---

PlayerServices Game::playerServices() {
    return PlayerServices{clock(), random(),  view(), shop(), sender(),
                          sound(), sprites(), log_,   tips_,  captures_};
}

Player& Game::addPlayerSlot() {
    players_.push_back(std::make_unique<Player>(*this, playerServices()));
    return *players_.back();
}

Player* Game::playerByNum(int num) {
    if (num == -1)
        return localPlayer_.get();
    // Any slot other than -1 or 0 to numPlayers() - 1 gives null, so callers must check the
    // result.
    if (num >= 0 && num < numPlayers())
        return players_[static_cast<std::size_t>(num)].get();
    return nullptr;
}

// --- camera and geometry ---

Camera Game::camera() const {
    return makeCamera(canvas().width(), canvas().height(), getLocalPlayerPos());
}

Point2D Game::getScreenCentre() const {
    return camera().centre;
}

Point2D Game::worldToScreen(Point2D world) const {
    return toScreen(camera(), world);
}

bool Game::isOnScreen(Point2D world) const {
    return kv::isOnScreen(camera(), world);
}

float Game::getDistance(Point2D a, Point2D b) {
    return pointDistance(a, b);
}

// The y difference is origin minus target. A zero difference is nudged to 0.0001 so the division
// stays finite.
Direction Game::getDirection(Point2D origin, Point2D target) {
    const float dx = target.x - origin.x;
    float dy = origin.y - target.y;
    if (dy == 0.0f)
        dy = 0.0001f;
    const auto quotient = static_cast<float>(dx / dy);
    // The arc tangent in double precision, then rounded: the single-precision function
    // differs in the last bit for some positions, enough to change the rounded mouse angle.
    const auto arc = static_cast<float>(std::atan(static_cast<double>(quotient)));
    Direction d;
    // The unsigned arc tangent is scaled so that a full turn is 350 units, which keeps the angle
    // within 0 to 87.5 per quadrant. For dx = 1 and dy = 1, atan is 0.785 and the angle is 43.75.
    // The quadrant then carries the side.
    d.angle = static_cast<float>(std::fabs(static_cast<double>(arc)) * 350.0 / 6.283185308);
    if (target.x >= origin.x)
        d.quadrant = target.y <= origin.y ? 1 : 4;
    else
        d.quadrant = target.y <= origin.y ? 2 : 3;
    return d;
}

// --- player lookups ---

std::optional<int> Game::getNumByNode(std::int16_t node) const {
    // The local player matches on node alone, even when disconnected. Opponents match only while
    // connected, and the first match wins.
    if (localPlayer_->serverNode() == node)
        return -1;
    for (int i = 0; i < numPlayers(); ++i) {
        const Player& p = player(i);
        if (p.serverNode() == node && p.isConnected())
            return i;
    }
    return std::nullopt;
}

std::optional<int> Game::getNumByName(const QString& name) const {
    // The name match ignores case and looks only at connected opponents, never the local player.
    const QString wanted = name.toLower();
    for (int i = 0; i < numPlayers(); ++i) {
        const Player& p = player(i);
        if (p.isConnected() && p.name().toLower() == wanted)
            return i;
    }
    return std::nullopt;
}

std::int16_t Game::getNodeByNum(int num) const {
    if (num == -1)
        return localPlayer_->serverNode();
    if (num >= 0 && num < numPlayers() && player(num).isConnected())
        return player(num).serverNode();
    // 0 for an unknown slot or a disconnected opponent.
    return 0;
}

QString Game::getNameByNum(int num) const {
    if (num == -1)
        return localPlayer_->name();
    // Unlike getNodeByNum, an opponent's name is returned even after it disconnects.
    if (num >= 0 && num < numPlayers())
        return player(num).name();
    return {};
}

// --- frame loop work ---

void Game::stepConnected() {
    Player& self = localPlayer();
    if (self.isConnected()) {
        self.move();
        self.tickPowerups();
    }
    // The count is read once, so slots added while the loop runs are first stepped on the next
    // pass.
    const int count = numPlayers();
    for (int i = 0; i < count; ++i) {
        Player& p = player(i);
        if (p.isConnected()) {
            p.moveAsOpponent();
            p.tickPowerups();
        }
    }
    paintFrame();
    // The menu mark is read once a pass, not once a quark.
    particles_.move(particleScene(), isQuarkStars());
}

void Game::paintFrame() {
    kv::paintFrame(*this);
}

int Game::recordPaintTime(std::uint32_t ms) {
    // The history shifts one place, so the newest time sits at index 0. Each time is capped at
    // 1,000,000 ms. The mean is rounded half to even, so a mean of 12.5 gives 12.
    for (std::size_t i = paintTimes_.size() - 1; i >= 1; --i)
        paintTimes_[i] = paintTimes_[i - 1];
    paintTimes_[0] = static_cast<int>(std::min<std::uint32_t>(ms, 1000000));
    long long sum = 0;
    for (int t : paintTimes_)
        sum += t;
    return static_cast<int>(
        roundHalfEven(static_cast<double>(sum) / static_cast<double>(paintTimes_.size())));
}

// --- captures and tails ---

void Game::killPlayerTail(int slot, int num) {
    if (Player* p = playerByNum(slot))
        p->killTail(num);
}

// --- particles ---

ParticleScene Game::particleScene() {
    return {random(), camera(), getSpeedFactor()};
}

void Game::createQuarks() {
    particles_.createQuarks(particleScene());
}

void Game::setQuarkKind(std::uint8_t kind) {
    particles_.setQuarkKind(kind, particleScene());
}

void Game::spawnExplosion(Point2D pos, int count) {
    particles_.explosionParticles.spawn(pos, count, particleScene());
}

bool Game::isQuarkStars() const {
    return view().isMenuChecked(MenuMark::QuarkStars);
}

bool Game::flipCoin() {
    return kv::flipCoin(random());
}

// --- canvas looks ---

void Game::showTitleScreen() {
    view().setCanvasPointerHidden(false);
    // When the picture cannot be read, the canvas keeps whatever background it had. titlePicture_
    // holds the converted image because the canvas is given only a pointer to it.
    QImage picture(programFolder() + QStringLiteral("/kvnt.jpg"));
    if (!picture.isNull()) {
        titlePicture_ = picture.convertToFormat(QImage::Format_RGB32);
        canvas().setBackgroundPicture(&titlePicture_);
    }
    canvas().clear();
    canvas().refresh();
    view().setConnectAreaVisible(true);
    for (int i = 0; i < kNumColours; ++i) {
        Surface& box = view().capsBox(i);
        box.clear();
        box.refresh();
        view().setUserName(i, QString());
        view().setUserNameBackground(i, ColourRGB{0, 0, 0});
        // The row's kills go with its name: no count is left beside an empty row.
        view().setKillsText(i, QString());
    }
}

void Game::showGameScreen() {
    // Drops the pointer to the title picture, so the game canvas no longer draws over it.
    canvas().setBackgroundPicture(nullptr);
    view().setCanvasPointerHidden(true);
    view().setConnectAreaVisible(false);
}

} // namespace kv
