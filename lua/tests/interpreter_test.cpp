// The interpreter entry: environments, results of a run, syntax errors, and the limits that keep
// any script from hanging or crashing the host.

#include <string>

#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/testing/EngineTest.h"
#include "lua/LuaTexts.h"
#include "lua/tests/LuaTestSupport.h"
#include "lua/values/LuaRuntime.h"

namespace lua {
namespace {

using testing::ErrorOf;
using testing::RunShown;
using testing::Show;

// The step limit is set through a static call on LuaRuntime, not on an environment, so a value set
// by one test would still hold in the next one.
class InterpreterTest : public engine::testing::EngineTest {
protected:
    void TearDown() override {
        // Runs even when a test stops early at a fatal check. 0 lifts the limit, as the 20000-pass
        // loop in AStepBudgetStopsEndlessLoops shows.
        LuaRuntime::SetStepLimit(0);
        EngineTest::TearDown();
    }
};

TEST_F(InterpreterTest, ResultsOfARun) {
    EXPECT_EQ(RunShown(""), "<absent>");
    EXPECT_EQ(RunShown("-- nothing but a comment"), "<absent>");
    EXPECT_EQ(RunShown("x = 1"), "<absent>");
    EXPECT_EQ(RunShown("return"), "<absent>");  // no values
    EXPECT_EQ(RunShown("return ..."), "<absent>");
    EXPECT_EQ(RunShown("return 1, 2"), "(1, 2)");
    // Checks the value itself, since the shown text alone would not prove that both results travel
    // in one multi-value.
    EXPECT_TRUE(lua::testing::Run("return 1, 2").IsMultiValue());
    EXPECT_EQ(RunShown("local function f() end return f()"), "<absent>");
    // Inside a loop, break ends just that loop, so the return after it still runs.
    EXPECT_EQ(RunShown("while true do break end return 3"), "3");
    EXPECT_EQ(RunShown("break return 3"), "<absent>");  // a break outside loops ends the chunk
}

TEST_F(InterpreterTest, EnvironmentsKeepTheirGlobals) {
    auto env = LuaInterpreter::CreateGlobalEnvironment();
    LuaInterpreter::Interpret("score = 10 local kept = 'yes'", env);
    // A local declared at the top level of a chunk outlives its run: the second run on the same
    // environment still reads kept.
    EXPECT_EQ(Show(LuaInterpreter::Interpret("return score, kept", env)), "(10, 'yes')");
    EXPECT_EQ(RunShown("return score"), "nil");  // a new environment each time
    // Raw equality means _G is the environment table itself, not a copy, so a global can be
    // reached through either.
    EXPECT_TRUE(env->GetValue("_G").RawEquals(LuaValue::From(env)));
    EXPECT_EQ(Show(LuaInterpreter::Interpret("return _G.score", env)), "10");
    for (const char* library : {"string", "table", "io", "file", "math", "os"})
        EXPECT_TRUE(env->GetValue(library).IsTable()) << library;
    // Changes made before an error stay.
    EXPECT_THROW(LuaInterpreter::Interpret("before = 1 nothing()", env), LuaError);
    EXPECT_EQ(Show(env->GetValue("before")), "1");
}

TEST_F(InterpreterTest, SyntaxErrorsAreArgumentErrorsWithLineAndColumn) {
    auto env = LuaInterpreter::CreateGlobalEnvironment();
    try {
        LuaInterpreter::Interpret("x = 1\nif x > then\nend", env);
        // Without this, a text that parsed without error would let the test pass unnoticed.
        FAIL() << "no error";
    } catch (const LuaError& e) {
        EXPECT_EQ(e.kind(), LuaErrorKind::Argument);
        std::string m = e.what();
        // rfind from position 0 can match only at the start, so this is a starts-with test.
        EXPECT_EQ(m.rfind(texts::kParseErrorPrefix, 0), 0u) << m;
        // The position is where the if statement begins, not the unexpected then at column 8.
        EXPECT_NE(m.find("Line 2, column 1"), std::string::npos) << m;
    }
    EXPECT_TRUE(env->GetValue("x").IsNil());  // nothing ran
}

TEST_F(InterpreterTest, RunFileOnlyWarns) {
    // Has to exist before RunFile is called, so that it is there to catch the warning.
    engine::LogCapture log;
    EXPECT_TRUE(LuaInterpreter::RunFile("/etc/passwd").IsNil());
    EXPECT_TRUE(log.contains(engine::LogType::Warning, texts::kRunFileWarning));
}

TEST_F(InterpreterTest, SetmetatableGivesBackItsTable) {
    // t holds whatever setmetatable returned, so reading hp works only if that is the table with
    // its new metatable.
    EXPECT_EQ(RunShown("local mt = {__index = {hp = 3}} local t = setmetatable({}, mt) return t.hp"), "3");
    EXPECT_EQ(RunShown("local t = setmetatable({}, {}) setmetatable(t, nil) return getmetatable(t)"), "nil");
    EXPECT_EQ(RunShown("local mt = {} local t = setmetatable({}, mt) return getmetatable(t) == mt"), "true");
}

TEST_F(InterpreterTest, RunawayRecursionIsALuaError) {
    // The call is in tail position, yet it still counts towards the depth; otherwise this would
    // loop without end.
    std::string e = ErrorOf("local function f(n) return f(n + 1) end return f(1)");
    EXPECT_NE(e.find("nested deeper"), std::string::npos) << e;
    // The error must unwind every level it passes, or later runs would start with less depth to
    // use.
    EXPECT_EQ(LuaRuntime::CallDepth(), 0);
    // Recursion within the bound works, and the interpreter is usable after the error.
    EXPECT_EQ(RunShown("local function f(n) if n == 0 then return 0 end return 1 + f(n - 1) end return f(150)"), "150");
    // A metamethod loop is bounded the same way.
    EXPECT_NE(ErrorOf("local t = {} t.__add = function(a, b) return a + b end setmetatable(t, t) return t + 1"), "");
}

TEST_F(InterpreterTest, AStepBudgetStopsEndlessLoops) {
    LuaRuntime::SetStepLimit(10000);
    for (const char* endless : {"while true do end", "repeat until false", "for i = 2, 1, 0 do end",
                                "local function f() while true do local x = 1 end end f()"})
        EXPECT_NE(ErrorOf(endless), "") << endless;
    // The loops above have used up their 10000 steps, so a budget shared between runs would fail
    // here at once. The sum is 100 * 101 / 2 = 5050.
    EXPECT_EQ(RunShown("local n = 0 for i = 1, 100 do n = n + i end return n"), "5050");  // each run has its budget
    EXPECT_EQ(RunShown("local n = 0 for i = 1, 100 do n = n + i end return n"), "5050");
    LuaRuntime::SetStepLimit(0);
    // 20000 passes would overrun the earlier limit of 10000, which proves that 0 removed it.
    EXPECT_EQ(RunShown("local n = 0 while n < 20000 do n = n + 1 end return n"), "20000");
}

TEST_F(InterpreterTest, HostErrorsLeaveAsLuaErrors) {
    auto env = LuaInterpreter::CreateGlobalEnvironment();
    env->RegisterFunction("explode", [](LuaArgs) -> LuaValue { throw std::out_of_range("host failure"); });
    try {
        LuaInterpreter::Interpret("explode()", env);
        FAIL();
    } catch (const LuaError& e) {
        EXPECT_EQ(e.kind(), LuaErrorKind::Host);
        // The host's message arrives unchanged, with no prefix or position added.
        EXPECT_STREQ(e.what(), "host failure");
    }
}

TEST_F(InterpreterTest, DialogueConditionsAndScripts) {
    auto env = LuaInterpreter::CreateGlobalEnvironment();
    LuaInterpreter::Interpret(
        "Variable = {Gold = 12} Actor = {Player = {Visited = true}} Dialog = {[3] = {SimStatus = {[5] = "
        "'WasDisplayed'}}}",
        env);
    EXPECT_EQ(Show(LuaInterpreter::Interpret("return Variable[\"Gold\"] >= 10", env)), "true");
    EXPECT_EQ(Show(LuaInterpreter::Interpret("return Actor[\"Player\"].Visited == true", env)), "true");
    EXPECT_EQ(Show(LuaInterpreter::Interpret("return Dialog[3].SimStatus[5] == \"WasDisplayed\"", env)), "true");
    // Must follow the reads above, which share this environment: Gold drops from 12 to 2, and the
    // >= 10 condition would then be false.
    LuaInterpreter::Interpret("Variable[\"Gold\"] = Variable[\"Gold\"] - 10; Actor.Player.Visited = false", env);
    EXPECT_EQ(Show(LuaInterpreter::Interpret("return Variable.Gold, Actor.Player.Visited", env)), "(2, false)");
}

}  // namespace
}  // namespace lua
