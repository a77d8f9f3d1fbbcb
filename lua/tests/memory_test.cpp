// Memory: values that nothing reaches are reclaimed, cycles included, and the syntax tree
// belongs to its chunk.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/testing/EngineTest.h"
#include "lua/LuaInterpreter.h"
#include "lua/tests/LuaTestSupport.h"
#include "lua/values/GcObject.h"
#include "lua/values/LuaRuntime.h"

namespace lua {
namespace {

using MemoryTest = engine::testing::EngineTest;

// Peak of live heap values seen by a host function the script calls now and then.
struct PeakProbe {
    std::size_t peak = 0;
    void Register(LuaTable& env) {
        env.RegisterFunction("probe", [this](LuaArgs) {
            peak = std::max(peak, Gc::LiveCount());
            return LuaNil::Nil;
        });
    }
};

TEST_F(MemoryTest, AMillionCyclesStayBounded) {
    Gc::Collect();
    std::size_t before = Gc::LiveCount();
    PeakProbe probe;
    {
        auto env = LuaInterpreter::CreateGlobalEnvironment();
        probe.Register(*env);
        // Each iteration's scope holds a closure that captured it, and a table that holds itself.
        LuaInterpreter::Interpret(
            "local i = 0 "
            "while i < 1000000 do "
            "  i = i + 1 "
            "  local function again() return again end "
            "  local t = {} t.self = t t.f = again "
            "  if i % 50000 == 0 then probe() end "
            "end",
            env);
    }
    EXPECT_LT(probe.peak, before + 100000) << "live values grew with the iterations";
    Gc::Collect();
    EXPECT_LE(Gc::LiveCount(), before + 16);
}

TEST_F(MemoryTest, CyclesThroughEnvironmentsAndClosuresAreFreed) {
    Gc::Collect();
    std::size_t before = Gc::LiveCount();
    for (int i = 0; i < 50; ++i) {
        auto env = LuaInterpreter::CreateGlobalEnvironment();
        // The environment holds functions whose scopes lead back to it, and itself under _G.
        LuaInterpreter::Interpret("function f() return g end function g() return f end t = {} t[t] = t", env);
    }
    Gc::Collect();
    EXPECT_LE(Gc::LiveCount(), before + 16);
}

TEST_F(MemoryTest, LiveRecordsAreCollectedOverRarelyAndCyclesAmongThemStillGo) {
    Gc::Collect();
    std::size_t before = Gc::LiveCount();
    std::size_t collections = Gc::CollectionCount();
    {
        auto env = LuaInterpreter::CreateGlobalEnvironment();
        // 200000 acyclic records that stay alive, with a self-holding table dropped every 10th.
        LuaInterpreter::Interpret(
            "records = {} "
            "for i = 1, 200000 do "
            "  records[i] = {Name = 'n', Age = i} "
            "  if i % 10 == 0 then local c = {} c.me = c end "
            "end",
            env);
        // Each run waits for as many new objects as survived the last: a handful of runs, not
        // one per fixed number of allocations.
        EXPECT_LE(Gc::CollectionCount() - collections, 5u);
        Gc::Collect();
        EXPECT_EQ(testing::Show(LuaInterpreter::Interpret("return #records + records[123456].Age", env)), "323456");
    }
    Gc::Collect();
    EXPECT_LE(Gc::LiveCount(), before + 16);
}

TEST_F(MemoryTest, BigTablesLeftAsCyclicGarbageBringTheNextCollectionSoon) {
    Gc::Collect();
    std::size_t collections = Gc::CollectionCount();
    auto env = LuaInterpreter::CreateGlobalEnvironment();
    // Few objects but much room each: counted by objects alone, twelve of them (19 MB) would
    // wait for thousands of allocations more.
    LuaInterpreter::Interpret("for k = 1, 12 do local t = {} t.me = t for i = 1, 100000 do t[i] = i end end", env);
    EXPECT_GE(Gc::CollectionCount() - collections, 5u);
}

// Empty tables dropped at once: tracked allocations of one slot each, nothing left behind.
void AllocateDropped(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) LuaTable::Make();
}

TEST_F(MemoryTest, ABulkBuildCountsAsLiveAndPutsTheNextCollectionOffByItsSize) {
    Gc::Collect();
    const std::size_t collections = Gc::CollectionCount();
    std::vector<GcPtr<LuaTable>> kept;
    {
        Gc::BulkBuild outer;
        {
            Gc::BulkBuild inner;  // nested: only the outermost end restarts the pacing
            for (int i = 0; i < 150000; ++i) kept.push_back(LuaTable::Make());
        }
        for (int i = 0; i < 150000; ++i) kept.push_back(LuaTable::Make());
        EXPECT_EQ(Gc::CollectionCount(), collections) << "no run inside the build";
    }
    const std::size_t threshold = Gc::Threshold();
    EXPECT_GE(threshold, 300000u);
    AllocateDropped(threshold - 10);
    EXPECT_EQ(Gc::CollectionCount(), collections) << "a run came before the heap grew by the build again";
    AllocateDropped(20);
    EXPECT_EQ(Gc::CollectionCount(), collections + 1);
    EXPECT_GE(Gc::Threshold(), 300000u) << "the kept tables survived";
}

TEST_F(MemoryTest, RepeatedBulkBuildsDoNotPutCyclicGarbageOffForEver) {
    Gc::Collect();
    const std::size_t before = Gc::LiveCount();
    const std::size_t collections = Gc::CollectionCount();
    for (int round = 0; round < 20; ++round) {
        {
            std::vector<GcPtr<LuaTable>> rows;  // built, then freed by their counts
            Gc::BulkBuild build;
            for (int i = 0; i < 20000; ++i) rows.push_back(LuaTable::Make());
        }
        for (int i = 0; i < 5000; ++i) {  // outside any build: tables that hold themselves
            auto t = LuaTable::Make();
            t->SetValue("me", LuaValue::From(t));
        }
    }
    EXPECT_GE(Gc::CollectionCount() - collections, 3u);
    EXPECT_LT(Gc::LiveCount(), before + 60000) << "cyclic garbage piled up across the builds";
    Gc::Collect();
    EXPECT_LE(Gc::LiveCount(), before + 16);
}

TEST_F(MemoryTest, LongChainsAreFreedWithoutRecursion) {
    {
        auto env = LuaInterpreter::CreateGlobalEnvironment();
        LuaInterpreter::Interpret("local l = nil for i = 1, 300000 do l = {next = l} end chain = l", env);
    }
    SUCCEED();  // freeing the chain did not overflow the stack
}

// Concatenation, the string library and table.concat all make their strings through the counted
// places; each run starts its count afresh, and without a limit nothing is counted.
TEST_F(MemoryTest, TheStringByteBudgetStopsScriptsThatBuildLongTexts) {
    LuaRuntime::SetStringByteLimit(64 * 1024);
    const char* overspending[] = {
        "local s = 'x' for i = 1, 23 do s = s .. s end",
        "local s = '' for i = 1, 5000 do s = s .. 'y' end",
        "local s = string.rep('z', 100000)",
        "local t = {} for i = 1, 2000 do t[i] = 'abcdefghijklmnopqrstuvwxyz0123456789' end local s = table.concat(t)",
    };
    for (const char* code : overspending) {
        const std::string error = testing::ErrorOf(code);
        EXPECT_NE(error.find("budget of 65536 bytes"), std::string::npos) << code << ": " << error;
    }
    for (int run = 0; run < 3; ++run)  // within the budget, again and again
        EXPECT_EQ(testing::Show(testing::Run("local s = 'x' for i = 1, 14 do s = s .. s end return #s")), "16384");
    LuaRuntime::SetStringByteLimit(0);
    EXPECT_EQ(testing::Show(testing::Run("local s = 'x' for i = 1, 20 do s = s .. s end return #s")), "1048576");
}

TEST_F(MemoryTest, HeldValuesSurviveCollection) {
    auto env = LuaInterpreter::CreateGlobalEnvironment();
    LuaValue kept = LuaInterpreter::Interpret("local t = {} t.me = t t.n = 7 return t", env);
    LuaValue fn = LuaInterpreter::Interpret("local x = 41 local function f() x = x + 1 return x end return f", env);
    Gc::Collect();
    EXPECT_EQ(kept.AsTable()->GetValue("n").Number(), 7);
    EXPECT_EQ(fn.AsFunction()->Invoke({}).Number(), 42);
}

TEST_F(MemoryTest, ACallsLocalsSurviveACollectionDuringTheCall) {
    // Calls of functions that make no closure keep their locals off the collector's books: a
    // collection in the middle of the call must still see them as held, cycles included, and a
    // function dropping the last other reference to itself runs to its end.
    auto env = LuaInterpreter::CreateGlobalEnvironment();
    env->RegisterFunction("collect", [](LuaArgs) {
        Gc::Collect();
        return LuaNil::Nil;
    });
    const char* text =
        "local function inner(a) local t = {a} t.self = t collect() return t.self[1] end "
        "local function outer(n) local u = {n = n} do local v = {u} collect() u = v[1] end "
        "  return inner(u.n) + u.n end "
        "function gone(x) gone = nil collect() local y = {x} collect() return y[1] end "
        "return outer(20) + gone(2)";
    EXPECT_EQ(testing::Show(LuaInterpreter::Interpret(text, env)), "42");
}

TEST_F(MemoryTest, FunctionsKeepTheirBodiesAfterTheChunkIsGone) {
    auto env = LuaInterpreter::CreateGlobalEnvironment();
    LuaInterpreter::Interpret("function later(a) return a * 2 end", env);  // its chunk is dropped here
    LuaInterpreter::Parse("x = {1, 2, 3}");                                // the shared parser starts over
    EXPECT_EQ(testing::Show(LuaInterpreter::Interpret("return later(21)", env)), "42");
}

}  // namespace
}  // namespace lua
