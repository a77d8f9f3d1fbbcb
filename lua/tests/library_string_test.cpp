// The string library: UTF-16 positions, composite format, bounds that raise and plain find.

#include <string>

#include <gtest/gtest.h>

#include "engine/testing/EngineTest.h"
#include "lua/tests/LuaTestSupport.h"

namespace lua {
namespace {

using testing::ErrorOf;
using testing::RunShown;
using StringLibraryTest = engine::testing::EngineTest;

// Checks the string functions through chunks whose results or errors are compared as text.
// Positions count UTF-16 units from 1, so a character outside the basic plane takes two of them.
// string.find returns a table with the first and last position, which the rows unpack by index,
// and string.byte returns a list, shown in parentheses even for one value. The last tests use
// sizes at which a simple loop or search would take far too long.
struct Case {
    const char* code;
    const char* result;
};

TEST_F(StringLibraryTest, Results) {
    // string.char keeps the low 16 bits: 65601 - 65536 = 65, which is 'A'. The end that find
    // reports is start + pattern length - 1, so an empty pattern at 2 gives (2, 1), and 'ab' found
    // across the soft hyphen ends at 3 although the b stands at 4. The literals are split before
    // "ab" and "a" because those letters are hex digits and would extend the \x escape.
    const Case cases[] = {
        {"return string.byte('ABC')", "(65)"},
        {"return string.byte('ABC', 2, 3)", "(66, 67)"},
        {"return string.byte('ABC', 3, 2)", "()"},
        {"return string.byte('\xF0\x9F\x98\x80', 1)", "(128512)"},
        {"return string.char(72, 105)", "'Hi'"},
        {"return string.char(65601)", "'A'"},
        {"return string.format('{0}-{1}', 3, 4)", "'3-4'"},
        {"return string.format('{{0}}', 3)", "'{0}'"},
        {"return string.format('%d', 5)", "'%d'"},
        {"return string.format('{0:F2}', math.pi)", "'3.14'"},
        {"return string.format('[{0,4}][{1,-3}]', 7, 'a')", "'[   7][a  ]'"},
        {"return string.format('{0} {1} {2}', true, nil, 'x')", "'True  x'"},
        {"return string.sub('hello', 2, 4)", "'ell'"},
        {"return string.sub('hello', -3)", "'llo'"},
        {"return string.sub('hello', 3, 2)", "''"},
        {"return string.rep('ab', 2.5)", "'ababab'"},
        {"return string.rep('ab', 0), string.rep('ab', -1), string.rep('ab', 0/0)", "('', '', '')"},
        {"return string.reverse('abc')", "'cba'"},
        {"return string.len('\xF0\x9F\x98\x80'), string.len('')", "(2, 0)"},
        {"return string.upper('abc'), string.lower('ABC')", "('ABC', 'abc')"},
        {"local t = string.find('hello world', 'o') return t[1], t[2]", "(5, 5)"},
        {"local t = string.find('hello world', 'o', 6) return t[1], t[2]", "(8, 8)"},
        {"local t = string.find('hello world', 'wor') return t[1], t[2]", "(7, 9)"},
        {"local t = string.find('abc', '', 2) return t[1], t[2]", "(2, 1)"},
        {"return string.find('hello world', 'xyz')", "nil"},
        {"return string.find('a.c', '.') ~= nil", "true"},
        // Positions count UTF-16 units; a start inside a pair counts as past its first half.
        {"local t = string.find('\xC3\xA9\xF0\x9F\x98\x80" "ab', 'a') return t[1], t[2]", "(4, 4)"},
        {"local t = string.find('\xF0\x9F\x98\x80" "a\xF0\x9F\x98\x80" "a', 'a', 4) return t[1], t[2]", "(6, 6)"},
        {"local t = string.find('\xF0\x9F\x98\x80" "a', 'a', 2) return t[1], t[2]", "(3, 3)"},
        // A soft hyphen is ignored by the culture's search.
        {"local t = string.find('xa\xC2\xAD" "b', 'ab') return t[1], t[2]", "(2, 3)"},
        {"local t = string.find('aabaabaaab', 'aaab') return t[1], t[2]", "(7, 10)"},
    };
    for (const Case& c : cases) EXPECT_EQ(RunShown(c.code), c.result) << c.code;
}

TEST_F(StringLibraryTest, Errors) {
    // Bounds raise instead of being clamped. An end one below the start gives an empty list, as
    // byte('ABC', 3, 2) shows, but two below raises. The emoji fails for 1 to 2 because position 2
    // falls inside its pair. Numbers are not turned into strings, so string.len(5) raises as well.
    const char* cases[] = {
        "return string.sub('hello', 0)",
        "return string.sub('hello', 2, 10)",
        "return string.byte('ABC', 4)",
        "return string.byte('ABC', 0)",
        "return string.byte('\xF0\x9F\x98\x80', 1, 2)",
        "return string.byte('ABC', 3, 1)",
        "return string.format('{1}', 3)",
        "return string.format('{0', 3)",
        "return string.format('}', 3)",
        "return string.find('abc', 'a', 0)",
        "return string.find('abc', 'a', 5)",
        "return string.len(5)",
        "return string.sub('abc')",
        "return string.char('x')",
    };
    for (const char* c : cases) EXPECT_NE(ErrorOf(c), "") << c;
}

// Each of these once hung, took seconds or gigabytes.
TEST_F(StringLibraryTest, RepeatingNothingEndsAtOnce) {
    // The result is empty whatever the count, so the time must not depend on it: a loop over
    // math.huge copies would not finish.
    EXPECT_EQ(RunShown("return string.rep('', math.huge), string.rep('', 2^53), string.rep('', 1e9)"),
              "('', '', '')");
    // One copy more makes 2 * (2^25 + 1) = 67108866 characters, just over the 67108864 that the
    // next line accepts.
    EXPECT_EQ(ErrorOf("return string.rep('ab', 2^25 + 1)"), "The repeated string would be too long");
    EXPECT_EQ(RunShown("return string.len(string.rep('ab', 2^25))"), "67108864");
}

TEST_F(StringLibraryTest, FindTakesLinearTime) {
    // The pattern matches 100000 characters at each of the 300000 possible starts before its 'b'
    // fails, so comparing afresh from each start would take about 3e10 steps.
    EXPECT_EQ(RunShown("return string.find(string.rep('a', 4e5), string.rep('a', 1e5) .. 'b')"), "nil");
    // The text is 400001 long and the pattern 100001, so the only match starts at 400001 - 100001
    // + 1 = 300001, the last possible place.
    EXPECT_EQ(RunShown("local t = string.find(string.rep('a', 4e5) .. 'b', string.rep('a', 1e5) .. 'b') "
                       "return t[1], t[2]"),
              "(300001, 400001)");
}

}  // namespace
}  // namespace lua
