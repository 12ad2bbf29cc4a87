/*
 * Runs the survival mode's per-frame work: any quark within half the player's width ends the run,
 * and the painter raises the run's greatest distance from its start before showing it.
 */
#include "core/Survival.h"

#include "core/MessageLog.h"
#include "core/NumberText.h"
#include "core/ports/Surface.h"

#include <cmath>

namespace kv {

void Survival::checkQuarkCollisions(Point2D player, float playerWidth,
                                    const std::vector<Particle>& quarks, MessageLog& log) {
    for (const Particle& q : quarks)
        if (playerWidth / 2.0f >= pointDistance(q.pos, player))
            endSurvival(log);
}

void Survival::endSurvival(MessageLog& log) {
    // Clearing mode_ stops the frame painter from drawing the distance line, while maxDistance_ is
    // kept, so the logged figure is the run's best.
    mode_ = false;
    log.addChatLine(QStringLiteral("Highest distance reached in survival mode was ") +
                        formatSingle(maxDistance_),
                    PurposeLocalNotice);
}

void Survival::paintSurvivalDistance(Point2D player, const Camera& camera, Surface& canvas,
                                     MessageLog& log) {
    // Measured in world units: a player 3000 east and 4000 north of the start is 5000 away.
    const float d = pointDistance(start_, player);
    if (d > maxDistance_)
        maxDistance_ = d;
    log.addOverlayText(QStringLiteral("Survival Max Distance: ") + formatSingle(maxDistance_));
    canvas.setForeColor({0, 0, 255});
    canvas.setLineWidth(1);
    const Point2D a = toScreen(camera, start_);
    const Point2D b = toScreen(camera, player);
    canvas.line(a.x, a.y, b.x, b.y);
}

} // namespace kv
