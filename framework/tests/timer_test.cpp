// The timer service: due times, repeats, handles, pause, visiting order and the per-frame cap,
// scene-load cancellation, cancelling by name, and the faults it must not have.

#include <functional>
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
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "framework/time/fp_Timer.h"

namespace fp {
namespace {

using engine::LogCapture;
using engine::LogType;
using engine::Runtime;
using engine::Time;
using ::testing::ElementsAre;
using Callback = fp_Timer::Callback;

// A component whose callbacks have source names, for MethodName and CancelAllNamed.
class Ticker : public engine::MonoBehaviour {
public:
    // The registered names are what MethodName reports and CancelAllNamed compares. LowerTick is
    // registered as "tick", differing from "Tick" in case alone, to test case sensitivity.
    static void Describe(engine::reflection::ClassBuilder<Ticker, engine::MonoBehaviour>& c) {
        c.method("Tick", &Ticker::Tick);
        c.method("tick", &Ticker::LowerTick);
        c.method("Tock", &Ticker::Tock);
    }
    void Tick() { log.push_back("Tick@" + std::to_string(engine::Time::frameCount())); }
    void LowerTick() { log.push_back("tick"); }
    void Tock() { log.push_back("Tock"); }
    std::vector<std::string> log;
};

// The recorded times live in the fixture, so several events made by Recorder in one test add to
// the same list.
class TimerTest : public engine::testing::EngineTest {
protected:
    // Steps frames until `until` game seconds have passed, recording the game times of runs.
    std::vector<float> times;
    Callback Recorder() {
        return Callback::Lambda([this] { times.push_back(Time::time()); });
    }
    // Takes an absolute game time, not a duration; callers add their own start. The small
    // tolerance keeps rounding in the summed frame times from costing an extra frame.
    static void RunUntil(float seconds) {
        while (Time::time() < seconds - 1e-4f) Runtime::step();
    }
    // The first pass ever visits only one event; one frame with a single event gets it over.
    static void WarmUp() {
        // Leaves the active list empty again, with the event's record in the pool, so the test
        // that follows starts from a known cursor and pool.
        fp_Timer::In(0.0f, Callback::Lambda([] {}));
        Runtime::step(2);
    }
};

TEST_F(TimerTest, OneShotRunsAtFirstVisitAfterItsDelayAndNeverInsideTheCall) {
    WarmUp();
    const float start = Time::time();
    fp_Timer::In(0.5f, Recorder());
    EXPECT_TRUE(times.empty());
    RunUntil(start + 1.0f);
    ASSERT_EQ(times.size(), 1u);
    EXPECT_GE(times[0], start + 0.5f);
    // Upper bound of one and a half frames at 60 per second: the event runs at the first visit
    // once due, and that visit can fall up to a frame late.
    EXPECT_LT(times[0], start + 0.5f + 1.5f / 60.0f);

    times.clear();
    fp_Timer::In(-3.0f, Recorder());  // negative delay: due now, still not inside the call
    EXPECT_TRUE(times.empty());
    // The list ran empty, so the next pass only sets its cursor; the one after visits.
    Runtime::step();
    EXPECT_TRUE(times.empty());
    Runtime::step();
    EXPECT_EQ(times.size(), 1u);
}

TEST_F(TimerTest, RepeatFormsUseTheDelayAsIntervalAndCountRuns) {
    WarmUp();
    const float start = Time::time();
    fp_Timer::Handle h;
    fp_Timer::InRepeat(2.0f, Recorder(), 3, &h);
    // Runs are due at 2, 4 and 6 s; waiting until 8 s would expose a fourth.
    RunUntil(start + 8.0f);
    ASSERT_EQ(times.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(times[static_cast<std::size_t>(i)] - start, 2.0f * (i + 1), 0.05f);
    EXPECT_FALSE(h.Active());

    // Any negative interval other than -1 becomes 0: once per frame.
    times.clear();
    fp_Timer::InRepeat(0.0f, Recorder(), 4, -5.0f, &h);
    // Four runs at one per frame, plus spare frames for the pass that only sets the cursor and to
    // catch a fifth run.
    Runtime::step(6);
    EXPECT_EQ(times.size(), 4u);

    // Zero (or fewer) iterations: without end until cancelled.
    times.clear();
    fp_Timer::InRepeat(0.1f, Recorder(), 0, &h);
    RunUntil(Time::time() + 2.05f);
    // About 20 runs fit into 2.05 s. One fewer is accepted, since runs happen on frame boundaries
    // and can slip.
    EXPECT_GE(times.size(), 19u);
    EXPECT_TRUE(h.Active());
    h.Cancel();
    const std::size_t ran = times.size();
    Runtime::step(30);
    EXPECT_EQ(times.size(), ran);
}

// The count drops after the callback returns, so a callback sees its own run included: 3, 2, 1 for
// three iterations.
TEST_F(TimerTest, RunsLeftCountsDownInsideCallbacksAndTheRecordIsPooled) {
    WarmUp();
    fp_Timer::Handle h;
    std::vector<int> runsLeft;
    std::vector<float> at;
    fp_Timer::InRepeat(1.0f, Callback::Lambda([&] {
                           runsLeft.push_back(h.RunsLeft());
                           at.push_back(Time::time());
                       }),
                       3, 0.5f, &h);
    // Delay and interval differ here, so the runs are due at 1.0, 1.5 and 2.0 s.
    EXPECT_EQ(h.ScheduledRuns(), 3);
    EXPECT_FLOAT_EQ(h.InitialDelay(), 1.0f);
    EXPECT_FLOAT_EQ(h.Interval(), 0.5f);
    RunUntil(Time::time() + 3.0f);
    EXPECT_THAT(runsLeft, ElementsAre(3, 2, 1));
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[1] - at[0], 0.5f, 1.0f / 60.0f + 1e-3f);
    EXPECT_FALSE(h.Active());
    EXPECT_EQ(h.RunsLeft(), 0);
    const fp_Timer::Stats stats = fp_Timer::GetStats();
    EXPECT_EQ(stats.Active, 0);
    // With no event active, every record ever created must be back in the pool; a smaller number
    // would mean a leaked record.
    EXPECT_EQ(stats.Inactive, stats.Created);
    EXPECT_GE(stats.Inactive, 1);
}

// A handle follows one event at a time, so scheduling through it cancels the event it held.
// Otherwise the first callback would still run with nothing left to cancel it.
TEST_F(TimerTest, SchedulingThroughABoundHandleReplacesItsEvent) {
    WarmUp();
    fp_Timer::Handle h;
    int first = 0;
    int second = 0;
    fp_Timer::In(0.2f, Callback::Lambda([&] { ++first; }), &h);
    const int oldId = h.Id();
    fp_Timer::In(0.3f, Callback::Lambda([&] { ++second; }), &h);
    EXPECT_NE(h.Id(), oldId);
    EXPECT_TRUE(h.Active());
    Runtime::runFor(1.0f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(TimerTest, CancelMakesTheHandleInactiveAtOnceAndTheCallbackNeverRuns) {
    WarmUp();
    fp_Timer::Handle h;
    int runs = 0;
    fp_Timer::In(0.5f, Callback::Lambda([&] { ++runs; }), &h);
    h.Cancel();
    EXPECT_FALSE(h.Active());
    // Id 0 marks a handle without an event, and it is set by the call itself, not at the next
    // pass.
    EXPECT_EQ(h.Id(), 0);
    Runtime::runFor(1.0f);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(fp_Timer::GetStats().Active, 0);

    fp_Timer::Cancel(nullptr);  // nothing happens
    h.Cancel();                 // inactive: nothing happens
}

// Components can query a handle that was never used without checking it first. Setting pause or
// executing is silently ignored, while changing the scene-load flag warns, as there is no event to
// keep it.
TEST_F(TimerTest, InactiveHandleAnswersNeutralValues) {
    fp_Timer::Handle h;
    LogCapture log;
    EXPECT_FALSE(h.Active());
    EXPECT_FALSE(h.Paused());
    EXPECT_TRUE(h.CancelOnSceneLoad());
    EXPECT_EQ(h.TimeLeft(), 0.0f);
    EXPECT_EQ(h.RunsLeft(), 0);
    EXPECT_EQ(h.MethodName(), "");
    h.setPaused(true);
    h.Execute();
    EXPECT_EQ(log.count(), 0);
    h.setCancelOnSceneLoad(false);
    EXPECT_EQ(log.count(LogType::Warning), 1);

    // Binding by id looks for an active event; an unknown id is an error and leaves the handle
    // unbound.
    h.setId(12345);  // no active event has it
    EXPECT_EQ(log.count(LogType::Error), 1);
    EXPECT_FALSE(h.Active());
}

TEST_F(TimerTest, SchedulingWithoutCallbackLogsAndLeavesTheHandleAsItWas) {
    fp_Timer::Handle h;
    fp_Timer::In(1.0f, Callback::Lambda([] {}), &h);
    const int id = h.Id();
    LogCapture log;
    // The callback has to be checked before the handle's old event is cancelled; in the other
    // order a refused call would destroy a valid schedule.
    fp_Timer::In(1.0f, Callback(), &h);
    EXPECT_EQ(log.count(LogType::Error), 1);
    EXPECT_EQ(h.Id(), id);
    EXPECT_TRUE(h.Active());
    EXPECT_EQ(fp_Timer::GetStats().Active, 1);
}

// The callback changes the handle while its event is still being processed. The clean-up after the
// run must then leave the handle's new event alone.
TEST_F(TimerTest, CallbackReschedulingOrCancellingItsOwnHandle) {
    WarmUp();
    fp_Timer::Handle h;
    int again = 0;
    // One-shot that schedules again through its own handle: the new event is bound.
    fp_Timer::In(0.1f, Callback::Lambda([&] { fp_Timer::In(0.1f, Callback::Lambda([&] { ++again; }), &h); }), &h);
    Runtime::runFor(0.5f);
    // The outer event is due at 0.1 s and the inner one about 0.1 s later, so both fit into the
    // half second and leave nothing active.
    EXPECT_EQ(again, 1);
    EXPECT_EQ(fp_Timer::GetStats().Active, 0);

    // One-shot that cancels its own handle: the run completes.
    int completed = 0;
    fp_Timer::In(0.1f, Callback::Lambda([&] {
                     // Counting after the cancel shows that the rest of the callback still
                     // executes although its event is already cancelled.
                     h.Cancel();
                     ++completed;
                 }),
                 &h);
    Runtime::runFor(0.5f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(fp_Timer::GetStats().Active, 0);
}

// Each way of cancelling a repeating event from inside its own callback stops it.
TEST_F(TimerTest, RepeatingEventCancelledInsideItsCallbackRunsNoMore) {
    auto* ticker = engine::GameObject::Create("t")->AddComponent<Ticker>();
    // The ways differ in how they reach the event: through the handle, through the whole list, by
    // method name, and by replacement through the same handle.
    const std::vector<std::pair<std::string, std::function<void(fp_Timer::Handle&)>>> ways = {
        {"handle", [](fp_Timer::Handle& h) { h.Cancel(); }},
        {"CancelAll", [](fp_Timer::Handle&) { fp_Timer::CancelAll(); }},
        {"CancelAllNamed", [](fp_Timer::Handle&) { fp_Timer::CancelAllNamed("Tick"); }},
        {"new schedule", [](fp_Timer::Handle& h) { fp_Timer::In(100.0f, Callback::Lambda([] {}), &h); }},
    };
    WarmUp();
    for (const auto& [label, cancel] : ways) {
        SCOPED_TRACE(label);
        fp_Timer::Handle h;
        ticker->log.clear();
        int runs = 0;
        // The method last: it names the callback.
        Callback cb = Callback::Lambda([&] {
                          // Cancels in the second run, not the first, so the event has already
                          // proved that it repeats.
                          if (++runs == 2) cancel(h);
                      }) +
                      Callback::Method(ticker, &Ticker::Tick);
        fp_Timer::InRepeat(0.0f, cb, 0, 0.0f, &h);
        Runtime::step(10);
        EXPECT_EQ(runs, 2);
        // The last way leaves an event due in 100 s; clearing here keeps one round from affecting
        // the next.
        fp_Timer::CancelAll();
        Runtime::step(2);
    }
}

// Zero must count as a real due time, not as a sign for "no event". There is no warm-up because
// its frames would move the clock past zero.
TEST_F(TimerTest, EventDueAtTimeZeroRuns) {
    ASSERT_EQ(Time::time(), 0.0f);
    int runs = 0;
    fp_Timer::Handle h;
    fp_Timer::In(0.0f, Callback::Lambda([&] { ++runs; }), &h);
    EXPECT_EQ(h.NextDueAt(), 0.0f);
    EXPECT_TRUE(h.Active());
    Runtime::step(2);
    EXPECT_EQ(runs, 1);
}

TEST_F(TimerTest, DestroyAllLeavesNoHandleActive) {
    fp_Timer::Handle a;
    fp_Timer::Handle b;
    int runs = 0;
    fp_Timer::In(0.1f, Callback::Lambda([&] { ++runs; }), &a);
    fp_Timer::In(0.2f, Callback::Lambda([&] { ++runs; }), &b);
    // Drops the records as well as the events, hence a created count of 0. Handles held by callers
    // must notice this and report inactive.
    fp_Timer::DestroyAll();
    EXPECT_FALSE(a.Active());
    EXPECT_FALSE(b.Active());
    EXPECT_EQ(fp_Timer::GetStats().Created, 0);
    Runtime::runFor(1.0f);
    EXPECT_EQ(runs, 0);
}

// A finished handle still refers to its record, which may since have gone to another event. The
// record alone therefore cannot show ownership.
TEST_F(TimerTest, CancellingAnOldHandleNeverTouchesTheEventNowInItsRecord) {
    WarmUp();
    fp_Timer::Handle old;
    fp_Timer::In(0.0f, Callback::Lambda([] {}), &old);
    Runtime::step(2);  // ran and pooled
    ASSERT_FALSE(old.Active());
    fp_Timer::Handle fresh;
    int runs = 0;
    fp_Timer::In(0.2f, Callback::Lambda([&] { ++runs; }), &fresh);
    ASSERT_EQ(fresh.BoundEvent(), old.BoundEvent()) << "the pooled record is reused";
    // Clearing the stale handle's id must not cancel the event that now uses the same record.
    old.setId(0);
    Runtime::runFor(0.5f);
    EXPECT_EQ(runs, 1);
}

TEST_F(TimerTest, PausedEventKeepsItsTimeUntilNextRun) {
    WarmUp();
    fp_Timer::Handle h;
    int runs = 0;
    fp_Timer::In(1.0f, Callback::Lambda([&] { ++runs; }), &h);
    Runtime::step(3);
    h.setPaused(true);
    // One frame passes under the pause before the remaining time is read, so the reading comes
    // from the paused state.
    Runtime::step();
    const float left = h.TimeUntilNextRun();
    // Two seconds, longer than the whole delay, so an event whose clock kept going would run here.
    Runtime::step(120);
    EXPECT_NEAR(h.TimeUntilNextRun(), left, 1e-4f);
    EXPECT_EQ(runs, 0);
    h.setPaused(false);
    Runtime::step(5);
    // Five frames take about 0.083 s off the remaining time; asking for 0.05 leaves some slack.
    EXPECT_LT(h.TimeUntilNextRun(), left - 0.05f);
    Runtime::runFor(1.0f);
    EXPECT_EQ(runs, 1);
}

// A stopwatch is an ordinary event whose callback does nothing, which is why it has an active
// handle and the method name NoOp.
TEST_F(TimerTest, StopwatchMeasuresWaitedTime) {
    WarmUp();
    fp_Timer::Handle h;
    const float at = Time::time();
    fp_Timer::StartStopwatch(&h);
    EXPECT_TRUE(h.Active());
    EXPECT_EQ(h.StartedAt(), at);
    EXPECT_EQ(h.MethodName(), "NoOp");
    // The first pass after an empty list visits nothing, so the test compares two later readings
    // instead of an absolute value: ten frames add 10/60 s.
    Runtime::step(2);
    const float waited = h.WaitedTime();
    Runtime::step(10);
    EXPECT_NEAR(h.WaitedTime() - waited, 10.0f / 60.0f, 1e-4f);
}

// The pass walks the list from its end, so events added last run first. Code that needs the order
// it scheduled in cannot rely on equal due times.
TEST_F(TimerTest, DueEventsOfOneFrameRunNewestFirst) {
    WarmUp();
    std::vector<int> order;
    for (int i = 0; i < 4; ++i) fp_Timer::In(0.1f, Callback::Lambda([&order, i] { order.push_back(i); }));
    Runtime::runFor(0.3f);
    EXPECT_THAT(order, ElementsAre(3, 2, 1, 0));
}

TEST_F(TimerTest, FirstPassEverVisitsOnlyTheFirstEvent) {
    // No warm-up here, as it would use up the very first pass. That pass visits event 0; the next
    // starts at the end of the remaining two and gives 2, then 1.
    std::vector<int> order;
    for (int i = 0; i < 3; ++i) fp_Timer::In(0.0f, Callback::Lambda([&order, i] { order.push_back(i); }));
    Runtime::step();
    EXPECT_THAT(order, ElementsAre(0));
    Runtime::step();
    EXPECT_THAT(order, ElementsAre(0, 2, 1));
}

TEST_F(TimerTest, AtMost500VisitsPerFrame) {
    WarmUp();
    int runs = 0;
    // More events than one pass may visit: 500 run in the first visiting pass and the remaining
    // 100 in the following one, so a large batch spreads over frames.
    for (int i = 0; i < 600; ++i) fp_Timer::In(0.0f, Callback::Lambda([&] { ++runs; }));
    Runtime::step();  // the cursor was past the start of the emptied list: this pass only sets it
    EXPECT_EQ(runs, 0);
    Runtime::step();
    EXPECT_EQ(runs, 500);
    Runtime::step();
    EXPECT_EQ(runs, 600);
}

// Events are cancelled on a scene load unless their handle opts out, so one that must survive has
// to be marked before the load.
TEST_F(TimerTest, SceneLoadCancelsEventsMarkedForIt) {
    engine::SceneManager::RegisterScene("Level", [] {});
    WarmUp();
    fp_Timer::Handle dropped;
    fp_Timer::Handle kept;
    int keptRuns = 0;
    int droppedRuns = 0;
    fp_Timer::In(1.0f, Callback::Lambda([&] { ++droppedRuns; }), &dropped);
    fp_Timer::In(1.0f, Callback::Lambda([&] { ++keptRuns; }), &kept);
    kept.setCancelOnSceneLoad(false);
    engine::SceneManager::LoadScene("Level");
    Runtime::step();
    EXPECT_FALSE(dropped.Active());
    EXPECT_TRUE(kept.Active());
    EXPECT_NE(fp_Timer::TimerObject(), nullptr) << "the timer object survives the load";
    // Runs past the due time of 1 s, so the cancelled event would have shown itself and the kept
    // one has had its turn.
    Runtime::runFor(1.5f);
    EXPECT_EQ(droppedRuns, 0);
    EXPECT_EQ(keptRuns, 1);
}

TEST_F(TimerTest, CancelAllNamedMatchesExactlyAndCaseSensitively) {
    auto* ticker = engine::GameObject::Create("t")->AddComponent<Ticker>();
    WarmUp();
    fp_Timer::Handle tick, lower, tock;
    fp_Timer::In(0.5f, Callback::Method(ticker, &Ticker::Tick), &tick);
    fp_Timer::In(0.5f, Callback::Method(ticker, &Ticker::LowerTick), &lower);
    fp_Timer::In(0.5f, Callback::Method(ticker, &Ticker::Tock), &tock);
    EXPECT_EQ(tick.MethodName(), "Tick");
    EXPECT_EQ(tick.Description(), "Tick()");
    // Removes the exact match alone; a comparison ignoring case would also take the event named
    // "tick".
    fp_Timer::CancelAllNamed("Tick");
    EXPECT_FALSE(tick.Active());
    EXPECT_TRUE(lower.Active());
    EXPECT_TRUE(tock.Active());
    Runtime::runFor(1.0f);
    EXPECT_THAT(ticker->log, ElementsAre("Tock", "tick")) << "newest first";
}

TEST_F(TimerTest, TimerComponentElsewhereRemovesItself) {
    // Scheduling makes the real timer object first. The stray component then has to remove itself,
    // since a second one would drive the same static event list.
    fp_Timer::In(10.0f, Callback::Lambda([] {}));
    auto* stray = engine::GameObject::Create("stray");
    stray->AddComponent<fp_Timer>();
    Runtime::step();
    EXPECT_EQ(stray->GetComponent<fp_Timer>(), nullptr);
    ASSERT_NE(fp_Timer::TimerObject(), nullptr);
    EXPECT_NE(fp_Timer::TimerObject()->GetComponent<fp_Timer>(), nullptr);
}

TEST_F(TimerTest, InspectionOutOfRange) {
    // Asked before any event exists; a bad index answers id 0 instead of failing.
    EXPECT_EQ(fp_Timer::GetIdAt(-1), 0);
    fp_Timer::In(1.0f, fp_Timer::ArgCallback::Lambda([](const engine::reflection::Value&) {}),
                 engine::reflection::Value(std::vector<engine::reflection::Value>{3, std::string("a")}));
    EXPECT_EQ(fp_Timer::GetIdAt(0), 1);
    EXPECT_EQ(fp_Timer::GetDescriptionAt(1), fp_Timer::GetDescriptionAt(-1));
    // A list argument is shown as separate parameters, and a lambda has no method name to print.
    EXPECT_EQ(fp_Timer::GetDescriptionAt(0), "(anonymous)(3, a)");
}

TEST_F(TimerTest, HandleTimeQueries) {
    WarmUp();
    // Moves the clock well away from zero, so a due time cannot be mistaken for a delay.
    Runtime::step(30);
    const float now = Time::time();
    struct Case {
        const char* label;
        float delay;
        int iterations;
        float interval;  // -1: the forms without an interval
        float timeLeft, totalDuration, initialDelay;
    };
    // Time left is the delay plus one interval fewer than the iterations: 2 + 2 * 2 = 6. Total
    // duration counts an interval for every iteration: 2 + 3 * 2 = 8. With 0 iterations the first
    // gives 1 - 0.25 = 0.75 and the second just the delay. A single run at the delay adds nothing.
    const std::vector<Case> cases = {
        {"one shot", 1.5f, 1, -1.0f, 1.5f, 1.5f, 1.5f},
        {"three runs at the delay", 2.0f, 3, -1.0f, 6.0f, 8.0f, 2.0f},
        {"explicit interval", 1.0f, 3, 0.5f, 2.0f, 2.5f, 1.0f},
        {"without end: one interval less", 1.0f, 0, 0.25f, 0.75f, 1.0f, 1.0f},
        {"initial delay rounded to milliseconds", 0.12345f, 1, -1.0f, 0.12345f, 0.123f, 0.123f},
    };
    // No frame is stepped inside the loop, so the time taken above stays valid for every row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fp_Timer::Handle h;
        fp_Timer::InRepeat(c.delay, Callback::Lambda([] {}), c.iterations, c.interval, &h);
        EXPECT_FLOAT_EQ(h.StartedAt(), now);
        EXPECT_FLOAT_EQ(h.FirstDueAt(), now + c.delay);
        EXPECT_FLOAT_EQ(h.NextDueAt(), now + c.delay);
        EXPECT_NEAR(h.TimeLeft(), c.timeLeft, 1e-5f);
        EXPECT_NEAR(h.LastDueAt(), now + c.timeLeft, 1e-4f);
        EXPECT_NEAR(h.TotalDuration(), c.totalDuration, 1e-5f);
        EXPECT_NEAR(h.InitialDelay(), c.initialDelay, 1e-6f);
        h.Cancel();
        EXPECT_EQ(h.TimeLeft(), 0.0f);
    }
}

TEST_F(TimerTest, ExecuteThroughTheHandleMakesTheEventDueNow) {
    WarmUp();
    fp_Timer::Handle h;
    int runs = 0;
    fp_Timer::In(100.0f, Callback::Lambda([&] { ++runs; }), &h);
    // Lets the passes settle on this event, so the single frame after Execute is sure to visit it.
    Runtime::step(2);
    h.Execute();
    Runtime::step();
    EXPECT_EQ(runs, 1);
}

TEST_F(TimerTest, RecordsArePooledOnceAndReusedFirstInFirstOut) {
    WarmUp();
    fp_Timer::Handle a, b;
    fp_Timer::In(0.0f, Callback::Lambda([] {}), &a);
    fp_Timer::In(0.0f, Callback::Lambda([] {}), &b);
    Runtime::step(2);
    const fp_Timer::Stats stats = fp_Timer::GetStats();
    EXPECT_EQ(stats.Active, 0);
    EXPECT_EQ(stats.Inactive, stats.Created);
    // The handle still reaches its pooled record. Pooling it again would let two later events
    // share one record.
    a.BoundEvent()->Recycle();  // not in the active list: not pooled twice
    EXPECT_EQ(fp_Timer::GetStats().Inactive, stats.Inactive);
    // The front of the pool is the record that has waited longest and must be the next one handed
    // out.
    const auto first = fp_Timer::PooledEvents().front();
    fp_Timer::Handle c;
    fp_Timer::In(1.0f, Callback::Lambda([] {}), &c);
    EXPECT_EQ(c.BoundEvent(), first);
    EXPECT_EQ(fp_Timer::GetStats().Created, stats.Created) << "no new record";
    c.BoundEvent()->Discard();
    EXPECT_TRUE(fp_Timer::ActiveEvents().empty());
}

// An exception is caught and logged per run and still uses up an iteration, so a callback that
// always throws ends after its two runs.
TEST_F(TimerTest, FailingCallbackIsLoggedAndTheRunCounts) {
    WarmUp();
    LogCapture log;
    int runs = 0;
    fp_Timer::InRepeat(0.0f, Callback::Lambda([&] {
                           ++runs;
                           throw std::runtime_error("boom");
                       }),
                       2, 0.0f);
    Runtime::step(5);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(log.count(LogType::Exception), 2);
}

// NaN compares false with every time and infinity is never reached, so an event with such a due
// time would stay in the list for good.
TEST_F(TimerTest, NonFiniteTimesAreRefusedAndNothingStaysPending) {
    WarmUp();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Callback noop = Callback::Lambda([] {});
    const auto argNoop = fp_Timer::ArgCallback::Lambda([](const engine::reflection::Value&) {});
    // Covers delay and interval, with and without an argument, because a check missing from one
    // form would go unnoticed in the others.
    const struct {
        const char* label;
        std::function<void(fp_Timer::Handle*)> schedule;
    } cases[] = {
        {"In(NaN)", [&](fp_Timer::Handle* h) { fp_Timer::In(nan, noop, h); }},
        {"In(inf)", [&](fp_Timer::Handle* h) { fp_Timer::In(inf, noop, h); }},
        {"In(-inf)", [&](fp_Timer::Handle* h) { fp_Timer::In(-inf, noop, h); }},
        {"InRepeat(NaN)", [&](fp_Timer::Handle* h) { fp_Timer::InRepeat(nan, noop, 3, h); }},
        {"InRepeat(0, 5, NaN)", [&](fp_Timer::Handle* h) { fp_Timer::InRepeat(0.0f, noop, 5, nan, h); }},
        {"InRepeat(0, 5, inf)", [&](fp_Timer::Handle* h) { fp_Timer::InRepeat(0.0f, noop, 5, inf, h); }},
        {"In(NaN, arg)", [&](fp_Timer::Handle* h) { fp_Timer::In(nan, argNoop, engine::reflection::Value(1), h); }},
        {"InRepeat(0, arg, 2, NaN)",
         [&](fp_Timer::Handle* h) { fp_Timer::InRepeat(0.0f, argNoop, engine::reflection::Value(1), 2, nan, h); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        fp_Timer::Handle handle;
        fp_Timer::In(5.0f, noop, &handle);  // bound before: the refused schedule leaves it so
        const int bound = handle.Id();
        LogCapture log;
        c.schedule(&handle);
        ASSERT_EQ(log.count(LogType::Error), 1);
        // GoogleTest builds the test's class name from its title, so a message that carries the
        // calling function contains this text.
        EXPECT_NE(log.entries()[0].message.find("NonFiniteTimesAreRefused"), std::string::npos)
            << log.entries()[0].message;  // names the caller
        EXPECT_EQ(handle.Id(), bound);
        EXPECT_EQ(fp_Timer::GetStats().Active, 1);
        // Ends the valid event, so the next row again finds one active event after its own setup.
        handle.Cancel();
        Runtime::step(2);
        EXPECT_EQ(fp_Timer::GetStats().Active, 0);
    }
}

// Id 0 means cancelled, so the counter has to step over it. Negative ids are ordinary ones, and
// their events must be active and run.
TEST_F(TimerTest, TheIdCounterWrapsWithoutIssuingTheCancelledMark) {
    fp_Timer::setIdCounter(std::numeric_limits<int>::max() - 1);
    std::vector<int> ids;
    std::vector<fp_Timer::Handle> handles(3);
    for (fp_Timer::Handle& h : handles) {
        fp_Timer::In(1.0f, Recorder(), &h);
        ids.push_back(h.Id());
        EXPECT_TRUE(h.Active());
    }
    // Starting one below the maximum, the three ids are the maximum, the minimum and the one after
    // it.
    EXPECT_THAT(ids, ElementsAre(std::numeric_limits<int>::max(), std::numeric_limits<int>::min(),
                                 std::numeric_limits<int>::min() + 1));
    // The next value would be 0, so 1 is issued instead.
    fp_Timer::setIdCounter(-1);
    fp_Timer::Handle next;
    fp_Timer::In(1.0f, Recorder(), &next);
    EXPECT_EQ(next.Id(), 1);
    RunUntil(1.2f);
    // All four recorders run, whichever side of the wrap their id came from.
    EXPECT_EQ(times.size(), 4u);
}

}  // namespace
}  // namespace fp
