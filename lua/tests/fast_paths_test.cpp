// The interpreter's shortcuts against the general rules: remembered name lookups must follow
// every change of the scopes, joined concatenations must evaluate and fall back as the pairwise
// fold does, whole-number remainders must match fmod, direct arithmetic and list reads must give
// what the general operators and lookups give, and shared parses must not hold on to environments.

#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/testing/EngineTest.h"
#include "lua/tests/LuaTestSupport.h"
#include "lua/values/GcObject.h"
#include "lua/values/LuaRuntime.h"

namespace lua {
namespace {

using testing::RunShown;
using FastPathsTest = engine::testing::EngineTest;

struct Case {
    const char* code;
    const char* result;
};

TEST_F(FastPathsTest, RememberedLookupsFollowTheScopes) {
    const Case cases[] = {
        // A read before a declaration in the loop body is the global on every pass.
        {"x = 'global' local out = '' for i = 1, 2 do out = out .. x local x = 'local' end return out",
         "'globalglobal'"},
        // A local given nil stays the local: the outer name does not show through.
        {"local x = 1 local s = 0 do local x = 10 for i = 1, 3 do s = s + x if i == 2 then x = nil end end end "
         "return s",
         "<absent>"},
        {"local x = 1 local s = 0 do local x = 10 for i = 1, 3 do s = s + (x or 0) if i == 2 then x = nil end end "
         "end return s",
         "20"},
        // Calls from different depths share one tree.
        {"g = 5 local function f() return g end local function h() local g = 7 return f() end "
         "return f(), h()",
         "(5, 5)"},
        // A nil argument is the parameter's value.
        {"n = 'outer' local function f(n) return n end return f(1), f(nil), f(2)", "(1, nil, 2)"},
        // A global appearing later between a cached scope and its holder.
        {"local t = {} for i = 1, 3 do t[i] = function() return v end end v = 1 local a = t[1]() "
         "local function w() local v = 2 return t[2]() end return a, w(), t[3]()",
         "(1, 1, 1)"},
        // Stores: a loop variable removed and set again, a local shadowing for the rest of a loop.
        {"local s = '' for i = 1, 3 do s = s .. i i = nil end return s", "'123'"},
        // Each pass's body local is its own: the outer y counts every pass.
        {"y = 0 for i = 1, 3 do y = y + 1 local y = 100 y = y + 1 end return y", "3"},
    };
    for (const Case& c : cases) EXPECT_EQ(RunShown(c.code), c.result) << c.code;
}

TEST_F(FastPathsTest, ChainedConcatenationKeepsOrderAndFallsBack) {
    const Case cases[] = {
        {"local s = '' for i = 1, 5 do s = s .. i .. ',' end return s", "'1,2,3,4,5,'"},
        {"return 'a' .. 1.5 .. 'b' .. -2", "'a1.5b-2'"},
        {"return 'é' .. 'x' .. 1, #('é' .. 'x')", "('éx1', 2)"},
        // A table in the middle: .. groups from the right, so __concat sees the joined right
        // part, and the left part is joined to what it gives.
        {"local m = {} m.__concat = function(a, b) return 'M' end setmetatable(m, m) "
         "return 'a' .. 'b' .. m .. 'c'",
         "'abM'"},
        {"local m = {} m.__concat = function(a, b) return type(a) .. '+' .. type(b) end setmetatable(m, m) "
         "return m .. 'x' .. 'y'",
         "'table+string'"},
        // Operands are evaluated left to right, once each.
        {"local log = '' local function f(v) log = log .. v return v end "
         "local r = f('a') .. f('b') .. f('c') return r, log",
         "('abc', 'abc')"},
        {"return 'a' .. nil .. 'b'", "<absent>"},
    };
    for (const Case& c : cases) EXPECT_EQ(RunShown(c.code), c.result) << c.code;
}

TEST_F(FastPathsTest, RemaindersTakeTheDivisorsSign) {
    // a - floor(a / b) * b on every road: literals, names, the number programs.
    const Case cases[] = {
        {"return 7 % 3, -7 % 3, 7 % -3, 5.5 % 2, -5.5 % 2", "(1, 2, -2, 1.5, 0.5)"},
        {"local a, b = -7, 3 local t = {-7} local i = 1 return a % b, (a - 1) % b + 1, t[i] % b, a % -b",
         "(2, 2, 2, -1)"},
        {"return 1 / (-6 % 3), 1 / (6 % -3)", "(Infinity, Infinity)"},  // a zero remainder is +0
        {"return 5 % 0, 2^60 % 7", "(NaN, 0)"},                          // as the formula rounds
        {"local a, b, c = 4294967295, 4294967296, -0 return a % 7, b % 7, a % b, 1 / (c % 5), -4294967295 % 7",
         "(3, 4, 4294967295, Infinity, 4)"},
    };
    for (const Case& c : cases) EXPECT_EQ(RunShown(c.code), c.result) << c.code;
}

TEST_F(FastPathsTest, DirectArithmeticAndComparisonsFollowTheGeneralRules) {
    const Case cases[] = {
        // NaN equals NaN and sorts below every number, in comparisons of names and of literals.
        {"local n = 0 / 0 return n == n, n ~= n, n < 1, 1 < n, n <= n, n >= 1, n > n",
         "(true, false, true, false, true, false, false)"},
        {"local a, b = 2, 3 return a + b, a - b, a * b, a / b, b % a, a < b, a >= b, a == 2, b ~= 3",
         "(5, -1, 6, 0.666666666666667, 1, true, false, true, false)"},
        // Operands other than numbers take the general road: strings, metamethods, no handler.
        {"return 'a' < 'b', 'a' == 'a', 1 == '1'", "(true, true, false)"},
        {"local m = {} m.__add = function(a, b) return 'added' end setmetatable(m, m) "
         "local t = m return t + 1, 1 + t",
         "('added', 'added')"},
        {"local m = {} m.__lt = function(a, b) return true end setmetatable(m, m) return m < 1, 1 < m", "(true, true)"},
        {"return {} + 1", "<absent>"},
        // Both operands are evaluated, left first, even when the left one decides nothing.
        {"local log = '' local function f(v) log = log .. v return v end local r = f(1) < f(2) return r, log",
         "(true, '12')"},
        // An operand giving nothing is an error in a condition.
        {"local function none() end local ok = pcall(function() if none() then end end) return ok", "true"},
    };
    for (const Case& c : cases) EXPECT_EQ(RunShown(c.code), c.result) << c.code;
}

// Conditions test comparisons of plain numbers without making a value, and x = arithmetic stores
// the number directly; anything else must behave as the general operators do.
TEST_F(FastPathsTest, ConditionsAndArithmeticStoresFollowTheGeneralRules) {
    const Case cases[] = {
        // NaN in a condition: equal to itself, below every number, as the operators give it.
        {"local n = 0 / 0 local r = '' if n == n then r = r .. 'e' end if n ~= n then r = r .. 'n' end "
         "if n < 1 then r = r .. 'l' end if 1 < n then r = r .. 'g' end if n <= n then r = r .. 'q' end return r",
         "'elq'"},
        {"local r = '' for i = 1, 5 do if i >= 3 then r = r .. i end if i ~= 4 then r = r .. '.' end end return r",
         "'..3.45.'"},
        {"local i, s = 0, 0 while i < 4 do i = i + 1 s = s + i end repeat i = i - 1 until i <= 2 return i, s", "(2, 10)"},
        {"local function f(a, b) if a < b then return 'lt' elseif a == b then return 'eq' end return 'gt' end "
         "return f(1, 2), f(2, 2), f('b', 'a')",
         "('lt', 'eq', 'gt')"},
        {"local m = {} m.__lt = function() return false end setmetatable(m, m) if m < 1 then return 1 end return 2", "2"},
        // Arithmetic and list elements compared; NaN against a number; an element that is a string.
        {"local t = {3, 1, 2, 'x'} local n = 0 for i = 1, 3 do if t[i] * 2 >= i + 2 then n = n + 1 end "
         "if t[i] ~= 0 / 0 then n = n + 10 end end if t[4] == 'x' then n = n + 100 end return n",
         "131"},
        // Stores: a local, a global, an operator other than arithmetic, a metamethod.
        {"local a = 1 a = a * 3 + 1 b = a - 0.5 return a, b", "(4, 3.5)"},
        // An unbound parameter assigned becomes a global; an outer local through its frame.
        {"local function f(p) p = 2 * 3 return p end local function g() local o = 1 "
         "local function h() o = o + 1 end h() h() return o end return f(), p, f(5), g()",
         "(6, nil, 6, 3)"},
        {"local a = '2' a = a .. 1 + 1 return a", "'22'"},
        {"local m = {} m.__add = function() return 'added' end setmetatable(m, m) local t = m t = t + 1 return t",
         "'added'"},
        // A loadstring table's __newindex sees the store.
        {"local seen = '' local e = setmetatable({}, {__newindex = function(t, k, v) seen = k .. '=' .. v end}) "
         "loadstring('y = 2 * 3', e)() return seen",
         "'y=6'"},
    };
    for (const Case& c : cases) EXPECT_EQ(RunShown(c.code), c.result) << c.code;
}

// Counting loops over whole numbers count in an integer, and x = x + c adds where x is held: both
// must give every number the general road gives, signs of zero and large bounds included, and
// leave anything but a plain number held in a place that needs no search to the general road.
TEST_F(FastPathsTest, CountingLoopsAndInPlaceCountsGiveTheGeneralRoadsNumbers) {
    const Case cases[] = {
        // A start of -0 keeps its sign; a step of -1 downwards; fractions and a changed loop variable.
        {"local r = '' for i = -0, 0 do r = r .. tostring(1 / i) end for i = 3, 1, -1 do r = r .. i end "
         "for i = 0.5, 2 do r = r .. i end for i = 1, 3 do r = r .. i i = i * 10 end return r",
         "'-Infinity3210.51.5123'"},
        // Bounds near 2^52 and beyond (the last step exact either way), and a step that overshoots.
        {"local n = 0 for i = 4503599627370494, 4503599627370497 do n = n + 1 end "
         "local m = 0 for i = 9007199254740990, 9007199254740992, 2 do m = m + 1 end "
         "local k = 0 for i = 1, 10, 4 do k = k + i end return n, m, k",
         "(4, 2, 15)"},
        // x = x + c at the top level, in a function, for a function's local read in its loop, and
        // c + x and x - c; minus zero stays minus zero.
        {"g = 1 local t = 0 local function f() local s = 0 for i = 1, 3 do s = s + 2 s = 1 + s s = s - 0.5 end "
         "return s end for i = 1, 4 do g = g + 1 t = t - 1 end local z = -0 z = z - 0 local w = 0 w = w - 0 "
         "return g, t, f(), 1 / z, 1 / w",
         "(5, -4, 7.5, -Infinity, Infinity)"},
        // Not a plain number (a text gives no sum in this dialect, a table its metamethod's), or
        // not held where no search is needed: the general road decides.
        {"local s = '1' s = s + 1 local t = {} local m = setmetatable({}, {__add = function() return 'm' end}) "
         "m = m + 1 setmetatable(_G, {__index = function() return 10 end}) h = h + 1 return s, m, h, rawget(_G, 'h')",
         "(<absent>, 'm', 11, 11)"},
        // A store over a table held in an enclosing frame's slot lets the table go.
        {"local function f() local x = {} for i = 1, 2 do x = i * 2 end return x end return f()", "4"},
    };
    for (const Case& c : cases) EXPECT_EQ(RunShown(c.code), c.result) << c.code;
    EXPECT_EQ(testing::ErrorOf("local function f() local c for i = 1, 2 do c = c + 1 end end f()"),
              testing::ErrorOf("local c c = c + 1"));
}

// Arithmetic over names, constants and list elements runs as a program made for its operand
// kinds; whenever an operand is no plain number it must give up and let the operators decide.
TEST_F(FastPathsTest, NumberProgramsGiveWhatTheOperatorsGive) {
    const Case cases[] = {
        // A parameter without an argument is nil (nil * 2 gives the absent value), also over a global.
        {"a = 10 local function f(a) return a * 2 + 1 end return f(), f(3), f(nil)", "(<absent>, 7, <absent>)"},
        // Every operand kind in one tree: own slot, root name, outer frame, list element, constant.
        {"g = 2 local t = {3, 4} local function f(i) local function h() return (i + g) * t[i] - t[2] % 3 / 2 end "
         "return h() end return f(1), f(2)",
         "(8.5, 15.5)"},
        // Elements that are no plain number: past the list, a string, a key that is no index, no table.
        {"local t = setmetatable({1, '2'}, {__index = function() return 5 end}) local i = 1 "
         "return t[i + 2] + 1, t[i + 1] + 1, t[i + 0.5] * 2, pcall(function() local u = 1 return u[i] + 1 end)",
         "(6, <absent>, 10, false, 'Attempt to index a value that is not a table (key \'1\')')"},
        // A metamethod deep inside gives its own result.
        {"local m = setmetatable({}, {__mul = function() return 100 end}) local x = 1 return x + (x + m * 2) - 1",
         "101"},
        // Division by zero and NaN pass through as numbers.
        {"local z = 0 local n = z / z return 1 / z - 1, -1 / z, n ~= n, (n + 1) == n", "(Infinity, -Infinity, false, true)"},
    };
    for (const Case& c : cases) EXPECT_EQ(RunShown(c.code), c.result) << c.code;
    // Nested deeper than a program covers: the tree walk decides.
    std::string deep = "local x = 1 return ";
    for (int i = 0; i < 70; ++i) deep += "x + (";
    deep += "x" + std::string(70, ')');
    EXPECT_EQ(RunShown(deep), "71");
}

TEST_F(FastPathsTest, RememberedLookupsSeeNumberKeysOfAScopeOnTheWay) {
    // A number key whose text is the name ("Infinity"), stored later in a scope between the
    // remembered holder and the reader, is found as a lookup from scratch finds it.
    auto env = LuaInterpreter::CreateGlobalEnvironment();
    GcPtr<LuaTable> scope = LuaTable::MakeScope(env);
    env->SetValue("Infinity", LuaValue::FromString("global"));
    LuaInterpreter::Interpret("function f() return Infinity end", scope);
    EXPECT_EQ(testing::Show(LuaInterpreter::Interpret("return f()", scope)), "'global'");
    scope->SetEntry(LuaValue::FromNumber(std::numeric_limits<double>::infinity()), LuaValue::FromString("number key"));
    LuaValue remembered = LuaInterpreter::Interpret("return f()", scope);
    LuaValue fresh = LuaInterpreter::Interpret("return (function() return Infinity end)()", scope);
    EXPECT_EQ(testing::Show(remembered), testing::Show(fresh));
}

TEST_F(FastPathsTest, ListReadsWinOverIndexFallbacks) {
    // A list element is found before __index is asked; a missing one still asks it.
    EXPECT_EQ(RunShown("local t = setmetatable({10, 20}, {__index = function() return 'fallback' end}) "
                       "local i = 2 return t[i], t[3], t[1.5], t[0], t[2.0]"),
              "(20, 'fallback', 'fallback', 'fallback', 20)");
}

TEST_F(FastPathsTest, ListStoresAtTheEndTakeInTheHashKeysThatFollow) {
    // Key 2 waits in the hash part until the list reaches it, then joins the list.
    EXPECT_EQ(RunShown("local t = {} t[2] = 'a' t[1] = 'x' local n = 0 "
                       "for k, v in pairs(t) do n = n + 1 end t[2] = 'b' return t[2], #t, n"),
              "('b', 2, 2)");
}

TEST_F(FastPathsTest, IndexedStoresAndReadsByNumberFollowTheGeneralRules) {
    const Case cases[] = {
        // Appends, a key past the end held in the hash part, then the list catching up with it.
        {"local t = {} t[3] = 'c' t[1] = 'a' t[2] = 'b' return #t, t[3], t[2]", "(3, 'c', 'b')"},
        {"t = {} for i = 1, 3 do t[i] = i * i end for i = 1, 3 do t[i + 3] = t[i] end return #t, t[6]",
         "(6, 9)"},
        {"local t = {} for i = 1, 5 do t[#t + 1] = i end return #t, t[5]", "(5, 5)"},
        // Keys that are no list index; a nil inside the list is a hole, one at its end shortens it.
        {"local t = {} local k = 1.5 t[k] = 'h' t[-1] = 'n' t[0] = 'z' return t[k], t[-1], t[0], #t",
         "('h', 'n', 'z', 0)"},
        {"local t = {1, 2, 3} local i = 2 t[i] = nil return #t, t[i], t[3]", "(3, nil, 3)"},
        {"local t = {1, 2, 3} local i = 3 t[i] = nil t[i + 1] = nil return #t, t[i]", "(2, nil)"},
        {"local t = {} local n = 0 / 0 t[n] = 1 return t[n]", "1"},
        // __newindex only for keys the table does not hold.
        {"local seen = '' local t = setmetatable({5}, {__newindex = function(_, k, v) seen = seen .. k .. v end}) "
         "local i = 1 t[i] = 7 t[i + 1] = 8 return seen, t[1], #t",
         "('28', 7, 1)"},
        // Keys that are no plain number take the general road: a string operand, a call.
        {"local t = {} t[tonumber('3')] = 'y' local s = '1' local ok = pcall(function() t[s + 1] = 'x' end) "
         "return t[3], ok",
         "('y', false)"},
        // Containers that cannot hold fields.
        {"local s = 'x' local ok = pcall(function() local i = 1 s[i] = 2 end) return ok", "false"},
        {"local n = 5 local ok = pcall(function() local i = 1 n[i] = 2 end) return ok", "false"},
        // Elements as operands of arithmetic: the list, then __index, strings and nested keys.
        {"local t = setmetatable({1, 5}, {__index = function() return 10 end}) local i = 2 "
         "return 1 + t[i + 1], t[1] + t[i - 1], t[i] * t[t[1]], t[1] < t[i]",
         "(11, 2, 5, true)"},
        {"local t = {'2'} local i = 1 return t[i] + 1", "<absent>"},
        {"local m = setmetatable({}, {__add = function() return 'added' end}) local t = {m} local i = 1 return t[i] + 1",
         "'added'"},
        // Numbers stored over values that held objects, each the last hold of its object: list
        // elements, a root entry, a loop variable given a table in the body.
        {"local t = {{}, 'a'} local i = 1 t[i] = i * 2 t[i + 1] = i + 1 local s = {} s = i * 3 local r = '' "
         "for j = 1, 3 do r = r .. j j = {r} end return t[1], t[2], s, r",
         "(2, 2, 3, '123')"},
        // Every value, then every target's table and key, then the stores left to right.
        {"local t = {} local i = 1 t[i], i = 'a', 2 return t[1], t[2], i", "('a', nil, 2)"},
        {"local t = {} local i = 1 i, t[i] = 2, 'a' return t[1], t[2], i", "('a', nil, 2)"},
    };
    for (const Case& c : cases) EXPECT_EQ(RunShown(c.code), c.result) << c.code;
}

TEST_F(FastPathsTest, SharedParsesServeEveryEnvironmentAndKeepNone) {
    auto a = LuaInterpreter::CreateGlobalEnvironment();
    auto b = LuaInterpreter::CreateGlobalEnvironment();
    a->SetValue("v", LuaValue::FromNumber(1));
    b->SetValue("v", LuaValue::FromNumber(2));
    const char* text = "return v";
    EXPECT_EQ(testing::Show(LuaInterpreter::Interpret(text, a)), "1");
    EXPECT_EQ(testing::Show(LuaInterpreter::Interpret(text, b)), "2");
    std::shared_ptr<Chunk> chunk = LuaInterpreter::Parse(text);
    EXPECT_EQ(chunk, LuaInterpreter::Parse(text));
    EXPECT_FALSE(chunk->Scope) << "a shared chunk must not keep the last environment alive";

    // Nested runs of one text in two environments.
    a->RegisterFunction("inner", [&](LuaArgs) { return LuaInterpreter::Interpret("return v", b); });
    EXPECT_EQ(testing::Show(LuaInterpreter::Interpret("return v + inner() + v", a)), "4");

    // Syntax errors are never remembered: each parse raises again.
    for (int i = 0; i < 2; ++i) EXPECT_THROW(LuaInterpreter::Parse("x = = 1"), LuaError);
}

TEST_F(FastPathsTest, NestedCallsAndHostCallsShareTheDepthBound) {
    // The same bound whether the outermost call comes from a run or straight from the host,
    // which starts a run of its own (its own step budget) and leaves the depth at 0.
    const char* depth = "local function f(n) if n == 0 then return 0 end return 1 + f(n - 1) end ";
    EXPECT_EQ(RunShown(std::string(depth) + "return f(199)"), "199");
    EXPECT_NE(testing::ErrorOf(std::string(depth) + "return f(200)"), "");
    LuaValue f = testing::Run(std::string(depth) + "return f");
    ASSERT_NE(f.AsFunction(), nullptr);
    EXPECT_EQ(testing::Show(f.AsFunction()->Invoke({LuaValue::FromNumber(199)})), "199");
    EXPECT_THROW(f.AsFunction()->Invoke({LuaValue::FromNumber(200)}), LuaError);
    EXPECT_EQ(LuaRuntime::CallDepth(), 0);

    LuaRuntime::SetStepLimit(1000);
    LuaValue loop = testing::Run("return function() local n = 0 for i = 1, 300 do n = n + 1 end return n end");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(testing::Show(loop.AsFunction()->Invoke({})), "300");
    LuaValue endless = testing::Run("return function() while true do end end");
    EXPECT_THROW(endless.AsFunction()->Invoke({}), LuaError);
    LuaRuntime::SetStepLimit(0);
    EXPECT_EQ(LuaRuntime::CallDepth(), 0);
}

TEST_F(FastPathsTest, ObjectsStoredInListsOfNumbersAreStillTracedAndLetGo) {
    // A list that held only numbers is neither traced nor walked at its end: every way of
    // storing an object or a string into it must undo that, or the cycle through it stays.
    const char* cases[] = {
        "local t = {1, 2, 3} t[#t + 1] = t",
        "local t = {1, 2, 3} local i = 2 t[i] = t",
        "local t = {1, 2, 3} table.insert(t, 1, t) table.insert(t, 3, 'a' .. 1)",
        "local t = {1, 2} rawset(t, 3, {t}) rawset(t, 1, 'b' .. 2)",
        "local t = {} for i = 1, 5000 do t[i] = i end t[2500] = function() return t end t[5001] = 'c' .. 3",
        "local t = {1, 2, 3} table.remove(t, 1) t[1] = {t} table.sort(t, function(a, b) return false end)",
    };
    Gc::Collect();
    std::size_t before = Gc::LiveCount();
    for (const char* code : cases) {
        {
            auto env = LuaInterpreter::CreateGlobalEnvironment();
            LuaInterpreter::Interpret(std::string(code) + " keep = t", env);
        }
        Gc::Collect();
        EXPECT_LE(Gc::LiveCount(), before + 16) << code;
    }
}

TEST_F(FastPathsTest, ListsKeepTheirValuesAcrossGrowthInsertionAndRemoval) {
    const Case cases[] = {
        {"local t = {} for i = 1, 3000 do t[i] = i % 3 == 0 and {i} or tostring(i) end "
         "return #t, t[1], t[3][1], t[2999], t[3000][1]",
         "(3000, '1', 3, '2999', 3000)"},
        {"local t = {1, 2, 3, 4} table.insert(t, 1, 'a') table.insert(t, 3, {}) table.remove(t, 6) "
         "table.insert(t, #t + 1, 'z') return #t, t[1], t[2], type(t[3]), t[4], t[6]",
         "(6, 'a', 1, 'table', 2, 'z')"},
        {"local t = {'x'} for i = 1, 10 do table.insert(t, 1, t[1] .. i) end return #t, t[1], t[11]",
         "(11, 'x12345678910', 'x')"},
    };
    for (const Case& c : cases) EXPECT_EQ(RunShown(c.code), c.result) << c.code;
}

}  // namespace
}  // namespace lua
