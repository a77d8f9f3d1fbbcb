// The player played through the touch UI: a Hold jump button jumps, and a drag on the look pad
// turns the view until the finger rests.

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjection.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "player/fp_FirstPersonCamera.h"
#include "player/fp_FirstPersonController.h"
#include "player/input/fp_FirstPersonTouchInput.h"
#include "player/touch/fp_TouchButton.h"
#include "player/touch/fp_TouchLookPad.h"
#include "player/touch/tests/TouchFixture.h"

namespace fp {
namespace {

using engine::GameObject;
using engine::InputInjection;
using engine::Runtime;
using engine::Vector2;
using engine::Vector3;

// Plays the first-person rig through injected fingers. The fixture builds a floor, a player with
// controller, touch input and camera, and a Jump button and look pad on the UI. The tests put
// touches at the screen points of those controls, step the runtime so the input is processed, then
// read the outcome from the event handler, the controller and the camera. An injected touch has to
// be followed by a step before its effect is checked.
class TouchPlayerTest : public testing::TouchFixture {
protected:
    void SetUp() override {
        TouchFixture::SetUp();
        GameObject* floor = GameObject::Create("Floor");
        // A box 1 high centred at -0.5 has its top at y = 0, so the player, placed at 0.1, starts
        // just above it.
        floor->transform()->setPosition(Vector3(0, -0.5f, 50));
        floor->AddComponent<engine::BoxCollider>()->setSize(Vector3(100, 1, 100));
        player = GameObject::Create("Player");
        // Kept inactive until every component is set up and the camera is parented, so the rig
        // comes alive complete.
        player->SetActive(false);
        player->transform()->setPosition(Vector3(0, 0.1f, 50));
        hub = player->AddComponent<fp_FirstPersonEventHandler>();
        player->AddComponent<engine::CharacterController>()->setHeight(1.8f);
        ctrl = player->AddComponent<fp_FirstPersonController>();
        // One smoothing step, because the look test expects the yaw to hold within 1e-3 as soon as
        // the finger rests.
        player->AddComponent<fp_FirstPersonTouchInput>()->LookSmoothingSteps = 1;
        GameObject* eye = GameObject::Create("Camera");
        eye->transform()->SetParent(player->transform());
        eye->AddComponent<engine::Camera>();
        view = eye->AddComponent<fp_FirstPersonCamera>();
        player->SetActive(true);

        GameObject* jump = Child(ui, "Jump", jumpAt);
        auto* button = jump->AddComponent<fp_TouchButton>();
        // Fetched, not added: the collider is already there once the button has been added,
        // whereas the look pad below is given its own.
        jump->GetComponent<engine::BoxCollider>()->setSize(Vector3(0.4f, 0.4f, 0.1f));
        button->Action = "Jump";
        button->Mode = fp_TouchButton::Hold;
        GameObject* area = Child(ui, "LookPad", padAt);
        area->AddComponent<engine::BoxCollider>()->setSize(Vector3(1.5f, 1.5f, 0.1f));
        area->AddComponent<fp_TouchLookPad>();
        Start();
        // Time to drop the last 0.1 onto the floor; the jump test asserts Grounded before it
        // presses anything.
        Runtime::step(20);
    }
    // The two hit areas must not overlap. The button spans y -0.9 to -0.5 and the pad -0.45 to
    // 1.05, so they stay apart although both cover x 1.2 to 1.35.
    const Vector3 jumpAt{1.4f, -0.7f, 0};
    const Vector3 padAt{0.6f, 0.3f, 0};
    GameObject* player = nullptr;
    fp_FirstPersonEventHandler* hub = nullptr;
    fp_FirstPersonController* ctrl = nullptr;
    fp_FirstPersonCamera* view = nullptr;
};

TEST_F(TouchPlayerTest, AHoldJumpButtonJumps) {
    ASSERT_TRUE(ctrl->Grounded);
    const float ground = player->transform()->position().y;
    InputInjection::BeginTouch(1, Screen(jumpAt));
    Runtime::step();
    EXPECT_TRUE(hub->Jump->Active());
    InputInjection::EndTouch(1);
    // The highest point is tracked over the 40 steps, since the player may be on his way down or
    // landed by the last one.
    float apex = ground;
    for (int i = 0; i < 40; ++i) {
        Runtime::step();
        apex = std::max(apex, player->transform()->position().y);
    }
    EXPECT_GT(apex, ground + 0.3f);
    EXPECT_FALSE(hub->Jump->Active());
}

TEST_F(TouchPlayerTest, ALookPadDragTurnsTheViewAndARestingFingerStopsIt) {
    const Vector2 at = Screen(padAt);
    InputInjection::BeginTouch(2, at);
    Runtime::step();
    const float before = view->Yaw();
    for (int i = 1; i <= 10; ++i) {
        // Offsets are from the landing point, not from the last position: 20, 40, up to 200
        // pixels, which makes 20 pixels of travel each frame.
        InputInjection::MoveTouch(2, at + Vector2(20.0f * static_cast<float>(i), 0));
        Runtime::step();
    }
    const float turned = view->Yaw();
    EXPECT_GT(turned, before + 5.0f);
    // The body has to turn with the camera, not the view alone.
    EXPECT_NEAR(player->transform()->eulerAngles().y, turned, 1e-2f);
    Runtime::step(5);  // the finger rests
    EXPECT_NEAR(view->Yaw(), turned, 1e-3f);
    InputInjection::EndTouch(2);
    Runtime::step();
}

// The touch UI's objects go on its layer while playing, and that layer is outside the player's
// casts: a UI collider over a crouching player's head does not keep him down; a wall does.
TEST_F(TouchPlayerTest, TheUIIsOnItsLayerWhilePlayingAndNeverKeepsThePlayerCrouched) {
    EXPECT_EQ(ui->transform()->Find("Jump")->gameObject()->layer(), manager->UILayer);
    EXPECT_NE(camera->cullingMask() & (1 << manager->UILayer), 0);
    for (const bool inUI : {true, false}) {
        SCOPED_TRACE(inUI ? "UI collider" : "scene collider");
        // The box spans 1.45 to 1.55 above the player's origin, below the 1.8 controller height,
        // so it is in the way of standing up.
        const Vector3 head = player->transform()->position() + Vector3(0, 1.5f, 0);
        GameObject* over = inUI ? Child(ui, "Banner", head) : GameObject::Create("Beam");
        over->transform()->setPosition(head);
        over->AddComponent<engine::BoxCollider>()->setSize(Vector3(2, 0.1f, 2));
        // The banner joined the UI after Start(), so the manager is refreshed before the crouch is
        // tried.
        manager->ForceRefresh();
        ASSERT_TRUE(hub->Crouch->TryStart());
        // No crouch button is held: the input stands him up once the minimum duration is over.
        Runtime::runFor(1.0f);
        EXPECT_EQ(hub->Crouch->Active(), !inUI);
        // Removed at once so that he can rise in the next 1.5 seconds; the second pass needs him
        // standing for TryStart to succeed.
        engine::Object::DestroyImmediate(over);
        Runtime::runFor(1.5f);
        ASSERT_FALSE(hub->Crouch->Active());
    }
}

}  // namespace
}  // namespace fp
