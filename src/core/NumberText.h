#pragma once

#include <QString>

namespace kv {

// A single-precision number as decimal text the way the protocol and the log write it: no
// leading blank, "-" for negatives, "." as the point whatever the locale, at most 7 significant
// digits, no trailing zeros; very large or small magnitudes in the form 1.5E+08.
inline QString formatSingle(float value) {
    QString text = QString::number(static_cast<double>(value), 'g', 7);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    if (e < 0)
        return text;
    // "1.5e+08" -> "1.5E+08"; at least two exponent digits.
    QString mantissa = text.left(e);
    QString exponent = text.mid(e + 1);
    const QChar sign = exponent.at(0);
    QString digits = exponent.mid(1);
    while (digits.size() < 2)
        digits.prepend(QLatin1Char('0'));
    return mantissa + QLatin1Char('E') + sign + digits;
}

} // namespace kv
