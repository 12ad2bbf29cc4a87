// make_assets: draws every built-in picture of the Korvanth client into a folder.
//
//     make_assets <output-folder>
//
// Most sprites come as a colour picture plus a mask. The game blits them as
// (world AND mask) OR colour, so a mask holds nothing but pure black (opaque) and
// pure white (transparent), and a colour picture is pure black wherever its mask
// is white. To get there, art is painted antialiased onto a transparent layer and
// flattened onto black, masks are thresholded from a separately painted shape
// layer, and finally every colour pixel whose mask counterpart is not opaque is
// cleared.
//
// Some sheets have fractional cell sizes (64/7, 65/6, 24.5 px). Cells are
// positioned with the exact fractional offsets; a pixel belongs to the cell that
// contains its centre, and pixels whose centre lies exactly on the border between
// a colour row and a mask row are left black, which is invisible on the black world.

#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Angles throughout this file are in radians unless a function takes degrees; deg() converts at
// the call sites that think in degrees.
constexpr double kPi = 3.14159265358979323846;

// Player colours by index: red, yellow, green, cyan, blue, purple.
const std::array<QColor, 6> kPlayerColours = {
    QColor(235, 45, 45),  QColor(250, 212, 30), QColor(45, 200, 70),
    QColor(30, 208, 228), QColor(55, 105, 250), QColor(170, 72, 235),
};

// Shape-layer alpha from which a mask pixel counts as opaque.
constexpr int kMaskThreshold = 128;

// maskOpaqueAt compares against exactly qRgb(0, 0, 0), so masks have to be written with these
// exact values and never blended.
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

// ---------------------------------------------------------------------------
// Colour helpers

int lerpInt(int a, int b, double t) {
    // Rounds to the nearest integer, halves away from zero: lerpInt(0, 255, 0.5) gives 127.5,
    // which becomes 128. t = 0 returns a and t = 1 returns b.
    return static_cast<int>(std::lround(a + (b - a) * t));
}

// Interpolates all four channels, alpha included, so mixing towards a colour of equal alpha leaves
// the alpha unchanged.
QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor(lerpInt(a.red(), b.red(), t), lerpInt(a.green(), b.green(), t),
                  lerpInt(a.blue(), b.blue(), t), lerpInt(a.alpha(), b.alpha(), t));
}

// Moves the colour towards white by t while keeping its alpha; tint(red, 0.62) is the bright
// centre of a ball body.
QColor tint(const QColor& c, double t) {
    return mix(c, QColor(255, 255, 255, c.alpha()), t);
}
// Darkens towards black by t, keeping alpha; the ball edge uses shade(base, 0.68).
QColor shade(const QColor& c, double t) {
    return mix(c, QColor(0, 0, 0, c.alpha()), t);
}

// Takes the colour by value, so the caller's colour is not changed.
QColor withAlpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

// Angle zero points along +x. Because image y grows downwards, positive angles turn clockwise on
// screen, while QPainter::drawArc counts counter-clockwise.
QPointF polar(double radius, double radians) {
    return {radius * std::cos(radians), radius * std::sin(radians)};
}

double deg(double degrees) {
    return degrees * kPi / 180.0;
}

// Tiny deterministic generator so the pictures come out identical on every build.
class Random {
public:
    // The same seed always reproduces the same sequence.
    explicit Random(quint32 seed) : state_(seed) {}
    double next() {
        // A linear congruential step; the unsigned multiply and add wrap modulo 2^32.
        state_ = state_ * 1664525u + 1013904223u;
        // Keeps the top 24 bits and divides by 2^24, giving a value in [0, 1) that never reaches
        // 1. A state of 0xFFFFFFFF gives 16777215 / 16777216, about 0.99999994.
        return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 24);
    }
    // Uniform in [lo, hi); consumes one step of the generator.
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    quint32 state_;
};

// ---------------------------------------------------------------------------
// Images and masks

QImage newLayer(int w, int h) {
    // Premultiplied ARGB layer, fully transparent. Art and shape layers are painted here before
    // they are flattened or thresholded.
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// RGB32 carries no alpha, so every pixel starts as the opaque fill colour. Masks start white,
// colour pictures black.
QImage newOpaque(int w, int h, QRgb fill = kBlack) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(fill);
    return img;
}

// Every layer that receives shapes or text is prepared this way; without antialiasing the
// thresholded masks and flattened art would have stair-stepped edges.
void prepare(QPainter& p) {
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                     QPainter::SmoothPixmapTransform);
}

// Composites a transparent layer onto black.
QImage overBlack(const QImage& art) {
    // Source-over onto black multiplies each colour by its coverage. A pure red edge pixel at
    // alpha 128 ends up close to (128, 0, 0), so soft edges fade into black rather than into a
    // halo.
    QImage out = newOpaque(art.width(), art.height());
    QPainter p(&out);
    p.drawImage(0, 0, art);
    return out;
}

// Black wherever the shape layer is (mostly) covered, white elsewhere.
QImage maskFromShape(const QImage& shape) {
    // Reads only the alpha of the shape layer, so the colour the shape was painted in does not
    // matter. A pixel of alpha 127 stays white (transparent); one of alpha 128 turns black.
    QImage mask = newOpaque(shape.width(), shape.height(), kWhite);
    for (int y = 0; y < shape.height(); ++y)
        for (int x = 0; x < shape.width(); ++x)
            if (qAlpha(shape.pixel(x, y)) >= kMaskThreshold)
                mask.setPixel(x, y, kBlack);
    return mask;
}

bool maskOpaqueAt(const QImage& mask, int x, int y) {
    // Positions outside the mask count as not opaque, so colour pixels whose shifted sample falls
    // off the image are cleared.
    return mask.valid(x, y) && mask.pixel(x, y) == qRgb(0, 0, 0);
}

// Clears the colour pixels of `area` whose counterpart in `mask` (at the position
// shifted by `shift`) is not opaque. With a fractional shift a colour pixel
// straddles two mask pixels per axis; it survives only when all of them are opaque.
void clipToMask(QImage& colour, const QRect& area, const QImage& mask, QPointF shift) {
    // The mask may be the colour image itself, as in the shield, blip and arrow sheets. This is
    // sound only while the shifted sample rows or columns lie outside `area`, so clearing pixels
    // never changes a mask pixel that is read later.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const double mx = x + shift.x();
            const double my = y + shift.y();
            // For an integer shift floor and ceil agree, and one mask pixel decides. For a shift
            // of 54.857 and x = 4, mx = 58.857, so mask columns 58 and 59 must both be opaque.
            const int x0 = static_cast<int>(std::floor(mx));
            const int x1 = static_cast<int>(std::ceil(mx));
            const int y0 = static_cast<int>(std::floor(my));
            const int y1 = static_cast<int>(std::ceil(my));
            // Requires all four corners, so a colour pixel is kept only where the mask is opaque
            // on every side. This trims the colour slightly inside the mask edge.
            const bool opaque = maskOpaqueAt(mask, x0, y0) && maskOpaqueAt(mask, x1, y0) &&
                                maskOpaqueAt(mask, x0, y1) && maskOpaqueAt(mask, x1, y1);
            if (!opaque)
                colour.setPixel(x, y, kBlack);
        }
    }
}

// Index of the cell (of fractional width `cell`) whose span holds the centre of pixel `px`.
int cellOfPixel(int px, double cell) {
    // With cell = 64/7 (about 9.143), pixel 8 has its centre at 8.5 / 9.143 = 0.93, which is cell
    // 0, and pixel 9 gives 9.5 / 9.143 = 1.04, which is cell 1.
    return static_cast<int>(std::floor((px + 0.5) / cell));
}

// True when the centre of pixel `px` lies exactly on a cell border.
bool onCellBorder(int px, double cell) {
    const double c = (px + 0.5) / cell;
    // The 1e-9 tolerance absorbs rounding in the division. With cell = 24.5, pixel 24 has its
    // centre at 24.5 / 24.5 = 1 exactly, so row 24 of the cursor sheet is a border row.
    return std::abs(c - std::round(c)) < 1e-9;
}

// ---------------------------------------------------------------------------
// Lettering

QFont letterFont(int pixelSize, const QString& preferred = QStringLiteral("Comic Neue")) {
    // Qt takes the first listed family that is installed, so the lettering in the output depends
    // on the fonts available on the machine that runs the tool. All text is bold and antialiased
    // at an exact pixel size.
    QFont f;
    f.setFamilies({preferred, QStringLiteral("Comic Neue"), QStringLiteral("Quicksand"),
                   QStringLiteral("DejaVu Sans")});
    f.setPixelSize(pixelSize);
    f.setWeight(QFont::Bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Outline of `text`, centred (by its ink) on `centre`.
QPainterPath textPath(const QString& text, const QFont& font, QPointF centre) {
    QPainterPath path;
    // addText puts the baseline at y = 0, so the glyphs lie mostly above it. Centring uses the ink
    // bounding box rather than the font metrics, which balances short and tall words visually.
    path.addText(0, 0, font, text);
    return path.translated(centre - path.boundingRect().center());
}

// ---------------------------------------------------------------------------
// Balls and tails

void paintSpecular(QPainter& p, QPointF centre, double r, double scale = 1.0) {
    // The caller's painter state is saved and restored, so the translate, rotate and squash do not
    // leak into later drawing.
    p.save();
    // The highlight sits up and to the left of the centre, on the same side as the body gradient's
    // focal point.
    p.translate(centre + QPointF(-0.34 * r, -0.44 * r));
    p.rotate(-35);
    const double w = 0.58 * r * scale;
    // Scaling y by 0.6 after a -35 degree rotation turns the circular gradient into a tilted oval
    // glint.
    p.scale(1.0, 0.6);
    QRadialGradient g(QPointF(0, 0), w);
    g.setColorAt(0.0, QColor(255, 255, 255, 240));
    g.setColorAt(0.45, QColor(255, 255, 255, 150));
    g.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(0, 0), w, w);
    p.restore();
}

void paintBallBody(QPainter& p, QPointF c, double r, const QColor& base) {
    // The gradient spans the whole ball, but its focal point is offset up and to the left. The
    // tinted first stop therefore appears there and the darkest stop at the far rim, which reads
    // as a sphere lit from the upper left.
    QRadialGradient body(c, r, c + QPointF(-0.38 * r, -0.42 * r));
    body.setColorAt(0.0, tint(base, 0.62));
    body.setColorAt(0.32, base);
    body.setColorAt(0.78, shade(base, 0.42));
    body.setColorAt(1.0, shade(base, 0.68));
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawEllipse(c, r, r);
}

// Light bounced back from the ground along the lower right rim.
void paintRimLight(QPainter& p, QPointF c, double r, const QColor& base) {
    // 0.84 r keeps the stroke of width 0.1 r inside the ball outline.
    const double rr = r * 0.84;
    QPen rim(withAlpha(tint(base, 0.4), 120), r * 0.1, Qt::SolidLine, Qt::RoundCap);
    p.setPen(rim);
    p.setBrush(Qt::NoBrush);
    // drawArc angles are in sixteenths of a degree, counter-clockwise from three o'clock. A start
    // of -10 degrees and a span of -75 degrees sweep clockwise from just below three o'clock to
    // about half past four, the lower right rim.
    p.drawArc(QRectF(c.x() - rr, c.y() - rr, 2 * rr, 2 * rr), -10 * 16, -75 * 16);
}

void paintBall(QPainter& p, QPointF c, double r, const QColor& base) {
    p.save();
    paintBallBody(p, c, r, base);
    // Below a radius of 6 px the rim stroke would smear the whole ball. The 4.4 px caps skip it,
    // while the 8 px user-colour balls get it.
    if (r >= 6)
        paintRimLight(p, c, r, base);
    paintSpecular(p, c, r);
    p.restore();
}

// The player's ball: a glossy sphere with a two-armed swirl that turns 30 degrees a frame.
void paintPlayerBall(QPainter& p, QPointF c, double r, const QColor& base, int frame) {
    p.save();
    paintBallBody(p, c, r, base);

    p.save();
    QPainterPath disc;
    // The clip disc is 0.6 px smaller than the ball, so the swirl's round caps and thick strokes
    // stay inside the antialiased edge and do not spill outside the player matte.
    disc.addEllipse(c, r - 0.6, r - 0.6);
    p.setClipPath(disc);
    // Frames 0 to 3 turn the swirl by 0, 30, 60 and 90 degrees. Since the two arms are half a turn
    // apart, this suggests continuous rotation over the four frames.
    const double turn = frame * kPi / 6.0;
    for (int arm = 0; arm < 2; ++arm) {
        QPainterPath band;
        QPainterPath groove;
        const int steps = 40;
        for (int i = 0; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            // Each arm starts at 0.1 r and ends at 1.02 r, just past the clip, so its outer end is
            // cut off cleanly by the disc.
            const double radius = r * (0.1 + 0.92 * t);
            // Each arm sweeps 2.3 radians, about 132 degrees, as it moves outwards; arm 1 is
            // offset by pi from arm 0.
            const double angle = turn + arm * kPi + t * 2.3;
            const QPointF pt = c + polar(radius, angle);
            // The dark groove runs 0.55 radians ahead of the light band. It is stroked first, so
            // the band lies over the overlap.
            const QPointF gp = c + polar(radius, angle + 0.55);
            if (i == 0) {
                band.moveTo(pt);
                groove.moveTo(gp);
            } else {
                band.lineTo(pt);
                groove.lineTo(gp);
            }
        }
        p.strokePath(groove, QPen(withAlpha(shade(base, 0.55), 95), r * 0.09, Qt::SolidLine,
                                  Qt::RoundCap, Qt::RoundJoin));
        p.strokePath(band, QPen(withAlpha(tint(base, 0.55), 125), r * 0.17, Qt::SolidLine,
                                Qt::RoundCap, Qt::RoundJoin));
    }
    // Pops the clip, so the rim light and specular are drawn over the full ball.
    p.restore();

    paintRimLight(p, c, r, base);
    // The highlight widens by 5 % per frame, up to 1.15 at frame 3.
    paintSpecular(p, c, r, 1.0 + 0.05 * frame);
    // A small four-pointed glint that flares up as the swirl turns.
    const QPointF glint = c + QPointF(-0.5 * r, -0.5 * r);
    // For the player radius of 20, the glint arms are 2.8, 4.0, 5.2 and 6.4 px long for frames 0
    // to 3.
    const double len = r * (0.14 + 0.06 * frame);
    const double waist = 0.9;
    QPolygonF star;
    for (int k = 0; k < 8; ++k)
        star << glint + polar(k % 2 == 0 ? len : waist, k * kPi / 4);
    p.setPen(Qt::NoPen);
    // Alpha rises from 170 at frame 0 to 230 at frame 3.
    p.setBrush(QColor(255, 255, 255, 170 + 20 * frame));
    p.drawPolygon(star);
    p.restore();
}

// The colour keeps alpha at the centre, falls to a third of it at 40 % of the radius and to zero
// at the edge.
void paintGlow(QPainter& p, QPointF c, double r, const QColor& colour, int alpha) {
    QRadialGradient g(c, r);
    g.setColorAt(0.0, withAlpha(colour, alpha));
    g.setColorAt(0.4, withAlpha(colour, alpha / 3));
    g.setColorAt(1.0, withAlpha(colour, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

// Renders a glossy tube that tapers from headR at the first point of `line` to tailR at
// its end into a transparent image of `size`. Every pixel is shaded from the nearest
// point of the centre line as a lit cylinder. Where the tube crosses itself the part
// nearer the head lies on top; antialiased edges are blended over the part beneath.
QImage renderTube(QSize size, const std::vector<QPointF>& line, double headR, double tailR,
                  const QColor& colour, double tipDarkening) {
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    const size_t n = line.size();
    // With fewer than two points there is no segment, and the fully transparent image is returned.
    if (n < 2)
        return out;
    // acc[i] is the arc length from the head to point i. The points (0,0), (3,4), (3,10) give 0, 5
    // and 11.
    std::vector<double> acc(n, 0.0);
    for (size_t i = 1; i < n; ++i)
        acc[i] =
            acc[i - 1] + std::hypot(line[i].x() - line[i - 1].x(), line[i].y() - line[i - 1].y());
    // The floor of 1e-9 prevents dividing by zero when every point coincides.
    const double total = std::max(acc.back(), 1e-9);
    // The radius falls linearly with arc length, from headR at s = 0 to tailR at s = total.
    auto radiusAt = [&](double s) { return headR + (tailR - headR) * s / total; };

    // Per pixel the topmost stretch of tube covering it, and the one beneath.
    struct Hit {
        int group = -1;        // first segment of the stretch, decides which stretch is on top
        double vx = 0, vy = 0; // from the nearest centre-line point to the pixel
        double s = 0;          // arc length of that point
    };
    const int w = size.width();
    const int h = size.height();
    // Two records per device pixel are allocated on each call, so cost grows with the whole
    // painter device, not with the tube's size.
    std::vector<Hit> top(static_cast<size_t>(w) * h);
    std::vector<Hit> below(top.size());
    // A segment belongs to the same stretch as a group when its arc-length distance from the
    // group's start is at most three radii plus 2 px. With a radius of 10 there, that is 32 px of
    // arc. A segment further along that covers the same pixel must be the tube coming round across
    // itself.
    auto sameStretch = [&](int group, size_t seg) {
        return acc[seg] - acc[static_cast<size_t>(group)] <=
               3.0 * radiusAt(acc[static_cast<size_t>(group)]) + 2.0;
    };
    // The first segment to reach a pixel founds the group. Later segments of the same stretch only
    // replace the offset when they are closer, so the group stays fixed. A false return tells the
    // caller to try the `below` record. A third crossing that matches neither group is dropped.
    auto offer = [&](Hit& hit, size_t seg, double vx, double vy, double s) {
        if (hit.group < 0) {
            hit = {static_cast<int>(seg), vx, vy, s};
            return true;
        }
        if (!sameStretch(hit.group, seg))
            return false;
        if (vx * vx + vy * vy < hit.vx * hit.vx + hit.vy * hit.vy) {
            hit.vx = vx;
            hit.vy = vy;
            hit.s = s;
        }
        return true;
    };

    // Segments are visited from head to tail, so the group in `top` always comes from nearer the
    // head. This is what puts the head end of a loop on top.
    for (size_t i = 0; i + 1 < n; ++i) {
        const QPointF a = line[i];
        const QPointF d = line[i + 1] - a;
        const double len2 = d.x() * d.x() + d.y() * d.y();
        // The pixel box around each segment is padded by the radius at the segment start plus 1
        // px, then clamped to the image.
        const double reach = radiusAt(acc[i]) + 1.0;
        const int x0 =
            std::max(0, static_cast<int>(std::floor(std::min(a.x(), a.x() + d.x()) - reach)));
        const int x1 =
            std::min(w - 1, static_cast<int>(std::ceil(std::max(a.x(), a.x() + d.x()) + reach)));
        const int y0 =
            std::max(0, static_cast<int>(std::floor(std::min(a.y(), a.y() + d.y()) - reach)));
        const int y1 =
            std::min(h - 1, static_cast<int>(std::ceil(std::max(a.y(), a.y() + d.y()) + reach)));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const double qx = x + 0.5 - a.x();
                const double qy = y + 0.5 - a.y();
                // u projects the pixel centre onto the segment and is clamped to its ends. A
                // zero-length segment uses its first point.
                const double u =
                    len2 > 0 ? std::clamp((qx * d.x() + qy * d.y()) / len2, 0.0, 1.0) : 0.0;
                const double vx = qx - u * d.x();
                const double vy = qy - u * d.y();
                // s interpolates the arc length to the nearest point, so the radius tapers
                // smoothly inside a segment rather than stepping per segment.
                const double s = acc[i] + u * (acc[i + 1] - acc[i]);
                // The extra 0.5 px keeps the antialiasing fringe, whose coverage is worked out in
                // shadeHit.
                if (std::hypot(vx, vy) > radiusAt(s) + 0.5)
                    continue;
                const size_t idx = static_cast<size_t>(y) * w + x;
                if (!offer(top[idx], i, vx, vy, s))
                    offer(below[idx], i, vx, vy, s);
            }
        }
    }

    const double lx = -0.45, ly = -0.55, lz = 0.70; // light from the upper left, towards the viewer
    const double ll = std::sqrt(lx * lx + ly * ly + lz * lz);
    // Adding 1 to z of the normalised light direction gives the half vector between the light and
    // a viewer looking along +z, for the specular term.
    const double hx = lx / ll, hy = ly / ll, hz = lz / ll + 1.0; // half vector towards the eye
    const double hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    struct Shaded {
        double r, g, b, a;
    };
    auto shadeHit = [&](const Hit& hit) -> Shaded {
        const double radius = radiusAt(hit.s);
        const double dist = std::hypot(hit.vx, hit.vy);
        // Coverage is 1 up to radius - 0.5 and 0 at radius + 0.5, linear between. With radius 5
        // and distance 5.2, alpha is 0.3.
        const double alpha = std::clamp(radius + 0.5 - dist, 0.0, 1.0);
        const double nx = hit.vx / radius;
        const double ny = hit.vy / radius;
        // The normal is that of a round tube seen from above. In the fringe, where the distance
        // exceeds the radius, the square root's argument is clamped to 0 and the normal lies flat
        // in the image plane.
        const double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny));
        const double diffuse = std::max(0.0, (nx * lx + ny * ly + nz * lz) / ll);
        const double specular =
            std::pow(std::max(0.0, (nx * hx + ny * hy + nz * hz) / hl), 28.0) * 0.85;
        // Colour darkens along the tube: at the tail end the mix factor equals tipDarkening. With
        // the default 0.6, the tail colour is 60 % of the way to shade(colour, 0.6).
        const QColor c = mix(colour, shade(colour, 0.6), hit.s / total * tipDarkening);
        // 0.22 of ambient light plus up to 0.9 of diffuse can exceed 1, which the clamp to 255 in
        // channel absorbs.
        const double light = 0.22 + 0.9 * diffuse;
        // Channels are multiplied by coverage to match the premultiplied image format written
        // below.
        auto channel = [&](int v) { return std::min(255.0, v * light + 255.0 * specular) * alpha; };
        return {channel(c.red()), channel(c.green()), channel(c.blue()), 255.0 * alpha};
    };

    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const size_t idx = static_cast<size_t>(y) * w + x;
            if (top[idx].group < 0)
                continue;
            Shaded px = shadeHit(top[idx]);
            if (px.a < 255.0 && below[idx].group >= 0) {
                const Shaded under = shadeHit(below[idx]);
                // Premultiplied "over": the top pixel plus the lower one scaled by what the top
                // leaves uncovered. A top fringe pixel at alpha 0.3 lets 70 % of the tube beneath
                // show through.
                const double keep = 1.0 - px.a / 255.0;
                px = {px.r + under.r * keep, px.g + under.g * keep, px.b + under.b * keep,
                      px.a + under.a * keep};
            }
            auto to8 = [](double v) {
                return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
            };
            // The values are already premultiplied, so they go straight into the scanline without
            // conversion.
            row[x] = qRgba(to8(px.r), to8(px.g), to8(px.b), to8(px.a));
        }
    }
    return out;
}

// Paints a tail (see renderTube) given in the painter's current coordinates.
void paintTail(QPainter& p, const std::vector<QPointF>& line, double headR, double tailR,
               const QColor& colour, double tipDarkening = 0.6) {
    // renderTube works in device pixels, so the points are mapped through the painter's full
    // transform first.
    const QTransform toDevice = p.combinedTransform();
    // The square root of the determinant is the mean scale factor. In an action icon the power-up
    // square of 36 px scales the 100-unit design by 0.36 on each axis; the determinant is 0.1296
    // and the radii shrink by 0.36.
    const double scale = std::sqrt(std::abs(toDevice.determinant()));
    std::vector<QPointF> mapped;
    mapped.reserve(line.size());
    for (const QPointF& pt : line)
        mapped.push_back(toDevice.map(pt));
    // The tube image covers the whole device, so drawing it at the device origin lines up with the
    // mapped points.
    const QSize size(p.device()->width(), p.device()->height());
    const QImage tube =
        renderTube(size, mapped, headR * scale, tailR * scale, colour, tipDarkening);
    p.save();
    // With the transform reset, the image lands pixel for pixel. The painter's clip still applies,
    // which trims the tail to the rounded window in icons and shop items.
    p.resetTransform();
    p.drawImage(0, 0, tube);
    p.restore();
}

// A trail that leaves `head` in direction `angleDeg`, runs straight for `lead` and then
// curls into loops (a prolate trochoid, which loops as long as b > a * pi / 2). `side`
// (+1 or -1) picks which side of the straight line the loops swing to.
std::vector<QPointF> loopingTrail(QPointF head, double angleDeg, double lead, double a, double b,
                                  double turns, double side = 1.0) {
    const QPointF d = polar(1.0, deg(angleDeg));
    // The normal is perpendicular to the heading; `side` flips it, mirroring the loops.
    const QPointF n = QPointF(-d.y(), d.x()) * side;
    std::vector<QPointF> pts = {head};
    // At u = 0 the trochoid is at (0, 0), so its first point equals `start`, and the straight lead
    // from the head joins the loops without a jump.
    const QPointF start = head + d * lead;
    // Samples grow with the number of turns: 1.12 turns gives 181 samples, so 182 trochoid points
    // plus the head.
    const int samples = static_cast<int>(turns * 160) + 2;
    for (int i = 0; i <= samples; ++i) {
        const double u = turns * 2 * kPi * i / samples;
        // x moves backwards while a + b cos u is negative, which is where the loops form. With a =
        // 3.8 and b = 11.5 that holds whenever cos u < -0.33.
        const double x = a * u + b * std::sin(u);
        const double y = b * (1.0 - std::cos(u));
        pts.push_back(start + d * x + n * y);
    }
    return pts;
}

std::vector<QPointF> flatten(const QPainterPath& path, int samples = 300) {
    std::vector<QPointF> pts;
    // pointAtPercent is measured along the path's length, so the samples are roughly evenly
    // spaced. The result has samples + 1 points and includes both ends.
    for (int i = 0; i <= samples; ++i)
        pts.push_back(path.pointAtPercent(static_cast<double>(i) / samples));
    return pts;
}

// ---------------------------------------------------------------------------
// Power-ups, drawn in a 100 x 100 design space

enum PowerUp { Shield, TurboBoost, ChargedTail, ExtraLongTail, LaserBeam, Emp, PowerUpCount };

void paintBackdrop(QPainter& p, const QColor& inner, const QColor& outer) {
    // The gradient centre sits a little above the middle of the 100 x 100 square and reaches past
    // its corners.
    QRadialGradient g(QPointF(50, 42), 75);
    g.setColorAt(0.0, inner);
    g.setColorAt(1.0, outer);
    p.fillRect(QRectF(0, 0, 100, 100), g);
}

void paintShieldPicture(QPainter& p) {
    paintBackdrop(p, QColor(30, 80, 140), QColor(5, 15, 45));
    const QPointF c(50, 52);
    // The red ball is drawn first so the translucent bubble and its rim lie over it.
    paintBall(p, c, 21, kPlayerColours[0]);
    QRadialGradient bubble(c, 41);
    bubble.setColorAt(0.0, QColor(120, 200, 255, 0));
    bubble.setColorAt(0.62, QColor(120, 200, 255, 30));
    bubble.setColorAt(0.9, QColor(150, 220, 255, 110));
    bubble.setColorAt(1.0, QColor(200, 240, 255, 200));
    p.setBrush(bubble);
    p.setPen(QPen(QColor(215, 245, 255), 4.5));
    p.drawEllipse(c, 40, 40);
    p.setPen(QPen(QColor(255, 255, 255, 220), 6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Two highlight arcs on the bubble's upper left: a long one from 105 to 160 degrees and a
    // short one from 172 to 184 degrees.
    p.drawArc(QRectF(c.x() - 32, c.y() - 32, 64, 64), 105 * 16, 55 * 16);
    p.setPen(QPen(QColor(255, 255, 255, 150), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(c.x() - 32, c.y() - 32, 64, 64), 172 * 16, 12 * 16);
}

void paintTurboPicture(QPainter& p) {
    paintBackdrop(p, QColor(140, 55, 10), QColor(35, 8, 0));
    p.setPen(QPen(QColor(255, 240, 200, 220), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6, 30), QPointF(26, 30));
    p.drawLine(QPointF(2, 50), QPointF(24, 50));
    p.drawLine(QPointF(6, 70), QPointF(26, 70));
    // One gradient spans x = 26 to 98 and is shared by both chevrons, so the rear chevron is
    // deeper orange and the front one nearly white at its tip.
    QLinearGradient flame(QPointF(26, 0), QPointF(98, 0));
    flame.setColorAt(0.0, QColor(255, 60, 0));
    flame.setColorAt(0.55, QColor(255, 190, 0));
    flame.setColorAt(1.0, QColor(255, 255, 190));
    for (double ox : {26.0, 52.0}) {
        const QPolygonF chevron({QPointF(ox, 18), QPointF(ox + 22, 18), QPointF(ox + 46, 50),
                                 QPointF(ox + 22, 82), QPointF(ox, 82), QPointF(ox + 24, 50)});
        p.setBrush(flame);
        p.setPen(QPen(QColor(80, 20, 0), 3.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawPolygon(chevron);
    }
}

// A jagged spark that follows `line`, zigzagging `amplitude` to either side of it.
QPolygonF sparkAlong(const std::vector<QPointF>& line, int kinks, double amplitude) {
    QPolygonF spark;
    // Expects a non-empty line and kinks of at least 1, since `last` and the index arithmetic are
    // derived from them.
    const size_t last = line.size() - 1;
    for (int k = 0; k <= kinks; ++k) {
        // Kink positions are spread evenly by index. For a 256-point line and 8 kinks, last = 255
        // and kink 1 sits at lround(31.875) = 32.
        const size_t i = std::min(last, static_cast<size_t>(std::lround(double(k) * last / kinks)));
        // The direction at a point comes from its two neighbours, clamped at the ends, and is
        // normalised into a unit normal.
        const QPointF d = line[std::min(last, i + 1)] - line[i > 0 ? i - 1 : 0];
        const QPointF n = QPointF(-d.y(), d.x()) / std::max(1e-6, std::hypot(d.x(), d.y()));
        // Both ends lie on the line. Inner kinks alternate, with odd k on the -1 side and even k
        // on the +1 side, which gives the zigzag.
        const double side = (k == 0 || k == kinks) ? 0.0 : (k % 2 == 0 ? 1.0 : -1.0);
        spark << line[i] + n * side * amplitude;
    }
    return spark;
}

void paintChargedTailPicture(QPainter& p) {
    paintBackdrop(p, QColor(80, 30, 130), QColor(15, 5, 40));
    QPainterPath curve(QPointF(78, 22));
    curve.cubicTo(QPointF(40, 20), QPointF(70, 80), QPointF(12, 86));
    // The default 300 samples give 301 points. The spark below starts at point 45, leaving the
    // part nearest the ball bare.
    const std::vector<QPointF> line = flatten(curve);
    // The tail is drawn before the ball, so the ball covers the 14-radius head of the tube.
    paintTail(p, line, 14, 5, kPlayerColours[2]);
    paintBall(p, QPointF(78, 22), 15, kPlayerColours[2]);

    const QPolygonF spark = sparkAlong(std::vector<QPointF>(line.begin() + 45, line.end()), 8, 5);
    p.setBrush(Qt::NoBrush);
    // Three strokes from wide and faint to thin and bright make a glowing spark. The round join on
    // the halo softens it, while the mitre joins keep the core zigzag sharp.
    p.setPen(QPen(QColor(255, 240, 120, 70), 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(spark);
    p.setPen(QPen(QColor(255, 215, 40), 4.5, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    p.drawPolyline(spark);
    p.setPen(QPen(QColor(255, 255, 225), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    p.drawPolyline(spark);
    paintGlow(p, QPointF(78, 22), 10, QColor(255, 250, 200), 200);
}

void paintExtraLongTailPicture(QPainter& p) {
    paintBackdrop(p, QColor(20, 100, 60), QColor(0, 28, 16));
    QPainterPath snake(QPointF(80, 20));
    snake.cubicTo(QPointF(50, 8), QPointF(35, 30), QPointF(16, 22));
    snake.cubicTo(QPointF(-4, 14), QPointF(2, 54), QPointF(30, 50));
    snake.cubicTo(QPointF(55, 46), QPointF(70, 38), QPointF(84, 52));
    snake.cubicTo(QPointF(98, 68), QPointF(80, 84), QPointF(58, 78));
    snake.cubicTo(QPointF(40, 74), QPointF(30, 92), QPointF(10, 86));
    // The longer path gets 600 samples, so its points stay about as close together as those of the
    // shorter curves.
    paintTail(p, flatten(snake, 600), 8, 2.5, kPlayerColours[3]);
    paintBall(p, QPointF(80, 20), 12, kPlayerColours[3]);
}

void paintLaserPicture(QPainter& p) {
    paintBackdrop(p, QColor(50, 40, 45), QColor(8, 5, 8));
    const QPointF from(22, 78);
    const QPointF to(94, 6);
    struct Layer {
        QColor colour;
        double width;
    };
    // The layers are drawn widest and faintest first, so each narrower, brighter beam sits over
    // the halo before it.
    for (const Layer& l : {Layer{QColor(255, 30, 30, 45), 28}, Layer{QColor(255, 40, 40, 90), 16},
                           Layer{QColor(255, 50, 40), 8}, Layer{QColor(255, 225, 215), 3}}) {
        p.setPen(QPen(l.colour, l.width, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(from, to);
    }
    paintGlow(p, QPointF(90, 10), 16, QColor(255, 220, 200), 255);
    // A grey ball at the beam's origin, with a red glow over its upper right where the beam leaves
    // it.
    paintBall(p, QPointF(20, 80), 15, QColor(165, 170, 182));
    paintGlow(p, QPointF(27, 73), 9, QColor(255, 60, 40), 255);
}

void paintEmpPicture(QPainter& p) {
    paintBackdrop(p, QColor(20, 50, 120), QColor(0, 6, 30));
    const QPointF c(50, 50);
    struct Ring {
        double r;
        int alpha;
        double width;
    };
    p.setBrush(Qt::NoBrush);
    for (const Ring& ring :
         {Ring{46, 90, 3}, Ring{36, 150, 4}, Ring{25, 210, 5}, Ring{14, 255, 6}}) {
        // Each ring first gets a halo 6 px wider at a third of its alpha, then its core stroke.
        p.setPen(QPen(QColor(60, 150, 255, ring.alpha / 3), ring.width + 6));
        p.drawEllipse(c, ring.r, ring.r);
        p.setPen(QPen(QColor(120, 195, 255, ring.alpha), ring.width));
        p.drawEllipse(c, ring.r, ring.r);
    }
    paintGlow(p, c, 16, QColor(220, 240, 255), 255);
}

void paintPowerUp(QPainter& p, int kind, const QRectF& rect) {
    p.save();
    p.translate(rect.topLeft());
    // Maps the 100-unit design square onto `rect`. Width and height scale separately, and
    // paintTail copes with that through the determinant.
    p.scale(rect.width() / 100.0, rect.height() / 100.0);
    switch (kind) {
    case Shield:
        paintShieldPicture(p);
        break;
    case TurboBoost:
        paintTurboPicture(p);
        break;
    case ChargedTail:
        paintChargedTailPicture(p);
        break;
    case ExtraLongTail:
        paintExtraLongTailPicture(p);
        break;
    case LaserBeam:
        paintLaserPicture(p);
        break;
    case Emp:
        paintEmpPicture(p);
        break;
    // Any value outside the six kinds draws nothing.
    default:
        break;
    }
    p.restore();
}

// ---------------------------------------------------------------------------
// Output

class Writer {
public:
    explicit Writer(const QDir& dir) : dir_(dir) {}

    // A picture of the wrong size is reported and not written. Any write error is also reported,
    // and both set the failure flag that main turns into the exit code.
    void save(const QImage& img, const QString& name, int w, int h) {
        if (img.width() != w || img.height() != h) {
            std::fprintf(stderr, "make_assets: %s is %dx%d, expected %dx%d\n", qPrintable(name),
                         img.width(), img.height(), w, h);
            failed_ = true;
            return;
        }
        // The format follows the suffix: ".jpg" is written as JPEG at quality 92, everything else
        // as PNG at Qt's default compression.
        const bool jpeg = name.endsWith(QLatin1String(".jpg"));
        const QString path = dir_.filePath(name);
        if (!img.save(path, jpeg ? "JPG" : "PNG", jpeg ? 92 : -1)) {
            std::fprintf(stderr, "make_assets: cannot write %s\n", qPrintable(path));
            failed_ = true;
        }
    }

    bool failed() const { return failed_; }

private:
    QDir dir_;
    // Once set the flag stays set, so later successful saves do not hide an earlier failure.
    bool failed_ = false;
};

// ---------------------------------------------------------------------------
// The pictures

void makePlayers(Writer& out) {
    // Four animation frames side by side in 49 px cells: 196 x 49.
    constexpr int cell = 49;
    constexpr double radius = 20.0;
    const QPointF centre(24.5, 24.5);

    QImage shape = newLayer(4 * cell, cell);
    {
        QPainter p(&shape);
        prepare(p);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        for (int f = 0; f < 4; ++f)
            p.drawEllipse(centre + QPointF(f * cell, 0), radius + 0.4, radius + 0.4);
    }
    // One matte serves all six player colours, because the balls sit in the same place whatever
    // their colour.
    const QImage matte = maskFromShape(shape);
    out.save(matte, QStringLiteral("player_matte.png"), 196, 49);

    for (int c = 0; c < 6; ++c) {
        QImage art = newLayer(4 * cell, cell);
        {
            QPainter p(&art);
            prepare(p);
            for (int f = 0; f < 4; ++f)
                paintPlayerBall(p, centre + QPointF(f * cell, 0), radius, kPlayerColours[c], f);
        }
        QImage colour = overBlack(art);
        // Zero shift: colour and matte are the same size and line up pixel for pixel.
        clipToMask(colour, colour.rect(), matte, QPointF(0, 0));
        out.save(colour, QStringLiteral("player_%1.png").arg(c), 196, 49);
    }
}

void makeShield(Writer& out) {
    constexpr int cell = 49;
    constexpr double outer = 24.0;
    constexpr double inner = 20.4;

    // A 196 x 98 sheet: the top row of cells holds the colour frames and the bottom row their
    // mask.
    QImage art = newLayer(4 * cell, 2 * cell);
    QImage shape = newLayer(4 * cell, 2 * cell);
    QPainter p(&art);
    QPainter s(&shape);
    prepare(p);
    prepare(s);
    for (int f = 0; f < 4; ++f) {
        const QPointF c(f * cell + 24.5, 24.5);
        QPainterPath ring;
        ring.addEllipse(c, outer, outer);
        // Two concentric ellipses in one path fill as a ring, because QPainterPath uses the
        // odd-even rule by default.
        ring.addEllipse(c, inner, inner);

        QRadialGradient g(c, outer);
        // Brightness steps from 0.85 at frame 0 to 1.0 at frame 3.
        const double pulse = 0.85 + 0.05 * f;
        // The first stop sits just inside the inner radius, so the whole visible ring gets the
        // gradient from dark blue to pale rim.
        g.setColorAt(inner / outer - 0.02, mix(QColor(0, 0, 0), QColor(50, 110, 180), pulse));
        g.setColorAt(0.93, mix(QColor(0, 0, 0), QColor(125, 195, 255), pulse));
        g.setColorAt(1.0, mix(QColor(0, 0, 0), QColor(220, 245, 255), pulse));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(ring);

        // Glints running round the bubble.
        p.save();
        p.setClipPath(ring);
        const QRectF arcBox(c.x() - 22.2, c.y() - 22.2, 44.4, 44.4);
        p.setPen(QPen(QColor(255, 255, 255, 235), 2.6, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // The glints step back 22.5 degrees a frame; truncation gives start angles of 120, 97, 75
        // and 52.
        const int start = static_cast<int>(120 - 22.5 * f);
        p.drawArc(arcBox, start * 16, 42 * 16);
        p.setPen(QPen(QColor(200, 235, 255, 180), 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(arcBox, (start + 180) * 16, 24 * 16);
        for (int k = 0; k < 3; ++k) {
            // polar on a y-down image turns clockwise while drawArc counts counter-clockwise, so
            // the angle is negated to put the three sparkles at drawArc angles start + 75, + 170
            // and + 265.
            const double a = deg(-(start + 75 + 95 * k));
            paintGlow(p, c + polar(22.2, a), 2.6, QColor(255, 255, 255), 255);
        }
        p.restore();

        QPainterPath maskRing;
        // The mask ring is widened by 0.3 px on each side, so the art's soft edges stay inside it.
        maskRing.addEllipse(c + QPointF(0, cell), outer + 0.3, outer + 0.3);
        maskRing.addEllipse(c + QPointF(0, cell), inner - 0.3, inner - 0.3);
        s.setPen(Qt::NoPen);
        s.setBrush(Qt::black);
        s.drawPath(maskRing);
    }
    // Both painters are ended before the images are read; reading while a painter is active could
    // miss drawing still in progress.
    p.end();
    s.end();

    QImage sheet = overBlack(art);
    const QImage mask = maskFromShape(shape);
    // The thresholded mask is copied into the bottom row of the sheet, which then becomes the mask
    // clipToMask reads.
    for (int y = cell; y < 2 * cell; ++y)
        for (int x = 0; x < sheet.width(); ++x)
            sheet.setPixel(x, y, mask.pixel(x, y));
    // Rows 0 to 48 are clipped against rows 49 to 97 of the same sheet. The regions do not
    // overlap, so clearing colour pixels leaves the mask intact.
    clipToMask(sheet, QRect(0, 0, 4 * cell, cell), sheet, QPointF(0, cell));
    out.save(sheet, QStringLiteral("shield.png"), 196, 98);
}

void makeOpponentArrows(Writer& out) {
    constexpr int cell = 18;
    // Clockwise from straight up: up, right, down, left, up-left, up-right, down-left, down-right.
    const std::array<double, 8> angles = {0, 90, 180, 270, -45, 45, 225, 135};
    // The arrowhead points up, with its tip at y = -8 and a notch at the back. Positive QPainter
    // rotations turn clockwise on screen, matching the angle list above.
    const QPolygonF head(
        {QPointF(0, -8.0), QPointF(5.4, 5.2), QPointF(0, 2.6), QPointF(-5.4, 5.2)});

    QImage shape = newLayer(8 * cell, cell);
    {
        QPainter s(&shape);
        prepare(s);
        // The shape gets the same 1.2 px stroke as the art outline, so the mask covers that
        // outline too.
        s.setPen(QPen(Qt::black, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        s.setBrush(Qt::black);
        for (int i = 0; i < 8; ++i) {
            s.save();
            s.translate(i * cell + 9.0, 9.0);
            s.rotate(angles[i]);
            s.drawPolygon(head);
            s.restore();
        }
    }
    const QImage matte = maskFromShape(shape);
    out.save(matte, QStringLiteral("opponent_arrow_matte.png"), 144, 18);

    for (int c = 0; c < 6; ++c) {
        const QColor base = kPlayerColours[c];
        QImage art = newLayer(8 * cell, cell);
        {
            QPainter p(&art);
            prepare(p);
            for (int i = 0; i < 8; ++i) {
                p.save();
                p.translate(i * cell + 9.0, 9.0);
                p.rotate(angles[i]);
                // The gradient runs along the arrow from tip to base, so after rotation each cell
                // is lit along its own axis.
                QLinearGradient g(QPointF(0, -8.0), QPointF(0, 5.2));
                g.setColorAt(0.0, tint(base, 0.55));
                g.setColorAt(0.5, base);
                g.setColorAt(1.0, shade(base, 0.35));
                p.setBrush(g);
                p.setPen(QPen(tint(base, 0.45), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                p.drawPolygon(head);
                p.restore();
            }
        }
        QImage colour = overBlack(art);
        clipToMask(colour, colour.rect(), matte, QPointF(0, 0));
        out.save(colour, QStringLiteral("opponent_arrow_%1.png").arg(c), 144, 18);
    }
}

void makeRadarBlips(Writer& out) {
    constexpr int w = 64;
    constexpr int h = 9;
    // Seven cells of 64/7 px, about 9.14: cells 0 to 5 hold the six blips and cell 6 their shared
    // mask.
    const double cell = 64.0 / 7.0;

    QImage art = newLayer(w, h);
    QImage shape = newLayer(w, h);
    {
        QPainter p(&art);
        prepare(p);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 6; ++i) {
            const QPointF c((i + 0.5) * cell, 4.5);
            const QColor base = kPlayerColours[i];
            QRadialGradient g(c, 3.3, c + QPointF(-1.0, -1.0));
            g.setColorAt(0.0, tint(base, 0.65));
            g.setColorAt(0.5, base);
            g.setColorAt(1.0, shade(base, 0.25));
            p.setBrush(g);
            p.drawEllipse(c, 3.3, 3.3);
        }
        QPainter s(&shape);
        prepare(s);
        s.setPen(Qt::NoPen);
        s.setBrush(Qt::black);
        // The mask disc is centred in cell 6 and is 0.3 px larger than the 3.3 px blips.
        s.drawEllipse(QPointF(6.5 * cell, 4.5), 3.6, 3.6);
    }

    QImage sheet = overBlack(art);
    const QImage mask = maskFromShape(shape);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (onCellBorder(x, cell))
                sheet.setPixel(x, y, kBlack);
            else if (cellOfPixel(x, cell) == 6)
                sheet.setPixel(x, y, mask.pixel(x, y));
    for (int x = 0; x < w; ++x) {
        const int i = cellOfPixel(x, cell);
        if (i < 6)
            clipToMask(sheet, QRect(x, 0, 1, h), sheet, QPointF((6 - i) * cell, 0));
    }
    out.save(sheet, QStringLiteral("radar_blips.png"), 64, 9);
}

void makeCaps(Writer& out) {
    // Six cells of 65/6 px, about 10.83, with balls centred in each. This sheet has no mask: it is
    // written straight from the art flattened onto black.
    const double cell = 65.0 / 6.0;
    QImage art = newLayer(65, 11);
    {
        QPainter p(&art);
        prepare(p);
        for (int c = 0; c < 6; ++c) {
            const QPointF centre((c + 0.5) * cell, 5.5);
            paintBall(p, centre, 4.4, kPlayerColours[c]);
        }
    }
    out.save(overBlack(art), QStringLiteral("caps.png"), 65, 11);
}

void makeCursorArrows(Writer& out) {
    // Twelve 24.5 px cells across (294 px) and two rows (49 px): colour chevrons on top, their
    // mask underneath.
    const double cell = 24.5;
    const QPolygonF chevron(
        {QPointF(0, -10.2), QPointF(8.4, 7.0), QPointF(0, 2.4), QPointF(-8.4, 7.0)});

    QImage art = newLayer(294, 49);
    QImage shape = newLayer(294, 49);
    {
        QPainter p(&art);
        QPainter s(&shape);
        prepare(p);
        prepare(s);
        s.setPen(QPen(Qt::black, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        s.setBrush(Qt::black);
        for (int k = 0; k < 12; ++k) {
            p.save();
            p.translate((k + 0.5) * cell, 0.5 * cell);
            // Each cell turns 30 degrees further clockwise, so the twelve cells cover the full
            // circle.
            p.rotate(30.0 * k);
            QLinearGradient g(QPointF(0, -10), QPointF(0, 7));
            g.setColorAt(0.0, QColor(255, 255, 255));
            g.setColorAt(1.0, QColor(175, 232, 255));
            p.setBrush(g);
            p.setPen(QPen(QColor(110, 185, 225), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolygon(chevron);
            p.restore();

            s.save();
            s.translate((k + 0.5) * cell, 1.5 * cell);
            s.rotate(30.0 * k);
            s.drawPolygon(chevron);
            s.restore();
        }
    }

    QImage sheet = overBlack(art);
    const QImage mask = maskFromShape(shape);
    for (int y = 0; y < 49; ++y)
        for (int x = 0; x < 294; ++x)
            if (onCellBorder(y, cell))
                sheet.setPixel(x, y, kBlack);
            else if (cellOfPixel(y, cell) == 1)
                sheet.setPixel(x, y, mask.pixel(x, y));
    // Rows 0 to 23 are clipped against the mask 24.5 rows lower. Row 10 maps to 34.5, so mask rows
    // 34 and 35 must both be opaque there.
    clipToMask(sheet, QRect(0, 0, 294, 24), sheet, QPointF(0, cell));
    out.save(sheet, QStringLiteral("arrows.png"), 294, 49);
}

void makeActionIcons(Writer& out) {
    constexpr int w = 41;
    constexpr int h = 42;
    // The tab overlaps the square's top left corner. The mask is their union, so the label tab is
    // part of the icon's shape.
    const QRectF square(4, 5, 36, 36);
    const QRectF tab(0, 0, 21, 14);

    QPainterPath outline;
    outline.addRoundedRect(square, 6, 6);
    QPainterPath tabPath;
    tabPath.addRoundedRect(tab, 4, 4);

    QImage shape = newLayer(w, h);
    {
        QPainter s(&shape);
        prepare(s);
        s.setPen(Qt::NoPen);
        s.setBrush(Qt::black);
        s.drawPath(outline);
        s.drawPath(tabPath);
    }
    const QImage mask = maskFromShape(shape);
    // The mask is saved as action_0; the six power-up icons follow as action_1 to action_6.
    out.save(mask, QStringLiteral("action_0.png"), w, h);

    for (int kind = 0; kind < PowerUpCount; ++kind) {
        QImage art = newLayer(w, h);
        {
            QPainter p(&art);
            prepare(p);
            p.save();
            // The power-up picture is clipped to the rounded square. Its tails inherit this clip,
            // since paintTail draws with the same painter.
            p.setClipPath(outline);
            paintPowerUp(p, kind, square);
            p.restore();
            p.setPen(QPen(QColor(225, 235, 250, 210), 1.4));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(square.adjusted(0.7, 0.7, -0.7, -0.7), 5.5, 5.5);

            QLinearGradient gold(tab.topLeft(), tab.bottomLeft());
            gold.setColorAt(0.0, QColor(255, 236, 140));
            gold.setColorAt(1.0, QColor(235, 150, 25));
            p.setBrush(gold);
            p.setPen(QPen(QColor(90, 45, 0), 1.0));
            p.drawRoundedRect(tab.adjusted(0.5, 0.5, -0.5, -0.5), 3.5, 3.5);
            p.setPen(QColor(45, 20, 0));
            p.setFont(letterFont(11, QStringLiteral("Quicksand")));
            // The text rectangle is 1 px taller than the tab, which moves the centred label down
            // by half a pixel. Labels run from F1 to F6.
            p.drawText(tab.adjusted(0, 0, 0, 1), Qt::AlignCenter,
                       QStringLiteral("F%1").arg(kind + 1));
        }
        QImage colour = overBlack(art);
        clipToMask(colour, colour.rect(), mask, QPointF(0, 0));
        out.save(colour, QStringLiteral("action_%1.png").arg(kind + 1), w, h);
    }
}

void makeShopItems(Writer& out) {
    for (int kind = 0; kind < PowerUpCount; ++kind) {
        QImage art = newLayer(57, 57);
        {
            QPainter p(&art);
            prepare(p);
            // Half-pixel offsets put the 1 px frame line on pixel centres, so it stays crisp.
            const QRectF frame(0.5, 0.5, 56, 56);
            QLinearGradient metal(frame.topLeft(), frame.bottomRight());
            metal.setColorAt(0.0, QColor(235, 240, 250));
            metal.setColorAt(0.5, QColor(140, 150, 172));
            metal.setColorAt(1.0, QColor(70, 78, 98));
            p.setBrush(metal);
            p.setPen(QPen(QColor(25, 30, 40), 1.0));
            p.drawRoundedRect(frame, 9, 9);

            const QRectF inner(4, 4, 49, 49);
            QPainterPath window;
            window.addRoundedRect(inner, 6, 6);
            p.save();
            p.setClipPath(window);
            // The power-up is painted into the 49 px window, clipped to its rounded corners, and
            // the window outline is stroked over the clipped edge.
            paintPowerUp(p, kind, inner);
            p.restore();
            p.setPen(QPen(QColor(20, 24, 34), 1.2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(inner, 6, 6);
        }
        out.save(overBlack(art), QStringLiteral("item_%1.png").arg(kind), 57, 57);
    }
}

void makeRainbowBalls(Writer& out) {
    constexpr int cell = 21;
    // Centred in a 21 px cell so the 9.7 px matte disc fits with room for its antialiased edge.
    const QPointF centre(10.5, 10.5);

    QImage shape = newLayer(cell, cell);
    {
        QPainter s(&shape);
        prepare(s);
        s.setPen(Qt::NoPen);
        s.setBrush(Qt::black);
        s.drawEllipse(centre, 9.7, 9.7);
    }
    const QImage matte = maskFromShape(shape);
    out.save(matte, QStringLiteral("ball_matte.png"), cell, cell);

    QImage art = newLayer(11 * cell, cell);
    {
        QPainter p(&art);
        prepare(p);
        for (int i = 0; i < 11; ++i)
            paintBall(p, centre + QPointF(i * cell, 0), 9.4, QColor::fromHsv(i * 30, 225, 250));
    }
    QImage colour = overBlack(art);
    for (int i = 0; i < 11; ++i)
        clipToMask(colour, QRect(i * cell, 0, cell, cell), matte, QPointF(-i * cell, 0));
    out.save(colour, QStringLiteral("balls.png"), 231, 21);
}

QImage button(const QString& text, bool active) {
    QImage art = newLayer(108, 51);
    QPainter p(&art);
    prepare(p);
    // The body is inset 1 px so its 2 px border stays inside the 108 x 51 picture.
    const QRectF body(1, 1, 106, 49);

    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    if (active) {
        fill.setColorAt(0.0, QColor(125, 200, 255));
        fill.setColorAt(0.5, QColor(40, 125, 245));
        fill.setColorAt(1.0, QColor(18, 70, 200));
    } else {
        fill.setColorAt(0.0, QColor(172, 174, 180));
        fill.setColorAt(0.5, QColor(122, 124, 130));
        fill.setColorAt(1.0, QColor(84, 86, 92));
    }
    p.setBrush(fill);
    p.setPen(QPen(active ? QColor(10, 40, 120) : QColor(50, 52, 58), 2.0));
    p.drawRoundedRect(body, 14, 14);

    QLinearGradient gloss(QPointF(0, 4), QPointF(0, 26));
    gloss.setColorAt(0.0, QColor(255, 255, 255, active ? 130 : 80));
    gloss.setColorAt(1.0, QColor(255, 255, 255, active ? 15 : 8));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    // The gloss covers only the upper half of the button and fades out downwards.
    p.drawRoundedRect(QRectF(5, 4, 98, 21), 10, 10);

    const QFont font = letterFont(28);
    const QPainterPath label = textPath(text, font, body.center() + QPointF(0, 1));
    p.setBrush(QColor(0, 0, 0, active ? 150 : 110));
    // A dark copy of the label, offset down and right, is drawn first as a drop shadow.
    p.drawPath(label.translated(1.5, 1.8));
    p.setBrush(active ? QColor(255, 255, 255) : QColor(212, 214, 220));
    p.drawPath(label);
    p.end();
    return overBlack(art);
}

void makeButtons(Writer& out) {
    out.save(button(QStringLiteral("Play"), false), QStringLiteral("btn_play_0.png"), 108, 51);
    out.save(button(QStringLiteral("Play"), true), QStringLiteral("btn_play_1.png"), 108, 51);
    out.save(button(QStringLiteral("Store"), false), QStringLiteral("btn_store_0.png"), 108, 51);
    out.save(button(QStringLiteral("Store"), true), QStringLiteral("btn_store_1.png"), 108, 51);
}

void makeRadarBackground(Writer& out) {
    constexpr int w = 117;
    constexpr int h = 93;
    QImage img = newOpaque(w, h, qRgb(120, 12, 12));
    QPainter p(&img);
    // Three nested 1 px frames (dark red, bright red, mid red) are followed by the navy ground
    // inside them.
    p.fillRect(QRect(1, 1, w - 2, h - 2), QColor(215, 38, 38));
    p.fillRect(QRect(2, 2, w - 4, h - 4), QColor(140, 20, 20));
    const QRect ground(3, 3, w - 6, h - 6);
    p.fillRect(ground, QColor(6, 11, 26));

    const int cols = 8;
    const int rows = 6;
    for (int k = 1; k < cols; ++k) {
        // The ground is 111 px wide. For k = 4, x = 3 + lround(55.5) = 59; that centre line is
        // drawn brighter.
        const int x =
            ground.left() + static_cast<int>(std::lround(k * ground.width() / double(cols)));
        p.fillRect(QRect(x, ground.top(), 1, ground.height()),
                   k == cols / 2 ? QColor(46, 74, 120) : QColor(26, 44, 78));
    }
    for (int k = 1; k < rows; ++k) {
        // The ground is 87 px high. For the centre row k = 3, y = 3 + lround(43.5) = 47.
        const int y =
            ground.top() + static_cast<int>(std::lround(k * ground.height() / double(rows)));
        p.fillRect(QRect(ground.left(), y, ground.width(), 1),
                   k == rows / 2 ? QColor(46, 74, 120) : QColor(26, 44, 78));
    }
    p.end();
    out.save(img, QStringLiteral("radar_background.png"), w, h);
}

void makeUserColours(Writer& out) {
    for (int c = 0; c < 6; ++c) {
        QImage art = newLayer(21, 21);
        {
            QPainter p(&art);
            prepare(p);
            // A radius of 8 is at least 6, so these balls get the rim light.
            paintBall(p, QPointF(10.5, 10.5), 8.0, kPlayerColours[c]);
        }
        out.save(overBlack(art), QStringLiteral("user_color_%1.png").arg(c), 21, 21);
    }
}

void makeShopBackground(Writer& out) {
    constexpr int w = 758;
    constexpr int h = 604;
    QImage img = newOpaque(w, h);
    QPainter p(&img);
    prepare(p);

    QLinearGradient panel(QPointF(0, 0), QPointF(0, h));
    panel.setColorAt(0.0, QColor(30, 70, 150));
    panel.setColorAt(1.0, QColor(12, 32, 88));
    p.fillRect(img.rect(), panel);
    // The sheen is centred on the top left corner, so it lightens only that corner region.
    QRadialGradient sheen(QPointF(0, 0), 520);
    sheen.setColorAt(0.0, QColor(255, 255, 255, 34));
    sheen.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(img.rect(), sheen);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(6, 16, 50), 2.0));
    // The 2 px border is drawn on the half-pixel inset, so it lands fully inside the image.
    p.drawRect(QRectF(1, 1, w - 2, h - 2));
    p.setPen(QPen(QColor(110, 160, 235, 170), 2.0));
    p.drawRoundedRect(QRectF(7, 7, w - 14, h - 14), 16, 16);

    // Heading in the top left corner.
    QPainterPath title;
    title.addText(0, 0, letterFont(42), QStringLiteral("Power-Up Store"));
    // Text is added on a baseline at y = 0. This shift moves the ink's left edge to x = 64 and the
    // baseline to y = 58.
    title.translate(QPointF(64, 58) - QPointF(title.boundingRect().left(), 0));
    const QRectF tb = title.boundingRect();
    p.setPen(QPen(QColor(5, 15, 50, 200), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The shadow is a thick stroke only, offset (2, 3), drawn before the gold-filled title.
    p.drawPath(title.translated(2, 3));
    QLinearGradient gold(tb.topLeft(), tb.bottomLeft());
    gold.setColorAt(0.0, QColor(255, 250, 205));
    gold.setColorAt(0.55, QColor(255, 210, 70));
    gold.setColorAt(1.0, QColor(240, 140, 30));
    p.setPen(QPen(QColor(70, 30, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(gold);
    p.drawPath(title);

    // The glow goes under the yellow ball, beside the heading.
    paintGlow(p, QPointF(36, 43), 20, QColor(255, 230, 120), 120);
    paintBall(p, QPointF(36, 43), 15, kPlayerColours[1]);

    QPainterPath sub;
    sub.addText(0, 0, letterFont(21), QStringLiteral("Purchase power-ups here!"));
    // The subtitle's ink is left-aligned at x = 66, with its baseline at y = 90.
    sub.translate(QPointF(66, 90) - QPointF(sub.boundingRect().left(), 0));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 10, 40, 160));
    p.drawPath(sub.translated(1.5, 1.5));
    p.setBrush(QColor(205, 228, 255));
    p.drawPath(sub);

    // The rule fades in from x = 20, peaks at 15 % of its length and fades out 40 px past the
    // title's right edge.
    QLinearGradient rule(QPointF(20, 0), QPointF(tb.right() + 40, 0));
    rule.setColorAt(0.0, QColor(150, 200, 255, 0));
    rule.setColorAt(0.15, QColor(150, 200, 255, 190));
    rule.setColorAt(1.0, QColor(150, 200, 255, 0));
    p.setPen(QPen(QBrush(rule), 2.0));
    p.drawLine(QPointF(20, 110), QPointF(tb.right() + 40, 110));
    p.end();
    out.save(img, QStringLiteral("shop_background.png"), w, h);
}

// The window icon sits on an opaque tile, so it looks the same whether or not the
// alpha channel survives (only the corners outside the tile are transparent).
void makeWindowIcon(Writer& out) {
    // Starts transparent, so the pixels outside the rounded tile keep alpha 0 in the PNG.
    QImage img = newLayer(64, 64);
    QPainter p(&img);
    prepare(p);
    const QRectF tile(0.5, 0.5, 63, 63);
    QRadialGradient ground(QPointF(26, 22), 56);
    ground.setColorAt(0.0, QColor(34, 46, 104));
    ground.setColorAt(1.0, QColor(8, 10, 32));
    p.setBrush(ground);
    p.setPen(QPen(QColor(90, 125, 215), 1.0));
    p.drawRoundedRect(tile, 12, 12);

    const QColor base = kPlayerColours[0];
    const QPointF head(43, 24);
    paintGlow(p, head, 24, QColor(255, 90, 60), 120);
    // b = 11.5 exceeds 3.8 * pi / 2 (about 5.97), so the trail loops. It leaves the head at 140
    // degrees, which on screen is down and to the left.
    paintTail(p, loopingTrail(head, 140, 9, 3.8, 11.5, 1.12, 1.0), 5.0, 1.8, base, 0.3);
    // The ball is drawn after the tail so it covers the tube's head.
    paintBall(p, head, 12.5, base);
    p.end();
    out.save(img, QStringLiteral("icon.png"), 64, 64);
}

void makeTitlePicture(Writer& out) {
    constexpr int w = 763;
    constexpr int h = 608;
    QImage img = newOpaque(w, h);
    QPainter p(&img);
    prepare(p);

    // Deep space with a few nebulae.
    QLinearGradient sky(QPointF(0, 0), QPointF(0, h));
    sky.setColorAt(0.0, QColor(6, 6, 22));
    sky.setColorAt(1.0, QColor(12, 5, 30));
    p.fillRect(img.rect(), sky);
    // Large, faint glows are layered over the gradient sky. Each overlaps the others, so their
    // tints blend.
    paintGlow(p, QPointF(610, 140), 330, QColor(120, 40, 170), 110);
    paintGlow(p, QPointF(140, 470), 330, QColor(30, 70, 170), 100);
    paintGlow(p, QPointF(430, 600), 260, QColor(20, 120, 140), 70);
    paintGlow(p, QPointF(380, 150), 260, QColor(200, 90, 30), 45);

    // A fixed seed gives the same starfield on every run.
    Random rng(0x4b564e54u);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 420; ++i) {
        const QPointF pos(rng.range(0, w), rng.range(0, h));
        // Cubing the random value favours small stars. Sizes run from 0.35 to 1.6, and only values
        // above about 0.896 exceed 1.25 and get spikes, roughly one star in ten.
        const double size = 0.35 + 1.25 * std::pow(rng.next(), 3.0);
        const int light = static_cast<int>(rng.range(110, 255));
        const QColor star =
            mix(QColor(light, light, light), QColor(170, 200, 255), rng.next() * 0.5);
        p.setBrush(star);
        p.drawEllipse(pos, size, size);
        if (size > 1.25) {
            p.setPen(QPen(withAlpha(star, 110), 0.8));
            p.drawLine(pos - QPointF(size * 3.5, 0), pos + QPointF(size * 3.5, 0));
            p.drawLine(pos - QPointF(0, size * 3.5), pos + QPointF(0, size * 3.5));
            // The pen is turned off again so the next star's disc is drawn without an outline.
            p.setPen(Qt::NoPen);
        }
    }

    // Balls trailing looping tails.
    struct Flyer {
        QPointF head;
        double r;
        int colour;
        double angle;
        double lead;
        double a;
        double b;
        double turns;
        double side;
    };
    // Each flyer's b exceeds a * pi / 2 (for example 36 > 23.6), so every trail loops. `colour`
    // indexes kPlayerColours.
    const std::array<Flyer, 6> flyers = {{
        {QPointF(590, 425), 24, 0, 205, 40, 15, 36, 1.6, 1},
        {QPointF(690, 258), 15, 3, 295, 25, 10, 24, 1.5, -1},
        {QPointF(355, 470), 18, 1, 15, 30, 12, 28, 1.4, 1},
        {QPointF(82, 540), 14, 2, 320, 22, 9, 21, 1.5, 1},
        {QPointF(700, 545), 13, 5, 195, 20, 8, 19, 1.6, -1},
        {QPointF(95, 78), 12, 4, 25, 18, 8, 17, 1.5, 1},
    }};
    for (const Flyer& f : flyers) {
        const QColor base = kPlayerColours[f.colour];
        const std::vector<QPointF> line =
            loopingTrail(f.head, f.angle, f.lead, f.a, f.b, f.turns, f.side);
        // The tail is about half the ball's radius at the head and 15 % at the tip. The drawing
        // order is tail, glow, then ball, so the ball sits on top.
        paintTail(p, line, f.r * 0.55, f.r * 0.15, base, 0.8);
        paintGlow(p, f.head, f.r * 2.6, base, 150);
        paintBall(p, f.head, f.r, base);
    }

    // The title.
    const QPainterPath title =
        textPath(QStringLiteral("Korvanth"), letterFont(124), QPointF(w / 2.0, 150));
    const QRectF tb = title.boundingRect();
    p.setBrush(Qt::NoBrush);
    for (const auto& [width, alpha] :
         {std::pair{40.0, 22}, std::pair{28.0, 34}, std::pair{18.0, 55}}) {
        p.setPen(
            QPen(QColor(255, 140, 40, alpha), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(title);
    }
    p.setPen(QPen(QColor(60, 20, 0), 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // A dark stroke offset (3, 4) gives the depth shadow; an unshifted outline stroke and then the
    // gold fill follow.
    p.drawPath(title.translated(3, 4));
    p.setPen(QPen(QColor(90, 30, 0), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(title);
    QLinearGradient gold(tb.topLeft(), tb.bottomLeft());
    gold.setColorAt(0.0, QColor(255, 250, 200));
    gold.setColorAt(0.45, QColor(255, 208, 70));
    gold.setColorAt(0.8, QColor(245, 125, 25));
    gold.setColorAt(1.0, QColor(205, 70, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawPath(title);
    p.save();
    // The gloss is clipped to the letters and covers only their upper half.
    p.setClipPath(title);
    QLinearGradient gloss(tb.topLeft(), QPointF(tb.left(), tb.top() + tb.height() * 0.5));
    gloss.setColorAt(0.0, QColor(255, 255, 255, 120));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(tb.left(), tb.top(), tb.width(), tb.height() * 0.5), gloss);
    p.restore();

    // The tagline sits 38 px below the bottom of the title's ink, centred horizontally.
    const QPainterPath tagline =
        textPath(QStringLiteral("Online Arcade Action"),
                 letterFont(26, QStringLiteral("Quicksand")), QPointF(w / 2.0, tb.bottom() + 38));
    p.setBrush(QColor(0, 0, 20, 170));
    p.drawPath(tagline.translated(1.5, 2));
    p.setBrush(QColor(190, 225, 255));
    p.drawPath(tagline);

    // The Connect button; the client lays its click area exactly over this rectangle.
    const QRectF connect(12, 340, 237, 65);
    paintGlow(p, connect.center(), 150, QColor(60, 140, 255), 70);
    QLinearGradient fill(connect.topLeft(), connect.bottomLeft());
    fill.setColorAt(0.0, QColor(130, 205, 255));
    fill.setColorAt(0.5, QColor(40, 125, 245));
    fill.setColorAt(1.0, QColor(18, 65, 195));
    p.setBrush(fill);
    p.setPen(QPen(QColor(200, 230, 255), 2.0));
    // Inset 1 px so the 2 px border stays inside the button rectangle.
    p.drawRoundedRect(connect.adjusted(1, 1, -1, -1), 16, 16);
    QLinearGradient shine(QPointF(0, connect.top() + 4), QPointF(0, connect.top() + 32));
    shine.setColorAt(0.0, QColor(255, 255, 255, 140));
    shine.setColorAt(1.0, QColor(255, 255, 255, 15));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    // The shine band is inset 6 px from the sides and 27 px tall, over the top of the button.
    p.drawRoundedRect(QRectF(connect.left() + 6, connect.top() + 5, connect.width() - 12, 27), 12,
                      12);
    const QPainterPath label =
        textPath(QStringLiteral("Connect"), letterFont(38), connect.center() + QPointF(0, 1));
    p.setBrush(QColor(5, 25, 90, 170));
    p.drawPath(label.translated(2, 2.5));
    p.setBrush(Qt::white);
    p.drawPath(label);
    p.end();
    // Saved as JPEG because of the ".jpg" suffix; the picture is fully opaque, so no alpha is
    // lost.
    out.save(img, QStringLiteral("kvnt.jpg"), w, h);
}

} // namespace

int main(int argc, char* argv[]) {
    // A QGuiApplication is needed for fonts; without one the text paths could not be built.
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // Exactly one argument, the folder, is expected. Exit status 2 means wrong usage and 1 means a
    // failure.
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: make_assets <output-folder>\n");
        return 2;
    }
    QDir dir(args.at(1));
    // mkpath creates the folder and any missing parents, and also succeeds when it already exists.
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "make_assets: cannot create %s\n", qPrintable(args.at(1)));
        return 1;
    }

    // Each generator writes its own files independently. A failure in one does not stop the
    // others, and the writer's flag decides the exit status at the end.
    Writer out(dir);
    makePlayers(out);
    makeShield(out);
    makeOpponentArrows(out);
    makeRadarBlips(out);
    makeCaps(out);
    makeCursorArrows(out);
    makeActionIcons(out);
    makeShopItems(out);
    makeRainbowBalls(out);
    makeButtons(out);
    makeRadarBackground(out);
    makeUserColours(out);
    makeShopBackground(out);
    makeWindowIcon(out);
    makeTitlePicture(out);
    return out.failed() ? 1 : 0;
}
