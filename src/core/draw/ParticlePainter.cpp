/*
 * Paints every particle pool for a frame, choosing the drawing by kind: quarks as shaded circles
 * with parallax, net balls and debris as frames of the ball strip. paintParticle also advances
 * debris by the clock and reports when a piece has expired, so paintParticles can retire it from
 * the explosion pool once the loop is done.
 */
#include "core/draw/ParticlePainter.h"

#include "core/Sprites.h"
#include "core/ports/Clock.h"
#include "core/ports/Surface.h"

#include <algorithm>

namespace kv {

namespace {

// The ball with its lower right corner on s: the mask, then frame `colour` of the strip, with
// the two raster operations given. A colour that names no frame draws nothing.
void paintBall(const Particle& p, Point2D s, const ParticlePaintContext& ctx, RasterOp maskOp,
               RasterOp ballOp) {
    if (p.colour >= kBallFrames)
        return;
    const Sprites& sp = ctx.sprites;
    // The strip holds kBallFrames frames side by side, and frame n starts at n times the frame
    // width.
    const auto fw = static_cast<float>(pictureWidth(sp.balls) / kBallFrames);
    const auto fh = static_cast<float>(pictureHeight(sp.balls));
    const float x = s.x - fw;
    const float y = s.y - fh;
    ctx.canvas.copyMasked(sp.ballMatte, 0, 0, sp.balls, static_cast<float>(p.colour) * fw, 0, x, y,
                          fw, fh, maskOp, ballOp);
}

bool insideWorld(Point2D p) {
    return p.x >= 0.0f && p.x <= kWorldSize && p.y >= 0.0f && p.y <= kWorldSize;
}

std::uint8_t darker(std::uint8_t channel, int by) {
    return static_cast<std::uint8_t>(std::max(0, channel - by));
}

void paintQuark(const Particle& p, Point2D s, const ParticlePaintContext& ctx) {
    // Parallax: deeper quarks are pulled toward the centre and move less on screen.
    const float pull = 0.05f * static_cast<float>(p.depth);
    const float w = ctx.camera.width;
    const float h = ctx.camera.height;
    s.x += pull * (w / 2.0f - s.x);
    s.y += pull * (h / 2.0f - s.y);
    // The visibility test runs after the shift, so a quark just off the canvas can be pulled into
    // view.
    if (!isOnCanvas(s, ctx.camera.width, ctx.camera.height))
        return;
    // Deeper quarks are darker and smaller: depth 4 gives grey 160 in star mode and a radius of
    // 26.
    const int shade = 10 * p.depth;
    ColourRGB c;
    if (ctx.stars) {
        const auto g = static_cast<std::uint8_t>(std::clamp(200 - shade, 0, 255));
        c = {g, g, g};
    } else {
        c = {darker(p.quarkColour.r, shade), darker(p.quarkColour.g, shade),
             darker(p.quarkColour.b, shade)};
    }
    ctx.canvas.setFillColor(c);
    ctx.canvas.circle(s.x, s.y, static_cast<float>(30 - p.depth), c);
}

} // namespace

bool paintParticle(Particle& p, const ParticlePaintContext& ctx) {
    if (p.kind == KindDebris) {
        // Debris is aged here before anything is drawn; a piece not yet shown or already expired
        // draws nothing, and only an expired piece returns true.
        const DebrisAge age = p.paintTick(ctx.secondsSinceMidnight);
        if (age != DebrisAge::Shown)
            return age == DebrisAge::Expired;
    }
    const Point2D s = toScreen(ctx.camera, p.pos);
    switch (p.kind) {
    case KindQuark:
        // Quarks outside the 0..kWorldSize square are never drawn.
        if (insideWorld(p.pos))
            paintQuark(p, s, ctx);
        break;
    case KindNetBall:
        if (p.spawned && isOnCanvas(s, ctx.camera.width, ctx.camera.height))
            paintBall(p, s, ctx, RasterOp::And, RasterOp::Or);
        break;
    case KindDebris:
        // Flickers between the ball and a dark square.
        if (isOnCanvas(s, ctx.camera.width, ctx.camera.height))
            paintBall(p, s, ctx, p.blink ? RasterOp::And : RasterOp::Or,
                      p.blink ? RasterOp::Or : RasterOp::And);
        break;
    default:
        break;
    }
    return false;
}

void paintParticles(ParticlePools& pools, const ParticlePaintContext& ctx) {
    for (Particle& q : pools.quarks)
        paintParticle(q, ctx);
    for (Particle& p : pools.spareParticles)
        paintParticle(p, ctx);
    ExplosionPool& debris = pools.explosionParticles;
    // The count is taken once and pieces are only marked inside the loop, so indices stay valid
    // until dropRetired removes them together.
    const std::size_t count = debris.size();
    for (std::size_t i = 0; i < count; ++i)
        if (paintParticle(debris[i], ctx))
            debris.retire(i);
    debris.dropRetired();
    pools.netParticles.forEachSpawned([&](Particle& p) { paintParticle(p, ctx); });
}

void paintParticles(FrameContext& frame, ParticlePools& pools, bool stars) {
    paintParticles(pools, {frame.canvas, frame.sprites, frame.camera, stars,
                           frame.clock.secondsSinceMidnight()});
}

} // namespace kv
