/*
 * Tests for QImageSurface's pixel results through backImage(), the frame being drawn, and
 * visibleImage(), the frame last shown by refresh(). Sizes and positions are given in twips, 15 to
 * a pixel. Each test clears or builds the surface, draws with line, lines, circle, copyPicture or
 * print, then reads single pixels back. Tests that check whole frames compare them to images that
 * QPainter draws directly.
 */
#include "platform/QImageSurface.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace kv {
namespace {

// Masks off the alpha byte so that results compare as plain 0xRRGGBB values.
QRgb pixelAt(QImageSurface& s, int x, int y) {
    return s.backImage().pixel(x, y) & 0xFFFFFF;
}

TEST(QImageSurface, SizesAreTwipsOverPixels) {
    QImageSurface s(11445, 9120);
    EXPECT_EQ(s.width(), 11445);
    EXPECT_EQ(s.height(), 9120);
    // 11445 / 15 = 763 and 9120 / 15 = 608 pixels.
    EXPECT_EQ(s.backImage().width(), 763);
    EXPECT_EQ(s.backImage().height(), 608);
}

TEST(QImageSurface, CopiesCombinePixelByPixelWithAndOrAndCopy) {
    QImageSurface s(4 * 15, 1 * 15);
    QImage picture(4, 1, QImage::Format_RGB32);
    // Black, white and two partial masks, so that each raster op gives a distinct result per
    // pixel, e.g. And: 0x336699 & 0x0F0F0F = 0x030609; Or: 0x336699 | 0xF0F000 = 0xF3F699.
    const QRgb src[4] = {0x000000, 0xFFFFFF, 0x0F0F0F, 0xF0F000};
    for (int x = 0; x < 4; ++x)
        picture.setPixel(x, 0, src[x]);

    const struct {
        RasterOp op;
        QRgb dest;
        QRgb expected[4];
    } table[] = {
        {RasterOp::And, 0x336699, {0x000000, 0x336699, 0x030609, 0x306000}},
        {RasterOp::Or, 0x336699, {0x336699, 0xFFFFFF, 0x3F6F9F, 0xF3F699}},
        {RasterOp::Copy, 0x336699, {0x000000, 0xFFFFFF, 0x0F0F0F, 0xF0F000}},
    };
    for (const auto& row : table) {
        // Dropping the background picture makes clear() start from black, so the zero-length
        // width-1 lines below paint the only destination colour.
        s.setBackgroundPicture(nullptr);
        s.clear();
        s.setForeColor({0x33, 0x66, 0x99});
        s.setLineWidth(1);
        for (int x = 0; x < 4; ++x)
            s.line(x * 15.0f, 0, x * 15.0f, 0);
        // Confirms that the destination really is 0x336699 before combining; otherwise a wrong
        // expected value would blame the raster op.
        for (int x = 0; x < 4; ++x)
            ASSERT_EQ(pixelAt(s, x, 0), row.dest);
        s.copyPicture(picture, 0, 0, row.op);
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(pixelAt(s, x, 0), row.expected[x]) << int(row.op) << " x=" << x;
    }
}

TEST(QImageSurface, MaskThenColourLeavesTheBackgroundAroundASprite) {
    // A 2x1 sprite: left pixel opaque red, right pixel transparent.
    QImage mask(2, 1, QImage::Format_RGB32);
    mask.setPixel(0, 0, 0x000000);
    mask.setPixel(1, 0, 0xFFFFFF);
    QImage colour(2, 1, QImage::Format_RGB32);
    colour.setPixel(0, 0, 0xFF0000);
    colour.setPixel(1, 0, 0x000000);

    QImage ground(2, 1, QImage::Format_RGB32);
    ground.fill(0x224466);
    QImageSurface s(30, 15);
    s.setBackgroundPicture(&ground);
    s.clear();
    // The mask's black pixel zeroes the ground under the sprite and its white pixel keeps
    // 0x224466; the Or with the colour then adds red only where the mask cleared.
    s.copyPicture(mask, 0, 0, RasterOp::And);
    s.copyPicture(colour, 0, 0, RasterOp::Or);
    EXPECT_EQ(pixelAt(s, 0, 0), 0xFF0000u);
    EXPECT_EQ(pixelAt(s, 1, 0), 0x224466u);
}

TEST(QImageSurface, CopiesASourceRectangleGivenInTwips) {
    QImage sheet(4, 2, QImage::Format_RGB32);
    sheet.fill(0x000000);
    sheet.setPixel(3, 1, 0x00FF00);
    QImageSurface s(30, 30);
    s.clear();
    // Cell (3, 1) of one pixel to canvas pixel (1, 1).
    s.copyPicture(sheet, 15, 15, 15, 15, 45, 15, 15, 15, RasterOp::Copy);
    EXPECT_EQ(pixelAt(s, 1, 1), 0x00FF00u);
    EXPECT_EQ(pixelAt(s, 0, 0), 0x000000u);
}

TEST(QImageSurface, LinesAreClippedAndHaveTheirWidthInPixels) {
    QImageSurface s(20 * 15, 20 * 15);
    s.clear();
    s.setForeColor({255, 0, 0});
    s.setLineWidth(5);
    // Both ends are far off the 20-pixel image; the visible part runs along row 10 (150 / 15).
    s.line(-1000, 10 * 15, 100000, 10 * 15); // far outside on both ends: no error
    EXPECT_EQ(pixelAt(s, 10, 10), 0xFF0000u);
    // A width of 5 around row 10 reaches row 12 but not row 14.
    EXPECT_EQ(pixelAt(s, 10, 12), 0xFF0000u);
    EXPECT_EQ(pixelAt(s, 10, 14), 0x000000u);
}

TEST(QImageSurface, NothingIsVisibleBeforeRefresh) {
    QImageSurface s(150, 150);
    int refreshed = 0;
    s.onRefreshed = [&] { ++refreshed; };
    s.setFillColor({0, 0, 255});
    // Centre at pixel (5, 5) with a radius of 4 pixels, so pixel (5, 5) lies inside the fill.
    s.circle(75, 75, 60, {0, 0, 255});
    EXPECT_EQ(s.visibleImage().pixel(5, 5) & 0xFFFFFF, 0x000000u);
    s.refresh();
    // onRefreshed runs once for each refresh().
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(s.visibleImage().pixel(5, 5) & 0xFFFFFF, 0x0000FFu);
    // Drawing after the refresh stays off screen until the next one.
    s.clear();
    EXPECT_EQ(s.visibleImage().pixel(5, 5) & 0xFFFFFF, 0x0000FFu);
}

TEST(QImageSurface, DrawingAfterARefreshWithoutClearBuildsOnTheShownFrame) {
    // The buffers change places at each refresh: every way of drawing on must start from the
    // frame just shown, never from the older one.
    QImageSurface s(300, 150);
    // Every probe sits on row 5, where the strokes at y = 75 twips land.
    const auto px = [](const QImage& img, int x) { return img.pixel(x, 5) & 0xFFFFFF; };
    const auto stroke = [&](int x, ColourRGB c) {
        // A zero-length stroke of width 3 marks the pixel column x alone, drawn through the
        // batched lines() path.
        const LineSegment seg{x * 15.0f, 75, x * 15.0f, 75, c, 3};
        s.lines(&seg, 1);
    };
    s.clear();
    stroke(2, {255, 0, 0});
    s.refresh(); // shown: red at 2
    s.setForeColor({0, 255, 0});
    s.setLineWidth(3);
    // This uses the single-line painter path instead, so both drawing paths are checked against
    // the swapped buffers.
    s.line(8 * 15.0f, 75, 8 * 15.0f, 75); // painter on the back buffer
    s.refresh();                          // shown: red at 2, green at 8
    EXPECT_EQ(px(s.visibleImage(), 2), 0xFF0000u);
    EXPECT_EQ(px(s.visibleImage(), 8), 0x00FF00u);
    stroke(14, {0, 0, 255}); // straight into the back buffer
    s.refresh();
    EXPECT_EQ(px(s.visibleImage(), 2), 0xFF0000u);
    EXPECT_EQ(px(s.visibleImage(), 8), 0x00FF00u);
    EXPECT_EQ(px(s.visibleImage(), 14), 0x0000FFu);
    EXPECT_EQ(px(s.backImage(), 14), 0x0000FFu);
    // A clear after a refresh starts from black, and the shown frame stays until the next one.
    s.clear();
    stroke(17, {255, 255, 0});
    // The back buffer after clear() has lost the red at 2 that the shown frame still holds.
    EXPECT_EQ(px(s.backImage(), 2), 0x000000u);
    EXPECT_EQ(px(s.visibleImage(), 14), 0x0000FFu);
    s.refresh();
    EXPECT_EQ(px(s.visibleImage(), 2), 0x000000u);
    EXPECT_EQ(px(s.visibleImage(), 17), 0xFFFF00u);
}

TEST(QImageSurface, PrintedLineBreaksContinueAtTheLeftEdge) {
    QImageSurface s(200 * 15, 60 * 15);
    s.clear();
    s.setForeColor({255, 255, 255});
    s.setFontSize(9);
    // Starts 100 pixels in; the second W must return to x = 0 after the CRLF.
    s.print(100 * 15, 0, QStringLiteral("W\r\nW"));
    const QImage& img = s.backImage();
    auto inkIn = [&](int x0, int x1, int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) != 0)
                    return true;
        return false;
    };
    EXPECT_TRUE(inkIn(100, 120, 0, 15)); // first line where asked
    EXPECT_FALSE(inkIn(0, 20, 0, 15));
    EXPECT_TRUE(inkIn(0, 20, 15, 40)); // second line at x = 0, below
}

TEST(QImageSurface, TextsDrawnFromTheirLayoutMatchPlainDrawing) {
    // The same pixels as the painter drawing each line afresh, whether a text is new, kept
    // from the frame before, or printed again at another size.
    const QString texts[] = {QStringLiteral("Paint Time:007"),
                             QStringLiteral("Zed: <b>hi</b> & gg"),
                             QStringLiteral("Location: 50.000   50.000\r\nBreaks on, right-click"),
                             QStringLiteral("a\rb\n\nlast")};
    QImageSurface s(300 * 15, 80 * 15);
    // Over black and over a picture of many colours.
    QImage colours(300, 80, QImage::Format_RGB32);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 300; ++x)
            colours.setPixel(x, y, qRgb(x * 255 / 300, y * 3, (x + y) % 256));
    // Even frames draw over black and odd frames over the colour picture; each refresh() between
    // prints hands the next print a frame that already holds text.
    for (int frame = 0; frame < 4; ++frame) {
        s.setBackgroundPicture(frame % 2 == 0 ? nullptr : &colours);
        for (const QString& text : texts) {
            // 9 points comes back after 12 so that a text printed again at an earlier size is
            // compared too.
            for (double points : {9.0, 12.0, 9.0}) {
                s.clear();
                s.setForeColor({0, 255, 255});
                s.setFontSize(points);
                s.print(15 * 15, 10 * 15, text);

                QImage expected(s.backImage().size(), QImage::Format_RGB32);
                expected.fill(Qt::black);
                QPainter p(&expected);
                if (frame % 2 == 1)
                    p.drawImage(0, 0, colours);
                QFont f;
                // Points to pixels at 96 dpi: 9 pt gives 12 px and 12 pt gives 16 px.
                f.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
                p.setFont(f);
                p.setPen(QColor(0, 255, 255));
                const QFontMetrics m(f);
                qreal x = 15, top = 10;
                // Only CRLF and LF end a line in the reference, so a lone CR stays inside its line
                // as in "a\rb".
                for (const QString& line :
                     QString(text)
                         .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                         .split(QLatin1Char('\n'))) {
                    p.drawText(QPointF(x, top + m.ascent()), line);
                    // Lines after the first start at the left edge, one font height lower.
                    x = 0;
                    top += m.height();
                }
                p.end();
                EXPECT_EQ(s.backImage(), expected) << text.toStdString() << " " << points;
                s.refresh();
            }
        }
    }
}

} // namespace
} // namespace kv
