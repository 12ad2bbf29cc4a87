#include "platform/QImageSurface.h"

#include <QFontMetrics>
#include <QStringList>

#include <algorithm>
#include <cmath>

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

void QImageSurface::lines(const LineSegment* segments, std::size_t count) {
    if (count == 0)
        return;
    QPainter& p = painter();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QPen pen;
    pen.setCapStyle(Qt::SquareCap);
    std::size_t i = 0;
    while (i < count) {
        const LineSegment& first = segments[i];
        batch_.clear();
        std::size_t j = i;
        for (; j < count && segments[j].colour == first.colour && segments[j].width == first.width;
             ++j) {
            const LineSegment& s = segments[j];
            batch_.emplace_back(s.x1 * kPx, s.y1 * kPx, s.x2 * kPx, s.y2 * kPx);
        }
        pen.setColor(toQColor(first.colour));
        pen.setWidth(std::max(1, first.width));
        p.setPen(pen);
        p.drawLines(batch_.data(), static_cast<int>(batch_.size()));
        i = j;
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
