#include "platform/QImageSurface.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// Draws one stroke with lines() on one surface and with line() on another.
struct TwoSurfaces {
    QImageSurface batched{600, 600};
    QImageSurface single{600, 600};
    void draw(LineSegment s) {
        batched.clear();
        single.clear();
        batched.lines(&s, 1);
        single.setForeColor(s.colour);
        single.setLineWidth(s.width);
        single.line(s.x1, s.y1, s.x2, s.y2);
    }
};

TEST(SurfaceLines, StraightStrokesGiveThePaintersPixels) {
    const LineSegment strokes[] = {
        {150, 300, 450, 300, {255, 0, 0}, 4},     {150, 300, 150, 450, {0, 255, 0}, 7},
        {450, 300, 150, 300, {0, 0, 255}, 30},    {300, 300, 300, 300, {255, 255, 0}, 6},
        {-300, 300, 450, 300, {255, 0, 255}, 10},
    };
    TwoSurfaces s;
    for (const LineSegment& stroke : strokes) {
        s.draw(stroke);
        EXPECT_EQ(s.batched.backImage(), s.single.backImage()) << stroke.width;
    }
}

TEST(SurfaceLines, ASlantedWideStrokeCoversItsRectangleWithSquareEnds) {
    QImageSurface surface(900, 900);
    const LineSegment s{150, 150, 600, 600, {10, 20, 30}, 10};
    surface.lines(&s, 1);
    const QImage& img = surface.backImage();
    const QRgb c = qRgb(10, 20, 30);
    EXPECT_EQ(img.pixel(25, 25), c); // on the stroke
    EXPECT_EQ(img.pixel(42, 42), c); // within the square end beyond (40, 40)
    EXPECT_EQ(img.pixel(7, 7), c);   // within the square end before (10, 10)
    EXPECT_NE(img.pixel(25, 35), c); // beside it
    EXPECT_NE(img.pixel(48, 48), c); // beyond the end
}

TEST(SurfaceLines, LeavesTheColourAndWidthOfTheLastSegment) {
    QImageSurface surface(600, 600);
    const LineSegment s[] = {{0, 0, 300, 0, {1, 2, 3}, 5}, {0, 150, 300, 150, {9, 8, 7}, 3}};
    surface.lines(s, 2);
    surface.line(0, 300, 300, 300);
    const QImage& img = surface.backImage();
    EXPECT_EQ(img.pixel(10, 20), qRgb(9, 8, 7));
    EXPECT_EQ(img.pixel(10, 21), qRgb(9, 8, 7)); // three pixels wide: rows 19..21
    EXPECT_NE(img.pixel(10, 22), qRgb(9, 8, 7));
}

} // namespace
} // namespace kv::test
