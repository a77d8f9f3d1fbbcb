// Input injected per frame: key edges, the input set-up's buttons and smoothed axes, mouse,
// touches, tilt and the cursor.

#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/device/Screen.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjection.h"
#include "engine/input/InputSettings.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

using InputTest = testing::EngineTest;

// Injects keys, mouse, touches, tilt and focus changes and checks what Input then answers. Keys,
// mouse and touches wait for the next Runtime::step, and between steps the queries answer for the
// frame just run, so the tests inject, step, then ask. Down and up are edges that last one frame;
// held lasts until the release. KeyState joins the three answers for a key into one string, such
// as "down held " with its trailing space, or "down up". SpaceWatcher and Listener record inside
// the frame, while other checks ask from outside it.
std::string KeyState(KeyCode key) {
    return std::string(Input::GetKeyDown(key) ? "down " : "") + (Input::GetKey(key) ? "held " : "") +
           (Input::GetKeyUp(key) ? "up" : "");
}

// What a script sees in its Update.
class SpaceWatcher : public MonoBehaviour {
public:
    // One entry for each Update, so the index of an entry is the number of frames run before it:
    // the steps of 1, 3, 2 and 2 below give eight.
    std::vector<std::string> seen;
    void Update() override { seen.push_back(KeyState(KeyCode::Space)); }
};

TEST_F(InputTest, AKeyIsDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
    auto* watcher = GameObject::Create<SpaceWatcher>("w")->GetComponent<SpaceWatcher>();
    Runtime::step();
    InputInjection::PressKey(KeyCode::Space);
    Runtime::step(3);
    InputInjection::ReleaseKey(KeyCode::Space);
    Runtime::step(2);
    // Press and release fall into the same frame, so both edges show at once and the key does not
    // count as held: "down up".
    InputInjection::TapKey(KeyCode::Space);
    Runtime::step(2);
    EXPECT_THAT(watcher->seen, ElementsAre("", "down held ", "held ", "held ", "up", "", "down up", ""));
    // Between frames the queries answer for the frame just run.
    InputInjection::PressKey(KeyCode::Space);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Runtime::step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey("space"));
    EXPECT_TRUE(Input::GetKeyDown("Space"));
    EXPECT_TRUE(Input::anyKey());
    EXPECT_TRUE(Input::anyKeyDown());
    Runtime::step();
    EXPECT_TRUE(Input::anyKey());
    EXPECT_FALSE(Input::anyKeyDown());
}

TEST_F(InputTest, KeyCodesUseTheEnginesNumbersAndNames) {
    struct Code {
        KeyCode key;
        int number;
        const char* name;
        const char* input;
    };
    // Each row is checked in both directions: from the code to its number and two names, and from
    // the names back to the code. The third column is the enumerator's name, the fourth the form
    // used in the input set-up, such as "left ctrl" for LeftControl.
    const Code codes[] = {
        {KeyCode::None, 0, "None", ""},
        {KeyCode::Backspace, 8, "Backspace", "backspace"},
        {KeyCode::Tab, 9, "Tab", "tab"},
        {KeyCode::Return, 13, "Return", "return"},
        {KeyCode::Escape, 27, "Escape", "escape"},
        {KeyCode::Space, 32, "Space", "space"},
        {KeyCode::Alpha0, 48, "Alpha0", "0"},
        {KeyCode::Alpha9, 57, "Alpha9", "9"},
        {KeyCode::BackQuote, 96, "BackQuote", "`"},
        {KeyCode::A, 97, "A", "a"},
        {KeyCode::Z, 122, "Z", "z"},
        {KeyCode::Keypad0, 256, "Keypad0", "[0]"},
        {KeyCode::KeypadEnter, 271, "KeypadEnter", "enter"},
        {KeyCode::UpArrow, 273, "UpArrow", "up"},
        {KeyCode::DownArrow, 274, "DownArrow", "down"},
        {KeyCode::RightArrow, 275, "RightArrow", "right"},
        {KeyCode::LeftArrow, 276, "LeftArrow", "left"},
        {KeyCode::F1, 282, "F1", "f1"},
        {KeyCode::F10, 291, "F10", "f10"},
        {KeyCode::F15, 296, "F15", "f15"},
        {KeyCode::RightShift, 303, "RightShift", "right shift"},
        {KeyCode::LeftShift, 304, "LeftShift", "left shift"},
        {KeyCode::LeftControl, 306, "LeftControl", "left ctrl"},
        {KeyCode::LeftAlt, 308, "LeftAlt", "left alt"},
        {KeyCode::Mouse0, 323, "Mouse0", "mouse 0"},
        {KeyCode::Mouse1, 324, "Mouse1", "mouse 1"},
        {KeyCode::JoystickButton0, 330, "JoystickButton0", "joystick button 0"},
        {KeyCode::Joystick8Button19, 509, "Joystick8Button19", "joystick 8 button 19"},
    };
    for (const Code& c : codes) {
        EXPECT_EQ(static_cast<int>(c.key), c.number) << c.name;
        EXPECT_EQ(ToString(c.key), c.name);
        EXPECT_EQ(KeyInputName(c.key), c.input);
        EXPECT_EQ(KeyCodeFromName(c.name), c.key);
        // A row whose input name is empty skips the lookup back from that name.
        if (*c.input) {
            EXPECT_EQ(KeyCodeFromInputName(c.input), c.key);
        }
    }
    // Two enumerators share one value, so a switch over KeyCode cannot have a case for both.
    EXPECT_EQ(KeyCode::LeftApple, KeyCode::LeftCommand);
    // A number without an enumerator is printed as digits. An unknown name gives nullopt and not
    // None, so a failed lookup can be told from the real code None.
    EXPECT_EQ(ToString(static_cast<KeyCode>(600)), "600");
    EXPECT_EQ(KeyCodeFromName("NoSuchKey"), std::nullopt);
}

TEST_F(InputTest, UnknownKeyNamesAxesAndButtonsAreReportedAndReadAsNothing) {
    LogCapture log;
    EXPECT_FALSE(Input::GetKey("spacebar"));
    EXPECT_EQ(Input::GetAxis("Turn"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Turn"), 0.0f);
    EXPECT_FALSE(Input::GetButtonDown("Fire9"));
    EXPECT_FALSE(Input::GetMouseButton(7));
    // One error for each of the five queries above, the out-of-range mouse button included. Each
    // query still returns false or 0, so a script carries on after a wrong name.
    EXPECT_EQ(log.count(LogType::Error), 5);
    EXPECT_TRUE(log.contains(LogType::Error, "Input Axis Turn is not setup"));
    EXPECT_TRUE(log.contains(LogType::Error, "Input Button Fire9 is not setup"));
    // Once set up, the axis reads.
    InputAxis turn;
    turn.name = "Turn";
    turn.positiveButton = "e";
    turn.negativeButton = "q";
    turn.sensitivity = turn.gravity = 1000.0f;
    InputSettings::AddAxis(turn);
    InputInjection::PressKey(KeyCode::Q);
    Runtime::step();
    EXPECT_EQ(Input::GetAxisRaw("Turn"), -1.0f);
    // An axis can also be asked as a button, and its negative key counts as a press: only q is
    // held here.
    EXPECT_TRUE(Input::GetButton("Turn"));
}

TEST_F(InputTest, GetAxisMovesTowardTheRawValueBySensitivityAndBackByGravity) {
    // A fixed frame time makes the steps exact. The axis moves by 3 per second, so by 0.3 a frame,
    // and is clamped: 0.3, 0.6, 0.9, then 1.0 instead of 1.2.
    Runtime::setFrameDelta(0.1f);
    InputInjection::PressKey(KeyCode::RightArrow);
    std::vector<float> values;
    for (int i = 0; i < 5; ++i) {
        Runtime::step();
        values.push_back(Input::GetAxis("Horizontal"));
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    }
    // The raw value drops to 0 at once, while the smoothed one falls by gravity at the same rate,
    // from 1.0 to 0.7 and 0.4.
    InputInjection::ReleaseKey(KeyCode::RightArrow);
    for (int i = 0; i < 2; ++i) {
        Runtime::step();
        values.push_back(Input::GetAxis("Horizontal"));
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    }
    // Snap: the opposite direction starts again from 0.
    InputInjection::PressKey(KeyCode::A);
    // The value was 0.4. It is first set to 0 and then moves by 0.3 to -0.3; without the snap it
    // would read 0.1.
    Runtime::step();
    values.push_back(Input::GetAxis("Horizontal"));
    ASSERT_EQ(values.size(), 8u);
    const float expected[] = {0.3f, 0.6f, 0.9f, 1.0f, 1.0f, 0.7f, 0.4f, -0.3f};
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], expected[i], 1e-5f) << i;
    // Both directions at once read 0.
    InputInjection::PressKey(KeyCode::D);
    // A is still held from above and D is a positive key of the same axis, so +1 and -1 cancel.
    Runtime::step();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    // An injected stick value feeds the axis too.
    InputInjection::ReleaseAll();
    // The injected amount is the target of the smoothing, so the axis settles at -0.5 and does not
    // run on to -1.
    InputInjection::SetAxisRaw("Vertical", -0.5f);
    Runtime::step(10);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), -0.5f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), -0.5f, 1e-6f);
}

TEST_F(InputTest, ButtonsOfTheSetUpFollowTheirKeysOrAnInjectedPress) {
    InputInjection::PressMouseButton(0);
    Runtime::step();
    // The one press answers under three names: the button Fire1 of the set-up, mouse button 0 and
    // the key Mouse0.
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse0));
    Runtime::step();
    EXPECT_TRUE(Input::GetButton("Fire1"));
    EXPECT_FALSE(Input::GetButtonDown("Fire1"));
    InputInjection::ReleaseMouseButton(0);
    // Jump is pressed by its name with no key involved, while the Return on the next line reaches
    // Submit through the set-up. Both land in the same frame as the mouse release.
    InputInjection::PressButton("Jump");
    InputInjection::PressKey(KeyCode::Return);
    Runtime::step();
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButtonDown("Submit"));
    EXPECT_FALSE(Input::GetButton("Cancel"));
    InputInjection::ReleaseButton("Jump");
    Runtime::step();
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    EXPECT_FALSE(Input::GetButton("Jump"));
    // A reset of the axes blanks this frame only.
    EXPECT_TRUE(Input::GetButton("Submit"));
    // Takes effect at once, without a step. Return was not released, so the next frame reads it as
    // held again and Submit comes back by itself.
    Input::ResetInputAxes();
    EXPECT_FALSE(Input::GetButton("Submit"));
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));
    Runtime::step();
    EXPECT_TRUE(Input::GetButton("Submit"));
}

TEST_F(InputTest, MousePositionMovementScrollAndTypedTextCountPerFrame) {
    InputInjection::SetMousePosition(Vector3(100, 50, 0));
    // Runs the jump to (100, 50) in a frame of its own, so that the next frame's movement is the
    // (20, -10) alone.
    Runtime::step();
    InputInjection::MoveMouse(Vector2(20, -10));
    InputInjection::ScrollMouse(Vector2(0, 1));
    InputInjection::TypeText("hi");
    Runtime::step();
    EXPECT_EQ(Input::mousePosition(), Vector3(120, 40, 0));
    // The mouse axes report the frame's movement times 0.1: 20 gives 2.0, -10 gives -1.0, and a
    // scroll of 1 gives 0.1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse Y"), -1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.1f);
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 1));
    EXPECT_EQ(Input::inputString(), "hi");
    // Nothing is injected for this frame: the position stays, while movement, scroll and text are
    // back to nothing.
    Runtime::step();
    EXPECT_EQ(Input::mousePosition(), Vector3(120, 40, 0));
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2::zero);
    EXPECT_EQ(Input::inputString(), "");
}

// Lists the frame's touches as "id phase" in the order Input reports them, so one expectation
// covers count, order and phases.
std::vector<std::string> Touches() {
    std::vector<std::string> out;
    // Indexed by the number of the phase, so the names must stand in the order of TouchPhase's
    // values.
    static const char* phases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    for (const Touch& t : Input::touches())
        out.push_back(std::to_string(t.fingerId) + " " + phases[static_cast<int>(t.phase)]);
    return out;
}

TEST_F(InputTest, TouchesKeepTheirOrderAndPhases) {
    // Finger 7 begins before finger 3, so the result shows the order of beginning and not a sort
    // by id.
    InputInjection::BeginTouch(7, Vector2(10, 10));
    InputInjection::BeginTouch(3, Vector2(50, 50));
    Runtime::step();
    EXPECT_THAT(Touches(), ElementsAre("7 Began", "3 Began"));
    InputInjection::MoveTouch(7, Vector2(15, 12));
    Runtime::step();
    EXPECT_THAT(Touches(), ElementsAre("7 Moved", "3 Stationary"));
    // GetTouch takes a place in the list, not a finger id: 0 is finger 7. It moved from (10, 10)
    // to (15, 12), a change of (5, 2).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 2));
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(15, 12));
    InputInjection::EndTouch(3);
    Runtime::step();
    EXPECT_THAT(Touches(), ElementsAre("7 Stationary", "3 Ended"));
    // Finger 3 was reported as ended in the last frame, so its id can begin a new touch. The last
    // argument is the tap count.
    InputInjection::BeginTouch(3, Vector2(1, 1), 2);
    InputInjection::CancelTouch(7);
    Runtime::step();
    EXPECT_THAT(Touches(), ElementsAre("7 Canceled", "3 Began"));
    EXPECT_EQ(Input::GetTouch(1).tapCount, 2);
    // A touch that begins and ends before one frame is seen begun, then ended.
    InputInjection::BeginTouch(9, Vector2(2, 2));
    InputInjection::EndTouch(9);
    Runtime::step();
    EXPECT_THAT(Touches(), ElementsAre("3 Stationary", "9 Began"));
    Runtime::step();
    EXPECT_THAT(Touches(), ElementsAre("3 Stationary", "9 Ended"));
    // A touch still counts in the frame that reports its end, so there are two, and index 2 is the
    // first one out of range.
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_THROW(Input::GetTouch(2), std::out_of_range);
    LogCapture log;
    // Finger 42 is not down and finger 3 already is, so the move and the second begin each draw a
    // warning.
    InputInjection::MoveTouch(42, Vector2(0, 0));
    InputInjection::BeginTouch(3, Vector2(0, 0));
    EXPECT_EQ(log.count(LogType::Warning), 2);
}

TEST_F(InputTest, TheFirstTouchDrivesTheMouseAndOneTouchOnlyWithoutMultiTouch) {
    InputInjection::BeginTouch(1, Vector2(30, 40));
    InputInjection::BeginTouch(2, Vector2(70, 80));
    Runtime::step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(30, 40, 0));
    // Finger 2 stays down, yet the mouse button goes up: the simulated mouse belongs to the first
    // finger and does not pass to the next.
    InputInjection::EndTouch(1);
    Runtime::step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Input::setSimulateMouseWithTouches(false);
    Input::setMultiTouchEnabled(false);
    Runtime::step();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, FocusAndPauseReachActiveBehavioursBeforeUpdateAndDropTheFingers) {
    struct Listener : MonoBehaviour {
        // Points to one journal shared by all listeners, so the entries show the order across
        // objects. It must be set before the first step, because the callbacks use it without
        // testing for null.
        std::vector<std::string>* journal = nullptr;
        std::string name;
        // Records the touch count as well, which shows whether the fingers were already gone when
        // Update ran.
        void Update() override { journal->push_back(name + ".Update " + std::to_string(Input::touchCount())); }
        void OnApplicationFocus(bool focused) override { journal->push_back(name + ".Focus " + (focused ? "1" : "0")); }
        void OnApplicationPause(bool paused) override { journal->push_back(name + ".Pause " + (paused ? "1" : "0")); }
    };
    std::vector<std::string> journal;
    auto make = [&journal](const char* name) {
        auto* l = GameObject::Create(name)->AddComponent<Listener>();
        l->journal = &journal;
        l->name = name;
        return l;
    };
    make("on");
    make("off")->setEnabled(false);  // like the quit message: enabled behaviours only
    make("asleep")->gameObject()->SetActive(false);
    // Puts a finger down before the focus is lost, so that the count of 0 in the next Update means
    // it was dropped.
    InputInjection::BeginTouch(1, Vector2(10, 10));
    Runtime::step();
    // Discards what the frame above recorded, leaving only entries that follow the focus change.
    journal.clear();

    InputInjection::SetApplicationFocus(false);
    InputInjection::SetApplicationPause(true);
    EXPECT_TRUE(journal.empty());  // nothing before the next frame
    Runtime::step();
    // The callbacks come in the order of injection and ahead of Update. Only "on" hears them:
    // "off" is disabled and "asleep" sits on an inactive object.
    EXPECT_THAT(journal, ElementsAre("on.Focus 0", "on.Pause 1", "on.Update 0"));
    journal.clear();
    // Injected the other way round, pause before focus, and the callbacks follow that order too.
    InputInjection::SetApplicationPause(false);
    InputInjection::SetApplicationFocus(true);
    Runtime::step();
    EXPECT_THAT(journal, ElementsAre("on.Pause 0", "on.Focus 1", "on.Update 0"));
    // The dropped finger never ended; the id is free again.
    InputInjection::BeginTouch(1, Vector2(20, 20));
    Runtime::step();
    ASSERT_EQ(Input::touchCount(), 1);
    // Began, and not Moved or Stationary, shows that id 1 starts a new touch and does not continue
    // the dropped one.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
}

TEST_F(InputTest, TiltCursorAndDeviceSettingsResetWithTheEngine) {
    InputInjection::SetAcceleration(Vector3(0.2f, -0.9f, 0.1f));
    InputInjection::SetTouchSupported(false);
    Cursor::setLockState(CursorLockMode::Locked);
    Cursor::setVisible(false);
    // Empties the axes, so the size compared at the end shows that the reset puts the defaults
    // back.
    InputSettings::Clear();
    // No step is needed here: tilt, touch support and the cursor settings can be read back as soon
    // as they are set.
    EXPECT_EQ(Input::acceleration(), Vector3(0.2f, -0.9f, 0.1f));
    EXPECT_FALSE(Input::touchSupported());
    EXPECT_EQ(static_cast<int>(Cursor::lockState()), 1);
    EXPECT_EQ(static_cast<int>(CursorLockMode::Confined), 2);
    Runtime::reset();
    EXPECT_EQ(Input::acceleration(), Vector3::zero);
    EXPECT_TRUE(Input::touchSupported());
    EXPECT_TRUE(Input::multiTouchEnabled());
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_TRUE(Cursor::visible());
    EXPECT_EQ(InputSettings::axes().size(), InputSettings::Defaults().size());
}

TEST_F(InputTest, ScreenLockCursorLocksAndHidesAndReadsTheCursorBack) {
    EXPECT_FALSE(Screen::lockCursor());
    // One call drives two cursor settings: true locks and hides, false unlocks and shows again.
    Screen::setLockCursor(true);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    EXPECT_FALSE(Cursor::visible());
    EXPECT_TRUE(Screen::lockCursor());
    Screen::setLockCursor(false);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_TRUE(Cursor::visible());
    // Confined is not a lock.
    Cursor::setLockState(CursorLockMode::Confined);
    EXPECT_FALSE(Screen::lockCursor());
    Screen::setLockCursor(true);
    // Reset while the cursor is locked and hidden, so both settings have something to undo.
    Runtime::reset();
    EXPECT_FALSE(Screen::lockCursor());
    EXPECT_TRUE(Cursor::visible());
}

}  // namespace
}  // namespace engine
