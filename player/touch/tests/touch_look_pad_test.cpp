// The touch look pad: look deltas from drags and the delayed levelling of the pitch.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/InputInjection.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Runtime.h"
#include "framework/components/fp_Component.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "framework/events/fp_GlobalEvent.h"
#include "player/fp_PlayerNames.h"
#include "player/touch/fp_TouchLookPad.h"
#include "player/touch/tests/TouchFixture.h"

namespace fp {
namespace {

using engine::GameObject;
using engine::InputInjection;
using engine::Runtime;
using engine::Vector2;
using engine::Vector3;

// Answers the player's view rotation and, through the move-axis query, whether it walks.
class ViewProbe : public fp_Component {
public:
    // The event handler finds these two by their names. Move is left out because SetUp hands it
    // over as a delegate instead.
    static void Describe(engine::reflection::ClassBuilder<ViewProbe, fp_Component>& c) {
        c.method("get_Value_Rotation", &ViewProbe::get_Value_Rotation);
        c.method("set_Value_Rotation", &ViewProbe::set_Value_Rotation);
    }
    Vector2 get_Value_Rotation() { return Rotation; }
    void set_Value_Rotation(Vector2 v) { Rotation = v; }
    float Move(std::string axis) { return walking && axis == "MoveVertical" ? 1.0f : 0.0f; }
    // x is the pitch, which levelling brings towards 0, and y the yaw, which must stay at 45.
    Vector2 Rotation{30.0f, 45.0f};
    bool walking = false;
};

// At file level because the registered callback is a plain function with no object behind it.
// SetUp clears it, so a lock from one test does not reach the next.
bool aimLocked = false;
bool AimLocked() { return aimLocked; }

class LookPadTest : public testing::TouchFixture {
protected:
    void SetUp() override {
        TouchFixture::SetUp();
        engine::reflection::Register<ViewProbe, fp_TouchLookPad>();
        aimLocked = false;
        GameObject* body = GameObject::Create("Player");
        hub = body->AddComponent<fp_FirstPersonEventHandler>();
        view = body->AddComponent<ViewProbe>();
        fp_MobileInputManager::MoveAxisQuery() += fp_MobileInputManager::AxisQueryHandler::Method(view, &ViewProbe::Move, "Move");
        fp_GlobalEventReturn<bool>::Register(names::kAimAssistLocked,
                                             fp_GlobalCallbackReturn<bool>::Function(&AimLocked, "AimLocked"));
        GameObject* area = Child(ui, "LookPad", Vector3(0.8f, 0, 0));
        area->AddComponent<engine::BoxCollider>()->setSize(Vector3(1.5f, 2, 0.1f));
        pad = area->AddComponent<fp_TouchLookPad>();
        // Started here rather than in the tests, once the probe, the callbacks and the pad are all
        // in place.
        Start();
    }
    // A touch on the pad, released at once.
    void Tap(int finger) {
        InputInjection::BeginTouch(finger, Screen(Vector3(0.8f, 0, 0)));
        Runtime::step();
        InputInjection::EndTouch(finger);
        Runtime::step();
    }
    fp_FirstPersonEventHandler* hub = nullptr;
    ViewProbe* view = nullptr;
    fp_TouchLookPad* pad = nullptr;
};

TEST_F(LookPadTest, ADragGivesItsScaledDeltaAndARestingFingerNothing) {
    const Vector2 at = Screen(Vector3(0.8f, 0, 0));
    InputInjection::BeginTouch(1, at);
    Runtime::step();
    InputInjection::MoveTouch(1, at + Vector2(40, 0));
    Runtime::step();
    // 40 pixels give 3, or 0.075 per pixel. The delta belongs to one frame and does not add up, so
    // the next frame without movement reads zero.
    EXPECT_FLOAT_EQ(pad->LookDelta.x, 3.0f);
    EXPECT_FLOAT_EQ(fp_InputManager::GetAxisRaw("LookHorizontal"), 3.0f);
    EXPECT_EQ(pad->AxisQuery("MoveVertical"), 0.0f);
    EXPECT_EQ(pad->AxisQuery("Aim"), 0.0f);
    Runtime::step();  // the finger rests
    EXPECT_EQ(pad->LookDelta, Vector2::zero);
    InputInjection::EndTouch(1);
    Runtime::step();
}

TEST_F(LookPadTest, LevellingWaitsAfterAReleaseThenRunsAtFullOrHalfRate) {
    // Longer than the whole wait, so this shows that the countdown begins with a release and not
    // with the start.
    Runtime::runFor(5.0f);
    EXPECT_EQ(view->Rotation.x, 30.0f);  // never released yet
    Tap(1);
    Runtime::runFor(3.4f);
    EXPECT_EQ(view->Rotation.x, 30.0f);
    // The two runs end 3.4 s and 3.6 s after the release, which places the end of the wait between
    // them.
    Runtime::runFor(0.2f);
    ASSERT_TRUE(pad->AutoLevelAllowed);
    view->walking = true;
    // Read again at this point, since the pitch may already have levelled a little while the
    // player stood still in the last run.
    float before = view->Rotation.x;
    Runtime::step();
    // One frame at the full rate takes 2.75 / 60 of the remaining pitch, so 30 would become
    // 28.625. Standing still halves the rate, and 30 would become 29.3125.
    EXPECT_NEAR(view->Rotation.x, before * (1.0f - 2.75f / 60.0f), 1e-3f);
    EXPECT_EQ(view->Rotation.y, 45.0f);
    view->walking = false;
    before = view->Rotation.x;
    Runtime::step();
    EXPECT_NEAR(view->Rotation.x, before * (1.0f - 1.375f / 60.0f), 1e-3f);
    pad->LevelWhenIdle = false;
    before = view->Rotation.x;
    Runtime::step();
    EXPECT_EQ(view->Rotation.x, before);
}

TEST_F(LookPadTest, APressCancelsTheWaitAndClimbZoomOrALockedAimBlockIt) {
    Tap(1);
    Runtime::runFor(2.0f);
    Tap(2);  // the wait starts again
    Runtime::runFor(2.0f);
    // This is four seconds after the first tap but two after the second: had the first wait gone
    // on, levelling would be allowed by now.
    EXPECT_FALSE(pad->AutoLevelAllowed);
    Runtime::runFor(1.6f);
    ASSERT_TRUE(pad->AutoLevelAllowed);
    view->walking = true;

    struct Blocker {
        const char* name;
        std::function<void(bool)> set;
    };
    const Blocker blockers[] = {
        {"climbing", [&](bool on) { on ? hub->Climb->Start() : hub->Climb->Stop(); }},
        {"zooming", [&](bool on) { on ? hub->Zoom->Start() : hub->Zoom->Stop(); }},
        {"aim locked", [&](bool on) { aimLocked = on; }},
    };
    for (const Blocker& b : blockers) {
        SCOPED_TRACE(b.name);
        b.set(true);
        const float before = view->Rotation.x;
        Runtime::step(3);
        EXPECT_EQ(view->Rotation.x, before);
        b.set(false);
        // Levelling goes on in the frame after a blocker is lifted, with no new wait, so a blocker
        // holds it back without using up the permission.
        Runtime::step();
        EXPECT_LT(view->Rotation.x, before);
    }
}

}  // namespace
}  // namespace fp
