// Number text and number parsing as the class library does them, in the invariant and a comma culture.

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/testing/EngineTest.h"
#include "engine/text/Culture.h"
#include "engine/text/FormatException.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/NumberParse.h"

namespace engine {
namespace {

using CultureNumberTest = testing::EngineTest;

// Tests pass this culture explicitly, so their expected text does not depend on the current
// culture, which other tests change.
const CultureInfo& Invariant() { return CultureInfo::InvariantCulture(); }
CultureInfo German() { return CultureInfo::GetCultureInfo("de-DE"); }

// An empty format means the general format.
struct DoubleCase {
    double value;
    const char* format;
    const char* expected;
};

TEST_F(CultureNumberTest, DoublesInStandardAndCustomFormats) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Some rows need more than one step. 2.675 is stored slightly below its decimal value;
    // rounding to 15 digits first restores 2.675, and half away from zero then gives 2.68. -0.001
    // with F2 rounds to zero and loses its sign. In "#,##0,," each trailing comma divides by 1000,
    // so 1234567 becomes 1.234567 and prints as 1. With three sections, -0.001 first picks the
    // negative one, but it rounds to zero there and so takes the third.
    const DoubleCase cases[] = {
        // General: 15 significant digits, exponent outside -5..15, at least two exponent digits.
        {3, "", "3"},
        {0.5, "", "0.5"},
        {1e15, "", "1E+15"},
        {1e14, "", "100000000000000"},
        {1e-5, "", "1E-05"},
        {0.0001, "", "0.0001"},
        {123456789.123456789, "", "123456789.123457"},
        {0.1 + 0.2, "G", "0.3"},
        {-0.0, "", "0"},
        {nan, "", "NaN"},
        {-inf, "F2", "-Infinity"},
        {1234.5678, "g3", "1.23e+03"},
        {0.1, "G17", "0.10000000000000001"},
        {0.1 + 0.2, "R", "0.30000000000000004"},
        {0.5, "R", "0.5"},
        // Fixed and number: rounding half away from zero on 15 digits.
        {3.14159, "F2", "3.14"},
        {2.675, "F2", "2.68"},
        {2.5, "F0", "3"},
        {-0.001, "F2", "0.00"},
        {0.001, "F5", "0.00100"},
        {1234567.891, "N2", "1,234,567.89"},
        {-1234.5, "N1", "-1,234.5"},
        {12, "N", "12.00"},
        // Exponential, percent, currency.
        {1234.5678, "E", "1.234568E+003"},
        {1234.5678, "e2", "1.23e+003"},
        {0, "E1", "0.0E+000"},
        {0.1234, "P", "12.34 %"},
        {-0.5, "P0", "-50 %"},
        {1234.5, "C", "\u00a41,234.50"},
        // Custom patterns.
        {1234.567, "0.00", "1234.57"},
        {1234.56, "#,##0.#", "1,234.6"},
        {0, "#,##0.#", "0"},
        {0.5, "#.##", ".5"},
        {5, "00.00", "05.00"},
        {1234567, "#,#", "1,234,567"},
        {1234567, "#,##0,,", "1"},
        {0.25, "0%", "25%"},
        {12345, "0.00E+00", "1.23E+04"},
        {0.00012, "0.0e0", "1.2e-4"},
        {-5, "0;(0)", "(5)"},
        {0, "0;(0);zero", "zero"},
        {-0.001, "0.0;(0.0);zero", "zero"},
        {5, "'#'0", "#5"},
        {5, "\\#0", "#5"},
        {-5, "0", "-5"},
    };
    for (const DoubleCase& c : cases)
        EXPECT_EQ(NumberFormat::FormatDouble(c.value, c.format, Invariant()), c.expected)
            << c.value << " with \"" << c.format << "\"";
}

// The general format keeps seven digits, so 16777216 loses its last one and turns to an exponent.
// "R" adds digits only where seven do not read back to the same float: 0.1 needs no more, while a
// third needs nine.
TEST_F(CultureNumberTest, SinglesUseSevenDigits) {
    EXPECT_EQ(NumberFormat::FormatSingle(0.1f, "", Invariant()), "0.1");
    EXPECT_EQ(NumberFormat::FormatSingle(16777216.0f, "", Invariant()), "1.677722E+07");
    EXPECT_EQ(NumberFormat::FormatSingle(0.1f, "R", Invariant()), "0.1");
    EXPECT_EQ(NumberFormat::FormatSingle(1.0f / 3.0f, "R", Invariant()), "0.333333343");
    EXPECT_EQ(NumberFormat::FormatSingle(2.5f, "F1", Invariant()), "2.5");
}

TEST_F(CultureNumberTest, IntegersIncludingDecimalAndHexadecimal) {
    EXPECT_EQ(NumberFormat::FormatInt32(-42, "", Invariant()), "-42");
    // The precision counts digits only. The minus sign comes on top, so -42 becomes six
    // characters.
    EXPECT_EQ(NumberFormat::FormatInt32(42, "D5", Invariant()), "00042");
    EXPECT_EQ(NumberFormat::FormatInt32(-42, "D5", Invariant()), "-00042");
    EXPECT_EQ(NumberFormat::FormatInt32(255, "X", Invariant()), "FF");
    EXPECT_EQ(NumberFormat::FormatInt32(255, "x4", Invariant()), "00ff");
    // Negative values print as their two's complement bits, so the width follows the type: 8
    // digits for 32 bits, 16 for 64.
    EXPECT_EQ(NumberFormat::FormatInt32(-1, "X", Invariant()), "FFFFFFFF");
    EXPECT_EQ(NumberFormat::FormatInt64(-1, "X", Invariant()), "FFFFFFFFFFFFFFFF");
    // Five digits do not fit a precision of three, so even an integer turns to exponent form.
    EXPECT_EQ(NumberFormat::FormatInt32(12345, "G3", Invariant()), "1.23E+04");
    EXPECT_EQ(NumberFormat::FormatInt32(1234, "N0", Invariant()), "1,234");
    // The smallest 64-bit value has no positive counterpart in its type, so code that formats by
    // negating first would overflow here.
    EXPECT_EQ(NumberFormat::FormatInt64(std::numeric_limits<std::int64_t>::min(), "", Invariant()),
              "-9223372036854775808");
    EXPECT_EQ(NumberFormat::FormatInt32(7, "000", Invariant()), "007");
}

// "D" and "X" are for integers only, "R" is for floating point only, and "Q" is no standard format
// at all. In the last case 1.5 rounds to 2, which the two zeros write as 02 after the literal F1.
TEST_F(CultureNumberTest, FormatsTheClassLibraryRejectsRaise) {
    EXPECT_THROW(NumberFormat::FormatDouble(1.5, "D", Invariant()), FormatException);
    EXPECT_THROW(NumberFormat::FormatDouble(1.5, "X2", Invariant()), FormatException);
    EXPECT_THROW(NumberFormat::FormatDouble(1.5, "Q", Invariant()), FormatException);
    EXPECT_THROW(NumberFormat::FormatInt32(15, "R", Invariant()), FormatException);
    // A precision of three digits makes a custom pattern: "F" and "1" are literals, "00" digits.
    EXPECT_EQ(NumberFormat::FormatDouble(1.5, "F100", Invariant()), "F102");
}

TEST_F(CultureNumberTest, CommaCultureWritesItsSeparatorsWhileInvariantHelpersDoNot) {
    // The overloads without a culture argument read this setting, while the Invariant helpers
    // ignore it.
    CultureInfo::SetCurrentCulture(German());
    EXPECT_EQ(NumberFormat::FormatDouble(0.5), "0,5");
    EXPECT_EQ(NumberFormat::InvariantDouble(0.5), "0.5");
    EXPECT_EQ(NumberFormat::FormatDouble(1234567.891, "N2"), "1.234.567,89");
    EXPECT_EQ(NumberFormat::FormatDouble(1234.56, "#,##0.#"), "1.234,6");
    EXPECT_EQ(NumberFormat::FormatDouble(0.5, "P1"), "50,0 %");
    EXPECT_EQ(NumberFormat::FormatDouble(1234.5, "C"), "1.234,50 \u20ac");
    // An exponent form with a whole mantissa has no separator, so the comma culture leaves it
    // unchanged.
    EXPECT_EQ(NumberFormat::FormatDouble(1e20), "1E+20");
    // 2.25 is exact in binary, so this is a true half, and it rounds away from zero to 2.3.
    EXPECT_EQ(NumberFormat::InvariantSingle(2.25f, "F1"), "2.3");
}

// The value counts only where ok is true.
struct ParseCase {
    const char* text;
    bool ok;
    double value;
};

TEST_F(CultureNumberTest, ParsesDoublesInTheFloatStyle) {
    const double inf = std::numeric_limits<double>::infinity();
    // Group separators are skipped wherever they stand after the first digit, so "1,,2" reads as
    // 12, but ",5" fails. The two ends of the range differ: 1e400 is too large and fails, while
    // 1e-400 is too small and succeeds as 0. A sign must touch its number, and parentheses are not
    // part of this style.
    const ParseCase cases[] = {
        {" 42 ", true, 42},      {"1,234.5", true, 1234.5},
        {"1e3", true, 1000},     {"-1.5E-2", true, -0.015},
        {"+.5", true, 0.5},      {"5.", true, 5},
        {"\t7\n", true, 7},      {"1,,2", true, 12},
        {"Infinity", true, inf}, {" -Infinity ", true, -inf},
        {"", false, 0},          {"   ", false, 0},
        {"1e", false, 0},        {"1 2", false, 0},
        {"abc", false, 0},       {",5", false, 0},
        {"0x10", false, 0},      {"- 5", false, 0},
        {"1e400", false, 0},     {"(5)", false, 0},
        {"1.2.3", false, 0},     {"1e-400", true, 0},
    };
    for (const ParseCase& c : cases) {
        // No row expects -1, so finding it after a failure proves that the parser did not write to
        // the result.
        double value = -1;
        const bool ok = NumberParse::TryParseDouble(c.text, NumberParse::kFloatStyles, Invariant(), value);
        EXPECT_EQ(ok, c.ok) << '"' << c.text << '"';
        if (ok && c.ok) {
            // The comparison is exact, so parsing must give the nearest double. NaN never equals
            // itself, which is why it is checked apart from the table.
            EXPECT_EQ(value, c.value) << '"' << c.text << '"';
        }
        if (!ok) {
            EXPECT_EQ(value, -1) << "a failed parse leaves the result alone";
        }
    }
    double nan = 0;
    EXPECT_TRUE(NumberParse::TryParseDouble("NaN", NumberParse::kFloatStyles, Invariant(), nan));
    EXPECT_TRUE(std::isnan(nan));
}

TEST_F(CultureNumberTest, ParsesWithTheCommaCulture) {
    CultureInfo::SetCurrentCulture(German());
    double d = 0;
    EXPECT_TRUE(NumberParse::TryParseDouble("1.234,5", d));
    EXPECT_EQ(d, 1234.5);
    EXPECT_TRUE(NumberParse::TryParseDouble("0,5", d));
    EXPECT_EQ(d, 0.5);
    // The point is a group separator here, as in the class library.
    EXPECT_TRUE(NumberParse::TryParseDouble("0.5", d));
    // With the point dropped as a separator, the digits 05 remain, which read as 5. Text written
    // in one culture can therefore parse without an error in another and give a different number.
    EXPECT_EQ(d, 5);
    int i = 0;
    EXPECT_TRUE(NumberParse::TryParseInt(" 42 ", i));
    EXPECT_EQ(i, 42);
    // A no-break space groups in French; a typed space stands for it.
    EXPECT_TRUE(
        NumberParse::TryParseDouble("1 234,5", NumberParse::kFloatStyles, CultureInfo::GetCultureInfo("fr-FR"), d));
    EXPECT_EQ(d, 1234.5);
}

TEST_F(CultureNumberTest, ParsesIntegersWithinRangeAndStyle) {
    struct IntCase {
        const char* text;
        NumberStyles styles;
        bool ok;
        int value;
    };
    // The style decides what is allowed. Number accepts "1,000.00" because its fraction is all
    // zeros, but refuses "1.5", and it takes a sign after the digits. Hexadecimal text gives the
    // bits of the int, so FFFFFFFF is -1, and a ninth digit no longer fits. The lowest int is
    // written as a subtraction because 2147483648 itself does not fit an int.
    const IntCase cases[] = {
        {"2147483647", NumberStyles::Integer, true, 2147483647},
        {"-2147483648", NumberStyles::Integer, true, -2147483647 - 1},
        {"2147483648", NumberStyles::Integer, false, 0},
        {" +7 ", NumberStyles::Integer, true, 7},
        {"1.0", NumberStyles::Integer, false, 0},
        {"12a", NumberStyles::Integer, false, 0},
        {"1,000", NumberStyles::Integer, false, 0},
        {"1,000.00", NumberStyles::Number, true, 1000},
        {"1.5", NumberStyles::Number, false, 0},
        {"5-", NumberStyles::Number, true, -5},
        {"(5)", NumberStyles::Any, true, -5},
        {"-0", NumberStyles::Integer, true, 0},
        {" FF ", NumberStyles::HexNumber, true, 255},
        {"FFFFFFFF", NumberStyles::HexNumber, true, -1},
        {"100000000", NumberStyles::HexNumber, false, 0},
        {"-1", NumberStyles::HexNumber, false, 0},
    };
    for (const IntCase& c : cases) {
        int value = 0;
        const bool ok = NumberParse::TryParseInt(c.text, c.styles, Invariant(), value);
        EXPECT_EQ(ok, c.ok) << '"' << c.text << '"';
        if (ok && c.ok) {
            EXPECT_EQ(value, c.value) << '"' << c.text << '"';
        }
    }
}

TEST_F(CultureNumberTest, ParseRaisesFormatAndOverflowErrorsAndStopsAtTheEndOfTheView) {
    EXPECT_THROW(NumberParse::ParseDouble("x"), FormatException);
    // The text is a well-formed number that is too large for an int, so the error is an overflow
    // and not a format error.
    EXPECT_THROW(NumberParse::ParseInt("99999999999"), OverflowException);
    EXPECT_THROW(NumberParse::ParseDouble("1e999"), OverflowException);
    // 1e39 is a valid double but lies above the largest float, about 3.4e38, so the limit checked
    // is that of the target type.
    EXPECT_THROW(NumberParse::ParseSingle("1e39", NumberParse::kFloatStyles, Invariant()), OverflowException);
    // A view over the first two digits of "123" reads 12, never the digit after it.
    const std::string buffer = "123";
    // The view does not end in a null character. A parser that handed its data pointer to a C
    // function would read on into the 3.
    EXPECT_EQ(NumberParse::ParseInt(std::string_view(buffer.data(), 2)), 12);
    EXPECT_EQ(NumberParse::ParseDouble(std::string_view(buffer.data(), 1)), 1.0);
    // A default view has a null data pointer and length 0, and must be reported as bad text
    // without being read.
    EXPECT_THROW(NumberParse::ParseDouble(std::string_view()), FormatException);
}

TEST_F(CultureNumberTest, FormattedNumbersReadBack) {
    // The values include 5e-324, the smallest positive double, and 1e300 near the other end of the
    // range. "R" has to write enough digits for an exact match, and both directions use the
    // invariant culture, so separators cannot interfere.
    for (double v : {0.1, -2.5e-8, 123456.789, 1e300, 5e-324}) {
        double back = 0;
        ASSERT_TRUE(NumberParse::TryParseDouble(NumberFormat::InvariantDouble(v, "R"), NumberParse::kFloatStyles,
                                                Invariant(), back))
            << v;
        EXPECT_EQ(back, v);
    }
}

}  // namespace
}  // namespace engine
