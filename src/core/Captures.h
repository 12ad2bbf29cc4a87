#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv {

class MessageLog;
class PlayerDirectory;

// A capture the server reported that waits on the winner's tail piece at the capture point.
struct KillerTail {
    int winner = 0;           // slot of the capturer (-1 = local player)
    QString tailID;           // id of the winner's piece at the capture point
    std::vector<int> victims; // slots of the captured players, in arrival order
    QString key;              // the capture point, "(x,y)"
};

// The captures decided by the server and how they are carried out: at once when the winner has
// no piece exactly at the capture point, else as soon as that piece is no longer the winner's
// newest or expires.
class Captures {
public:
    // The most victims one pending capture keeps; a further one drops the oldest. A capture
    // takes each opponent at most once and games have a few dozen players at the very most.
    static constexpr std::size_t kMaxVictims = 64;

    // Finds winners and victims in `players`; tells of each capture in `log`.
    Captures(PlayerDirectory& players, MessageLog& log) : players_(players), log_(log) {}

    // A capture message. Ignored when either node names no player.
    void addKillerTail(std::int16_t winnerNode, std::int16_t victimNode, float x, float y);
    // Carries out the capture waiting on the piece `tailID` of the player `slot`, if any.
    void triggerKillerTail(int slot, const QString& tailID);
    // Index of the first pending capture of that winner on that piece; -1 when none.
    int findKillerTail(int winner, const QString& tailID) const;
    // Carries out the pending capture at `index` and drops it; the winner's other pending
    // captures stay and come due with their own pieces.
    void doKillerTail(int index);
    // Shows one capture: log line, the victim's death, the winner's kills and icon and the
    // centre messages. Skipped when the winner or the victim is no longer connected.
    void doCapture(int winner, int victim);

    const std::vector<KillerTail>& pending() const { return killerTails_; }

    // The key of a capture point: "(" x "," y ")".
    static QString keyFor(float x, float y);

private:
    PlayerDirectory& players_;
    MessageLog& log_;
    std::vector<KillerTail> killerTails_;
};

} // namespace kv
