// Touch buttons in their five modes, slide-off and slide-on, callbacks-only buttons, the toggle,
// and the required collider.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/InputInjection.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Runtime.h"
#include "player/fp_PlayerNames.h"
#include "player/touch/fp_TouchButton.h"
#include "player/touch/fp_TouchLookPad.h"
#include "player/touch/fp_TouchToggle.h"
#include "player/touch/tests/TouchFixture.h"

namespace fp {
namespace {

using engine::GameObject;
using engine::InputInjection;
using engine::Runtime;
using engine::Vector2;
using engine::Vector3;

// Lets each test place its controls below the inactive UI root, call Start, and then play fingers
// through injected touches. Results are read as the game would read them, through the button
// queries of the input manager, or from the control's TouchId, which is -1 while no finger holds
// it. Call Start after the last control is added and before the first press.
class ButtonTest : public testing::TouchFixture {
protected:
    // Positions are in UI plane units, where one unit is 375 pixels. A button at (0.5, 0.5) covers
    // 0.3 to 0.7 on both axes, 150 pixels each way, and a touch on its centre lands at pixel
    // (854.5, 562.5). Mode and action can be set after the component is added because the root is
    // still inactive.
    fp_TouchButton* Button(Vector3 at, int mode, std::string action = "Attack") {
        GameObject* go = Child(ui, "Button", at);
        auto* button = go->AddComponent<fp_TouchButton>();  // brings its collider
        go->GetComponent<engine::BoxCollider>()->setSize(Vector3(0.4f, 0.4f, 0.1f));
        button->Mode = mode;
        button->Action = std::move(action);
        return button;
    }
    // An injected touch takes effect when a frame runs, so the step belongs to the press; callers
    // can check the result straight away, but must count that frame.
    static void Press(int finger, Vector3 at) {
        InputInjection::BeginTouch(finger, Screen(at));
        Runtime::step();
    }
    static void Lift(int finger) {
        InputInjection::EndTouch(finger);
        Runtime::step();
    }
};

// The first object starts without a collider and gains one. The second already has one, and adding
// the toggle by name must not give it another.
TEST_F(ButtonTest, TheRuleAddsTheColliderAButtonNeedsTypedOrByName) {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<fp_TouchButton>();
    EXPECT_NE(a->GetComponent<engine::BoxCollider>(), nullptr);
    GameObject* b = GameObject::Create("B");
    b->AddComponent<engine::BoxCollider>();
    b->AddComponent("fp_TouchToggle");
    EXPECT_EQ(b->GetComponents<engine::BoxCollider>().size(), 1u);  // one already there
}

// The finger stays down through the loop, and asking in one frame does not use up the answer for
// the next.
TEST_F(ButtonTest, HoldAnswersEveryHeldFrameAndStopsAtTheEnd) {
    const Vector3 at(0.5f, 0.5f, 0);
    Button(at, fp_TouchButton::Hold);
    Start();
    Press(1, at);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(fp_InputManager::GetButton("Attack")) << i;
        Runtime::step();
    }
    Lift(1);
    EXPECT_FALSE(fp_InputManager::GetButton("Attack"));
}

TEST_F(ButtonTest, PressAnswersDownForFiveFrameEnds) {
    const Vector3 at(0.5f, 0.5f, 0);
    Button(at, fp_TouchButton::Press, "Jump");
    Start();
    Press(1, at);
    int frames = 0;
    // Ten frames are tried so that an answer lasting longer than five would be counted. The finger
    // is down throughout, so it is not the lift that ends the answer.
    for (int i = 0; i < 10; ++i) {
        if (fp_InputManager::GetButtonDown("Jump")) ++frames;
        Runtime::step();
    }
    EXPECT_EQ(frames, 5);
    Lift(1);
}

// The second press comes from a different finger, so the presses are counted by the button and not
// by finger.
TEST_F(ButtonTest, DoublePressAnswersOnlyTheSecondPress) {
    const Vector3 at(0.5f, 0.5f, 0);
    Button(at, fp_TouchButton::DoublePress, "Jump");
    Start();
    Press(1, at);
    EXPECT_FALSE(fp_InputManager::GetButtonDown("Jump"));
    Lift(1);
    Press(2, at);
    EXPECT_TRUE(fp_InputManager::GetButtonDown("Jump"));
    Lift(2);
}

// The release waits for someone to ask. Ten frames pass without a query and the finger is still
// held; the first query reports the release and frees the finger, so the second answers false.
// TouchId has to be checked before the first query for that reason.
TEST_F(ButtonTest, ReleaseAnswersOnceLaterAndKeepsTheFingerTillThen) {
    const Vector3 at(0.5f, 0.5f, 0);
    fp_TouchButton* button = Button(at, fp_TouchButton::Release, "Reload");
    Start();
    Press(1, at);
    Lift(1);
    Runtime::step(10);
    EXPECT_EQ(button->TouchId(), 1);  // kept until reported
    EXPECT_TRUE(fp_InputManager::GetButtonUp("Reload"));
    EXPECT_FALSE(fp_InputManager::GetButtonUp("Reload"));
    EXPECT_EQ(button->TouchId(), -1);
}

// After one tap there is nothing to report and the finger is already free, unlike in the plain
// release mode. Asking between the taps does not spoil the count: the second tap still completes
// the pair.
TEST_F(ButtonTest, DoubleReleaseDropsASingleTap) {
    const Vector3 at(0.5f, 0.5f, 0);
    fp_TouchButton* button = Button(at, fp_TouchButton::DoubleRelease, "Reload");
    Start();
    Press(1, at);
    Lift(1);
    EXPECT_FALSE(fp_InputManager::GetButtonUp("Reload"));
    EXPECT_EQ(button->TouchId(), -1);
    Press(2, at);
    Lift(2);
    EXPECT_TRUE(fp_InputManager::GetButtonUp("Reload"));
}

// Only the button's own finger sliding off cancels it (the other thumb steers meanwhile), and
// sliding on captures a free finger, never one another control holds.
TEST_F(ButtonTest, OwnFingerSlidingOffCancelsAndSlidingOnTakesOnlyAFreeFinger) {
    const Vector3 at(0.5f, 0.5f, 0);
    fp_TouchButton* button = Button(at, fp_TouchButton::Release, "Reload");
    button->CancelOnSlideOff = true;
    // The pad covers x -1.3 to -0.3 and y -0.6 to 0, and the capturing button x -0.7 to -0.3 and y
    // 0.4 to 0.8. They do not overlap, so each touch below is over one control at most.
    GameObject* area = Child(ui, "LookPad", Vector3(-0.8f, -0.3f, 0));
    area->AddComponent<engine::BoxCollider>()->setSize(Vector3(1, 0.6f, 0.1f));
    auto* pad = area->AddComponent<fp_TouchLookPad>();
    fp_TouchButton* grab = Button(Vector3(-0.5f, 0.6f, 0), fp_TouchButton::Hold, "Jump");
    grab->CaptureOnSlideOn = true;
    Start();

    Press(1, at);
    Press(2, Vector3(1.5f, -0.8f, 0));  // on nothing
    // Finger 2 moves through x 1.4, 1.3 and 1.2, over no control, while finger 1 rests on the
    // button. If any moving finger could cancel, finger 1 would be lost here.
    for (int i = 1; i <= 3; ++i) {
        InputInjection::MoveTouch(2, Screen(Vector3(1.5f - 0.1f * static_cast<float>(i), -0.8f, 0)));
        Runtime::step();
    }
    EXPECT_EQ(button->TouchId(), 1);
    Lift(1);
    EXPECT_TRUE(fp_InputManager::GetButtonUp("Reload"));
    Lift(2);

    Press(3, at);
    // This time the button's own finger leaves. It is let go within the frame of the move, and
    // lifting it later reports no release.
    InputInjection::MoveTouch(3, Screen(Vector3(1.5f, -0.8f, 0)));
    Runtime::step();
    EXPECT_EQ(button->TouchId(), -1);
    Lift(3);
    EXPECT_FALSE(fp_InputManager::GetButtonUp("Reload"));

    Press(4, Vector3(-0.8f, -0.3f, 0));
    // The pad must own the finger before it slides, or the next checks would only show how a free
    // finger behaves.
    ASSERT_EQ(pad->TouchId(), 4);
    InputInjection::MoveTouch(4, Screen(Vector3(-0.5f, 0.6f, 0)));
    Runtime::step();
    EXPECT_EQ(pad->TouchId(), 4);
    EXPECT_EQ(grab->TouchId(), -1);
    EXPECT_FALSE(fp_InputManager::GetButton("Jump"));
    Lift(4);

    // Starts below the pad and clear of both buttons, so the finger is still free when it reaches
    // the capturing button.
    Press(5, Vector3(0.2f, -0.8f, 0));  // on nothing
    InputInjection::MoveTouch(5, Screen(Vector3(-0.5f, 0.6f, 0)));
    Runtime::step();
    EXPECT_EQ(grab->TouchId(), 5);
    EXPECT_TRUE(fp_InputManager::GetButton("Jump"));
    Lift(5);
    EXPECT_EQ(grab->TouchId(), -1);
}

// Listens on the same object as a control and counts the messages that reach it. The control finds
// these methods by name, so they must be registered under exactly these names, and a test has to
// register the class before adding it.
class Holds : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<Holds, engine::MonoBehaviour>& c) {
        c.method("OnTouchHold", &Holds::OnTouchHold);
        c.method("OnTouchPress", &Holds::OnTouchPress);
        c.method("OnTouchRelease", &Holds::OnTouchRelease);
        c.method("OnTouchValueChange", &Holds::OnTouchValueChange);
    }
    void OnTouchHold() { ++holds; }
    void OnTouchPress() { ++presses; }
    void OnTouchRelease() { ++releases; }
    // Keeps only the last sender, so it tells which control changed but not how often.
    void OnTouchValueChange(fp_TouchControl* control) { changed = control; }
    int holds = 0;
    int presses = 0;
    int releases = 0;
    fp_TouchControl* changed = nullptr;
};

TEST_F(ButtonTest, ACallbacksOnlyHoldButtonRaisesOnHoldAndAnswersNothing) {
    engine::reflection::Register<Holds>();
    const Vector3 at(0.5f, 0.5f, 0);
    fp_TouchButton* button = Button(at, fp_TouchButton::Hold, std::string(names::kCallbacksOnly));
    Holds* holds = button->gameObject()->AddComponent<Holds>();
    fp_TouchButton* attack = Button(Vector3(-0.5f, -0.5f, 0), fp_TouchButton::Hold);
    Holds* attackHolds = attack->gameObject()->AddComponent<Holds>();
    Start();
    Press(1, at);
    Runtime::step(3);
    // Four, not three: Press runs one frame itself and the frame of the press already counts as
    // held, then three more follow.
    EXPECT_EQ(holds->holds, 4);
    EXPECT_FALSE(button->HeldQuery(std::string(names::kCallbacksOnly), true));
    Press(2, Vector3(-0.5f, -0.5f, 0));
    Runtime::step(2);
    EXPECT_EQ(attackHolds->holds, 0);  // an action button never raises OnHold
    Lift(1);
    Lift(2);
}

// No up query reports the release of a callbacks-only button or of one whose action is not
// bound: the release over it lets its finger go, so the next press, by any finger, counts.
TEST_F(ButtonTest, AReleaseNoQueryReportsLetsTheFingerGo) {
    engine::reflection::Register<Holds>();
    struct Case {
        int mode;
        std::string action;
        int taps;  // of the tap that is released
        Vector3 at;
    };
    const std::string callbacks(names::kCallbacksOnly);
    // The buttons are 0.4 wide and centred at x -0.6, 0 and 0.6, which leaves gaps of 0.2, so a
    // tap reaches one button only.
    const std::vector<Case> cases = {
        {fp_TouchButton::Release, callbacks, 1, Vector3(-0.6f, 0.5f, 0)},
        {fp_TouchButton::DoubleRelease, callbacks, 2, Vector3(0, 0.5f, 0)},
        {fp_TouchButton::Release, "NotAnAction", 1, Vector3(0.6f, 0.5f, 0)},
    };
    std::vector<std::pair<fp_TouchButton*, Holds*>> buttons;
    for (const Case& c : cases) {
        fp_TouchButton* button = Button(c.at, c.mode, c.action);
        buttons.emplace_back(button, button->gameObject()->AddComponent<Holds>());
    }
    Start();
    // Never reused: the cases tap with fingers 1, then 3 and 4, then 6, and press again with 2, 5
    // and 7. A button still holding an old finger would therefore show that finger's number or
    // miss the new press.
    int finger = 1;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto [button, heard] = buttons[i];
        for (int tap = 0; tap < cases[i].taps; ++tap, ++finger) {
            Press(finger, cases[i].at);
            Lift(finger);
        }
        // Every lift is heard, so the double release case counts two releases, one for each tap.
        EXPECT_EQ(heard->releases, cases[i].taps) << i;
        EXPECT_EQ(button->TouchId(), -1) << i;
        EXPECT_FALSE(button->ReleasePending) << i;
        Press(finger, cases[i].at);
        // One more press than there were taps, which shows that the button accepted the new
        // finger.
        EXPECT_EQ(heard->presses, cases[i].taps + 1) << i;
        EXPECT_EQ(button->TouchId(), finger) << i;
        Lift(finger++);
    }
}

// The toggle starts switched on, so the first flip turns it off and hides the indicator, and the
// second restores both. It is called directly, with no touch and no frame in between, so the
// indicator and the listener must be updated within the call.
TEST_F(ButtonTest, ToggleFlipsItsIndicatorAndReportsTheChange) {
    engine::reflection::Register<Holds>();
    GameObject* go = Child(ui, "Switch", Vector3(0, 0, 0));
    auto* toggle = go->AddComponent<fp_TouchToggle>();
    Holds* listener = go->AddComponent<Holds>();
    GameObject* indicator = Child(go, "Lamp", Vector3::zero);
    toggle->Indicator = indicator;
    Start();
    toggle->Toggle();
    EXPECT_FALSE(toggle->On);
    EXPECT_FALSE(indicator->activeSelf());
    EXPECT_EQ(listener->changed, toggle);
    toggle->Toggle();
    EXPECT_TRUE(toggle->On);
    EXPECT_TRUE(indicator->activeSelf());
}

}  // namespace
}  // namespace fp
