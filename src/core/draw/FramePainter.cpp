/*
 * Drives one frame: it builds the pass's context from the game, then paints players, particles,
 * the HUD and the log in a fixed order and keeps a paint-time figure. paintPlayer interleaves each
 * player's own world steps (tail ageing, captures, animation) with that player's drawing. The
 * local player, number -1, is painted first while dead and last while alive. The local helpers
 * format the overlay's location and paint-time text.
 */
#include "core/draw/FramePainter.h"

#include "core/Game.h"
#include "core/Rounding.h"
#include "core/draw/HudPainter.h"
#include "core/draw/MessageLogPainter.h"
#include "core/draw/ParticlePainter.h"
#include "core/draw/PlayerPainter.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// "###,###,###.000": grouped thousands, three decimals, no digit before the point below 1.
QString formatLocation(double value) {
    // The magnitude is formatted and the sign added afterwards: -1234.5 gives "1234.500", is
    // grouped to "1,234.500", then becomes "-1,234.500"; 0.25 loses its leading zero and gives
    // ".250".
    QString text = QString::number(std::fabs(value), 'f', 3);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    QString whole = text.left(point);
    const QString fraction = text.mid(point);
    if (whole == QLatin1String("0"))
        whole.clear();
    // Commas go in from the right every three digits: "1234567" takes one at position 4, then one
    // at position 1.
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char(','));
    // A tiny negative value that rounds to "0.000" gets no minus sign.
    const bool negative = value < 0 && text != QLatin1String("0.000");
    return (negative ? QStringLiteral("-") : QString()) + whole + fraction;
}

QString paintTimeText(int ms) {
    // Zero-padded to three digits: 7 ms reads "Paint Time:007".
    return QStringLiteral("Paint Time:") + QStringLiteral("%1").arg(ms, 3, 10, QLatin1Char('0'));
}

} // namespace

bool flipCoin(Random& random) {
    // True when floor(next() * 10000) is below 4999.
    const int n = floorToInt(random.next() * 10000.0) + 1;
    return n < 5000;
}

FrameContext makeFrameContext(Game& game) {
    const Surface& canvas = game.canvas();
    return FrameContext{game.canvas(),
                        game.radar(),
                        game.sprites(),
                        makeCamera(canvas.width(), canvas.height(), game.getLocalPlayerPos()),
                        game.getSpeedFactor(),
                        game.clock(),
                        game.random(),
                        game.view(),
                        game.segmentBuffer()};
}

void paintPlayer(Game& game, FrameContext& frame, Player& player) {
    // Ageing runs first so that pieces which expire are not in the tail drawn just after.
    player.ageTails();
    PlayerPainter::paintTail(frame, player);
    player.triggerDueCaptures();
    PlayerPainter::paintRadarBlip(frame, player);
    if (player.powerup(puLaser).active)
        PlayerPainter::paintLaser(frame, player);
    Survival& survival = game.survival();
    if (player.num() == -1 && survival.isSurvival())
        survival.paintSurvivalDistance(player.getPos(), frame.camera, frame.canvas, game.log());
    if (!PlayerPainter::paintBall(frame, player))
        return; // an opponent off the canvas: its edge arrow only
    player.stepAnimation(frame.speedFactor);
    if (player.num() == -1) {
        const Point2D pos = player.getPos();
        // World units are shown in thousands.
        game.log().addOverlayText(QStringLiteral("Location: ") + formatLocation(pos.x / 1000.0) +
                                  QStringLiteral("   ") + formatLocation(pos.y / 1000.0));
        if (player.breaks())
            game.log().addOverlayText(QStringLiteral("Breaks on, right-click to release"));
        PlayerPainter::paintPowerupCounts(frame, player);
    }
}

void paintHud(Game& game, FrameContext& frame) {
    game.borderPulse().step();
    HudPainter::paintWorldBorder(frame, game.borderPulse().level());
    HudPainter::paintActionBar(frame);
    // The aim step: the heading the next moves steer by, from the canvas centre to the mouse.
    const Point2D mouse = game.getMousePos();
    const Direction aim = Game::getDirection(frame.camera.centre, mouse);
    game.setAim(static_cast<std::int16_t>(roundHalfEven(aim.angle)), aim.quadrant);
    HudPainter::paintAim(frame, mouse, aim);
}

void paintLog(Game& game, FrameContext& frame) {
    MessageLog& log = game.log();
    log.ageStatus(game.getSpeedFactor());
    MessageLogPainter::paintMessages(frame, log);
    MessageLogPainter::paintStatusMessage(frame, log);
}

void paintFrame(Game& game) {
    game.canvas().clear();
    game.radar().clear();
    game.log().clearOverlayText();
    // Timing starts after the clears and stops before the log is painted and the surfaces
    // refreshed, so only the players, the particles and the HUD are measured.
    const std::uint32_t start = game.clock().tickCount();
    FrameContext frame = makeFrameContext(game);
    Player& self = game.localPlayer();
    if (self.isConnected() && !self.isAlive())
        paintPlayer(game, frame, self);
    paintParticles(frame, game.particles(), game.isQuarkStars());
    for (int i = 0; i < game.numPlayers(); ++i) {
        Player& p = game.player(i);
        if (p.isConnected())
            paintPlayer(game, frame, p);
    }
    paintHud(game, frame);
    if (self.isConnected() && self.isAlive())
        paintPlayer(game, frame, self);
    const std::uint32_t end = game.clock().tickCount();

    const int average = game.recordPaintTime(ticksBetween(start, end));
    // The overlay shows the average stored by the previous frame; this frame's average is stored
    // only at the very end.
    game.log().addOverlayText(paintTimeText(game.avgPaintTime()));
    paintLog(game, frame);
    game.canvas().refresh();
    game.radar().refresh();
    game.setAvgPaintTime(average);
}

} // namespace kv
