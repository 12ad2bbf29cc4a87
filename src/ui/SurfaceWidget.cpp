#include "ui/SurfaceWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace kv {

SurfaceWidget::SurfaceWidget(QWidget* parent, const QFont& font)
    : QWidget(parent), surface_(kTwipsPerPixel, kTwipsPerPixel, font) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    surface_.onRefreshed = [this] { update(); };
}

void SurfaceWidget::paintEvent(QPaintEvent* event) {
    // The frame is opaque and in the window's own pixel format: the part to show is copied
    // as it is, with no blending and nothing outside it.
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    const QRect r = event->rect();
    p.drawImage(r.topLeft(), surface_.visibleImage(), r);
}

void SurfaceWidget::resizeEvent(QResizeEvent*) {
    surface_.resize(width() * kTwipsPerPixel, height() * kTwipsPerPixel);
    update();
}

void SurfaceWidget::mousePressEvent(QMouseEvent* event) {
    if (onMousePress)
        onMousePress(event);
}

void SurfaceWidget::mouseMoveEvent(QMouseEvent* event) {
    if (onMouseMove)
        onMouseMove(event);
}

void SurfaceWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (onMouseRelease)
        onMouseRelease(event);
}

void SurfaceWidget::keyPressEvent(QKeyEvent* event) {
    if (onKeyPress)
        onKeyPress(event);
    else
        QWidget::keyPressEvent(event);
}

} // namespace kv
