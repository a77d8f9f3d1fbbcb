// The time utility (clamping, fading, pause) and the component that removes its object later.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"
#include "framework/time/fp_DelayedDestroy.h"
#include "framework/time/fp_TimeUtility.h"
#include "framework/utility/fp_PoolManager.h"

namespace fp {
namespace {

using engine::LogCapture;
using engine::LogType;
using engine::Runtime;
using engine::Time;

// Steps the engine frame by frame and checks two users of game time: the static time utility and
// the component that removes its object after a delay. The utility's state is shared and static:
// the bounds, the saved scale and the recorded physics step sit beside the engine's own time
// scale, so the tests read both sides after a call. Runtime::reset puts all of this back,
// including a pause. The removal tests take their zero point after the step that runs Start, and
// watch the object through a Ref that turns null once it is gone.
class TimeUtilityTest : public engine::testing::EngineTest {
protected:
    static std::size_t Warnings(const LogCapture& log) { return log.messages(LogType::Warning).size(); }
};

// The physics step must follow the clamped scale rather than the requested one, or physics and
// game time drift apart.
TEST_F(TimeUtilityTest, SetTimeScaleClampsAndKeepsThePhysicsStepInProportion) {
    // Every expected step below is a multiple of this 0.02, so a different starting value would
    // make the rest meaningless.
    ASSERT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    LogCapture log;
    fp_TimeUtility::SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f);
    // The recorded step stays at 0.02 while the live one is halved; scaling from the live value
    // would shrink it further on each call.
    EXPECT_FLOAT_EQ(fp_TimeUtility::InitialFixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(fp_TimeUtility::AdjustedTimeScale(), 1.0f);
    EXPECT_EQ(Warnings(log), 0u);

    struct Case {
        float value, expected;
        bool warns;
    };
    // The bounds themselves, 0.1 and 1.0, are accepted silently; values outside land on the nearer
    // bound with one warning, so 3.0 gives 1.0 and a step of 0.02.
    const Case cases[] = {
        {0.0f, 0.1f, true}, {3.0f, 1.0f, true}, {1.0f, 1.0f, false}, {0.1f, 0.1f, false}, {-2.0f, 0.1f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Cleared per row, so the count below belongs to a single call.
        log.clear();
        fp_TimeUtility::SetTimeScale(c.value);
        EXPECT_FLOAT_EQ(Time::timeScale(), c.expected);
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f * c.expected);
        EXPECT_EQ(Warnings(log), c.warns ? 1u : 0u);
    }
    log.clear();
    fp_TimeUtility::SetTimeScale(std::nanf(""));  // refused, the scale stays
    // The last row, -2.0, left the scale at 0.1, which is what the refused NaN must preserve.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
    EXPECT_EQ(Warnings(log), 1u);
}

TEST_F(TimeUtilityTest, FadeMovesAShareOfTheRemainingWayThenSnaps) {
    LogCapture log;
    // The fade works from the frame's deltaTime, so a frame has to pass first. At 1/60 s the share
    // is 1/60 * 60 * 0.05 = 0.05, and 1 + (0.2 - 1) * 0.05 = 0.96.
    Runtime::step();
    fp_TimeUtility::FadeTimeScale(0.2f, 0.05f);
    EXPECT_NEAR(Time::timeScale(), 0.96f, 1e-5f);
    float previous = Time::timeScale();
    int frames = 0;
    // Exact comparison works because the snap assigns the target itself. The frame cap ends the
    // loop if the fade never arrives, and the check after it then fails.
    while (Time::timeScale() != 0.2f && frames < 2000) {
        Runtime::step();
        const float fraction = Time::deltaTime() * 60.0f * 0.05f;
        fp_TimeUtility::FadeTimeScale(0.2f, 0.05f);
        const float lerped = previous + (0.2f - previous) * fraction;
        // Within 0.01 of the target the fade jumps to it, so the formula no longer predicts the
        // result: a computed 0.209 ends as 0.2.
        if (std::fabs(lerped - 0.2f) >= 0.01f) {
            EXPECT_NEAR(Time::timeScale(), lerped, 1e-5f);
        }
        EXPECT_LT(Time::timeScale(), previous);
        previous = Time::timeScale();
        ++frames;
    }
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);  // snapped
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f * 0.2f);
    // Fading to a scale already reached is a quiet no-op.
    fp_TimeUtility::FadeTimeScale(0.2f, 0.05f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    EXPECT_EQ(Warnings(log), 0u);
}

TEST_F(TimeUtilityTest, FadingBelowTheBoundsWarnsOnEveryCall) {
    LogCapture log;
    // The target 0.0 is under the lower bound, so the warning repeats even after the scale has
    // settled at 0.1.
    for (int i = 0; i < 400; ++i) {
        Runtime::step();
        fp_TimeUtility::FadeTimeScale(0.0f, 0.5f);
    }
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
    EXPECT_EQ(Warnings(log), 400u);
}

TEST_F(TimeUtilityTest, PauseSavesAndRestoresTheScale) {
    fp_TimeUtility::SetPaused(false);  // not paused: nothing
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(fp_TimeUtility::Paused());

    fp_TimeUtility::SetTimeScale(0.5f);
    fp_TimeUtility::SetPaused(true);
    EXPECT_TRUE(fp_TimeUtility::Paused());
    // A pause goes to exactly zero, past the 0.1 minimum that SetTimeScale enforces.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f);  // untouched by pausing
    // A second pause must not save the current zero over 0.5, or unpausing would leave the game
    // frozen.
    fp_TimeUtility::SetPaused(true);
    EXPECT_FLOAT_EQ(fp_TimeUtility::TimeScaleBeforePause, 0.5f);
    fp_TimeUtility::SetPaused(false);
    EXPECT_FALSE(fp_TimeUtility::Paused());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(fp_TimeUtility::TimeScaleBeforePause, 1.0f);

    // A scale set during a pause is overwritten by the saved one on unpausing.
    fp_TimeUtility::SetPaused(true);
    fp_TimeUtility::SetTimeScale(0.8f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.8f);
    fp_TimeUtility::SetPaused(false);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);

    // Left paused on purpose, to show that the reset ends the pause too.
    fp_TimeUtility::SetPaused(true);
    Runtime::reset();
    EXPECT_FALSE(fp_TimeUtility::Paused());
}

// Only fields are written (no operation runs first): the global reset must still restore them.
TEST_F(TimeUtilityTest, WrittenFieldsReturnToTheirDefaultsOnTheReset) {
    fp_TimeUtility::MinTimeScale = 0.5f;
    fp_TimeUtility::MaxTimeScale = 2.0f;
    fp_TimeUtility::TimeScaleBeforePause = 0.3f;
    Runtime::reset();
    EXPECT_FLOAT_EQ(fp_TimeUtility::MinTimeScale, 0.1f);
    EXPECT_FLOAT_EQ(fp_TimeUtility::MaxTimeScale, 1.0f);
    EXPECT_FLOAT_EQ(fp_TimeUtility::TimeScaleBeforePause, 1.0f);

    // The physics step is recorded again at the first use after the reset.
    Time::setFixedDeltaTime(0.01f);
    fp_TimeUtility::MaxTimeScale = 1.0f;
    // The step was set to 0.01 before this first use, so 0.01 becomes the recorded value.
    EXPECT_FLOAT_EQ(fp_TimeUtility::InitialFixedDeltaTime(), 0.01f);
    Runtime::reset();
    EXPECT_FLOAT_EQ(fp_TimeUtility::InitialFixedDeltaTime(), 0.02f);
}

class DelayedDestroyTest : public engine::testing::EngineTest {
protected:
    // Frames until the object is gone, in game seconds after it started.
    static float Lifetime(engine::GameObject* go, float limit) {
        // Becomes null when the object is destroyed, which a raw pointer could not show.
        engine::Ref<engine::GameObject> ref(go);
        Runtime::step();  // Start
        const float started = Time::time();
        while (ref.get() != nullptr && Time::time() < started + limit) Runtime::step();
        // -1 means the object outlived the limit; it lies outside every range the callers accept.
        return ref.get() == nullptr ? Time::time() - started : -1.0f;
    }
};

TEST_F(DelayedDestroyTest, RemovesItsObjectAfterTheDelayButNeverSooner) {
    auto* quick = engine::GameObject::Create("quick")->AddComponent<fp_DelayedDestroy>();
    quick->Delay = 0.0f;
    // Even a zero delay takes about 0.1 s, so removal is never immediate.
    EXPECT_NEAR(Lifetime(quick->gameObject(), 1.0f), 0.1f, 0.04f);

    auto* slow = engine::GameObject::Create("slow")->AddComponent<fp_DelayedDestroy>();
    EXPECT_FLOAT_EQ(slow->Delay, 10.0f);
    // The limit of 12 s leaves room for a late removal to show up as a wrong time instead of -1.
    EXPECT_NEAR(Lifetime(slow->gameObject(), 12.0f), 10.0f, 0.04f);
}

TEST_F(DelayedDestroyTest, DisablingCancelsAndEnablingStartsAgain) {
    auto* timed = engine::GameObject::Create("timed")->AddComponent<fp_DelayedDestroy>();
    timed->Delay = 1.0f;
    engine::Ref<engine::GameObject> ref(timed->gameObject());
    Runtime::step();
    timed->setEnabled(false);
    // Twice the delay passes while disabled, so a countdown still running would have removed the
    // object.
    Runtime::runFor(2.0f);
    EXPECT_NE(ref.get(), nullptr);
    timed->setEnabled(true);
    // Enabling starts the full second over: still there at 0.9 s, gone by 1.1 s.
    Runtime::runFor(0.9f);
    EXPECT_NE(ref.get(), nullptr);
    Runtime::runFor(0.2f);
    EXPECT_EQ(ref.get(), nullptr);
}

// A copy made mid-way goes after its own whole delay from its own start, its original at the
// time it was given; a copy that never wakes (under an inactive parent) stays.
TEST_F(DelayedDestroyTest, ACopyMadeMidWayKeepsToItsOwnDelay) {
    auto* timed = engine::GameObject::Create("timed")->AddComponent<fp_DelayedDestroy>();
    timed->Delay = 1.0f;
    engine::Ref<engine::GameObject> original(timed->gameObject());
    Runtime::step();  // Start
    const float started = Time::time();
    Runtime::runFor(0.6f);
    // Copied about 0.6 s into the original's second; inheriting that progress would remove the
    // copy after roughly 0.4 s.
    engine::Ref<engine::GameObject> copy(engine::Object::Instantiate(original.get()));
    engine::GameObject* shelf = engine::GameObject::Create("shelf");
    shelf->SetActive(false);
    engine::Ref<engine::GameObject> dormant(engine::Object::Instantiate(original.get(), shelf->transform()));
    Runtime::step();  // the copy's Start
    const float copyStarted = Time::time();
    float originalGone = -1.0f, copyGone = -1.0f;
    // Runs until both are gone, or for 3 s, enough for the copy's expected end near 1.6 s.
    while ((originalGone < 0.0f || copyGone < 0.0f) && Time::time() < started + 3.0f) {
        Runtime::step();
        if (originalGone < 0.0f && !original) originalGone = Time::time() - started;
        if (copyGone < 0.0f && !copy) copyGone = Time::time() - copyStarted;
    }
    EXPECT_NEAR(originalGone, 1.0f, 0.04f);
    EXPECT_NEAR(copyGone, 1.0f, 0.04f);
    EXPECT_TRUE(dormant);
}

TEST_F(DelayedDestroyTest, GoesBackToAnActivePool) {
    // With a pool manager present the delay ends in a return to the pool: the object is
    // deactivated and listed under its name instead of destroyed.
    engine::GameObject::Create("Pool")->AddComponent<fp_PoolManager>();
    engine::GameObject* shell = engine::GameObject::Create("Shell");
    shell->AddComponent<fp_DelayedDestroy>()->Delay = 0.5f;
    Runtime::runFor(1.0f);
    EXPECT_FALSE(shell->activeSelf());
    EXPECT_EQ(fp_PoolManager::Instance()->AvailableObjects["Shell"].size(), 1u);
}

}  // namespace
}  // namespace fp
