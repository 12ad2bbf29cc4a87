#pragma once

#include "core/Types.h"

#include <QString>

#include <cstdint>

namespace kv {

// One piece of a player's tail: where it lies, whose it is, its number in the owner's tail, its
// id and its age in hundredths of a second. It ages by the tick counter and expires above 200.
class Tail {
public:
    static constexpr int kMaxAge = 200;

    // Sets the piece up at `pt` for the player `owner` (-1 = local player) with a fresh id.
    void init(int num, int owner, Point2D pt, const QString& tailID);

    const QString& tailID() const { return tailID_; }
    int num() const { return num_; }
    void setNum(int num) { num_ = num; }
    int owner() const { return owner_; }
    Point2D getPos() const { return pos_; }
    int getAge() const { return ageCount_; }
    bool isCharged() const { return isCharged_; }
    void setCharged(bool charged) { isCharged_ = charged; }

    // One ageing step at tick count `now`; true when the piece has passed its age limit and
    // must expire. The first call only starts the piece's clock, and so does a call after a
    // pause of more than 32 seconds. Gaps of 10 ms or less add up until they exceed 10 ms.
    bool age(std::uint32_t now);

    // The piece's colour for an owner colour 0..5, faded by its age; black for other colours.
    ColourRGB getColour(int ownerColour) const;

private:
    int num_ = 0;
    int ageCount_ = 0;
    int owner_ = 0;
    Point2D pos_;
    QString tailID_;
    bool isCharged_ = false;
    std::uint32_t lastTick_ = 0;
    bool clockStarted_ = false;
};

} // namespace kv
