#pragma once

#include "core/Types.h"

#include <QWidget>

#include <cmath>

namespace kv {

// Windows are laid out in twips, 15 to a pixel; these place controls at those positions.
inline int px(int twips) {
    return static_cast<int>(std::lround(twips / double(kTwipsPerPixel)));
}

inline void place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(px(left), px(top), px(width), px(height));
}

} // namespace kv
