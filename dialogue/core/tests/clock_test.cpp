/*
 * Checks the dialogue clock in its three modes, the coroutine wait built on it, and the log level
 * tests. The tests set the engine's real time, time scale or custom time by hand and compare exact
 * readings, so nothing waits for actual time to pass. Clock mode and pause flag are global state,
 * so each test relies on starting from the defaults: real time and not paused.
 */
#include <gtest/gtest.h>

#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueTime.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"

namespace dialogue {
namespace {

using DialogueClock = engine::testing::EngineTest;

TEST_F(DialogueClock, RealtimeStandsStillWhilePausedAndSkipsPausedSpans) {
    engine::Time::setRealtimeSinceStartup(10.0f);
    DialogueTime::setIsPaused(true);
    engine::Time::setRealtimeSinceStartup(12.0f);
    DialogueTime::setIsPaused(true);  // a second pause keeps the first moment
    // The pause began at 10, so the clock reads 10 here. Had the second call restarted it, the
    // reading would be 12.
    engine::Time::setRealtimeSinceStartup(15.0f);
    EXPECT_TRUE(DialogueTime::IsPaused());
    EXPECT_FLOAT_EQ(DialogueTime::Time(), 10.0f);
    DialogueTime::setIsPaused(false);
    // Resuming takes out the span from 10 to 15, so the clock goes on from 10 without a jump.
    EXPECT_FLOAT_EQ(DialogueTime::Time(), 10.0f);

    engine::Time::setRealtimeSinceStartup(20.0f);
    // 20 minus the 5 paused seconds.
    EXPECT_FLOAT_EQ(DialogueTime::Time(), 15.0f);
    DialogueTime::setIsPaused(true);
    engine::Time::setRealtimeSinceStartup(30.0f);
    DialogueTime::setIsPaused(false);
    engine::Time::setRealtimeSinceStartup(31.0f);
    // The second pause, from 20 to 30, adds 10 to the earlier 5, and 31 minus 15 is 16.
    EXPECT_FLOAT_EQ(DialogueTime::Time(), 16.0f);  // both spans left out
}

TEST_F(DialogueClock, GameplayModeFollowsAndDrivesTheTimeScale) {
    DialogueTime::setMode(TimeMode::Gameplay);
    // The pause flag is untouched here; in this mode the time scale alone makes the dialogue count
    // as paused.
    engine::Time::setTimeScale(0.0f);  // someone else pauses the game
    EXPECT_TRUE(DialogueTime::IsPaused());
    engine::Time::setTimeScale(0.5f);
    EXPECT_FALSE(DialogueTime::IsPaused());

    DialogueTime::setIsPaused(true);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    DialogueTime::setIsPaused(false);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);  // resuming sets 1, not the earlier 0.5

    engine::Runtime::runFor(1.0f);
    EXPECT_FLOAT_EQ(DialogueTime::Time(), engine::Time::time());
}

TEST_F(DialogueClock, CustomModeReportsTheTimeSetByHand) {
    DialogueTime::setTime(3.0f);  // stored whatever the mode
    // The mode is still real time, so the stored value must not show yet.
    EXPECT_NE(DialogueTime::Time(), 3.0f);
    DialogueTime::setMode(TimeMode::Custom);
    EXPECT_FLOAT_EQ(DialogueTime::Time(), 3.0f);
    DialogueTime::setIsPaused(true);
    EXPECT_TRUE(DialogueTime::IsPaused());
    // Pausing raises the flag but leaves the time as set, since the game moves this clock itself.
    EXPECT_FLOAT_EQ(DialogueTime::Time(), 3.0f);
    DialogueTime::setIsPaused(false);
    EXPECT_FALSE(DialogueTime::IsPaused());
}

TEST_F(DialogueClock, ChangingModeWhilePausedKeepsThePause) {
    engine::Time::setRealtimeSinceStartup(4.0f);
    DialogueTime::setIsPaused(true);
    DialogueTime::setMode(TimeMode::Custom);
    // The pause moment has to survive the trip through the custom mode. If it were lost or taken
    // anew, the reading at 9 would not be 4.
    DialogueTime::setMode(TimeMode::Realtime);
    engine::Time::setRealtimeSinceStartup(9.0f);
    EXPECT_TRUE(DialogueTime::IsPaused());
    EXPECT_FLOAT_EQ(DialogueTime::Time(), 4.0f);
}

TEST_F(DialogueClock, WaitForSecondsCountsFromItsFirstStep) {
    DialogueTime::WaitForSeconds zero(0.0f);
    EXPECT_FALSE(zero.MoveNext());
    DialogueTime::WaitForSeconds negative(-1.0f);
    EXPECT_FALSE(negative.MoveNext());

    DialogueTime::setMode(TimeMode::Custom);
    DialogueTime::setTime(100.0f);
    DialogueTime::WaitForSeconds wait(2.0f);
    // The wait was built at 100 but takes its first step at 105, so it ends at 107 and not at 102.
    DialogueTime::setTime(105.0f);  // before the first step: does not count
    EXPECT_TRUE(wait.MoveNext());
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(wait.MoveNext());  // the clock is not advanced
    // 1.9 seconds after the start, just short of the 2 asked for.
    DialogueTime::setTime(106.9f);
    EXPECT_TRUE(wait.MoveNext());
    DialogueTime::setTime(107.0f);
    // The end is inclusive: exactly 2 seconds after the start is enough.
    EXPECT_FALSE(wait.MoveNext());
}

TEST_F(DialogueClock, RealtimeWaitIgnoresPausedTime) {
    engine::Time::setRealtimeSinceStartup(1.0f);
    DialogueTime::WaitForSeconds wait(1.0f);
    // This step is needed before the pause, because it records 1 as the start.
    EXPECT_TRUE(wait.MoveNext());
    DialogueTime::setIsPaused(true);
    engine::Time::setRealtimeSinceStartup(5.0f);
    EXPECT_TRUE(wait.MoveNext());
    DialogueTime::setIsPaused(false);
    engine::Time::setRealtimeSinceStartup(5.5f);
    // The pause from 1 to 5 is left out, so 5.5 reads as 1.5 and half of the wait is still to go.
    EXPECT_TRUE(wait.MoveNext());
    engine::Time::setRealtimeSinceStartup(6.0f);
    // 6 less the 4 paused seconds reads as 2, one second after the start.
    EXPECT_FALSE(wait.MoveNext());
}

TEST_F(DialogueClock, ResetRestoresRealtimeUnpaused) {
    // Mode, pause flag and log level are all moved off their defaults first; otherwise the checks
    // would pass even if the reset did nothing.
    DialogueTime::setMode(TimeMode::Custom);
    DialogueTime::setIsPaused(true);
    DialogueDebug::setLevel(DebugLevel::Info);
    engine::Runtime::reset();
    EXPECT_EQ(DialogueTime::Mode(), TimeMode::Realtime);
    EXPECT_FALSE(DialogueTime::IsPaused());
    EXPECT_EQ(DialogueDebug::Level(), DebugLevel::Warning);
}

TEST_F(DialogueClock, LogLevelChecksNeedTheLevelAndADebugBuild) {
    struct Case {
        DebugLevel level;
        bool debugBuild;
        bool errors, warnings, info;
    };
    // Each level includes the ones before it, so Warning also lets errors through. The last two
    // rows show that a build without debugging turns everything off, even at Info.
    const Case cases[] = {
        {DebugLevel::None, true, false, false, false},  {DebugLevel::Error, true, true, false, false},
        {DebugLevel::Warning, true, true, true, false}, {DebugLevel::Info, true, true, true, true},
        {DebugLevel::Info, false, false, false, false}, {DebugLevel::Error, false, false, false, false},
    };
    for (const Case& c : cases) {
        DialogueDebug::setLevel(c.level);
        engine::Debug::setIsDebugBuild(c.debugBuild);
        // A scoped enum does not convert to a number by itself, so the cast lets the failure
        // message print the level and identify the row.
        const int level = static_cast<int>(c.level);
        EXPECT_EQ(DialogueDebug::LogErrors(), c.errors) << level << " " << c.debugBuild;
        EXPECT_EQ(DialogueDebug::LogWarnings(), c.warnings) << level << " " << c.debugBuild;
        EXPECT_EQ(DialogueDebug::LogInfo(), c.info) << level << " " << c.debugBuild;
    }
}

}  // namespace
}  // namespace dialogue
