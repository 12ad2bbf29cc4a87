#include "platform/AppFonts.h"

#include <QStringList>

#include <cmath>

namespace kv {

void installFontSubstitutes() {
    QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"),
                               {QStringLiteral("Comic Neue"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Kristen ITC"),
                               {QStringLiteral("Quicksand"), QStringLiteral("DejaVu Sans")});
    // The small dialog face: FreeSans runs within a few per cent of the widths the windows'
    // controls were sized for, where DejaVu Sans runs about 15 % wider and cuts captions.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("FreeSans"), QStringLiteral("DejaVu Sans")});
}

QFont appFont(const QString& family, double points, bool bold) {
    QFont f(family);
    f.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    f.setBold(bold);
    return f;
}

} // namespace kv
