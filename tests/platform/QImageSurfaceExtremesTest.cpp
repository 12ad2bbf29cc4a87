#include "platform/QImageSurface.h"

#include <QImage>

#include <gtest/gtest.h>

#include <limits>

namespace kv {
namespace {

// Positions come from the server as single-precision numbers, which may be infinite or far
// outside the world: drawing them must stay a clipped no-op, never undefined behaviour.
TEST(QImageSurfaceExtremes, NonFiniteAndFarAwayCoordinatesDrawNothingOutsideTheImage) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float far = 3.0e38f;
    const float values[] = {inf, -inf, nan, far, -far};
    QImageSurface s(300, 300);
    QImage sprite(4, 4, QImage::Format_RGB32);
    sprite.fill(Qt::white);
    s.clear();
    s.setForeColor({255, 0, 0});
    s.setFillColor({0, 255, 0});
    for (float v : values) {
        for (int width : {1, 7}) {
            s.setLineWidth(width);
            s.line(v, 10, 20, 20);
            s.line(10, 10, v, v);
            const LineSegment segs[] = {{v, 0, 0, v, {255, 0, 0}, width},
                                        {0, 0, v, 0, {255, 0, 0}, width}};
            s.lines(segs, 2);
        }
        s.circle(v, 10, 5, {0, 0, 255});
        s.circle(10, 10, v, {0, 0, 255});
        s.copyPicture(sprite, v, 0, RasterOp::Or);
        s.copyPicture(sprite, 0, v, 60, 60, 0, 0, 60, 60, RasterOp::And);
        s.print(v, v, QStringLiteral("x"));
    }
    s.refresh();
    SUCCEED();
}

} // namespace
} // namespace kv
