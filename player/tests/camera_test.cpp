// The first-person camera: its set-up, placement, look, bob, impacts, views and collision; and
// the shake generator that feeds it.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Time.h"
#include "framework/events/fp_TargetEvent.h"
#include "framework/motion/fp_SmoothRandom.h"
#include "player/fp_FirstPersonShake.h"
#include "player/fp_PlayerNames.h"
#include "player/tests/PlayerFixture.h"

namespace fp::testing {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Time;
using engine::Vector2;
using engine::Vector3;

// Adds a player with cameras to the fixture's world. MakeViewer must come first in each test, as
// the pointers used by the helpers are null before it.
class CameraTest : public PlayerFixture {
protected:
    // The default spot is open floor, away from the seam, the wall and the ceiling. Ten frames let
    // the body settle from 0.1 up.
    void MakeViewer(Vector3 at = Vector3(-60, 0.1f, 30)) {
        withCamera = true;
        MakePlayer(at);
        Steps(10);
    }
    // Feeds the look value for exactly one frame and then clears it, so a case turns the view once
    // and later steps do not add to it.
    void Look(Vector2 look) {
        hud->Look = look;
        Steps(1);
        hud->Look = Vector2::zero;
    }
    engine::Transform* Eye() { return camera->transform(); }
};

TEST_F(CameraTest, WakePutsThePlayerOnItsLayerAndSetsUpBothCameras) {
    MakeViewer();
    EXPECT_EQ(root->layer(), 30);
    // Bits 30 and 31 are cleared: the main camera leaves out layer 30, where the player's own body
    // was just placed, and layer 31, which the weapon camera draws.
    EXPECT_EQ(view->cullingMask(), 0x3FFFFFFF);
    EXPECT_EQ(view->depth(), 0.0f);
    engine::Transform* weapon = weaponView->transform();
    // The fixture placed the weapon camera at (1, 2, 3), so zero shows that waking really reset
    // it.
    EXPECT_EQ(weapon->localPosition(), Vector3::zero);
    EXPECT_EQ(weapon->localEulerAngles(), Vector3::zero);
    EXPECT_EQ(weaponView->clearFlags(), engine::CameraClearFlags::Depth);
    // Bit 31 alone. The mask is a signed number and would be negative here, so it is compared as
    // unsigned.
    EXPECT_EQ(static_cast<unsigned>(weaponView->cullingMask()), 0x80000000u);
    // The higher depth draws the weapon after the main view, and clearing depth alone keeps that
    // picture behind it.
    EXPECT_EQ(weaponView->depth(), 1.0f);
    EXPECT_FLOAT_EQ(weaponView->nearClipPlane(), 0.01f);
    EXPECT_FLOAT_EQ(weaponView->farClipPlane(), 100.0f);
    EXPECT_FLOAT_EQ(weaponView->fieldOfView(), 60.0f);
    EXPECT_FLOAT_EQ(view->fieldOfView(), 60.0f);
}

TEST_F(CameraTest, AtRestTheEyeSitsAboveTheSmoothedPositionAndTheBodyTurnsWithYawOnly) {
    MakeViewer();
    // Measured from the smoothed position and not the transform, because that is what the eye is
    // placed on.
    const Vector3 eye = Eye()->position() - ctrl->SmoothPosition;
    EXPECT_NEAR(eye.x, 0.0f, 1e-3f);
    EXPECT_NEAR(eye.y, 1.75f, 1e-3f);
    EXPECT_NEAR(eye.z, 0.1f, 1e-3f);

    hub->Rotation->Set(Vector2(30, 45));
    Steps(1);
    // Rotation holds pitch in x and yaw in y. The body takes the 45 degrees of yaw and stays
    // upright; the 30 of pitch belongs to the eye.
    EXPECT_EQ(root->transform()->rotation(), Quaternion::Euler(0, 45, 0));
    const Vector3 angles = Eye()->eulerAngles();
    EXPECT_NEAR(angles.x, 30.0f, 0.01f);
    EXPECT_NEAR(angles.y, 45.0f, 0.01f);
    EXPECT_EQ(hub->Rotation->Get(), Vector2(30, 45));
}

TEST_F(CameraTest, LookClampsPitchWrapsYawAndIgnoresNothingOrDeath) {
    MakeViewer();
    struct Case {
        Vector2 start;
        Vector2 look;
        Vector2 end;
    };
    // Look x adds to yaw and look y to pitch. So 80 + 20 stops at 90, while 350 + 20 = 370 wraps
    // to 10 and -350 - 20 = -370 wraps to -10, keeping its sign.
    const Case cases[] = {
        {Vector2(80, 0), Vector2(0, 20), Vector2(90, 0)},
        {Vector2(-80, 0), Vector2(0, -20), Vector2(-90, 0)},
        {Vector2(0, 350), Vector2(20, 0), Vector2(0, 10)},
        {Vector2(0, -350), Vector2(-20, 0), Vector2(0, -10)},
        {Vector2(10, 20), Vector2(1e-6f, 0), Vector2(10, 20)},  // equal to zero
    };
    for (const Case& c : cases) {
        hub->Rotation->Set(c.start);
        Look(c.look);
        EXPECT_NEAR(camera->Pitch(), c.end.x, 1e-4f) << c.start.x << " " << c.start.y;
        EXPECT_NEAR(camera->Yaw(), c.end.y, 1e-4f) << c.start.x << " " << c.start.y;
    }
    // The last case left the angle at (10, 20), which the checks for death and for stopped time
    // below rely on; a new case must go before it.
    ASSERT_TRUE(hub->Dead->TryStart());
    Look(Vector2(5, 5));
    EXPECT_EQ(camera->Angle(), Vector2(10, 20));
    // Death is ended first, so that stopped time alone must hold the view still in the next part.
    hub->Dead->Stop();

    Time::setTimeScale(0.0f);
    const Vector3 at = Eye()->position();
    const Quaternion facing = Eye()->rotation();
    Look(Vector2(5, 5));
    Steps(3);
    EXPECT_EQ(camera->Angle(), Vector2(10, 20));
    EXPECT_EQ(Eye()->position(), at);
    EXPECT_EQ(Eye()->rotation(), facing);
}

TEST_F(CameraTest, BobStepsOncePerVerticalPeriodAtWalkingSpeedAndFadesAfterStopping) {
    MakeViewer();
    int steps = 0;
    camera->BobStep += fp_FirstPersonCamera::BobStepCallback::Lambda([&] { ++steps; });

    // Four seconds at this slower pace must not raise a single bob step.
    Walk(Vector2(0, 0.45f));  // about 2.9 units per second
    Steps(200);
    EXPECT_EQ(steps, 0);

    Walk(Vector2(0, 1));
    Steps(150);
    ASSERT_NEAR(ctrl->Velocity().sqrMagnitude(), 40.0f, 2.0f);
    // Steps counted while speeding up are dropped, so the count covers steady walking alone.
    steps = 0;
    const float period = 2.0f * 3.14159265f / 14.0f;
    // One period is 2 * pi / 14, about 0.449 s, so ten of them are 224 frames of 0.02 s. The count
    // may be off by one, depending on where in the bob it starts.
    const int frames = static_cast<int>(std::lround(10.0f * period / 0.02f));
    Steps(frames);
    EXPECT_NEAR(steps, 10, 1);

    Walk(Vector2::zero);
    int decaying = 0;
    float last = camera->BobSpeed;
    // Waits for five frames in a row in which the bob speed shrinks by the factor 0.93. The body
    // is still slowing down at first, so any other frame resets the count; 300 frames is the
    // limit.
    for (int i = 0; i < 300 && decaying < 5; ++i) {
        Steps(1);
        if (last > 0.0f && std::abs(camera->BobSpeed - last * 0.93f) <= last * 1e-6f)
            ++decaying;
        else
            decaying = 0;
        last = camera->BobSpeed;
    }
    EXPECT_EQ(decaying, 5);
}

TEST_F(CameraTest, ImpactsPushTheSpringsAndAHeadImpactSparesAStrongRoll) {
    MakeViewer();
    fp_Spring* roll = camera->RotationSpring();
    // The springs are stopped before each push here and below, so the velocity afterwards is
    // exactly what that one event added.
    roll->Stop(true);
    roll->State.z = 35.0f;
    hub->HeadImpact->Send(1.0f);
    // With the roll already at 35, the impact adds nothing. At 10 it does: 0.5 gives a velocity of
    // 10, twenty times the impact.
    EXPECT_EQ(roll->Velocity.z, 0.0f);
    roll->State.z = 10.0f;
    hub->HeadImpact->Send(0.5f);
    EXPECT_FLOAT_EQ(roll->Velocity.z, 10.0f);

    fp_Spring* second = camera->PositionSpring2();
    bool positive = false, negative = false;
    // The roll's direction is random, so the blast is repeated until both signs can be expected;
    // with even odds, twelve equal signs would come up about once in 2048 runs.
    for (int i = 0; i < 12; ++i) {
        second->Stop(true);
        roll->Stop(true);
        fp_TargetEvent<float>::Send(root->transform(), names::kExplosionShakeEvent, 2.0f);
        // A blast of 2 pushes sideways by its own strength and down by ten times that. The roll
        // gets between half and all of it, in either direction.
        EXPECT_EQ(second->Velocity, Vector3(2, -20, 2));
        const float r = roll->Velocity.z;
        EXPECT_GE(std::abs(r), 1.0f);
        EXPECT_LE(std::abs(r), 2.0f);
        (r > 0 ? positive : negative) = true;
    }
    EXPECT_TRUE(positive && negative);

    second->Stop(true);
    hub->CameraVerticalJolt->Send(3.0f);
    EXPECT_EQ(second->Velocity, Vector3(0, -3, 0));
    second->Stop(true);
    // The same jolt sent to the transform as a target event, not through the hub; both routes must
    // push down by the value sent.
    fp_TargetEvent<float>::Send(root->transform(), names::kVerticalJoltEvent, 1.0f);
    EXPECT_EQ(second->Velocity, Vector3(0, -1, 0));

    // A rotation force turns all three axes of the roll spring and leaves the position springs.
    roll->Stop(true);
    camera->PositionSpring()->Stop(true);
    camera->AddRotationForce(Vector3(0, -1, 0.5f));
    EXPECT_EQ(roll->Velocity, Vector3(0, -1, 0.5f));
    EXPECT_EQ(camera->PositionSpring()->Velocity, Vector3::zero);
}

TEST_F(CameraTest, LookPointIsFarAheadAndFollowsTheViewAlsoWithoutAThirdPersonOffset) {
    MakeViewer();
    Steps(1);
    // Computed afresh at each call, so it follows the eye as it turns instead of keeping the first
    // direction.
    const auto ahead = [&] { return Eye()->position() + Eye()->forward() * 1000.0f; };
    EXPECT_LT(Vector3::Distance(camera->LookPoint, ahead()), 0.01f);
    EXPECT_EQ(hub->LookPoint->Get(), camera->LookPoint);
    EXPECT_LT(Vector3::Distance(hub->CameraLookDirection->Get(), Eye()->forward()), 1e-3f);

    // With the third-person step off, the look point still turns with the view in both views.
    camera->ThirdPersonOffset = Vector3::zero;
    const Vector3 before = camera->LookPoint;
    hub->Rotation->Set(Vector2(0, 90));
    Steps(2);
    // A quarter turn moves a point 1000 units ahead by about 1414, so 100 is passed easily if the
    // point follows the view and not at all if it is stuck.
    EXPECT_GT(Vector3::Distance(camera->LookPoint, before), 100.0f);
    EXPECT_LT(Vector3::Distance(camera->LookPoint, ahead()), 0.01f);
    hub->CameraToggleView->Send();
    EXPECT_FALSE(hub->IsFirstPerson->Get());
    hub->Rotation->Set(Vector2(0, 180));
    Steps(2);
    EXPECT_LT(Vector3::Distance(camera->LookPoint, ahead()), 0.01f);
    EXPECT_LT(Vector3::Distance(hub->CameraLookDirection->Get(), Eye()->forward()), 1e-3f);
    hub->CameraToggleView->Send();
    EXPECT_TRUE(ctrl->IsFirstPerson);
}

TEST_F(CameraTest, ThirdPersonTakesOnlyTheSecondSpringsHeightAndDeathLocksTheView) {
    MakeViewer();
    // Without an offset or collision the eye's local position is just the sum of its springs and
    // the smoothing, which can be worked out below.
    camera->ThirdPersonOffset = Vector3::zero;
    camera->CollisionEnabled = false;
    hub->IsFirstPerson->Set(false);
    camera->AddForce2(Vector3(0.3f, 0.2f, 0.3f));
    Steps(1);
    fp_Spring* second = camera->PositionSpring2();
    // The sideways part of the second spring must be non-zero here, or leaving it out of the
    // expected position would prove nothing.
    ASSERT_NE(second->State.x, 0.0f);
    // The body's smoothing offset plus the whole first spring, but just the height of the second.
    const Vector3 expected = (ctrl->SmoothPosition - root->transform()->position()) +
                             camera->PositionSpring()->State + Vector3(0, second->State.y, 0);
    EXPECT_LT(Vector3::Distance(Eye()->localPosition(), expected), 1e-4f);

    camera->ThirdPersonOffset = Vector3(0.5f, 0.1f, -2.0f);
    Steps(30);
    ASSERT_TRUE(hub->Dead->TryStart());
    // The view is fixed at the moment of death; the frames that follow must not move the eye from
    // this point.
    const Vector3 locked = camera->LockedPosition;
    EXPECT_NE(locked, Vector3::zero);
    Steps(3);
    EXPECT_EQ(Eye()->position(), locked);
    // The locked eye looks at a point one unit above the body's origin, not at its feet.
    const Vector3 toBody = (root->transform()->position() + Vector3::up - locked).normalized();
    EXPECT_LT(Vector3::Distance(Eye()->forward(), toBody), 1e-3f);
    hub->Dead->Stop();
    // Coming back to life clears the lock and the blend at once, without waiting for a frame.
    EXPECT_EQ(camera->LockedPosition, Vector3::zero);
    EXPECT_EQ(camera->ThirdPersonBlend, 0.0f);
}

TEST_F(CameraTest, AWallBehindPullsTheThirdPersonCameraInAndTheFloorBoundsIt) {
    MakeViewer(Vector3(0, 0, -18.8f));  // the wall's face is 1.2 behind
    // Three units back from z = -18.8 would be -21.8, beyond the wall's face at -20, so the
    // collision has to shorten the distance.
    camera->ThirdPersonOffset = Vector3(0, 0, -3.0f);
    hub->IsFirstPerson->Set(false);
    Steps(120);
    EXPECT_GT(Eye()->position().z, -20.0f);
    EXPECT_NE(camera->CollisionVector(), Vector3::zero);
    EXPECT_GE(Eye()->localPosition().y, 0.1f - 1e-5f);

    // Now the offset points five units down, through the floor. The eye must still stay 0.1 above
    // the player's origin.
    camera->ThirdPersonOffset = Vector3(0, -5.0f, 0);
    Steps(120);
    EXPECT_GE(Eye()->localPosition().y, 0.1f - 1e-5f);
}

TEST_F(CameraTest, ZoomStopsRunAndRefusesIt) {
    MakeViewer();
    // Run is started first so that zooming has something to stop; afterwards the active zoom must
    // also refuse a new start.
    ASSERT_TRUE(hub->Run->TryStart());
    ASSERT_TRUE(hub->Zoom->TryStart());
    EXPECT_FALSE(hub->Run->Active());
    EXPECT_FALSE(hub->Run->TryStart());
}

// The shaker lives on an object of its own, outside the player, and is created once the player
// exists. No camera is built: the tests read the force itself.
class ShakeTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        MakePlayer(Vector3(-60, 0, 30));
        shake = GameObject::Create("Shaker")->AddComponent<fp_FirstPersonShake>();
        Steps(2);
    }
    fp_FirstPersonShake* shake = nullptr;
};

TEST_F(ShakeTest, ALongShakeIsFullForNineSecondsFadesThenStops) {
    // The vector's first part scales the sway and its last is the length in seconds: ten, of which
    // the final one fades out.
    ASSERT_TRUE(hub->CameraShake->TryStart(Vector3(0.05f, 0.05f, 10.0f)));
    const float start = Time::time();
    int frames = 0, bumps = 0;
    while (Time::time() - start < 9.0f) {
        Steps(1);
        ++frames;
        // Sampled after the step, at the same time the shaker used, so the same noise comes back
        // and can be compared with the force.
        const Vector3 r = fp_SmoothRandom::GetVector3Centered(1.0f);
        ASSERT_NEAR(shake->ShakeForce.x, r.x * 0.05f, 1e-6f);
        ASSERT_NEAR(shake->ShakeForce.z, r.z * 0.05f, 1e-6f);
        ASSERT_GE(shake->ShakeForce.y, 0.0f);
        if (shake->ShakeForce.y > 0.0f) ++bumps;
    }
    // The upward bump comes at random in about three frames of ten. Some 450 frames are counted,
    // which keeps the share close enough for this tolerance.
    EXPECT_NEAR(static_cast<float>(bumps) / static_cast<float>(frames), 0.3f, 0.06f);
    Steps(25);
    // About 9.5 s have passed, so half a second is left, and the sway is multiplied by just that
    // remaining time.
    const float fade = shake->EndTime - Time::time();
    ASSERT_LT(fade, 1.0f);
    const Vector3 r = fp_SmoothRandom::GetVector3Centered(1.0f);
    EXPECT_NEAR(shake->ShakeForce.x, r.x * 0.05f * fade, 1e-6f);
    // Another 0.6 s carries the shake past its tenth second, where it must end by itself and leave
    // no force behind.
    Steps(30);
    EXPECT_FALSE(hub->CameraShake->Active());
    EXPECT_EQ(shake->ShakeForce, Vector3::zero);
    EXPECT_EQ(hub->CameraShakeForce->Get(), Vector3::zero);
}

TEST_F(ShakeTest, HalfTimeHalvesTheSwayAndAMessageDuringAShakeChangesNothing) {
    hub->CameraExplosionShake->Send(2.0f);
    ASSERT_TRUE(hub->CameraShake->Active());
    // The strength is half the value sent: 2 gives 1 on both axes.
    EXPECT_EQ(shake->Strength, Vector2(1.0f, 1.0f));
    const float end = shake->EndTime;
    // A stronger blast during the shake neither raises the strength nor moves its end, so effects
    // do not pile up.
    hub->CameraExplosionShake->Send(4.0f);
    EXPECT_EQ(shake->Strength, Vector2(1.0f, 1.0f));
    EXPECT_EQ(shake->EndTime, end);

    // The blast's shake is ended first, so the next start sets the strength and length the
    // comparison needs.
    hub->CameraShake->Stop();
    ASSERT_TRUE(hub->CameraShake->TryStart(Vector3(0.05f, 0.05f, 10.0f)));
    Time::setTimeScale(0.5f);
    // Three frames keep the shake far from its fade, so the factor 0.5 below comes from the time
    // scale alone.
    Steps(3);
    const Vector3 r = fp_SmoothRandom::GetVector3Centered(1.0f);
    EXPECT_NEAR(shake->ShakeForce.x, r.x * 0.05f * 0.5f, 1e-6f);
    EXPECT_NEAR(shake->ShakeForce.z, r.z * 0.05f * 0.5f, 1e-6f);
}

TEST_F(ShakeTest, WithoutAFirstPersonPlayerNothingHappens) {
    // The player goes before the new shaker is created, so the shaker finds no hub when it wakes.
    GameObject::Destroy(root);
    Steps(1);
    auto* lonely = GameObject::Create("Lonely")->AddComponent<fp_FirstPersonShake>();
    // Called directly because there is no hub to send the message; the handler must cope with that
    // and leave the force at zero.
    lonely->Receive_CameraExplosionShake(2.0f);
    Steps(2);
    EXPECT_EQ(lonely->ShakeForce, Vector3::zero);
}

}  // namespace
}  // namespace fp::testing
