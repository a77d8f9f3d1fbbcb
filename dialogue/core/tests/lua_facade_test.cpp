/*
 * Covers the static Lua facade: running code, evaluating conditions, converting results,
 * registering C++ functions, caching parsed chunks and resetting. Chunks share one environment, so
 * a global set by one Run is visible to the next until a reset. The fixture's log capture shows
 * which failures were reported, and tests clear it between steps so that each count belongs to one
 * step.
 */
#include <gtest/gtest.h>

#include <string>

#include "dialogue/core/lua/ExpressionTools.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "lua/values/LuaError.h"

namespace dialogue {
namespace {

using engine::LogType;

class LuaFacade : public engine::testing::EngineTest {
protected:
    engine::LogCapture log;
};

TEST_F(LuaFacade, EmptyOrMissingCodeGivesNoValueLogsNothingAndLeavesWasInvoked) {
    // Creating the environment up front shows that its mere existence does not count as an
    // invocation; WasInvoked turns true with the first real chunk.
    Lua::Environment();
    for (OptionalText code : {OptionalText(""), OptionalText()}) {
        // Even with debug logging and exceptions both switched on, blank code neither logs nor
        // throws.
        const Lua::Result r = Lua::Run(code, true, true);
        EXPECT_FALSE(r.HasReturnValue());
        EXPECT_EQ(r.AsString(), "");
        EXPECT_FALSE(r.AsBool());
        EXPECT_EQ(r.AsInt(), 0);
        EXPECT_FALSE(r.luaTable.IsValid());
    }
    EXPECT_FALSE(Lua::WasInvoked());
    EXPECT_EQ(log.count(), 0);

    Lua::Run("x = 1");
    EXPECT_TRUE(Lua::WasInvoked());
}

TEST_F(LuaFacade, ConditionsReadBlankAsTrueAndFailuresAsFalse) {
    Lua::Run("x = 1; y = false");
    struct Case {
        OptionalText condition;
        bool expected;
        bool logsError;
    };
    // An undefined variable is nil and simply reads as false, whereas the incomplete x == fails to
    // parse and gives false plus one logged error.
    const Case cases[] = {
        {OptionalText(), true, false},
        {"", true, false},
        {"  \t ", true, false},
        {"undefinedVar", false, false},
        {"x == 1", true, false},
        {"x == 2", false, false},
        {"x == 1 and not y", true, false},  // a negation may follow `and`
        {"x == 1 and (not y)", true, false},
        {"x ==", false, true},
        {"'TRUE'", true, false},  // the true word in any case
    };
    for (const Case& c : cases) {
        log.clear();
        // value_or keeps the failure message printable for the case without a condition.
        EXPECT_EQ(Lua::IsTrue(c.condition), c.expected) << c.condition.value_or("(none)");
        EXPECT_EQ(log.count(LogType::Error), c.logsError ? 1 : 0) << c.condition.value_or("(none)");
    }
}

TEST_F(LuaFacade, FailuresAreLoggedWithTheCodeAndPassedOnOnlyWhenAsked) {
    const Lua::Result swallowed = Lua::Run("error('boom')");
    EXPECT_FALSE(swallowed.HasReturnValue());
    ASSERT_EQ(log.count(LogType::Error), 1);
    const std::string message = log.messages(LogType::Error)[0];
    EXPECT_EQ(message.rfind(std::string(LogPrefix), 0), 0u) << message;
    EXPECT_NE(message.find("error('boom')"), std::string::npos);
    EXPECT_NE(message.find("boom"), std::string::npos);

    log.clear();
    // The third argument lets the exception through, but the error is still logged once before it
    // reaches the caller.
    EXPECT_THROW(Lua::Run("error('again')", false, true), lua::LuaError);
    EXPECT_EQ(log.count(LogType::Error), 1);
    EXPECT_THROW(Lua::IsTrue("undefinedFn()", false, true), lua::LuaError);

    log.clear();
    Lua::setSuppressErrorLogging(true);
    // Suppression affects the logging alone: the failed run still has no value and the failed
    // condition still reads as false.
    EXPECT_FALSE(Lua::Run("error('quiet')").HasReturnValue());
    EXPECT_FALSE(Lua::IsTrue("undefinedFn()"));
    EXPECT_EQ(log.count(), 0);
}

TEST_F(LuaFacade, DebugRunsLogTheirCodeAtInformationLevel) {
    Lua::Run("a = 1", true);
    ASSERT_EQ(log.count(LogType::Log), 1);
    EXPECT_NE(log.messages(LogType::Log)[0].find("a = 1"), std::string::npos);
    log.clear();
    Lua::Run("a = 2");
    EXPECT_EQ(log.count(), 0);
}

TEST_F(LuaFacade, ResultsReadTheirValueThroughItsText) {
    struct Case {
        const char* code;
        std::string text;
        bool asBool;
        int asInt;
        float asFloat;
    };
    // Conversions look at the text, not at Lua's own truth rules: 7 is true in Lua, but its text
    // is not the word true, so AsBool gives false. Text that is no number reads as 0.
    const Case cases[] = {
        {"return 7", "7", false, 7, 7.0f},
        {"return 7.5", "7.5", false, 0, 7.5f},  // not a whole number: AsInt reads 0
        {"return '2.5'", "2.5", false, 0, 2.5f},
        {"return 'TRUE'", "TRUE", true, 0, 0.0f},
        {"return true", "true", true, 0, 0.0f},
        {"return false", "false", false, 0, 0.0f},
        {"return nil", "nil", false, 0, 0.0f},  // nil is a value, with the interpreter's text
        {"return 'seven'", "seven", false, 0, 0.0f},
    };
    for (const Case& c : cases) {
        const Lua::Result r = Lua::Run(c.code);
        EXPECT_TRUE(r.HasReturnValue()) << c.code;
        EXPECT_EQ(r.AsString(), c.text) << c.code;
        EXPECT_EQ(r.AsBool(), c.asBool) << c.code;
        EXPECT_EQ(r.AsInt(), c.asInt) << c.code;
        EXPECT_FLOAT_EQ(r.AsFloat(), c.asFloat) << c.code;
        EXPECT_FALSE(r.IsTable());
    }
    const Lua::Result table = Lua::Run("return {10, 20}");
    EXPECT_TRUE(table.IsTable());
    EXPECT_EQ(table.luaTable.Count(), 2);
    // An assignment returns nothing at all, unlike return nil above, which counts as having a
    // value.
    EXPECT_FALSE(Lua::Run("x = 1").HasReturnValue());
    EXPECT_FALSE(Lua::NoResult.HasReturnValue());
}

std::string Greet(const std::string& name) { return "hello " + name; }
float Twice(float x) { return 2 * x; }

TEST_F(LuaFacade, RegisteredFunctionsAreCalledAndADuplicateNameKeepsTheFirst) {
    Lua::RegisterFunction("Greet", {}, ExpressionTools::GetMethodInfo(&Greet));
    EXPECT_EQ(Lua::Run("return Greet('Ann')").AsString(), "hello Ann");
    EXPECT_EQ(log.count(LogType::Warning), 0);

    // Twice takes a number, so the unchanged greeting below proves that the first function is
    // still in place.
    Lua::RegisterFunction("Greet", {}, ExpressionTools::GetMethodInfo(&Twice));  // silently refused
    EXPECT_EQ(Lua::Run("return Greet('Ann')").AsString(), "hello Ann");
    EXPECT_EQ(log.count(LogType::Warning), 0);

    Lua::setWarnOnDuplicateFunction(true);
    // The setting adds a warning but does not change the outcome; the first registration still
    // wins.
    Lua::RegisterFunction("Greet", {}, ExpressionTools::GetMethodInfo(&Twice));
    EXPECT_EQ(log.count(LogType::Warning), 1);
    EXPECT_TRUE(log.contains(LogType::Warning, "Greet"));
    EXPECT_EQ(Lua::Run("return Greet('Ann')").AsString(), "hello Ann");

    // Any global counts as taken, and unregistering removes whatever the name holds.
    Lua::Run("Taken = 3");
    Lua::RegisterFunction("Taken", {}, ExpressionTools::GetMethodInfo(&Twice));
    EXPECT_EQ(Lua::Run("return Taken").AsInt(), 3);
    Lua::UnregisterFunction("Taken");
    EXPECT_EQ(Lua::Run("return Taken").AsString(), "nil");
    Lua::UnregisterFunction("Greet");
    // The name is nil again, so calling it is an error, which Run swallows and reports as no
    // value.
    EXPECT_FALSE(Lua::Run("return Greet('Ann')").HasReturnValue());
    // Once unregistered, the name is free, and this time Twice is accepted: 4 gives 8.
    Lua::RegisterFunction("Greet", {}, ExpressionTools::GetMethodInfo(&Twice));
    EXPECT_EQ(Lua::Run("return Greet(4)").AsInt(), 8);
}

TEST_F(LuaFacade, RegistrationIsLoggedAtInformationLevel) {
    DialogueDebug::setLevel(DebugLevel::Info);
    Lua::RegisterFunction("Twice", {}, ExpressionTools::GetMethodInfo(&Twice));
    Lua::UnregisterFunction("Twice");
    EXPECT_TRUE(log.contains(LogType::Log, std::string(Lua::RegisterMessage) + "Twice"));
    EXPECT_TRUE(log.contains(LogType::Log, std::string(Lua::UnregisterMessage) + "Twice"));
}

// A host function that runs the chunk it was called from again, three levels deep.
int depth = 0;
// The first two calls run the chunk again and the third stops. Each level reads depth after its
// nested run has finished, so all of them return 3, and n is raised once per level, also to 3.
float Recurse() {
    if (++depth < 3) Lua::Run("n = n + 1; return Recurse()");
    return static_cast<float>(depth);
}

TEST_F(LuaFacade, TheParseCacheKeepsResultsAndRunsAChunkInsideItself) {
    // Both settings must give the same results, so the cache can change speed but not behaviour.
    for (bool cached : {true, false}) {
        Lua::setUseParseCache(cached);
        Lua::Run("x = 1");
        EXPECT_TRUE(Lua::IsTrue("x == 1"));
        Lua::Run("x = 2");
        EXPECT_FALSE(Lua::IsTrue("x == 1"));  // the cached chunk reads the current value
        EXPECT_FALSE(Lua::IsTrue("x =="));    // failures stay failures
        EXPECT_EQ(log.count(LogType::Error), 1);
        log.clear();

        // depth is a C++ global that still holds 3 after the first pass; without this the second
        // pass would not recurse.
        depth = 0;
        Lua::RegisterFunction("Recurse", {}, ExpressionTools::GetMethodInfo(&Recurse));
        Lua::Run("n = 0");
        EXPECT_EQ(Lua::Run("n = n + 1; return Recurse()").AsInt(), 3);
        EXPECT_EQ(Lua::Run("return n").AsInt(), 3);
        Lua::UnregisterFunction("Recurse");
    }
    Lua::setUseParseCache(true);
    // The count is compared with a starting value because earlier chunks may already be cached.
    // The condition x == 2 is new here, so five evaluations add a single entry.
    const std::size_t before = Lua::CachedChunkCount();
    for (int i = 0; i < 5; ++i) Lua::IsTrue("x == 2");
    EXPECT_EQ(Lua::CachedChunkCount(), before + 1);
}

TEST_F(LuaFacade, TheStandInResetGivesAFreshEnvironment) {
    Lua::Run("kept = 5");
    Lua::setSuppressErrorLogging(true);
    engine::Runtime::reset();
    EXPECT_EQ(Lua::Run("return kept").AsString(), "nil");
    // The reset also returns the facade's settings to their defaults, not just the Lua globals.
    EXPECT_FALSE(Lua::SuppressErrorLogging());
    EXPECT_EQ(Lua::Run("return math.floor(2.5)").AsInt(), 2);  // libraries are there
}

}  // namespace
}  // namespace dialogue
