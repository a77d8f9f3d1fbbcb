// The touch control base and the touch UI manager with its anchors, sound and camera marker, on a
// 1334 x 750 screen with an orthographic UI camera at (0, 0, -10) and injected touches.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/input/InputInjection.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "player/touch/tests/TouchFixture.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "player/input/fp_InputManager.h"
#include "player/input/fp_MobileInputManager.h"
#include "player/touch/fp_TouchCameraSortMode.h"
#include "player/touch/fp_TouchControl.h"
#include "player/touch/fp_TouchScreenAnchor.h"
#include "player/touch/fp_TouchUIManager.h"
#include "player/touch/fp_TouchUISound.h"

namespace fp {
namespace {

using engine::GameObject;
using engine::InputInjection;
using engine::Runtime;
using engine::Vector2;
using engine::Vector3;

// Counts the callbacks its control binds to it by name.
class Counter : public engine::MonoBehaviour {
public:
    // The names registered here are what a control can bind to. Ping has no OnTouch name, so in
    // these tests it runs when a Targets entry names it.
    static void Describe(engine::reflection::ClassBuilder<Counter, engine::MonoBehaviour>& c) {
        c.method("OnTouchPress", &Counter::OnTouchPress);
        c.method("OnTouchHold", &Counter::OnTouchHold);
        c.method("OnTouchRelease", &Counter::OnTouchRelease);
        c.method("OnTouchDoublePress", &Counter::OnTouchDoublePress);
        c.method("OnTouchDoubleRelease", &Counter::OnTouchDoubleRelease);
        c.method("Ping", &Counter::Ping);
    }
    void OnTouchPress() { ++press; }
    void OnTouchHold() { ++hold; }
    void OnTouchRelease() { ++release; }
    void OnTouchDoublePress() { ++doublePress; }
    void OnTouchDoubleRelease() { ++doubleRelease; }
    void Ping() { ++pings; }
    void Clear() { press = hold = release = doublePress = doubleRelease = pings = 0; }
    int press = 0, hold = 0, release = 0, doublePress = 0, doubleRelease = 0, pings = 0;
};

// Builds controls on the fixture's ui object and keeps their counters in creation order, so
// counters[0] belongs to the first Control call of a test and counters[1] to the second. Objects a
// test builds by hand are not in the list.
class TouchUITest : public testing::TouchFixture {
protected:
    void SetUp() override {
        TouchFixture::SetUp();
        engine::reflection::Register<Counter, fp_TouchControl>();
    }
    // A control at a world point of the UI, with its counter, and a collider unless told.
    fp_TouchControl* Control(const char* name, Vector3 at, bool collider = true) {
        GameObject* go = Child(ui, name, at);
        if (collider) go->AddComponent<engine::BoxCollider>()->setSize(Vector3(0.4f, 0.4f, 0.4f));
        // The counter goes on before the control so that it is already there whenever the control
        // looks for its callbacks.
        counters.push_back(go->AddComponent<Counter>());
        return go->AddComponent<fp_TouchControl>();
    }
    std::vector<Counter*> counters;
};

// The double-press window is pinned from both sides: presses 12 frames (0.2 s) apart pair up,
// presses 18 frames (0.3 s) apart do not. Three presses at frames 0, 4 and 8 all fit in it, yet
// make one pair: the third does not pair again with the second.
TEST_F(TouchUITest, DoubleTapsAsATable) {
    struct Case {
        const char* name;
        int presses;
        int gapFrames;  // at 60 frames a second
        int doublePresses;
        int doubleReleases;
    };
    const Case cases[] = {
        {"two presses 0.2 s apart", 2, 12, 1, 1},
        {"two presses 0.3 s apart", 2, 18, 0, 0},
        {"three presses in one window", 3, 4, 1, 1},
    };
    const Vector3 at(0.5f, 0.2f, 0);
    fp_TouchControl* control = Control("Button", at);
    Start();
    Counter* count = counters[0];
    int finger = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        count->Clear();
        // Thirty frames are 0.5 s, longer than the 0.3 s gap that the second row shows to be too
        // long, so the last press of one row cannot pair with the first of the next.
        Runtime::step(30);  // the last window has closed
        for (int i = 0; i < c.presses; ++i) {
            InputInjection::BeginTouch(finger, Screen(at));
            // The finger is down for half the gap and up for the rest, so presses begin gapFrames
            // apart: 12 gives 6 and 6. Subtracting the half keeps the sum right for an odd gap
            // too.
            Runtime::step(c.gapFrames / 2);
            InputInjection::EndTouch(finger++);
            Runtime::step(c.gapFrames - c.gapFrames / 2);
        }
        EXPECT_EQ(count->press, c.presses);
        EXPECT_EQ(count->release, c.presses);
        EXPECT_EQ(count->doublePress, c.doublePresses);
        EXPECT_EQ(count->doubleRelease, c.doubleReleases);
    }
    EXPECT_EQ(control->TouchId(), -1);
}

TEST_F(TouchUITest, FingersAsATable) {
    const Vector3 at(-0.5f, -0.2f, 0);
    fp_TouchControl* control = Control("Button", at);
    fp_TouchControl* bare = Control("Bare", Vector3(0.8f, 0.5f, 0), false);
    Start();
    Counter* count = counters[0];

    InputInjection::BeginTouch(7, Screen(Vector3(0.8f, 0.5f, 0)));
    Runtime::step();
    EXPECT_EQ(counters[1]->press, 0);  // no collider, no press
    EXPECT_EQ(bare->TouchId(), -1);
    InputInjection::EndTouch(7);

    InputInjection::BeginTouch(1, Screen(at));
    Runtime::step();
    InputInjection::BeginTouch(2, Screen(at));
    Runtime::step();
    EXPECT_EQ(count->press, 1);  // the second finger is ignored
    EXPECT_EQ(control->TouchId(), 1);
    InputInjection::EndTouch(2);
    Runtime::step(3);
    EXPECT_EQ(count->release, 0);  // another finger's end
    // The press frame counts as held too: one step for finger 1's press, one for finger 2's and
    // three more make five.
    EXPECT_EQ(count->hold, 5);     // every held frame
    InputInjection::CancelTouch(1);
    Runtime::step();
    EXPECT_EQ(count->release, 0);  // a cancel frees the control without a release
    EXPECT_EQ(control->TouchId(), -1);
    EXPECT_TRUE(manager->ControlsByTouch.empty());

    // A touch sliding onto the control does not press it.
    InputInjection::BeginTouch(3, Screen(Vector3(1.5f, 0.9f, 0)));
    Runtime::step();
    // A press is taken when a touch begins, so arriving later leaves the count at the 1 that
    // finger 1 gave.
    InputInjection::MoveTouch(3, Screen(at));
    Runtime::step();
    EXPECT_EQ(count->press, 1);
}

// Two controls at one point both take the same finger, so the map holds a list per touch id.
// Freeing one has to leave the other's claim alone, and freeing the last drops the key.
TEST_F(TouchUITest, FreeingAFingerTwoControlsHoldRemovesOnlyTheFreeingOne) {
    const Vector3 at(0, 0, 0);
    fp_TouchControl* a = Control("A", at);
    fp_TouchControl* b = Control("B", at);
    Start();
    InputInjection::BeginTouch(4, Screen(at));
    Runtime::step();
    ASSERT_EQ(manager->ControlsByTouch[4].size(), 2u);
    a->setTouchId(-1);
    ASSERT_EQ(manager->ControlsByTouch[4].size(), 1u);
    EXPECT_EQ(manager->ControlsByTouch[4][0].get(), b);
    b->setTouchId(-1);
    // count looks without inserting, where operator[] would create an empty list for a missing id.
    EXPECT_EQ(manager->ControlsByTouch.count(4), 0u);
}

TEST_F(TouchUITest, ConfiguredTargetsBindOnlyPublishedMethodsAndRunOnRelease) {
    GameObject* other = GameObject::Create("Receiver");
    Counter* receiver = other->AddComponent<Counter>();
    const Vector3 at(0.3f, -0.6f, 0);
    fp_TouchControl* control = nullptr;
    {
        GameObject* go = Child(ui, "Configured", at);
        go->AddComponent<engine::BoxCollider>()->setSize(Vector3(0.4f, 0.4f, 0.4f));
        go->SetActive(false);
        control = go->AddComponent<fp_TouchControl>();
        // One good entry and four bad ones: no dot, nothing after the dot, a method Counter does
        // not publish, and a type name that does not match the receiver. A bad entry is logged and
        // passed over, and the good one still binds.
        for (const char* entry : {"Counter.Ping", "CounterPing", "Counter.", "Counter.Missing", "Stranger.Ping"}) {
            control->Targets.emplace_back(receiver);
            control->TargetMethods.emplace_back(entry);
        }
        go->SetActive(true);
    }
    // The capture opens before Start because that is where the entries are bound and the errors
    // raised.
    engine::LogCapture log;
    Start();
    EXPECT_EQ(log.count(engine::LogType::Error), 4);  // one per bad entry, naming control and entry
    EXPECT_TRUE(log.contains(engine::LogType::Error, "CounterPing"));
    EXPECT_TRUE(log.contains(engine::LogType::Error, "Configured"));
    InputInjection::BeginTouch(1, Screen(at));
    Runtime::step();
    EXPECT_EQ(receiver->pings, 0);
    InputInjection::EndTouch(1);
    Runtime::step();
    EXPECT_EQ(receiver->pings, 1);
    EXPECT_EQ(control->TouchId(), -1);
}

TEST_F(TouchUITest, WithoutACameraTheHitTestIsFalseWarnedOnce) {
    GameObject* lone = GameObject::Create("Lone");
    lone->SetActive(false);
    lone->AddComponent<engine::BoxCollider>();
    auto* control = lone->AddComponent<fp_TouchControl>();
    lone->SetActive(true);
    // This frame runs before the capture opens, so messages from starting up do not enter the
    // count.
    Runtime::step();
    engine::LogCapture log;
    fp_TouchInfo touch;
    EXPECT_FALSE(control->IsTouchOver(touch));
    EXPECT_FALSE(control->IsTouchOver(touch));
    EXPECT_EQ(log.count(engine::LogType::Warning), 1);
}

// The view is 1334 / 750 = 1.7787 times as wide as it is high and reaches 1 up from its centre, so
// its side edge is at 1.7787, which rounding to three decimals makes 1.779. The plain 9 lands in
// the bottom left corner.
TEST_F(TouchUITest, AnchorsLandOnTheViewsPoints) {
    struct Case {
        int anchor;
        Vector3 at;
    };
    const Case cases[] = {
        {fp_TouchScreenAnchor::TopRight, Vector3(1.779f, 1, 0)},
        {fp_TouchScreenAnchor::Center, Vector3(0, 0, 0)},
        {fp_TouchScreenAnchor::Left, Vector3(-1.779f, 0, 0)},
        {9, Vector3(-1.779f, -1, 0)},
    };
    std::vector<fp_TouchScreenAnchor*> anchors;
    for (const Case& c : cases) {
        // The starting point differs from the expected ones on all three axes, so an anchor that
        // did not move would fail, z included.
        GameObject* go = Child(ui, "Anchor", Vector3(5, 5, 5));
        auto* anchor = go->AddComponent<fp_TouchScreenAnchor>();
        anchor->Anchor = c.anchor;
        anchors.push_back(anchor);
    }
    Start();
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        const Vector3 p = anchors[i]->transform()->position();
        EXPECT_FLOAT_EQ(p.x, cases[i].at.x) << cases[i].anchor;
        EXPECT_FLOAT_EQ(p.y, cases[i].at.y) << cases[i].anchor;
        EXPECT_EQ(p.z, 0.0f);
    }
    EXPECT_EQ(camera->transparencySortMode(), engine::TransparencySortMode::Orthographic);
    // Halves go to the even neighbour; whole numbers stay.
    const Vector3 rounded = fp_TouchUIManager::RoundVector3(Vector3(0.0625f, 0.1875f, -2.0f), 3);
    // 0.0625 and 0.1875 are exact in binary, so scaling by 1000 gives true ties: 62.5 goes down to
    // 62 and 187.5 up to 188.
    EXPECT_FLOAT_EQ(rounded.x, 0.062f);
    EXPECT_FLOAT_EQ(rounded.y, 0.188f);
    EXPECT_EQ(rounded.z, -2.0f);
}

TEST_F(TouchUITest, AControlRegistersOnceAndTheClickSoundsOnPressOrRelease) {
    GameObject::Create("Player")->AddComponent<fp_FirstPersonEventHandler>();
    engine::AudioClip* click = engine::AudioClip::Create("click", 0.1f);
    const Vector3 at(0.2f, 0.2f, 0);
    fp_TouchControl* control = Control("Button", at);
    auto* sound = control->gameObject()->AddComponent<fp_TouchUISound>();
    sound->Clip = click;
    Start();
    ASSERT_NE(manager->AudioSource.get(), nullptr);
    // Two further registrations must change nothing: a second subscription to TouchesBegan would
    // make one touch reach the control twice.
    manager->RegisterControl(control);
    manager->RegisterControl(control);
    EXPECT_EQ(fp_MobileInputManager::TouchEvents().at("TouchesBegan").count(), 1);
    EXPECT_EQ(manager->Controls.size(), 1u);

    for (int playOn : {0, 1}) {
        SCOPED_TRACE(playOn);
        sound->PlayOn = playOn;
        const int before = engine::AudioLog::count();
        InputInjection::BeginTouch(1, Screen(at));
        Runtime::step();
        // PlayOn 0 sounds at the press, 1 at the release. The total after the release is 1 in both
        // cases, so neither setting sounds twice.
        EXPECT_EQ(engine::AudioLog::count() - before, playOn == 0 ? 1 : 0);
        InputInjection::EndTouch(1);
        Runtime::step();
        EXPECT_EQ(engine::AudioLog::count() - before, 1);
        Runtime::step(30);
    }
}

TEST_F(TouchUITest, InTheEditorWithTouchClearedKeysAnswerWhileNoFingerIsDown) {
    engine::Application::setIsEditor(true);
    manager->TouchEnabledFlag = false;
    Start();
    InputInjection::PressKey(engine::KeyCode::Space);
    Runtime::step();
    EXPECT_TRUE(fp_InputManager::GetButton("Jump"));
    // Space is not released, so the answer turns false because of the finger alone, and that
    // finger need not be on a control.
    InputInjection::BeginTouch(1, Vector2(10, 10));
    Runtime::step();
    EXPECT_FALSE(fp_InputManager::GetButton("Jump"));

    engine::Application::setIsEditor(false);
    auto* device = GameObject::Create("DeviceUI")->AddComponent<fp_TouchUIManager>();
    EXPECT_TRUE(device->TouchEnabled());
}

}  // namespace
}  // namespace fp
