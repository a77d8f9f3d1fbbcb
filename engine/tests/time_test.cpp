// The simulated clock and the fixed step.

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/device/Application.h"
#include "engine/device/QualitySettings.h"
#include "engine/device/Screen.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

// Counts frames and fixed steps apart, and notes what the clock reads inside each fixed step,
// where it differs from what a frame sees.
struct StepCounter : MonoBehaviour {
    int fixedSteps = 0;
    int updates = 0;
    std::vector<float> fixedDeltas;
    std::vector<float> fixedTimes;
    void FixedUpdate() override {
        ++fixedSteps;
        // During a fixed step deltaTime reads as the fixed delta, not as the length of the frame
        // around it.
        fixedDeltas.push_back(Time::deltaTime());
        fixedTimes.push_back(Time::time());
    }
    void Update() override { ++updates; }
};

using TimeTest = testing::EngineTest;

TEST_F(TimeTest, OneSecondRunsFiftyFixedStepsOfTheFixedDelta) {
    auto* counter = GameObject::Create("c")->AddComponent<StepCounter>();
    Time::setFixedDeltaTime(0.02f);
    Runtime::runFor(1.0f);
    EXPECT_EQ(counter->updates, 60);
    // Frames and fixed steps divide the same second differently: 60 frames of 1/60 s, but 1.0 /
    // 0.02 = 50 fixed steps, so some frames run no step.
    EXPECT_EQ(counter->fixedSteps, 50);
    for (float dt : counter->fixedDeltas) EXPECT_FLOAT_EQ(dt, 0.02f);
    // The clock moves before the callback runs, so the first step reads 0.02 rather than 0.
    EXPECT_FLOAT_EQ(counter->fixedTimes.front(), 0.02f);
    EXPECT_NEAR(counter->fixedTimes.back(), 1.0f, 1e-5);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-5);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_FALSE(Time::inFixedTimeStep());
}

TEST_F(TimeTest, TimeScaleZeroStopsGameTimeAndFixedStepsButNotFrames) {
    auto* counter = GameObject::Create("c")->AddComponent<StepCounter>();
    Runtime::runFor(0.5f);
    const float before = Time::time();
    const int stepsBefore = counter->fixedSteps;
    Time::setTimeScale(0.0f);
    Runtime::runFor(1.0f);
    // Exact comparison works here because a zero scale adds nothing at all to game time.
    EXPECT_EQ(Time::time(), before);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(counter->fixedSteps, stepsBefore);
    // 30 frames from the first half second plus 60 from the second in which game time stood still.
    EXPECT_EQ(counter->updates, 90);
    EXPECT_NEAR(Time::unscaledTime(), 1.5f, 1e-5);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.5f, 1e-5);
}

TEST_F(TimeTest, ScaledAndCappedDeltas) {
    Time::setTimeScale(0.5f);
    Runtime::stepFrame(0.1f);
    // Only the scaled delta is halved: 0.1 * 0.5 = 0.05.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    Time::setTimeScale(1.0f);
    Runtime::stepFrame(2.0f);  // a long hitch is capped by maximumDeltaTime
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
    // Opened just before the bad call, so the count holds that one error. A negative scale is
    // refused and the earlier 1.0 stays.
    LogCapture log;
    Time::setTimeScale(-1.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(log.count(LogType::Error), 1);
}

TEST_F(TimeTest, RealtimeIsSettableAndKeepsRunning) {
    Time::setRealtimeSinceStartup(100.0f);
    Runtime::step(6);
    // Six frames of 1/60 s add 0.1 to the 100 that was set.
    EXPECT_NEAR(Time::realtimeSinceStartup(), 100.1f, 1e-4);
}

TEST_F(TimeTest, ResetRestoresClockAndDeviceSettings) {
    Time::setTimeScale(0.0f);
    Runtime::step(5);
    Screen::SetResolution(640, 480, false);
    // Past the highest level, so the value is clamped to 5.
    QualitySettings::SetQualityLevel(99);
    Application::setIsEditor(true);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
    Runtime::reset();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Screen::width(), 1334);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_FALSE(Application::isEditor());
}

TEST_F(TimeTest, AntiAliasingTakesSupportedSampleCounts) {
    struct Case {
        int set, expected;
    };
    // Unsupported counts fall to the next lower supported one: 1 gives 0, 3 gives 2 and 16 gives
    // 8.
    for (Case c : {Case{0, 0}, Case{1, 0}, Case{2, 2}, Case{3, 2}, Case{4, 4}, Case{8, 8}, Case{16, 8}}) {
        QualitySettings::setAntiAliasing(c.set);
        EXPECT_EQ(QualitySettings::antiAliasing(), c.expected) << c.set;
    }
}

TEST(LogTest, CaptureCountsByLevelAndSinksSeeEveryEntry) {
    LogCapture log;
    std::vector<std::string> seen;
    int id = Debug::AddSink([&](const LogEntry& e) { seen.push_back(e.message); });
    Debug::Log("one");
    Debug::LogWarning("two");
    Debug::LogError("three");
    Debug::LogException(std::runtime_error("four"));
    // After this the sink misses "five", while the capture still gets it: 4 entries against 5.
    Debug::RemoveSink(id);
    Debug::Log("five");
    EXPECT_EQ(log.count(), 5);
    EXPECT_EQ(log.count(LogType::Log), 2);
    // Exceptions are a level of their own, so "four" is not among the errors.
    EXPECT_EQ(log.messages(LogType::Error), std::vector<std::string>{"three"});
    EXPECT_TRUE(log.contains(LogType::Exception, "four"));
    EXPECT_EQ(seen.size(), 4u);
}

}  // namespace
}  // namespace engine
