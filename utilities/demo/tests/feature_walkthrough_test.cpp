// The feature tour, driven by injected keys and clicks.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "combat/weapons/fp_WeaponHandler.h"
#include "engine/audio/AudioLog.h"
#include "engine/physics/CharacterController.h"
#include "engine/input/InputInjection.h"
#include "engine/log/Debug.h"
#include "engine/ui/UIDriver.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "player/fp_FirstPersonCamera.h"
#include "player/fp_FirstPersonController.h"
#include "player/input/fp_FirstPersonInput.h"
#include "utilities/UtilityNames.h"
#include "utilities/demo/DemoWalkthrough1.h"
#include "utilities/demo/DemoWalkthrough2.h"
#include "utilities/demo/DemoWalkthrough3.h"
#include "utilities/demo/tests/DemoScenes.h"

namespace utilities::testing {
namespace {

using engine::KeyCode;
using engine::Vector3;

// Plays the loaded feature tour as a user would, with pages turned by fades and input injected as
// keys and clicks, and reads the results from the player through the tour's remote. GoToPage
// returns once a page has shown its first frame, so examples and buttons are used after it.
// Selecting an example by hand takes effect on the next frame, when the page applies it. The tour
// and remote pointers belong to the scene loaded in SetUp and must not be used once another scene
// has replaced it.
class FeatureTourTest : public DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        Load(kFeatureScene);
        tour = engine::Object::FindObjectOfType<DemoWalkthrough1>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // pointers unchecked.
        ASSERT_NE(tour, nullptr);
        demo = tour->demo.get();
        ASSERT_NE(demo, nullptr);
    }
    // Selects an example on page 2 and lets the page apply it.
    void Select(int example) {
        demo->selectedIndex = example;
        Steps(1);
        // An assertion in a helper ends just the helper; the calling test goes on with the failure
        // recorded.
        ASSERT_EQ(tour->lastExample, example);
    }
    bool StateOn(int example) const { return demo->controller->StateEnabled(names::kExampleStates[example]); }

    DemoWalkthrough1* tour = nullptr;
    DemoPlayerControl* demo = nullptr;
};

TEST_F(FeatureTourTest, TheTitlePageFreezesTheUnarmedPlayerAtTheOverview) {
    Steps(2);
    EXPECT_EQ(demo->currentPage, 1);
    EXPECT_EQ(demo->weaponHandler->CurrentWeaponIndex(), 0);
    EXPECT_TRUE(demo->controller->StateEnabled(names::kFreezeState));
    EXPECT_TRUE(demo->playerCamera->StateEnabled(names::kFreezeState));
    EXPECT_FALSE(demo->input->enabled());
    // Weapon changes by the player are shut off.
    EXPECT_FALSE(demo->eventHandler->SetNextWeapon->Try());
    EXPECT_FALSE(demo->eventHandler->SetWeapon->TryStart(2));
}

// Q steps back and E forward through 1 to 10, wrapping past the ends without stopping at 0: Q on 1
// gives 10 and E on 10 gives 1. The 0 key means example 10, while example 0, nothing selected, is
// reached with Backspace.
TEST_F(FeatureTourTest, ShortcutKeysSelectWrapAndReset) {
    GoToPage(2);
    EXPECT_EQ(demo->weaponHandler->CurrentWeaponIndex(), 3);
    EXPECT_TRUE(demo->controller->StateEnabled(names::kExamplesBaseState));
    struct Case {
        int from;
        KeyCode key;
        int to;
    };
    for (const Case& c : {Case{1, KeyCode::Q, 10}, Case{10, KeyCode::E, 1}, Case{5, KeyCode::Backspace, 0},
                          Case{4, KeyCode::Alpha0, 10}, Case{2, KeyCode::Alpha7, 7}, Case{3, KeyCode::Q, 2}}) {
        SCOPED_TRACE(static_cast<int>(c.key));
        // Sets the starting example anew, so no case depends on the one before.
        Select(c.from);
        engine::InputInjection::TapKey(c.key);
        Steps(1);
        EXPECT_EQ(demo->selectedIndex, c.to);
        EXPECT_EQ(tour->lastExample, c.to);
    }
}

// Example 1 uses the weapon page 2 starts with, so its state goes on in the same frame and no
// timer runs. Example 2 needs another weapon, and its state has to wait until that one is wielded.
TEST_F(FeatureTourTest, TheWeaponAlreadyHeldOnlyTurnsItsStateOnAtOnce) {
    GoToPage(2);
    ASSERT_EQ(demo->weaponHandler->CurrentWeaponIndex(), 3);
    fp::fp_Weapon* held = demo->weaponHandler->CurrentWeapon();
    Select(1);  // weapon 3
    EXPECT_TRUE(StateOn(1));
    EXPECT_FALSE(tour->weaponSwitchTimer.Active());
    EXPECT_EQ(demo->weaponHandler->CurrentWeapon(), held);
    EXPECT_TRUE(held->Wielded());

    Select(2);  // weapon 1, put away with its animation and wielded 0.2 s later
    EXPECT_TRUE(tour->weaponSwitchTimer.Active());
    EXPECT_FALSE(StateOn(2));
    // Longer than the 0.2 s of the switch, so the new weapon is out and its state applied.
    Run(0.3f);
    EXPECT_EQ(demo->weaponHandler->CurrentWeaponIndex(), 1);
    EXPECT_TRUE(StateOn(2));
    EXPECT_FALSE(StateOn(1));  // the hub's states were reset first
}

TEST_F(FeatureTourTest, TheStepReactionOfExampleSixIsGoneAfterAnyChange) {
    GoToPage(2);
    Select(6);
    ASSERT_FALSE(demo->playerCamera->BobStep.empty());
    fp::fp_Spring* rotation = demo->playerCamera->RotationSpring();
    // Brings the spring to rest, so the velocity measured below comes from the step reaction
    // alone.
    rotation->Stop(true);
    engine::AudioLog::Clear();
    // Calls the reaction directly; no walking is needed to cause a step.
    demo->playerCamera->BobStep();
    EXPECT_EQ(rotation->Velocity, Vector3(0, -1, 0));
    EXPECT_EQ(engine::AudioLog::ForClip("thud").size(), 1u);

    // Going 3, 6, 0 sets the reaction up again in between, so both 3 and 0 are entered from
    // example 6 and have something to clear.
    for (int next : {3, 6, 0}) {
        Select(next);
        EXPECT_EQ(demo->playerCamera->BobStep.empty(), next != 6) << next;
    }
}

TEST_F(FeatureTourTest, LeavingTheEffectsPageCancelsTheFieldOfViewReturn) {
    GoToPage(3);
    ASSERT_TRUE(engine::UIDriver::ClickButton("Wide Quake"));
    EXPECT_TRUE(tour->effectTimer.Active());
    EXPECT_FLOAT_EQ(demo->playerCamera->FieldOfView, 80.0f);
    EXPECT_TRUE(demo->eventHandler->CameraShake->Active());
    EXPECT_EQ(engine::AudioLog::ForClip("quake").size(), 1u);

    ClickPreviousArrow();
    Steps(60);
    ASSERT_EQ(demo->currentPage, 2);
    EXPECT_FALSE(tour->effectTimer.Active());
    // Page 2 switches the camera's states, which takes it back to its default view; the
    // return to 60 and its roll factor must not come later.
    demo->playerCamera->FieldOfView = 33.0f;
    demo->playerCamera->EarthquakeRollFactor = 2.0f;
    Run(10.0f);
    EXPECT_FLOAT_EQ(demo->playerCamera->FieldOfView, 33.0f);
    EXPECT_FLOAT_EQ(demo->playerCamera->EarthquakeRollFactor, 2.0f);
}

TEST_F(FeatureTourTest, TheLastPagesNextArrowLoadsTheFreePlayAfterTheFade) {
    GoToPage(7);
    EXPECT_EQ(demo->weaponHandler->CurrentWeaponIndex(), 1);
    // Taken before the load because the remote goes with its scene; the reference itself outlives
    // it and turns false once the texture is destroyed.
    const engine::Ref<engine::Texture2D> fade = demo->fadeTexture;
    ClickNextArrow();
    EXPECT_TRUE(demo->loadingLevel);
    // At 0.3 s the half-second fade still holds the old scene; the second run brings it to 0.6 s
    // and the new one is active.
    Run(0.3f);
    EXPECT_EQ(ActiveBuildIndex(), kFeatureScene);
    Run(0.3f);
    EXPECT_EQ(ActiveBuildIndex(), kFreePlayScene);
    EXPECT_FALSE(fade);  // the kit's fade texture went with its scene
}

TEST_F(FeatureTourTest, WithoutAPlayerOrOneOfItsPartsEachTourSwitchesItselfOff) {
    // Has a character controller, event handler and first-person controller but no camera, so the
    // tour finds a player and then misses one of its parts.
    engine::GameObject* cameraless = engine::GameObject::Create("Cameraless");
    cameraless->AddComponent<engine::CharacterController>();
    cameraless->AddComponent<fp::fp_FirstPersonEventHandler>();
    cameraless->AddComponent<fp::fp_FirstPersonController>();
    struct Case {
        const char* name;
        std::function<void(engine::GameObject*, engine::GameObject*)> add;  // host, player
    };
    // The player is assigned right after the component is added, before the frames in which the
    // tour starts and looks for it.
    const Case cases[] = {
        {"DemoWalkthrough1", [](engine::GameObject* h, engine::GameObject* p) { h->AddComponent<DemoWalkthrough1>()->player = p; }},
        {"DemoWalkthrough2", [](engine::GameObject* h, engine::GameObject* p) { h->AddComponent<DemoWalkthrough2>()->player = p; }},
        {"DemoWalkthrough3", [](engine::GameObject* h, engine::GameObject* p) { h->AddComponent<DemoWalkthrough3>()->player = p; }},
    };
    // Three tours with two players each make six cases. The cast in the inner list gives both
    // entries one pointer type, without which the list's type could not be deduced.
    for (const Case& c : cases)
        for (engine::GameObject* player : {static_cast<engine::GameObject*>(nullptr), cameraless}) {
            SCOPED_TRACE(std::string(c.name) + (player ? " with a player lacking its camera" : " without a player"));
            // Made anew for each case, so a message from an earlier tour cannot satisfy the
            // checks.
            engine::LogCapture log;
            engine::GameObject* host = engine::GameObject::Create("Lonely");
            c.add(host, player);
            Steps(3);
            EXPECT_FALSE(host->activeSelf());
            // No player at all is a warning; a player lacking a part is an error.
            EXPECT_TRUE(log.contains(player ? engine::LogType::Error : engine::LogType::Warning, c.name));
            if (player) {
                EXPECT_TRUE(log.contains(engine::LogType::Error, "has no fp_FirstPersonCamera"));
            }
            // The tour has to give up before it uses the missing part, so no exception may be
            // logged.
            EXPECT_EQ(log.count(engine::LogType::Exception), 0);
        }
}

}  // namespace
}  // namespace utilities::testing
