/*
 * Tests the helpers that turn protocol text into numbers and floats back into text, and the tick
 * difference that survives the counter wrapping. leadingNumber is checked against a table of
 * inputs: spaces inside a number, &H hex, E or D exponents, trailing junk and overflow.
 * formatSingle is checked against a table of floats, under a German locale, and by reading its
 * output back through leadingNumber.
 */
#include "core/NumberText.h"
#include "core/TickMath.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace kv::test {
namespace {

TEST(LeadingNumber, ReadsTheNumberAtTheStartOfATextAsTheProtocolWritesIt) {
    // Each pair is an input and the double the parse must give. "1 2 3" gives 123 because spaces
    // between digits are skipped. "2D2" gives 200 because D is read as an exponent marker like E.
    // "3E" with no exponent digits stops at 3. "1e-400" underflows to 0, and "&Hxyz" with no hex
    // digits gives 0.
    const std::pair<const char*, double> table[] = {
        {"2010", 2010.0},  {"2010abc", 2010.0}, {"  42", 42.0},    {"1 2 3", 123.0},
        {" - 1 5", -15.0}, {"+7", 7.0},         {"2.5", 2.5},      {".5", 0.5},
        {"-0.25x", -0.25}, {"1.2.3", 1.2},      {"&H10", 16.0},    {"&hFF", 255.0},
        {"&H 1 0", 16.0},  {"&Hxyz", 0.0},      {"&", 0.0},        {"abc", 0.0},
        {"", 0.0},         {"-", 0.0},          {".", 0.0},        {"1E3", 1000.0},
        {"1e-2", 0.01},    {"2D2", 200.0},      {"3E", 3.0},       {"3Ex", 3.0},
        {"\t\n 9", 9.0},   {"1e-400", 0.0},     {"0.0000e5", 0.0},
    };
    for (auto [text, value] : table)
        EXPECT_DOUBLE_EQ(leadingNumber(QByteArrayView(text)), value) << text;
}

TEST(LeadingNumber, ANumberTooLargeForADoubleIsAnInfinityOfItsSign) {
    // Overflow keeps its sign instead of clamping to the largest finite double.
    EXPECT_EQ(leadingNumber(QByteArrayView("1e400")), std::numeric_limits<double>::infinity());
    EXPECT_EQ(leadingNumber(QByteArrayView("-9e99999")), -std::numeric_limits<double>::infinity());
    // Four hundred nines have no exponent, yet their value alone passes the double range and still
    // gives infinity.
    const QByteArray digits(400, '9');
    EXPECT_EQ(leadingNumber(QByteArrayView(digits)), std::numeric_limits<double>::infinity());
}

TEST(FormatSingle, WritesAtMostSevenSignificantDigitsWithAPointAndNoExponent) {
    // Rounding keeps seven significant digits: 12345.678 becomes 12345.68, and 123456789 becomes
    // 123456800, written out with no exponent. Negative zero loses its sign and infinity is
    // written as 0.
    const std::pair<float, const char*> table[] = {
        {0.0f, "0"},
        {-0.0f, "0"},
        {500.0f, "500"},
        {-1.5f, "-1.5"},
        {0.25f, "0.25"},
        {50000.5f, "50000.5"},
        {12345.678f, "12345.68"},
        {1234567.0f, "1234567"},
        {123456789.0f, "123456800"},
        {0.1f, "0.1"},
        {0.000012345678f, "0.00001234568"},
        {100000.0f, "100000"},
        {std::numeric_limits<float>::infinity(), "0"},
    };
    for (auto [value, text] : table)
        EXPECT_EQ(formatSingle(value), QString::fromLatin1(text)) << value;
}

TEST(FormatSingle, UsesAPointWhateverTheLocale) {
    // Both the Qt default locale and the C runtime locale are saved and restored before any EXPECT
    // runs, so a failing expectation cannot leave later tests in German.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const char* old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    std::setlocale(LC_ALL, "de_DE.UTF-8"); // may not exist; the Qt locale is set either way
    const QString text = formatSingle(1234.5f);
    // This parse runs while the German locale, whose decimal separator is a comma, is active, so
    // it checks that leadingNumber also ignores the locale.
    const double back = leadingNumber(QByteArrayView("1234.5"));
    std::setlocale(LC_ALL, saved.c_str());
    QLocale::setDefault(previous);
    EXPECT_EQ(text, QStringLiteral("1234.5"));
    EXPECT_DOUBLE_EQ(back, 1234.5);
}

TEST(FormatSingle, ReadsBackToTheSameSingle) {
    // EXPECT_FLOAT_EQ allows a few units in the last place, so seven written digits must be enough
    // to come back to the same float for each value.
    for (float v : {1.0f / 3.0f, 99999.99f, -31.4159f, 7.0e-6f, 65432.1f}) {
        const QByteArray text = formatSingle(v).toLatin1();
        EXPECT_FLOAT_EQ(static_cast<float>(leadingNumber(QByteArrayView(text))), v) << v;
    }
}

TEST(ElapsedTicks, CountsAcrossTheWrapOfTheTickCounter) {
    EXPECT_EQ(elapsedTicks(1000u, 1047u), 47);
    // 0x10 - 0xFFFFFFF0 wraps in unsigned arithmetic to 0x20, which is 32.
    EXPECT_EQ(elapsedTicks(0xFFFFFFF0u, 0x00000010u), 32);
    EXPECT_EQ(elapsedTicks(0x7FFFFFF0u, 0x80000010u), 32); // past the largest signed value
    EXPECT_EQ(elapsedTicks(500u, 500u), 0);
}

} // namespace
} // namespace kv::test
