#pragma once

#include <QByteArrayView>
#include <QString>

namespace kv {

// The leading number of a text, the way the protocol and the stored settings read numbers:
// leading blanks are skipped, blanks between the digits are ignored, "." is the decimal point,
// an exponent (E or D) may follow, and "&H" introduces a hexadecimal number. A text that does
// not start with a number reads as 0. A number too large for a double reads as an infinity of
// its sign, so that a later integer conversion fails on it.
double leadingNumber(QByteArrayView text);
double leadingNumber(const QString& text);

// The text without its leading and trailing blanks (spaces only: other characters stay).
inline QStringView trimBlanks(QStringView s) {
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s[b] == QLatin1Char(' '))
        ++b;
    while (e > b && s[e - 1] == QLatin1Char(' '))
        --e;
    return s.mid(b, e - b);
}

// A single-precision value as decimal text for the wire and the settings: at most 7
// significant digits, "." as the point whatever the locale, "-" for negatives, no exponent,
// no leading blank and no trailing zeros after the point (500 -> "500", 0.25 -> "0.25").
QString formatSingle(float value);

} // namespace kv
