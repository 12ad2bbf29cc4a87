// Built-in artwork of the Korvanth client, compiled in as Qt resources under ":/gfx/"
// (for example ":/gfx/player_0.png").
#pragma once

namespace korvanth::assets {

// Registers the ":/gfx" resources. Linking korvanth_assets normally does this on its
// own; calling it is harmless and makes sure the resources are linked in even when the
// library sits behind another static library.
void init();

} // namespace korvanth::assets
