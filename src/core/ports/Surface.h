#pragma once

#include "core/Types.h"

#include <QImage>
#include <QString>

#include <cstddef>

namespace kv {

// How a copied picture rectangle combines with what the surface already holds, pixel by pixel
// and channel by channel.
enum class RasterOp { Copy, And, Or };

// One straight stroke with its own colour and width (pixels).
struct LineSegment {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ColourRGB colour;
    int width = 1;
};

// A drawing surface: the game canvas, the radar, the capture boxes.
//
// Callers work in twips (15 per pixel); line widths are in pixels, font sizes in points.
// Every drawing state (colours, line width, font size) stays until it is set again.
class Surface {
public:
    virtual ~Surface() = default;

    // Current laid-out size in twips.
    virtual int width() const = 0;
    virtual int height() const = 0;

    // Erases all drawing: shows the background picture, if one is set, on black.
    virtual void clear() = 0;
    // Makes everything drawn since the last clear visible at once.
    virtual void refresh() = 0;

    virtual void setForeColor(ColourRGB c) = 0;
    virtual void setLineWidth(int pixels) = 0;
    // A straight stroke in the foreground colour and line width; clipped, never an error.
    virtual void line(float x1, float y1, float x2, float y2) = 0;

    virtual void setFillColor(ColourRGB c) = 0;
    // A disc filled with the fill colour, edged in the outline colour.
    virtual void circle(float cx, float cy, float radius, ColourRGB outline) = 0;

    virtual void setFontSize(double points) = 0;
    virtual double fontSize() const = 0;
    // Text in the foreground colour, top left at (x, y); a line break continues at x = 0.
    virtual void print(float x, float y, const QString& text) = 0;

    // Combines the source rectangle of the picture (twips of the picture, 15 per pixel) into the
    // destination rectangle.
    virtual void copyPicture(const QImage& picture, float dx, float dy, float dw, float dh,
                             float sx, float sy, float sw, float sh, RasterOp op) = 0;

    // The picture shown by clear under everything, or none.
    virtual void setBackgroundPicture(const QImage* picture) = 0;

    // Draws the segments in order, each exactly as setForeColor, setLineWidth and line would;
    // afterwards the foreground colour and line width are those of the last segment.
    virtual void lines(const LineSegment* segments, std::size_t count);

    // A sprite over its mask at (dx, dy), w by h, unscaled: the mask's rectangle at (msx, msy)
    // combined with maskOp, then the picture's rectangle at (sx, sy) with pictureOp; the same
    // as those two copies in that order.
    virtual void copyMasked(const QImage& mask, float msx, float msy, const QImage& picture,
                            float sx, float sy, float dx, float dy, float w, float h,
                            RasterOp maskOp, RasterOp pictureOp);

    // Copies the whole picture to (dx, dy), unscaled.
    void copyPicture(const QImage& picture, float dx, float dy, RasterOp op);
};

// Size of a picture in twips.
inline int pictureWidth(const QImage& picture) {
    return picture.width() * kTwipsPerPixel;
}
inline int pictureHeight(const QImage& picture) {
    return picture.height() * kTwipsPerPixel;
}

inline void Surface::lines(const LineSegment* segments, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const LineSegment& s = segments[i];
        setForeColor(s.colour);
        setLineWidth(s.width);
        line(s.x1, s.y1, s.x2, s.y2);
    }
}

inline void Surface::copyMasked(const QImage& mask, float msx, float msy, const QImage& picture,
                                float sx, float sy, float dx, float dy, float w, float h,
                                RasterOp maskOp, RasterOp pictureOp) {
    copyPicture(mask, dx, dy, w, h, msx, msy, w, h, maskOp);
    copyPicture(picture, dx, dy, w, h, sx, sy, w, h, pictureOp);
}

inline void Surface::copyPicture(const QImage& picture, float dx, float dy, RasterOp op) {
    const auto w = static_cast<float>(pictureWidth(picture));
    const auto h = static_cast<float>(pictureHeight(picture));
    copyPicture(picture, dx, dy, w, h, 0, 0, w, h, op);
}

} // namespace kv
