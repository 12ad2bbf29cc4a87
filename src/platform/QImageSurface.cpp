#include "platform/QImageSurface.h"

#include <QFontMetrics>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

// SSE2 fast paths where the compiler targets it; a plain path of the same results everywhere
// else, and whenever KORVANTH_PLAIN_PIXELS is defined (the CMake option of that name).
#if defined(__SSE2__) && !defined(KORVANTH_PLAIN_PIXELS)
#define KORVANTH_SSE2_PIXELS 1
#include <emmintrin.h>
#endif

namespace kv {

namespace {

constexpr float kPx = 1.0f / static_cast<float>(kTwipsPerPixel);

int pixelsFor(int twips) {
    return std::max(1, (twips + kTwipsPerPixel - 1) / kTwipsPerPixel);
}

QColor toQColor(ColourRGB c) {
    return QColor(c.r, c.g, c.b);
}

QPainter::CompositionMode modeFor(RasterOp op) {
    switch (op) {
    case RasterOp::And:
        return QPainter::RasterOp_SourceAndDestination;
    case RasterOp::Or:
        return QPainter::RasterOp_SourceOrDestination;
    case RasterOp::Copy:
        break;
    }
    return QPainter::CompositionMode_Source;
}

} // namespace

QImageSurface::QImageSurface(int widthTwips, int heightTwips, const QFont& font)
    : widthTwips_(widthTwips), heightTwips_(heightTwips),
      back_(pixelsFor(widthTwips), pixelsFor(heightTwips), QImage::Format_RGB32), font_(font) {
    back_.fill(Qt::black);
    front_ = back_.copy();
    fontPoints_ = font.pointSizeF() > 0 ? font.pointSizeF() : 9.0;
}

QImageSurface::~QImageSurface() {
    endPainting();
}

void QImageSurface::makeBackCurrent() {
    if (!backStale_)
        return;
    backStale_ = false;
    if (back_.size() == front_.size() && back_.format() == front_.format() &&
        back_.bytesPerLine() == front_.bytesPerLine()) {
        std::memcpy(back_.bits(), front_.constBits(),
                    static_cast<std::size_t>(front_.sizeInBytes()));
    } else {
        back_ = front_.copy();
    }
}

QPainter& QImageSurface::painter() {
    if (!painter_.isActive()) {
        makeBackCurrent();
        painter_.begin(&back_);
        painter_.setRenderHint(QPainter::Antialiasing, false);
        applyFont();
    }
    return painter_;
}

void QImageSurface::endPainting() {
    if (painter_.isActive())
        painter_.end();
}

void QImageSurface::applyFont() {
    // Points at 96 dots per inch, whatever the screen says.
    const int pixels = std::max(1, static_cast<int>(std::lround(fontPoints_ * 96.0 / 72.0)));
    if (pixels != textFont_.pixelSize()) {
        textFont_ = font_;
        textFont_.setPixelSize(pixels);
        const QFontMetrics metrics(textFont_);
        textAscent_ = metrics.ascent();
        textLineHeight_ = metrics.height();
    }
    painter_.setFont(textFont_);
}

const QImage& QImageSurface::backImage() {
    endPainting();
    makeBackCurrent();
    return back_;
}

void QImageSurface::clear() {
    endPainting();
    backStale_ = false; // all of it is drawn anew
    back_.fill(Qt::black);
    if (background_ && !background_->isNull()) {
        QPainter p(&back_);
        p.drawImage(0, 0, *background_);
    }
}

void QImageSurface::refresh() {
    endPainting();
    // Texts printed in this frame stay laid out for the next one; the others are dropped.
    std::swap(texts_, lastTexts_);
    texts_.clear();
    // The two buffers change places: no copy and no allocation for a frame that starts with a
    // clear. Drawing on without a clear first brings the new back buffer up to date.
    std::swap(front_, back_);
    backStale_ = true;
    if (onRefreshed)
        onRefreshed();
}

void QImageSurface::setForeColor(ColourRGB c) {
    fore_ = toQColor(c);
}

void QImageSurface::setLineWidth(int pixels) {
    lineWidth_ = pixels;
}

namespace {

// One side of a segment's cut to a rectangle (Liang-Barsky): narrows the parameter range
// [t0, t1] to where p * t <= q; false when nothing of the range is left.
bool clipRange(double p, double q, double& t0, double& t1) {
    if (p == 0.0)
        return q >= 0.0;
    const double r = q / p;
    if (p < 0.0) {
        if (r > t1)
            return false;
        t0 = std::max(t0, r);
    } else {
        if (r < t0)
            return false;
        t1 = std::min(t1, r);
    }
    return true;
}

// Cuts the segment a-b to the rectangle (-margin, -margin) to (width + margin, height +
// margin); false when nothing of it lies inside or an end is not a finite point. The painter
// loses precision on ends far outside the image and then strokes the wrong pixels.
bool clipSegment(QPointF& a, QPointF& b, double width, double height, double margin) {
    if (!(std::isfinite(a.x()) && std::isfinite(a.y()) && std::isfinite(b.x()) &&
          std::isfinite(b.y())))
        return false;
    // An end very far away is first moved along the segment towards the other end, measured
    // from that end, which keeps the direction exact; both ends that far: nothing is drawn.
    constexpr double kFar = 1.0e6;
    const auto far = [](QPointF p) { return std::abs(p.x()) > kFar || std::abs(p.y()) > kFar; };
    const auto bringIn = [](QPointF& end, QPointF anchor) {
        const double ex = end.x() - anchor.x();
        const double ey = end.y() - anchor.y();
        const double scale = kFar / std::max(std::abs(ex), std::abs(ey));
        end = anchor + QPointF(ex * scale, ey * scale);
    };
    if (far(a) && far(b))
        return false;
    if (far(a))
        bringIn(a, b);
    else if (far(b))
        bringIn(b, a);
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    double t0 = 0.0;
    double t1 = 1.0;
    const auto clip = [&](double p, double q) { return clipRange(p, q, t0, t1); };
    if (!clip(-dx, a.x() + margin) || !clip(dx, width + margin - a.x()) ||
        !clip(-dy, a.y() + margin) || !clip(dy, height + margin - a.y()))
        return false;
    const QPointF from = a;
    if (t1 < 1.0)
        b = from + QPointF(dx * t1, dy * t1);
    if (t0 > 0.0)
        a = from + QPointF(dx * t0, dy * t0);
    return true;
}

} // namespace

void QImageSurface::line(float x1, float y1, float x2, float y2) {
    const int width = std::max(1, lineWidth_);
    QPointF a(x1 * kPx, y1 * kPx);
    QPointF b(x2 * kPx, y2 * kPx);
    // Ends outside the image are brought in to just beyond its edges (past the square cap),
    // which leaves what shows unchanged.
    if (!clipSegment(a, b, back_.width(), back_.height(), width + 2.0))
        return;
    QPainter& p = painter();
    QPen pen(fore_, static_cast<qreal>(width));
    pen.setCapStyle(Qt::SquareCap);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setPen(pen);
    p.drawLine(a, b);
}

namespace {

// Sets n pixels in a row to one colour: 16-byte stores, the last one overlapping the one
// before it instead of a scalar tail.
inline void fillRow(QRgb* row, int n, QRgb colour) {
    if (n < 4) {
        for (int i = 0; i < n; ++i)
            row[i] = colour;
        return;
    }
#ifdef KORVANTH_SSE2_PIXELS
    const __m128i v = _mm_set1_epi32(static_cast<int>(colour));
    int i = 0;
    for (; i + 4 <= n; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), v);
    if (i < n)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + n - 4), v);
#else
    std::fill(row, row + n, colour);
#endif
}

// The smallest whole number not below v, v already clamped well inside the int range.
inline int ceilToInt(double v) {
    const int i = static_cast<int>(v);
    return i + (v > i ? 1 : 0);
}

} // namespace

// Fills the pixels whose centres lie inside a stroke's rectangle, the way the painter fills a
// solid, opaque, unantialiased shape: each row's span runs over the pixel centres from the
// left edge (included) to the right edge (excluded), and the rows over the centres from the
// top (included) to the bottom (excluded).
//
// The rectangle runs from `from` to `to` (its two ends, caps included) along the unit direction
// `dir`, half `half` wide on either side. It is the meeting of two bands: one between the two
// long sides and one between the two ends. In each row a band is an interval of x whose ends
// move by a fixed step from row to row, so a row costs a few integer steps and comparisons
// with no branch on the rectangle's turn; a band parallel to the rows bounds the rows only.
void QImageSurface::fillStroke(QPointF from, QPointF to, QPointF dir, double half, QRgb colour) {
    const QPointF normal(-dir.y(), dir.x());
    const double spreadY = std::abs(normal.y()) * half;
    const double top = std::min(from.y(), to.y()) - spreadY;
    const double bottom = std::max(from.y(), to.y()) + spreadY;
    const double height = back_.height();
    if (!(top < 1.0e6 && bottom > -1.0e6 && std::abs(from.x()) < 1.0e6 && std::abs(to.x()) < 1.0e6))
        return;
    const int firstRow = std::max(0, ceilToInt(std::max(top - 0.5, -1.0)));
    const int lastRow = std::min(back_.height(), ceilToInt(std::min(bottom, height) - 0.5)) - 1;
    if (firstRow > lastRow)
        return;
    const int width = back_.width();
    // x in 1/65536 pixel. Starts are rounded up, so that an edge a hair right of a pixel
    // centre leaves it out, as the unstepped test would; starts and steps are bounded so that
    // no number of rows can overflow.
    constexpr double kOne = 65536.0;
    constexpr double kFlat = 1.0e-4; // a side this close to the rows' direction bounds rows only
    const auto startFixed = [](double v) {
        const double f = std::clamp(v, -1.0e9, 1.0e9) * kOne;
        const auto i = static_cast<std::int64_t>(f);
        return i + (f > static_cast<double>(i) ? 1 : 0);
    };
    const auto stepFixed = [](double v) {
        const double f = v * kOne;
        return static_cast<std::int64_t>(f < 0 ? f - 0.5 : f + 0.5);
    };
    const double yc = firstRow + 0.5;
    // A band between two parallel lines through p and q running along d: its interval at the
    // first row, with the step per row.
    std::int64_t lo[2], hi[2], step[2];
    const auto band = [&](int k, QPointF p, QPointF q, QPointF d) {
        if (std::abs(d.y()) < kFlat) {
            lo[k] = startFixed(-2.0);
            hi[k] = startFixed(width + 2.0);
            step[k] = 0;
            return;
        }
        const double slope = d.x() / d.y();
        const double xp = p.x() + (yc - p.y()) * slope - 0.5;
        const double xq = q.x() + (yc - q.y()) * slope - 0.5;
        lo[k] = startFixed(std::min(xp, xq));
        hi[k] = startFixed(std::max(xp, xq));
        step[k] = stepFixed(slope);
    };
    band(0, from + normal * half, from - normal * half, dir);
    band(1, from, to, normal);
    auto* const bits = reinterpret_cast<QRgb*>(back_.bits());
    const qsizetype stride = back_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    QRgb* line = bits + firstRow * stride;
    std::int64_t lo0 = lo[0], lo1 = lo[1], hi0 = hi[0], hi1 = hi[1];
    const std::int64_t s0 = step[0], s1 = step[1];
    const std::int64_t maxX = static_cast<std::int64_t>(width) << 16;
    for (int r = firstRow; r <= lastRow;
         ++r, line += stride, lo0 += s0, hi0 += s0, lo1 += s1, hi1 += s1) {
        const std::int64_t left = std::clamp<std::int64_t>(std::max(lo0, lo1), 0, maxX);
        const std::int64_t right = std::clamp<std::int64_t>(std::min(hi0, hi1), 0, maxX);
        const int a = static_cast<int>((left + 0xFFFF) >> 16);
        const int b = static_cast<int>((right + 0xFFFF) >> 16);
        if (a < b)
            fillRow(line + a, b - a, colour);
    }
}

// A stroke one pixel wide: one pixel per step along its longer axis, each the pixel that
// holds the point (right of and below a point on a pixel's corner, as the painter does for
// thin lines). The part outside the image is cut off before stepping.
void QImageSurface::drawThinLine(QPointF a, QPointF b, QRgb colour) {
    constexpr double kFar = 1.0e7;
    if (!(std::abs(a.x()) < kFar && std::abs(a.y()) < kFar && std::abs(b.x()) < kFar &&
          std::abs(b.y()) < kFar))
        return;
    const int width = back_.width();
    const int height = back_.height();
    auto* const bits = reinterpret_cast<QRgb*>(back_.bits());
    const qsizetype stride = back_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const int steps = ceilToInt(std::max(std::abs(dx), std::abs(dy)));
    // The parameter range [t0, t1] of the segment inside the image.
    double t0 = 0.0;
    double t1 = 1.0;
    const auto clip = [&](double p, double q) { return clipRange(p, q, t0, t1); };
    const auto inside = [&](QPointF p) {
        return p.x() >= 0.0 && p.y() >= 0.0 && p.x() < width && p.y() < height;
    };
    if (!(inside(a) && inside(b)) && (!clip(-dx, a.x()) || !clip(dx, width - a.x()) ||
                                      !clip(-dy, a.y()) || !clip(dy, height - a.y())))
        return;
    const int first = steps == 0 ? 0 : std::max(0, ceilToInt(t0 * steps) - 1);
    const int last = steps == 0 ? 0 : std::min(steps, ceilToInt(t1 * steps) + 1);
    constexpr double kOne = 65536.0;
    const double sx = steps == 0 ? 0.0 : dx / steps;
    const double sy = steps == 0 ? 0.0 : dy / steps;
    // Fixed point, floored: the pixel holding the point.
    const auto floorFixed = [](double v) {
        const auto i = static_cast<std::int64_t>(v);
        return i - (v < static_cast<double>(i) ? 1 : 0);
    };
    const auto roundFixed = [](double v) {
        return static_cast<std::int64_t>(v < 0 ? v - 0.5 : v + 0.5);
    };
    std::int64_t x = floorFixed((a.x() + sx * first) * kOne);
    std::int64_t y = floorFixed((a.y() + sy * first) * kOne);
    const std::int64_t stepX = roundFixed(sx * kOne);
    const std::int64_t stepY = roundFixed(sy * kOne);
    for (int k = first; k <= last; ++k, x += stepX, y += stepY) {
        const auto px = static_cast<std::uint64_t>(x >> 16);
        const auto py = static_cast<std::uint64_t>(y >> 16);
        if (px < static_cast<std::uint64_t>(width) && py < static_cast<std::uint64_t>(height))
            bits[static_cast<qsizetype>(py) * stride + static_cast<qsizetype>(px)] = colour;
    }
}

void QImageSurface::lines(const LineSegment* segments, std::size_t count) {
    if (count == 0)
        return;
    painter(); // the image is being drawn: no longer shared with the visible picture
    for (std::size_t i = 0; i < count; ++i) {
        const LineSegment& s = segments[i];
        const QPointF a(s.x1 * kPx, s.y1 * kPx);
        const QPointF b(s.x2 * kPx, s.y2 * kPx);
        if (s.width <= 1) {
            drawThinLine(a, b, qRgb(s.colour.r, s.colour.g, s.colour.b));
            continue;
        }
        const double dx = b.x() - a.x();
        const double dy = b.y() - a.y();
        const double length = std::sqrt(dx * dx + dy * dy);
        // A stroke with square ends is a rectangle around the segment, half the width wide on
        // every side (a square for a stroke without length): filled straight into the image,
        // which is much faster than a painter call per stroke.
        const int w = std::max(1, s.width);
        const double half = w / 2.0;
        const QPointF along =
            length > 0 ? QPointF(dx / length * half, dy / length * half) : QPointF(half, 0);
        // Where the next stroke of the same width starts at this one's end (a chain, like a
        // tail), this end is cut flat: the next stroke's square start covers the joint, bends
        // included, so the square end here would only be painted over again.
        bool flatEnd = false;
        if (i + 1 < count && length > 0) {
            const LineSegment& n = segments[i + 1];
            flatEnd = n.x1 == s.x2 && n.y1 == s.y2 && std::max(1, n.width) == w;
        }
        fillStroke(a - along, flatEnd ? b : b + along, along / half, half,
                   qRgb(s.colour.r, s.colour.g, s.colour.b));
    }
    fore_ = toQColor(segments[count - 1].colour);
    lineWidth_ = segments[count - 1].width;
}

void QImageSurface::setFillColor(ColourRGB c) {
    fill_ = toQColor(c);
}

void QImageSurface::circle(float cx, float cy, float radius, ColourRGB outline) {
    // The outline is a stroke one pixel wide along the circle: a disc half a pixel larger in
    // the outline colour, then the inside in the fill colour.
    const QPointF c(cx * kPx, cy * kPx);
    const double r = std::abs(static_cast<double>(radius) * kPx);
    const QRgb edge = qRgb(outline.r, outline.g, outline.b);
    const QRgb inside = fill_.rgb();
    painter(); // the image is being drawn: no longer shared, and up to date
    fillDisc(c, r + 0.5, edge);
    if (inside != edge)
        fillDisc(c, r - 0.5, inside);
}

// Fills the pixels whose centres lie inside the circle (left edges included, right excluded).
void QImageSurface::fillDisc(QPointF centre, double radius, QRgb colour) {
    if (!(radius > 0) ||
        !(std::abs(centre.x()) < 1.0e6 && std::abs(centre.y()) < 1.0e6 && radius < 1.0e6))
        return;
    const int firstRow = std::max(0, ceilToInt(std::max(centre.y() - radius - 0.5, -1.0)));
    const int lastRow =
        std::min(back_.height() - 1, ceilToInt(std::min(centre.y() + radius - 0.5, 2.0e6)) - 1);
    const int width = back_.width();
    auto* const bits = reinterpret_cast<QRgb*>(back_.bits());
    const qsizetype stride = back_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    const double r2 = radius * radius;
    for (int row = firstRow; row <= lastRow; ++row) {
        const double dy = row + 0.5 - centre.y();
        const double h2 = r2 - dy * dy;
        if (h2 <= 0)
            continue;
        const double half = std::sqrt(h2);
        const int from =
            std::max(0, ceilToInt(std::clamp(centre.x() - half - 0.5, -1.0, width + 1.0)));
        const int to =
            std::min(width, ceilToInt(std::clamp(centre.x() + half - 0.5, -1.0, width + 1.0)));
        if (from < to)
            fillRow(bits + row * stride + from, to - from, colour);
    }
}

void QImageSurface::setFontSize(double points) {
    if (points == fontPoints_)
        return;
    fontPoints_ = points;
    if (painter_.isActive())
        applyFont();
}

const QImageSurface::RenderedText& QImageSurface::renderedText(QStringView line, QPointF baseline) {
    // Positions in 1/64 pixel, as the glyphs are placed.
    const auto fraction = [](qreal v) {
        return static_cast<int>(std::lround((v - std::floor(v)) * 64.0)) & 63;
    };
    TextKey key{line.toString(), textFont_.pixelSize(), fore_.rgb(), fraction(baseline.x()),
                fraction(baseline.y())};
    if (auto it = texts_.find(key); it != texts_.end())
        return it->second;
    if (auto last = lastTexts_.find(key); last != lastTexts_.end())
        return texts_.insert(lastTexts_.extract(last)).position->second;
    // A frame that prints ever new texts must not hold them all.
    if (texts_.size() >= kMaxRenderedTexts)
        texts_.clear();
    const QFontMetrics metrics(textFont_);
    const QRect bounds = metrics.boundingRect(key.text).adjusted(-4, -4, 4, 4);
    RenderedText r;
    r.offset = bounds.topLeft();
    r.picture = QImage(std::max(1, bounds.width()), std::max(1, bounds.height()),
                       QImage::Format_ARGB32_Premultiplied);
    r.picture.fill(Qt::transparent);
    QPainter p(&r.picture);
    p.setFont(textFont_);
    p.setPen(fore_);
    p.drawText(QPointF(key.fractionX / 64.0 - r.offset.x(), key.fractionY / 64.0 - r.offset.y()),
               key.text);
    p.end();
    return texts_.emplace(std::move(key), std::move(r)).first->second;
}

void QImageSurface::print(float x, float y, const QString& text) {
    QPainter& p = painter();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Lines end at "\r\n" or "\n"; each is drawn into a picture of its own once and copied
    // from it as long as it is printed in every frame.
    qreal lineX = x * kPx;
    qreal top = y * kPx;
    const QStringView all(text);
    qsizetype from = 0;
    for (;;) {
        const qsizetype newline = all.indexOf(QLatin1Char('\n'), from);
        qsizetype end = newline < 0 ? all.size() : newline;
        const qsizetype next = end + 1;
        if (newline >= 0 && end > from && all[end - 1] == QLatin1Char('\r'))
            --end;
        const QPointF baseline(lineX, top + textAscent_);
        if (end > from && std::abs(baseline.x()) < 1.0e6 && std::abs(baseline.y()) < 1.0e6) {
            const RenderedText& r = renderedText(all.sliced(from, end - from), baseline);
            p.drawImage(QPoint(static_cast<int>(std::floor(baseline.x())) + r.offset.x(),
                               static_cast<int>(std::floor(baseline.y())) + r.offset.y()),
                        r.picture);
        }
        if (newline < 0)
            break;
        from = next;
        lineX = 0;
        top += textLineHeight_;
    }
}

void QImageSurface::copyPicture(const QImage& picture, float dx, float dy, float dw, float dh,
                                float sx, float sy, float sw, float sh, RasterOp op) {
    if (picture.isNull())
        return;
    const QRectF target(dx * kPx, dy * kPx, dw * kPx, dh * kPx);
    const QRectF source(sx * kPx, sy * kPx, sw * kPx, sh * kPx);
    if (op != RasterOp::Copy && blitMasked(picture, target, source, op))
        return;
    QPainter& p = painter();
    p.setCompositionMode(modeFor(op));
    p.drawImage(target, picture, source);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

namespace {

// Where an unscaled copy of a picture rectangle lands in an image of `width` x `height`
// pixels, as the painter places it: the target's edges rounded to whole pixels, each pixel
// taking the source pixel at the rounded offset between the two rectangles.
struct BlitPlace {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0; // target pixels, clipped to the image
    int offsetX = 0, offsetY = 0;       // target minus source
    bool empty() const { return x1 >= x2 || y1 >= y2; }
};

// The placement, or nothing when the copy is not a plain unscaled one inside the picture.
std::optional<BlitPlace> placeBlit(const QImage& picture, const QRectF& target,
                                   const QRectF& source, int width, int height) {
    if (picture.format() != QImage::Format_RGB32 || target.size() != source.size())
        return std::nullopt;
    constexpr double kLimit = 1.0e6;
    if (!(std::abs(target.x()) < kLimit && std::abs(target.y()) < kLimit &&
          std::abs(source.x()) < kLimit && std::abs(source.y()) < kLimit &&
          target.width() < kLimit && target.height() < kLimit))
        return std::nullopt;
    BlitPlace b;
    b.x1 = std::max(0, qRound(target.x()));
    b.y1 = std::max(0, qRound(target.y()));
    b.x2 = std::min(width, qRound(target.x() + target.width()));
    b.y2 = std::min(height, qRound(target.y() + target.height()));
    b.offsetX = qRound(target.x() - source.x());
    b.offsetY = qRound(target.y() - source.y());
    if (!b.empty() && (b.x1 - b.offsetX < 0 || b.x2 - b.offsetX > picture.width() ||
                       b.y1 - b.offsetY < 0 || b.y2 - b.offsetY > picture.height()))
        return std::nullopt;
    return b;
}

// The rows of a picture that a placement reads: the first one's first pixel and the stride.
struct SourceRows {
    const QRgb* first;
    qsizetype stride;
    const QRgb* row(const BlitPlace& b, int y) const { return first + (y - b.y1) * stride; }
};

SourceRows sourceRows(const QImage& picture, const BlitPlace& b) {
    const auto* pixels = reinterpret_cast<const QRgb*>(picture.constBits());
    const qsizetype stride = picture.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    return {pixels + (b.y1 - b.offsetY) * stride + (b.x1 - b.offsetX), stride};
}

// d = (d op s) | opaque over n pixels.
void combineRow(QRgb* d, const QRgb* s, int n, RasterOp op) {
#ifdef KORVANTH_SSE2_PIXELS
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
#endif
    int i = 0;
    if (op == RasterOp::And) {
#ifdef KORVANTH_SSE2_PIXELS
        for (; i + 4 <= n; i += 4) {
            auto* p = reinterpret_cast<__m128i*>(d + i);
            const __m128i v = _mm_and_si128(
                _mm_loadu_si128(p), _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)));
            _mm_storeu_si128(p, _mm_or_si128(v, opaque));
        }
#endif
        for (; i < n; ++i)
            d[i] = (d[i] & s[i]) | 0xFF000000u;
    } else {
#ifdef KORVANTH_SSE2_PIXELS
        for (; i + 4 <= n; i += 4) {
            auto* p = reinterpret_cast<__m128i*>(d + i);
            const __m128i v = _mm_or_si128(
                _mm_loadu_si128(p), _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)));
            _mm_storeu_si128(p, _mm_or_si128(v, opaque));
        }
#endif
        for (; i < n; ++i)
            d[i] = d[i] | s[i] | 0xFF000000u;
    }
}

} // namespace

bool QImageSurface::blitMasked(const QImage& picture, const QRectF& target, const QRectF& source,
                               RasterOp op) {
    // Only the unscaled copies of opaque pictures, the sprites' case, and only where every
    // source pixel needed lies in the picture; anything else goes through the painter.
    const std::optional<BlitPlace> b =
        placeBlit(picture, target, source, back_.width(), back_.height());
    if (!b)
        return false;
    if (b->empty())
        return true; // nothing of it on the surface
    painter();       // the image is being drawn: no longer shared, and up to date
    auto* const bits = reinterpret_cast<QRgb*>(back_.bits());
    const qsizetype stride = back_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    const SourceRows src = sourceRows(picture, *b);
    for (int y = b->y1; y < b->y2; ++y)
        combineRow(bits + y * stride + b->x1, src.row(*b, y), b->x2 - b->x1, op);
    return true;
}

void QImageSurface::copyMasked(const QImage& mask, float msx, float msy, const QImage& picture,
                               float sx, float sy, float dx, float dy, float w, float h,
                               RasterOp maskOp, RasterOp pictureOp) {
    // Both copies row by row in one pass over the image, when both can be blitted.
    const QRectF target(dx * kPx, dy * kPx, w * kPx, h * kPx);
    const QSizeF size(w * kPx, h * kPx);
    const std::optional<BlitPlace> m = placeBlit(
        mask, target, QRectF(QPointF(msx * kPx, msy * kPx), size), back_.width(), back_.height());
    const std::optional<BlitPlace> p = placeBlit(
        picture, target, QRectF(QPointF(sx * kPx, sy * kPx), size), back_.width(), back_.height());
    if (!m || !p || maskOp == RasterOp::Copy || pictureOp == RasterOp::Copy || mask.isNull() ||
        picture.isNull()) {
        Surface::copyMasked(mask, msx, msy, picture, sx, sy, dx, dy, w, h, maskOp, pictureOp);
        return;
    }
    if (m->empty())
        return;
    painter(); // the image is being drawn: no longer shared, and up to date
    auto* const bits = reinterpret_cast<QRgb*>(back_.bits());
    const qsizetype stride = back_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    const SourceRows maskRows = sourceRows(mask, *m);
    const SourceRows pictureRows = sourceRows(picture, *p);
    const int n = m->x2 - m->x1;
    for (int y = m->y1; y < m->y2; ++y) {
        QRgb* d = bits + y * stride + m->x1;
        combineRow(d, maskRows.row(*m, y), n, maskOp);
        combineRow(d, pictureRows.row(*p, y), n, pictureOp);
    }
}

void QImageSurface::setBackgroundPicture(const QImage* picture) {
    background_ = picture;
}

void QImageSurface::resize(int widthTwips, int heightTwips) {
    if (widthTwips == widthTwips_ && heightTwips == heightTwips_)
        return;
    endPainting();
    makeBackCurrent();
    QImage bigger(pixelsFor(widthTwips), pixelsFor(heightTwips), QImage::Format_RGB32);
    bigger.fill(Qt::black);
    {
        QPainter p(&bigger);
        if (background_ && !background_->isNull())
            p.drawImage(0, 0, *background_);
        p.drawImage(0, 0, back_);
    }
    back_ = bigger;
    front_ = back_;
    widthTwips_ = widthTwips;
    heightTwips_ = heightTwips;
}

} // namespace kv
