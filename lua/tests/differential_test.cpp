// The two evaluators side by side: the scope rules that frames must keep, the fuzz corpus and
// the benchmark workloads, and step budgets that must stop both at the same statement.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/testing/EngineTest.h"
#include "lua/tests/LuaTestSupport.h"
#include "lua/values/LuaRuntime.h"

namespace lua {
namespace {

using testing::RunBoth;
using testing::RunShown;
using DifferentialTest = engine::testing::EngineTest;

struct Case {
    const char* code;
    const char* result;
};

TEST_F(DifferentialTest, ScopeRules) {
    const Case cases[] = {
        // A local is seen from its declaration on: a closure made before it reads the global.
        {"x = 'g' local function outer() local function get() return x end local a = get() local x = 'l' "
         "return a, get() end return outer()",
         "('g', 'g')"},
        // Declaring a name again makes a new local; a closure keeps the one it saw.
        {"local function f() local x = 1 local g = function() return x end local x = 2 return g(), x end return f()",
         "(1, 2)"},
        // A parameter is a local whatever it is given, nil or nothing.
        {"x = 5 function f(x) return x end return f(nil), f(), f(7)", "(nil, nil, 7)"},
        {"function f(x) x = 3 end f() return x", "nil"},
        {"function f(x) x = 3 end f(1) return x", "nil"},
        // Each pass of a for loop has its own body locals: a use before the declaration is global.
        {"y = 'g' local r = {} for i = 1, 3 do r[i] = y local y = i end return r[1], r[2], r[3], y", "('g', 'g', 'g', 'g')"},
        // A while body has a scope per iteration.
        {"y = 'g' local r = {} local i = 0 while i < 3 do i = i + 1 r[i] = y local y = i end return r[1], r[2], r[3]",
         "('g', 'g', 'g')"},
        // A local given nil stays the local.
        {"x = 'g' local function f() local x = 'l' do x = nil end return x end return f()", "nil"},
        {"x = 'g' local function f() local x = 'l' x = nil local x return x end return f()", "nil"},
        // `...` is the function's own extra arguments, none included.
        {"local function outer(...) local function inner(a, ...) return ... end return inner(1) end "
         "return outer(7, 8)",
         "<absent>"},
        {"local function outer(...) local function inner(a, ...) return ... end return inner(1, 2) end "
         "return outer(7, 8)",
         "(2)"},
        {"function f(a, ...) return ... end return f(1)", "<absent>"},
        {"function f(...) return ... end return f()", "<absent>"},
        // A repeated parameter: the later one is the name.
        {"a = 'g' local function f(a, a) return a end return f(1, 2), f(1, nil), f(nil, 2)", "(2, nil, 2)"},
        // A for-in name the iterator gives no value is nil for that pass.
        {"x = 'g' local seen = '' local function step(s, c) c = c + 1 if c > 3 then return nil end "
         "if c == 2 then return c, 'v' end return c end "
         "for k, x in step, nil, 0 do seen = seen .. k .. tostring(x) .. ';' end return seen",
         "'1nil;2v;3nil;'"},
        {"x = 1 local function f() local x = x + 1 return x end return f(), x", "(2, 1)"},
        // A function statement with a plain name assigns: a local in scope, else a global.
        {"local function outer() function helper() return 1 end return helper() end return outer(), type(helper)",
         "(1, 'function')"},
        {"local function outer() local helper function helper() return 2 end return helper() end "
         "return outer(), helper",
         "(2, nil)"},
        {"local function outer() local function a() return b() end function b() return 3 end return a() end "
         "return outer()",
         "3"},
        // Top-level locals are entries of the root table.
        {"local a = 5 local b return _G.a, rawget(_G, 'b'), b", "(5, nil, nil)"},
        {"local t = {} do local t = 1 g = function() return t end function h() end end return type(t), g(), type(h)",
         "('table', 1, 'function')"},
        // Functions made in a loop body keep their pass's variables, as those of a while body do.
        {"local fs = {} for i = 1, 3 do fs[i] = function() return i end end return fs[1](), fs[3]()", "(1, 3)"},
        {"local fs = {} for k, v in pairs({10, 20}) do local w = v fs[k] = function() w = w + 1 return k, w end end "
         "local a, b = fs[1]() local c, d = fs[1]() local e, f = fs[2]() return a, b, c, d, e, f",
         "(1, 11, 1, 12, 2, 21)"},
        {"local fs = {} local i = 0 while i < 3 do i = i + 1 local j = i fs[i] = function() return j end end "
         "return fs[1](), fs[3]()",
         "(1, 3)"},
        // A repeat's condition sees the pass's body locals.
        {"y = false local n = 0 repeat n = n + 1 local y = n >= 2 until y return n, y", "(2, false)"},
        {"local fs = {} local n = 0 repeat n = n + 1 local m = n fs[n] = function() return m end until m == 3 "
         "return fs[1](), fs[3]()",
         "(1, 3)"},
        {"local n = 0 repeat n = n + 1 local stop = n if n == 2 then break end until stop > 5 return n", "2"},
        // Recursion through a local function and through a global one.
        {"local function fact(n) if n <= 1 then return 1 end return n * fact(n - 1) end return fact(10)", "3628800"},
        {"function t() local t = {} function t.m() return 1 end return t.m() end return t()", "1"},
        // A function path that starts at a local.
        {"local o = {} function o.f() return 'f' end function o:g() return self == o end return o.f(), o:g()",
         "('f', true)"},
        {"function f() end local ok, e = pcall(function() function nothing.f() end end) return ok", "false"},
    };
    for (const Case& c : cases) EXPECT_EQ(RunShown(c.code), c.result) << c.code;
}

// Arithmetic read without effects gives up, and takes the general road, whenever a read could
// run code or an operand is no plain number.
TEST_F(DifferentialTest, ArithmeticFallsBackWhereReadsRunCode) {
    const Case cases[] = {
        {"calls = 0 setmetatable(_G, {__index = function(t, k) calls = calls + 1 return 2 end}) "
         "local function f(a) return a * (missing + 1) - other end return f(3), calls",
         "(7, 2)"},
        {"_G[1] = 5 x = 3 return x * 2 + x", "9"},
        {"local n = 0 / 0 local function f() return n < 1, n == n, n ~= n, 1 >= n end return f()",
         "(true, true, false, true)"},
        {"local a = {} a.__add = function(l, r) return 10 end setmetatable(a, a) "
         "local function f(x) return x + 1, 1 + x + 2 end return f(a)",
         "(10, 12)"},
        {"local function f(s) return s + 1 end return pcall(f, 'x')", "(true, <absent>)"},
        {"local function f(a, b) return a % b, a / b, -a end return f(7, 0)", "(NaN, Infinity, -7)"},
    };
    for (const Case& c : cases) EXPECT_EQ(RunShown(c.code), c.result) << c.code;
}

// f(args) finds f as any read of the name does, holds it for the call, and names what it cannot call.
TEST_F(DifferentialTest, CallsByNameFindAndHoldTheirCallee) {
    const Case cases[] = {
        {"setmetatable(_G, {__index = function(t, k) return function(a) return a * 2 end end}) return double(21)",
         "42"},
        {"function f(n) f = nil local t = {n} return t[1] + 1 end return f(1), f", "(2, nil)"},
        {"local function g(x) g = nil return x end return g(7), g", "(7, nil)"},
        {"notfn = 5 return pcall(function() return notfn(1) end)", "(false, 'Attempt to call a value that is not a function')"},
    };
    for (const Case& c : cases) EXPECT_EQ(RunShown(c.code), c.result) << c.code;
}

// A place that found a root name keeps its slot only while the root's keys stay where they are.
TEST_F(DifferentialTest, RootNamesFollowTheirTable) {
    const Case cases[] = {
        {"x = 1 local function get() return x end local a = get() x = nil y = 2 x = 3 return a, get()", "(1, 3)"},
        {"x = 1 local function get() return x + 0 end local a = get() _G[{}] = 1 x = 4 return a, get()", "(1, 4)"},
        {"x = 1 local s = 0 for i = 1, 3 do s = s + x x = nil x = i end return s", "4"},
        {"local text = 'v = v + 1 return v' local t1 = {v = 1} local t2 = {v = 10} "
         "return loadstring(text, t1)(), loadstring(text, t2)(), loadstring(text, t1)()",
         "(2, 11, 3)"},
        // A key of another kind whose text is the name, earlier in entry order, wins.
        {"local t = setmetatable({}, {__tostring = function() return 'x' end}) x = 1 "
         "local function get() return x end local a = get() x = nil _G[t] = 'table' x = 2 return a, get()",
         "(1, 'table')"},
    };
    for (const Case& c : cases) EXPECT_EQ(RunShown(c.code), c.result) << c.code;
}

// A loadstring table is a root: its own entries and its __index/__newindex functions decide.
TEST_F(DifferentialTest, LoadedChunksRunInTheirTable) {
    EXPECT_EQ(RunShown("local log = '' local mt = {} "
                       "mt.__index = function(...) return 'idx' end "
                       "mt.__newindex = function(t, k, v) log = log .. k .. '=' .. tostring(v) .. ';' rawset(t, k, v) end "
                       "local t = {} setmetatable(t, mt) "
                       "local f = loadstring(\"local a = 1 b = 2 function c() local function d() e = 5 return q end "
                       "return d() end return a, b, c(), missing\", t) "
                       "local r1, r2, r3, r4 = f() "
                       "return r1, r2, r3, r4, log, rawget(t, 'a'), rawget(t, 'e')"),
              "(1, 2, 'idx', 'idx', 'b=2;c=function;e=5;', 1, 5)");
    EXPECT_EQ(RunShown("local f = loadstring('local n = (n or 0) + 1 return n', _G) return f(), f(), n"), "(1, 2, 2)");
}

// Step budgets stop both at the same statement: same error, same environment, same steps.
TEST_F(DifferentialTest, StepBudgetsStopBothAlike) {
    const char* programs[] = {
        "local t = {} count = 0 "
        "local function add(k) t[k] = k * 2 count = count + 1 end "
        "for i = 1, 20 do if i % 3 == 0 then add(i) else local j = i while j > 0 do j = j - 4 end end end "
        "result = count",
        // Calls whose bodies return early from a branch.
        "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end "
        "local function pick(a) if a then return a, 2 end end "
        "result = fib(6) + pick(1)",
    };
    int stopped = 0, finished = 0;
    for (const char* program : programs) {
        for (std::int64_t budget : {1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 1000}) {
            LuaRuntime::SetStepLimit(budget);
            testing::RunRecord r = RunBoth(program);
            if (r.error.empty()) {
                ++finished;
            } else {
                ++stopped;
                EXPECT_EQ(r.steps, budget + 1) << r.error;
            }
        }
    }
    LuaRuntime::SetStepLimit(0);
    EXPECT_GT(stopped, 5);
    EXPECT_GT(finished, 0);
}

// Texts of the kinds the dialogue engine runs: record tables, conditions, statuses and saved
// games, with a condition evaluated against the state the save text leaves.
TEST_F(DifferentialTest, DialogueTexts) {
    const std::string records =
        "Actor = {} Item = {} Location = {} Variable = {} Dialog = {} "
        "Actor[\"Player\"] = {Name = \"Player\", IsPlayer = true, Age = 30} "
        "Item[\"Quest_1\"] = {Name = \"Quest 1\", State = \"active\", Is_Item = false} "
        "Variable[\"Alert\"] = \"\" Variable[\"Gold\"] = 12 "
        "Dialog[1] = {SimStatus = {}} Dialog[1].SimStatus[2] = \"WasDisplayed\" ";
    const Case cases[] = {
        {"return Variable[\"Gold\"] >= 10 and Item[\"Quest_1\"].State == \"active\"", "true"},
        {"return (Actor[\"Player\"].Age > 40) or Variable[\"Missing\"] == nil", "true"},
        {"return Dialog[1].SimStatus[2], Dialog[1].SimStatus[3]", "('WasDisplayed', nil)"},
        {"Item[\"Quest_1\"].State = \"success\" Variable[\"Gold\"] = Variable[\"Gold\"] - 2 "
         "return Item[\"Quest_1\"].State, Variable[\"Gold\"]",
         "('success', 10)"},
        {"local n = 0 for k, v in pairs(Variable) do n = n + 1 end return n", "2"},
        {"local t = {} for id, row in pairs(Dialog) do t[#t + 1] = id end return t[1]", "1"},
    };
    for (const Case& c : cases) EXPECT_EQ(RunShown(records + c.code), c.result) << c.code;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every text of the fuzz corpus and every benchmark workload, cut to a budget that keeps the
// sanitizer build quick.
TEST_F(DifferentialTest, CorpusAndWorkloads) {
    int files = 0;
    for (const char* dir : {LUA_CORPUS_DIR, LUA_BENCH_DIR}) {
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (entry.path().extension() != ".lua" || entry.path().filename() == "compare.lua") continue;
            LuaRuntime::SetStepLimit(200000);
            testing::RunRecord r = RunBoth(readFile(entry.path()));
            LuaRuntime::SetStepLimit(0);
            EXPECT_EQ(r.depth, 0) << entry.path();
            ++files;
        }
    }
    EXPECT_GE(files, 16);
}

}  // namespace
}  // namespace lua
