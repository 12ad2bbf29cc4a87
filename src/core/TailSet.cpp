/*
 * Keeps a tail's pieces in a vector whose index matches each piece's num, renumbering after every
 * removal so that lookups by number index the vector directly.
 */
#include "core/TailSet.h"

#include <utility>

namespace kv {

void TailSet::add(Tail piece) {
    piece.setNum(count());
    pieces_.push_back(std::move(piece));
}

void TailSet::remove(int num) {
    // An out-of-range number is ignored rather than erased.
    if (num < 0 || num >= count())
        return;
    pieces_.erase(pieces_.begin() + num);
    for (int i = num; i < count(); ++i)
        pieces_[static_cast<std::size_t>(i)].setNum(i);
}

QString TailSet::idOf(int num) const {
    if (num < 0 || num >= count())
        return {};
    return at(num).tailID();
}

int TailSet::numById(const QString& id) const {
    for (int i = 0; i < count(); ++i)
        if (at(i).tailID() == id)
            return i;
    return -1;
}

int TailSet::numByPos(Point2D pt) const {
    for (int i = 0; i < count(); ++i)
        if (at(i).getPos() == pt)
            return i;
    return -1;
}

// One compaction pass that walks expired_ with a single cursor, so it relies on expired_ being
// ascending, as age() fills it; pieces 0..4 with expired_ {1,3} keep 0, 2 and 4, renumbered 0, 1
// and 2.
void TailSet::dropExpired() {
    std::size_t kept = 0;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        if (next < expired_.size() && expired_[next] == i) {
            ++next;
            continue;
        }
        // The guard avoids moving a piece onto itself.
        if (kept != i)
            pieces_[kept] = std::move(pieces_[i]);
        pieces_[kept].setNum(static_cast<int>(kept));
        ++kept;
    }
    pieces_.resize(kept);
}

} // namespace kv
