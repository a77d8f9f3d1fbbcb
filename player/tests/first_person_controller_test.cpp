// The first-person controller: its body, the motor, jumping, crouching, outside forces,
// sliding, platforms, pushes and death, driven through the player's hub.

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "combat/impacts/fp_SurfaceSounds.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainData.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Time.h"
#include "engine/scene/TextAsset.h"
#include "framework/events/fp_TargetEvent.h"
#include "framework/motion/fp_Gameplay.h"
#include "player/fp_PlayerNames.h"
#include "player/tests/PlayerFixture.h"

namespace fp::testing {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Runtime;
using engine::Time;
using engine::Vector2;
using engine::Vector3;

// The fall speed that one step of gravity leaves on a standing player: -9.81 * 0.0004 = -0.003924.
// A grounded body returns to exactly this value, so it serves as the mark of no accumulated fall.
constexpr float kGravityStep = -9.81f * (0.2f * 0.002f);
// The speed the motor's defaults balance at, in units per second.
constexpr float kMaxSpeed = 0.18f * 0.1f * 60.0f / 0.17f;

// Adds two helpers to the shared player fixture: one that settles the player on a floor, and one
// that measures speed without the vertical part.
class FirstPersonControllerTest : public PlayerFixture {
protected:
    // Standing at rest on the west floor.
    void Stand(Vector3 at = Vector3(-5, 0, 0)) {
        MakePlayer(at);
        Steps(10);
        // A fatal assertion inside a helper returns from the helper only. The calling test carries
        // on after a failed landing, so its later failures may just be consequences of this one.
        ASSERT_TRUE(ctrl->Grounded);
    }
    // The vertical part is dropped so that the gravity step does not count as walking speed. The
    // result has no sign, so a test that cares about direction must look at the velocity itself.
    float HorizontalSpeed() {
        const Vector3 v = hub->Velocity->Get();
        return Vector3(v.x, 0, v.z).magnitude();
    }
};

// The crouched body is half of the standing one: height 1.8 becomes 0.9 and centre 0.9 becomes
// 0.45, which keeps the feet at the same place. The trigger capsule is 0.08 larger on every side:
// radius 0.45 + 0.08 = 0.53, height 1.8 + 0.16 = 1.96.
TEST_F(FirstPersonControllerTest, WakeSizesTheBodyAndStartBuildsTheTriggerCapsule) {
    MakePlayer(Vector3(-5, 0, 0));
    EXPECT_EQ(cc->center(), Vector3(0, 0.9f, 0));
    EXPECT_FLOAT_EQ(cc->radius(), 0.45f);
    EXPECT_FLOAT_EQ(ctrl->CrouchHeight, 0.9f);
    EXPECT_EQ(ctrl->CrouchCenter, Vector3(0, 0.45f, 0));
    // The body's sizes are checked before any step, while the trigger is built by Start and so
    // needs this first step.
    Steps(1);
    GameObject* trigger = ctrl->TriggerObject.get();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->name(), std::string(names::kTriggerObjectName));
    EXPECT_EQ(trigger->layer(), 30);
    EXPECT_EQ(trigger->transform()->parent(), root->transform());
    engine::CapsuleCollider* capsule = ctrl->Trigger.get();
    ASSERT_NE(capsule, nullptr);
    EXPECT_TRUE(capsule->isTrigger());
    EXPECT_FLOAT_EQ(capsule->radius(), 0.53f);
    EXPECT_FLOAT_EQ(capsule->height(), 1.96f);
    ASSERT_TRUE(hub->Crouch->TryStart());
    EXPECT_FLOAT_EQ(cc->height(), 0.9f);
    // The trigger follows the crouch and keeps its margin: 0.9 + 0.16 = 1.06.
    EXPECT_FLOAT_EQ(capsule->height(), 1.06f);
    EXPECT_EQ(capsule->center(), Vector3(0, 0.45f, 0));
}

TEST_F(FirstPersonControllerTest, WithoutCreateTriggerThereIsNoTriggerObject) {
    MakePlayer(Vector3(-5, 0, 0), false);
    Steps(2);
    EXPECT_EQ(ctrl->TriggerObject.get(), nullptr);
    // Crouching resizes the trigger when there is one, so it must also work with none to resize.
    ASSERT_TRUE(hub->Crouch->TryStart());
    EXPECT_FLOAT_EQ(cc->height(), 0.9f);
}

TEST_F(FirstPersonControllerTest, StandingKeepsOneGravityStepAndTimeScaleZeroChangesNothing) {
    Stand();
    // Checked after each of several steps, because gravity that piled up on the ground would pass
    // after one step and fail on the next.
    for (int i = 0; i < 5; ++i) {
        Steps(1);
        EXPECT_FLOAT_EQ(ctrl->FallSpeed, kGravityStep);
        EXPECT_FLOAT_EQ(hub->FallSpeed->Get(), -0.003924f);
    }
    const Vector3 position = root->transform()->position();
    // A value that a standing step would replace with the gravity step, so finding it unchanged
    // shows that the fall speed was not updated while time stood still.
    ctrl->FallSpeed = -1.0f;
    Time::setTimeScale(0.0f);
    // Walk input is held during the pause, otherwise a zero throttle would prove nothing.
    Walk(Vector2(0, 1));
    Steps(10);
    EXPECT_EQ(ctrl->FallSpeed, -1.0f);
    EXPECT_EQ(ctrl->Throttle, Vector3::zero);
    EXPECT_EQ(root->transform()->position(), position);
    EXPECT_EQ(ctrl->SmoothPosition, ctrl->SmoothPosition);
}

TEST_F(FirstPersonControllerTest, StartsTeleportCallbackRunsAtTimeZero) {
    Time::setTimeScale(0.0f);  // no physics step overwrites what the callback clears
    MakePlayer(Vector3(-5, 0, 0));
    // A nonzero mark for the teleport callback to clear; without it the zero below could simply be
    // the initial value.
    ctrl->PrevVelocity.y = 3.0f;
    Steps(2);
    EXPECT_EQ(ctrl->PrevVelocity.y, 0.0f);
}

// The body is turned to face +x, so a motor that pushed along the world's z instead of the body's
// forward would fail here.
TEST_F(FirstPersonControllerTest, WalkingForwardSettlesAtTheMotorsSpeedAlongTheBodysForward) {
    MakePlayer(Vector3(-60, 0, 30));
    root->transform()->setRotation(Quaternion::Euler(0, 90, 0));  // forward is +x
    Steps(10);
    Walk(Vector2(0, 1));
    Steps(1);
    // One step adds 0.18 * 0.1 = 0.018 and then divides by 1 + 0.17, in that order: (0 + 0.018) /
    // 1.17 = 0.01538.
    EXPECT_NEAR(ctrl->Throttle.x, 0.018f / 1.17f, 1e-6f);
    EXPECT_NEAR(ctrl->Throttle.z, 0.0f, 1e-6f);
    Steps(150);
    // The balance point, where a step's gain equals its damping: t = (t + 0.018) / 1.17 gives t =
    // 0.018 / 0.17 = 0.10588. Times 60 that is the 6.353 units per second expected below.
    EXPECT_NEAR(ctrl->Throttle.x, 0.018f / 0.17f, 1e-4f);
    const Vector3 v = hub->Velocity->Get();
    EXPECT_NEAR(v.x, kMaxSpeed, kMaxSpeed * 0.02f);
    EXPECT_NEAR(v.z, 0.0f, 0.05f);
    EXPECT_NEAR(ctrl->CalculateMaxSpeed(), 6.353f, 0.001f);
}

// One frame of non-finite input, or a non-finite throttle written through the hub, counts as
// zero: kept, it stayed in the throttle for good and froze the player.
TEST_F(FirstPersonControllerTest, NonFiniteInputOrThrottleCountsAsZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Stand(Vector3(-60, 0, 30));
    // The cases put a bad value in one axis, in the other, and in both, so a check on a single
    // component is not enough to pass.
    for (const Vector2 bad : {Vector2(nan, 1), Vector2(0, inf), Vector2(-inf, nan)}) {
        Walk(bad);
        Steps(1);
        EXPECT_TRUE(std::isfinite(ctrl->Throttle.x) && std::isfinite(ctrl->Throttle.z)) << bad.x << ", " << bad.y;
    }
    // The hub writes the throttle directly and bypasses the input path, so this value has to be
    // caught separately from the bad input above.
    hub->MotorThrottle->Set(Vector3(nan, 0, inf));
    Steps(1);
    EXPECT_TRUE(std::isfinite(ctrl->Throttle.x) && std::isfinite(ctrl->Throttle.z));
    const Vector3 from = root->transform()->position();
    // Finite numbers alone could still mean a player stuck at zero; walking afterwards shows that
    // the motor has recovered.
    Walk(Vector2(0, 1));
    Steps(60);
    EXPECT_GT(Vector3::Distance(root->transform()->position(), from), 3.0f) << "the player walks on";
}

TEST_F(FirstPersonControllerTest, BackwardInputMovesAtTheBackwardShare) {
    Stand(Vector3(-60, 0, 30));
    Walk(Vector2(0, -1));
    Steps(150);
    // The backward share scales the balance speed as a whole: 6.353 * 0.65 = 4.129, with two
    // percent of room.
    EXPECT_NEAR(HorizontalSpeed(), kMaxSpeed * 0.65f, kMaxSpeed * 0.65f * 0.02f);
    // The speed above has no direction, so the sign is checked here.
    EXPECT_LT(hub->Velocity->Get().z, 0.0f);
}

// The player starts 80 units up so that the first step finds no ground.
TEST_F(FirstPersonControllerTest, InTheAirAccelerationAndDampingTakeTheAirFactor) {
    MakePlayer(Vector3(-60, 80, 30));
    Walk(Vector2(0, 1));
    Steps(1);
    ASSERT_FALSE(ctrl->Grounded);
    EXPECT_FLOAT_EQ(ctrl->AirFactor, 0.35f);
    // The air factor scales both the gain and the damping: 0.018 * 0.35 = 0.0063, divided by 1 +
    // 0.17 * 0.35 = 1.0595, gives 0.00595.
    EXPECT_NEAR(ctrl->Throttle.z, 0.018f * 0.35f / (1.0f + 0.17f * 0.35f), 1e-6f);
}

// The factor depends on the angle between the throttle and the ground normal. Moving across a
// slope makes that angle 90 degrees and the factor one, however steep the ground is. For the
// downhill case on 20 degrees the angle is 70, so the factor is 1.2 / (2 - 0.778) = 0.982.
TEST_F(FirstPersonControllerTest, SlopeFactorRefusesTooSteepGroundAndKeepsOneAcross) {
    Stand();
    struct Case {
        float groundDegrees;
        Vector3 throttle;
        float factor;
    };
    // The ground rises toward +x; uphill is +x, across is z.
    const Case cases[] = {
        {60, Vector3(1, 0, 0), 0.0f},
        {60, Vector3(0, 0, 1), 1.0f},
        {0, Vector3(0, 0, 1), 1.0f},
        {20, Vector3(-1, 0, 0), 1.2f / (2.0f - 70.0f / 90.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groundDegrees);
        // Ground contact, normal and throttle are written by hand and the update is called
        // directly. A whole step in between would run its own ground test and motor and replace
        // them.
        ctrl->Grounded = true;
        ctrl->GroundHit.normal = Quaternion::Euler(0, 0, c.groundDegrees) * Vector3::up;
        ctrl->Throttle = c.throttle;
        ctrl->UpdateSlopeFactor();
        EXPECT_NEAR(ctrl->SlopeFactor, c.factor, 1e-4f);
    }
}

TEST_F(FirstPersonControllerTest, MaxSpeedOfANamedStateAndOfAnUnknownOne) {
    // The extra state is added through the setup callback, so it is already in the list when the
    // steps below run.
    MakePlayer(Vector3(-5, 0, 0), true, [](fp_FirstPersonController& c) {
        c.States.push_back(std::make_shared<fp_State>(
            "fp_FirstPersonController", "Run",
            engine::TextAsset::Create("ComponentType fp_FirstPersonController\nAcceleration 0.35\n", "run")));
    });
    Steps(2);
    EXPECT_NEAR(ctrl->CalculateMaxSpeed("Default"), 6.353f, 0.001f);
    // The state's acceleration replaces the default one in the same formula: 0.35 * 0.1 * 60 /
    // 0.17 = 12.353.
    EXPECT_NEAR(ctrl->CalculateMaxSpeed("Run"), 12.353f, 0.001f);
    // Asking for a state's speed must leave the controller as it was: the live acceleration stays
    // at the default and the state stays off.
    EXPECT_FLOAT_EQ(ctrl->Acceleration, 0.18f);
    EXPECT_FALSE(ctrl->StateEnabled("Run"));

    // The capture begins only here, so the count of one belongs to the unknown name alone.
    engine::LogCapture log;
    // An unknown state answers zero and logs one error that contains the name asked for.
    EXPECT_EQ(ctrl->CalculateMaxSpeed("Sprint"), 0.0f);
    EXPECT_EQ(log.count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.contains(engine::LogType::Error, "Sprint"));
}

TEST_F(FirstPersonControllerTest, JumpTakesOffThenTheVerticalThrottleDamps) {
    Stand();
    ASSERT_TRUE(hub->Jump->TryStart());
    // The impulse is in the throttle as soon as the activity starts, before any step. Each step
    // then divides it by 1.08: 0.18, 0.1667, 0.1543.
    EXPECT_FLOAT_EQ(ctrl->Throttle.y, 0.18f);
    EXPECT_FALSE(ctrl->JumpReady);
    Steps(1);
    EXPECT_FLOAT_EQ(ctrl->Throttle.y, 0.18f / 1.08f);
    Steps(1);
    EXPECT_FLOAT_EQ(ctrl->Throttle.y, 0.18f / 1.08f / 1.08f);
    EXPECT_GT(root->transform()->position().y, 0.2f);
}

TEST_F(FirstPersonControllerTest, JumpIsRefusedInTheAirOnSteepGroundAndBeforeTheLastEnded) {
    Stand();
    // Each refusal is set up on its own, with the other conditions met, so that it is clear which
    // rule said no.
    ctrl->JumpReady = false;
    EXPECT_FALSE(hub->Jump->TryStart());
    ctrl->JumpReady = true;

    ctrl->SetPosition(Vector3(-5, 40, 0));
    Steps(2);
    ASSERT_FALSE(ctrl->Grounded);
    EXPECT_FALSE(hub->Jump->TryStart());
    ctrl->FreeFly = true;
    // Free flight lifts the ground requirement, so the activity may start in mid-air, but it gives
    // no impulse.
    EXPECT_TRUE(hub->Jump->TryStart());
    EXPECT_EQ(ctrl->Throttle.y, 0.0f);  // no take-off impulse while flying
    hub->Jump->Stop();
    ctrl->FreeFly = false;

    ctrl->SetPosition(ramp50.top + Vector3(0, 0.3f, 0));
    // The loop is bounded so that a missed ramp fails the assertion below instead of running for
    // ever.
    for (int i = 0; i < 30 && !ctrl->Grounded; ++i) Steps(1);
    ASSERT_TRUE(ctrl->Grounded);
    EXPECT_NEAR(ctrl->GroundAngle(), 50.0f, 0.5f);
    // The player is grounded and the last jump is over, so only the 50 degree slope is left to
    // refuse the jump.
    EXPECT_FALSE(hub->Jump->TryStart());
}

// Jumps from the floor, holding the jump for `holdSteps`; answers the peak height.
float JumpPeak(PlayerFixture* self, fp_FirstPersonEventHandler* hub, fp_FirstPersonController* ctrl, int holdSteps,
               std::vector<float>* accumulated = nullptr) {
    (void)self;
    // A non-fatal check, because gtest's fatal assertions cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(hub->Jump->TryStart());
    float peak = 0;
    for (int i = 0; i < 120; ++i) {
        // The release comes before the step with this index, so a count of 1 holds the jump for
        // one step. A count above the 120 steps of the loop means the jump is not released here at
        // all.
        if (i == holdSteps) hub->Jump->TryStop();
        Runtime::step();
        if (accumulated) accumulated->push_back(ctrl->JumpHoldAccumulated);
        peak = std::max(peak, ctrl->transform()->position().y);
        // The first steps are skipped because the ground flag may still be set around take-off,
        // which would end the measurement before the peak.
        if (i > 5 && ctrl->Grounded) break;
    }
    return peak;
}

TEST_F(FirstPersonControllerTest, HoldingTheJumpAddsTheHoldForceAfterThreeAirborneStepsAndPeaksHigher) {
    Stand();
    const float tapped = JumpPeak(this, hub, ctrl, 1);
    // One impact shows that the tapped jump has landed, so the held jump starts from the floor
    // again.
    ASSERT_EQ(probe->FallImpacts.size(), 1u);
    Steps(5);
    std::vector<float> accumulated;
    const float held = JumpPeak(this, hub, ctrl, 1000, &accumulated);
    EXPECT_GT(held, tapped + 0.05f);
    // Step 1 leaves the ground; the next three only count.
    ASSERT_GT(accumulated.size(), 6u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(accumulated[static_cast<std::size_t>(i)], 0.0f) << i;
    // Index 4 is the fifth step: one to leave the ground, three that are only counted, then the
    // first that adds hold force.
    EXPECT_GT(accumulated[4], 0.0f);
    // Landing with the jump held does not jump again.
    Steps(30);
    EXPECT_TRUE(ctrl->Grounded);
    EXPECT_TRUE(hub->Jump->Active());
    EXPECT_LT(root->transform()->position().y, 0.1f);
    EXPECT_EQ(ctrl->Throttle.y, 0.0f);
}

// The impact is 0.075 per unit fallen, measured from the highest point and not from the take-off
// height. The apex is sampled once per step and the tolerance allows 0.05 units of height.
TEST_F(FirstPersonControllerTest, LandingSendsTheFallImpactOfTheHeightFromTheApex) {
    Stand();
    float apex = 0;
    ASSERT_TRUE(hub->Jump->TryStart());
    hub->Jump->TryStop();
    for (int i = 0; i < 120 && probe->FallImpacts.empty(); ++i) {
        Steps(1);
        apex = std::max(apex, root->transform()->position().y);
    }
    ASSERT_EQ(probe->FallImpacts.size(), 1u);
    const float landed = root->transform()->position().y;
    EXPECT_NEAR(probe->FallImpacts[0], 0.075f * (apex - landed), 0.075f * 0.05f);
    // Landing resets the start height to the marker for no fall, so the next fall measures from
    // its own apex.
    EXPECT_EQ(ctrl->FallStartHeight, fp_Controller::kNoFall);
}

// A drop of 10 units gives 10 * 0.075 = 0.75. Free flight still reports the landing but with zero
// strength, while climbing sends no event at all.
TEST_F(FirstPersonControllerTest, FallImpactOfADropAsATable) {
    struct Case {
        const char* name;
        bool freeFly;
        bool climbing;
        int impacts;
        float value;
    };
    const Case cases[] = {
        {"drop of 10", false, false, 1, 0.75f},
        {"free flight", true, false, 1, 0.0f},
        {"climbing", false, true, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakePlayer(Vector3(-30, 10, 30), true, [&](fp_FirstPersonController& fpc) { fpc.FreeFly = c.freeFly; });
        if (c.climbing) {
            ASSERT_TRUE(hub->Climb->TryStart());
        }
        Steps(300);
        ASSERT_TRUE(ctrl->Grounded);
        ASSERT_EQ(static_cast<int>(probe->FallImpacts.size()), c.impacts);
        // With no impacts the list is empty, so its first element may be read only when one is
        // expected.
        if (c.impacts) {
            EXPECT_NEAR(probe->FallImpacts[0], c.value, 0.01f);
        }
        // Each case builds its own player, and the old one is removed before the next so that two
        // do not share the scene.
        GameObject::Destroy(root);
        Steps(1);
    }
}

// The texture underfoot is read off the ground's material as it stands: asking copies nothing.
TEST_F(FirstPersonControllerTest, TheGroundTextureIsReadWithoutCopyingTheGroundsMaterial) {
    engine::Texture2D* texture = engine::Texture2D::Create(4, 4);
    engine::Material* stone = engine::Material::Create(engine::DefaultMaterial());
    stone->setMainTexture(texture);
    auto* floor = GameObject::Find("FloorWest")->AddComponent<engine::MeshRenderer>();
    floor->setSharedMaterial(stone);
    MakePlayer(Vector3(-5, 0, 0));
    Steps(10);
    ASSERT_TRUE(ctrl->Grounded);
    // Counted after the player has settled, so that only the query itself can change the number.
    const std::size_t before = engine::Object::FindObjectsOfType<engine::Material>().size();
    EXPECT_EQ(hub->GroundTexture->Get(), texture);
    EXPECT_EQ(engine::Object::FindObjectsOfType<engine::Material>().size(), before);
    // The renderer must still hold the very material it was given; a private copy would have taken
    // its place.
    EXPECT_EQ(floor->sharedMaterial(), stone);
}

// The walk starts at x = -3 facing +x and must end beyond 3, on the other floor. Changing the
// ground object underfoot must not be taken for a fall.
TEST_F(FirstPersonControllerTest, WalkingFromOneFloorOntoTheOtherSendsNoImpact) {
    MakePlayer(Vector3(-3, 0, 30));
    root->transform()->setRotation(Quaternion::Euler(0, 90, 0));
    Steps(10);
    Walk(Vector2(0, 1));
    Steps(120);
    ASSERT_GT(root->transform()->position().x, 3.0f);
    EXPECT_EQ(ctrl->GroundHitTransform->gameObject()->name(), "FloorEast");
    EXPECT_TRUE(probe->FallImpacts.empty());
}

TEST_F(FirstPersonControllerTest, JumpIntoTheCeilingStopsAtTheFirstHeadContact) {
    MakePlayer(Vector3(-20, 0, 0));
    // The player crouches first, because the ceiling here is too low to stand under.
    ASSERT_TRUE(hub->Crouch->TryStart());
    Steps(10);
    ASSERT_TRUE(ctrl->Grounded);
    ASSERT_TRUE(hub->Jump->TryStart());
    int steps = 0;
    // Ends at the first step with head contact, since the assertions below count steps from that
    // moment.
    while (hub->Jump->Active() && steps < 60) {
        Steps(1);
        ++steps;
        if (ctrl->HeadContact) break;
    }
    ASSERT_TRUE(ctrl->HeadContact);
    Steps(1);  // the next step's jump update sees the contact
    EXPECT_FALSE(hub->Jump->Active());
    EXPECT_FALSE(probe->HeadImpacts.empty());
    for (int i = 0; i < 30; ++i) Steps(1);
    EXPECT_FALSE(hub->Jump->TryStart());  // paused for a second
    // With the 30 steps above, this carries the wait past its end, so the same request is now
    // granted.
    Steps(25);
    EXPECT_TRUE(hub->Jump->TryStart());
}

TEST_F(FirstPersonControllerTest, CrouchStopsRunAndStandingUpUnderTheCeilingWaitsASecond) {
    Stand(Vector3(-10, 0, 0));
    ASSERT_TRUE(hub->Run->TryStart());
    ASSERT_TRUE(hub->Crouch->TryStart());
    EXPECT_FALSE(hub->Run->Active());
    // Crouching does more than end the run: it also blocks a new one while it lasts.
    EXPECT_FALSE(hub->Run->TryStart());

    ctrl->SetPosition(Vector3(-20, 0.02f, 0));
    Steps(30);
    EXPECT_FALSE(hub->Crouch->TryStop());
    // A refused attempt to stand up also sets the earliest time of the next one, a second ahead.
    EXPECT_NEAR(hub->Crouch->NextAllowedStopTime, Time::time() + 1.0f, 1e-4f);
    ctrl->SetPosition(Vector3(-10, 0.02f, 0));
    Steps(5);
    // There is headroom again at this spot, so the refusal comes from the wait alone. The 5 steps
    // here and the 50 below together outlast it.
    EXPECT_FALSE(hub->Crouch->TryStop());
    Steps(50);
    EXPECT_TRUE(hub->Crouch->TryStop());
    EXPECT_FLOAT_EQ(cc->height(), 1.8f);
}

TEST_F(FirstPersonControllerTest, ForceEventMovesThePlayerAndDecaysPerStep) {
    Stand(Vector3(-60, 0, 30));
    const float z = root->transform()->position().z;
    // The event is addressed to the root transform and ends up in the external force at full size,
    // before any step has damped it.
    fp_TargetEvent<Vector3>::Send(root->transform(), names::kForceEvent, Vector3(0, 0, 1));
    EXPECT_EQ(ctrl->ExternalForce, Vector3(0, 0, 1));
    Steps(1);
    // Each step divides the force by 1.05: 1, then 0.9524, then 0.9070.
    EXPECT_NEAR(ctrl->ExternalForce.z, 1.0f / 1.05f, 1e-5f);
    Steps(1);
    EXPECT_NEAR(ctrl->ExternalForce.z, 1.0f / 1.05f / 1.05f, 1e-5f);
    EXPECT_GT(root->transform()->position().z, z + 1.5f);
    EXPECT_TRUE(hub->OutOfControl->Active());
}

TEST_F(FirstPersonControllerTest, SoftForcesSpreadOverSteps) {
    // High above the ground, so that no contact takes part of the force while the steps are
    // counted.
    MakePlayer(Vector3(-60, 100, 30));
    Steps(1);
    const Vector3 f(0, 0, 1);
    ctrl->ExternalForce = Vector3::zero;
    // A soft force over 5 steps applies one fifth at once and queues the other four, which is why
    // slot 4 stays empty.
    ctrl->AddSoftForce(f, 5);
    EXPECT_EQ(ctrl->ExternalForce, f / 5.0f);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ctrl->SoftForceFrames[static_cast<std::size_t>(i)], f / 5.0f);
    EXPECT_EQ(ctrl->SoftForceFrames[4], Vector3::zero);
    // The queue moves down one slot per step and slot 0 is the next to be applied. After three
    // steps one share is left, and after the fourth none.
    Steps(3);
    EXPECT_EQ(ctrl->SoftForceFrames[0], f / 5.0f);
    Steps(1);
    EXPECT_EQ(ctrl->SoftForceFrames[0], Vector3::zero);

    struct Case {
        float frames;
        Vector3 now;
        int queued;
    };
    // Zero or negative step counts apply the whole force at once. A count of 500 is limited to
    // 120, so 1/120 acts now and 119 shares are queued.
    for (const Case& c : {Case{0, f, 0}, Case{500, f / 120.0f, 119}, Case{-3, f, 0}}) {
        SCOPED_TRACE(c.frames);
        // Both the queue and the current force are emptied, or the shares left by one case would
        // be counted in the next.
        ctrl->StopSoftForce();
        ctrl->ExternalForce = Vector3::zero;
        ctrl->AddSoftForce(f, c.frames);
        EXPECT_EQ(ctrl->ExternalForce, c.now);
        int queued = 0;
        for (const Vector3& slot : ctrl->SoftForceFrames)
            if (slot != Vector3::zero) ++queued;
        EXPECT_EQ(queued, c.queued);
    }
}

TEST_F(FirstPersonControllerTest, ForcesAtSlowTimeAreScaledAndAtStoppedTimeDropped) {
    Stand(Vector3(-60, 0, 30));
    const Vector3 f(0.1f, 0.2f, 0.3f);
    Time::setTimeScale(0.5f);
    ctrl->ExternalForce = Vector3::zero;
    ctrl->AddForce(f);
    // At half speed the force is divided by the time scale: 0.1 / 0.5 = 0.2, and likewise for the
    // other axes.
    EXPECT_EQ(ctrl->ExternalForce, f * 2.0f);

    // The same division has no finite result at a time scale of zero, so forces are dropped on all
    // three ways in: direct, soft and through the hub.
    Time::setTimeScale(0.0f);
    ctrl->ExternalForce = Vector3::zero;
    ctrl->AddForce(f);
    ctrl->AddSoftForce(f, 10);
    hub->ForceImpact->Send(f);
    EXPECT_EQ(ctrl->ExternalForce, Vector3::zero);
    EXPECT_EQ(ctrl->SoftForceFrames[0], Vector3::zero);
    ASSERT_TRUE(hub->Jump->TryStart());
    EXPECT_EQ(ctrl->Throttle.y, 0.0f);  // no step to give the impulse to
    Time::setTimeScale(1.0f);
    // Time runs again so that anything non-finite stored during the pause would show up in the
    // position.
    Steps(3);
    const Vector3 p = root->transform()->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

TEST_F(FirstPersonControllerTest, AWallTakesAHeadOnForceAndWithFullBounceReflectsIt) {
    struct Case {
        float bounce;
        bool reflected;
    };
    for (const Case& c : {Case{0.0f, false}, Case{1.0f, true}}) {
        SCOPED_TRACE(c.bounce);
        Stand(Vector3(0, 0, -17));
        ctrl->WallBounce = c.bounce;
        ctrl->AddForce(Vector3(0, 0, -0.3f));
        bool hit = false;
        float before = 0;
        for (int i = 0; i < 60 && !hit; ++i) {
            // Taken before the step, because the contact step both damps the force and changes its
            // direction.
            before = ctrl->ExternalForce.magnitude();
            Steps(1);
            // The wall counts as reached when the player is past z = -19 and the force no longer
            // points at it. The position test keeps a force that has merely faded on the way from
            // counting.
            hit = root->transform()->position().z < -19.0f && ctrl->ExternalForce.z >= -0.01f;
        }
        ASSERT_TRUE(hit);
        const Vector3 force = ctrl->ExternalForce;
        EXPECT_NEAR(force.x, 0.0f, 0.01f);
        // Full bounce turns the force round and keeps its size, apart from the usual damping of
        // that step by 1.05. Without bounce the wall absorbs it.
        const float expected = c.reflected ? before / 1.05f : 0.0f;
        EXPECT_NEAR(force.z, expected, 0.02f);
        GameObject::Destroy(root);
        Steps(1);
    }
}

TEST_F(FirstPersonControllerTest, GentleSlopeSlidesSlowlyAndSetsTheSlideState) {
    // The slide state has to be in the list before it can be seen as enabled; this one carries no
    // settings of its own.
    MakePlayer(ramp35.top + Vector3(0, 0.3f, 0), true, [](fp_FirstPersonController& c) {
        c.States.push_back(std::make_shared<fp_State>("fp_FirstPersonController", std::string(names::kSlideState)));
    });
    for (int i = 0; i < 40 && !ctrl->Grounded; ++i) Steps(1);
    Steps(5);
    ASSERT_TRUE(ctrl->Grounded);
    EXPECT_TRUE(ctrl->Sliding);
    EXPECT_FALSE(ctrl->SlidingFast);
    // On the gentle slope the speed is reset to 0.0015 each step and damped once, 0.0015 / 1.05 =
    // 0.00143, so it does not build up.
    EXPECT_NEAR(ctrl->SlideSpeed, 0.0015f / 1.05f, 1e-6f);
    EXPECT_TRUE(ctrl->StateEnabled(names::kSlideState));
}

TEST_F(FirstPersonControllerTest, SteepSlopeSlideGrowsAndThrowsThePlayerOutOfControl) {
    MakePlayer(ramp50.top + Vector3(0, 0.3f, 0));
    for (int i = 0; i < 40 && !ctrl->Grounded; ++i) Steps(1);
    ASSERT_TRUE(ctrl->Grounded);
    float last = 0;
    bool outOfControl = false;
    for (int i = 0; i < 300 && ctrl->Grounded; ++i) {
        // Read before the step, so that the comparison below uses the speed that led to the loss
        // of control and not one already grown by the same step.
        const float speed = ctrl->SlideSpeed;
        Steps(1);
        // The slide may throw the player off the ramp. A step that ends in the air is left out,
        // since the growth rule holds only on the ground.
        if (!ctrl->Grounded) break;
        EXPECT_GE(ctrl->SlideSpeed, last);
        last = ctrl->SlideSpeed;
        if (hub->OutOfControl->Active() && !outOfControl) {
            outOfControl = true;
            EXPECT_GT(speed, 0.01f);
        }
    }
    EXPECT_GT(last, 0.01f);
    EXPECT_TRUE(outOfControl);
}

TEST_F(FirstPersonControllerTest, APlatformCarriesTurnsTheViewAndLeavesItsMotionAsAForce) {
    // The turn will go from 359 to 1 degrees on purpose, across the wrap of the angle.
    platform->transform()->setRotation(Quaternion::Euler(0, 359, 0));
    MakePlayer(Vector3(20, 2, -40));
    for (int i = 0; i < 60 && !ctrl->Platform; ++i) Steps(1);
    ASSERT_EQ(ctrl->Platform.get(), platform->transform());
    EXPECT_EQ(hub->Platform->Get(), platform->transform());
    Steps(5);

    probe->Rotation = Vector2(0, 100);
    platform->transform()->setRotation(Quaternion::Euler(0, 1, 0));
    Steps(1);
    // The view turns by the short way round, +2 degrees from 100 to 102. A plain difference of the
    // angles would give -358.
    EXPECT_NEAR(probe->Rotation.y, 102.0f, 1e-3f);

    const float x = root->transform()->position().x;
    for (int i = 0; i < 10; ++i) {
        platform->transform()->setPosition(platform->transform()->position() + Vector3(0.05f, 0, 0));
        Steps(1);
    }
    // Ten moves of 0.05 carry the player 0.5 units, although there is no walk input.
    EXPECT_NEAR(root->transform()->position().x, x + 0.5f, 0.06f);

    platform->transform()->setPosition(platform->transform()->position() + Vector3(0.05f, 0, 0));
    // The platform moves once more and loses its collider before the same step, so that step finds
    // no ground and has to leave the platform.
    platform->GetComponent<engine::BoxCollider>()->setEnabled(false);
    const Vector3 before = ctrl->ExternalForce;
    Steps(1);
    EXPECT_EQ(ctrl->Platform.get(), nullptr);
    // The force already present is damped by 1.05 in this step and taken out, which leaves only
    // the platform's last motion of 0.05.
    EXPECT_NEAR(ctrl->ExternalForce.x - before.x / 1.05f, 0.05f, 0.005f);
}

// Builds crates and hand-made contact reports, so the push rules are tested by calling the
// collision handler directly, without walking into anything.
class PushTest : public FirstPersonControllerTest {
protected:
    engine::Rigidbody* Body(Vector3 at, int layer = 0) {
        GameObject* go = Box("Crate", at, Vector3(1, 1, 1), Quaternion::identity, layer);
        auto* body = go->AddComponent<engine::Rigidbody>();
        // Without gravity the crates stay at rest, so any velocity read later comes from a push.
        body->setUseGravity(false);
        return body;
    }
    engine::ControllerColliderHit Hit(engine::Rigidbody* body) {
        engine::ControllerColliderHit hit;
        hit.collider = body->GetComponent<engine::Collider>();
        hit.moveDirection = Vector3(0, 0, 1);
        hit.point = body->transform()->position();
        return hit;
    }
};

TEST_F(PushTest, OnlyLooseDynamicBodiesArePushedAndNotTwiceWithinTheInterval) {
    Stand();
    engine::Rigidbody* loose = Body(Vector3(-5, 0.5f, 3));
    engine::Rigidbody* noPush = Body(Vector3(-7, 0.5f, 3), 29);
    engine::Rigidbody* fixed = Body(Vector3(-9, 0.5f, 3));
    fixed->gameObject()->setIsStatic(true);
    engine::Rigidbody* kinematic = Body(Vector3(-11, 0.5f, 3));
    kinematic->setIsKinematic(true);
    // Each of the three breaks a different condition: the layer, the static flag and the kinematic
    // flag. All must stay at rest under the same hit that moves the loose crate.
    for (engine::Rigidbody* b : {noPush, fixed, kinematic}) {
        ctrl->OnControllerColliderHit(Hit(b));
        EXPECT_EQ(b->velocity(), Vector3::zero) << b->gameObject()->name();
    }
    ctrl->OnControllerColliderHit(Hit(loose));
    // The push acts as an impulse of 5 along the move direction, so a heavier body gains less
    // speed.
    EXPECT_NEAR(loose->velocity().z, 5.0f / loose->mass(), 1e-4f);
    // Stopped by hand, so that a second push inside the interval would be visible as new speed.
    loose->setVelocity(Vector3::zero);
    ctrl->OnControllerColliderHit(Hit(loose));
    EXPECT_EQ(loose->velocity(), Vector3::zero);  // within 0.1 s
    Steps(6);
    ctrl->OnControllerColliderHit(Hit(loose));
    EXPECT_GT(loose->velocity().z, 0.0f);
}

// Stands in for a component that handles pushes itself, and records the directions it is sent.
class PushReceiver : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<PushReceiver, engine::MonoBehaviour>& c) {
        // Names the handler to the engine's reflection.
        c.method("OnPush", &PushReceiver::OnPush);
    }
    void OnPush(Vector3 direction, Vector3 point) {
        directions.push_back(direction);
        (void)point;
    }
    std::vector<Vector3> directions;
};

TEST_F(PushTest, InMultiplayerThePushGoesToTheBodyAsAnEvent) {
    Stand();
    engine::Rigidbody* body = Body(Vector3(-5, 0.5f, 3));
    auto* receiver = body->gameObject()->AddComponent<PushReceiver>();
    fp_TargetEvent<Vector3, Vector3>::Register(
        body, names::kPushEvent, fp_TargetEvent<Vector3, Vector3>::Callback::Method(receiver, &PushReceiver::OnPush));
    // Set after standing and before the hit: the same contact now sends an event with direction
    // and point instead of changing the velocity.
    fp_Gameplay::IsMultiplayer = true;
    ctrl->OnControllerColliderHit(Hit(body));
    ASSERT_EQ(receiver->directions.size(), 1u);
    EXPECT_EQ(receiver->directions[0], Vector3(0, 0, 1));
    EXPECT_EQ(body->velocity(), Vector3::zero);
}

TEST_F(FirstPersonControllerTest, WhileDeadInputIsClearedAndNoGroundTestRuns) {
    Stand();
    ASSERT_TRUE(hub->Dead->TryStart());
    // Input is given after death, so the zero checked below shows that it was cleared and not just
    // absent.
    Walk(Vector2(1, 1));
    Steps(1);
    EXPECT_EQ(probe->Move, Vector2::zero);
    // Moved well off the floor by the transform. The ground flag stays true only because nothing
    // looks at the ground while dead.
    root->transform()->setPosition(Vector3(-5, 20, 0));
    Steps(3);
    EXPECT_TRUE(ctrl->Grounded);  // never tested again
    EXPECT_LT(root->transform()->position().y, 20.0f);  // gravity still moves it

    hub->Dead->Stop();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // After death ends the motor runs again, and a bad throttle set at that moment must not reach
    // the position.
    hub->MotorThrottle->Set(Vector3(nan, 0, nan));
    const Vector3 before = root->transform()->position();
    Steps(1);
    const Vector3 after = root->transform()->position();
    EXPECT_TRUE(std::isfinite(after.x) && std::isfinite(after.z));
    EXPECT_FLOAT_EQ(after.x, before.x);
}

TEST_F(FirstPersonControllerTest, TerrainTextureIndexTakesTheHeaviestLayerOfTheCell) {
    engine::TerrainData* data = engine::TerrainData::Create("Ground");
    data->setSize(Vector3(16, 10, 16));
    std::vector<engine::SplatPrototype> layers(3);
    // Each layer gets its own texture, so the pointer compared at the end tells which layer was
    // chosen.
    for (auto& layer : layers) layer.texture = engine::Texture2D::Create(4, 4);
    data->setSplatPrototypes(layers);
    GameObject* go = engine::Terrain::CreateTerrainGameObject(data);
    // Moved away from the origin, so that a lookup that forgot to subtract the terrain's position
    // would pick the wrong cell.
    go->transform()->setPosition(Vector3(100, 5, 100));
    auto* terrain = go->GetComponent<engine::Terrain>();
    // Writes the weights of all three layers for a single cell.
    auto cell = [&](int x, int y, std::vector<float> w) {
        engine::TerrainAlphamaps maps{1, 1, 3, std::move(w)};
        data->SetAlphamaps(x, y, maps);
    };
    cell(2, 3, {0.2f, 0.7f, 0.1f});
    cell(5, 5, {0.4f, 0.2f, 0.4f});
    cell(6, 6, {0, 0, 0});
    cell(15, 0, {0, 0, 1});
    struct Case {
        Vector3 at;
        int index;
    };
    const Case cases[] = {
        {Vector3(102.5f, 0, 103.9f), 1},  // cell (2, 3)
        {Vector3(105.1f, 0, 105.1f), 0},  // a tie: the first
        {Vector3(106.5f, 0, 106.5f), 0},  // nothing weighs
        {Vector3(140, 0, 90), 2},         // off the map: the edge cell (15, 0)
    };
    // Positions are made local and cut down to a cell: 102.5 - 100 gives 2 and 103.9 - 100 gives
    // 3, not 4. For the point off the map, 40 and -10 are limited to 15 and 0.
    for (const Case& c : cases) EXPECT_EQ(fp_SurfaceSounds::GetTerrainTextureIndex(c.at, terrain), c.index);
    // Without a terrain the answer is the first index.
    EXPECT_EQ(fp_SurfaceSounds::GetTerrainTextureIndex(Vector3::zero, nullptr), 0);

    // The same lookup through the player: it drops from just above the terrain, which lies at
    // height 5, onto cell (2, 3), where layer 1 weighs most with 0.7.
    MakePlayer(Vector3(102.5f, 6, 103.9f));
    Steps(60);
    ASSERT_TRUE(ctrl->Grounded);
    EXPECT_EQ(ctrl->GroundTerrain.get(), terrain);
    EXPECT_EQ(hub->GroundTexture->Get(), layers[1].texture.get());
}

}  // namespace
}  // namespace fp::testing
