// Composite formatting, case mapping, comparison and date text in the class library's manner.

#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "engine/text/Culture.h"
#include "engine/text/DateTime.h"
#include "engine/text/FormatException.h"
#include "engine/text/StringCompare.h"
#include "engine/text/StringFormat.h"
#include "engine/text/TextCase.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using CultureTextTest = testing::EngineTest;

// Pins down the text layer by exact output: composite formatting, case mapping, comparison and
// searching, and dates turned into text. Calls that take a CultureInfo use that one, while calls
// without it follow the process-wide current culture, so several tests set that first and then
// call the short form. Strings are UTF-8, yet alignment widths and ordinal order go by UTF-16
// units and search results by bytes. Bad patterns must raise FormatException and impossible dates
// std::out_of_range. The last test also fixes the clock, shared state that Runtime::reset() lets
// go again.
TEST_F(CultureTextTest, CompositeFormatFillsItemsWithAlignmentAndFormat) {
    EXPECT_EQ(StringFormat::Format("{0}-{1}", 3, 4), "3-4");
    EXPECT_EQ(StringFormat::Format("{{0}}", 3), "{0}");
    EXPECT_EQ(StringFormat::Format("%d {0}", 5), "%d 5");
    // F2 makes "3.14", four characters, so a width of 6 adds two spaces: on the left for a
    // positive width, on the right for a negative one.
    EXPECT_EQ(StringFormat::Format("[{0,6:F2}]", 3.14159), "[  3.14]");
    EXPECT_EQ(StringFormat::Format("[{0,-6:F2}]", 3.14159), "[3.14  ]");
    EXPECT_EQ(StringFormat::Format("[{0 , 4}]", "ab"), "[  ab]");
    // A null argument gives empty text, which leaves the two separating spaces side by side.
    EXPECT_EQ(StringFormat::Format("{0} {1} {2}|", true, nullptr, "text"), "True  text|");
    EXPECT_EQ(StringFormat::Format("{0:X2}{1:D3}", 255, 7), "FF007");
    // 2.25f is exact in binary, a true tie; the expected 2.3 rounds it away from zero, where
    // rounding to even would give 2.2.
    EXPECT_EQ(StringFormat::Format("{0:0.0}", 2.25f), "2.3");
    // The first brace after # closes the item and the remaining pair is an escaped brace, so the
    // format is "#" and not "#}".
    EXPECT_EQ(StringFormat::Format("{0:#}}}", 5), "5}");
    // Widths count UTF-16 code units: one for é, two for a character outside the basic plane.
    EXPECT_EQ(StringFormat::Format("[{0,3}]", "\u00e9"), "[  \u00e9]");
    EXPECT_EQ(StringFormat::Format("[{0,3}]", "\U0001F600"), "[ \U0001F600]");
    // A custom argument is handed the text after the colon as it stands, here "abc", and its
    // result goes into the output.
    const FormatArg custom =
        FormatArg::Custom([](std::string_view f, const CultureInfo&) { return "<" + std::string(f) + ">"; });
    const FormatArg args[] = {custom};
    EXPECT_EQ(StringFormat::Format(CultureInfo::InvariantCulture(), "{0:abc}", args), "<abc>");
}

TEST_F(CultureTextTest, CompositeFormatFollowsTheCultureUnlessInvariant) {
    CultureInfo::SetCurrentCulture(CultureInfo::GetCultureInfo("de-DE"));
    // Alignment applies after the culture has formatted the number: "3,14" is four characters, so
    // two spaces bring it to six.
    EXPECT_EQ(StringFormat::Format("{0,6:F2}", 3.14159), "  3,14");
    EXPECT_EQ(StringFormat::Format("{0}", 0.5), "0,5");
    EXPECT_EQ(StringFormat::FormatInvariant("{0}", 0.5), "0.5");
}

TEST_F(CultureTextTest, BadCompositeFormatsRaiseFormatErrors) {
    // With a single argument "{1}" is already out of range. "{ 0}" fails although spaces after the
    // index, as in "{0 , 4}", are accepted.
    for (const char* bad : {"{1}", "{0", "}", "{a}", "{0:0.00", "{0,}", "{0,-}", "{-1}", "x{", "{ 0}", "{0:{}"}) {
        EXPECT_THROW(StringFormat::Format(bad, 1), FormatException) << bad;
    }
    // D is for whole numbers, so a double is refused rather than rounded.
    EXPECT_THROW(StringFormat::Format("{0:D}", 1.5), FormatException);
    try {
        StringFormat::Format("{2}", 1);
        FAIL();
    } catch (const FormatException& e) {
        // The message must quote the offending format, so that a log line is enough to find it.
        EXPECT_THAT(e.what(), ::testing::HasSubstr("{2}"));
    }
}

TEST_F(CultureTextTest, CaseMappingCoversEuropeanLettersAndTurkicI) {
    const CultureInfo& invariant = CultureInfo::InvariantCulture();
    // Mapping goes character by character, so the sharp s stays instead of growing into "SS". The
    // last letter, U+00FF, maps to U+0178, outside the Latin-1 block.
    EXPECT_EQ(TextCase::ToUpper("stra\u00dfe \u00e0\u00e9\u00ee\u00f5\u00fc\u00ff", invariant),
              "STRA\u00dfE \u00c0\u00c9\u00ce\u00d5\u00dc\u0178");
    EXPECT_EQ(TextCase::ToLower("\u00c0\u00c9\u00ce\u00d5\u00dc \u0141\u00d3D\u0179", invariant),
              "\u00e0\u00e9\u00ee\u00f5\u00fc \u0142\u00f3d\u017a");
    // Both the medial and the final small sigma map to the one capital, so lowering the result
    // could not bring back which was which.
    EXPECT_EQ(TextCase::ToUpper("\u03c3\u03c2\u03ac \u043f\u0440\u0438\u0432\u0435\u0442", invariant),
              "\u03a3\u03a3\u0386 \u041f\u0420\u0418\u0412\u0415\u0422");
    EXPECT_EQ(TextCase::ToUpper("i", invariant), "I");
    const CultureInfo turkish = CultureInfo::GetCultureInfo("tr-TR");
    // Turkish pairs dotted i with U+0130 and dotless U+0131 with plain I, so neither letter may
    // take the ASCII mapping here.
    EXPECT_EQ(TextCase::ToUpper("i", turkish), "\u0130");
    EXPECT_EQ(TextCase::ToLower("I", turkish), "\u0131");
    EXPECT_EQ(TextCase::ToUpper("\u0131", turkish), "I");
    // Digits, symbols, other scripts and malformed bytes pass through.
    EXPECT_EQ(TextCase::ToUpperInvariant("a1-\u65e5\xff"), "A1-\u65e5\xff");
    // The call below passes no culture and must pick up the current one, so both i's of "kilit"
    // gain a dotted capital.
    CultureInfo::SetCurrentCulture(turkish);
    EXPECT_EQ(TextCase::ToUpper("kilit"), "K\u0130L\u0130T");
}

TEST_F(CultureTextTest, OrdinalComparisonsUseUtf16Order) {
    // Plain code unit order: B is 0x42 and a is 0x61, so capitals come before small letters.
    EXPECT_LT(StringCompare::CompareOrdinal("B", "a"), 0);
    EXPECT_GT(StringCompare::CompareOrdinal("ab", "a"), 0);
    EXPECT_EQ(StringCompare::CompareOrdinal("", ""), 0);
    // A surrogate pair sorts before U+FF61 in UTF-16, though its code point is larger.
    EXPECT_LT(StringCompare::CompareOrdinal("\U0001F600", "\uff61"), 0);
    EXPECT_EQ(StringCompare::CompareOrdinalIgnoreCase("Stra\u00c9e", "STRA\u00e9E"), 0);
    // Ignoring case turns the raw order round: by code units "Banana" would come first.
    EXPECT_LT(StringCompare::CompareOrdinalIgnoreCase("apple", "Banana"), 0);
    EXPECT_TRUE(StringCompare::EqualsOrdinalIgnoreCase("Jump", "JUMP"));
}

TEST_F(CultureTextTest, CultureComparisonSortsLikeTheClassLibrary) {
    // The expected order shows the rules: space, punctuation, digits, letters. Digits compare as
    // characters, so "10" precedes "9"; small letters precede their capitals; an accent counts
    // only after the base letter. The hyphen merely breaks ties, which puts "co-op" right after
    // "coop" and before "cop".
    std::vector<std::string> words = {"b",      "B", "a", "A",   "10",    "9",    "!",    " ",
                                      "\u00e9", "e", "f", "cop", "co-op", "coop", "Zebra"};
    std::sort(words.begin(), words.end(),
              [](const std::string& x, const std::string& y) { return StringCompare::Compare(x, y) < 0; });
    EXPECT_THAT(words, ElementsAre(" ", "!", "10", "9", "a", "A", "b", "B", "coop", "co-op", "cop", "e", "\u00e9", "f",
                                   "Zebra"));
    EXPECT_EQ(StringCompare::Compare("a", "A", true), 0);
    // U+00AD, the soft hyphen, has no weight at all, so the two strings are equal and not just
    // neighbours.
    EXPECT_EQ(StringCompare::Compare("a\u00adb", "ab"), 0);
    // The sharp s sorts as "ss" and then just after it. Against "strast" the sixth letter decides,
    // s before t.
    EXPECT_LT(StringCompare::Compare("strasse", "stra\u00dfe"), 0);
    EXPECT_LT(StringCompare::Compare("stra\u00dfe", "strast"), 0);
}

TEST_F(CultureTextTest, CultureIndexOfFindsPlainTextAndSkipsIgnorables) {
    EXPECT_EQ(StringCompare::IndexOf("hello world", "o"), 4u);
    EXPECT_EQ(StringCompare::IndexOf("hello world", "o", 5), 7u);
    EXPECT_EQ(StringCompare::IndexOf("hello world", "xyz"), StringCompare::npos);
    EXPECT_EQ(StringCompare::IndexOf("hello", ""), 0u);
    // Empty text is found wherever the search starts, while a start past the end, as in the next
    // check, finds nothing.
    EXPECT_EQ(StringCompare::IndexOf("hello", "", 3), 3u);
    EXPECT_EQ(StringCompare::IndexOf("hello", "l", 9), StringCompare::npos);
    // The result is a byte offset: the first letter takes two bytes, so the match starts at 2 and
    // not at 1.
    EXPECT_EQ(StringCompare::IndexOf("\u00e9t\u00e9", "t\u00e9"), 2u);
    EXPECT_EQ(StringCompare::IndexOf("co\u00adop", "coop"), 0u);
    // One unit each for the first two letters and a surrogate pair for the last: 1 + 1 + 2.
    EXPECT_EQ(Utf16Length("a\u00e9\U0001F600"), 4u);
}

TEST_F(CultureTextTest, DatesInStandardAndCustomPatterns) {
    const DateTime t(2024, 3, 9, 14, 5, 7, 45);
    EXPECT_EQ(t.dayOfWeek(), DayOfWeek::Saturday);
    // 2024 is a leap year: 31 + 29 + 9 = 69.
    EXPECT_EQ(t.dayOfYear(), 69);
    const CultureInfo& invariant = CultureInfo::InvariantCulture();
    struct Case {
        const char* format;
        const char* expected;
    };
    // A lone letter picks a standard pattern, so a custom pattern of one letter needs a leading %.
    // An empty format acts as G. With 45 milliseconds the fraction digits are 0450000: f prints as
    // many as asked, F drops trailing zeros.
    const Case cases[] = {
        {"d", "03/09/2024"},
        {"D", "Saturday, 09 March 2024"},
        {"t", "14:05"},
        {"T", "14:05:07"},
        {"g", "03/09/2024 14:05"},
        {"G", "03/09/2024 14:05:07"},
        {"", "03/09/2024 14:05:07"},
        {"f", "Saturday, 09 March 2024 14:05"},
        {"F", "Saturday, 09 March 2024 14:05:07"},
        {"M", "March 09"},
        {"y", "2024 March"},
        {"s", "2024-03-09T14:05:07"},
        {"u", "2024-03-09 14:05:07Z"},
        {"o", "2024-03-09T14:05:07.0450000"},
        {"yyyy-MM-dd HH:mm:ss", "2024-03-09 14:05:07"},
        {"ddd dddd MMM MMMM", "Sat Saturday Mar March"},
        {"%d/%M yy y", "9/3 24 24"},
        {"h:mm tt t", "2:05 PM P"},
        {"hh HH H", "02 14 14"},
        {"fff FFF ffff", "045 045 0450"},
        {"'quoted' \\y", "quoted y"},
        {"ss.FF", "07.04"},
    };
    for (const Case& c : cases) EXPECT_EQ(t.ToString(c.format, invariant), c.expected) << '"' << c.format << '"';
    // With no fraction left to print, FFF also takes away the point before it.
    EXPECT_EQ(DateTime(2024, 3, 9, 14, 5, 7).ToString("ss.FFF", invariant), "07");
}

TEST_F(CultureTextTest, DatesInKnownCultures) {
    const DateTime t(2024, 3, 9, 14, 5, 7);
    EXPECT_EQ(t.ToString("G", CultureInfo::GetCultureInfo("en-US")), "3/9/2024 2:05:07 PM");
    EXPECT_EQ(t.ToString("G", CultureInfo::GetCultureInfo("de-DE")), "09.03.2024 14:05:07");
    EXPECT_EQ(t.ToString("D", CultureInfo::GetCultureInfo("de-DE")), "Samstag, 9. M\u00e4rz 2024");
    EXPECT_EQ(t.ToString("D", CultureInfo::GetCultureInfo("fr-FR")), "samedi 9 mars 2024");
    EXPECT_EQ(t.ToString("d", CultureInfo::GetCultureInfo("en-GB")), "09/03/2024");
    EXPECT_EQ(t.ToString("D", CultureInfo::GetCultureInfo("es-ES")), "s\u00e1bado, 9 de marzo de 2024");
    EXPECT_EQ(t.ToString("tt", CultureInfo::GetCultureInfo("tr-TR")), "\u00d6S");
    EXPECT_EQ(t.ToString("t", CultureInfo::GetCultureInfo("tr-TR")), "14:05");
    // Invariant patterns stay invariant whatever the culture.
    EXPECT_EQ(t.ToString("s", CultureInfo::GetCultureInfo("de-DE")), "2024-03-09T14:05:07");
    CultureInfo::SetCurrentCulture(CultureInfo::GetCultureInfo("de-DE"));
    // Without arguments the text is the G pattern of the current culture.
    EXPECT_EQ(t.ToString(), "09.03.2024 14:05:07");
}

TEST_F(CultureTextTest, DateValuesAndErrors) {
    EXPECT_EQ(DateTime(1, 1, 1).ticks(), 0);
    // Ticks are 100 ns long and count from 1 January of year 1: 730119 days of 864000000000 ticks
    // each.
    EXPECT_EQ(DateTime(2000, 1, 1).ticks(), 630822816000000000);
    const DateTime leap(2024, 2, 29, 23, 59, 59, 999);
    EXPECT_EQ(leap.year(), 2024);
    EXPECT_EQ(leap.month(), 2);
    EXPECT_EQ(leap.day(), 29);
    // One millisecond after 23:59:59.999 on 29 February carries through every field into March.
    EXPECT_EQ(leap.AddSeconds(0.001).month(), 3);
    // Century years are leap years only when 400 divides them: 1900 has 365 days, 2000 has 366.
    EXPECT_EQ(DateTime(1900, 12, 31).dayOfYear(), 365);
    EXPECT_EQ(DateTime(2000, 12, 31).dayOfYear(), 366);
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 24), std::out_of_range);
    const DateTime t(2024, 3, 9);
    // In turn: an unknown letter, an unclosed quote, eight fraction digits where a tick gives
    // seven, a % with nothing after it, and a trailing backslash.
    for (const char* bad : {"Q", "'open", "ffffffff", "%", "x\\"})
        EXPECT_THROW(t.ToString(bad, CultureInfo::InvariantCulture()), FormatException) << bad;
}

TEST_F(CultureTextTest, NowCanBeFixedAndTheResetFreesIt) {
    DateTime::SetFixedNow(DateTime(2030, 6, 1, 8, 0, 0));
    EXPECT_EQ(DateTime::Now().ToString("yyyy-MM-dd HH:mm", CultureInfo::InvariantCulture()), "2030-06-01 08:00");
    // The kind is Local although the value handed to SetFixedNow named none.
    EXPECT_EQ(DateTime::Now().kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today().hour(), 0);
    Runtime::reset();
    EXPECT_GT(DateTime::Now().year(), 2020);
    EXPECT_NE(DateTime::Now().year(), 2030);
}

}  // namespace
}  // namespace engine
