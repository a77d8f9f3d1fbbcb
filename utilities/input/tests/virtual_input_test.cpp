// The virtual input layer: the sources' states, the manager, and the on-screen controls.

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjection.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/StandaloneInputModule.h"
#include "utilities/input/OnScreenControls.h"
#include "utilities/input/OnScreenJoystick.h"
#include "utilities/input/VirtualInputManager.h"

namespace utilities::testing {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using VIM = VirtualInputManager;

class VirtualInputTest : public engine::testing::EngineTest {
protected:
    // Builds event data by hand so that tests can call a control's handlers directly. The default
    // id 0 matches the touch that the pad tests begin with index 0.
    static engine::PointerEventData Pointer(Vector2 position, int id = 0) {
        engine::PointerEventData data(nullptr);
        data.position = position;
        data.pointerId = id;
        return data;
    }
    // Puts the component on a new object of its own, so that several controls in one test do not
    // share a transform.
    template <class T>
    static T* Control(const std::string& name = "Control") {
        return GameObject::Create(name)->AddComponent<T>();
    }
};

TEST_F(VirtualInputTest, TouchButtonReportsDownAndUpOnlyInTheFrameAfterTheEvent) {
    engine::Runtime::step();
    // The press below is recorded in frame n. The down query must therefore be false in n, true in
    // n + 1 and false again in n + 2.
    const int n = engine::Time::frameCount();
    EXPECT_FALSE(VIM::GetButtonDown("Fire")) << "a fresh button (frames -5) is never down";
    EXPECT_FALSE(VIM::GetButtonUp("Fire")) << "nor up";
    VIM::PressButton("Fire");
    EXPECT_TRUE(VIM::GetButton("Fire"));
    EXPECT_FALSE(VIM::GetButtonDown("Fire")) << "not in the frame of the press";
    engine::Runtime::step();
    EXPECT_TRUE(VIM::GetButtonDown("Fire"));
    VIM::PressButton("Fire");  // while held: keeps frame N
    // Were the second press recorded, this would read n + 1, and the button would count as down
    // once more after the next step.
    EXPECT_EQ(VIM::touchSource().FindButton("Fire")->lastPressedFrame, n);
    engine::Runtime::step();
    EXPECT_FALSE(VIM::GetButtonDown("Fire"));
    // Held is a separate flag from the edges, so it outlasts the down frame until a release.
    EXPECT_TRUE(VIM::GetButton("Fire"));

    // A release without a press still gives an up frame.
    VIM::ReleaseButton("Other");
    EXPECT_FALSE(VIM::GetButtonUp("Other"));
    engine::Runtime::step();
    EXPECT_TRUE(VIM::GetButtonUp("Other"));
    // The release set the up frame without the button ever having been held.
    EXPECT_FALSE(VIM::GetButton("Other"));
    engine::Runtime::step();
    EXPECT_FALSE(VIM::GetButtonUp("Other"));
}

TEST_F(VirtualInputTest, RegistryNamesKeepTheFirstStateAndRefuseNullAndHardwareWrites) {
    // Has to come before GetAxis, which creates the state on the touch source.
    EXPECT_FALSE(VIM::HasAxis("Never"));
    EXPECT_EQ(VIM::GetAxis("Never"), 0.0f);
    EXPECT_TRUE(VIM::HasAxis("Never")) << "a query registers the name";

    auto first = std::make_shared<VirtualAxisState>("Steer");
    auto second = std::make_shared<VirtualAxisState>("Steer");
    VIM::RegisterAxis(first);
    {
        // The capture covers just the refused registration, so the count of one error belongs to
        // it.
        engine::LogCapture log;
        VIM::RegisterAxis(second);
        ASSERT_EQ(log.count(engine::LogType::Error), 1);
        EXPECT_TRUE(log.contains(engine::LogType::Error, "Steer"));
    }
    EXPECT_EQ(VIM::FindAxis("Steer"), first);
    VIM::SetAxisValue("Steer", 0.25f);
    // The write by name reaches the registered state, while the refused one with the same name
    // keeps its initial 0.
    EXPECT_EQ(first->value(), 0.25f);
    EXPECT_EQ(second->value(), 0.0f);
    EXPECT_EQ(VIM::GetAxisRaw("Steer"), 0.25f);
    // Pairs each static setter with the value it must leave behind; the setters share one
    // signature, so a single loop can call them all.
    for (auto [set, expected] : {std::pair{&VIM::SetAxisToPositive, 1.0f}, std::pair{&VIM::SetAxisToNegative, -1.0f},
                                 std::pair{&VIM::SetAxisToZero, 0.0f}}) {
        set("Steer");
        EXPECT_EQ(VIM::GetAxis("Steer"), expected);
    }

    EXPECT_THROW(VIM::UnregisterAxis(std::nullopt), std::invalid_argument);
    // Unregistering an unknown name is a quiet no-op, unlike the null name above.
    EXPECT_NO_THROW(VIM::UnregisterAxis("NotThere"));
    VIM::UnregisterAxis("Steer");
    EXPECT_EQ(VIM::GetAxis("Steer"), 0.0f) << "a fresh state after unregistering";

    VIM::SetMouseY(7.0f);
    EXPECT_EQ(VIM::MousePosition(), Vector3(0, 7, 0));

    // The enum has a fixed underlying type of int, so 5 is a valid value of it although no
    // enumerator has it.
    VIM::UseInputSource(static_cast<InputSourceKind>(5));
    EXPECT_EQ(&VIM::activeSource(), &VIM::touchSource()) << "an unknown kind changes nothing";
    VIM::UseInputSource(InputSourceKind::Hardware);
    // Each write sits in its own lambda, so every one is shown to throw rather than just the
    // first.
    const std::function<void()> writes[] = {
        [] { VIM::PressButton("Jump"); },       [] { VIM::ReleaseButton("Jump"); },
        [] { VIM::SetAxisToPositive("Horizontal"); }, [] { VIM::SetAxisToNegative("Horizontal"); },
        [] { VIM::SetAxisToZero("Horizontal"); },     [] { VIM::SetAxisValue("Horizontal", 1.0f); }};
    for (const auto& write : writes) EXPECT_THROW(write(), std::logic_error);
    // The injected value is read after a step, and the engine axis then stands at 1.
    engine::InputInjection::SetAxisRaw("Horizontal", 1.0f);
    engine::Runtime::step();
    EXPECT_EQ(VIM::GetAxisRaw("Horizontal"), 1.0f) << "the hardware source reads the engine's axes";

    // Registration goes to the source active then, and stays there.
    auto held = std::make_shared<VirtualAxisState>("Horizontal");
    // Set to -1 so that it differs from the injected 1; the read below then shows which of the two
    // answered.
    held->SetValue(-1.0f);
    VIM::RegisterAxis(held);
    EXPECT_TRUE(VIM::HasAxis("Horizontal"));
    EXPECT_EQ(VIM::GetAxisRaw("Horizontal"), 1.0f) << "no hardware query reads its states";
    VIM::UseInputSource(InputSourceKind::Touch);
    // HasAxis does not create names, so this shows that the registration stayed in the hardware
    // source's map.
    EXPECT_FALSE(VIM::HasAxis("Horizontal"));
}

TEST_F(VirtualInputTest, JoystickTruncatesItsOffsetAndClampsToItsTravel) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN(), kInf = std::numeric_limits<float>::infinity();
    struct Case {
        Vector2 drag;
        float x, y;
    };
    // The expected values correspond to a travel of 100 units, with the offset cut to a whole
    // number towards zero and then clamped. So 49.9 becomes 49 and gives 0.49, -49.9 gives -0.49
    // rather than -0.5, and 150 is held at 1.
    const Case cases[] = {{{150.0f, 0.0f}, 1.0f, 0.0f},
                          {{49.9f, 0.0f}, 0.49f, 0.0f},
                          {{-49.9f, -300.0f}, -0.49f, -1.0f},
                          {{0.0f, 20.5f}, 0.0f, 0.2f},
                          // Beyond an int's range each side still gives full travel its own way.
                          {{3e9f, 5e9f}, 1.0f, 1.0f},
                          {{-3e9f, 1e30f}, -1.0f, 1.0f},
                          // A pointer that is no number, or endlessly far, moves that axis not at all.
                          {{kNaN, 30.0f}, 0.0f, 0.3f},
                          {{-70.0f, kInf}, -0.7f, 0.0f}};
    auto* stick = Control<OnScreenJoystick>("Stick");
    // The drags in the table are added to this rest position, and the release at the end must
    // bring the stick back to it.
    stick->transform()->setPosition(Vector3(300, 200, 0));
    engine::Runtime::step();
    // There is no release between cases, so an offset measured from where the last drag left the
    // stick, instead of from its rest position, would fail here.
    for (const Case& c : cases) {
        auto data = Pointer(Vector2(300, 200) + c.drag);
        stick->OnDrag(data);
        EXPECT_NEAR(VIM::GetAxis("Horizontal"), c.x, 1e-6f) << c.drag.x;
        EXPECT_NEAR(VIM::GetAxis("Vertical"), c.y, 1e-6f) << c.drag.y;
    }
    // The pointer is far from the stick on release, which shows that its position plays no part in
    // the reset.
    auto up = Pointer(Vector2(0, 0));
    stick->OnPointerUp(up);
    EXPECT_EQ(stick->transform()->position(), Vector3(300, 200, 0));
    EXPECT_EQ(VIM::GetAxis("Horizontal"), 0.0f);
}

TEST_F(VirtualInputTest, RefusedSecondControlLeavesTheFirstControlsAxisWhenDisabled) {
    auto* first = Control<OnScreenJoystick>("First");
    // Opened after the first joystick exists, so the count covers only what the second one logs:
    // one error for each of its two axes.
    engine::LogCapture log;
    auto* second = Control<OnScreenJoystick>("Second");
    EXPECT_EQ(log.count(engine::LogType::Error), 2) << "both of its axes were refused";
    // Removing by name alone would take away the axes of the first joystick here, as both use the
    // same names.
    second->setEnabled(false);
    EXPECT_EQ(VIM::FindAxis("Horizontal"), first->axes().x);
    EXPECT_EQ(VIM::FindAxis("Vertical"), first->axes().y);
    // The owner gives up its axes, which also frees "Horizontal" for the axis buttons below.
    first->setEnabled(false);
    EXPECT_FALSE(VIM::HasAxis("Horizontal"));

    // Two axis buttons share one state; either one's disable unregisters it.
    auto* right = Control<OnScreenAxisButton>("Right");
    auto* left = Control<OnScreenAxisButton>("Left");
    left->pushValue = -1.0f;
    ASSERT_EQ(right->axis(), left->axis());
    auto press = Pointer(Vector2());
    right->OnPointerDown(press);
    // The value moves from 0 by three times the frame time instead of jumping to the push value;
    // with a frame of 0.02 s that would be 0.06.
    EXPECT_NEAR(VIM::GetAxis("Horizontal"), 3.0f * engine::Time::deltaTime(), 1e-6f) << "one step per event";
    left->setEnabled(false);
    EXPECT_FALSE(VIM::HasAxis("Horizontal"));
}

TEST_F(VirtualInputTest, TiltMapsTheFullScaleAngleOntoMinusOneToOne) {
    auto* tilt = Control<DeviceTiltInput>("Tilt");
    // The name is changed while the component is disabled, so the following enable works with
    // "Tilt".
    tilt->setEnabled(false);
    tilt->output.axis = "Tilt";
    tilt->setEnabled(true);
    struct Case {
        float degrees, expected;
    };
    // Full scale is 25 degrees either way: -5 gives -5 / 25 = -0.2, while 40 and -90 are clamped
    // to 1 and -1.
    for (const Case c : {Case{0, 0}, Case{25, 1}, Case{40, 1}, Case{-5, -0.2f}, Case{-90, -1}}) {
        const float r = c.degrees * engine::Mathf::Deg2Rad;
        // Turns the straight-down vector (0, -1, 0) by r. At 25 degrees it is about (0.42, -0.91,
        // 0).
        engine::InputInjection::SetAcceleration(Vector3(std::sin(r), -std::cos(r), 0.0f));
        engine::Runtime::step();
        EXPECT_NEAR(VIM::GetAxis("Tilt"), c.expected, 1e-5f) << c.degrees;
    }
    // A zero vector has no direction to take an angle from, so this case needs its own expected
    // result.
    engine::InputInjection::SetAcceleration(Vector3::zero);
    engine::Runtime::step();
    EXPECT_EQ(VIM::GetAxis("Tilt"), 0.0f) << "no acceleration reads as level";
    tilt->setEnabled(false);
    EXPECT_FALSE(VIM::HasAxis("Tilt"));
}

TEST_F(VirtualInputTest, TouchPadWritesAUnitDirectionWhateverItsScales) {
    GameObject* go = GameObject::Create("Pad");
    go->AddComponent<engine::Image>();
    go->transform()->setPosition(Vector3(100, 100, 0));
    auto* pad = go->AddComponent<OnScreenTouchPad>();
    // Unequal scales expose scaling after normalising: the offset (30, 40) would become (0.6,
    // 0.8), then (1.8, 0.4), whose length is about 1.84 instead of 1.
    pad->xScale = 3.0f;
    pad->yScale = 0.5f;
    engine::Runtime::step();
    for (Vector2 touch : {Vector2(130, 140), Vector2(90, 101), Vector2(100, 40)}) {
        // Clears the touch of the previous round and lets a frame pass before the next one begins.
        engine::InputInjection::ReleaseAll();
        engine::Runtime::step();
        engine::InputInjection::BeginTouch(0, touch);
        auto down = Pointer(touch);
        pad->OnPointerDown(down);
        engine::Runtime::step();
        const Vector2 out(VIM::GetAxis("Horizontal"), VIM::GetAxis("Vertical"));
        EXPECT_NEAR(out.magnitude(), 1.0f, 1e-5f) << touch.x << "," << touch.y;
        // The product is positive when output and touch lie on the same side. For the touch
        // straight below the centre it is 0, hence the small negative bound.
        EXPECT_GT(out.x * (touch.x - 100.0f), -1e-6f) << "keeps the side of the centre";
        engine::InputInjection::EndTouch(0);
    }
    auto up = Pointer(Vector2());
    pad->OnPointerUp(up);
    EXPECT_EQ(VIM::GetAxis("Horizontal"), 0.0f);

    // A mouse pointer (id -2, the right button) is no touch: nothing is read, nothing thrown.
    engine::LogCapture log;
    auto mouse = Pointer(Vector2(10, 10), -2);
    pad->OnPointerDown(mouse);
    // Lets frames run while the mouse press is still down, so the pad's per-frame work meets an id
    // that has no touch.
    engine::Runtime::step(2);
    EXPECT_EQ(log.count(engine::LogType::Exception), 0);
    EXPECT_EQ(VIM::GetAxis("Horizontal"), 0.0f);
}

TEST_F(VirtualInputTest, FollowTouchMeasuresTheFirstFrameFromTheLastDragsPosition) {
    GameObject* go = GameObject::Create("Pad");
    go->AddComponent<engine::Image>();
    auto* pad = go->AddComponent<OnScreenTouchPad>();
    pad->centreMode = PadCentreMode::FollowTouch;
    engine::Runtime::step();
    engine::InputInjection::BeginTouch(0, Vector2(50, 50));
    auto down = Pointer(Vector2(50, 50));
    pad->OnPointerDown(down);
    engine::Runtime::step();  // stores (50, 50) as the previous position
    auto up = Pointer(Vector2(50, 50));
    pad->OnPointerUp(up);
    engine::InputInjection::EndTouch(0);
    engine::Runtime::step();

    // The touch starts 40 units above the stored (50, 50), so the first frame gives the offset (0,
    // 40) and the direction (0, 1). Measured from the press point, the offset would be zero.
    engine::InputInjection::BeginTouch(0, Vector2(50, 90));
    auto again = Pointer(Vector2(50, 90));
    pad->OnPointerDown(again);  // the press point is overwritten by the stored position
    engine::Runtime::step();
    EXPECT_NEAR(VIM::GetAxis("Horizontal"), 0.0f, 1e-6f);
    EXPECT_NEAR(VIM::GetAxis("Vertical"), 1.0f, 1e-6f);
}

TEST_F(VirtualInputTest, RelayScrollbarAndRootDriveTheManagerAndTheScene) {
    auto* relay = Control<VirtualButtonRelay>();
    relay->targetName = "Use";
    relay->PressButton();
    EXPECT_TRUE(VIM::GetButton("Use"));
    relay->ReleaseButton();
    EXPECT_FALSE(VIM::GetButton("Use"));
    relay->DriveAxisNegative();
    // "Use" served as a button just before. Buttons and axes are kept in separate maps, so one
    // name can be both.
    EXPECT_EQ(VIM::GetAxis("Use"), -1.0f);

    auto* bar = Control<ScrollbarAxisInput>();
    bar->targetAxis = "Throttle";
    bar->ApplyScrollbarValue(0.75f);
    // The bar's 0.75 arrives as 0.75 * 2 - 1 = 0.5.
    EXPECT_EQ(VIM::GetAxis("Throttle"), 0.5f);

    GameObject* rootObject = GameObject::Create("Controls");
    // The root stays inactive while the hierarchy is built, so activating it below happens with
    // the child already in place.
    rootObject->SetActive(false);
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(rootObject->transform());
    child->SetActive(false);
    rootObject->AddComponent<TouchControlsRoot>();
    rootObject->SetActive(true);
    // activeSelf is the child's own flag, which activating a parent does not by itself set, so the
    // root component must have switched the child on.
    EXPECT_TRUE(child->activeSelf());
    engine::Runtime::step();
    ASSERT_NE(engine::Object::FindObjectOfType<engine::EventSystem>(), nullptr);
    EXPECT_NE(engine::Object::FindObjectOfType<engine::StandaloneInputModule>(), nullptr);
    GameObject::Create("Controls 2")->AddComponent<TouchControlsRoot>();
    engine::Runtime::step();
    EXPECT_EQ(engine::Object::FindObjectsOfType<engine::EventSystem>().size(), 1u) << "one is enough";
}

}  // namespace
}  // namespace utilities::testing
