// The landed first-person player with a selector, walking up to a guard whose usable carries a
// conversation trigger on use: the space key starts the guard's conversation only within reach.

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "dialogue/core/database/DialogueDatabaseFile.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/tests/TestDialogueUI.h"
#include "dialogue/integration/selection/Selector.h"
#include "dialogue/quests/ConversationTrigger.h"
#include "dialogue/ui/engineui/Usable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjection.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "player/fp_FirstPersonCamera.h"
#include "player/fp_FirstPersonController.h"
#include "player/fp_PlayerNames.h"
#include "player/input/fp_FirstPersonInput.h"
#include "player/input/fp_InputManager.h"

namespace dialogue {
namespace {

using engine::GameObject;
using engine::InputInjection;
using engine::KeyCode;
using engine::Runtime;
using engine::Vector3;

// Builds a small playable world for each test and checks what the space key does with the player
// far from the guard, near it, and turned away. SetUp loads the fixture database into the dialogue
// manager, then assembles a floor, a guard and a player whose Selector picks out the guard's
// Usable. The tests act only through injected keys, a camera rotation and stepped frames, then
// read the selector and the manager's conversation state. Both walk the player in until the
// selector's own distance is small enough, so SetUp must leave the guard selected.
class SelectionWithThePlayer : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        fp::fp_InputManager::AddEngineLookAxes();
        {
            // The capture lasts only for this block, around the first use of the manager; later
            // log output is not held by it.
            engine::LogCapture quiet;
            DialogueManager::Instance();
        }
        database = DialogueDatabaseFile::Load(std::filesystem::path(DIALOGUE_TEST_DATA_DIR) / "fixture_database.json");
        // A fatal failure here ends SetUp, and the test body is then not run, so the pointers
        // below are never used half set.
        ASSERT_TRUE(database);
        DialogueManager::GetDatabaseManager()->setDefaultDatabase(database.get());
        DialogueManager::AddDatabase(database.get());
        ui = GameObject::Create("Dialogue UI")->AddComponent<testing::TestDialogueUI>();
        DialogueManager::setDialogueUI(ui);

        GameObject* floor = GameObject::Create("Floor");
        // A box 1 thick centred at -0.5 has its top face at y = 0, the level the guard and player
        // stand on.
        floor->transform()->setPosition(Vector3(0, -0.5f, 0));
        floor->AddComponent<engine::BoxCollider>()->setSize(Vector3(100, 1, 100));

        // The guard 8 ahead, a head taller than the player's eye.
        guard = GameObject::Create("Guard");
        // Half of the 2.2 height, so the box stands on the floor; its near face is at 8 - 0.4 =
        // 7.6, beyond the use range of 5.
        guard->transform()->setPosition(Vector3(0, 1.1f, 8));
        guard->AddComponent<engine::BoxCollider>()->setSize(Vector3(0.8f, 2.2f, 0.8f));
        guard->AddComponent<Usable>();
        auto* trigger = guard->AddComponent<ConversationTrigger>();
        trigger->trigger = DialogueTriggerEvent::OnUse;
        trigger->conversation = "Greeting";

        player = GameObject::Create("Player");
        // Kept inactive until the components, the camera child and the extra key binding are all
        // in place, then switched on as a whole.
        player->SetActive(false);
        player->transform()->setPosition(Vector3(0, 0.1f, 0));
        player->AddComponent<fp::fp_FirstPersonEventHandler>();
        player->AddComponent<engine::CharacterController>()->setHeight(1.8f);
        player->AddComponent<fp::fp_FirstPersonController>();
        player->AddComponent<fp::fp_FirstPersonInput>()->LookSmoothingSteps = 1;
        GameObject* eye = GameObject::Create("Camera");
        eye->setTag(engine::Camera::kMainCameraTag);
        eye->transform()->SetParent(player->transform());
        eye->AddComponent<engine::Camera>();
        eye->AddComponent<fp::fp_FirstPersonCamera>();
        selector = player->AddComponent<Selector>();
        selector->onTooFar.AddListener(engine::EventAction<>::Lambda([this] { ++tooFar; }));
        // The one action the default bindings leave out, bound as the demo binds it.
        if (auto* input = fp::fp_InputManager::Instance()) {
            input->AddButton(fp::names::kToggleView, KeyCode::V);
            input->UpdateDictionaries();
        }
        player->SetActive(true);
        // Gives the player, placed 0.1 above the floor, time to settle and the selector time to
        // find the guard.
        Runtime::step(30);
    }
    // The frames after the tap let the key reach the selector and any conversation begin before
    // the caller checks.
    static void PressSpace() {
        InputInjection::TapKey(KeyCode::Space);
        Runtime::step(2);
    }

    // The fixture owns the database; the manager is given plain pointers to it.
    std::unique_ptr<DialogueDatabase> database;
    testing::TestDialogueUI* ui = nullptr;
    GameObject* guard = nullptr;
    GameObject* player = nullptr;
    Selector* selector = nullptr;
    // Tells a refused use from no use at all: it rises when space is pressed on a distant guard
    // and stays put when nothing is selected.
    int tooFar = 0;
};

TEST_F(SelectionWithThePlayer, LookingAtTheGuardWithinFiveAndPressingSpaceStartsItsGreeting) {
    ASSERT_EQ(selector->CurrentUsable(), guard->GetComponent<Usable>()) << "the guard is in view from the start";
    // Selection reaches farther than use: the guard is already current at a distance where space
    // is refused.
    EXPECT_GT(selector->CurrentDistance(), 5.0f);
    PressSpace();
    EXPECT_FALSE(DialogueManager::IsConversationActive()) << "too far";
    EXPECT_EQ(tooFar, 1);

    InputInjection::PressKey(KeyCode::W);
    // Stopping at 4 rather than 5 leaves a margin, and the 300-frame cap ends the loop if the
    // player gets stuck.
    for (int i = 0; i < 300 && selector->CurrentDistance() > 4.0f; ++i) Runtime::step();
    InputInjection::ReleaseKey(KeyCode::W);
    Runtime::step(30);
    ASSERT_EQ(selector->CurrentUsable(), guard->GetComponent<Usable>());
    ASSERT_LE(selector->CurrentDistance(), 5.0f);
    PressSpace();
    ASSERT_TRUE(DialogueManager::IsConversationActive());
    EXPECT_EQ(DialogueManager::LastConversationStarted(), "Greeting");
    EXPECT_EQ(DialogueManager::CurrentActor(), player->transform()) << "the selector's own transform was sent";
    EXPECT_EQ(DialogueManager::CurrentConversant(), guard->transform());
    // Still 1 from the first press, so the successful use did not also report being too far.
    EXPECT_EQ(tooFar, 1);
}

TEST_F(SelectionWithThePlayer, LookingAwayLosesTheGuardAndSpaceThenStartsNothing) {
    // Walks within reach first, so that distance cannot be the reason space does nothing later.
    InputInjection::PressKey(KeyCode::W);
    for (int i = 0; i < 300 && selector->CurrentDistance() > 4.0f; ++i) Runtime::step();
    InputInjection::ReleaseKey(KeyCode::W);
    Runtime::step(30);
    ASSERT_EQ(selector->CurrentUsable(), guard->GetComponent<Usable>());
    // Turned 60 degrees, the line of sight passes about 4 × sin 60 = 3.5 from a point 4 ahead,
    // well outside the guard's half width of 0.4.
    player->GetComponentInChildren<fp::fp_FirstPersonCamera>()->SetRotation(engine::Vector2(0, 60));  // a look aside
    Runtime::step(10);
    EXPECT_EQ(selector->CurrentUsable(), nullptr);
    PressSpace();
    EXPECT_FALSE(DialogueManager::IsConversationActive());
    EXPECT_EQ(tooFar, 0);
}

}  // namespace
}  // namespace dialogue
