#pragma once

#include "core/ParticlePools.h"
#include "core/draw/Camera.h"
#include "core/draw/FrameContext.h"

namespace kv {

class Surface;
struct Sprites;

// What painting the particles of one frame needs: the canvas, the ball strip and its mask, the
// camera, the background look and the clock second.
struct ParticlePaintContext {
    Surface& canvas;
    const Sprites& sprites;
    Camera camera;
    bool stars = true;               // background quarks shown as grey stars
    double secondsSinceMidnight = 0; // read once a frame
};

// Paints one particle by its kind (debris ages here). Returns true when a piece of debris's
// life is over and its pool should drop it.
bool paintParticle(Particle& p, const ParticlePaintContext& ctx);

// Paints the pools in order: quarks, spare pool, explosion debris, server balls. Debris whose
// life ends is retired during the walk and dropped after it; a piece of debris in another pool
// (a quark whose kind was changed) removes nothing.
void paintParticles(ParticlePools& pools, const ParticlePaintContext& ctx);
// The same for one frame: its canvas, pictures and camera, the clock second read once.
void paintParticles(FrameContext& frame, ParticlePools& pools, bool stars);

} // namespace kv
