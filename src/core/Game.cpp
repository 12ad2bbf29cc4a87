#include "core/Game.h"

#include <cmath>

namespace kv {

Game::Game(const GameServices& services)
    : services_(services), localPlayer_(std::make_unique<Player>(*this)), log_(*this) {}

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
    const double f = static_cast<double>(avgPaintTime_) / 10.0;
    return f < 1.0 ? 1.0 : f;
}

// --- players ---

Player& Game::addPlayerSlot() {
    players_.push_back(std::make_unique<Player>(*this));
    return *players_.back();
}

Player* Game::playerByNum(int num) {
    if (num == -1)
        return localPlayer_.get();
    if (num >= 0 && num < numPlayers())
        return players_[static_cast<std::size_t>(num)].get();
    return nullptr;
}

// --- camera and geometry ---

Point2D Game::getScreenCentre() const {
    return {static_cast<float>(canvas().width() / 2), static_cast<float>(canvas().height() / 2)};
}

Point2D Game::worldToScreen(Point2D world) const {
    const Point2D c = getScreenCentre();
    const Point2D l = getLocalPlayerPos();
    return {c.x - (l.x - world.x), c.y - (l.y - world.y)};
}

bool Game::isOnScreen(Point2D world) const {
    const Point2D s = worldToScreen(world);
    return s.x >= 0.0f && s.x <= static_cast<float>(canvas().width()) && s.y >= 0.0f &&
           s.y <= static_cast<float>(canvas().height());
}

float Game::getDistance(Point2D a, Point2D b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

Direction Game::getDirection(Point2D origin, Point2D target) {
    const float dx = target.x - origin.x;
    float dy = origin.y - target.y;
    if (dy == 0.0f)
        dy = 0.0001f;
    const auto quotient = static_cast<float>(dx / dy);
    const auto arc = static_cast<float>(std::atan(quotient));
    Direction d;
    d.angle = static_cast<float>(std::fabs(static_cast<double>(arc)) * 350.0 / 6.283185308);
    if (target.x >= origin.x)
        d.quadrant = target.y <= origin.y ? 1 : 4;
    else
        d.quadrant = target.y <= origin.y ? 2 : 3;
    return d;
}

// --- player lookups ---

std::optional<int> Game::getNumByNode(std::int16_t node) const {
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
    return 0;
}

QString Game::getNameByNum(int num) const {
    if (num == -1)
        return localPlayer_->name();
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
    const int count = numPlayers();
    for (int i = 0; i < count; ++i) {
        Player& p = player(i);
        if (p.isConnected()) {
            p.moveAsOpponent();
            p.tickPowerups();
        }
    }
    paintFrame();
}

void Game::paintFrame() {
    canvas().clear();
    radar().clear();
    log_.clearOverlayText();
    log_.paintMessages();
    log_.paintStatusMessage();
    canvas().refresh();
    radar().refresh();
}

// --- canvas looks ---

void Game::showTitleScreen() {
    view().setCanvasPointerHidden(false);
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
    }
}

void Game::showGameScreen() {
    canvas().setBackgroundPicture(nullptr);
    view().setCanvasPointerHidden(true);
    view().setConnectAreaVisible(false);
}

} // namespace kv
