// The player's input component and its touch form: look smoothing, the rules that turn actions
// into activities, the hub's input values, pause, and the touch variant's own rules.

#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/input/Cursor.h"
#include "engine/input/InputInjection.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Time.h"
#include "framework/events/fp_GlobalEvent.h"
#include "framework/motion/fp_Gameplay.h"
#include "framework/time/fp_TimeUtility.h"
#include "framework/utility/fp_Utility.h"
#include "player/fp_PlayerNames.h"
#include "player/input/fp_FirstPersonInput.h"
#include "player/input/fp_FirstPersonTouchInput.h"
#include "player/input/fp_MobileInputManager.h"
#include "player/tests/PlayerFixture.h"

namespace fp::testing {
namespace {

using engine::InputInjection;
using engine::KeyCode;
using engine::Time;
using engine::Vector2;
using engine::Vector3;

// Answers the weapon values the touch zoom asks, and the touch interface's state.
class WeaponProbe : public fp_Component {
public:
    // The values are found by their registered names, so these strings must match what the touch
    // zoom asks for.
    static void Describe(engine::reflection::ClassBuilder<WeaponProbe, fp_Component>& c) {
        c.method("get_Value_CurrentWeaponWielded", &WeaponProbe::get_Value_CurrentWeaponWielded);
        c.method("get_Value_CurrentWeaponMaxAmmoCount", &WeaponProbe::get_Value_CurrentWeaponMaxAmmoCount);
    }
    bool get_Value_CurrentWeaponWielded() { return true; }
    int get_Value_CurrentWeaponMaxAmmoCount() { return 30; }
};

// Builds a player around the given input component, so that the keyboard and touch forms run on
// the same set-up.
template <class Input>
class InputFixture : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // The look axes must exist before the player is made, because its input starts reading
        // them in the first frames.
        fp_InputManager::AddEngineLookAxes();
        engine::reflection::Register<WeaponProbe>();
        withCamera = true;
        // Input and probe are added inside the callback, while the player is still being
        // assembled, so they are present when its components start.
        MakePlayer(Vector3(-60, 0.1f, 30), true, [this](fp_FirstPersonController&) {
            input = root->AddComponent<Input>();
            root->AddComponent<WeaponProbe>();
        });
        // A few frames let the components start and settle before a test touches them.
        Steps(5);
    }
    Input* input = nullptr;
};

using FirstPersonInputTest = InputFixture<fp_FirstPersonInput>;

TEST_F(FirstPersonInputTest, SmoothingStepsAreForcedIntoRangeAndStored) {
    input->FreeCursorStopsLook = false;
    // Each pair is the value set and the value left after use: 0 rises to 1, 50 falls to 20, and 7
    // is in range and stays.
    for (auto [set, used] : {std::pair{0, 1}, std::pair{50, 20}, std::pair{7, 7}}) {
        input->LookSmoothingSteps = set;
        // Smoothing runs once a frame, so a new frame is needed before the changed setting is
        // looked at.
        Steps(1);
        input->SmoothedMouseLook();
        EXPECT_EQ(input->LookSmoothingSteps, used);
    }
    // The weight is held to an upper limit of 1 in the same way, and the corrected value is
    // written back to the field.
    input->LookSmoothingWeight = 3.0f;
    Steps(1);
    input->SmoothedMouseLook();
    EXPECT_EQ(input->LookSmoothingWeight, 1.0f);
}

TEST_F(FirstPersonInputTest, LookIsSmoothedOnceAFrameStartsAtZeroAndLooksUpWithTheMouse) {
    fp_Utility::setLockCursor(true);
    input->LookSmoothingSteps = 1;
    // Entries left from the set-up frames would be averaged in; emptying the buffer makes the next
    // frame's entry the first.
    input->LookSmoothingBuffer.clear();
    InputInjection::MoveMouse(Vector2(4, 3));
    Steps(1);
    const std::size_t entries = input->LookSmoothingBuffer.size();
    EXPECT_EQ(input->SmoothedMouseLook(), Vector2::zero);  // one entry: nothing to average
    EXPECT_EQ(hub->InputSmoothLook->Get(), Vector2::zero);
    // The calls above came in the same frame as the component's own, and the buffer has not grown:
    // repeated calls return the frame's result without adding an entry.
    EXPECT_EQ(input->LookSmoothingBuffer.size(), entries);
    InputInjection::MoveMouse(Vector2(4, 3));
    Steps(1);
    const Vector2 look = input->SmoothedMouseLook();
    // A mouse move of 4 by 3 arrives as 0.4 by 0.3, and the factor of 5 makes that 2.0 across and
    // -1.5 up.
    EXPECT_NEAR(look.x, 0.4f * 5.0f, 1e-5f);
    EXPECT_NEAR(look.y, -0.3f * 5.0f, 1e-5f);  // mouse up looks up: a negative pitch
    // Inversion flips the sign of the smoothed pitch only; the raw look read below keeps its
    // positive 0.3.
    input->InvertVerticalLook = true;
    InputInjection::MoveMouse(Vector2(4, 3));
    Steps(1);
    EXPECT_NEAR(input->SmoothedMouseLook().y, 0.3f * 5.0f, 1e-5f);
    EXPECT_EQ(hub->InputRawLook->Get(), Vector2(0.4f, 0.3f));  // neither smoothed nor scaled

    // No frame is run here: freeing the cursor stops the look at once, ahead of the result already
    // worked out for this frame.
    fp_Utility::setLockCursor(false);
    EXPECT_EQ(input->SmoothedMouseLook(), Vector2::zero);
}

TEST_F(FirstPersonInputTest, DigitKeysAndHolsterChooseWeapons) {
    InputInjection::TapKey(KeyCode::Alpha0);
    Steps(1);
    // The 0 key stands for weapon 10, which leaves argument 0 free to mean no weapon, as the
    // holster key shows below.
    EXPECT_EQ(hub->SetWeapon->ArgumentAs(), 10);
    Steps(75);  // it stops by itself, then pauses
    // If the first change were still running, the argument read below could be the old 10, so the
    // test stops here.
    ASSERT_FALSE(hub->SetWeapon->Active());
    InputInjection::TapKey(KeyCode::Backspace);
    Steps(1);
    EXPECT_EQ(hub->SetWeapon->ArgumentAs(), 0);
}

TEST_F(FirstPersonInputTest, MoveVectorPauseAndAllowedValues) {
    // A vector longer than 1 is normalised, so (1, 1) becomes about (0.707, 0.707). The next one
    // has length 0.707 and passes unchanged, which keeps slow joystick movement slow.
    hub->InputMoveVector->Set(Vector2(1, 1));
    EXPECT_LT(Vector2::Distance(hub->InputMoveVector->Get(), Vector2(1, 1).normalized()), 1e-6f);
    hub->InputMoveVector->Set(Vector2(0.5f, 0.5f));
    EXPECT_EQ(hub->InputMoveVector->Get(), Vector2(0.5f, 0.5f));

    hub->Pause->Set(true);
    EXPECT_TRUE(fp_TimeUtility::Paused());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // In multiplayer one player may not stop time for the others: asking for a pause even ends the
    // one already running.
    fp_Gameplay::IsMultiplayer = true;
    hub->Pause->Set(true);
    EXPECT_FALSE(fp_TimeUtility::Paused());
    EXPECT_FALSE(hub->Pause->Get());

    // The move left from the start of the test is still (0.5, 0.5). Were W read, the vector would
    // change, so an unchanged value shows that the keys are ignored.
    hub->InputAllowed->Set(false);
    InputInjection::PressKey(KeyCode::W);
    Steps(3);
    EXPECT_EQ(input->MoveInput, Vector2(0.5f, 0.5f));  // W is not read
}

TEST_F(FirstPersonInputTest, NonFiniteMoveInputCountsAsZero) {
    const float inf = std::numeric_limits<float>::infinity();
    // Only the broken component becomes zero and the other is kept. Normalising a vector with a
    // NaN or an infinity in it would spoil both components and, through them, the player's motion.
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), inf, -inf}) {
        hub->InputMoveVector->Set(Vector2(bad, 1));
        EXPECT_EQ(input->MoveInput, Vector2(0, 1)) << bad;
        hub->InputMoveVector->Set(Vector2(0.5f, bad));
        EXPECT_EQ(input->MoveInput, Vector2(0.5f, 0)) << bad;
    }
}

// The default layout binds no ToggleView, which the input asks for every frame: one error says
// it, and a rebuilt layout that still lacks it says it once more.
TEST_F(FirstPersonInputTest, AMissingBindingIsReportedOnceNotEveryFrame) {
    engine::LogCapture log;
    // Rebuilding the tables also forgets which names were reported, so the capture sees a fresh
    // error and not the one logged during set-up.
    fp_InputManager::Instance()->UpdateDictionaries();
    Steps(10);
    EXPECT_EQ(log.count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.contains(engine::LogType::Error, "ToggleView"));
    // A direct query shares the record of reported names with the per-frame ones, so the count
    // stays at 1.
    EXPECT_FALSE(fp_InputManager::GetButtonDown("ToggleView"));
    EXPECT_EQ(log.count(engine::LogType::Error), 1);
    fp_InputManager::GetAxisRaw("ToggleView");
    EXPECT_EQ(log.count(engine::LogType::Error), 2) << "an axis of that name is another name";
}

TEST_F(FirstPersonInputTest, AttackNeedsALockedCursor) {
    fp_Utility::setLockCursor(false);
    // The zone covers the whole screen, so the click lands in it wherever the mouse is, and the
    // cursor stays free.
    input->CursorFreeZones.push_back(engine::Rect(0, 0, 10000, 10000));  // a click frees the cursor
    InputInjection::PressMouseButton(0);
    Steps(2);
    EXPECT_FALSE(hub->Attack->Active());
    input->CursorFreeZones.clear();
    // The button was never released. With the zone gone, one frame both locks the cursor and
    // starts the attack, so the lock must be settled before the attack is tried.
    Steps(1);  // the held button locks the cursor
    EXPECT_TRUE(fp_Utility::LockCursor());
    EXPECT_TRUE(hub->Attack->Active());
}

// Touch buttons that answer every query of the actions they hold.
class HeldButtons : public engine::MonoBehaviour {
public:
    // The second argument is ignored, so the held, down and up queries all get the same answer. An
    // action left in held therefore looks newly pressed in every frame.
    bool Answer(std::string action, bool) { return action == held; }
    std::string held;
};

bool TouchUIOn() { return true; }

class FirstPersonTouchInputTest : public InputFixture<fp_FirstPersonTouchInput> {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        engine::GameObject::Create("Touch")->AddComponent<fp_MobileInputManager>();
        // The touch input and the manager ask this global event whether the touch interface is on;
        // answering true sends the queries to the handlers below.
        fp_GlobalEventReturn<bool>::Register(names::kTouchUIEnabled,
                                             fp_GlobalCallbackReturn<bool>::Function(&TouchUIOn, "TouchUIOn"));
        buttons = engine::GameObject::Create("Buttons")->AddComponent<HeldButtons>();
        // Only entries already in the tables get a handler, so the mobile manager, which fills
        // them on waking, has to be created first.
        for (auto* table : {&fp_MobileInputManager::ButtonHeldHandlers(), &fp_MobileInputManager::ButtonDownHandlers(),
                            &fp_MobileInputManager::ButtonUpHandlers()})
            for (auto& [action, handler] : *table)
                handler += fp_MobileInputManager::ButtonQueryHandler::Method(buttons, &HeldButtons::Answer, "Answer");
    }
    HeldButtons* buttons = nullptr;
};

TEST_F(FirstPersonTouchInputTest, StartSetsTheZoomTimesAndLeavesTheCursorOutOfLook) {
    // Start gives the zoom both a shortest pause and a shortest duration of a quarter of a second.
    EXPECT_FLOAT_EQ(hub->Zoom->MinPause(), 0.25f);
    EXPECT_FLOAT_EQ(hub->Zoom->MinDuration(), 0.25f);
    EXPECT_FALSE(input->FreeCursorStopsLook);
}

TEST_F(FirstPersonTouchInputTest, RunDrivesStraightAheadAndAttackNeedsNoCursor) {
    // The cursor is left free on purpose: the keyboard form would refuse the attack in this state.
    fp_Utility::setLockCursor(false);
    buttons->held = "Run";
    Steps(2);
    EXPECT_TRUE(hub->Run->Active());
    EXPECT_EQ(input->MoveInput, Vector2(0, 1));  // the frame's move reads the joystick first
    // Throttle builds up over frames, so the forward push is measured after sixty of them.
    Steps(60);
    EXPECT_GT(ctrl->Throttle.z, 0.05f);

    // Replacing the held name also lets go of Run, since the probe answers for one action at a
    // time.
    buttons->held = "Attack";
    Steps(1);
    EXPECT_TRUE(hub->Attack->Active());
    EXPECT_FALSE(fp_Utility::LockCursor());
}

TEST_F(FirstPersonTouchInputTest, ZoomToggles) {
    buttons->held = "Zoom";
    Steps(1);
    // Cleared after a single frame, because a button still held would answer as pressed again and
    // switch the zoom back.
    buttons->held.clear();
    ASSERT_TRUE(hub->Zoom->Active());
    // Twenty frames without the button leave the zoom on; it takes the second press to end it.
    Steps(20);
    EXPECT_TRUE(hub->Zoom->Active());
    buttons->held = "Zoom";
    Steps(1);
    buttons->held.clear();
    EXPECT_FALSE(hub->Zoom->Active());
}

}  // namespace
}  // namespace fp::testing
