/*
 * Loads the built-in pictures from the program's ":/gfx/" resources into one Sprites value. Single
 * pictures are found by name, and sets by stem plus index, such as "player_0" to "player_5".
 */
#include "core/Sprites.h"

#include <QString>

namespace kv {

namespace {

QImage load(const QString& name) {
    QImage img(QStringLiteral(":/gfx/%1.png").arg(name));
    // A missing resource gives a null image, which is returned without conversion.
    if (img.isNull())
        return img;
    // Every picture that loads ends up in Format_RGB32, which has no alpha channel.
    return img.convertToFormat(QImage::Format_RGB32);
}

// N comes from the array's size, so the set's length decides how many numbered files are read,
// counting from 0.
template <std::size_t N> void loadSet(std::array<QImage, N>& set, const QString& stem) {
    for (std::size_t i = 0; i < N; ++i)
        set[i] = load(QStringLiteral("%1_%2").arg(stem).arg(i));
}

} // namespace

Sprites Sprites::loadBuiltIn() {
    Sprites s;
    loadSet(s.player, QStringLiteral("player"));
    s.playerMatte = load(QStringLiteral("player_matte"));
    s.shield = load(QStringLiteral("shield"));
    loadSet(s.opponentArrow, QStringLiteral("opponent_arrow"));
    s.opponentArrowMatte = load(QStringLiteral("opponent_arrow_matte"));
    s.radarBlips = load(QStringLiteral("radar_blips"));
    s.caps = load(QStringLiteral("caps"));
    s.arrows = load(QStringLiteral("arrows"));
    loadSet(s.action, QStringLiteral("action"));
    s.balls = load(QStringLiteral("balls"));
    s.ballMatte = load(QStringLiteral("ball_matte"));
    loadSet(s.btnPlay, QStringLiteral("btn_play"));
    loadSet(s.btnStore, QStringLiteral("btn_store"));
    s.radarBackground = load(QStringLiteral("radar_background"));
    loadSet(s.userColor, QStringLiteral("user_color"));
    s.shopBackground = load(QStringLiteral("shop_background"));
    loadSet(s.item, QStringLiteral("item"));
    s.icon = load(QStringLiteral("icon"));
    return s;
}

} // namespace kv
