#pragma once

#include "core/Sprites.h"

#include <QImage>

namespace kv::test {

// Gives every sprite the size of the built-in picture (black pixels): tests depend on sizes,
// never on artwork.
inline void giveSpriteSizes(Sprites& s) {
    const auto blank = [](int w, int h) {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::black);
        return img;
    };
    for (auto& p : s.player)
        p = blank(196, 49);
    s.playerMatte = blank(196, 49);
    s.shield = blank(196, 98);
    for (auto& a : s.opponentArrow)
        a = blank(144, 18);
    s.opponentArrowMatte = blank(144, 18);
    s.radarBlips = blank(64, 9);
    s.caps = blank(65, 11);
    s.arrows = blank(294, 49);
    for (auto& a : s.action)
        a = blank(41, 42);
    s.balls = blank(231, 21);
    s.ballMatte = blank(21, 21);
}

} // namespace kv::test
