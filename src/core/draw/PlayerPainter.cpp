/*
 * Draws one player's parts onto the frame's canvas and radar from the player's read-only state,
 * reaching the camera, sprites, surfaces and random generator through the FrameContext. Sprites
 * are strips of equal cells, drawn as a mask combined with And and then the coloured picture
 * combined with Or. Routines that change a surface's line width put it back to 1, since a Surface
 * keeps its drawing state between calls.
 */
#include "core/draw/PlayerPainter.h"

#include "core/Player.h"
#include "core/Rounding.h"
#include "core/Sprites.h"
#include "core/draw/FrameContext.h"
#include "core/draw/HudPainter.h"
#include "core/ports/Random.h"
#include "core/ports/Surface.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>

namespace kv::PlayerPainter {

namespace {

// Number -1 marks the local player, which is drawn at the camera centre.
bool isLocal(const Player& p) {
    return p.num() == -1;
}

// Four white-to-grey sparks along the segment from `a` to `b` (world units).
void addChargedSparks(FrameContext& frame, Point2D a, Point2D b, std::vector<LineSegment>& out) {
    Point2D sa = toScreen(frame.camera, a);
    const Point2D sb = toScreen(frame.camera, b);
    if (sa.x == sb.x)
        sa.x += 1.0f;
    const double m = static_cast<double>(sa.y - sb.y) / static_cast<double>(sa.x - sb.x);
    const auto c = static_cast<float>(sa.y - sa.x * m);
    Random& random = frame.random;
    const float smaller = sa.x < sb.x ? sa.x : sb.x;
    float x = static_cast<float>(std::floor(smaller + random.next()));
    float y = static_cast<float>(x * m + c);
    for (int k = 0; k < 4; ++k) {
        float dx = static_cast<float>(floorToInt(random.next() * 500.0) + 10);
        if (flipCoin(random))
            dx = -dx;
        float dy = static_cast<float>(floorToInt(random.next() * 500.0) + 10);
        if (flipCoin(random))
            dy = -dy;
        const auto g = static_cast<std::uint8_t>(255 - 60 * k);
        out.push_back({x, y, x + dx, y + dy, ColourRGB{g, g, g}, 1});
        x += dx;
        y += dy;
    }
}

// The eight-cell arrow strip is indexed by where the camera-space position lies. For example, a
// player left of the canvas at a height inside it gives column 0 and row 1, so cell 3, drawn at x
// 0 and at the player's own y. A position inside both ranges gives -1 and no arrow.
void paintOffscreenArrow(FrameContext& frame, const Player& player) {
    if (!player.isAlive() || !player.hasValidColour())
        return;
    Surface& canvas = frame.canvas;
    const Point2D s = toScreen(frame.camera, player.getPos());
    const auto w = static_cast<float>(canvas.width());
    const auto h = static_cast<float>(canvas.height());
    const Sprites& sprites = frame.sprites;
    const float aw = static_cast<float>(pictureWidth(sprites.opponentArrowMatte)) / 8.0f;
    const auto ah = static_cast<float>(pictureHeight(sprites.opponentArrowMatte));
    const int col = s.x < 0.0f ? 0 : (s.x > w ? 2 : 1);
    const int row = s.y < 0.0f ? 0 : (s.y > h ? 2 : 1);
    // Cells by column (left, inside, right) and row (above, inside, below).
    static constexpr int kCell[3][3] = {{4, 3, 6}, {0, -1, 2}, {5, 1, 7}};
    const int d = kCell[col][row];
    if (d < 0)
        return;
    const float x = col == 0 ? 0.0f : (col == 2 ? w - aw : s.x);
    const float y = row == 0 ? 0.0f : (row == 2 ? h - ah : s.y);
    const float sx = static_cast<float>(d) * aw;
    canvas.copyPicture(sprites.opponentArrowMatte, x, y, aw, ah, sx, 0, aw, ah, RasterOp::And);
    canvas.copyPicture(sprites.opponentArrow[static_cast<std::size_t>(player.colour())], x, y, aw,
                       ah, sx, 0, aw, ah, RasterOp::Or);
}

} // namespace

// Walks the points from index n-1 down to 1, joining each to the one before it; each screen
// position is computed once and carried on as the next segment's start. A segment is kept only
// when its start is on the canvas. All segments go out in one lines call, after which the width is
// reset because lines leaves the last segment's width set.
void paintTail(FrameContext& frame, const Player& player) {
    const int n = player.tailCount();
    if (n < 2)
        return;
    std::vector<LineSegment>& segments = frame.segments;
    segments.clear();
    const Camera& camera = frame.camera;
    Point2D a = toScreen(camera, player.tail(n - 1).getPos());
    for (int i = n - 1; i >= 1; --i) {
        const Tail& newer = player.tail(i);
        const Tail& older = player.tail(i - 1);
        const Point2D b = toScreen(camera, older.getPos());
        if (isOnCanvas(a, camera.width, camera.height)) {
            // i / 10 rounded half to even, in integers.
            const int tenths = i % 10;
            // For example, i 25 gives 2, i 35 gives 4, i 7 gives 0 and is clamped to 1, and i 400
            // gives 40 and is clamped to 30.
            const int rounded = i / 10 + (tenths > 5 || (tenths == 5 && (i / 10) % 2 == 1));
            const int w = std::clamp(rounded, 1, 30);
            segments.push_back({a.x, a.y, b.x, b.y, newer.getColour(player.colour()), w});
            if (newer.isCharged())
                addChargedSparks(frame, newer.getPos(), older.getPos(), segments);
        }
        a = b;
    }
    if (!segments.empty()) {
        frame.canvas.lines(segments.data(), segments.size());
        frame.canvas.setLineWidth(1);
    }
}

void paintRadarBlip(FrameContext& frame, const Player& player) {
    Surface& radar = frame.radar;
    const Point2D pos = player.getPos();
    const int rw = radar.width();
    const int rh = radar.height();
    // World coordinates 0..100000 scale to the radar's size: a radar 1500 twips wide and x 50000
    // give rx 750.
    const int rx = floorToInt(static_cast<double>(rw) * pos.x / 100000.0);
    const int ry = floorToInt(static_cast<double>(rh) * pos.y / 100000.0);
    // The crosshair is drawn even for a local player that is dead or has no valid colour.
    if (isLocal(player)) {
        radar.setForeColor({128, 128, 128});
        radar.setLineWidth(1);
        radar.line(static_cast<float>(rx), 0, static_cast<float>(rx), static_cast<float>(rh));
        radar.line(0, static_cast<float>(ry), static_cast<float>(rw), static_cast<float>(ry));
    }
    if (!player.isAlive() || !player.hasValidColour())
        return;
    const QImage& blips = frame.sprites.radarBlips;
    const float bw = static_cast<float>(pictureWidth(blips)) / 7.0f;
    const auto bh = static_cast<float>(pictureHeight(blips));
    const auto x = static_cast<float>(rx - floorToInt(bw / 2.0f));
    const auto y = static_cast<float>(ry - floorToInt(bh / 2.0f));
    // Cell 6 of the seven-cell strip is the mask, and the player's colour picks the cell combined
    // with Or.
    radar.copyPicture(blips, x, y, bw, bh, 6.0f * bw, 0, bw, bh, RasterOp::And);
    radar.copyPicture(blips, x, y, bw, bh, static_cast<float>(player.colour()) * bw, 0, bw, bh,
                      RasterOp::Or);
}

// Aims along the last move, from prevPos to getPos. Nudging an equal axis by 1 keeps the slope
// finite and nonzero for the divisions by m. The line through b is met with the four world
// borders. A candidate is dropped when it lies past its one checked bound or behind a against the
// direction of travel, and the last one kept is the beam's end.
void paintLaser(FrameContext& frame, const Player& player) {
    Point2D a = player.prevPos();
    const Point2D b = player.getPos();
    if (a.x == b.x && a.y == b.y)
        return;
    if (b.x == a.x)
        a.x += 1.0f;
    if (b.y == a.y)
        a.y += 1.0f;
    const double m = static_cast<double>(b.y - a.y) / static_cast<double>(b.x - a.x);
    const auto c = static_cast<float>(b.y - b.x * m);
    const double cd = c;
    struct Candidate {
        Point2D p;
        bool kept;
    };
    std::array<Candidate, 4> cand{};
    cand[0].p = {static_cast<float>(-cd / m), 0.0f};
    cand[0].kept = cand[0].p.x >= 0.0f;
    cand[1].p = {0.0f, c};
    cand[1].kept = cand[1].p.y >= 0.0f;
    cand[2].p = {static_cast<float>((100000.0 - cd) / m), 100000.0f};
    cand[2].kept = cand[2].p.x <= 100000.0f;
    cand[3].p = {100000.0f, static_cast<float>(100000.0 * m + cd)};
    cand[3].kept = cand[3].p.y <= 100000.0f;
    int end = -1;
    for (int k = 0; k < 4; ++k) {
        Candidate& q = cand[static_cast<std::size_t>(k)];
        if ((b.x < a.x && q.p.x > a.x) || (b.x > a.x && q.p.x < a.x))
            q.kept = false;
        if ((b.y < a.y && q.p.y > a.y) || (b.y > a.y && q.p.y < a.y))
            q.kept = false;
        if (q.kept)
            end = k;
    }
    if (end < 0)
        return;
    const Point2D from = toScreen(frame.camera, b);
    const Point2D to = toScreen(frame.camera, cand[static_cast<std::size_t>(end)].p);
    Surface& canvas = frame.canvas;
    // A white stroke of random width 3..7 pixels lies under a 2-pixel green one.
    canvas.setLineWidth(floorToInt(frame.random.next() * 5.0) + 3);
    canvas.setForeColor({255, 255, 255});
    canvas.line(from.x, from.y, to.x, to.y);
    canvas.setLineWidth(2);
    canvas.setForeColor({0, 255, 0});
    canvas.line(from.x, from.y, to.x, to.y);
    canvas.setLineWidth(1);
}

// Returns false only for an opponent off the canvas, which gets an arrow instead. A player without
// a valid colour returns true with nothing drawn.
bool paintBall(FrameContext& frame, const Player& player) {
    Surface& canvas = frame.canvas;
    Point2D s;
    if (isLocal(player)) {
        s = frame.camera.centre;
    } else {
        s = toScreen(frame.camera, player.getPos());
        if (!isOnCanvas(s, frame.camera.width, frame.camera.height)) {
            paintOffscreenArrow(frame, player);
            return false;
        }
    }
    if (!player.hasValidColour())
        return true;
    const Sprites& sprites = frame.sprites;
    const QImage& ball = sprites.player[static_cast<std::size_t>(player.colour())];
    // The strip holds four animation frames side by side, and the sprite is centred on s using
    // floored half sizes.
    const auto fw = static_cast<float>(pictureWidth(ball) / 4);
    const auto fh = static_cast<float>(pictureHeight(ball));
    const float left = s.x - std::floor(fw / 2.0f);
    const float top = s.y - std::floor(fh / 2.0f);
    const float sx = static_cast<float>(player.animFrame()) * fw;
    if (player.isAlive()) {
        canvas.copyPicture(sprites.playerMatte, left, top, fw, fh, sx, 0, fw, fh, RasterOp::And);
        canvas.copyPicture(ball, left, top, fw, fh, sx, 0, fw, fh, RasterOp::Or);
        // The shield's lower row (sy fh) is its mask and its upper row is its picture.
        if (player.powerup(puShield).active) {
            canvas.copyPicture(sprites.shield, left, top, fw, fh, sx, fh, fw, fh, RasterOp::And);
            canvas.copyPicture(sprites.shield, left, top, fw, fh, sx, 0, fw, fh, RasterOp::Or);
        }
    } else {
        // A dead player swaps the operations: the matte is combined with Or and the ball with And.
        canvas.copyPicture(sprites.playerMatte, left, top, fw, fh, sx, 0, fw, fh, RasterOp::Or);
        canvas.copyPicture(ball, left, top, fw, fh, sx, 0, fw, fh, RasterOp::And);
    }
    return true;
}

void paintPowerupCounts(FrameContext& frame, const Player& player) {
    Surface& canvas = frame.canvas;
    const QImage& mask = frame.sprites.action[0];
    const int w0 = pictureWidth(mask);
    const int h0 = pictureHeight(mask);
    // Each count stands below its icon of the action bar.
    const int x0 = HudPainter::actionBarLeft(canvas, frame.sprites) + 350;
    // Count i goes at x0 plus i times (icon width + 25), h0 + 150 above the canvas bottom.
    const int y = canvas.height() - (h0 + 150);
    canvas.setForeColor({0, 255, 255});
    for (int i = 0; i < kNumPowerups; ++i)
        canvas.print(static_cast<float>(x0 + i * (w0 + 25)), static_cast<float>(y),
                     QString::number(player.powerup(i).count));
}

} // namespace kv::PlayerPainter
