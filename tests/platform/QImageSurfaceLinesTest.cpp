#include "platform/QImageSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

// Distance from point p to the segment a-b (pixels).
double distanceToSegment(QPointF p, QPointF a, QPointF b) {
    const QPointF d = b - a;
    const double len2 = QPointF::dotProduct(d, d);
    const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / len2, 0.0, 1.0) : 0.0;
    const QPointF q = a + t * d - p;
    return std::sqrt(QPointF::dotProduct(q, q));
}

TEST(SurfaceLines, AChainOfStrokesLeavesNoGapAtItsBends) {
    // Two strokes joined end to start, turning by various angles, as the pieces of a tail.
    struct Bend {
        QPointF a, joint, b;
        int width;
    };
    const Bend bends[] = {
        {{10, 30}, {30, 30}, {50, 30}, 9},  {{10, 30}, {30, 30}, {30, 50}, 9},
        {{10, 30}, {30, 30}, {12, 38}, 12}, {{10, 10}, {30, 25}, {52, 12}, 30},
        {{40, 40}, {28, 31}, {31, 55}, 5},  {{10, 30}, {30, 30}, {30, 10}, 2},
    };
    for (const Bend& bend : bends) {
        QImageSurface surface(900, 900);
        const LineSegment chain[] = {
            {static_cast<float>(bend.a.x() * 15),
             static_cast<float>(bend.a.y() * 15),
             static_cast<float>(bend.joint.x() * 15),
             static_cast<float>(bend.joint.y() * 15),
             {200, 0, 0},
             bend.width},
            {static_cast<float>(bend.joint.x() * 15),
             static_cast<float>(bend.joint.y() * 15),
             static_cast<float>(bend.b.x() * 15),
             static_cast<float>(bend.b.y() * 15),
             {100, 0, 0},
             bend.width},
        };
        surface.lines(chain, 2);
        const QImage& img = surface.backImage();
        int missing = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QPointF c(x + 0.5, y + 0.5);
                const double d = std::min(distanceToSegment(c, bend.a, bend.joint),
                                          distanceToSegment(c, bend.joint, bend.b));
                // Every pixel whose centre is well inside the round-jointed line is painted.
                if (d < bend.width / 2.0 - 0.75 && img.pixel(x, y) == qRgb(0, 0, 0))
                    ++missing;
            }
        EXPECT_EQ(missing, 0) << bend.width << " " << bend.b.x() << "," << bend.b.y();
        // The later stroke lies over the earlier one at the joint.
        EXPECT_EQ(img.pixel(bend.joint.toPoint()), qRgb(100, 0, 0));
    }
}

TEST(SurfaceLines, StrokesThatDoNotJoinKeepBothSquareEnds) {
    // Apart by a pixel, or of another width: each stroke is drawn as if alone.
    const LineSegment pairs[][2] = {
        {{150, 300, 450, 300, {255, 0, 0}, 8}, {465, 300, 465, 600, {0, 255, 0}, 8}},
        {{150, 300, 450, 300, {255, 0, 0}, 8}, {450, 300, 450, 600, {0, 255, 0}, 7}},
    };
    for (const auto& pair : pairs) {
        QImageSurface batched(900, 900);
        QImageSurface single(900, 900);
        batched.lines(pair, 2);
        for (const LineSegment& s : pair) {
            single.setForeColor(s.colour);
            single.setLineWidth(s.width);
            single.line(s.x1, s.y1, s.x2, s.y2);
        }
        EXPECT_EQ(batched.backImage(), single.backImage()) << pair[1].width;
    }
}

TEST(SurfaceLines, AThinStrokeIsOnePixelPerStepFromEndToEnd) {
    // In pixels: from, to. Each is drawn alone; the pixels are counted on the longer axis.
    struct Thin {
        QPointF a, b;
        int expected; // pixels painted, give or take one
    };
    const Thin thins[] = {
        {{10, 20}, {40, 20}, 31},               // along a row: the row below the point
        {{10.5, 5}, {10.5, 45}, 41},            // along a column
        {{5, 5}, {35, 25}, 31},                 // shallow
        {{30, 2}, {12, 50}, 49},                // steep, leftwards
        {{20, 20}, {20, 20}, 1},                // a point
        {{-500, 30}, {30, 30}, 31},             // from far off the left edge
        {{1.0e5, -3.0e5}, {-2.0e5, 4.0e5}, -1}, // far outside, across: only counted as sane
    };
    for (const Thin& t : thins) {
        QImageSurface surface(60 * 15, 60 * 15);
        const LineSegment s{static_cast<float>(t.a.x() * 15),
                            static_cast<float>(t.a.y() * 15),
                            static_cast<float>(t.b.x() * 15),
                            static_cast<float>(t.b.y() * 15),
                            {255, 255, 255},
                            1};
        surface.lines(&s, 1);
        const QImage& img = surface.backImage();
        int painted = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                painted += img.pixel(x, y) == qRgb(255, 255, 255);
        if (t.expected >= 0) {
            // One more where the twips do not turn into whole pixels exactly.
            EXPECT_NEAR(painted, t.expected, 1) << t.a.x() << "," << t.a.y();
            const auto inside = [&](QPointF p) {
                return p.x() >= 0 && p.y() >= 0 && p.x() < 60 && p.y() < 60;
            };
            if (inside(t.a)) {
                EXPECT_EQ(img.pixel(static_cast<int>(t.a.x()), static_cast<int>(t.a.y())),
                          qRgb(255, 255, 255));
            }
            if (inside(t.b)) {
                EXPECT_EQ(img.pixel(static_cast<int>(t.b.x()), static_cast<int>(t.b.y())),
                          qRgb(255, 255, 255));
            }
        } else {
            EXPECT_LE(painted, 120);
        }
    }
}

TEST(SurfaceCircles, ADiscIsFilledWithinItsOutline) {
    struct Disc {
        float cx, cy, radius;
        ColourRGB fill, outline;
    };
    const Disc discs[] = {
        {450, 450, 150, {0, 0, 255}, {0, 0, 255}},     // quark style: outline as fill
        {457, 441, 200, {10, 200, 30}, {250, 250, 0}}, // another outline colour
        {0, 300, 120, {90, 90, 90}, {90, 90, 90}},     // cut by the left edge
        {450, 450, 4, {255, 0, 0}, {255, 0, 0}},       // smaller than a pixel
    };
    for (const Disc& d : discs) {
        QImageSurface surface(900, 900);
        surface.setFillColor(d.fill);
        surface.circle(d.cx, d.cy, d.radius, d.outline);
        const QImage& img = surface.backImage();
        const double cx = d.cx / 15.0, cy = d.cy / 15.0, r = d.radius / 15.0;
        int wrong = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const double dist = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                const QRgb p = img.pixel(x, y);
                if (dist < r - 0.55)
                    wrong += p != qRgb(d.fill.r, d.fill.g, d.fill.b);
                else if (dist > r + 0.55)
                    wrong += p != qRgb(0, 0, 0);
                else
                    wrong += p != qRgb(d.outline.r, d.outline.g, d.outline.b) &&
                             p != qRgb(d.fill.r, d.fill.g, d.fill.b) && p != qRgb(0, 0, 0);
            }
        EXPECT_EQ(wrong, 0) << d.cx << "," << d.cy << " r " << d.radius;
    }
    // The ring between the two radii shows the outline colour.
    QImageSurface surface(900, 900);
    surface.setFillColor({10, 200, 30});
    surface.circle(450, 450, 300, {250, 250, 0});
    EXPECT_EQ(surface.backImage().pixel(30, 49), qRgb(250, 250, 0)); // 19.5 from the centre
    EXPECT_EQ(surface.backImage().pixel(30, 30), qRgb(10, 200, 30));
}

} // namespace
} // namespace kv::test
