#pragma once

#include <QImage>

#include <array>

namespace kv {

// The built-in pictures, loaded once from the program's resources.
struct Sprites {
    std::array<QImage, 6> player;
    QImage playerMatte;
    QImage shield;
    std::array<QImage, 6> opponentArrow;
    QImage opponentArrowMatte;
    QImage radarBlips;
    QImage caps;
    QImage arrows;
    std::array<QImage, 7> action;
    QImage balls;
    QImage ballMatte;
    std::array<QImage, 2> btnPlay;
    std::array<QImage, 2> btnStore;
    QImage radarBackground;
    std::array<QImage, 6> userColor;
    QImage shopBackground;
    std::array<QImage, 6> item;
    QImage icon;

    // Loads every picture from the ":/gfx/" resources; a missing one stays a null image.
    static Sprites loadBuiltIn();
};

} // namespace kv
