#pragma once

#include "core/Tail.h"
#include "core/Types.h"
#include "core/ports/Clock.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv {

// One player's tail: its pieces, oldest first, each numbered by its place, and the clock that
// ages them. No drawing, no captures: the owner carries out what an expired piece leaves.
class TailSet {
public:
    int count() const { return static_cast<int>(pieces_.size()); }
    bool empty() const { return pieces_.empty(); }
    const Tail& at(int i) const { return pieces_[static_cast<std::size_t>(i)]; }

    // Adds a piece at the end, numbered by its place.
    void add(Tail piece);
    // Removes the piece `num` (if any) and renumbers the pieces after it.
    void remove(int num);
    // The id of piece `num`; empty when there is no such piece.
    QString idOf(int num) const;
    // The number of the piece with that id, or of the first one lying exactly at `pt`; -1 when
    // none does.
    int numById(const QString& id) const;
    int numByPos(Point2D pt) const;

    // Ages every piece once at tick `now` (nothing in the tick the last ageing ran in). The
    // pieces that expire are handed to `onExpired` in their order, then go together, the
    // others moving down and renumbered in one pass.
    template <typename OnExpired> void age(std::uint32_t now, OnExpired onExpired);

private:
    // Keeps the pieces not listed in expired_, in order, renumbered.
    void dropExpired();

    std::vector<Tail> pieces_;
    std::vector<std::size_t> expired_; // scratch of one ageing
    std::uint32_t lastAgeTick_ = 0;
    bool ageClockStarted_ = false;
};

template <typename OnExpired> void TailSet::age(std::uint32_t now, OnExpired onExpired) {
    if (!ageClockStarted_) {
        ageClockStarted_ = true;
        lastAgeTick_ = now;
    }
    if (ticksBetween(lastAgeTick_, now) == 0)
        return;
    expired_.clear();
    for (std::size_t i = 0; i < pieces_.size(); ++i)
        if (pieces_[i].age(now))
            expired_.push_back(i);
    if (!expired_.empty()) {
        for (std::size_t i : expired_)
            onExpired(static_cast<const Tail&>(pieces_[i]));
        dropExpired();
    }
    lastAgeTick_ = now;
}

} // namespace kv
