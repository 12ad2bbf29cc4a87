#pragma once

#include "core/Types.h"

#include <QString>

namespace kv {

// How the connection-state label shows a socket state: caption and background colour.
struct ConnectionStateLook {
    QString caption;
    ColourRGB background;
};

// The look of socket state 0..9; any other value looks like state 9, "Error".
ConnectionStateLook connectionStateLook(int state);

} // namespace kv
