#pragma once

#include "platform/QImageSurface.h"

#include <QWidget>

#include <functional>

namespace kv {

// A widget that shows a drawing surface and follows its own size with it. The game canvas,
// the radar and the capture boxes are such widgets (the picture buttons are labels).
class SurfaceWidget : public QWidget {
    Q_OBJECT
public:
    explicit SurfaceWidget(QWidget* parent = nullptr, const QFont& font = QFont());

    QImageSurface& surface() { return surface_; }

    std::function<void(QMouseEvent*)> onMousePress;
    std::function<void(QMouseEvent*)> onMouseMove;
    std::function<void(QMouseEvent*)> onMouseRelease;
    std::function<void(QKeyEvent*)> onKeyPress;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QImageSurface surface_;
};

} // namespace kv
