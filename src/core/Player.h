#pragma once

#include "core/LocalSteering.h"
#include "core/Motion.h"
#include "core/OpponentPath.h"
#include "core/PlayerWorld.h"
#include "core/PowerupSet.h"
#include "core/Tail.h"
#include "core/TailSet.h"
#include "core/Types.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace kv {

class Game;
struct LineSegment;

// One player, the local one (num -1) or an opponent (num = slot in the opponents' array).
// A fresh object has every field zero, empty or false; init sets it up. A player moves and sends
// for itself and owns its tail pieces; core/draw/PlayerPainter draws it.
class Player {
public:
    // Reads and tells the world through `world`; works through `services`.
    Player(PlayerWorld& world, const PlayerServices& services)
        : world_(world), services_(services) {}

    // --- lifecycle ---
    // Sets the player up for a login (local) or a join (opponent). Position, speed, tail,
    // captures list and lag stay as they were. A colour outside 0..5 fails (std::out_of_range)
    // at the step that shows the kills, after the colour, number and credits are set.
    void init(int colour, int num, std::int16_t serverNode, const QString& name);
    void setAlive(bool alive);
    void respawn();
    // Dead; the capture sound when on screen; debris for the players it had captured.
    void die();

    int colour() const { return colour_; }
    int num() const { return num_; }
    std::int16_t serverNode() const { return serverNode_; }
    const QString& name() const { return name_; }
    Point2D getPos() const { return motion_.pos; }
    void setPos(Point2D pos) { motion_.pos = pos; }
    Point2D prevPos() const { return motion_.prevPos; }
    Point2D getSpeed() const { return motion_.speed; }
    bool isConnected() const { return connected_; }
    void setConnected(bool connected) { connected_ = connected; }
    bool isAlive() const { return alive_; }
    bool breaks() const { return breaks_; }
    void toggleBreaks() { breaks_ = !breaks_; }
    bool firstWaypoint() const { return path_.firstWaypoint(); }
    // Frame width of the player sprite, in canvas units.
    float getWidth() const;

    // --- credits, kills, ping ---
    double funds() const { return funds_; }
    // Rounded half-even; the local player's credits are shown in the window.
    void setFunds(double funds);
    int kills() const { return kills_; }
    void setKills(int kills);
    void displayKills();
    const std::vector<int>& captures() const { return captures_; }
    // This player captured a player of colour `colour`.
    void receiveCapture(int colour);
    void receivePing(std::int32_t serverTime);
    void receiveLatencyReport(std::int32_t serverLag);
    std::int32_t getLag() const { return lag_; }
    std::int32_t serverLag() const { return serverLag_; }

    // --- movement ---
    // One step of the local player: brakes, steering by the mouse, walls, position reports.
    void move();
    // One step of an opponent along the points the server sent.
    void moveAsOpponent();
    // The most points an opponent's queue holds; a further point drops the oldest.
    static constexpr std::size_t kMaxWaypoints = OpponentPath::kMaxWaypoints;
    // Queues a point from the server; the first one after init places the player.
    void addWaypoint(Point2D pt);
    const std::deque<Point2D>& waypoints() const { return path_.waypoints(); }
    void setSpeed(Point2D speed) { motion_.speed = speed; }

    // --- tail ---
    // Lays a tail piece at `pt` (nothing while dead).
    void addTail(Point2D pt);
    void killTail(int tailNum);
    QString getTailID(int tailNum) const;
    int getTailNumByID(const QString& id) const;
    // Index of the first piece lying exactly at `pt`; -1 when none does.
    int getTailNumByPos(Point2D pt) const;
    int tailCount() const { return tails_.count(); }
    const Tail& tail(int i) const { return tails_.at(i); }
    // Ages every piece once; expired pieces carry out their captures and go.
    void ageTails();
    // Carries out the captures now due on every piece but the newest (once a frame, after the
    // tail is drawn).
    void triggerDueCaptures();

    // --- powerups ---
    int totalPowerups() const;
    int capacity() const { return powerups_.capacity(); }
    PowerupSlot& powerup(int slot) { return powerups_.slot(slot); }
    const PowerupSlot& powerup(int slot) const { return powerups_.slot(slot); }
    // The local player's wish to fire a powerup; checked here, decided by the server.
    void requestActivatePowerup(int powerupNum);
    // The server started powerup 0..5 (one item used up; the EMP never runs); the local player
    // also gets its centre text and sound. A running one, or another number, is ignored.
    void activatePowerup(int powerupNum);
    // The server ended powerup 0..5: a log line for 0..4; the local player's sound stops.
    void unactivatePowerup(int powerupNum);
    // Counts the running powerups down once per new second of the clock.
    void tickPowerups();

    // --- the local player's shop side ---
    // Fills the shop window with the credits, the six counts and the capacity line.
    void populatePowerupsForm();
    // Asks the server for one item of 0..5, when there is room for it; else the shop says why.
    void purchaseItem(int itemNum);
    // Asks the server to buy one item back.
    void sellItem(int itemNum);
    // The server's confirmations of a purchase and a sale: the item's new count and the new
    // credits. An item outside 0..5 is ignored.
    void purchaseAccepted(int itemNum, int newQuant, double newFunds);
    void sellItemAccepted(int itemNum, int newQuant, double newFunds);

    // --- sprite animation ---
    // The ball's animation frame 0..3.
    int animFrame() const { return animFrame_; }
    // One frame's step of the animation: to and fro over the four frames, at a pace scaled by
    // the speed factor.
    void stepAnimation(double speedFactor);

    bool hasValidColour() const { return colour_ >= 0 && colour_ < kNumColours; }

private:
    bool isLocal() const { return num_ == -1; }
    // The shop window's labels from this player, with `text` on its status line (while shown).
    void updateShopForm(const QString& text);
    QString capacityText() const;
    void sendPosition();
    QString makeTailID() const;

    PlayerWorld& world_;
    PlayerServices services_;

    int colour_ = 0;
    int num_ = 0;
    std::int16_t serverNode_ = 0;
    QString name_;
    Motion motion_;
    bool connected_ = false;
    std::int32_t lag_ = 0;
    std::int32_t serverLag_ = 0;
    std::uint32_t pingTick_ = 0;
    bool breaks_ = false;
    bool alive_ = false;
    std::vector<int> captures_;
    int kills_ = 0;
    double funds_ = 0.0;

    // The roles a player composes: the local player's steering, an opponent's path, the tail,
    // the powerups.
    LocalSteering steering_;
    OpponentPath path_;
    TailSet tails_;
    PowerupSet powerups_;

    // State of single operations, never reset.
    bool animReverse_ = false;
    int animFrame_ = 0;
    int animTick_ = 0;
};

} // namespace kv
