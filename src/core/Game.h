#pragma once

#include "core/BorderPulse.h"
#include "core/Captures.h"
#include "core/MessageFonts.h"
#include "core/MessageLog.h"
#include "core/ParticlePools.h"
#include "core/Player.h"
#include "core/PlayerDirectory.h"
#include "core/PlayerWorld.h"
#include "core/Sprites.h"
#include "core/Survival.h"
#include "core/Tips.h"
#include "core/Types.h"
#include "core/draw/Camera.h"
#include "core/ports/Clock.h"
#include "core/ports/GameSender.h"
#include "core/ports/GameView.h"
#include "core/ports/Random.h"
#include "core/ports/ShopView.h"
#include "core/ports/SoundPlayer.h"
#include "core/ports/Surface.h"

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

// What the game core works through: time, randomness, the two drawing surfaces, the window,
// the shop window, the protocol writer, sound, the built-in pictures and the program's folder.
struct GameServices {
    Clock& clock;
    Random& random;
    Surface& canvas;
    Surface& radar;
    GameView& view;
    ShopView& shop;
    GameSender& sender;
    SoundPlayer& sound;
    const Sprites& sprites;
    QString programFolder;
};

// The game world and everything the frame loop moves and paints: the local player, the
// opponents, the message log, the camera and the paint-time average behind the speed factor.
class Game final : public PlayerDirectory, public PlayerWorld {
public:
    explicit Game(const GameServices& services);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Clock& clock() const { return services_.clock; }
    Random& random() const { return services_.random; }
    Surface& canvas() const { return services_.canvas; }
    Surface& radar() const { return services_.radar; }
    GameView& view() const { return services_.view; }
    ShopView& shop() const { return services_.shop; }
    GameSender& sender() const { return services_.sender; }
    SoundPlayer& sound() const { return services_.sound; }
    const Sprites& sprites() const { return services_.sprites; }
    const QString& programFolder() const { return services_.programFolder; }

    // --- colour names ---
    void initColourNames();
    // The name of a colour index 0..5; empty for any other index.
    QString colourName(int colour) const;

    // --- speed factor ---
    // The average paint time in milliseconds over the last 101 frames.
    int avgPaintTime() const { return avgPaintTime_; }
    void setAvgPaintTime(int ms) { avgPaintTime_ = ms; }
    // avgPaintTime / 10, never below 1.0.
    double getSpeedFactor() const override;

    // --- players ---
    Player& localPlayer() { return *localPlayer_; }
    const Player& localPlayer() const { return *localPlayer_; }
    int numPlayers() const { return static_cast<int>(players_.size()); }
    Player& player(int slot) { return *players_[static_cast<std::size_t>(slot)]; }
    const Player& player(int slot) const { return *players_[static_cast<std::size_t>(slot)]; }
    // Appends a fresh opponent slot and returns it; slots live for the rest of the run.
    Player& addPlayerSlot();
    // The local player for num -1, the opponent in that slot, or nothing.
    Player* playerByNum(int num) override;

    // --- camera and geometry (world and canvas units) ---
    // The camera now: the canvas size and the local player's position.
    Camera camera() const override;
    Point2D getScreenCentre() const;
    Point2D worldToScreen(Point2D world) const;
    bool isOnScreen(Point2D world) const;
    Point2D getLocalPlayerPos() const { return localPlayer_->getPos(); }
    static float getDistance(Point2D a, Point2D b);
    static Direction getDirection(Point2D origin, Point2D target);

    // --- mouse state ---
    void setMousePos(float x, float y) { mousePos_ = {x, y}; }
    Point2D getMousePos() const override { return mousePos_; }
    std::int16_t getMouseAngle() const override { return mouseAngle_; }
    std::int16_t getMouseQuadrant() const override { return mouseQuadrant_; }
    void setAim(std::int16_t angle, std::int16_t quadrant) {
        mouseAngle_ = angle;
        mouseQuadrant_ = quadrant;
    }

    // --- player lookups ---
    // The num of the player with that node (-1 for the local player), or nothing when no
    // connected player has it: a message about a departed player is then ignored.
    std::optional<int> getNumByNode(std::int16_t node) const override;
    // The slot of the connected opponent with that name (case ignored), or nothing.
    std::optional<int> getNumByName(const QString& name) const;
    // The node of a num; 0 when there is no such connected player.
    std::int16_t getNodeByNum(int num) const;
    // The name of a num (also of a departed opponent); empty when there is no such slot.
    QString getNameByNum(int num) const;

    // --- frame loop work ---
    // One connected pass: moves the players, paints a frame and moves the particles.
    void stepConnected();
    // One frame in the fixed order of core/draw/FramePainter.
    void paintFrame();
    // Records one frame's drawing time; returns the new average over the last 101 frames.
    int recordPaintTime(std::uint32_t ms);

    // --- canvas looks ---
    void showTitleScreen();
    void showGameScreen();

    MessageLog& log() { return log_; }
    Tips& tips() { return tips_; }
    // The colour and size of each message purpose, read from the settings at start.
    MessageFonts& fonts() { return fonts_; }
    const MessageFonts& fonts() const { return fonts_; }

    // --- frame painting state ---
    // The drawing times of the last 101 frames, newest first.
    const std::array<int, 101>& paintTimes() const { return paintTimes_; }
    // The world border's pulse, stepped once a frame.
    BorderPulse& borderPulse() { return borderPulse_; }

    // The text of the last round-over message taken (shown by the shop).
    const QString& roundOverText() const { return roundOverText_; }
    void setRoundOverText(const QString& text) { roundOverText_ = text; }

    // --- captures and tails ---
    Captures& captures() { return captures_; }
    // Removes piece `num` from the tail of the player `slot` (-1 = local player).
    void killPlayerTail(int slot, int num);
    // Scratch space for the segments of one tail.
    std::vector<LineSegment>& segmentBuffer() { return segmentBuffer_; }

    // --- particles ---
    ParticlePools& particles() override { return particles_; }
    // What particle motion reads of the world now.
    ParticleScene particleScene();
    // Replaces the background quarks around the local player.
    void createQuarks() override;
    // Turns every background quark into `kind` where it stands (the console's "quarktype").
    void setQuarkKind(std::uint8_t kind);
    // Debris for a dying player with `count` captures at `pos`.
    void spawnExplosion(Point2D pos, int count) override;
    // True when the background objects are shown as stars.
    bool isQuarkStars() const;
    // A random true or false (true slightly less than half of the time).
    bool flipCoin();

    // --- survival mode ---
    Survival& survival() override { return survival_; }

private:
    // What each player works through.
    PlayerServices playerServices();

    GameServices services_;
    std::array<QString, kNumColours> colourNames_;
    int avgPaintTime_ = 0;
    Point2D mousePos_;
    std::int16_t mouseAngle_ = 0;
    std::int16_t mouseQuadrant_ = 0;
    std::unique_ptr<Player> localPlayer_;
    std::vector<std::unique_ptr<Player>> players_;
    MessageFonts fonts_;
    MessageLog log_{fonts_};
    Tips tips_;
    QImage titlePicture_;
    QString roundOverText_;
    std::array<int, 101> paintTimes_{};
    BorderPulse borderPulse_;
    Captures captures_{*this, log_};
    std::vector<LineSegment> segmentBuffer_;
    ParticlePools particles_;
    Survival survival_;
};

} // namespace kv
