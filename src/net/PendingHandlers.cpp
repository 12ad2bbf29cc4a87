#include "net/GameHandlers.h"

// Messages whose effects on the world are not built yet: server-driven particles. They are
// received, converted and dispatched, and change nothing.

namespace kv {

void GameHandlers::addNetParticle(const QString&, std::int16_t, float, float, float, float) {}
void GameHandlers::moveNetParticle(const QString&, float, float) {}
void GameHandlers::removeNetParticle(const QString&) {}

} // namespace kv
