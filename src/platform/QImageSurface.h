#pragma once

#include "core/ports/Surface.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kv {

// A surface drawn into an off-screen image; refresh() publishes it as the visible picture.
class QImageSurface : public Surface {
public:
    // The size is in twips; the font is the surface's text face (its point size is replaced).
    QImageSurface(int widthTwips, int heightTwips, const QFont& font = QFont());
    ~QImageSurface() override;

    int width() const override { return widthTwips_; }
    int height() const override { return heightTwips_; }
    void clear() override;
    void refresh() override;
    void setForeColor(ColourRGB c) override;
    void setLineWidth(int pixels) override;
    void line(float x1, float y1, float x2, float y2) override;
    void setFillColor(ColourRGB c) override;
    void circle(float cx, float cy, float radius, ColourRGB outline) override;
    void setFontSize(double points) override;
    double fontSize() const override { return fontPoints_; }
    void print(float x, float y, const QString& text) override;
    void copyPicture(const QImage& picture, float dx, float dy, float dw, float dh, float sx,
                     float sy, float sw, float sh, RasterOp op) override;
    void setBackgroundPicture(const QImage* picture) override;
    // Both copies in one pass over each row of the image.
    void copyMasked(const QImage& mask, float msx, float msy, const QImage& picture, float sx,
                    float sy, float dx, float dy, float w, float h, RasterOp maskOp,
                    RasterOp pictureOp) override;
    // Strokes are filled straight into the image (solid, opaque, square ends).
    void lines(const LineSegment* segments, std::size_t count) override;
    using Surface::copyPicture;

    // Follows a new laid-out size (twips); what was drawn stays where it was.
    void resize(int widthTwips, int heightTwips);

    // The picture made visible by the last refresh.
    const QImage& visibleImage() const { return front_; }
    // The picture being drawn (for tests and measurements).
    const QImage& backImage();

    // Called after each refresh, so that a widget can repaint.
    std::function<void()> onRefreshed;

private:
    QPainter& painter();
    void endPainting();
    // After a refresh the back buffer holds an older frame until this copies the visible one.
    void makeBackCurrent();
    void applyFont();
    // One line of text drawn at a pen position, from its picture when it has one.
    struct RenderedText;
    const RenderedText& renderedText(QStringView line, QPointF baseline);
    void fillStroke(QPointF from, QPointF to, QPointF dir, double half, QRgb colour);
    void drawThinLine(QPointF a, QPointF b, QRgb colour);
    void fillDisc(QPointF centre, double radius, QRgb colour);
    // AND or OR of an unscaled picture rectangle straight into the image, pixel for pixel as
    // the painter would; false when the copy needs the painter.
    bool blitMasked(const QImage& picture, const QRectF& target, const QRectF& source, RasterOp op);

    int widthTwips_;
    int heightTwips_;
    QImage back_;
    QImage front_;
    QPainter painter_;
    QFont font_;
    double fontPoints_ = 9.0;
    // The face at the current size, with its ascent and line height in pixels.
    QFont textFont_;
    int textAscent_ = 0;
    int textLineHeight_ = 0;
    // Lines of text printed in this frame and in the one before, each drawn once into a
    // picture of its own: by line, pixel size, colour and the pen position's fraction of a
    // pixel (which the glyphs' placement depends on).
    struct TextKey {
        QString text;
        int pixelSize = 0;
        QRgb colour = 0;
        int fractionX = 0;
        int fractionY = 0;
        bool operator==(const TextKey&) const = default;
    };
    struct TextKeyHash {
        std::size_t operator()(const TextKey& k) const noexcept {
            return qHash(k.text, static_cast<std::size_t>(k.pixelSize) * 31u + k.colour +
                                     static_cast<std::size_t>(k.fractionX * 64 + k.fractionY));
        }
    };
    struct RenderedText {
        QImage picture; // premultiplied, transparent around the glyphs
        QPoint offset;  // of the picture's top left from the pen position's whole pixel
    };
    static constexpr std::size_t kMaxRenderedTexts = 128;
    std::unordered_map<TextKey, RenderedText, TextKeyHash> texts_;
    std::unordered_map<TextKey, RenderedText, TextKeyHash> lastTexts_;
    QColor fore_{255, 255, 255};
    QColor fill_{0, 0, 0};
    int lineWidth_ = 1;
    const QImage* background_ = nullptr;
    bool backStale_ = false;
};

} // namespace kv
