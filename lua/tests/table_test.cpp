// Tables: list and hash parts, key order, lookups by name, metatable fallback, list operations,
// sorting and enumeration.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/testing/EngineTest.h"
#include "lua/LuaInterpreter.h"
#include "lua/tests/LuaTestSupport.h"
#include "lua/values/LuaString.h"
#include "lua/values/LuaTable.h"

namespace lua {
namespace {

using testing::RunShown;
using testing::Show;
using TableTest = engine::testing::EngineTest;

LuaValue num(double d) { return LuaValue::FromNumber(d); }
LuaValue str(const char* s) { return LuaValue::FromString(s); }

std::string keysOf(LuaTable& t) {
    std::string out;
    for (const LuaValue& k : t.KeyList()) out += (out.empty() ? "" : " ") + k.ToString();
    return out;
}

TEST_F(TableTest, ConsecutiveKeysGoToTheListPartAndOthersToTheHashPart) {
    auto t = LuaTable::Make();
    t->SetEntry(num(1), num(10));
    t->SetEntry(num(2), num(20));
    EXPECT_EQ(t->Length(), 2);
    EXPECT_EQ(t->Count(), 0);
    t->SetEntry(num(4), num(30));
    EXPECT_EQ(t->Count(), 1);
    t->SetEntry(num(2.5), num(1));
    t->SetEntry(num(3.0), num(33));  // 3.0 is the whole number 3: appended, and 4 follows it in
    EXPECT_EQ(t->Length(), 4);
    EXPECT_EQ(t->Count(), 1);
    EXPECT_EQ(keysOf(*t), "1 2 3 4 2.5");
    // A nil is no entry: at Length + 1 it changes nothing, inside the list it leaves a hole, at
    // the end it takes the list back to its last value.
    t->SetEntry(num(5), LuaNil::Nil);
    EXPECT_EQ(t->Length(), 4);
    t->SetEntry(num(2), LuaNil::Nil);
    EXPECT_EQ(t->Length(), 4);
    EXPECT_FALSE(t->ContainsKey(num(2)));
    EXPECT_EQ(keysOf(*t), "1 3 4 2.5");
    t->SetEntry(num(4), LuaNil::Nil);
    t->SetEntry(num(3), LuaNil::Nil);
    EXPECT_EQ(t->Length(), 1);
}

TEST_F(TableTest, AFillKeepsThePlacesOfItsNils) {
    // Append places a constructor's or a copy's elements: a nil is a hole the next one comes
    // after, and nils at the end are no entries.
    auto t = LuaTable::Make();
    for (const LuaValue& v : {LuaValue(LuaNil::Nil), num(2), LuaValue(LuaNil::Nil), num(4), LuaValue(LuaNil::Nil)})
        t->Append(v);
    EXPECT_EQ(t->Length(), 4);
    EXPECT_EQ(Show(t->GetValue(num(4))), "4");
    EXPECT_EQ(keysOf(*t), "2 4");
    // Any other store ends the fill: the next index is 5.
    t->SetEntry(num(5), num(5));
    t->Append(num(6));
    EXPECT_EQ(t->Length(), 6);
    EXPECT_EQ(Show(t->GetValue(num(6))), "6");
}

TEST_F(TableTest, HashKeysThatFollowTheListJoinIt) {
    auto t = LuaTable::Make();
    t->SetEntry(num(3), str("c"));
    t->SetEntry(num(5), str("e"));
    t->SetEntry(num(1), str("a"));
    EXPECT_EQ(t->Length(), 1);
    t->SetEntry(num(2), str("b"));  // 3 follows in; 5 waits for 4
    EXPECT_EQ(t->Length(), 3);
    EXPECT_EQ(t->Count(), 1);
    t->Append(str("d"));
    EXPECT_EQ(t->Length(), 5);
    EXPECT_EQ(t->Count(), 0);
    EXPECT_EQ(keysOf(*t), "1 2 3 4 5");
    std::vector<std::string> seen;
    LuaValue k = LuaNil::Nil;
    for (int guard = 0; guard < 10; ++guard) {
        auto [key, value] = t->Next(k);
        if (key.IsNil()) break;
        seen.push_back(key.ToString() + "=" + value.ToString());
        k = key;
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"1=a", "2=b", "3=c", "4=d", "5=e"}));
}

TEST_F(TableTest, NilsAreNoEntries) {
    struct Case {
        const char* code;
        const char* result;
    };
    const Case cases[] = {
        {"local t = {1, 2, 3} t[#t] = nil local a = #t t[#t + 1] = nil return a, #t", "(2, 2)"},
        {"local t = {1, 2, 3} t[2] = nil t[3] = nil return #t", "1"},
        {"return #{1, nil, 3}, #{1, 2, nil}, #{nil, nil, 3}, ({nil, nil, 3})[3]", "(3, 2, 3, 3)"},
        {"local t = {1, nil, 3} local n = 0 for _ in ipairs(t) do n = n + 1 end return n", "1"},
        {"local t = {1, nil, 3, x = nil, y = 2} local s = '' for k in pairs(t) do s = s .. k end return s", "'13y'"},
        {"local t = {} t[1] = nil t[2] = nil local a = #t t[1] = 'x' return a, #t", "(0, 1)"},
        // A traversal may clear what it visits, in either part.
        {"local t = {10, 20, 30, a = 1, b = 2, c = 3} local n = 0 "
         "for k in pairs(t) do t[k] = nil n = n + 1 end return n, next(t)",
         "(6, nil)"},
        {"local t = {a = 1, b = 2, c = 3, d = 4} local n = 0 "
         "for k in pairs(t) do if k ~= 'c' then t[k] = nil end n = n + 1 end return n, t.c, next(t, 'c')",
         "(4, 3, nil)"},
    };
    for (const Case& c : cases) EXPECT_EQ(RunShown(c.code), c.result) << c.code;
}

TEST_F(TableTest, HashOrderReusesTheLastFreedPositionFirst) {
    auto t = LuaTable::Make();
    for (const char* k : {"a", "b", "c", "d"}) t->SetValue(k, num(1));
    t->SetValue("b", LuaNil::Nil);
    t->SetValue("c", LuaNil::Nil);
    t->SetValue("e", num(1));  // takes c's position
    t->SetValue("f", num(1));  // then b's
    t->SetValue("g", num(1));
    EXPECT_EQ(keysOf(*t), "a f e d g");
}

TEST_F(TableTest, NamesFindStringKeysAndNumberKeysByTheirText) {
    auto t = LuaTable::Make();
    t->SetEntry(num(7), str("seven"));  // beyond Length + 1: a hash key
    t->SetEntry(str("8"), str("eight"));
    EXPECT_EQ(Show(t->GetValue("7")), "'seven'");
    EXPECT_EQ(Show(t->GetKey("7")), "7");
    // A read by index finds the number key alone: t[8] and t["8"] are two keys.
    EXPECT_EQ(Show(t->GetValueAt(7)), "'seven'");
    EXPECT_TRUE(t->GetValueAt(8).IsNil());
    // A number key earlier in entry order wins over a string key with the same text.
    t->SetEntry(str("7"), str("string seven"));
    EXPECT_EQ(Show(t->GetValue("7")), "'seven'");
    t->SetValue("7", str("renamed"));
    EXPECT_EQ(Show(t->GetValue(num(7))), "'renamed'");
    // GetValueAt reads what the table holds: no metatable is asked, with a hash part or without.
    auto plain = LuaTable::Make();
    auto meta = LuaTable::Make();
    meta->RegisterFunction("__index", [](LuaArgs) { return LuaValue::FromString("fallback"); });
    plain->SetMetaTable(meta);
    EXPECT_TRUE(plain->GetValueAt(5).IsNil());
    plain->SetValue("x", num(1));
    EXPECT_TRUE(plain->GetValueAt(5).IsNil());
    EXPECT_EQ(Show(plain->GetValue("y")), "'fallback'");
}

TEST_F(TableTest, ScopesReadFromTheirParentAndStoreInThemselves) {
    auto parent = LuaTable::Make();
    parent->SetValue("x", num(1));
    auto scope = LuaTable::MakeScope(parent);
    EXPECT_EQ(Show(scope->GetValue("x")), "1");
    scope->SetValue("y", num(2));
    EXPECT_TRUE(parent->GetValue("y").IsNil());
    EXPECT_FALSE(scope->ContainsKey(str("x")));
    // Asked for, the scope's metatable is a real one pointing both ways at the parent.
    GcPtr<LuaTable> meta = scope->MetaTable();
    ASSERT_TRUE(meta);
    EXPECT_TRUE(meta->GetValue("__index").RawEquals(LuaValue::From(parent)));
    EXPECT_TRUE(meta->GetValue("__newindex").RawEquals(LuaValue::From(parent)));
    EXPECT_EQ(Show(scope->GetValue("x")), "1");
}

// A handle remembers where its entry's value lies: any change that moves the entries (a new key,
// room taken with Reserve, a removal) must make every handle stale, or it would read freed memory.
TEST_F(TableTest, HandlesGoStaleWhenTheEntriesMove) {
    auto t = LuaTable::Make();
    t->SetValue("k", num(1));
    GcPtr<LuaString> k = LuaString::Intern("k");
    LuaTable::NameHandle handle;
    ASSERT_NE(t->FieldEntry(*k, handle), nullptr);
    LuaValue tv = LuaValue::From(t);
    ASSERT_NE(LuaTable::HeldEntry(tv, handle), nullptr);
    EXPECT_EQ(LuaTable::HeldEntry(LuaValue::From(LuaTable::Make()), handle), nullptr);  // another table
    EXPECT_EQ(LuaTable::HeldEntry(num(1), handle), nullptr);
    t->Reserve(0, 200);  // the entries move to a larger block
    EXPECT_EQ(LuaTable::HeldEntry(tv, handle), nullptr);
    const LuaValue* v = t->FieldEntry(*k, handle);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(Show(*v), "1");
    ASSERT_NE(LuaTable::HeldEntry(tv, handle), nullptr);
    t->SetValue("other", num(2));
    EXPECT_EQ(LuaTable::HeldEntry(tv, handle), nullptr);
    ASSERT_NE(t->FieldEntry(*k, handle), nullptr);
    t->RemoveName("other");
    EXPECT_EQ(LuaTable::HeldEntry(tv, handle), nullptr);
    // A stored value changes no layout: the handle reads the new value where it stands.
    ASSERT_NE(t->FieldEntry(*k, handle), nullptr);
    t->SetValue("k", num(3));
    ASSERT_NE(LuaTable::HeldEntry(tv, handle), nullptr);
    EXPECT_EQ(Show(*LuaTable::HeldEntry(tv, handle)), "3");
}

TEST_F(TableTest, MetatableFallbackThroughTablesAndFunctions) {
    auto base = LuaTable::Make();
    base->SetValue("speed", num(3));
    auto meta = LuaTable::Make();
    meta->SetValue("__index", LuaValue::From(base));
    auto t = LuaTable::Make();
    t->SetMetaTable(meta);
    EXPECT_EQ(Show(t->GetValue(str("speed"))), "3");
    EXPECT_TRUE(t->GetHashEntry(str("speed")).IsNil());
    // A loop of __index tables ends with an error, not a hang.
    auto loop = LuaTable::Make();
    auto loopMeta = LuaTable::Make();
    loopMeta->SetValue("__index", LuaValue::From(loop));
    loop->SetMetaTable(loopMeta);
    EXPECT_THROW(loop->GetValue(str("x")), LuaError);
}

TEST_F(TableTest, ListOperations) {
    auto t = LuaTable::Make();
    EXPECT_THROW(t->RemoveAt(1), LuaError);
    EXPECT_FALSE(t->RemoveValue(num(1)));
    t->InsertAt(1, num(1));
    t->Append(num(2));
    t->Append(num(1));
    t->InsertAt(2, num(9));
    EXPECT_THROW(t->InsertAt(6, num(0)), LuaError);
    EXPECT_THROW(t->InsertAt(0, num(0)), LuaError);
    EXPECT_TRUE(t->RemoveValue(num(1)));  // only the first
    std::string list;
    for (const LuaValue& v : t->ListPart()) list += v.ToString() + " ";
    EXPECT_EQ(list, "9 2 1 ");
    t->RemoveAt(1);
    EXPECT_EQ(t->Length(), 2);
}

TEST_F(TableTest, SortingByDefaultAndByAFunction) {
    auto t = LuaTable::Make();
    for (double d : {3.0, 1.0, std::nan(""), 2.0}) t->Append(num(d));
    t->Sort();
    std::string out;
    for (const LuaValue& v : t->ListPart()) out += v.ToString() + " ";
    EXPECT_EQ(out, "NaN 1 2 3 ");
    // Strings in the culture's order (case only breaks ties, small first), unlike < which is ordinal.
    auto words = LuaTable::Make();
    for (const char* w : {"b", "B", "a", "A"}) words->Append(str(w));
    words->Sort();
    out.clear();
    for (const LuaValue& v : words->ListPart()) out += v.Text() + " ";
    EXPECT_EQ(out, "a A b B ");
    // The comparator answers whether a comes before b: "less than" sorts from smallest to largest.
    auto env = LuaInterpreter::CreateGlobalEnvironment();
    LuaInterpreter::Interpret("t = {3, 1, 4, 1, 5}", env);
    LuaTable* sorted = env->GetValue("t").AsTable();
    sorted->Sort(LuaInterpreter::Interpret("return function(a, b) return a < b end", env));
    out.clear();
    for (const LuaValue& v : sorted->ListPart()) out += v.ToString() + " ";
    EXPECT_EQ(out, "1 1 3 4 5 ");
}

TEST_F(TableTest, SortingStaysInsideTheListWhateverTheComparatorDoes) {
    auto env = LuaInterpreter::CreateGlobalEnvironment();
    LuaInterpreter::Interpret("t = {} for i = 1, 200 do t[i] = (i * 7919) % 211 end n = 0", env);
    LuaTable* t = env->GetValue("t").AsTable();
    // Inconsistent answers, and a comparator that shrinks the list while it is being sorted.
    t->Sort(LuaInterpreter::Interpret("return function(a, b) n = n + 1 return n % 3 == 0 end", env));
    EXPECT_EQ(t->Length(), 200);
    t->Sort(LuaInterpreter::Interpret("return function(a, b) if #t > 10 then t[#t] = nil end return a < b end", env));
    EXPECT_LE(t->Length(), 200);
    for (const LuaValue& v : t->ListPart()) EXPECT_TRUE(v.IsNumber());
}

TEST_F(TableTest, ChangingTheHashPartDuringEnumerationRaisesAtTheNextStep) {
    auto t = LuaTable::Make();
    t->Append(num(1));
    t->SetValue("a", num(1));
    t->SetValue("b", num(1));
    LuaTable::KeyEnumerator e = t->Keys();
    ASSERT_TRUE(e.MoveNext());  // list index 1
    ASSERT_TRUE(e.MoveNext());  // a
    t->SetValue("c", num(1));
    EXPECT_THROW(e.MoveNext(), LuaError);
    // Appending to the list while enumerating it is fine: the length is read at each step.
    auto list = LuaTable::Make();
    list->Append(num(1));
    LuaTable::KeyEnumerator le = list->Keys();
    int steps = 0;
    while (le.MoveNext() && steps < 10)
        if (++steps < 3) list->Append(num(steps));
    EXPECT_EQ(steps, 3);
}

TEST_F(TableTest, TextOfATableIsItsIdentityUnlessTostringSaysOtherwise) {
    auto a = LuaTable::Make();
    auto b = LuaTable::Make();
    EXPECT_EQ(a->ToString(), a->ToString());
    EXPECT_NE(a->ToString(), b->ToString());
    EXPECT_EQ(a->ToString().rfind("table: ", 0), 0u);
    EXPECT_EQ(RunShown("local t = setmetatable({}, {__tostring = function(t) return 'named' end}) return t .. ''"),
              "<absent>");  // concatenation takes strings and numbers only
    auto meta = LuaTable::Make();
    meta->RegisterFunction("__tostring", [](LuaArgs) { return LuaValue::FromString("named"); });
    a->SetMetaTable(meta);
    EXPECT_EQ(a->ToString(), "named");
}

TEST_F(TableTest, AnAbsentKeyIsAnErrorOnceThereIsAHashPart) {
    auto t = LuaTable::Make();
    EXPECT_TRUE(t->GetValue(LuaValue::Absent()).IsNil());
    EXPECT_THROW(t->SetEntry(LuaValue::Absent(), num(1)), LuaError);
    t->SetValue("x", num(1));
    EXPECT_THROW(t->GetValue(LuaValue::Absent()), LuaError);
    // A nil key with a value is kept like any other key; reading by nil still gives nil.
    t->SetEntry(LuaNil::Nil, num(5));
    EXPECT_EQ(t->Count(), 2);
    EXPECT_TRUE(t->GetValue(LuaNil::Nil).IsNil());
}

TEST_F(TableTest, ConstructorsOfEverySizeKeepEntryOrderLengthAndLookups) {
    const std::string order = "local s = '' for k, v in pairs(t) do s = s .. k .. '=' .. tostring(v) .. ' ' end ";
    struct Case {
        const char* code;
        const char* shown;
    };
    const Case cases[] = {
        {"local t = {a = 1, b = 2, a = 3} ", "('a=3 b=2 ', 0)"},
        {"local t = {a = nil, b = 1, c = nil} ", "('b=1 ', 0)"},
        // Past the plain-scan size: the buckets are made for all of the fields at once.
        {"local t = {k1 = 1, k2 = 2, k3 = 3, k4 = 4, k5 = 5, k6 = 6, k7 = 7, k8 = 8, k9 = 9, k10 = 10, "
         "k11 = 11, k12 = 12, k13 = 13} t.k14 = 14 t.k2 = nil ",
         "('k1=1 k3=3 k4=4 k5=5 k6=6 k7=7 k8=8 k9=9 k10=10 k11=11 k12=12 k13=13 k14=14 ', 0)"},
        {"local function f() return 7, 8, 9 end local t = {f(), f(), [10] = 'x', y = 'y'} ",
         "('1=7 2=7 10=x y=y ', 2)"},  // only a call that is the last field gives all
        {"local function f() return 7, 8, 9 end local t = {[10] = 'x', f(), f()} ", "('1=7 2=7 3=8 4=9 10=x ', 4)"},
        {"local t = {[1] = 'a', [2] = 'b', n = 2, [3.5] = 'c'} ", "('1=a 2=b n=2 3.5=c ', 2)"},
        {"local t = {} t[1] = 'a' ", "('1=a ', 1)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunShown(std::string(c.code) + order + "return s, #t"), c.shown) << c.code;
    EXPECT_EQ(RunShown("local t = {k1 = 1, k2 = 2, k3 = 3, k4 = 4, k5 = 5, k6 = 6, k7 = 7, k8 = 8, k9 = 9, k10 = 10} "
                       "return t.k10 + t.k1, t.k11"),
              "(11, nil)");
}

TEST_F(TableTest, APairsLoopOverManyEntriesIsLinear) {
    // Quadratic re-enumeration would take minutes here.
    EXPECT_EQ(RunShown("local t = {} for i = 1, 100000 do t['k' .. i] = i end "
                       "local n, sum = 0, 0 for k, v in pairs(t) do n = n + 1 sum = sum + v end return n, sum"),
              "(100000, 5000050000)");
    EXPECT_EQ(RunShown("local t = {10, 20, x = 1} local keys = '' for k in pairs(t) do keys = keys .. k end "
                       "local n = 0 for i, v in ipairs(t) do n = n + 1 end return keys, n"),
              "('12x', 2)");
}

}  // namespace
}  // namespace lua
