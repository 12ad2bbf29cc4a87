#include "korvanth_assets.h"

#include <QtCore/qglobal.h>

// Q_INIT_RESOURCE has to be used outside of any namespace.
static void initGfxResources() {
    Q_INIT_RESOURCE(gfx);
}

namespace korvanth::assets {

void init() {
    initGfxResources();
}

} // namespace korvanth::assets
