#pragma once

#include <memory>
#include <vector>

namespace kv {

// A playfield object that is neither a player nor a tail piece: a background quark, a
// server-driven ball or a piece of explosion debris. The frame loop moves every member of the
// pools and frame painting paints them; what each kind does is up to the particle.
class Particle {
public:
    virtual ~Particle() = default;
    virtual void paintSelf() {}
    // Straight motion (quarks, debris).
    virtual void move() {}
    // Keeps a quark around the local player.
    virtual void wrap() {}
    // Motion along the server's points.
    virtual void moveNormal() {}
};

using ParticlePool = std::vector<std::unique_ptr<Particle>>;

} // namespace kv
