// The physics tour: the example starts and their timers, the replay button, the scripted run
// and jumps, the landing sound and the closing page.

#include <set>

#include <gtest/gtest.h>

#include "engine/audio/AudioLog.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIDriver.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "player/fp_FirstPersonCamera.h"
#include "player/fp_FirstPersonController.h"
#include "utilities/UtilityNames.h"
#include "utilities/demo/DemoWalkthrough2.h"
#include "utilities/demo/tests/DemoScenes.h"

namespace utilities::testing {
namespace {

using engine::Vector3;

// Loads the physics scene for each test and keeps pointers to the tour and its demo control. The
// tests change the example through selectedIndex or a button, let frames or seconds pass, then
// read the tour's own fields. A fatal failure in SetUp makes gtest skip the test body, so the
// tests use both pointers unchecked.
class PhysicsTourTest : public DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        // Cleared before the load, so that entries left by an earlier test are gone while those of
        // this scene are kept.
        engine::AudioLog::Clear();
        Load(kPhysicsScene);
        tour = engine::Object::FindObjectOfType<DemoWalkthrough2>();
        ASSERT_NE(tour, nullptr);
        demo = tour->demo.get();
        ASSERT_NE(demo, nullptr);
        Steps(2);
    }
    // Writes the index and steps one frame, in which the tour takes up the change. A failed ASSERT
    // here leaves only this helper; the calling test goes on.
    void Select(int example) {
        demo->selectedIndex = example;
        Steps(1);
        ASSERT_EQ(tour->lastExample, example);
    }
    // Names of the running timers: 0 the example timer, 1 the busy timer, 2 to 8 the steps.
    std::set<int> RunningTimers() const {
        // The position in this array is the number the tests compare: {1, 2, 3} means the busy
        // timer and the first two step timers. A changed order would change the meaning of each
        // expected set.
        const fp::fp_Timer::Handle* all[] = {&tour->exampleTimer, &tour->busyTimer,  &tour->stepTimer1,
                                             &tour->stepTimer2,   &tour->stepTimer3, &tour->stepTimer4,
                                             &tour->stepTimer5,   &tour->stepTimer6, &tour->stepTimer7};
        std::set<int> running;
        for (int i = 0; i < 9; ++i)
            if (all[i]->Active()) running.insert(i);
        return running;
    }

    DemoWalkthrough2* tour = nullptr;
    DemoPlayerControl* demo = nullptr;
};

TEST_F(PhysicsTourTest, EveryExampleStartCancelsTheTimersOfTheOneBefore) {
    // One expected set per example index. Example 2 has the largest, the busy timer and five
    // steps; example 4 leaves no timer running.
    const std::set<int> own[DemoWalkthrough2::kExampleCount] = {{1}, {1}, {1, 2, 3, 4, 5, 6}, {}, {1, 2, 3},
                                                                  {0, 1}, {1}, {0, 1}};
    for (int example = 0; example < DemoWalkthrough2::kExampleCount; ++example) {
        SCOPED_TRACE(example);
        // Example 2 goes first in each round because it leaves the most timers to cancel.
        // Selecting 2 again would be no change and start nothing, so that round switches to 5
        // instead.
        Select(2);
        ASSERT_EQ(RunningTimers(), own[2]);
        Select(example == 2 ? 5 : example);
        EXPECT_EQ(RunningTimers(), own[example == 2 ? 5 : example]);
        EXPECT_FALSE(tour->jumpHeld);
        EXPECT_EQ(tour->lookIndex, example == 5 || example == 2 ? 6 : 0);
    }
    // None of example 2's steps fires after example 4 took over.
    Select(2);
    Select(4);
    // Example 2 would have reached look point 5 within this time, so a surviving step would move
    // lookIndex away from 0.
    Run(6.0f);
    EXPECT_EQ(tour->lookIndex, 0);
    EXPECT_FLOAT_EQ(demo->controller->Acceleration, 0.18f);
}

TEST_F(PhysicsTourTest, TheRunningExampleIsNotRestartedAndReplayShowsOnlyWhenNotBusy) {
    Select(1);
    const float started = tour->exampleStartTime;
    EXPECT_FLOAT_EQ(demo->controller->Slidiness, 1.0f);
    Run(1.0f);
    ASSERT_TRUE(engine::UIDriver::ClickButton(DemoWalkthrough2::ExampleLabels()[1]));
    EXPECT_FLOAT_EQ(tour->exampleStartTime, started);
    EXPECT_FALSE(engine::UIDriver::ClickButton(names::kReplayCaption));  // busy for 5 s

    // Together with the second above this makes 5.5 s, just past the busy time.
    Run(4.5f);
    ASSERT_FALSE(tour->busyTimer.Active());
    ASSERT_TRUE(engine::UIDriver::ClickButton(names::kReplayCaption));
    EXPECT_GT(tour->exampleStartTime, started + 5.0f);
    EXPECT_TRUE(tour->busyTimer.Active());
}

TEST_F(PhysicsTourTest, TheScriptedRunKeepsFollowingTheLookPointsAfterTheWalkEnds) {
    Select(2);
    EXPECT_TRUE(tour->walkForward);
    EXPECT_EQ(tour->lookIndex, 1);
    Run(1.9f);
    EXPECT_TRUE(tour->jumpHeld);
    EXPECT_TRUE(demo->eventHandler->Jump->Active());
    EXPECT_TRUE(demo->controller->StateEnabled(names::kRunState));
    Run(3.3f);  // past 5 s
    EXPECT_FALSE(tour->walkForward);
    EXPECT_EQ(tour->lookIndex, 5);
    EXPECT_FALSE(demo->controller->StateEnabled(names::kRunState));
    Run(9.0f);  // past 9 s, and long enough for the smoothing to arrive
    EXPECT_EQ(tour->lookIndex, 8);
    EXPECT_LT(Vector3::Distance(demo->lookPoint, tour->lookPoints[8]), 1.0f);
    const engine::Transform* eye = demo->playerCamera->transform();
    const Vector3 toPoint = (tour->lookPoints[8] - eye->position()).normalized();
    // A dot product of 0.99 is an angle of about 8 degrees, so the eye has really turned to the
    // last point.
    EXPECT_GT(Vector3::Dot(eye->forward(), toPoint), 0.99f);
}

TEST_F(PhysicsTourTest, AHeldJumpIsLetGoAtTheNextExampleStart) {
    struct Case {
        int example;
        float held;  // a time at which its jump is held
    };
    for (const Case& c : {Case{2, 1.9f}, Case{4, 1.1f}}) {
        SCOPED_TRACE(c.example);
        Select(c.example);
        Run(c.held);
        ASSERT_TRUE(tour->jumpHeld);
        Select(6);
        EXPECT_FALSE(tour->jumpHeld);
        // The extra second shows that no leftover step presses the jump again.
        Run(1.0f);
        EXPECT_FALSE(tour->jumpHeld);
    }
}

TEST_F(PhysicsTourTest, AHardLandingPlaysALandingSoundOnThePlayer) {
    // Drops any landing logged during the setup frames, so the single entry expected below belongs
    // to this fall.
    engine::AudioLog::Clear();
    Select(6);  // a spot well above the floor
    Run(4.0f);
    const auto landings = engine::AudioLog::ForClip("landing");
    ASSERT_EQ(landings.size(), 1u);
    EXPECT_EQ(landings[0].sourceName, "Player");
}

TEST_F(PhysicsTourTest, TheClosingPageFreezesThePlayerAndItsNextArrowLoadsTheFeatureTour) {
    GoToPage(2);
    EXPECT_TRUE(demo->controller->StateEnabled(names::kFreezeState));
    EXPECT_NEAR(demo->playerCamera->Pitch(), -19.3f, 1e-4f);
    ClickNextArrow();
    // The load is delayed: the old scene is still active after 0.3 s and the new one after 0.6 s.
    Run(0.3f);
    EXPECT_EQ(ActiveBuildIndex(), kPhysicsScene);
    Run(0.3f);
    EXPECT_EQ(ActiveBuildIndex(), kFeatureScene);
}

}  // namespace
}  // namespace utilities::testing
