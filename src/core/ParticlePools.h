#pragma once

#include "core/Particle.h"

#include <QHash>
#include <QString>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace kv {

// The explosion debris, in the order it was spawned; index i holds the piece numbered i.
// A piece whose life is over is retired while its pool is walked and dropped after the walk,
// so the piece being painted is never destroyed under its own call.
class ExplosionPool {
public:
    // At most this many pieces live at once; a further spawn adds only up to it.
    static constexpr std::size_t kMaxDebris = 4096;

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    Particle& operator[](std::size_t i) { return items_[i]; }
    const Particle& operator[](std::size_t i) const { return items_[i]; }

    // `count` pieces at `pos`, each with its own ball frame and speed; none for a count below 1.
    void spawn(Point2D pos, int count, const ParticleScene& scene);
    // Marks the piece at `index` for dropRetired; an index outside the pool marks nothing.
    void retire(std::size_t index);
    // Drops every retired piece; the others keep their order and are renumbered 0, 1, 2, ...
    void dropRetired();

private:
    std::vector<Particle> items_;
    std::vector<std::size_t> retired_;
};

// The server's balls, one per slot. A slot is in use while its ball is spawned; slots are never
// taken out, and a new ball takes the lowest free slot. Balls are found by id: the lowest slot,
// free slots included, whose ball has that id (case counts), without a search through the slots.
class NetParticlePool {
public:
    // The most slots there can be: a 16-bit slot number.
    static constexpr int kMaxSlots = 32767;
    // The longest id a ball may have, in characters: far above any real id, it bounds what the
    // ids kept in all slots can hold. A longer id is never stored or found.
    static constexpr int kMaxIdLength = 256;

    int size() const { return static_cast<int>(slots_.size()); }
    Particle& slot(int i) { return slots_[static_cast<std::size_t>(i)]; }
    const Particle& slot(int i) const { return slots_[static_cast<std::size_t>(i)]; }
    // Slots in use.
    int spawnedCount() const { return spawnedCount_; }

    // The lowest free slot, or a new one at the end; nothing when all kMaxSlots are in use.
    // The slot is not yet in use: add sets it up.
    std::optional<int> newSlot();
    // A new ball; false (nothing changes) for a colour outside 0..255, an id longer than
    // kMaxIdLength, or when no slot is left.
    bool add(const QString& id, int colour, float x, float y, float speedX, float speedY);
    // The next point of the ball with that id, also of a removed one; no such id: nothing.
    void move(const QString& id, float x, float y);
    // Takes the ball with that id off the playfield; its slot becomes free.
    void remove(const QString& id);
    // Frees every slot (a new login): the balls of an earlier connection are gone, their slots
    // and storage stay for reuse.
    void freeAll();
    // The lowest slot whose ball has that id, free slots included; none for an id longer than
    // kMaxIdLength.
    std::optional<int> find(const QString& id) const;

    // Calls fn(particle) for every slot in use, lowest first.
    template <typename Fn> void forEachSpawned(Fn fn) {
        for (std::size_t w = 0; w < spawnedBits_.size(); ++w) {
            std::uint64_t bits = spawnedBits_[w];
            while (bits != 0) {
                const int bit = std::countr_zero(bits);
                bits &= bits - 1;
                fn(slots_[w * 64 + static_cast<std::size_t>(bit)]);
            }
        }
    }

private:
    void setSpawned(int slot, bool spawned);
    void setId(int slot, const QString& id);

    std::vector<Particle> slots_;
    std::vector<std::uint64_t> spawnedBits_;
    int spawnedCount_ = 0;
    // Every slot below this is in use.
    int lowestFree_ = 0;
    QHash<QString, std::set<int>> slotsById_;
};

// The four particle pools of the world, in painting order: quarks, the spare pool (which
// nothing fills), explosion debris and the server's balls.
struct ParticlePools {
    static constexpr int kNumQuarks = 150;

    std::vector<Particle> quarks;
    std::vector<Particle> spareParticles;
    ExplosionPool explosionParticles;
    NetParticlePool netParticles;

    // Replaces the quarks by kNumQuarks new ones around the local player.
    void createQuarks(const ParticleScene& scene);
    // Sets every quark up again as `kind` where it stands, in its own slot (a kind-0 quark
    // picks a new place around the local player). No quarks before the first login: nothing.
    void setQuarkKind(std::uint8_t kind, const ParticleScene& scene);
    // One frame of motion of every pool: quarks wrap around the player and drift unless they
    // are shown as stars; spare pieces and debris move straight; balls follow their points.
    void move(const ParticleScene& scene, bool stars);
};

} // namespace kv
