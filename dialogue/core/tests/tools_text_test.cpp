/*
 * Pins down how the Tools text helpers parse numbers, booleans, hex bytes and colours, and how
 * they strip rich text tags. The number and bool parsers answer bad or absent text with 0 or
 * false, while the hex, colour and tag helpers throw. Callers depend on that split, so a change
 * from one style to the other is a change of contract.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "dialogue/core/tools/Tools.h"
#include "engine/testing/EngineTest.h"
#include "engine/text/Culture.h"

namespace dialogue {
namespace {

using ToolsText = engine::testing::EngineTest;

TEST_F(ToolsText, StringToIntReadsWholeNumbersOnly) {
    struct Case {
        OptionalText text;
        int expected;
    };
    // Spaces around the number and a sign are allowed; anything else, or a value beyond int, gives
    // 0. The last case is the smallest int: its literal is negated in a wider type, and the braces
    // accept it because the constant fits.
    const Case cases[] = {{" 42 ", 42}, {"-7", -7},        {"+3", 3},
                          {"42abc", 0}, {"", 0},           {std::nullopt, 0},
                          {"4.5", 0},   {"2147483648", 0}, {"-2147483648", -2147483648}};
    for (const Case& c : cases) EXPECT_EQ(Tools::StringToInt(c.text), c.expected) << c.text.value_or("(none)");
}

TEST_F(ToolsText, StringToFloatFollowsTheCurrentCulture) {
    EXPECT_FLOAT_EQ(Tools::StringToFloat(" 2.5 "), 2.5f);
    EXPECT_FLOAT_EQ(Tools::StringToFloat("1,234.5"), 1234.5f);
    EXPECT_FLOAT_EQ(Tools::StringToFloat("1e3"), 1000.0f);
    EXPECT_FLOAT_EQ(Tools::StringToFloat("abc"), 0.0f);
    EXPECT_FLOAT_EQ(Tools::StringToFloat("1e60"), 0.0f);  // out of single range: no number
    EXPECT_FLOAT_EQ(Tools::StringToFloat(std::nullopt), 0.0f);

    // From here '.' groups digits and ',' marks decimals, so "1.234,5" is the number that was
    // written "1,234.5" above.
    engine::CultureInfo::SetCurrentCulture(engine::CultureInfo::GetCultureInfo("de-DE"));
    EXPECT_FLOAT_EQ(Tools::StringToFloat("1.234,5"), 1234.5f);
    EXPECT_FLOAT_EQ(Tools::StringToFloat("2,5"), 2.5f);
}

// Case is ignored but spaces are not trimmed, unlike in the number parsers, so " true" is false.
TEST_F(ToolsText, StringToBoolAndIsBlank) {
    EXPECT_TRUE(Tools::StringToBool("True"));
    EXPECT_TRUE(Tools::StringToBool("tRUE"));
    EXPECT_FALSE(Tools::StringToBool("yes"));
    EXPECT_FALSE(Tools::StringToBool(" true"));
    EXPECT_FALSE(Tools::StringToBool(std::nullopt));
    EXPECT_TRUE(Tools::IsBlank(std::nullopt));
    EXPECT_TRUE(Tools::IsBlank(" \t\n"));
    EXPECT_FALSE(Tools::IsBlank(" x "));
}

// The test is a strict "less than 0.0001": the limit itself fails, and every negative number
// tried, however large, passes.
TEST_F(ToolsText, ApproximatelyZeroTakesNoAbsoluteValue) {
    EXPECT_TRUE(Tools::ApproximatelyZero(-5.0f));
    EXPECT_FALSE(Tools::ApproximatelyZero(0.0001f));
    EXPECT_TRUE(Tools::ApproximatelyZero(0.00009f));
}

// Text that is not plain hex throws invalid_argument; "100" is good hex but means 256, past a
// byte, and throws out_of_range.
TEST_F(ToolsText, HexToByteAcceptsOnlyPlainHexBytes) {
    EXPECT_EQ(Tools::HexToByte(" ff "), 255);
    EXPECT_EQ(Tools::HexToByte("0A"), 10);
    EXPECT_THROW(Tools::HexToByte("0x1"), std::invalid_argument);
    EXPECT_THROW(Tools::HexToByte("-1"), std::invalid_argument);
    EXPECT_THROW(Tools::HexToByte(""), std::invalid_argument);
    EXPECT_THROW(Tools::HexToByte("100"), std::out_of_range);
}

TEST_F(ToolsText, WebColorReadsThePairsThatArePresent) {
    EXPECT_EQ(Tools::WebColor("#ff8000"), engine::Color(1.0f, 128 / 255.0f, 0.0f, 1.0f));
    // After the marker, "ff" fills red and the lone "0" makes no pair, so green and blue stay 0
    // and alpha stays 1.
    EXPECT_EQ(Tools::WebColor("#ff0"), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));     // red only
    EXPECT_EQ(Tools::WebColor("#f"), engine::Color(0.0f, 0.0f, 0.0f, 1.0f));       // black
    EXPECT_EQ(Tools::WebColor("xff0000"), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));  // marker unchecked
    EXPECT_THROW(Tools::WebColor("#gg0000"), std::invalid_argument);
    EXPECT_THROW(Tools::WebColor(std::nullopt), std::invalid_argument);
}

TEST_F(ToolsText, ToWebColorTruncatesAndReadsBack) {
    // 0.5 * 255 is 127.5, cut to 127, which is 7f; rounding would give 80.
    EXPECT_EQ(Tools::ToWebColor(engine::Color(0.5f, 0.5f, 0.5f, 0.5f)), "#7f7f7f7f");
    const engine::Color colour(1.0f, 0.2f, 0.0f, 1.0f);
    const engine::Color back = Tools::WebColor(Tools::ToWebColor(colour));
    // 0.2 becomes 51 of 255 (hex 33), so the colour survives the trip through text at byte
    // precision.
    EXPECT_EQ(back, engine::Color(1.0f, 51 / 255.0f, 0.0f, 1.0f));
}

TEST_F(ToolsText, StripRichTextCodesRemovesTagsOnly) {
    EXPECT_EQ(Tools::StripRichTextCodes("plain"), "plain");
    EXPECT_EQ(Tools::StripRichTextCodes("<b>bold</b> <color=#ff0000ff>red</color> <size=12>x</size>"), "bold red x");
    // A lone "<" and an unknown tag stay, even though "<br>" begins like the bold tag.
    EXPECT_EQ(Tools::StripRichTextCodes("a < b and <br> stay"), "a < b and <br> stay");
    EXPECT_THROW(Tools::StripRichTextCodes(std::nullopt), std::invalid_argument);
}

}  // namespace
}  // namespace dialogue
