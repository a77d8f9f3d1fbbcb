// Activities and attempts: conditions, callbacks, time guards, the automatic stop, the setter
// coupling of the durations, typed starts, and binding handlers directly on the event.

#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"
#include "framework/events/fp_Activity.h"
#include "framework/events/fp_Attempt.h"

namespace fp {
namespace {

using engine::LogCapture;
using engine::LogType;
using engine::Runtime;
using engine::Time;
using ::testing::ElementsAre;

// Handlers with source names, bound by name as the hub would.
class Listener : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<Listener, engine::MonoBehaviour>& c) {
        // The strings given here are the names the tests pass to Register, so both must change
        // together.
        c.method("OnStart", &Listener::OnStart);
        c.method("OnStop", &Listener::OnStop);
        c.method("Allow", &Listener::Allow);
        c.method("Refuse", &Listener::Refuse);
        c.method("OnFail", &Listener::OnFail);
        c.method("Answer", &Listener::Answer);
        c.method("AnswerName", &Listener::AnswerName);
    }
    // Entries carry the object's name, so an expectation shows which listener ran as well as which
    // handler.
    void OnStart() { log.push_back(name() + ".start"); }
    void OnStop() { log.push_back(name() + ".stop"); }
    bool Allow() {
        log.push_back(name() + ".allow");
        return true;
    }
    bool Refuse() {
        log.push_back(name() + ".refuse");
        return false;
    }
    void OnFail() { log.push_back(name() + ".fail"); }
    bool Answer() { return answer; }
    // Takes a string, unlike the other handlers: it fits a typed attempt and serves as the
    // mismatching signature for an untyped one.
    bool AnswerName(std::string text) { return text == "yes"; }

    std::vector<std::string> log;
    bool answer = false;
};

class ActivityTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        a = engine::GameObject::Create("a")->AddComponent<Listener>();
        b = engine::GameObject::Create("b")->AddComponent<Listener>();
    }
    Listener* a = nullptr;
    Listener* b = nullptr;
};

// Slot numbers for Register. The stop condition (3) and the failed-stop callback (5) appear as
// plain numbers where they are used.
constexpr int kStart = 0, kStop = 1, kStartCondition = 2, kFailStart = 4;

TEST_F(ActivityTest, FreshActivityStartsAtOnceAndRefusesASecondStart) {
    fp_Activity<> jump("Jump");
    EXPECT_FALSE(jump.Active());
    EXPECT_EQ(jump.AutoDuration(), -1.0f);
    EXPECT_EQ(jump.MinPause(), 0.0f);
    EXPECT_EQ(jump.MinDuration(), 0.0f);
    jump.Register(a, "OnStart", kStart);
    EXPECT_TRUE(jump.TryStart());
    EXPECT_TRUE(jump.Active());
    // Refused because the activity is already running; the single log entry below shows that the
    // refusal ran no start callback.
    EXPECT_FALSE(jump.TryStart());
    EXPECT_THAT(a->log, ElementsAre("a.start"));
}

TEST_F(ActivityTest, MinPauseRefusesEarlyStartsAndClearsTheArgument) {
    fp_Activity<int> act("SetWeapon");
    act.Register(a, "OnFail", kFailStart);
    act.setMinPause(0.5f);
    act.Start();
    act.Stop();
    // At 0.4 seconds the pause of 0.5 is still running; the further 0.1 seconds below brings the
    // total to 0.5, where a start must pass.
    Runtime::runFor(0.4f);
    EXPECT_FALSE(act.TryStart(3));
    EXPECT_TRUE(act.Argument().isNone());
    EXPECT_TRUE(a->log.empty()) << "a refusal by time runs no failed-start callback";
    Runtime::runFor(0.1f);
    EXPECT_TRUE(act.TryStart(3));
}

TEST_F(ActivityTest, MinDurationRefusesEarlyConditionalStopsOnly) {
    fp_Activity<> act("Zoom");
    act.setMinDuration(0.2f);
    act.TryStart();
    Runtime::runFor(0.1f);
    // Only half of the 0.2 second minimum has passed, so the conditional stop is refused, while
    // the plain Stop right after ignores the minimum.
    EXPECT_FALSE(act.TryStop());
    act.Stop();
    EXPECT_FALSE(act.Active());
}

TEST_F(ActivityTest, FirstRefusingConditionStopsTheWalkAndRunsFailedStartOnce) {
    fp_Activity<> act("Run");
    act.Register(a, "Allow", kStartCondition);
    act.Register(b, "Refuse", kStartCondition);
    // Registered behind b's refusal, so it must not be reached: an "a.refuse" entry in a's log
    // would show that the walk went on.
    act.Register(a, "Refuse", kStartCondition);
    act.Register(a, "OnFail", kFailStart);
    EXPECT_FALSE(act.TryStart());
    EXPECT_THAT(a->log, ElementsAre("a.allow", "a.fail"));
    EXPECT_THAT(b->log, ElementsAre("b.refuse"));

    // Only asking: no failure callbacks, no state change.
    a->log.clear();
    // The conditions still run, hence the "a.allow" entry, but the false argument keeps the
    // failed-start callback silent.
    EXPECT_FALSE(act.TryStart(false));
    EXPECT_THAT(a->log, ElementsAre("a.allow"));

    // The same for stopping.
    fp_Activity<> run("Run");
    run.Register(b, "Refuse", 3);
    run.Register(a, "OnFail", 5);
    // Started without conditions, since only the stop is under test here.
    run.Start();
    a->log.clear();
    EXPECT_FALSE(run.TryStop(false));
    EXPECT_TRUE(a->log.empty());
    EXPECT_FALSE(run.TryStop());
    EXPECT_THAT(a->log, ElementsAre("a.fail"));
    EXPECT_TRUE(run.Active());
}

TEST_F(ActivityTest, ConditionsOfADestroyedComponentAreSkipped) {
    fp_Activity<> act("Run");
    act.Register(b, "Refuse", kStartCondition);
    act.Register(a, "OnStart", kStart);
    // The refusing condition stays registered while its component is destroyed; the start can
    // succeed only if that condition is skipped.
    engine::Object::DestroyImmediate(b->gameObject());
    EXPECT_TRUE(act.TryStart());
    EXPECT_THAT(a->log, ElementsAre("a.start"));
}

TEST_F(ActivityTest, DurationSettersCoupleAndClamp) {
    struct Case {
        const char* label;
        float autoBefore, minBefore;  // applied in this order (auto -1 left alone)
        bool writeAuto;               // the write under test: AutoDuration, else MinDuration
        float written;
        float expectAuto, expectMin;
        int warnings;
    };
    // The two durations constrain each other: a minimum above the automatic stop is lowered to it,
    // and an automatic stop below the minimum is raised to it, each with one warning. The last
    // rows expect silence, and with -1 written the minimum is 0.001 although 0 was set.
    const std::vector<Case> cases = {
        {"min above auto is lowered", 1.0f, 0.0f, false, 2.0f, 1.0f, 1.0f, 1},
        {"auto below min is raised", -1.0f, 1.0f, true, 0.5f, 1.0f, 1.0f, 1},
        {"auto 0 becomes the smallest step", -1.0f, 0.0f, true, 0.0f, 0.001f, 0.001f, 0},
        {"auto -1 turns the stop off", 1.0f, 0.0f, true, -1.0f, -1.0f, 0.001f, 0},
        {"equal values pass silently", 1.0f, 0.0f, false, 1.0f, 1.0f, 1.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fp_Activity<> act("Reload");
        // A value of -1 skips the setter, so those rows begin from the default of a new activity.
        if (c.autoBefore != -1.0f) act.setAutoDuration(c.autoBefore);
        act.setMinDuration(c.minBefore);
        // Created after the preparing writes, so that only warnings from the write under test are
        // counted.
        LogCapture log;
        if (c.writeAuto)
            act.setAutoDuration(c.written);
        else
            act.setMinDuration(c.written);
        EXPECT_FLOAT_EQ(act.AutoDuration(), c.expectAuto);
        EXPECT_FLOAT_EQ(act.MinDuration(), c.expectMin);
        EXPECT_EQ(log.count(LogType::Warning), c.warnings);
    }
    fp_Activity<> act("Crouch");
    act.setMinPause(-3.0f);
    EXPECT_EQ(act.MinPause(), 0.0f);
}

TEST_F(ActivityTest, NonFiniteTimesAreRefusedAndChangeNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    fp_Activity<> act("Reload");
    act.setMinPause(0.5f);
    act.setMinDuration(0.25f);
    act.setAutoDuration(2.0f);
    LogCapture log;
    for (float bad : {nan, inf, -inf}) {
        act.setMinPause(bad);
        act.setMinDuration(bad);
        act.setAutoDuration(bad);
        act.Disallow(bad);
        act.Start(bad);
    }
    // Three bad values times five calls gives 15 errors, so each call must report exactly once per
    // value.
    EXPECT_EQ(log.count(LogType::Error), 15);
    // The first message must contain this test's own name, so an error can be traced to the code
    // that made the call.
    EXPECT_NE(log.entries()[0].message.find("NonFiniteTimesAreRefused"), std::string::npos) << log.entries()[0].message;
    EXPECT_FLOAT_EQ(act.MinPause(), 0.5f);
    EXPECT_FLOAT_EQ(act.MinDuration(), 0.25f);
    EXPECT_FLOAT_EQ(act.AutoDuration(), 2.0f);
    EXPECT_FALSE(act.Active());
    EXPECT_EQ(act.NextAllowedStartTime, 0.0f);

    // A normal start still schedules its automatic stop, which comes.
    EXPECT_TRUE(act.TryStart());
    // A stop with a non-finite pause is refused as a whole, so the run goes on until its automatic
    // stop after 2 seconds.
    act.Stop(nan);
    EXPECT_TRUE(act.Active());
    Runtime::runFor(2.5f);
    EXPECT_FALSE(act.Active());
}

TEST_F(ActivityTest, AutoDurationStopsOneSecondAfterTheLatestStart) {
    fp_Activity<int> act("Reload");
    act.Register(a, "OnStop", kStop);
    act.setAutoDuration(1.0f);
    // The first run begins at 0 and is stopped at 0.3; the second begins at about 0.6. The first
    // automatic stop would fall due at 1.0, the second at about 1.6.
    const float start = Time::time();
    act.TryStart(7);
    Runtime::runFor(0.3f);
    act.Stop();
    Runtime::runFor(0.3f);
    ASSERT_TRUE(act.TryStart(8));
    const float second = Time::time();
    // The first run's automatic stop (due at start + 1) must not end the second run.
    while (act.Active() && Time::time() < start + 3.0f) Runtime::step();
    // If the old stop ended the second run, the difference would be about 0.4 instead of 1.0, far
    // outside the tolerance of 0.033.
    EXPECT_NEAR(Time::time() - second, 1.0f, 2.0f / 60.0f);
    EXPECT_THAT(a->log, ElementsAre("a.stop", "a.stop"));
    EXPECT_TRUE(act.Argument().isNone());
}

TEST_F(ActivityTest, ManualStopCancelsThePendingAutomaticStop) {
    fp_Activity<> act("Attack");
    act.setAutoDuration(1.0f);
    act.TryStart();
    Runtime::runFor(0.3f);
    act.Stop();
    // Turning the automatic stop off leaves only the cancelled one from the first run, due at 1.0,
    // that could end the second run. The clock goes on to about 2.3, well past it.
    act.setAutoDuration(-1.0f);
    act.TryStart();  // no automatic stop of its own
    Runtime::runFor(2.0f);
    EXPECT_TRUE(act.Active());
}

// The shake generator's pattern: a start callback sets the duration of the run it starts.
class Shaker : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<Shaker, engine::MonoBehaviour>& c) {
        c.method("OnStart", &Shaker::OnStart);
    }
    // Runs inside TryStart, so the new duration must be taken into account after the start
    // callbacks and not before them.
    void OnStart() { activity->setAutoDuration(2.0f); }
    fp_Activity<>* activity = nullptr;
};

TEST_F(ActivityTest, StartCallbackChangingAutoDurationGovernsThatRun) {
    fp_Activity<> act("Shake");
    auto* shaker = engine::GameObject::Create("s")->AddComponent<Shaker>();
    shaker->activity = &act;
    act.Register(shaker, "OnStart", kStart);
    act.setAutoDuration(1.0f);
    act.TryStart();
    // The duration set beforehand would have ended the run at 1.0. It is still active at 1.5 and
    // has stopped by 2.1, which fits the 2 seconds set by the callback.
    Runtime::runFor(1.5f);
    EXPECT_TRUE(act.Active());
    Runtime::runFor(0.6f);
    EXPECT_FALSE(act.Active());
}

TEST_F(ActivityTest, ForcedDurationAndPause) {
    fp_Activity<> act("Crouch");
    act.TryStart();
    Runtime::step();
    // A forced start is accepted while the activity is already running, and its argument sets the
    // earliest time for a conditional stop.
    act.Start(2.0f);
    EXPECT_TRUE(act.Active());
    EXPECT_FLOAT_EQ(act.NextAllowedStopTime, Time::time() + 2.0f);
    // Ends the run although the 2 seconds have not passed, and sets the earliest next start.
    act.Stop(1.5f);
    EXPECT_FLOAT_EQ(act.NextAllowedStartTime, Time::time() + 1.5f);
    // Moves the earliest start from 1.5 to 3 seconds ahead, so the conditional start below is
    // refused.
    act.Disallow(3.0f);
    EXPECT_FLOAT_EQ(act.NextAllowedStartTime, Time::time() + 3.0f);
    EXPECT_FALSE(act.TryStart());
}

TEST_F(ActivityTest, TypedStartSetsTheArgumentBeforeConditionsAndClearsItOnRefusal) {
    fp_Activity<int> act("SetWeapon");
    std::vector<int> seen;
    bool allow = false;
    act.StartConditions += fp_Activity<>::Condition::Lambda([&] {
        // Records what the condition sees at the moment it runs; -1 would mean that the argument
        // had not been set yet.
        seen.push_back(act.ArgumentAs().value_or(-1));
        return allow;
    });
    EXPECT_FALSE(act.TryStart(3));
    EXPECT_THAT(seen, ElementsAre(3));
    EXPECT_TRUE(act.Argument().isNone());
    allow = true;
    EXPECT_TRUE(act.TryStart(4));
    EXPECT_EQ(act.ArgumentAs(), 4);
    // A refusal because the activity is running differs from a refusal by a condition: the running
    // start keeps its argument 4.
    EXPECT_FALSE(act.TryStart(5)) << "running: refused";
    EXPECT_EQ(act.ArgumentAs(), 4) << "and the argument is untouched";
    act.Stop();
    EXPECT_TRUE(act.Argument().isNone());
}

TEST_F(ActivityTest, TwoRegistrationsRunTwiceAndOneUnregisterRemovesBoth) {
    fp_Activity<> act("Jump");
    act.Register(a, "OnStart", kStart);
    act.Register(a, "OnStart", kStart);
    act.Register(b, "OnStart", kStart);
    act.TryStart();
    EXPECT_THAT(a->log, ElementsAre("a.start", "a.start"));
    act.Stop();
    act.Unregister(a);
    a->log.clear();
    act.TryStart();
    EXPECT_TRUE(a->log.empty());
    // Only a's log was cleared between the runs, so b's holds one entry from each start and shows
    // that removing a left b registered.
    EXPECT_THAT(b->log, ElementsAre("b.start", "b.start"));
}

TEST_F(ActivityTest, ActivityDestroyedWithAPendingAutomaticStopIsNotCalled) {
    auto act = std::make_unique<fp_Activity<>>("Dead");
    act->setAutoDuration(0.5f);
    act->TryStart();
    // Destroyed half a second before its automatic stop is due; the run of 1 second below passes
    // that moment.
    act.reset();
    Runtime::runFor(1.0f);  // a dangling call would be caught by the sanitizer
    SUCCEED();
}

TEST_F(ActivityTest, AttemptAnswersTrueUnboundThenTheHandlerThenTrueAgain) {
    fp_Attempt<> fire("Fire");
    EXPECT_TRUE(fire.Try());
    fire.Register(a, "Answer", 0);
    EXPECT_FALSE(fire.Try());
    a->answer = true;
    EXPECT_TRUE(fire.Try());
    // Set back to false so that the final true can come only from the unbound attempt, not from
    // the handler.
    a->answer = false;
    fire.Unregister(a);
    EXPECT_TRUE(fire.Try());
    // The handler takes a string but this attempt passes none, so the mismatch must throw at
    // registration and not at the first Try.
    EXPECT_THROW(fire.Register(a, "AnswerName", 0), std::invalid_argument);
}

TEST_F(ActivityTest, TypedAttemptWarnsWhenRebound) {
    fp_Attempt<std::string> use("UseItem");
    EXPECT_TRUE(use.Try("no"));
    LogCapture log;
    use.Register(a, "AnswerName", 0);
    EXPECT_EQ(log.count(LogType::Warning), 0);
    EXPECT_FALSE(use.Try("no"));
    EXPECT_TRUE(use.Try("yes"));
    use.Register(b, "AnswerName", 0);
    EXPECT_EQ(log.count(LogType::Warning), 1);
    use.Unregister(b);
    // With b removed the attempt is unbound again and accepts "no". If a's handler had survived
    // the rebinding, it would have answered false.
    EXPECT_TRUE(use.Try("no"));
}

}  // namespace
}  // namespace fp
