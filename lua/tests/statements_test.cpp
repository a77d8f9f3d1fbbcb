// Statements, scopes, calls and closures: how names bind, how loops scope, how results are
// adjusted, how break and return travel, and the errors of each.

#include <string>

#include <gtest/gtest.h>

#include "engine/testing/EngineTest.h"
#include "lua/LuaInterpreter.h"
#include "lua/LuaTexts.h"
#include "lua/tests/LuaTestSupport.h"
#include "lua/values/LuaUserdata.h"

namespace lua {
namespace {

using testing::ErrorOf;
using testing::RunShown;
using StatementsTest = engine::testing::EngineTest;

// One Lua chunk and the text RunShown should give for its result. A plain single value stands
// bare, several stand in parentheses, strings keep quotes, and <absent> stands for a result
// without any value, which is not the same as nil.
struct Case {
    const char* code;
    const char* result;
};

// EXPECT_EQ lets the run go on after a mismatch, so one failing chunk does not hide the ones after
// it. The chunk's own code is added to the message because all cases fail at this same line.
void expectAll(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(RunShown(c.code), c.result) << c.code;
}

TEST_F(StatementsTest, ScopesAndNameBinding) {
    // The cases must not share globals: some assign a, and a later one expects a to be nil. In an
    // assignment the right side is evaluated in full before anything is stored, so a, b = b, a
    // turns 1, 2 into 2, 1. Likewise local x = x + 1 reads the older x, which gives 2. Missing
    // values become nil, as in a, b = 1.
    expectAll({
        {"local x = 1 do local x = 2 end return x", "1"},
        {"local x = 1 do x = 2 end return x", "2"},
        {"function f() g = 5 end f() return g", "5"},  // assignment to an unknown name is global
        {"do local a, b, c = 1 b = 5 return a, b, c, _G.b end", "(1, 5, nil, nil)"},
        {"local top = 1 return _G.top", "1"},                      // top-level locals live in the environment
        {"local x = 1 do local x = 2 x = nil return x end", "nil"},  // the inner local holds nil
        {"local x = 1 local x = x + 1 return x", "2"},
        {"a, b = (function() return 1, 2 end)() return a, b", "(1, 2)"},
        {"a, b = 7, 8 a, b = 1 return a, b", "(1, nil)"},
        {"a, b = 1, 2 a, b = b, a return a, b", "(2, 1)"},
        {"local t = {} t.x, t.y = 1, 2 return t.x + t.y", "3"},
        {"local t = {{}} t[1].k = 'v' return t[1].k", "'v'"},
        {"(a) = 1 return a", "nil"},  // a parenthesised base alone is skipped
        {"do function g() end end return type(g)", "'function'"},  // a function statement assigns
        {"if true then function h() end end return type(h)", "'function'"},
        {"local k do function k() end end return type(k)", "'function'"},
    });
}

TEST_F(StatementsTest, NumericAndGenericLoops) {
    // The limit is included: 1 to 2 by 0.5 runs for 1, 1.5 and 2. Assigning to i in the body does
    // not move the loop, so i = 10 still leaves three rounds. A break inside a nested do block
    // ends the enclosing while, and a return inside a for leaves the whole function.
    expectAll({
        {"local t = {} for i = 1, 3 do t[i] = i end return t[1], t[2], t[3]", "(1, 2, 3)"},
        {"local s = '' for i = 3, 1, -1 do s = s .. i end return s", "'321'"},
        {"local n = 0 for i = 1, 0 do n = n + 1 end return n", "0"},
        {"local n = 0 for i = 1, 3 do i = 10 n = n + 1 end return n", "3"},
        {"local s = '' for i = 1, 2, 0.5 do s = s .. i .. ' ' end return s", "'1 1.5 2 '"},
        {"local n = 0 while true do n = n + 1 if n == 3 then break end end return n", "3"},
        {"local n = 0 repeat n = n + 1 until n > 3 return n", "4"},
        {"local n = 0 repeat n = n + 1 local y = true until y or n == 3 return n", "1"},  // until sees the body's y
        {"local t = {a = 1, b = 2} local n = 0 for k, v in pairs(t) do n = n + v end return n", "3"},
        {"local function f() for i = 1, 10 do if i == 4 then return i end end end return f()", "4"},
        {"local n = 0 while n < 5 do n = n + 1 do if n == 2 then break end end end return n", "2"},
    });
    // Comparing with the empty text only asks that there is some error message. Its wording is
    // left open here, whereas the checks against a constant from texts fix it exactly.
    EXPECT_NE(ErrorOf("for i = 'a', 2 do end"), "");
    EXPECT_EQ(ErrorOf("for k in 1 do end"), texts::kNotAFunctionMessage);  // adjusted to three, then called
    EXPECT_NE(ErrorOf("for k in 1, 2, 3 do end"), "");  // not a function
}

// Closures hold variables, not copies of values. Two calls of counter() make two separate c, so
// after three calls a gives 3 while b gives 1 on its first. The two functions made by one pair()
// call share a single v, so get sees the 9 that set stored. In the last case each recursive call
// has its own n, and the outermost still returns 3.
TEST_F(StatementsTest, ClosuresCaptureTheirScope) {
    // A for loop keeps one scope for all iterations; a while body has one per iteration.
    expectAll({
        {"local fs = {} for i = 1, 3 do fs[i] = function() return i end end return fs[1](), fs[3]()", "(1, 3)"},
        {"local fs, n = {}, 0 while n < 3 do n = n + 1 local m = n fs[n] = function() return m end end "
         "return fs[1](), fs[3]()",
         "(1, 3)"},
        {"local function counter() local c = 0 return function() c = c + 1 return c end end "
         "local a, b = counter(), counter() a() a() return a(), b()",
         "(3, 1)"},
        {"local function pair() local v = 0 return function(x) v = x end, function() return v end end "
         "local set, get = pair() set(9) return get()",
         "9"},
        {"local function f(n) if n > 0 then f(n - 1) end return n end return f(3)", "3"},
    });
}

TEST_F(StatementsTest, CallsAdjustMultipleResults) {
    // A call in last place passes on all its values, elsewhere only the first: f(g(), 3) gets 1
    // and 3. Parentheses cut even a last call to one value. That value comes back through ... and
    // so shows as (1), while local x = g() shows a bare 1. In table constructors the later store
    // to an index wins, so {1, 2, [2] = 5} holds 5 at index 2. In the final case the parameter b
    // is nil and must hide the global 'outer', and n shows that both arguments were evaluated.
    expectAll({
        {"local function g() return 1, 2 end local function f(...) return ... end return f(g())", "(1, 2)"},
        {"local function g() return 1, 2 end local function f(...) return ... end return f(g(), 3)", "(1, 3)"},
        {"local function g() return 1, 2 end local function f(...) return ... end return f((g()))", "(1)"},
        {"local function g() return 1, 2 end local t = {m = function(self, a, b) return self.tag, a, b end, tag = 't'} "
         "return t:m(g())",
         "('t', 1, 2)"},
        {"local function g() return 1, 2 end local x = g() return x", "1"},
        // Anywhere but a list's last place a call is its first value (nil when it gave none).
        {"local function g() return 1, 2 end local function n() end "
         "return g() + 10, -g(), g() .. '', g() == 1, n() == nil, not n(), (g())",
         "(11, -1, '1', true, true, true, 1)"},
        {"local function l() return {7, 8}, 9 end local k = {} k[l()] = 1 return #l(), l()[2], next(k) == l()",
         "(2, 8, false)"},
        {"return pcall(tostring, 1) == true, math.modf(3.5) + 1, select('#', (math.modf(3.5)))", "(true, 4, 1)"},
        {"local function n() end return select('#', n()), select('#', n(), n()), #{n()}", "(0, 1, 0)"},
        {"local function g() return 1, 2 end local t = {g()} return #t, t[1], t[2]", "(2, 1, 2)"},
        {"local function g() return 1, 2 end local t = {g(), 5} return #t, t[1], t[2]", "(2, 1, 5)"},
        {"local function f(...) local t = {...} return #t end return f(4, 5, 6)", "3"},
        {"local t = {[1] = 5, 10} return t[1], t[2]", "(10, nil)"},
        {"local t = {1, 2, [2] = 5} return t[1], t[2]", "(1, 5)"},
        {"local function f(t) return #t end return f{1, 2}", "2"},
        {"local function f(s) return s end return f'x'", "'x'"},
        // Fixed parameters bound as each argument is evaluated, until one gives several values.
        {"local function g() return 1, 2 end local function f(a, b, c) return a, b, c end "
         "return f(0, g(), 5), f(0, g()), f(g(), 5), f(g())",
         "(0, 0, 1, 1, 2, nil)"},
        {"n = 0 local function g(v) n = n + 1 return v end local function f(a, b) return a .. b end "
         "b = 'outer' return f(g(1), g(nil)), n",
         "(<absent>, 2)"},
    });
}

TEST_F(StatementsTest, ParametersAndVarargs) {
    // A parameter that gets nil or no argument still hides a global of the same name, so f(nil)
    // and f() give nil and not 5. Surplus arguments are dropped unless the function takes ..., and
    // an empty ... gives no values at all, shown as <absent>. The inner function has its own ...,
    // so it does not see the 8 and 9 given to outer.
    expectAll({
        {"x = 5 function f(x) return x end return f(nil), f(), f(7)", "(nil, nil, 7)"},
        {"function f(...) return ... end return f(1, 2, 3)", "(1, 2, 3)"},
        {"function f(a, ...) return ... end return f(1)", "<absent>"},
        {"function f(a, ...) return ... end return f(1, 2, 3)", "(2, 3)"},
        {"function outer(...) local function inner(a, ...) return ... end return inner(1) end return outer(8, 9)",
         "<absent>"},
        {"function f(a, b) return b end return f(1, 2, 3)", "2"},
    });
}

TEST_F(StatementsTest, BreakAndReturnTravelOutward) {
    // In the first case g gives no values, yet return g() must still leave f, or y would become 1.
    // The second takes the other path and shows that y is set when no return is met. A break with
    // no loop around it ends the function body without a value.
    expectAll({
        {"local function g() end local function f(x) if x then return g() end y = 1 end "
         "local r = f(true) return y",
         "nil"},
        {"local function g() end local function f(x) if x then return g() end y = 1 end f(false) return y", "1"},
        {"local function f() break end return f()", "<absent>"},
        {"local function f() end return f()", "<absent>"},
        {"do return 1 end return 2", "1"},
        {"return 1 x = 2", "1"},  // statements after a return are accepted and never reached
    });
}

TEST_F(StatementsTest, FunctionStatementsAndMethods) {
    // The colon form adds self before the written parameters. A method declared with ... therefore
    // receives self apart from it, and t:va(1, 2) returns just 1 and 2.
    expectAll({
        {"t = {} for i = 1, 2 do function t:m(a) return a end end return t:m(5)", "5"},
        {"t = {v = 3} function t:get() return self.v end return t:get()", "3"},
        {"a = {b = {}} function a.b.c() return 'c' end return a.b.c()", "'c'"},
        {"function f() function g() end end f() return type(g)", "'function'"},  // g is a global
        {"t = {} function t:va(...) return ... end return t:va(1, 2)", "(1, 2)"},
    });
    // The message ends with the name of the step that cannot hold a field. Here a is a table but
    // a.b is the number 1, so the name is b and not a or c.
    std::string e = ErrorOf("a = {b = 1} function a.b.c() end");
    EXPECT_EQ(e, std::string(texts::kFunctionPathMessage) + "b");
    EXPECT_EQ(ErrorOf("a = 1 function a:m() end"), std::string(texts::kMethodPathMessage) + "a");
}

TEST_F(StatementsTest, FunctionStatementsOnAUserdataGoThroughItsNewIndex) {
    GcPtr<LuaTable> env = LuaInterpreter::CreateGlobalEnvironment();
    // The helper chunk runs first because the metatable below takes keep out of env. Its globals
    // stay in env, so the later chunk can read kept.
    LuaInterpreter::Interpret("kept = {} function keep(u, k, v) kept[k] = v end", env);
    GcPtr<LuaTable> meta = LuaTable::Make();
    meta->SetValue("__newindex", env->GetValue("keep"));
    env->SetValue("u", LuaValue::From(LuaUserdata::Make(std::string("host"), meta)));
    // This userdata gets no metatable, so an assignment to one of its fields has nowhere to go.
    env->SetValue("bare", LuaValue::From(LuaUserdata::Make(1)));
    // Both function statements reach keep as a store on u, so the functions land in kept under f
    // and m. Passing u by hand as self shows that the method form still declares that parameter.
    EXPECT_EQ(testing::Show(LuaInterpreter::Interpret(
                  "function u.f() return 'f' end function u:m() return self == u end return kept.f(), kept.m(u)", env)),
              "('f', true)");
    try {
        LuaInterpreter::Interpret("function bare.f() end", env);
        // Reached only if the chunk raised nothing. Without it the test would pass silently, since
        // the check of the message sits in the catch block.
        ADD_FAILURE() << "a userdata without __newindex took a function";
    } catch (const LuaError& e) {
        EXPECT_STREQ(e.what(), texts::kUserdataAssignMessage);
    }
}

TEST_F(StatementsTest, RunErrors) {
    EXPECT_EQ(ErrorOf("local f = nil f()"), texts::kNotCallableMessage);
    // Calling a missing method has a message of its own, different from the one for calling a
    // plain nil variable.
    EXPECT_EQ(ErrorOf("local t = {} t:nothing()"), texts::kMethodNotCallableMessage);
    EXPECT_NE(ErrorOf("return ('abc'):len()"), "");  // strings have no methods
    EXPECT_EQ(ErrorOf("local t = nil t.x = 1"), texts::kAssignToNilFieldMessage);
    EXPECT_NE(ErrorOf("local t = 5 t[1] = 1"), "");
    EXPECT_NE(ErrorOf("local t = nil return t.k"), "");
    // This needs 33 bits, one more than a hexadecimal literal may fill.
    EXPECT_NE(ErrorOf("x = 0x100000000"), "");
    // Hexadecimal literals are read as signed 32-bit numbers: 0xFFFFFFFF is -1 and 0x80000000 is
    // -2147483648. The limit is on the value and not on the digit count, so nine digits with
    // leading zeros still give 1.
    EXPECT_EQ(RunShown("return 0x10, 0xFFFFFFFF, 0x80000000, 0x000000001"), "(16, -1, -2147483648, 1)");
    // `...` belongs to a vararg function (or the main chunk), checked when the text is read.
    for (const char* code : {"local function f() return ... end", "function g(...) local function h(a) return ... end end",
                             "function g(...) return function() return select('#', ...) end end"})
        EXPECT_EQ(ErrorOf(code), texts::kVarargOutsideMessage) << code;
    // The main chunk accepts ... and here it is empty, so select counts 0. The call in last place
    // gives no values and adds nothing to the list, which leaves a bare 0.
    EXPECT_EQ(RunShown("return select('#', ...), (function(...) return ... end)()"), "0");
}

TEST_F(StatementsTest, NewIndexRedirectsAssignments) {
    // __newindex is asked only for a key the table does not hold, and the table itself then stays
    // unchanged, so t.x reads nil afterwards. In the third case x already exists: the store goes
    // straight in, and the handler, which would raise, is not run.
    expectAll({
        {"local log = {} local t = setmetatable({}, {__newindex = function(t, k, v) log[k] = v end}) "
         "t.x = 1 return log.x, t.x",
         "(1, nil)"},
        {"local store = {} local t = setmetatable({}, {__newindex = store}) t.x = 1 return t.x, store.x", "(nil, 1)"},
        {"local t = setmetatable({x = 0}, {__newindex = function() error_here() end}) t.x = 2 return t.x", "2"},
    });
    // The table is its own __newindex, so the store of x would be redirected to the same table
    // without end. It has to finish with an error.
    EXPECT_NE(ErrorOf("local t = {} local mt = {} mt.__newindex = t setmetatable(t, mt) t.x = 1"), "");
}

}  // namespace
}  // namespace lua
