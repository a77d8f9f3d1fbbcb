// The touch joystick: the dead zone, its three modes, running, colours and a zero range; and the
// player walked by it through the touch input.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/input/InputInjection.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Runtime.h"
#include "player/touch/tests/TouchFixture.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "player/fp_FirstPersonCamera.h"
#include "player/fp_FirstPersonController.h"
#include "player/input/fp_FirstPersonTouchInput.h"
#include "player/input/fp_InputManager.h"
#include "player/input/fp_MobileInputManager.h"
#include "player/touch/fp_TouchCameraSortMode.h"
#include "player/touch/fp_TouchJoystick.h"
#include "player/touch/fp_TouchUIManager.h"

namespace fp {
namespace {

using engine::GameObject;
using engine::InputInjection;
using engine::Runtime;
using engine::Vector2;
using engine::Vector3;

class JoystickTest : public testing::TouchFixture {
protected:
    // A new material per call, so recolouring the knob leaves the background's colour alone.
    static void Paint(GameObject* go) {
        go->AddComponent<engine::MeshRenderer>()->setMaterial(engine::Material::Create(engine::Shader::Find("Standard")));
    }
    // A stick at `at`: a 3-unit hit area, the base, and a knob of scale 1.6 whose unit collider
    // gives drag bounds reaching 0.8 from the base, so the half travel is 0.8 / 1.25 = 0.64
    // wherever the stick sits.
    fp_TouchJoystick* Stick(Vector3 at, int mode = fp_TouchJoystick::Floating) {
        GameObject* go = Child(ui, "Joystick", at);
        go->AddComponent<engine::BoxCollider>()->setSize(Vector3(3, 3, 0.1f));
        GameObject* base = Child(go, "Base", at);
        GameObject* knob = Child(base, "Knob", at);
        knob->transform()->setLocalScale(Vector3(1.6f, 1.6f, 1));
        knob->AddComponent<engine::BoxCollider>();
        // The tests do not assign the stick's Particles, so it is the stick that has to find this
        // system.
        knob->AddComponent<engine::ParticleSystem>();
        Paint(knob);
        GameObject* background = Child(go, "Background", at);
        Paint(background);
        auto* stick = go->AddComponent<fp_TouchJoystick>();
        stick->Knob = knob->transform();
        stick->Background = background->transform();
        stick->setMode(mode);
        return stick;
    }
    // The press gets a frame of its own before the move, since a touch must begin on the stick to
    // take it. The finger stays down afterwards, and the caller ends it.
    static void Drag(int finger, Vector3 from, Vector3 to) {
        InputInjection::BeginTouch(finger, Screen(from));
        Runtime::step();
        InputInjection::MoveTouch(finger, Screen(to));
        Runtime::step();
    }
};

// Dividing by 0.64 gives raw values of 0.1, 0.5 and 1.25 for the first three rows, which read 0,
// 0.25 and 1. The last two are 0.25 below their raw values, so the full reading is reached exactly
// at the rim.
TEST_F(JoystickTest, TheDeadZoneShiftsAndSaturatesAsATable) {
    fp_TouchJoystick* stick = Stick(Vector3::zero);
    Start();
    struct Case {
        float offset;  // world units from the centre: raw value offset / 0.64
        float axis;
    };
    int finger = 1;
    // The rim (0.8) reads full; past it the knob stays on the rim.
    for (const Case& c : {Case{0.064f, 0.0f}, Case{0.32f, 0.25f}, Case{0.8f, 1.0f}, Case{-0.8f, -1.0f},
                          Case{1.4f, 1.0f}}) {
        SCOPED_TRACE(c.offset);
        Drag(finger, Vector3::zero, Vector3(c.offset, 0, 0));
        EXPECT_NEAR(stick->Axis.x, c.axis, 1e-4f);
        // The same value has to come out of the input manager as well. A name the stick does not
        // handle, such as Aim, answers 0.
        EXPECT_NEAR(fp_InputManager::GetAxisRaw("MoveHorizontal"), c.axis, 1e-4f);
        EXPECT_EQ(stick->AxisQuery("Aim"), 0.0f);
        InputInjection::EndTouch(finger++);
        Runtime::step(2);
        EXPECT_EQ(stick->Axis, Vector2::zero);
    }
}

TEST_F(JoystickTest, FixedIgnoresAPressOffTheKnobAndHiddenFollowsUnclamped) {
    fp_TouchJoystick* fixed = Stick(Vector3(-1, 0, 0), fp_TouchJoystick::Fixed);
    Start();
    // The point is 1.1 across and 0.9 up from the stick at (-1, 0): inside the hit area's half
    // size of 1.5 but outside the knob's 0.8.
    InputInjection::BeginTouch(1, Screen(Vector3(0.1f, 0.9f, 0)));  // on the stick, off the knob
    Runtime::step();
    EXPECT_EQ(fixed->TouchId(), -1);
    InputInjection::EndTouch(1);
    Runtime::step();
    InputInjection::BeginTouch(2, Screen(Vector3(-1, 0, 0)));
    Runtime::step();
    EXPECT_EQ(fixed->TouchId(), 2);
    EXPECT_EQ(fixed->KnobColor(), engine::Color(engine::Color32(fixed->TouchedKnobColor)));
    InputInjection::EndTouch(2);
    Runtime::step();

    fixed->setMode(fp_TouchJoystick::Hidden);
    // The drag is 1.5 long, nearly twice the 0.8 bound. Hidden lets the knob follow all the way,
    // while the axis still stops at 1: 1.5 / 0.64 is about 2.3 before the limit.
    Drag(3, Vector3(-1, 0, 0), Vector3(0.5f, 0, 0));
    EXPECT_NEAR(fixed->Knob->position().x, 0.5f, 1e-3f);  // past the drag bounds
    EXPECT_EQ(fixed->Axis.x, 1.0f);
    EXPECT_TRUE(fixed->Particles->emission().enabled);
    EXPECT_FALSE(fixed->Knob->GetComponent<engine::Renderer>()->enabled());
    InputInjection::EndTouch(3);
    Runtime::step(2);
    EXPECT_FALSE(fixed->Particles->emission().enabled);
    EXPECT_NEAR(fixed->Knob->position().x, 0.5f, 1e-3f);  // left where it was
    // The axis is reset by itself and not derived from where the knob lies, which is still 1.5
    // from the centre.
    EXPECT_EQ(fixed->Axis, Vector2::zero);
}

TEST_F(JoystickTest, RunningHoldsTheAxisUntilTheFingerLifts) {
    auto* player = GameObject::Create("Player")->AddComponent<fp_FirstPersonEventHandler>();
    fp_TouchJoystick* stick = Stick(Vector3::zero);
    Start();
    Drag(1, Vector3::zero, Vector3(0, 0.8f, 0));
    ASSERT_NEAR(stick->Axis.y, 1.0f, 1e-5f);
    ASSERT_TRUE(player->Run->TryStart());
    const float pushed = stick->Axis.y;
    Runtime::step(5);
    EXPECT_EQ(stick->Axis.y, pushed);
    // The finger is still down here, yet the knob already shows its idle colour: while running,
    // the stick no longer presents itself as touched.
    EXPECT_EQ(stick->KnobColor(), engine::Color(engine::Color32(stick->IdleKnobColor)));
    InputInjection::EndTouch(1);
    // The lift ends Run within this frame, and the axis is expected at zero one frame later.
    Runtime::step();
    EXPECT_FALSE(player->Run->Active());
    Runtime::step();
    EXPECT_EQ(stick->Axis, Vector2::zero);
}

TEST_F(JoystickTest, ColoursReadBackInEightBitsAndAZeroRangeReadsZero) {
    fp_TouchJoystick* stick = Stick(Vector3(1.0f, 0, 0));
    // Without the knob's collider the bounds are empty: no travel at all.
    engine::Object::DestroyImmediate(stick->Knob->GetComponent<engine::BoxCollider>());
    Start();
    const engine::Color c(0.3f, 0.5f, 0.7f, 0.9f);
    stick->setBackgroundColor(c);
    EXPECT_EQ(stick->BackgroundColor(), engine::Color(engine::Color32(c)));
    // 0.3 * 255 is 76.5, which no byte can hold: 76 or 77 reads back as about 0.298 or 0.302.
    EXPECT_NE(stick->BackgroundColor().r, 0.3f);

    Drag(1, Vector3(1.0f, 0, 0), Vector3(1.5f, 0.3f, 0));
    // Dividing a drag of 0.5 by zero travel would give an infinity; comparing with exactly 0 rules
    // that out, and NaN with it.
    EXPECT_EQ(stick->Axis.x, 0.0f);
    EXPECT_EQ(stick->Axis.y, 0.0f);
}

TEST_F(JoystickTest, PushedToItsStopItWalksThePlayer) {
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->setPosition(Vector3(0, -0.5f, 50));
    floor->AddComponent<engine::BoxCollider>()->setSize(Vector3(100, 1, 100));
    GameObject* root = GameObject::Create("Player");
    // Inactive until its components are all on, so that they wake together and can find each
    // other.
    root->SetActive(false);
    root->transform()->setPosition(Vector3(0, 0.1f, 50));
    auto* hub = root->AddComponent<fp_FirstPersonEventHandler>();
    root->AddComponent<engine::CharacterController>()->setHeight(1.8f);
    root->AddComponent<fp_FirstPersonController>();
    root->AddComponent<fp_FirstPersonTouchInput>();
    root->SetActive(true);
    Stick(Vector3(-1, -0.3f, 0));
    Start();
    // From -0.3 to 0.5 is 0.8, the rim, so the vertical axis is at 1 and the player walks at full
    // input.
    Drag(1, Vector3(-1, -0.3f, 0), Vector3(-1, 0.5f, 0));
    Runtime::runFor(2.0f);
    const Vector3 v = hub->Velocity->Get();
    // Two seconds bring the walk to its steady speed along z; the 2 % tolerance allows about 0.127
    // either way.
    EXPECT_NEAR(v.z, 6.353f, 6.353f * 0.02f);
    InputInjection::EndTouch(1);
    Runtime::runFor(1.0f);
    EXPECT_LT(hub->Velocity->Get().magnitude(), 0.5f);
}

}  // namespace
}  // namespace fp
