// Areas of the stand-in joining the main loop.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Checks when outside code gets to run in the main loop: hooks by frame phase, handlers at a
// reset, and start-up handlers before the first behaviour wakes. Handlers and behaviours append to
// shared logs, this one for frame phases and startupLog for start-up, and the tests compare the
// order of entries. Start-up handlers stay registered for the process, so flags keep them silent
// outside the tests that arm them.
std::vector<std::string> order;

struct Frame : MonoBehaviour {
    void FixedUpdate() override { order.push_back("FixedUpdate"); }
    void Update() override { order.push_back("Update"); }
    void LateUpdate() override { order.push_back("LateUpdate"); }
};

using FrameHooksTest = testing::EngineTest;

TEST_F(FrameHooksTest, PhasesRunInTheLoopsOrder) {
    using detail::FrameHooks;
    using detail::FramePhase;
    // Hooks are added in the reverse of the order they should run in, so the expected list cannot
    // come from the order of registration.
    FrameHooks::Add(FramePhase::EndOfFrame, [] { order.push_back("EndOfFrame"); });
    FrameHooks::Add(FramePhase::GUI, [] { order.push_back("GUI"); });
    FrameHooks::Add(FramePhase::Render, [] { order.push_back("Render"); });
    FrameHooks::Add(FramePhase::AfterLateUpdate, [] { order.push_back("AfterLateUpdate"); });
    // The last argument orders hooks within one phase, lower first: -10 runs before 10 although it
    // is added later.
    FrameHooks::Add(
        FramePhase::AfterUpdate, [] { order.push_back("AfterUpdate.late"); }, 10);
    FrameHooks::Add(
        FramePhase::AfterUpdate, [] { order.push_back("AfterUpdate.early"); }, -10);
    FrameHooks::Add(FramePhase::FixedStep, [] { order.push_back("FixedStep"); });
    FrameHooks::Add(FramePhase::FrameStart, [] { order.push_back("FrameStart"); });
    GameObject::Create<Frame>("f");
    order.clear();
    // The step is long enough for one fixed update, which the expected list holds exactly once.
    Runtime::stepFrame(0.02f);
    EXPECT_THAT(order, ElementsAre("FrameStart", "FixedUpdate", "FixedStep", "Update", "AfterUpdate.early",
                                   "AfterUpdate.late", "LateUpdate", "AfterLateUpdate", "Render", "GUI", "EndOfFrame"));
}

TEST_F(FrameHooksTest, ResetHandlersRunOnReset) {
    // Static, so the lambdas can reach it without a capture and it outlives the test along with
    // them.
    static int resets = 0;
    detail::FrameHooks::AddReset([] { ++resets; });
    detail::FrameHooks::AddReset([] { ++resets; });  // a second, different handler
    const int before = resets;
    Runtime::reset();
    EXPECT_EQ(resets, before + 2);
}

// Start-up handlers last for the process: these record only while a test arms them.
bool startupArmed = false;
std::vector<std::string> startupLog;
void FirstStartup() {
    if (startupArmed) startupLog.push_back("first");
}
// Counts the objects before making its own, so "objects=0" means the world was empty when start-up
// ran.
void SecondStartup() {
    if (!startupArmed) return;
    startupLog.push_back("second objects=" + std::to_string(detail::World::get().gameObjects().size()));
    // Made before any other object wakes, and not deferred with a scene being built.
    GameObject::Create("Service")->setLayer(7);
}
// Separate from startupArmed because LateStartup stays registered after the one test that adds it
// and would otherwise add entries to the others.
bool lateArmed = false;
void LateStartup() {
    if (lateArmed) startupLog.push_back("late");
}

// Records whether start-up had already made "Service" at the moment this object woke, which is how
// the tests see who came first.
struct Wakes : MonoBehaviour {
    void Awake() override {
        startupLog.push_back("Awake " + gameObject()->name() +
                             " service=" + (GameObject::Find("Service") ? "yes" : "no"));
    }
};

class StartupHooksTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        startupLog.clear();
        // Armed before the handlers are added, because a newly added handler may run inside
        // AddStartup itself.
        startupArmed = true;
        detail::FrameHooks::AddStartup(&FirstStartup);
        detail::FrameHooks::AddStartup(&SecondStartup);
        startupLog.clear();  // added after start-up, they ran at once
    }
    void TearDown() override {
        // Disarmed before the base class tears down, so that start-up handlers running from here
        // on leave no log entries or objects.
        startupArmed = lateArmed = false;
        EngineTest::TearDown();
    }
    // An empty world, with the log of what start-up did cleared.
    static void StartAfresh() {
        Runtime::reset();
        // A copy, since destroying objects changes the world's own list while the loop walks it.
        // It is taken after the reset because the armed start-up handlers make "Service" again
        // there.
        const std::vector<GameObject*> roots = detail::World::get().roots();
        for (GameObject* go : roots) Object::DestroyImmediate(go);
        startupLog.clear();
    }
};

TEST_F(StartupHooksTest, HandlersAddedAfterStartUpRunAtOnceAndAgainAfterEveryResetInOrder) {
    lateArmed = true;
    detail::FrameHooks::AddStartup(&LateStartup);
    // Adding the same function twice registers it once: neither the log here nor the one after the
    // reset shows a second "late".
    detail::FrameHooks::AddStartup(&LateStartup);  // once only
    EXPECT_THAT(startupLog, ElementsAre("late"));
    startupLog.clear();
    GameObject::Create("Before reset");
    // Moves the generator away from its seed, so the comparison below holds only if the reset
    // restored it before start-up ran.
    Random::InitState(99);
    static float randomAtStartup = 0.0f;
    detail::FrameHooks::AddStartup([] {
        // This lambda also stays registered for the process; the flag keeps it from drawing random
        // numbers in later tests.
        if (startupArmed) randomAtStartup = Random::value();
    });
    Runtime::reset();
    // After every area reset: the world was empty, the random state back at its seed.
    EXPECT_THAT(startupLog, ElementsAre("first", "second objects=0", "late"));
    // Back to the seed once more, so the next draw repeats the one start-up made.
    Random::Reset();
    EXPECT_EQ(randomAtStartup, Random::value());
    ASSERT_NE(GameObject::Find("Service"), nullptr) << "what start-up made survives the reset's end";
    EXPECT_EQ(GameObject::Find("Before reset"), nullptr);
}

TEST_F(StartupHooksTest, AProcessStartsUpBeforeItsFirstBehaviourWakesOnceOnly) {
    StartAfresh();
    // Puts the hooks back to the state of a process that has not started up yet, with the handlers
    // still registered.
    detail::FrameHooks::ForgetStartupForTesting();
    // A scene being built wakes its objects together at its end; start-up comes before them.
    detail::World::get().beginDeferredWake();
    GameObject::Create<Wakes>("Scene object");
    EXPECT_TRUE(startupLog.empty());
    detail::World::get().endDeferredWake();
    // The count is 1 because the scene object already exists, though asleep, when start-up runs.
    EXPECT_THAT(startupLog, ElementsAre("first", "second objects=1", "Awake Scene object service=yes"));
    GameObject::Create<Wakes>("Later");
    Runtime::step(2);
    // The three entries from before and the waking of "Later"; a repeated start-up would add two
    // more.
    EXPECT_EQ(startupLog.size(), 4u) << "no second start-up";
}

TEST_F(StartupHooksTest, WithoutAnyBehaviourTheFirstFrameStartsUp) {
    StartAfresh();
    detail::FrameHooks::ForgetStartupForTesting();
    GameObject::Create("Plain");  // no behaviour: nothing wakes
    EXPECT_TRUE(startupLog.empty());
    Runtime::step();
    // Here the one object counted is "Plain".
    EXPECT_THAT(startupLog, ElementsAre("first", "second objects=1"));
    Runtime::step();
    EXPECT_EQ(startupLog.size(), 2u);
}

TEST_F(FrameHooksTest, DefaultMessageBodiesReportThemselvesUnhandled) {
    struct Handles : MonoBehaviour {
        void OnGUI() override {}
    };
    auto* handles = GameObject::Create<Handles>("h")->GetComponent<Handles>();
    struct Plain : MonoBehaviour {};
    MonoBehaviour* plain = GameObject::Create<Plain>("p")->GetComponent<Plain>();
    // The default body sets the flag and nothing here clears it again, so a caller has to clear it
    // before sending a message.
    detail::messageNotHandled = false;
    // An empty override still counts as handling the message, as only the default body reports.
    handles->OnGUI();
    EXPECT_FALSE(detail::messageNotHandled);
    plain->OnGUI();
    EXPECT_TRUE(detail::messageNotHandled);
}

}  // namespace
}  // namespace engine
