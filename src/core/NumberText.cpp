/*
 * Reads the leading number of a text, in decimal or after an &H prefix in hexadecimal, and prints
 * floats in plain decimal without an exponent. leadingNumber skips blanks, even between digits,
 * and builds a clean decimal text for from_chars. orderOfMagnitude then chooses between infinity
 * and zero when that conversion is out of range. A text with no number gives 0 rather than an
 * error.
 */
#include "core/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace kv {

namespace {

// Only space, tab and newline count as blanks; a carriage return ends a number.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Blanks between hex digits are skipped and the first other character ends the number: "1 F" gives
// 31, "G" gives 0.
double hexNumber(const char* p, const char* end) {
    double value = 0.0;
    for (; p != end; ++p) {
        if (isBlank(*p))
            continue;
        const int h = hexValue(*p);
        if (h < 0)
            break;
        value = value * 16.0 + h;
    }
    return value;
}

// Roughly where the first significant digit of a clean decimal text stands: positive for
// numbers of 1 and above, zero or negative below.
long long orderOfMagnitude(const std::string& clean) {
    const std::size_t e = clean.find('e');
    const std::string mantissa = clean.substr(0, e);
    long long exponent = 0;
    if (e != std::string::npos) {
        const char* first = clean.data() + e + 1;
        const char* last = clean.data() + clean.size();
        if (*first == '+')
            ++first;
        // An exponent too long for long long is taken as plus or minus 2 to the 40, far past any
        // double's range, with its sign kept.
        if (std::from_chars(first, last, exponent).ec != std::errc())
            exponent = *first == '-' ? -(1LL << 40) : (1LL << 40);
    }
    const std::size_t pointAt = mantissa.find('.');
    const std::string whole = mantissa.substr(0, pointAt);
    const std::size_t firstNonZero = whole.find_first_not_of('0');
    // Digits before the point count upwards: "123.4e5" gives 3 + 5 = 8.
    if (firstNonZero != std::string::npos)
        return static_cast<long long>(whole.size() - firstNonZero) + exponent;
    const std::string frac = pointAt == std::string::npos ? "" : mantissa.substr(pointAt + 1);
    const std::size_t lead = frac.find_first_not_of('0');
    // Otherwise the leading zeros after the point count downwards: "0.001" gives -2. All zeros
    // give a huge negative value, which is read as zero.
    return (lead == std::string::npos ? -(1LL << 40) : -static_cast<long long>(lead)) + exponent;
}

} // namespace

double leadingNumber(QByteArrayView text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && isBlank(*p))
        ++p;
    if (p == end)
        return 0.0;
    // Only "&H" or "&h" starts a hex number; any other text after "&" gives 0.
    if (*p == '&') {
        if (end - p >= 2 && (p[1] == 'H' || p[1] == 'h'))
            return hexNumber(p + 2, end);
        return 0.0;
    }

    // The number is copied without its blanks into a clean decimal text for from_chars.
    std::string clean;
    bool negative = false;
    // One sign is allowed, and the loop skips blanks after it, so "- 12" gives -12.
    if (*p == '-' || *p == '+') {
        negative = *p == '-';
        ++p;
    }
    bool digits = false;
    bool point = false;
    for (; p != end; ++p) {
        const char c = *p;
        if (isBlank(c))
            continue;
        if (isDigit(c)) {
            clean.push_back(c);
            digits = true;
        } else if (c == '.' && !point) {
            clean.push_back(c);
            point = true;
        } else {
            break;
        }
    }
    // A text with a sign or a point but no digit, such as "-." or "+", gives 0.
    if (!digits)
        return 0.0;
    // An exponent counts only when at least one digit follows it.
    if (p != end && (*p == 'E' || *p == 'e' || *p == 'D' || *p == 'd')) {
        // E and D both mark an exponent and are written as e for from_chars: "1.5D3" gives 1500,
        // while "2e" or "2e-" keep just 2.
        std::string exponent = "e";
        const char* q = p + 1;
        while (q != end && isBlank(*q))
            ++q;
        if (q != end && (*q == '-' || *q == '+'))
            exponent.push_back(*q++);
        bool expDigits = false;
        for (; q != end; ++q) {
            if (isBlank(*q))
                continue;
            if (!isDigit(*q))
                break;
            exponent.push_back(*q);
            expDigits = true;
        }
        if (expDigits)
            clean += exponent;
    }

    double value = 0.0;
    const auto result = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    // "1e999" gives infinity and "1e-999" gives 0. The sign is applied afterwards, so "-1e999"
    // gives minus infinity.
    if (result.ec == std::errc::result_out_of_range) {
        // Too small to tell from zero, or too large for any conversion to accept.
        value = orderOfMagnitude(clean) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (result.ec != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

double leadingNumber(const QString& text) {
    // toLatin1 turns characters outside Latin-1 into '?', which ends the number.
    return leadingNumber(QByteArrayView(text.toLatin1()));
}

QString formatSingle(float value) {
    if (!std::isfinite(value) || value == 0.0f)
        return QStringLiteral("0");
    // Seven significant digits in scientific form: d.dddddde[+-]x
    char buf[32];
    // Precision 6 in scientific form gives seven significant digits: 1234.5 becomes
    // "1.234500e+03".
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 6);
    const std::string sci(buf, r.ptr);
    const bool negative = sci[0] == '-';
    const std::size_t first = negative ? 1 : 0;
    std::string digits;
    std::size_t i = first;
    for (; i < sci.size() && sci[i] != 'e'; ++i)
        if (isDigit(sci[i]))
            digits.push_back(sci[i]);
    // stoi reads the sign of the exponent after the e, so "+03" gives 3.
    const int exponent = std::stoi(sci.substr(i + 1));
    // The point stands after `pointPos` digits (may be <= 0 or beyond the digits).
    const int pointPos = exponent + 1;
    std::string intPart;
    std::string fracPart;
    const int n = static_cast<int>(digits.size());
    // For 1234.5 the digits are 1234500 and pointPos is 4, giving 1234 with fraction 500. For
    // 0.00125, pointPos is -2, giving 0 with fraction 001250000.
    if (pointPos <= 0) {
        intPart = "0";
        fracPart = std::string(static_cast<std::size_t>(-pointPos), '0') + digits;
    } else if (pointPos >= n) {
        intPart = digits + std::string(static_cast<std::size_t>(pointPos - n), '0');
    } else {
        intPart = digits.substr(0, static_cast<std::size_t>(pointPos));
        fracPart = digits.substr(static_cast<std::size_t>(pointPos));
    }
    // The fraction's trailing zeros are dropped, and the point goes too if nothing is left: 1234.5
    // prints as "1234.5" and 2.0 prints as "2".
    while (!fracPart.empty() && fracPart.back() == '0')
        fracPart.pop_back();
    std::string out = negative ? "-" : "";
    out += intPart;
    if (!fracPart.empty())
        out += "." + fracPart;
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

} // namespace kv
