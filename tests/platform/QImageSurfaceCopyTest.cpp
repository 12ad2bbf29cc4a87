#include "core/Sprites.h"
#include "platform/QImageSurface.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <random>

namespace kv::test {
namespace {

QImage noise(int w, int h, std::uint32_t seed) {
    QImage img(w, h, QImage::Format_RGB32);
    std::mt19937 gen(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, 0xFF000000u | (gen() & 0xFFFFFFu));
    return img;
}

struct Copy {
    float dx, dy, w, h, sx, sy;
};

// Copies the rectangles with the surface and, for reference, with a painter straight on an
// image of the same size, both over the same background.
void expectSameAsPainter(const QImage& picture, const std::vector<Copy>& copies, RasterOp op) {
    constexpr float kPx = 1.0f / 15.0f;
    const QImage background = noise(120, 90, 5);
    QImageSurface surface(120 * 15, 90 * 15);
    surface.setBackgroundPicture(&background);
    for (const Copy& c : copies) {
        surface.clear();
        surface.copyPicture(picture, c.dx, c.dy, c.w, c.h, c.sx, c.sy, c.w, c.h, op);
        QImage expected = background.copy();
        {
            QPainter p(&expected);
            p.setCompositionMode(op == RasterOp::And ? QPainter::RasterOp_SourceAndDestination
                                                     : QPainter::RasterOp_SourceOrDestination);
            p.drawImage(QRectF(c.dx * kPx, c.dy * kPx, c.w * kPx, c.h * kPx), picture,
                        QRectF(c.sx * kPx, c.sy * kPx, c.w * kPx, c.h * kPx));
        }
        EXPECT_EQ(surface.backImage(), expected)
            << (op == RasterOp::And ? "AND" : "OR") << " at " << c.dx << "," << c.dy << " from "
            << c.sx << "," << c.sy << " size " << c.w << "x" << c.h;
    }
}

// Placements in twips: whole pixels, every fraction of a pixel, cut by the surface's edges,
// and source rectangles reaching the picture's own edges.
std::vector<Copy> placements(const QImage& picture, float w, float h) {
    std::vector<Copy> out;
    const float pw = static_cast<float>(pictureWidth(picture));
    const float ph = static_cast<float>(pictureHeight(picture));
    for (int f = 0; f < 15; ++f) {
        const auto ff = static_cast<float>(f);
        out.push_back({300 + ff, 450 + ff * 0.5f, w, h, 0, 0});
        out.push_back({300.5f + ff * 7, 210 + ff * 3, w, h, pw - w, ph - h});
        out.push_back({-200 + ff * 11, -150 + ff, w, h, std::min(ff * 15, pw - w), 0});
        out.push_back({120 * 15 - 300 + ff, 90 * 15 - 200 - ff, w, h, 0, ph - h});
        out.push_back({600, 600, w, h, ff * 0.5f, std::min(ff, ph - h)});
    }
    out.push_back({-5000, 600, w, h, 0, 0}); // wholly off the surface
    return out;
}

TEST(SurfaceCopy, MaskedCopiesGiveThePaintersPixels) {
    const QImage picture = noise(60, 40, 9);
    for (RasterOp op : {RasterOp::And, RasterOp::Or})
        expectSameAsPainter(picture, placements(picture, 21 * 15, 17 * 15), op);
}

TEST(SurfaceCopy, MaskedCopiesOfTheBuiltInSpritesGiveThePaintersPixels) {
    const Sprites sprites = Sprites::loadBuiltIn();
    struct Sheet {
        const QImage* picture;
        int cellsAcross, cellsDown;
    };
    const Sheet sheets[] = {{&sprites.player[2], 4, 1},  {&sprites.playerMatte, 4, 1},
                            {&sprites.shield, 4, 2},     {&sprites.opponentArrowMatte, 8, 1},
                            {&sprites.radarBlips, 7, 1}, {&sprites.arrows, 12, 2},
                            {&sprites.balls, 11, 1},     {&sprites.action[3], 1, 1}};
    int tested = 0;
    for (const Sheet& s : sheets) {
        if (s.picture->isNull())
            continue;
        ++tested;
        // Cell sizes as the drawing code takes them, fractions of a pixel included.
        const float w = static_cast<float>(pictureWidth(*s.picture)) / s.cellsAcross;
        const float h = static_cast<float>(pictureHeight(*s.picture)) / s.cellsDown;
        for (RasterOp op : {RasterOp::And, RasterOp::Or})
            expectSameAsPainter(*s.picture, placements(*s.picture, w, h), op);
    }
    if (tested == 0)
        GTEST_SKIP() << "no built-in pictures in this build";
}

// A mask and a picture copied in one pass give the pixels of the two copies made one after
// the other, for every pair of operations, placements cut by the edges, and a picture
// rectangle that reaches past the picture (which takes the painter's way).
TEST(SurfaceCopy, AMaskedSpriteInOnePassGivesTheTwoCopiesPixels) {
    const QImage mask = noise(21, 21, 3);
    const QImage picture = noise(231, 21, 4);
    const QImage background = noise(120, 90, 5);
    const float size = 21 * 15;
    std::vector<Copy> cases = placements(mask, size, size);
    cases.push_back({600, 600, size, size, 231 * 15 - size + 7, 0}); // past the picture's edge
    for (RasterOp maskOp : {RasterOp::And, RasterOp::Or}) {
        for (RasterOp pictureOp : {RasterOp::And, RasterOp::Or}) {
            for (const Copy& c : cases) {
                // Frames across the strip (the last case as given, past its edge).
                const float sx = c.sx > 3000 ? c.sx : std::min(c.sx * 11, 231 * 15 - size);
                QImageSurface fused(120 * 15, 90 * 15);
                QImageSurface apart(120 * 15, 90 * 15);
                for (QImageSurface* s : {&fused, &apart}) {
                    s->setBackgroundPicture(&background);
                    s->clear();
                }
                fused.copyMasked(mask, 0, 0, picture, sx, 0, c.dx, c.dy, size, size, maskOp,
                                 pictureOp);
                apart.copyPicture(mask, c.dx, c.dy, size, size, 0, 0, size, size, maskOp);
                apart.copyPicture(picture, c.dx, c.dy, size, size, sx, 0, size, size, pictureOp);
                EXPECT_EQ(fused.backImage(), apart.backImage())
                    << int(maskOp) << int(pictureOp) << " at " << c.dx << "," << c.dy << " from "
                    << sx;
            }
        }
    }
}

} // namespace
} // namespace kv::test
