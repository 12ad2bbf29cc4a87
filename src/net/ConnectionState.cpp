/*
 * Maps a socket state number to the caption and background colour of the connection-state label,
 * using a table of ten looks built once on the first call.
 */
#include "net/ConnectionState.h"

#include <array>

namespace kv {

ConnectionStateLook connectionStateLook(int state) {
    constexpr ColourRGB red{255, 128, 128};
    constexpr ColourRGB grey{128, 128, 128};
    constexpr ColourRGB orange{255, 192, 128};
    constexpr ColourRGB green{128, 255, 128};
    static const std::array<ConnectionStateLook, 10> looks{{
        {QStringLiteral("Closed"), red},
        {QStringLiteral("Open"), grey},
        {QStringLiteral("Listening"), grey},
        {QStringLiteral("Connection pending"), grey},
        {QStringLiteral("Resolving"), orange},
        {QStringLiteral("Resolved"), orange},
        {QStringLiteral("Connecting"), orange},
        {QStringLiteral("Connected"), green},
        {QStringLiteral("Closing"), red},
        {QStringLiteral("Error"), grey},
    }};
    // Any state below 0 or above 9 falls back to entry 9: for example, state 12 shows "Error" on
    // grey.
    if (state < 0 || state >= static_cast<int>(looks.size()))
        state = 9;
    return looks[static_cast<std::size_t>(state)];
}

} // namespace kv
