#include "platform/QImageSurface.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace kv {
namespace {

// The pixels of a 20 x 20 surface that one drawing call changed, from a cleared background
// (black, or white where the call can only darken).
struct Painted {
    int count = 0;
    // Every changed pixel satisfies this.
    bool allWhere(const std::function<bool(int, int)>& where) const {
        for (const QPoint& p : pixels)
            if (!where(p.x(), p.y()))
                return false;
        return true;
    }
    std::vector<QPoint> pixels;
};

Painted paintedBy(const std::function<void(QImageSurface&)>& draw, bool whiteBackground = false) {
    QImage white(20, 20, QImage::Format_RGB32);
    white.fill(Qt::white);
    QImageSurface s(300, 300);
    if (whiteBackground)
        s.setBackgroundPicture(&white);
    s.clear();
    s.setForeColor({255, 0, 0});
    s.setFillColor({0, 255, 0});
    const QRgb background = whiteBackground ? 0xFFFFFF : 0x000000;
    draw(s);
    s.refresh();
    Painted result;
    const QImage& img = s.visibleImage();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != background) {
                ++result.count;
                result.pixels.emplace_back(x, y);
            }
    return result;
}

// Positions come from the server as single-precision numbers, which may be infinite or far
// outside the world: drawing them must stay a clipped no-op, never undefined behaviour, and
// paint at most the part of a shape that lies inside the image.
TEST(QImageSurfaceExtremes, NonFiniteAndFarAwayCoordinatesDrawNothingOutsideTheImage) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float far = 3.0e38f;
    QImage whiteSprite(4, 4, QImage::Format_RGB32);
    whiteSprite.fill(Qt::white);
    QImage blackSprite(4, 4, QImage::Format_RGB32);
    blackSprite.fill(Qt::black);

    for (float v : {inf, -inf, nan, far, -far}) {
        SCOPED_TRACE(v);
        // Shapes whose every point, or whose size, is out of reach paint nothing at all.
        const std::function<void(QImageSurface&)> nothing[] = {
            [&](QImageSurface& s) {
                s.circle(v, 10, 5, {0, 0, 255});
            },
            [&](QImageSurface& s) {
                s.circle(10, 10, v, {0, 0, 255});
            },
            [&](QImageSurface& s) { s.copyPicture(whiteSprite, v, 0, RasterOp::Or); },
            [&](QImageSurface& s) {
                s.copyPicture(whiteSprite, 0, v, 60, 60, 0, 0, 60, 60, RasterOp::Copy);
            },
            [&](QImageSurface& s) { s.print(v, v, QStringLiteral("x")); },
        };
        for (const auto& draw : nothing)
            EXPECT_EQ(paintedBy(draw).count, 0);
        EXPECT_EQ(paintedBy(
                      [&](QImageSurface& s) {
                          s.copyPicture(blackSprite, 0, v, 60, 60, 0, 0, 60, 60, RasterOp::And);
                      },
                      true)
                      .count,
                  0);
        for (int width : {1, 7}) {
            SCOPED_TRACE(width);
            // The batched strokes leave out a segment with an end this far away.
            EXPECT_EQ(paintedBy([&](QImageSurface& s) {
                          const LineSegment segs[] = {{v, 0, 0, v, {255, 0, 0}, width},
                                                      {0, 0, v, 0, {255, 0, 0}, width}};
                          s.lines(segs, 2);
                      }).count,
                      0);
            // A single line from a far point is cut at the image's edge: what shows is the
            // part of it that crosses the image, and nothing for a non-finite end.
            const Painted a = paintedBy([&](QImageSurface& s) {
                s.setLineWidth(width);
                s.line(v, 10, 20, 20); // almost level, through the top rows (y 0.7 to 1.3)
            });
            const Painted b = paintedBy([&](QImageSurface& s) {
                s.setLineWidth(width);
                s.line(10, 10, v, v); // along the diagonal from (0.7, 0.7)
            });
            if (!std::isfinite(v)) {
                EXPECT_EQ(a.count, 0);
                EXPECT_EQ(b.count, 0);
                continue;
            }
            const int reach = width / 2 + 2;
            EXPECT_TRUE(a.allWhere([&](int, int y) { return y <= 1 + reach; }));
            EXPECT_TRUE(b.allWhere([&](int x, int y) { return std::abs(x - y) <= 2 * reach; }));
            if (v > 0) {
                // Towards the far right the line crosses the whole image: all of its width.
                EXPECT_GE(a.count, 19 * std::min(width, 5));
                EXPECT_GT(b.count, 0);
            } else {
                // Towards the far left only the stub from the image's corner shows.
                EXPECT_TRUE(a.allWhere([&](int x, int) { return x <= 1 + reach; }));
                EXPECT_TRUE(b.allWhere([&](int x, int y) { return x <= reach && y <= reach; }));
            }
        }
    }
}

} // namespace
} // namespace kv
