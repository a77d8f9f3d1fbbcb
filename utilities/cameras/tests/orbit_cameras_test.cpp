// The orbit rigs, the smoothed mouse look and the rigidbody walker, driven by injected input.

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/input/InputInjection.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StandaloneInputModule.h"
#include "utilities/cameras/OrbitCameras.h"

namespace utilities::testing {
namespace {

using engine::GameObject;
using engine::InputInjection;
using engine::Object;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

class OrbitTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The expected angles, ramps and gaps below are worked out per frame for this step length,
        // so they depend on it.
        engine::Runtime::setFrameDelta(engine::Time::fixedDeltaTime());
    }
};

TEST_F(OrbitTest, PivotFollowerClosesSixTenthsOfDeltaTimeOfItsGapEachFrame) {
    GameObject* follower = GameObject::Create("Follower");
    follower->transform()->setPosition(Vector3(0, 0, -10));
    auto* orbit = GameObject::Create("Centre")->AddComponent<PivotOrbitCamera>();
    // The follower is assigned before the first step, because the pivot takes its starting place
    // from it there.
    orbit->follower = follower;
    engine::Runtime::step();
    ASSERT_NE(orbit->pivot.get(), nullptr);
    EXPECT_EQ(orbit->pivot->transform()->parent(), orbit->transform());
    EXPECT_EQ(orbit->initialPivotPosition, Vector3(0, 0, -10)) << "the pivot starts at the follower";

    // Moving the pivot alone opens a gap of 10 that the follower then has to close.
    orbit->pivot->transform()->setPosition(Vector3::zero);
    const float dt = engine::Time::deltaTime();
    float gap = 10.0f;
    for (int i = 0; i < 5; ++i) {
        engine::Runtime::step();
        // The share is taken of the gap that is left, so the steps compound: at 0.02 s the gap
        // goes from 10 to 9.88 and then to about 9.765, and never jumps shut.
        gap *= 1.0f - 0.6f * dt;
        EXPECT_NEAR(follower->transform()->position().z, -gap, 1e-4f);
    }
    // No event system: no UI can be in the way, so a drag turns the rig.
    InputInjection::PressMouseButton(0);
    InputInjection::MoveMouse(Vector2(0, 10));
    engine::Runtime::step();
    EXPECT_TRUE(PivotOrbitCamera::IsDraggingOutsideUi());
    // A mouse movement of 10 is one axis unit, which should turn the rig by 6 degrees in this
    // single frame.
    EXPECT_NEAR(Quaternion::Angle(orbit->transform()->rotation(), Quaternion::identity), 6.0f, 1e-2f);
    // No step follows, so the reset must take effect within the call, undoing both the drag's turn
    // and the earlier move of the pivot.
    orbit->ResetView();
    EXPECT_EQ(orbit->transform()->rotation(), Quaternion::identity);
    EXPECT_EQ(orbit->pivot->transform()->position(), Vector3(0, 0, -10));
}

TEST_F(OrbitTest, PivotDragRotatesOnlyWhenTheFirstUiHitIsNotOnTheUiLayer) {
    engine::Screen::SetResolution(800, 600, true);
    GameObject* es = GameObject::Create("EventSystem");
    es->AddComponent<engine::EventSystem>();
    es->AddComponent<engine::StandaloneInputModule>();
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::GraphicRaycaster>();
    GameObject* panel = GameObject::Create("Panel");
    auto* rt = panel->AddComponent<engine::RectTransform>();
    panel->transform()->SetParent(canvasObject->transform(), false);
    // Both anchors sit in the bottom left corner, so the 200 x 200 panel centred on (100, 100)
    // covers 0 to 200 on both axes. The mouse at (100, 100) is over it and at (600, 400) well
    // clear of it.
    rt->setAnchorMin(Vector2::zero);
    rt->setAnchorMax(Vector2::zero);
    rt->setSizeDelta(Vector2(200, 200));
    rt->setAnchoredPosition(Vector2(100, 100));
    panel->AddComponent<engine::Image>();
    // The layout is brought up to date now, so that the panel has its final rectangle before the
    // first raycast.
    engine::Canvas::ForceUpdateCanvases();

    GameObject* follower = GameObject::Create("Follower");
    auto* orbit = GameObject::Create("Centre")->AddComponent<PivotOrbitCamera>();
    orbit->follower = follower;
    engine::Runtime::step();

    struct Case {
        Vector3 mouse;
        int panelLayer;
        bool rotates;
    };
    // The first two cases hit the same panel and differ in its layer alone: on layer 5 it blocks
    // the drag, on layer 0 it does not. The third keeps layer 5 but points elsewhere.
    for (const Case c : {Case{{100, 100, 0}, 5, false}, Case{{100, 100, 0}, 0, true}, Case{{600, 400, 0}, 5, true}}) {
        SCOPED_TRACE(::testing::Message() << c.mouse.x << " layer " << c.panelLayer);
        panel->setLayer(c.panelLayer);
        // Each case measures its turn from identity, so whatever the previous drag left must go
        // first.
        orbit->transform()->setRotation(Quaternion::identity);
        InputInjection::SetMousePosition(c.mouse);
        engine::Runtime::step();  // placing the pointer counts as movement of its own
        InputInjection::PressMouseButton(0);
        InputInjection::MoveMouse(Vector2(20, 0));
        engine::Runtime::step();
        EXPECT_EQ(PivotOrbitCamera::IsDraggingOutsideUi(), c.rotates);
        EXPECT_EQ(Quaternion::Angle(orbit->transform()->rotation(), Quaternion::identity) > 1.0f, c.rotates);
        InputInjection::ReleaseMouseButton(0);
        // A frame with the button up ends this drag before the next case moves the pointer.
        engine::Runtime::step();
    }
    EXPECT_FALSE(PivotOrbitCamera::IsDraggingOutsideUi()) << "no button held";
}

TEST_F(OrbitTest, DragOrbitIdleSpinRampsAfterItsDelay) {
    GameObject* cam = GameObject::Create("Camera");
    auto* orbit = cam->AddComponent<DragOrbitCamera>();
    engine::Runtime::step();
    ASSERT_NE(orbit->target.get(), nullptr) << "a missing target is made";
    // The camera stands at the origin facing +z, so the target it makes lies 5 units ahead of it.
    EXPECT_EQ(orbit->target->position(), Vector3(0, 0, 5));

    // 50 steps of 0.02 reach 1.0, which is not yet past the delay.
    engine::Runtime::step(49);
    EXPECT_NEAR(orbit->idleTime, 1.0f, 1e-4f);
    const float yawBefore = orbit->yawDeg;
    float ramp = orbit->idleRamp;
    int spinning = 0;
    for (int i = 0; i < 20; ++i) {
        // The outcome is predicted before the step, with the time that step will add. Fifty float
        // additions of 0.02 may land a hair to either side of 1.0, which is also why the count
        // below accepts 19 spinning frames as well as 20.
        const bool past = orbit->idleTime + DragOrbitCamera::kStep > orbit->idleRotateDelay;
        engine::Runtime::step();
        if (!past) continue;
        ++spinning;
        // The ramp feeds on itself: from 0 the first frame adds 0.02 x 0.005 = 0.0001, the next
        // slightly more, up to a ceiling of 1. The small constant is what gets it off zero.
        ramp = std::min(1.0f, ramp + (ramp + 0.02f) * 0.005f);
        EXPECT_NEAR(orbit->idleRamp, ramp, 1e-6f);
    }
    EXPECT_GE(spinning, 19);
    EXPECT_GT(orbit->yawDeg, yawBefore);

    // A drag stops the spin and zeroes the idle clock.
    InputInjection::PressMouseButton(0);
    // The button is held without any mouse movement, and that alone must count as a drag.
    engine::Runtime::step();
    EXPECT_EQ(orbit->idleTime, 0.0f);
    EXPECT_EQ(orbit->idleRamp, 0.0f);
}

TEST_F(OrbitTest, DragOrbitKeepsDistanceAndPitchWithinTheirLimits) {
    auto* orbit = GameObject::Create("Camera")->AddComponent<DragOrbitCamera>();
    engine::Runtime::step();
    struct Case {
        float scroll, distance;
    };
    // Forty scrolls in one direction run well into a limit, first the near one at 0.6 and then the
    // far one at 20. The limits are checked after each scroll, so the wanted distance may not pass
    // them even for one frame.
    for (const Case c : {Case{10, 0.6f}, Case{-10, 20}}) {
        for (int i = 0; i < 40; ++i) {
            InputInjection::ScrollMouse(Vector2(0, c.scroll));
            engine::Runtime::step();
            EXPECT_GE(orbit->wantedDistance, 0.6f);
            EXPECT_LE(orbit->wantedDistance, 20.0f);
        }
        EXPECT_FLOAT_EQ(orbit->wantedDistance, c.distance);
    }
    // The middle button with both modifiers zooms by the vertical mouse axis and leaves the turn.
    const Quaternion turn = orbit->transform()->rotation();
    const float before = orbit->wantedDistance;
    InputInjection::PressKey(engine::KeyCode::LeftAlt);
    InputInjection::PressKey(engine::KeyCode::LeftControl);
    InputInjection::PressMouseButton(2);
    InputInjection::MoveMouse(Vector2(30, 10));  // 1 axis unit up: 0.02 x 40 x 0.125 of the distance
    engine::Runtime::step();
    // The last scroll case left the distance at 20, so the zoom should bring it to 18, clear of
    // both limits.
    EXPECT_NEAR(orbit->wantedDistance, before * (1.0f - 0.1f), 1e-3f);
    EXPECT_EQ(orbit->transform()->rotation(), turn);
    // The modifiers and the middle button must be up, and a frame must pass, before the left drag
    // below can be tested by itself.
    InputInjection::ReleaseAll();
    engine::Runtime::step();

    InputInjection::PressMouseButton(0);
    // The second direction starts at one limit and has to cross 160 degrees to reach the other.
    for (float dy : {50.0f, -50.0f}) {
        for (int i = 0; i < 40; ++i) {
            InputInjection::MoveMouse(Vector2(0, dy));
            engine::Runtime::step();
            EXPECT_GE(orbit->pitchDeg, -80.0f);
            EXPECT_LE(orbit->pitchDeg, 80.0f);
        }
        EXPECT_FLOAT_EQ(std::abs(orbit->pitchDeg), 80.0f);
    }
    // The camera's place is compared with shownDistance, the distance the pose uses, and not with
    // wantedDistance, the goal that the zoom sets.
    EXPECT_NEAR((orbit->transform()->position() - orbit->target->position()).magnitude(), orbit->shownDistance, 1e-3f);
}

TEST_F(OrbitTest, OrbiterCirclesItsTargetAndTheFollowerScalesHeight) {
    GameObject* centre = GameObject::Create("Centre");
    centre->transform()->setPosition(Vector3(1, 0, 1));
    auto* orbiter = GameObject::Create("Moon")->AddComponent<TargetOrbiter>();
    orbiter->transform()->setPosition(Vector3(1, 2, 6));
    orbiter->target = centre->transform();
    auto* follower = GameObject::Create("Shadow")->AddComponent<HeightScaledFollower>();
    follower->target = orbiter->transform();
    follower->heightScale = 0.5f;
    engine::Runtime::runFor(4.0f);
    const Vector3 p = orbiter->transform()->position();
    // The orbiter starts at an offset of (0, 2, 5). It keeps its height of 2, so the circle has
    // radius 5 around (1, 2, 1), not around the target itself.
    EXPECT_NEAR((p - Vector3(1, 2, 1)).magnitude(), 5.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Angle(Vector3(0, 0, 5), p - Vector3(1, 2, 1)), 30.0f, 0.3f) << "7.5 degrees a second";
    // The height is 2 x 0.5 = 1. In one frame the orbiter moves about 0.013 units, far more than
    // this tolerance, so the follower has to read its place after it has moved in the same frame.
    EXPECT_LT((follower->transform()->position() - Vector3(p.x, 1, p.z)).magnitude(), 1e-4f);
}

// A followed target destroyed: each waits where it is, says so once, and goes on with a new one.
TEST_F(OrbitTest, FollowersOfADestroyedTargetWaitForANewOne) {
    GameObject* centre = GameObject::Create("Centre");
    auto* orbiter = GameObject::Create("Moon")->AddComponent<TargetOrbiter>();
    orbiter->transform()->setPosition(Vector3(0, 0, 5));
    orbiter->target = centre->transform();
    auto* follower = GameObject::Create("Shadow")->AddComponent<HeightScaledFollower>();
    follower->target = centre->transform();
    auto* drag = GameObject::Create("Eye")->AddComponent<DragOrbitCamera>();
    drag->target = centre->transform();
    engine::Runtime::step(3);
    engine::LogCapture log;
    Object::Destroy(centre);
    // Destroy is deferred, so a frame has to pass before the target is really gone; the resting
    // places are read after that.
    engine::Runtime::step();
    const Vector3 moon = orbiter->transform()->position(), eye = drag->transform()->position();
    engine::Runtime::step(30);
    EXPECT_EQ(log.count(engine::LogType::Exception), 0);
    EXPECT_EQ(log.count(engine::LogType::Error), 0);
    // Three followers wait for over thirty frames and log three warnings in total, so a repeat in
    // each frame would fail here.
    EXPECT_EQ(log.count(engine::LogType::Warning), 3) << "once each";
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "'Moon': target"));
    EXPECT_EQ(orbiter->transform()->position(), moon);
    EXPECT_EQ(drag->transform()->position(), eye);

    GameObject* next = GameObject::Create("Next");
    next->transform()->setPosition(Vector3(0, 4, 0));
    orbiter->target = next->transform();
    follower->target = next->transform();
    drag->target = next->transform();
    engine::Runtime::step(30);
    EXPECT_NE(orbiter->transform()->position(), moon);
    // With the height scale left at its default, the follower lands exactly on the new target,
    // height included.
    EXPECT_EQ(follower->transform()->position(), Vector3(0, 4, 0));
    EXPECT_NE(drag->transform()->position(), eye);
    Object::Destroy(next);
    engine::Runtime::step(2);
    // The count still holds the first three warnings. Three more show that having had a live
    // target again re-arms the message in each follower.
    EXPECT_EQ(log.count(engine::LogType::Warning), 6) << "a new wait says so again";
}

TEST_F(OrbitTest, WrapClampAnglesOfBothLooks) {
    struct Case {
        float a, min, max, drag, smoothed;
    };
    // The two differ in how many turns they take off: 725 becomes 365 with a single turn removed,
    // but 5 when whole turns are removed until less than one is left. Wide limits keep the clamp
    // out of the first three cases; 100 within 80 shows the clamp itself.
    for (const Case c : {Case{-370, -400, 400, -10, -10}, Case{370, -400, 400, 10, 10}, Case{725, -1000, 1000, 365, 5},
                         Case{100, -80, 80, 80, 80}, Case{-30, -80, 80, -30, -30}}) {
        EXPECT_FLOAT_EQ(DragOrbitCamera::WrapClampAngle(c.a, c.min, c.max), c.drag) << c.a;
        EXPECT_FLOAT_EQ(SmoothedMouseLook::WrapClampAngle(c.a, c.min, c.max), c.smoothed) << c.a;
    }
}

TEST_F(OrbitTest, SmoothedMouseLookClampsPitchAndWrapsYaw) {
    auto* pitch = GameObject::Create("Pitch")->AddComponent<SmoothedMouseLook>();
    // Axis 1 makes this look pitch alone, while the other keeps the default and turns in yaw, so
    // one mouse movement tests both.
    pitch->axis = 1;
    auto* yaw = GameObject::Create("Yaw")->AddComponent<SmoothedMouseLook>();
    engine::Runtime::step();
    for (int i = 0; i < 30; ++i) {
        InputInjection::MoveMouse(Vector2(100, 100));  // 10 axis units: 30 degrees a frame
        engine::Runtime::step();
        EXPECT_LE(pitch->pitchAccum, 60.0f);
        // Both bounds are strict, since a remainder after division by 360 is always smaller than
        // 360 in size.
        EXPECT_GT(yaw->yawAccum, -360.0f);
        EXPECT_LT(yaw->yawAccum, 360.0f);
    }
    EXPECT_FLOAT_EQ(pitch->pitchAccum, 60.0f);
    EXPECT_EQ(pitch->yawAccum, 0.0f) << "axis 1 leaves the yaw alone";
    // Thirty frames of 30 degrees make 900, which leaves 180 after two whole turns.
    EXPECT_NEAR(yaw->yawAccum, std::fmod(30.0f * 30.0f, 360.0f), 1e-3f);
    engine::Runtime::runFor(2.0f);
    // The accumulated pitch counts up as positive, whereas a rotation about x tilts up with a
    // negative angle, hence -60 for +60. The two seconds without input let the smoothed rotation
    // catch up.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0, pitch->transform()->localEulerAngles().x), -60.0f, 0.1f);
}

TEST_F(OrbitTest, RigidbodyWalkerLeapsAtItsTakeOffSpeedAndDoesNotSteerInTheAir) {
    GameObject* floor = GameObject::Create("Floor");
    // The floor is 1 thick and centred at -0.5, which puts its top at y = 0.
    floor->transform()->setPosition(Vector3(0, -0.5f, 0));
    floor->AddComponent<engine::BoxCollider>()->setSize(Vector3(100, 1, 100));
    GameObject* walker = GameObject::Create("Walker");
    walker->transform()->setPosition(Vector3(0, 1, 0));
    walker->AddComponent<engine::CapsuleCollider>();
    auto* w = walker->AddComponent<RigidbodyWalker>();
    auto* body = walker->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr) << "the walker brings its body";
    // A second of rest lets the walker settle on the floor, since the leap needs ground contact.
    engine::Runtime::runFor(1.0f);
    // The engine's gravity is off because the walker applies its own fall acceleration, the 28
    // used below.
    EXPECT_FALSE(body->useGravity());
    EXPECT_TRUE(body->freezeRotation());

    InputInjection::TapKey(engine::KeyCode::Space);
    engine::Runtime::step();
    // This is the speed that just reaches a given height, sqrt(2 x height x acceleration), here
    // for 3.25 units: about 13.49. One step of falling takes off 28 x 0.02 = 0.56, so about 12.93
    // should be read.
    const float takeOff = std::sqrt(2.0f * 3.25f * 28.0f);
    EXPECT_NEAR(takeOff, std::sqrt(182.0f), 1e-5f);
    // The leap sets the speed; the step's own fall acceleration has already pulled at it.
    EXPECT_NEAR(body->velocity().y, takeOff - 28.0f * engine::Time::fixedDeltaTime(), 0.05f);

    // The contact of the take-off step still reports; from the next step on the walker is aloft.
    engine::Runtime::step();
    InputInjection::PressKey(engine::KeyCode::D);
    engine::Runtime::step(5);
    // This guards the steering check: it would prove nothing if the walker were still on the
    // floor, where it started at a height of 1.
    EXPECT_GT(walker->transform()->position().y, 1.2f);
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-4f) << "no steering in the air";
    EXPECT_FALSE(w->touching);
    InputInjection::ReleaseKey(engine::KeyCode::D);
}

}  // namespace
}  // namespace utilities::testing
