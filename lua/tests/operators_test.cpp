// Operators: grouping by level and direction, results, metamethods from the operands' metatables,
// and the mended and / or / not.

#include <string>

#include <gtest/gtest.h>

#include "engine/testing/EngineTest.h"
#include "lua/syntax/Operators.h"
#include "lua/tests/LuaTestSupport.h"
#include "lua/values/LuaTable.h"
#include "lua/values/LuaUserdata.h"

namespace lua {
namespace {

using testing::ErrorOf;
using testing::RunShown;
using OperatorsTest = engine::testing::EngineTest;

// Runs short Lua programs through RunShown and compares the shown text of what they return, or
// through ErrorOf where the program must raise. Two later tests skip the parser and call
// OperatorExpression::Binary and OperatorTable directly. Two outcomes are kept apart throughout:
// an operation its operands don't support gives the absent value, shown as <absent>, and an error
// arises only once that value is read or a metamethod itself fails.
struct Case {
    const char* code;
    // The shown form, not the raw value: strings stand in single quotes, and several results are
    // joined in parentheses, as in (-3, 1, 0.5, -0.25).
    const char* result;
};

TEST_F(OperatorsTest, GroupingAndResults) {
    // Rows are chosen so that a wrong grouping changes the answer: 10 - 2 - 3 grouped from the
    // right would be 11, and 2 ^ 3 ^ 2 grouped from the left would be 64. In 2 ^ -3 ^ 2 * 512 the
    // exponent is -(3 ^ 2), so 2 ^ -9 times 512 gives 1. The 0/0 rows fix this dialect's order,
    // where NaN equals itself and is below 1. Unsupported operands give nil under a unary operator
    // but <absent> under a binary one.
    const Case cases[] = {
        {"return 10 - 2 * 3 + 1", "5"},
        {"return 10 - 2 - 3", "5"},
        {"return 2 ^ 3 ^ 2", "512"},
        {"return - 2 ^ 2", "-4"},
        {"return -2 ^ 2", "-4"},
        {"return 2 * -1", "-2"},
        {"return 1 == 1 < 2", "false"},  // 1 == (1 < 2)
        {"return 1 < 2 == true", "true"},
        {"return 8 / 2 / 2", "2"},
        {"return 2 ^ -1", "0.5"},
        // Unary operators after binary ones; ^ binds tighter than a unary minus wherever it stands.
        {"return 1 + -2 ^ 2, 2 ^ -3 ^ 2 * 512, 2 ^ -3 * 4, -2 ^ -2", "(-3, 1, 0.5, -0.25)"},
        {"local x, y = 5, 2 return x - -y, x * - y, x - - - y, -x % 3, - -x", "(7, -10, 3, 1, 5)"},
        {"local t = {1, 2, 3} return 1 + #t, #t * -1, -#t .. ''", "(4, -3, '-3')"},
        {"local met, left = true, false return met and not left, not met or not left, not not met",
         "(true, true, true)"},
        {"local a = 1 return a == 1 and not b, a == not b, not a == not b", "(true, false, false)"},
        {"return 1 .. 2 .. 3", "'123'"},
        {"return 'a' .. 'b' == 'ab'", "true"},
        {"return 1 + 2 .. ''", "'3'"},
        {"return -5 % 3", "1"},  // (-5) % 3: the remainder takes the divisor's sign
        {"return 5 % -3", "-1"},
        {"return 5.5 % 2", "1.5"},
        {"return 1 / 0", "Infinity"},
        {"return 0/0 < 1", "true"},
        {"return 0/0 == 0/0", "true"},
        {"return 1 > 0/0", "true"},
        {"return 'B' < 'a'", "true"},
        {"return 'abc' < 'abd'", "true"},
        {"return 'ab' < 'abc'", "true"},
        {"return 'b' >= 'b'", "true"},
        {"return 1 .. 2", "'12'"},
        {"return 1.5 .. 'x'", "'1.5x'"},
        {"return #'abc'", "3"},
        {"return #{1, 2, x = 3}", "2"},
        {"local t = {x = 1, y = 2} return #t", "0"},
        {"return #5", "nil"},
        {"return -{}", "nil"},
        {"return 1 + '2'", "<absent>"},
        {"return {} < {}", "<absent>"},
        {"return 1 ~= 2", "true"},
        {"return 'x' == 'x'", "true"},
        {"return 1 == '1'", "false"},
        {"return {} == {}", "false"},
        {"return 3 and 4", "4"},
        {"return nil or false", "false"},
        {"return false or 'x'", "'x'"},
        {"return 1 == 1 and 2 == 2 or 3 == 4", "true"},
        {"local a, b = 1, 2 return not a == b", "false"},  // (not a) == b
        {"return (not nil)", "true"},
        {"return (not 0)", "false"},
        {"return (not false)", "true"},
        {"return (not 'x')", "false"},
    };
    // All rows share this one check, so the program text is added to the message to tell which row
    // failed.
    for (const Case& c : cases) EXPECT_EQ(RunShown(c.code), c.result) << c.code;
}

// The global called records whether f ran; being global, it can be set inside f and still be
// returned at the end.
TEST_F(OperatorsTest, AndOrEvaluateTheRightOperandOnlyWhenNeeded) {
    EXPECT_EQ(RunShown("called = false local function f() called = true return 1 end "
                       "local r = nil and f() return r, called"),
              "(nil, false)");
    EXPECT_EQ(RunShown("called = false local function f() called = true end local r = 1 or f() return r, called"),
              "(1, false)");
    // The guard that needs it.
    EXPECT_EQ(RunShown("local t = nil return t ~= nil and t.k == 1"), "false");
    // With the guard true, the result is the right operand's own value.
    EXPECT_EQ(RunShown("local t = {k = 1} return t ~= nil and t.k == 1"), "true");
    // y is never assigned, so it reads as nil and not y is true.
    EXPECT_EQ(RunShown("local x = 1 return x == 1 and (not y)"), "true");
    // A long chain is evaluated without deep recursion.
    std::string chain = "return 0";
    // + groups from the left, so this tree is 20000 levels deep on its left side.
    for (int i = 0; i < 20000; ++i) chain += " + 1";
    EXPECT_EQ(RunShown(chain), "20000");
    std::string powers = "return 1";
    // ^ groups from the right, so the depth is now on the other side; a base of 1 keeps the result
    // at 1.
    for (int i = 0; i < 20000; ++i) powers += " ^ 1";
    EXPECT_EQ(RunShown(powers), "1");
}

TEST_F(OperatorsTest, MetamethodsAreReadFromTheMetatable) {
    EXPECT_EQ(RunShown("local v = setmetatable({n = 2}, {__add = function(a, b) return a.n + b end}) return v + 3"), "5");
    // The number has no __add, so the right operand's is used, yet the arguments keep their
    // written order: a is 3 and b is v, giving 3 + 2.
    EXPECT_EQ(RunShown("local v = setmetatable({n = 2}, {__add = function(a, b) return a + b.n end}) return 3 + v"), "5");
    EXPECT_EQ(RunShown("local v = setmetatable({}, {__concat = function(a, b) return 'joined' end}) return v .. 'x'"),
              "'joined'");
    // The handler answers true whichever side v is on, so both comparisons hold although they
    // contradict each other.
    EXPECT_EQ(RunShown("local v = setmetatable({}, {__lt = function(a, b) return true end}) return v < 1, 1 < v"),
              "(true, true)");
    // The dialect's own > and >= metamethods come first; their answers are truths, as < gives.
    EXPECT_EQ(RunShown("local v = setmetatable({}, {__gt = function(a, b) return 'gt' end, __ge = function() end}) "
                       "return v > 1, v >= 1"),
              "(true, false)");
    // Unlike a comparison, the minus returns its handler's answer unchanged, here a string.
    EXPECT_EQ(RunShown("local v = setmetatable({}, {__unm = function(a) return 'neg' end}) return -v"), "'neg'");
    // The class pattern: the metatable is its own __index.
    EXPECT_EQ(RunShown("local C = {} C.__index = C C.__mul = function() return 6 end return setmetatable({}, C) * 2"),
              "6");
    // A table's own field of that name is no metamethod, nor is one its __index gives.
    EXPECT_EQ(RunShown("local v = {__add = function() return 1 end} return v + 1"), "<absent>");
    EXPECT_EQ(RunShown("local v = setmetatable({}, {__index = {__mul = function() return 6 end}}) return v * 2"),
              "<absent>");
    // error_here is undefined, so calling it raises inside the handler; that error must reach the
    // caller and not turn into an absent result.
    EXPECT_NE(ErrorOf("local v = setmetatable({}, {__add = function() error_here() end}) return v + 1"), "");
}

TEST_F(OperatorsTest, AUserdataTakesItsMetatablesMetamethods) {
    auto meta = LuaTable::Make();
    // a[0] is the userdata and a[1] the right operand, so adding 1 gives 101.
    meta->RegisterFunction("__add", [](LuaArgs a) { return LuaValue::FromNumber(a[1].Number() + 100); });
    const LuaValue u = LuaValue::From(LuaUserdata::Make(std::string("host"), meta));
    EXPECT_EQ(testing::Show(OperatorExpression::Binary(OperatorCode::Add, u, LuaValue::FromNumber(1))), "101");
    // The metatable has no __mul, so the result is absent and nothing is thrown.
    EXPECT_TRUE(OperatorExpression::Binary(OperatorCode::Multiply, u, LuaValue::FromNumber(1)).IsAbsent());
}

TEST_F(OperatorsTest, AbsentOperands) {
    // An operation that failed gives the absent value, which raises when read.
    EXPECT_NE(ErrorOf("local a = {} + 1 return a == 1"), "");  // absent on the left of ==
    // Only the left operand of == raises when absent; on the right it merely compares unequal.
    EXPECT_EQ(RunShown("local a = {} + 1 return 1 == a"), "false");
    // Arithmetic passes the absent value on, so a chain fails only where its result is finally
    // read.
    EXPECT_EQ(RunShown("local a = {} + 1 return a + 1"), "<absent>");
    // and has to read its left operand to judge its truth, which raises.
    EXPECT_NE(ErrorOf("local a = {} + 1 return a and 1"), "");
    // Returned by a function, it is still one value that raises.
    EXPECT_NE(ErrorOf("local function g() return {} + 1 end return g() == 1"), "");
    // The absent value fills a result slot, so g() counts as one result, not none.
    EXPECT_EQ(RunShown("local function g() return {} + 1 end return select('#', g())"), "1");
    // A call that gave nothing is nil where one value is used.
    EXPECT_EQ(RunShown("local function f() end return f() == nil, f() == 1, 1 == f(), f() and 1, not f()"),
              "(true, false, false, nil, true)");
}

TEST_F(OperatorsTest, OperatorTable) {
    // A higher level binds tighter, from or at 0 up to ^ at 8.
    EXPECT_EQ(OperatorTable::Level("or"), 0);
    EXPECT_EQ(OperatorTable::Level("=="), 2);
    EXPECT_EQ(OperatorTable::Level("<="), 3);
    EXPECT_EQ(OperatorTable::Level(".."), 4);
    EXPECT_EQ(OperatorTable::Level("not"), 7);
    EXPECT_EQ(OperatorTable::Level("^"), 8);
    // Grouping takes a level, not an operator; 2 means from the right, here for the level of ^.
    EXPECT_EQ(OperatorTable::Grouping(8), 2);
    EXPECT_EQ(OperatorTable::Grouping(4), 2);  // .. groups from the right
    EXPECT_TRUE(OperatorTable::AppliesFirst(OperatorCode::Multiply, OperatorCode::Add));
    // The first argument is the operator standing on the left. At equal levels the grouping
    // direction decides: a - b + c subtracts first, while in a ^ b ^ c the left ^ has to wait.
    EXPECT_TRUE(OperatorTable::AppliesFirst(OperatorCode::Subtract, OperatorCode::Add));
    EXPECT_FALSE(OperatorTable::AppliesFirst(OperatorCode::Power, OperatorCode::Power));
    EXPECT_FALSE(OperatorTable::AppliesFirst(OperatorCode::Add, OperatorCode::Multiply));
}

}  // namespace
}  // namespace lua
