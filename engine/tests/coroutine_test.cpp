// Coroutines on behaviours: starting, the waits, nesting, stopping by handle and by name, the
// object's deactivation and destruction, failures.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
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

namespace engine {
namespace {

using ::testing::ElementsAre;

// Runner's callbacks, the coroutine bodies and Guard all write here, so one list shows how they
// interleave within a frame. Many tests compare the whole list, so a new entry in a shared
// callback breaks them.
std::vector<std::string> steps;

// Notes its destruction, to show that a stopped coroutine's locals are released.
struct Guard {
    std::string label;
    ~Guard() { steps.push_back("~" + label); }
};

class Runner : public MonoBehaviour {
public:
    // Only methods registered here can be started by name. Count takes an argument, which
    // StartCoroutine must pass on with the right type.
    static void Describe(reflection::ClassBuilder<Runner, MonoBehaviour>& c) {
        c.method("Ticker", &Runner::Ticker);
        c.method("Count", &Runner::Count);
    }
    void Update() override {
        steps.push_back("Update");
        // The exchange empties the member before the call. The callback therefore runs once, may
        // set a new onUpdate itself, and stays alive until it returns.
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
    std::function<void()> onUpdate;  // runs once, in the next Update
    void LateUpdate() override { steps.push_back("LateUpdate"); }
    void FixedUpdate() override {
        // Fixed steps need not match frames one to one, so they are noted only on request and the
        // exact lists of the other tests stay predictable.
        if (noteFixed) steps.push_back("FixedUpdate");
    }
    bool noteFixed = false;

    IEnumerator Ticker() {
        // The loop below never ends by itself. The guard lives in the coroutine's frame, so
        // "~ticker" appears only when that frame is destroyed.
        Guard guard{"ticker"};
        while (true) {
            steps.push_back("tick");
            co_await nullptr;
        }
    }
    IEnumerator Count(int times) {
        for (int i = 0; i < times; ++i) {
            steps.push_back("count " + std::to_string(i));
            co_await nullptr;
        }
    }
};

class CoroutineTest : public testing::EngineTest {
protected:
    // The list is cleared twice: first of what an earlier test left, then of what the runner's
    // first frame wrote. Tests therefore begin with an empty list and a behaviour that has already
    // started.
    void SetUp() override {
        EngineTest::SetUp();
        steps.clear();
        runner = GameObject::Create("runner")->AddComponent<Runner>();
        Runtime::step();  // past Start
        steps.clear();
    }
    Runner* runner = nullptr;
};

TEST_F(CoroutineTest, RunsToItsFirstWaitInsideStartAndResumesAfterUpdate) {
    // The state comes in as a parameter and not as a capture. A coroutine lambda's captures live
    // in the closure object, which may be gone by the time the body resumes, while its parameters
    // are kept in the coroutine's frame. The referenced int must still outlive the coroutine.
    auto body = [](int& finished) -> IEnumerator {
        steps.push_back("first");
        co_await nullptr;
        steps.push_back("second");
        co_yield nullptr;
        steps.push_back("third");
        ++finished;
    };
    int finished = 0;
    Coroutine handle = runner->StartCoroutine(body(finished));
    // No frame has run yet: StartCoroutine itself runs the body up to its first wait.
    EXPECT_THAT(steps, ElementsAre("first"));
    EXPECT_TRUE(handle.isRunning());
    Runtime::step();
    Runtime::step();
    // Each resume falls between Update and LateUpdate, and co_yield nullptr waits one frame just
    // as co_await nullptr does.
    EXPECT_THAT(steps, ElementsAre("first", "Update", "second", "LateUpdate", "Update", "third", "LateUpdate"));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(handle.isRunning());
    EXPECT_TRUE(handle) << "the handle still names the ended coroutine";
}

TEST_F(CoroutineTest, ScaledWaitsFollowTheTimeScaleAndRealTimeWaitsDoNot) {
    // The instruction is taken by value, so it lives in the coroutine's frame for as long as the
    // wait lasts.
    auto wait = [](auto instruction, bool& done) -> IEnumerator {
        co_await instruction;
        done = true;
    };
    bool scaled = false, real = false;
    Time::setTimeScale(0.0f);
    runner->StartCoroutine(wait(WaitForSeconds(1.0f), scaled));
    runner->StartCoroutine(wait(WaitForSecondsRealtime(1.0f), real));
    // runFor counts unscaled time, so three seconds of frames pass even though game time stands
    // still.
    Runtime::runFor(3.0f);
    EXPECT_FALSE(scaled) << "no game time passes at time scale 0";
    EXPECT_TRUE(real);

    Time::setTimeScale(1.0f);
    // A frame lasts 1/60 s here, so 59 frames fall just short of the scaled second and the 60th
    // completes it. The three seconds at time scale 0 counted for nothing.
    Runtime::step(59);
    EXPECT_FALSE(scaled);
    Runtime::step();
    EXPECT_TRUE(scaled) << "one more scaled second";

    // A zero wait started in Update still lasts until the next frame.
    bool zero = false;
    // Update runs before the point where coroutines resume. Without the rule checked here, a zero
    // wait begun in Update could end in the same frame.
    runner->onUpdate = [&] { runner->StartCoroutine(wait(WaitForSeconds(0.0f), zero)); };
    Runtime::step();
    EXPECT_FALSE(zero);
    Runtime::step();
    EXPECT_TRUE(zero);
}

TEST_F(CoroutineTest, OneWaitObjectServesManyWaits) {
    std::vector<int> frames;
    auto pulse = [](std::vector<int>& frames) -> IEnumerator {
        WaitForSeconds half(0.5f);
        for (int i = 0; i < 3; ++i) {
            // Each co_await counts half a second anew from its own start, so the same object gives
            // 30 frames every time: 30, 60, 90.
            co_await half;
            frames.push_back(Time::frameCount());
        }
    };
    const int start = Time::frameCount();
    runner->StartCoroutine(pulse(frames));
    Runtime::runFor(2.0f);
    EXPECT_THAT(frames, ElementsAre(start + 30, start + 60, start + 90));
}

TEST_F(CoroutineTest, EndOfFrameFixedStepAndConditionWaits) {
    runner->noteFixed = true;
    auto body = [](int& flag) -> IEnumerator {
        co_await WaitForEndOfFrame();
        steps.push_back("end of frame");
        co_await WaitForFixedUpdate();
        steps.push_back("after fixed");
        co_await WaitUntil([&flag] { return flag > 0; });
        steps.push_back("until");
        co_await WaitWhile([&flag] { return flag < 2; });
        steps.push_back("while");
    };
    int flag = 0;
    runner->StartCoroutine(body(flag));
    Runtime::step();
    // The end-of-frame wait resumes after LateUpdate, still within the frame in which the
    // coroutine was started.
    EXPECT_THAT(steps, ElementsAre("FixedUpdate", "Update", "LateUpdate", "end of frame"));
    steps.clear();
    // With the fixed step as long as a frame, the next frame holds a fixed step, so the wait for
    // it can end there. The body resumes after FixedUpdate and before Update.
    Time::setFixedDeltaTime(1.0f / 60.0f);
    Runtime::step();
    EXPECT_THAT(steps, ElementsAre("FixedUpdate", "after fixed", "Update", "LateUpdate"));
    steps.clear();
    runner->noteFixed = false;
    Runtime::step(3);
    EXPECT_THAT(steps, ::testing::Not(::testing::Contains("until")));
    // A flag of 1 ends WaitUntil but keeps WaitWhile waiting, since 1 < 2. The body therefore gets
    // through just one of the two waits in this frame. Both conditions are tested after Update.
    flag = 1;
    steps.clear();
    Runtime::step();
    EXPECT_THAT(steps, ElementsAre("Update", "until", "LateUpdate"));
    flag = 2;
    steps.clear();
    Runtime::step();
    EXPECT_THAT(steps, ElementsAre("Update", "while", "LateUpdate"));
}

TEST_F(CoroutineTest, NestedBodiesAndStartedCoroutinesAreAwaited) {
    struct Bodies {
        // The label is taken by value, so the coroutine's frame holds its own copy across the
        // wait.
        static IEnumerator Inner(std::string label) {
            steps.push_back(label + " begins");
            co_await nullptr;
            steps.push_back(label + " ends");
        }
        static IEnumerator Failing() {
            // The wait comes first, so the exception is thrown on a later frame and has to travel
            // from the resumed inner body to the one awaiting it.
            co_await nullptr;
            throw std::runtime_error("inner failed");
        }
        static IEnumerator Outer(MonoBehaviour* host) {
            co_await Inner("nested");
            steps.push_back("after nested");
            co_await host->StartCoroutine(Inner("started"));
            steps.push_back("after started");
            try {
                co_await Failing();
            } catch (const std::runtime_error& e) {
                steps.push_back(std::string("caught ") + e.what());
            }
        }
    };
    Coroutine outer = runner->StartCoroutine(Bodies::Outer(runner));
    Runtime::step(3);
    // Only the waits inside the inner bodies cost a frame. In the first frame "nested" ends, and
    // the outer body goes on at once to start the next coroutine. In the second that one ends, and
    // the outer body reaches Failing. The third brings the exception to the catch.
    EXPECT_THAT(steps, ElementsAre("nested begins", "Update", "nested ends", "after nested", "started begins",
                                   "LateUpdate", "Update", "started ends", "after started", "LateUpdate", "Update",
                                   "caught inner failed", "LateUpdate"));
    EXPECT_FALSE(outer.isRunning());
}

TEST_F(CoroutineTest, StoppingByNameByHandleAndAll) {
    LogCapture log;
    Coroutine byName = runner->StartCoroutine("Ticker");
    Coroutine counted = runner->StartCoroutine("Count", 5);
    ASSERT_TRUE(byName.isRunning());
    ASSERT_TRUE(counted.isRunning());
    EXPECT_EQ(log.count(), 0);
    Runtime::step();
    runner->StopCoroutine("Ticker");
    EXPECT_FALSE(byName.isRunning());
    EXPECT_TRUE(counted.isRunning());
    // Both coroutines ran once when started and once in the step. "~ticker" follows LateUpdate
    // because StopCoroutine was called after the frame and releases the locals at once, without
    // waiting for another frame.
    EXPECT_THAT(steps, ElementsAre("tick", "count 0", "Update", "tick", "count 1", "LateUpdate", "~ticker"));

    // Stopped through another behaviour, by handle.
    Runner* other = GameObject::Create("other")->AddComponent<Runner>();
    // The handle alone identifies the coroutine, so any behaviour can stop it, not just the one
    // that started it.
    other->StopCoroutine(counted);
    EXPECT_FALSE(counted.isRunning());

    Coroutine a = runner->StartCoroutine(runner->Ticker());
    Coroutine b = runner->StartCoroutine(runner->Ticker());
    runner->StopCoroutine("Ticker");
    EXPECT_TRUE(a.isRunning()) << "the name stops only coroutines started by name";
    runner->StopAllCoroutines();
    EXPECT_FALSE(a.isRunning());
    EXPECT_FALSE(b.isRunning());

    // Refused starts.
    EXPECT_FALSE(runner->StartCoroutine("Nothing"));
    // The float is not converted to the int that Count takes. Each of the three refused starts
    // returns an empty handle and logs one error.
    EXPECT_FALSE(runner->StartCoroutine("Count", 2.0f)) << "a wrong argument type";
    EXPECT_FALSE(runner->StartCoroutine("Count")) << "a missing argument";
    EXPECT_EQ(log.count(LogType::Error), 3);
}

TEST_F(CoroutineTest, DeactivationAndDestructionStopAndReleaseButDisablingDoesNot) {
    auto body = []() -> IEnumerator {
        Guard outer{"outer"};
        // The outer body stays suspended inside the inner one, so two frames are alive at once and
        // stopping must release both.
        co_await []() -> IEnumerator {
            Guard inner{"inner"};
            while (true) co_await nullptr;
        }();
    };
    Coroutine handle = runner->StartCoroutine(body());
    runner->setEnabled(false);
    Runtime::step(2);
    EXPECT_TRUE(handle.isRunning()) << "a disabled behaviour's coroutines go on";
    runner->setEnabled(true);

    runner->gameObject()->SetActive(false);
    EXPECT_FALSE(handle.isRunning());
    // The superset match passes over the Update and LateUpdate entries and leaves the order of the
    // two releases open.
    EXPECT_THAT(steps, ::testing::IsSupersetOf({"~inner", "~outer"}));

    // Deactivated while disabled: stopped all the same.
    runner->gameObject()->SetActive(true);
    handle = runner->StartCoroutine(runner->Ticker());
    runner->setEnabled(false);
    runner->gameObject()->SetActive(false);
    EXPECT_FALSE(handle.isRunning());

    // An inactive object refuses new coroutines.
    LogCapture log;
    EXPECT_FALSE(runner->StartCoroutine(runner->Ticker()));
    EXPECT_TRUE(log.contains(LogType::Error, "inactive"));

    // Destruction stops them too.
    runner->gameObject()->SetActive(true);
    handle = runner->StartCoroutine(runner->Ticker());
    Object::Destroy(runner);
    // The handle is checked after a frame, which gives the destruction time to take effect. The
    // runner must not be used from here on.
    Runtime::step();
    EXPECT_FALSE(handle.isRunning());
}

TEST_F(CoroutineTest, FailuresEndOnlyTheirCoroutineAndSelfStopsEndAtTheNextWait) {
    LogCapture log;
    auto failing = []() -> IEnumerator {
        co_await nullptr;
        throw std::runtime_error("broken step");
    };
    Coroutine bad = runner->StartCoroutine(failing());
    Coroutine good = runner->StartCoroutine(runner->Ticker());
    // The body throws in the first of these frames. The second shows that the ticker goes on and
    // that the failure is logged just once.
    Runtime::step(2);
    EXPECT_FALSE(bad.isRunning());
    EXPECT_TRUE(good.isRunning());
    EXPECT_EQ(log.count(LogType::Exception), 1);
    EXPECT_TRUE(log.contains(LogType::Exception, "broken step"));

    // A coroutine that stops its own behaviour's coroutines runs on to its next wait, then ends.
    auto selfStop = [](MonoBehaviour* host) -> IEnumerator {
        // The body is running while it stops itself, so its frame cannot be released yet. The
        // handle already reads as stopped when StartCoroutine returns, and the ticker started
        // earlier on the same behaviour ends with it.
        host->StopAllCoroutines();
        steps.push_back("still running");
        co_await nullptr;
        steps.push_back("never");
    };
    steps.clear();
    Coroutine stopper = runner->StartCoroutine(selfStop(runner));
    EXPECT_FALSE(stopper.isRunning());
    EXPECT_FALSE(good.isRunning());
    Runtime::step();
    EXPECT_THAT(steps, ::testing::Contains("still running"));
    EXPECT_THAT(steps, ::testing::Not(::testing::Contains("never")));

    // One waiting for a coroutine that is stopped goes on.
    Coroutine ticker = runner->StartCoroutine(runner->Ticker());
    bool resumed = false;
    auto waiter = [](Coroutine target, bool& resumed) -> IEnumerator {
        co_await target;
        resumed = true;
    };
    runner->StartCoroutine(waiter(ticker, resumed));
    Runtime::step();
    EXPECT_FALSE(resumed);
    // The ticker would never end by itself, so only the stop can release the waiter, which then
    // resumes in the next frame. Awaiting a coroutine thus means waiting until it is no longer
    // running, not until it has completed.
    runner->StopCoroutine(ticker);
    Runtime::step();
    EXPECT_TRUE(resumed);
}

}  // namespace
}  // namespace engine
