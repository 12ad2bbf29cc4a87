/*
 * Keeps the captures the server reports and decides when each one shows. When the winner has no
 * tail piece exactly at the capture point, the capture happens at once. Otherwise it waits in a
 * pending record for that winner and point, which holds the id of the winner's piece there.
 * triggerKillerTail later finds the record by winner and piece id, and doKillerTail carries out
 * every victim in it. Slot -1 is the local player throughout.
 */
#include "core/Captures.h"

#include "core/MessageLog.h"
#include "core/NumberText.h"
#include "core/Player.h"
#include "core/PlayerDirectory.h"

namespace kv {

QString Captures::keyFor(float x, float y) {
    return QLatin1Char('(') + formatSingle(x) + QLatin1Char(',') + formatSingle(y) +
           QLatin1Char(')');
}

void Captures::addKillerTail(std::int16_t winnerNode, std::int16_t victimNode, float x, float y) {
    const std::optional<int> winner = players_.getNumByNode(winnerNode);
    const std::optional<int> victim = players_.getNumByNode(victimNode);
    if (!winner || !victim)
        return;
    Player* w = players_.playerByNum(*winner);
    if (!w)
        return;
    // -1 means the winner has no piece exactly at (x, y), so nothing is left to wait for and the
    // capture happens now.
    const int t = w->getTailNumByPos({x, y});
    if (t == -1) {
        doCapture(*winner, *victim);
        return;
    }
    const QString id = w->getTailID(t);
    const QString key = keyFor(x, y);
    for (KillerTail& k : killerTails_) {
        // A later capture at the same point by the same winner joins the existing record and keeps
        // that record's first tailID. When the record is full, the oldest victim is dropped: the
        // 65th victim pushes out the first.
        if (k.key == key && k.winner == *winner) {
            if (k.victims.size() >= kMaxVictims)
                k.victims.erase(k.victims.begin());
            k.victims.push_back(*victim);
            return;
        }
    }
    killerTails_.push_back(KillerTail{*winner, id, {*victim}, key});
}

void Captures::triggerKillerTail(int slot, const QString& tailID) {
    const int i = findKillerTail(slot, tailID);
    if (i > -1)
        doKillerTail(i);
}

int Captures::findKillerTail(int winner, const QString& tailID) const {
    for (std::size_t i = 0; i < killerTails_.size(); ++i) {
        if (killerTails_[i].tailID == tailID && killerTails_[i].winner == winner)
            return static_cast<int>(i);
    }
    return -1;
}

void Captures::doKillerTail(int index) {
    if (index < 0 || index >= static_cast<int>(killerTails_.size()))
        return;
    // Taken out first: carrying it out must not see it again.
    const KillerTail record = killerTails_[static_cast<std::size_t>(index)];
    killerTails_.erase(killerTails_.begin() + index);
    for (int victim : record.victims)
        doCapture(record.winner, victim);
}

void Captures::doCapture(int winner, int victim) {
    Player* w = players_.playerByNum(winner);
    Player* v = players_.playerByNum(victim);
    if (!w || !v || !w->isConnected() || !v->isConnected())
        return;
    log_.addChatLine(w->name() + QStringLiteral(" has captured ") + v->name(),
                     PurposeServerMessage);
    v->die();
    const int c = v->colour();
    // Slot -1 is the local player, so only the local player sees these centre messages.
    if (victim == -1)
        log_.setStatusMessage(QStringLiteral("You have been captured!"));
    w->receiveCapture(c);
    if (winner == -1)
        log_.setStatusMessage(QStringLiteral("You have captured ") + v->name());
}

} // namespace kv
