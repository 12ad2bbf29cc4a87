#pragma once

#include <QFont>
#include <QString>

namespace kv {

// The window faces are named as the game's windows name them; this maps them to installed
// look-alikes (Comic Sans MS -> Comic Neue, Kristen ITC -> Quicksand, MS Sans Serif -> FreeSans,
// each falling back to DejaVu Sans). The controls keep fixed sizes, so a look-alike must not run
// wider than the face it stands for. Call once after the application object exists.
void installFontSubstitutes();

// A font of that face and point size, sized for 96 dots per inch whatever the screen reports.
QFont appFont(const QString& family, double points, bool bold);

} // namespace kv
