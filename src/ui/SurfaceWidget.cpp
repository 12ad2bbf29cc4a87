#include "ui/SurfaceWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kv {

SurfaceWidget::SurfaceWidget(QWidget* parent, const QFont& font)
    : QWidget(parent), surface_(kTwipsPerPixel, kTwipsPerPixel, font) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    surface_.onRefreshed = [this] { update(); };
}

void SurfaceWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, surface_.visibleImage());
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
