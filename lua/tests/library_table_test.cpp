// The table library: concat, insert, remove, removevalue, maxn, sort and getn over the list part.

#include <gtest/gtest.h>

#include "engine/testing/EngineTest.h"
#include "lua/tests/LuaTestSupport.h"

namespace lua {
namespace {

using testing::ErrorOf;
using testing::RunShown;
using TableLibraryTest = engine::testing::EngineTest;

struct Case {
    const char* code;
    const char* result;
};

TEST_F(TableLibraryTest, Results) {
    const Case cases[] = {
        {"return table.concat({1, 2, 3}, ',')", "'1,2,3'"},
        {"return table.concat({1, 2, 3}, ',', 2, 3)", "'2,3'"},
        {"return table.concat({1, 2, 3}, ',', 3, 2)", "''"},
        {"return table.concat({1, 2, 3})", "'123'"},
        {"local t = {1, 2, 3} t[2] = nil return table.concat(t, ',')", "'1,nil,3'"},
        // An index reads the number key alone, past the list too: a text key of those digits is another key.
        {"local t = {'a'} t['2'] = 'text' t[3] = 'c' return table.concat(t, ',', 1, 3)", "'a,nil,c'"},
        {"local t = {} table.insert(t, 5) return #t, t[1]", "(1, 5)"},
        {"local t = {} table.insert(t, 1, 'a') return #t, t[1]", "(1, 'a')"},
        {"local t = {1, 3} table.insert(t, 2, 2) return table.concat(t, ',')", "'1,2,3'"},
        {"local t = {1, 2, 3} return table.remove(t), table.concat(t, ',')", "(3, '1,2')"},
        // insert appends at #t + 1, after a list that ends before a nil; a nil appended is no entry.
        {"local t = {1, nil} table.insert(t, 'x') local u = {1, 2} table.insert(u, nil) return t[2], #t, #u",
         "('x', 2, 2)"},
        {"local t = {1, 2, 3} return table.remove(t, 1), table.concat(t, ',')", "(1, '2,3')"},
        {"local t = {1, 2, 2} return table.removevalue(t, 2), table.concat(t, ',')", "(true, '1,2')"},
        {"return table.removevalue({1}, 9)", "false"},
        {"return table.maxn({1, 2, 3})", "3"},
        {"local t = {} t[10] = 1 t[2.5] = 1 return table.maxn(t)", "10"},
        {"return table.maxn({}) == -1.7976931348623157e308", "true"},
        {"local t = {'b', 'a', 'c'} table.sort(t) return table.concat(t, ',')", "'a,b,c'"},
        // The comparator answers whether a comes before b; any true value says so.
        {"local t = {3, 1, 2} table.sort(t, function(a, b) return a < b end) return table.concat(t, ',')", "'1,2,3'"},
        {"local t = {3, 1, 2} table.sort(t, function(a, b) return a > b end) return table.concat(t, ',')", "'3,2,1'"},
        {"local t = {3, 1, 2} table.sort(t, function(a, b) return a < b and 1 or nil end) return table.concat(t, ',')",
         "'1,2,3'"},
        {"local t = {2, 1} table.sortlist(t) return table.concat(t, ',')", "'1,2'"},
        {"local t = {1} table.sort(t, 5) return t[1]", "1"},
        {"return table.getn({1, 2, nil, 4})", "2"},
        {"return table.getn({n = 5})", "5"},
        {"return table.getn({1, 2, 3, x = 1})", "1"},
        {"return table.getn(), table.getn(7)", "(0, 0)"},
    };
    for (const Case& c : cases) EXPECT_EQ(RunShown(c.code), c.result) << c.code;
}

TEST_F(TableLibraryTest, Errors) {
    EXPECT_NE(ErrorOf("table.insert({1}, 3, 'x')"), "");
    EXPECT_NE(ErrorOf("table.insert({1}, 0, 'x')"), "");
    EXPECT_NE(ErrorOf("table.remove({})"), "");
    EXPECT_NE(ErrorOf("table.remove({1}, 2)"), "");
    EXPECT_NE(ErrorOf("table.concat(5)"), "");
    EXPECT_NE(ErrorOf("table.concat({1, 2}, {})"), "");
    EXPECT_NE(ErrorOf("table.sort({2, 1}, 5)"), "");
    EXPECT_NE(ErrorOf("table.maxn()"), "");
}

// Joining stops as soon as the text passes the string limit, not after building all of it.
TEST_F(TableLibraryTest, JoinsFailAtTheStringLimit) {
    EXPECT_EQ(ErrorOf("return table.concat({}, ',', 1, 1e9)"), "String too long: 67108868 bytes");
    // The chain fails before its last operand is evaluated.
    EXPECT_EQ(RunShown("local s = string.rep('a', 2^25) called = false "
                       "local function f() called = true return 'x' end "
                       "return pcall(function() return s .. s .. s .. f() end), called"),
              "(false, false)");
}

}  // namespace
}  // namespace lua
