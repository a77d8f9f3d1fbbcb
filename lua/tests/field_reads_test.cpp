// Reads by constant keys (t.k, t["k"], a.b.c) remember where each table held its key, and
// comparisons over such reads decide without making a value. Every text here runs on both
// evaluators (the reference takes the general road), so each case also checks that the remembered
// slot follows every write that moves or removes a key, and that a metatable or a failed read
// still gives the general road's value, error and call order. Reads sit in loops, so that the
// write comes after the first read filled the slot.

#include <string>

#include <gtest/gtest.h>

#include "engine/testing/EngineTest.h"
#include "lua/tests/LuaTestSupport.h"

namespace lua {
namespace {

using testing::ErrorOf;
using testing::RunShown;
using FieldReadsTest = engine::testing::EngineTest;

struct Case {
    const char* code;
    const char* result;
};

TEST_F(FieldReadsTest, RememberedSlotsFollowEveryWrite) {
    const Case cases[] = {
        // Present key, by name and by constant text, at the top level and in a function.
        {"t = {k = 5} local s = 0 for i = 1, 3 do s = s + t.k + t['k'] end return s", "30"},
        {"t = {k = 5} local function f() local s = 0 for i = 1, 3 do s = s + t.k end return s end return f()", "15"},
        // Absent key: nil, also after the table gained other keys.
        {"t = {} local n = 0 for i = 1, 3 do if t.k == nil then n = n + 1 end t['x' .. i] = i end return n, t.k",
         "(3, nil)"},
        // Key added after the slot was remembered, then removed, then added again.
        {"t = {a = 1} local out = '' for i = 1, 5 do out = out .. tostring(t.k) .. ',' "
         "if i == 2 then t.k = 7 elseif i == 3 then t.k = nil elseif i == 4 then t.k = 8 end end return out",
         "'nil,nil,7,nil,8,'"},
        // A freed slot taken by another key: the remembered slot must not read it as the old key.
        {"t = {a = 1, k = 2} local out = '' for i = 1, 3 do out = out .. tostring(t.k) .. ',' "
         "if i == 1 then t.k = nil t.a = nil t.z = 9 end end return out, t.z",
         "('2,nil,nil,', 9)"},
        // Rehashed: enough keys to take buckets, with the read key removed and stored anew on the way.
        {"t = {k = 1} local s = '' for i = 1, 3 do s = s .. t.k .. ',' if i == 1 then "
         "for j = 1, 40 do t['n' .. j] = j end t.k = nil t.k = 2 end if i == 2 then "
         "for j = 1, 40 do t['n' .. j] = nil end t.k = 3 end end return s, t.n1",
         "('1,2,3,', nil)"},
        // Records of different layouts read by one node in turn.
        {"local rs = {{a = 1, k = 'x'}, {k = 'y', a = 2}, {a = 3}, {b = 0, c = 0, k = 'z'}} local out = '' "
         "for pass = 1, 2 do for i = 1, #rs do local r = rs[i] out = out .. tostring(r.k) end end return out",
         "'xynilzxynilz'"},
        // A value stored over the remembered one is read, and a table whose keys are not all texts.
        {"t = {k = 1, [1] = 'one', [2.5] = 'x', [true] = 'b'} local s = 0 for i = 1, 3 do s = s + t.k t.k = t.k * 10 "
         "end return s, t[1], t[2.5], t[true]",
         "(111, 'one', 'x', 'b')"},
        // The global table itself replaced, and a link of a chain replaced.
        {"V = {G = {n = 1}} local s = '' for i = 1, 4 do s = s .. V.G.n .. ',' "
         "if i == 1 then V = {G = {n = 2}} elseif i == 2 then V.G = {n = 3} elseif i == 3 then V.G.n = 4 end end "
         "return s",
         "'1,2,3,4,'"},
        // A key whose text looks like a number is still read by key: t.5 is no list read.
        {"t = {[5] = 'n'} t['5'] = 's' local out = '' for i = 1, 2 do out = out .. t['5'] .. t[5] end return out",
         "'snsn'"},
    };
    for (const Case& c : cases) EXPECT_EQ(RunShown(c.code), c.result) << c.code;
}

TEST_F(FieldReadsTest, MetatablesAndFailuresTakeTheGeneralRoad) {
    const Case cases[] = {
        // __index added after a miss was read as nil, then a held key hides it again.
        {"t = {} local out = '' for i = 1, 4 do out = out .. tostring(t.k) .. ',' "
         "if i == 1 then setmetatable(t, {__index = {k = 'meta'}}) elseif i == 2 then t.k = 'own' "
         "elseif i == 3 then t.k = nil end end return out",
         "'nil,meta,own,meta,'"},
        // An __index function is called once per read, with the table and the key.
        {"local calls = 0 t = setmetatable({}, {__index = function(self, key) calls = calls + 1 return key end}) "
         "local out = '' for i = 1, 3 do if t.k == 'k' then out = out .. t.k end end return out, calls",
         "('kkk', 6)"},
        // A metatable set on a table that holds the key changes nothing.
        {"t = {k = 1} local s = 0 for i = 1, 3 do s = s + t.k if i == 1 then "
         "setmetatable(t, {__index = function() return 100 end}) end end return s",
         "3"},
        // A chain through __index tables: the middle link is found through the metatable.
        {"base = {G = {n = 5}} V = setmetatable({}, {__index = base}) local s = 0 for i = 1, 2 do s = s + V.G.n end "
         "return s",
         "10"},
        // Comparisons needing a metamethod of the operands' metatables.
        {"local m = setmetatable({v = 1}, {__lt = function(a, b) return a.v < b.v end}) "
         "local n = setmetatable({v = 2}, getmetatable(m)) "
         "t = {a = m, b = n} local r = '' for i = 1, 2 do if t.a < t.b then r = r .. 'lt' end end return r",
         "'ltlt'"},
        // NaN: equal to itself, below every number; strings in ordinal order.
        {"t = {n = 0/0, s = 'B', u = 'a'} local r = '' for i = 1, 2 do if t.n == t.n then r = r .. '=' end "
         "if t.n < 1 then r = r .. '<' end if t.s < t.u then r = r .. 's' end end return r",
         "'=<s=<s'"},
        // Kinds that never compare equal, and booleans and nil by value.
        {"t = {one = 1, text = '1', yes = true, f = false} local r = '' for i = 1, 2 do "
         "if t.one == t.text then r = r .. 'x' end if t.yes == true and t.f == false and t.none == nil then "
         "r = r .. 'b' end if t.one ~= t.text then r = r .. 'd' end end return r",
         "'bdbd'"},
        // A comparison without an order gives no value: as a value, and read again as a condition.
        {"t = {n = 1, s = 'a'} return t.n < t.s", "<absent>"},
    };
    for (const Case& c : cases) EXPECT_EQ(RunShown(c.code), c.result) << c.code;

    struct Failure {
        const char* code;
        const char* message;
    };
    const Failure failures[] = {
        {"t = 5 return t.k", "Attempt to index a value that is not a table (key 'k')"},
        {"V = {G = 1} for i = 1, 2 do local x = V.G.n end", "Attempt to index a value that is not a table (key 'n')"},
        {"V = {} return V.G['n'] == 1", "Attempt to index a value that is not a table (key 'n')"},
        // The first read fills the slot; the second finds a string where a table was.
        {"V = {G = {n = 1}} for i = 1, 2 do if V.G.n == 1 then V.G = 'x' end end",
         "Attempt to index a value that is not a table (key 'n')"},
        {"t = {n = 1, s = 'a'} if t.n < t.s then end", "Attempt to use a missing value (an operation that gave no value)"},
        {"t = {k = {} + 1} if t.k == 1 then end",
         "Attempt to use a missing value (an operation that gave no value)"},
    };
    for (const Failure& f : failures) EXPECT_EQ(ErrorOf(f.code), f.message) << f.code;
}

TEST_F(FieldReadsTest, ConditionsTestOnlyWhatDecides) {
    const Case cases[] = {
        // and / or / not in a condition stop at the operand that decides, as their values do.
        {"local calls = 0 local function f(v) calls = calls + 1 return v end t = {yes = true, no = false} "
         "local r = '' for i = 1, 2 do if t.no and f(true) then r = r .. 'a' end "
         "if t.yes or f(false) then r = r .. 'o' end if not t.no then r = r .. 'n' end "
         "if t.yes and f(t.yes) and f(nil) == nil then r = r .. 'c' end end return r, calls",
         "('onconc', 4)"},
        // A condition joined by and over fields, comparisons and a local, in a function and a while.
        {"Variable = {Gold = 25, Alarm = false} Actor = {Player = {Visited = true}} "
         "local function ok(limit) return Variable['Gold'] >= limit and Actor['Player'].Visited == true and "
         "Variable.Alarm == false end local n = 0 while ok(10) and n < 3 do n = n + 1 end "
         "return n, ok(30), ok(25)",
         "(3, false, true)"},
        // A value that is not a boolean: and / or give the operand itself, which decides the branch.
        {"t = {z = 0, s = ''} local r = '' if t.z then r = r .. 'z' end if t.s and t.z then r = r .. 's' end "
         "if t.none or t.missing then r = r .. 'x' end return r, t.none or t.z",
         "('zs', 0)"},
        // Arithmetic over fields inside a comparison.
        {"W = {R = {T = {g = 2, h = 3}}} local n = 0 for i = 1, 3 do if W.R.T.g + W.R.T.h * i > 7 then n = n + 1 end "
         "end return n",
         "2"},
    };
    for (const Case& c : cases) EXPECT_EQ(RunShown(c.code), c.result) << c.code;
}

// A comparison of one read (a name, or constant keys off one) with a constant is decided by
// the condition itself; every row loops so that the second pass takes the remembered slots.
TEST_F(FieldReadsTest, ComparisonsOfAReadWithAConstantDecideAsTheGeneralRoad) {
    const Case cases[] = {
        // The constant on the left turns the order around: 10 < x is x > 10.
        {"t = {a = 9, b = 10, c = 11} local r = '' for pass = 1, 2 do for _, k in ipairs({'a', 'b', 'c'}) do "
         "local v = t[k] t.n = v if 10 < t.n then r = r .. '<' end if 10 <= t.n then r = r .. 'l' end "
         "if 10 > t.n then r = r .. '>' end if 10 >= t.n then r = r .. 'g' end "
         "if t.n < 10 then r = r .. 'L' end if t.n >= 10 then r = r .. 'G' end if 10 == t.n then r = r .. '=' end "
         "end end return r",
         "'>gLlgG=<lG>gLlgG=<lG'"},
        // Numbers by value: minus zero equals zero, NaN equals no constant; NaN orders as the
        // dialect has it (below every number), whichever side the constant stands.
        {"t = {m = -0, z = 0/0} local r = '' for pass = 1, 2 do if t.m == 0 then r = r .. 'm' end "
         "if t.z == 0 then r = r .. 'x' end if t.z ~= 0 then r = r .. 'n' end if t.z < 1 then r = r .. '<' end "
         "if 1 > t.z then r = r .. '>' end if t.z >= -1 then r = r .. 'x' end end return r",
         "'mn<>mn<>'"},
        // A chain of such comparisons in which one must take the general road (NaN, __index).
        {"t = setmetatable({m = 0, z = 0/0}, {__index = {q = 2}}) local r = '' for pass = 1, 2 do "
         "if t.z < 1 and t.m == 0 then r = r .. 'a' end if t.m == 0 and t.q == 2 then r = r .. 'q' end "
         "if t.m == 0 and t.q == 3 then r = r .. 'x' end if t.q ~= 2 or t.z >= 0 or t.m > -1 then r = r .. 'o' end "
         "end return r",
         "'aqoaqo'"},
        // Texts by their letters (a text made at run time equals the literal), kinds never across.
        {"t = {s = 'a' .. 'b', one = 1, tx = 'true', f = false} local r = '' for pass = 1, 2 do "
         "if t.s == 'ab' then r = r .. 's' end if t.s ~= 'ab' then r = r .. 'x' end if 'ab' == t.s then r = r .. 'S' end "
         "if t.one == true or t.tx == true or t.one == '1' then r = r .. 'x' end if t.f == nil then r = r .. 'x' end "
         "if t.f ~= nil and t.none == nil and t.f == false then r = r .. 'f' end end return r",
         "'sSfsSf'"},
        // Names: a global, a local, a parameter, and a global the root's __index gives.
        {"g = 5 local l = 2 local function f(p) return p == 'x' and g >= 5 and l < 3 end local r = '' "
         "for pass = 1, 2 do if f('x') then r = r .. 'f' end if f('y') then r = r .. 'x' end if g ~= 5 then r = r .. 'x' end "
         "end setmetatable(_G, {__index = function(_, k) return 7 end}) for pass = 1, 2 do "
         "if missing == 7 then r = r .. 'm' end end return r",
         "'ffmm'"},
        // A link of the chain replaced by a new table on every pass (its memory may be the old one's).
        {"V = {G = {n = 0}} local s = 0 for i = 1, 20 do if V.G.n == i - 1 then s = s + 1 end V.G = {n = i} end "
         "return s",
         "20"},
    };
    for (const Case& c : cases) EXPECT_EQ(RunShown(c.code), c.result) << c.code;

    struct Failure {
        const char* code;
        const char* message;
    };
    constexpr const char* kMissing = "Attempt to use a missing value (an operation that gave no value)";
    const Failure failures[] = {
        // An order of a text and a number, from either side, and of a boolean, gives no value.
        {"t = {s = 'a'} for i = 1, 2 do if t.s < 1 then end end", kMissing},
        {"t = {n = 1} for i = 1, 2 do if 1 <= t.n then end t.n = 'a' end", kMissing},
        {"t = {b = true} if t.b > 0 then end", kMissing},
    };
    for (const Failure& f : failures) EXPECT_EQ(ErrorOf(f.code), f.message) << f.code;
    // A userdata compared with a constant is the general road's, error or not.
    (void)ErrorOf("t = {u = io.input()} local r = '' for i = 1, 2 do if t.u == true then r = r .. 'x' end end return r");
}

TEST_F(FieldReadsTest, LocalsTakeHeldValuesAsDeclarationsDo) {
    const Case cases[] = {
        // A list element holding several results declares their first; a missing field nil.
        {"local function two() return 1, 2 end local t = {two(), two()} local out = '' for i = 1, 2 do "
         "local x = t[1] local y = t.none local z = t[3] out = out .. tostring(x) .. tostring(y) .. tostring(z) end "
         "return out",
         "'1nil21nil2'"},
        // The bound value is a copy: changing where it came from leaves the local alone.
        {"t = {k = {n = 1}} local s = '' for i = 1, 2 do local a = t.k local b = a t.k = {n = a.n + 1} "
         "s = s .. b.n .. a.n end return s, t.k.n",
         "('1122', 3)"},
        // Each binding lets go of the last reference to the table that held the value now bound.
        {"local s = 0 local node = {v = 1, next = {v = 2, next = {v = 3}}} for i = 1, 3 do "
         "local q = node s = s + q.v node = q.next end return s, node",
         "(6, nil)"},
    };
    for (const Case& c : cases) EXPECT_EQ(RunShown(c.code), c.result) << c.code;
}

}  // namespace
}  // namespace lua
