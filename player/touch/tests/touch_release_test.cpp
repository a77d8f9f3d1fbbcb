// When fingers leave the controls by other roads than a lift: the play panel hidden by the pause
// toggle, a cancelled touch, the platform taking focus or pausing, and positions that are no
// screen point. In every case a control lets go without acting and reports nothing stale.

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjection.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Runtime.h"
#include "player/input/fp_InputManager.h"
#include "player/touch/fp_TouchButton.h"
#include "player/touch/fp_TouchControlSettings.h"
#include "player/touch/fp_TouchJoystick.h"
#include "player/touch/fp_TouchLookPad.h"
#include "player/touch/tests/TouchFixture.h"

namespace fp {
namespace {

using engine::GameObject;
using engine::InputInjection;
using engine::Runtime;
using engine::Vector2;
using engine::Vector3;

class TouchReleaseTest : public testing::TouchFixture {
protected:
    // The play panel: the stick bottom left, the look pad top right, fire (held) and reload
    // (on release) bottom right; the pause toggle flips it with an empty pause panel.
    void SetUp() override {
        TouchFixture::SetUp();
        GameObject* play = Child(ui, "Play", Vector3::zero);
        GameObject* go = Child(play, "Joystick", stickAt);
        go->AddComponent<engine::BoxCollider>()->setSize(Vector3(1, 1, 0.1f));
        GameObject* base = Child(go, "Base", stickAt);
        GameObject* knob = Child(base, "Knob", stickAt);
        knob->transform()->setLocalScale(Vector3(0.5f, 0.5f, 1));
        knob->AddComponent<engine::BoxCollider>();
        stick = go->AddComponent<fp_TouchJoystick>();
        stick->Knob = knob->transform();
        stick->setMode(fp_TouchJoystick::Hidden);  // the knob follows the finger unclamped
        GameObject* area = Child(play, "LookPad", padAt);
        area->AddComponent<engine::BoxCollider>()->setSize(Vector3(1, 0.8f, 0.1f));
        pad = area->AddComponent<fp_TouchLookPad>();
        fire = Button(play, fireAt, fp_TouchButton::Hold, "Attack");
        reload = Button(play, reloadAt, fp_TouchButton::Release, "Reload");
        GameObject* pausePanel = Child(ui, "Pause", Vector3::zero);
        pausePanel->SetActive(false);
        settings = GameObject::Create("Options")->AddComponent<fp_TouchControlSettings>();
        settings->PlayPanel = play;
        settings->PausePanel = pausePanel;
        Start();
    }
    fp_TouchButton* Button(GameObject* panel, Vector3 at, int mode, const char* action) {
        GameObject* go = Child(panel, action, at);
        auto* button = go->AddComponent<fp_TouchButton>();
        go->GetComponent<engine::BoxCollider>()->setSize(Vector3(0.3f, 0.3f, 0.1f));
        button->Mode = mode;
        button->Action = action;
        return button;
    }
    // Every finger down and moving: the stick pushed, the pad dragged, fire and reload held.
    void HoldEverything() {
        InputInjection::BeginTouch(1, Screen(stickAt));
        InputInjection::BeginTouch(2, Screen(padAt));
        InputInjection::BeginTouch(3, Screen(fireAt));
        InputInjection::BeginTouch(4, Screen(reloadAt));
        Runtime::step();
        InputInjection::MoveTouch(1, Screen(stickAt + Vector3(0, 0.2f, 0)));
        InputInjection::MoveTouch(2, Screen(padAt + Vector3(0.1f, 0, 0)));
        Runtime::step();
        ASSERT_GT(fp_InputManager::GetAxisRaw("MoveVertical"), 0.5f);
        ASSERT_NE(fp_InputManager::GetAxisRaw("LookHorizontal"), 0.0f);
        ASSERT_TRUE(fp_InputManager::GetButton("Attack"));
    }
    // Nothing reads as held, moved or released, frame after frame, and every finger is free.
    void ExpectAllLetGo(int frames) {
        for (int i = 0; i < frames; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(fp_InputManager::GetAxisRaw("MoveVertical"), 0.0f);
            EXPECT_EQ(fp_InputManager::GetAxisRaw("LookHorizontal"), 0.0f);
            EXPECT_FALSE(fp_InputManager::GetButton("Attack"));
            EXPECT_FALSE(fp_InputManager::GetButtonUp("Reload"));
            Runtime::step();
        }
        for (fp_TouchControl* c : {static_cast<fp_TouchControl*>(stick), static_cast<fp_TouchControl*>(pad),
                                   static_cast<fp_TouchControl*>(fire), static_cast<fp_TouchControl*>(reload)})
            EXPECT_EQ(c->TouchId(), -1) << c->gameObject()->name();
        EXPECT_TRUE(manager->ControlsByTouch.empty());
    }
    // The same finger ids, down on nothing and moving, drive none of the controls.
    void ExpectFingerIdsDriveNothing() {
        for (int finger = 1; finger <= 4; ++finger) InputInjection::BeginTouch(finger, Screen(nowhere));
        Runtime::step();
        for (int finger = 1; finger <= 4; ++finger)
            InputInjection::MoveTouch(finger, Screen(nowhere + Vector3(0.05f, 0.05f, 0)));
        Runtime::step();
        EXPECT_EQ(stick->Axis, Vector2::zero);
        EXPECT_EQ(pad->LookDelta, Vector2::zero);
        EXPECT_FALSE(fp_InputManager::GetButton("Attack"));
        for (int finger = 1; finger <= 4; ++finger) InputInjection::EndTouch(finger);
        Runtime::step();
        EXPECT_FALSE(fp_InputManager::GetButtonUp("Reload"));
    }

    const Vector3 stickAt{-1.2f, -0.5f, 0}, padAt{1.1f, 0.5f, 0}, fireAt{1.4f, -0.6f, 0}, reloadAt{0.9f, -0.6f, 0};
    const Vector3 nowhere{0.0f, 0.6f, 0};
    fp_TouchJoystick* stick = nullptr;
    fp_TouchLookPad* pad = nullptr;
    fp_TouchButton* fire = nullptr;
    fp_TouchButton* reload = nullptr;
    fp_TouchControlSettings* settings = nullptr;
};

TEST_F(TouchReleaseTest, ControlsHiddenByThePauseLetGoOfTheirFingers) {
    HoldEverything();
    settings->TogglePause();
    Runtime::step();
    for (int finger = 1; finger <= 4; ++finger) InputInjection::EndTouch(finger);  // unheard
    Runtime::step();
    settings->TogglePause();
    Runtime::step();
    ExpectAllLetGo(5);
    ExpectFingerIdsDriveNothing();
}

TEST_F(TouchReleaseTest, LosingFocusOrPausingTheApplicationLetsGoOfEveryFinger) {
    for (const bool focus : {true, false}) {
        SCOPED_TRACE(focus ? "focus" : "pause");
        HoldEverything();
        if (focus)
            InputInjection::SetApplicationFocus(false);
        else
            InputInjection::SetApplicationPause(true);
        Runtime::step();
        if (focus)
            InputInjection::SetApplicationFocus(true);
        else
            InputInjection::SetApplicationPause(false);
        Runtime::step();
        ExpectAllLetGo(3);
        ExpectFingerIdsDriveNothing();
    }
}

TEST_F(TouchReleaseTest, ACancelledTouchFreesTheControlsWithoutActing) {
    HoldEverything();
    // The pad's delta goes at once, not at its next Update: readers later in this frame see none.
    pad->TouchesCanceled(fp_TouchInfo{2, Screen(padAt), Vector2(9, 0)});
    EXPECT_EQ(pad->TouchId(), -1);
    EXPECT_EQ(pad->LookDelta, Vector2::zero);
    for (int finger = 1; finger <= 4; ++finger) InputInjection::CancelTouch(finger);
    Runtime::step();
    EXPECT_FALSE(reload->ReleasePending);
    ExpectAllLetGo(5);
}

TEST_F(TouchReleaseTest, PositionsThatAreNoScreenPointAreStoppedWhereTheyEnter) {
    const float inf = std::numeric_limits<float>::infinity();
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), inf, -inf, 1e30f};
    int finger = 10;
    for (const float v : bad) {
        SCOPED_TRACE(v);
        engine::LogCapture log;
        // Landing at no screen point presses nothing.
        InputInjection::BeginTouch(finger, Vector2(v, 100));
        Runtime::step();
        EXPECT_EQ(stick->TouchId(), -1);
        InputInjection::EndTouch(finger++);
        Runtime::step();

        InputInjection::BeginTouch(1, Screen(stickAt));
        InputInjection::BeginTouch(2, Screen(padAt));
        Runtime::step();
        InputInjection::MoveTouch(1, Screen(stickAt + Vector3(0, 0.1f, 0)));
        Runtime::step();
        const Vector2 axis = stick->Axis;
        const Vector3 knob = stick->Knob->position();
        for (int i = 0; i < 3; ++i) {
            InputInjection::MoveTouch(1, Vector2(v, v));
            InputInjection::MoveTouch(2, Vector2(v, 300));
            Runtime::step();
        }
        EXPECT_EQ(stick->Axis, axis);
        EXPECT_EQ(stick->Knob->position(), knob);
        EXPECT_EQ(pad->LookDelta, Vector2::zero);
        EXPECT_EQ(fp_InputManager::GetAxisRaw("LookHorizontal"), 0.0f);
        EXPECT_EQ(stick->TouchId(), 1);
        // An end reported there still frees both, as a cancel.
        InputInjection::EndTouch(1);
        InputInjection::EndTouch(2);
        Runtime::step(2);
        EXPECT_EQ(stick->TouchId(), -1);
        EXPECT_EQ(pad->TouchId(), -1);
        EXPECT_EQ(stick->Axis, Vector2::zero);
        EXPECT_TRUE(std::isfinite(stick->Knob->position().x));
        EXPECT_EQ(log.count(engine::LogType::Warning), 3);  // once for each finger
    }
}

}  // namespace
}  // namespace fp
