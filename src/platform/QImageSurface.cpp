#include "platform/QImageSurface.h"

#include <QFontMetrics>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <limits>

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

QPainter& QImageSurface::painter() {
    if (!painter_.isActive()) {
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
    QFont f = font_;
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(fontPoints_ * 96.0 / 72.0))));
    painter_.setFont(f);
}

const QImage& QImageSurface::backImage() {
    endPainting();
    return back_;
}

void QImageSurface::clear() {
    endPainting();
    back_.fill(Qt::black);
    if (background_ && !background_->isNull()) {
        QPainter p(&back_);
        p.drawImage(0, 0, *background_);
    }
}

void QImageSurface::refresh() {
    endPainting();
    front_ = back_; // shared until the next drawing detaches the back buffer
    if (onRefreshed)
        onRefreshed();
}

void QImageSurface::setForeColor(ColourRGB c) {
    fore_ = toQColor(c);
}

void QImageSurface::setLineWidth(int pixels) {
    lineWidth_ = pixels;
}

void QImageSurface::line(float x1, float y1, float x2, float y2) {
    QPainter& p = painter();
    QPen pen(fore_, static_cast<qreal>(std::max(1, lineWidth_)));
    pen.setCapStyle(Qt::SquareCap);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setPen(pen);
    p.drawLine(QPointF(x1 * kPx, y1 * kPx), QPointF(x2 * kPx, y2 * kPx));
}

namespace {

// Sets n pixels in a row to one colour; the C library's wide-character fill is vectorised.
void fillRow(QRgb* row, int n, QRgb colour) {
    if (n < 24) {
        for (int i = 0; i < n; ++i)
            row[i] = colour;
        return;
    }
    if constexpr (sizeof(wchar_t) == sizeof(QRgb)) {
        std::wmemset(reinterpret_cast<wchar_t*>(row), static_cast<wchar_t>(colour),
                     static_cast<std::size_t>(n));
    } else {
        std::fill(row, row + n, colour);
    }
}

// The smallest whole number not below v, for |v| well inside the int range.
int ceilToInt(double v) {
    v = std::clamp(v, -1.0e6, 1.0e6);
    const int i = static_cast<int>(v);
    return i + (v > i ? 1 : 0);
}

} // namespace

// Fills the pixels whose centres lie inside the rectangle, the way the painter fills a solid,
// opaque, unantialiased shape: each row's span runs over the pixel centres from the left edge
// (included) to the right edge (excluded). The corners go round the rectangle in order.
void QImageSurface::fillQuad(const QPointF (&corner)[4], QRgb colour) {
    int t = 0;
    for (int k = 1; k < 4; ++k)
        if (corner[k].y() < corner[t].y())
            t = k;
    // The corner opposite the top one is the bottom one; the two chains between them bound
    // the rows on either side.
    const QPointF& top = corner[t];
    const QPointF& midA = corner[(t + 1) % 4];
    const QPointF& midB = corner[(t + 3) % 4];
    const QPointF& bottom = corner[(t + 2) % 4];
    const auto slope = [](const QPointF& p, const QPointF& q) {
        return q.y() != p.y() ? (q.x() - p.x()) / (q.y() - p.y()) : 0.0;
    };
    const double a0 = slope(top, midA);
    const double a1 = slope(midA, bottom);
    const double b0 = slope(top, midB);
    const double b1 = slope(midB, bottom);
    const int firstRow = std::max(0, ceilToInt(top.y() - 0.5));
    const int lastRow = std::min(back_.height() - 1, ceilToInt(bottom.y() - 0.5) - 1);
    if (firstRow > lastRow)
        return;
    const int width = back_.width();
    auto* const bits = reinterpret_cast<QRgb*>(back_.bits());
    const qsizetype stride = back_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    for (int r = firstRow; r <= lastRow; ++r) {
        const double yc = r + 0.5;
        const double xa =
            yc < midA.y() ? top.x() + (yc - top.y()) * a0 : midA.x() + (yc - midA.y()) * a1;
        const double xb =
            yc < midB.y() ? top.x() + (yc - top.y()) * b0 : midB.x() + (yc - midB.y()) * b1;
        const int from = std::max(0, ceilToInt(std::min(xa, xb) - 0.5));
        const int to = std::min(width, ceilToInt(std::max(xa, xb) - 0.5));
        if (from < to)
            fillRow(bits + r * stride + from, to - from, colour);
    }
}

void QImageSurface::lines(const LineSegment* segments, std::size_t count) {
    if (count == 0)
        return;
    painter(); // the image is being drawn: no longer shared with the visible picture
    std::size_t i = 0;
    while (i < count) {
        const LineSegment& first = segments[i];
        const QPointF a(first.x1 * kPx, first.y1 * kPx);
        const QPointF b(first.x2 * kPx, first.y2 * kPx);
        const double dx = b.x() - a.x();
        const double dy = b.y() - a.y();
        const double length = std::sqrt(dx * dx + dy * dy);
        // A stroke with square ends is a rectangle around the segment, half the width wide on
        // every side (a square for a stroke without length): filled straight into the image,
        // which is much faster than a painter call per stroke.
        const double half = std::max(1, first.width) / 2.0;
        const QPointF along =
            length > 0 ? QPointF(dx / length * half, dy / length * half) : QPointF(half, 0);
        const QPointF across(-along.y(), along.x());
        const QPointF corner[4] = {a - along + across, b + along + across, b + along - across,
                                   a - along - across};
        fillQuad(corner, qRgb(first.colour.r, first.colour.g, first.colour.b));
        ++i;
    }
    fore_ = toQColor(segments[count - 1].colour);
    lineWidth_ = segments[count - 1].width;
}

void QImageSurface::setFillColor(ColourRGB c) {
    fill_ = toQColor(c);
}

void QImageSurface::circle(float cx, float cy, float radius, ColourRGB outline) {
    QPainter& p = painter();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setPen(QPen(toQColor(outline), 1));
    p.setBrush(fill_);
    p.drawEllipse(QPointF(cx * kPx, cy * kPx), radius * kPx, radius * kPx);
    p.setBrush(Qt::NoBrush);
}

void QImageSurface::setFontSize(double points) {
    fontPoints_ = points;
    if (painter_.isActive())
        applyFont();
}

void QImageSurface::print(float x, float y, const QString& text) {
    QPainter& p = painter();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setPen(fore_);
    const QFontMetrics metrics(p.font());
    const QStringList lines = QString(text)
                                  .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                  .split(QLatin1Char('\n'));
    qreal lineX = x * kPx;
    qreal top = y * kPx;
    for (const QString& l : lines) {
        p.drawText(QPointF(lineX, top + metrics.ascent()), l);
        lineX = 0;
        top += metrics.height();
    }
}

void QImageSurface::copyPicture(const QImage& picture, float dx, float dy, float dw, float dh,
                                float sx, float sy, float sw, float sh, RasterOp op) {
    if (picture.isNull())
        return;
    QPainter& p = painter();
    p.setCompositionMode(modeFor(op));
    p.drawImage(QRectF(dx * kPx, dy * kPx, dw * kPx, dh * kPx), picture,
                QRectF(sx * kPx, sy * kPx, sw * kPx, sh * kPx));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void QImageSurface::setBackgroundPicture(const QImage* picture) {
    background_ = picture;
}

void QImageSurface::resize(int widthTwips, int heightTwips) {
    if (widthTwips == widthTwips_ && heightTwips == heightTwips_)
        return;
    endPainting();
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
