#include "core/Game.h"
#include "net/GameHandlers.h"

namespace kv {

void GameHandlers::addNetParticle(const QString& id, std::int16_t colour, float x, float y,
                                  float speedX, float speedY) {
    // A colour that does not fit a byte, an id longer than the pool's bound, or no slot left:
    // the message is dropped.
    game_.particles().netParticles.add(id, colour, x, y, speedX, speedY);
}

void GameHandlers::moveNetParticle(const QString& id, float x, float y) {
    game_.particles().netParticles.move(id, x, y);
}

void GameHandlers::removeNetParticle(const QString& id) {
    game_.particles().netParticles.remove(id);
}

} // namespace kv
