/*
 * Stores the playfield's particles and runs one frame of motion over them. ExplosionPool only
 * marks pieces during a walk (retire) and compacts them afterwards (dropRetired). NetParticlePool
 * keeps three views in step: the slots, a bitset of spawned slots with a lowestFree_ lower bound,
 * and a hash from id to the ordered set of slots holding it. newSlot, setId and setSpawned each
 * update their part, so add calls them in that order.
 */
#include "core/ParticlePools.h"

#include <algorithm>
#include <bit>

namespace kv {

// --- explosion debris ---

void ExplosionPool::spawn(Point2D pos, int count, const ParticleScene& scene) {
    // Each piece's num is its vector index, which dropRetired keeps true.
    for (int i = 0; i < count && items_.size() < kMaxDebris; ++i) {
        Particle& p = items_.emplace_back();
        p.init(static_cast<int>(items_.size() - 1), KindDebris, pos.x, pos.y, scene);
    }
}

void ExplosionPool::retire(std::size_t index) {
    if (index < items_.size())
        retired_.push_back(index);
}

void ExplosionPool::dropRetired() {
    if (retired_.empty())
        return;
    // Sorting and removing duplicates lets a piece retired twice be skipped once. Example: five
    // pieces, retired {3, 1, 1} become {1, 3}. Piece 2 moves to 1 and piece 4 moves to 2, leaving
    // three pieces. Compaction starts at the lowest retired index because nothing before it moves.
    std::sort(retired_.begin(), retired_.end());
    retired_.erase(std::unique(retired_.begin(), retired_.end()), retired_.end());
    std::size_t out = retired_.front();
    std::size_t next = 0;
    for (std::size_t in = retired_.front(); in < items_.size(); ++in) {
        if (next < retired_.size() && retired_[next] == in) {
            ++next;
            continue;
        }
        if (out != in)
            items_[out] = std::move(items_[in]);
        items_[out].num = static_cast<int>(out);
        ++out;
    }
    items_.resize(out);
    retired_.clear();
}

// --- server balls ---

std::optional<int> NetParticlePool::newSlot() {
    const int n = size();
    for (int w = lowestFree_ / 64; w < static_cast<int>(spawnedBits_.size()); ++w) {
        std::uint64_t freeBits = ~spawnedBits_[static_cast<std::size_t>(w)];
        // Bits below lowestFree_ in its own word are masked off. Example: lowestFree_ 70 starts at
        // word 1 with its lowest 6 bits cleared.
        if (w == lowestFree_ / 64)
            freeBits &= ~std::uint64_t{0} << (lowestFree_ % 64);
        if (freeBits == 0)
            continue;
        const int i = w * 64 + std::countr_zero(freeBits);
        // A free bit at or past n lies in the unused tail of the last word, so no existing slot is
        // free and a new one is appended.
        if (i < n)
            return i;
        break;
    }
    if (n >= kMaxSlots)
        return std::nullopt;
    slots_.emplace_back();
    if (spawnedBits_.size() * 64 < slots_.size())
        spawnedBits_.push_back(0);
    // A new slot's id is empty, so it is filed under the empty key, where setId can find and move
    // it.
    slotsById_[QString()].insert(n);
    return n;
}

bool NetParticlePool::add(const QString& id, int colour, float x, float y, float speedX,
                          float speedY) {
    if (colour < 0 || colour > 255 || id.size() > kMaxIdLength)
        return false;
    const std::optional<int> s = newSlot();
    if (!s)
        return false;
    // setId must come before initNormal: it reads the slot's old id to take the slot out of that
    // id's set, and initNormal overwrites the id.
    setId(*s, id);
    slot(*s).initNormal(*s, id, colour, x, y, speedX, speedY);
    setSpawned(*s, true);
    return true;
}

void NetParticlePool::move(const QString& id, float x, float y) {
    if (const std::optional<int> s = find(id))
        slot(*s).addWaypoint({x, y});
}

void NetParticlePool::remove(const QString& id) {
    if (const std::optional<int> s = find(id)) {
        // The id stays in slotsById_, so find still returns this slot and move keeps queuing its
        // points.
        slot(*s).spawned = false;
        setSpawned(*s, false);
    }
}

void NetParticlePool::freeAll() {
    for (Particle& p : slots_)
        p.spawned = false;
    // Ids stay in slotsById_ and in the slots, so both still match for later reuse.
    std::fill(spawnedBits_.begin(), spawnedBits_.end(), 0);
    spawnedCount_ = 0;
    lowestFree_ = 0;
}

std::optional<int> NetParticlePool::find(const QString& id) const {
    if (id.size() > kMaxIdLength)
        return std::nullopt;
    const auto it = slotsById_.constFind(id);
    if (it == slotsById_.constEnd() || it->empty())
        return std::nullopt;
    // std::set is ordered, so begin() is the lowest slot with this id.
    return *it->begin();
}

void NetParticlePool::setSpawned(int s, bool spawned) {
    std::uint64_t& word = spawnedBits_[static_cast<std::size_t>(s / 64)];
    const std::uint64_t bit = std::uint64_t{1} << (s % 64);
    const bool was = (word & bit) != 0;
    if (was == spawned)
        return;
    word ^= bit;
    spawnedCount_ += spawned ? 1 : -1;
    if (!spawned)
        lowestFree_ = std::min(lowestFree_, s);
    else if (s == lowestFree_)
        ++lowestFree_;
}

void NetParticlePool::setId(int s, const QString& id) {
    const QString& old = slot(s).id;
    if (old == id)
        return;
    const auto it = slotsById_.find(old);
    if (it != slotsById_.end()) {
        it->erase(s);
        if (it->empty())
            slotsById_.erase(it);
    }
    slotsById_[id].insert(s);
}

// --- all pools ---

void ParticlePools::createQuarks(const ParticleScene& scene) {
    // Each quark's place is chosen by init through choosePosition around the camera eye.
    quarks.assign(kNumQuarks, Particle{});
    for (int i = 0; i < kNumQuarks; ++i)
        quarks[static_cast<std::size_t>(i)].init(i, KindQuark, 0.0f, 0.0f, scene);
}

void ParticlePools::setQuarkKind(std::uint8_t kind, const ParticleScene& scene) {
    for (std::size_t i = 0; i < quarks.size(); ++i) {
        Particle& q = quarks[i];
        const Point2D p = q.pos;
        // The current place is passed so that kinds 2 and 3 stay where the quark stood.
        q.init(static_cast<int>(i), kind, p.x, p.y, scene);
    }
}

void ParticlePools::move(const ParticleScene& scene, bool stars) {
    for (Particle& q : quarks) {
        // wrap does nothing for kinds other than quark, so quarks set to another kind stop
        // wrapping. In stars mode they wrap but do not drift.
        q.wrap(scene.camera.eye, scene.random);
        if (!stars)
            q.move(scene.speedFactor);
    }
    for (Particle& p : spareParticles)
        p.move(scene.speedFactor);
    for (std::size_t i = 0; i < explosionParticles.size(); ++i)
        explosionParticles[i].move(scene.speedFactor);
    netParticles.forEachSpawned([&](Particle& p) { p.moveNormal(scene); });
}

} // namespace kv
