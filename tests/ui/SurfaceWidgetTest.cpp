/*
 * Checks that SurfaceWidget shows the surface's visible image only after refresh, never while
 * drawing is in progress.
 */
#include "ui/SurfaceWidget.h"

#include <QCoreApplication>
#include <QImage>

#include <gtest/gtest.h>

namespace kv {
namespace {

QImage shown(SurfaceWidget& w) {
    // Pending paint events run first, so the grab reflects the last refresh.
    QCoreApplication::processEvents();
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(SurfaceWidget, ShowsEachRefreshedFrameAndOnlyIt) {
    SurfaceWidget w;
    w.resize(60, 40);
    w.show();
    QImageSurface& s = w.surface();
    ASSERT_EQ(s.width(), 60 * 15);

    s.clear();
    s.setFillColor({255, 0, 0});
    // Surface coordinates are twips: a circle at 300 with radius 150 covers pixel 20, and the one
    // at 600 covers pixel 40.
    s.circle(300, 300, 150, {255, 0, 0});
    s.refresh();
    const QImage first = shown(w);
    EXPECT_EQ(first, s.visibleImage().convertToFormat(QImage::Format_RGB32));
    // The mask drops the alpha byte.
    EXPECT_EQ(first.pixel(20, 20) & 0xFFFFFF, 0xFF0000u);

    // Drawing without a refresh shows nothing new; the refresh shows all of it.
    s.clear();
    s.setFillColor({0, 0, 255});
    s.circle(600, 300, 150, {0, 0, 255});
    EXPECT_EQ(shown(w), first);
    s.refresh();
    const QImage second = shown(w);
    EXPECT_EQ(second.pixel(20, 20) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(second.pixel(40, 20) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(second, s.visibleImage().convertToFormat(QImage::Format_RGB32));
}

} // namespace
} // namespace kv
