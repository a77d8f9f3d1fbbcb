// The body side of a soldier: the navigation-mesh mover, the animation driver and the aim.

#include <gtest/gtest.h>

#include "ai/tactical/AgentAimController.h"
#include "ai/tactical/AgentAnimationDriver.h"
#include "ai/tactical/AgentGun.h"
#include "ai/tactical/AgentNames.h"
#include "ai/tactical/OffMeshLinkMarker.h"
#include "ai/tactical/NavMeshAgentMover.h"
#include "ai/tactical/tests/TacticalFakes.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/log/Debug.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

namespace ai::testing {
namespace {

using engine::Vector3;

// A disabled agent must be left alone by the mover until Resume enables it. The zero distance and
// the failed arrival are checked together, so HasArrived cannot rest on the remaining distance
// alone: a mover that did so would report an arrival it never made.
TEST_F(TacticalTest, ADisabledNavigationAgentTakesNoDestinationAndNeverArrives) {
    engine::GameObject* go = engine::GameObject::Create("walker");
    auto* nav = go->AddComponent<engine::NavMeshAgent>();
    nav->setEnabled(false);
    auto* mover = go->AddComponent<NavMeshAgentMover>();
    mover->Init(go);
    engine::LogCapture log;
    const Vector3 before = nav->destination();
    mover->SetDestination(Vector3(10, 0, 10));
    EXPECT_EQ(nav->destination(), before);
    EXPECT_EQ(log.count(), 0) << "not even asked";
    EXPECT_FLOAT_EQ(mover->RemainingDistance(), 0.0f);
    EXPECT_FALSE(mover->HasArrived());
    EXPECT_FALSE(mover->IsOnOffMeshLink());
    mover->Resume();
    EXPECT_TRUE(nav->enabled());
    mover->Stop();
    EXPECT_FALSE(nav->enabled());

    // The velocity estimate follows the body, and holds while time stands still.
    engine::Runtime::step();
    // The step before this gives the estimate a starting position. The body then moves 1 m in one
    // step, so the speed is 1 divided by the step's length; a step of 0.02 s would give 50 m/s.
    go->transform()->setPosition(Vector3(0, 0, 1));
    engine::Runtime::step();
    EXPECT_NEAR(mover->Velocity().z, 1.0f / engine::Time::deltaTime(), 0.01f);
    const Vector3 held = mover->Velocity();
    // With the time scale at zero no time passes between steps, so a distance divided by time has
    // no meaning. The 4 m jump that follows must leave the earlier estimate as it was, even after
    // three steps.
    engine::Time::setTimeScale(0.0f);
    go->transform()->setPosition(Vector3(0, 0, 5));
    engine::Runtime::step(3);
    EXPECT_EQ(mover->Velocity(), held);

    engine::LogCapture missing;
    engine::GameObject* bare = engine::GameObject::Create("bare");
    auto* lone = bare->AddComponent<NavMeshAgentMover>();
    lone->Init(bare);
    EXPECT_TRUE(missing.contains(engine::LogType::Warning, "has no NavMeshAgent"));
    // Without an agent the mover only warns, so its queries must still answer. False keeps a
    // behaviour from taking the lack of an agent for an arrival.
    EXPECT_FALSE(lone->HasArrived());
}

// SetUp leaves the soldier built but not yet woken, and each test calls Wake itself. That gap is
// where a test adds animator parameters, a gun or core settings that have to be there when Awake
// runs.
class DriverTest : public TacticalTest {
protected:
    void SetUp() override {
        TacticalTest::SetUp();
        controller = engine::RuntimeAnimatorController::Create("soldier");
        // Only the two movement floats and the alerted bool are declared here. Tests of sprinting,
        // cover or evading add their own parameters and then assign the controller to the animator
        // again.
        controller->AddParameter(std::string(names::kForward), engine::AnimatorControllerParameterType::Float);
        controller->AddParameter(std::string(names::kSideways), engine::AnimatorControllerParameterType::Float);
        controller->AddParameter(std::string(names::kAlerted), engine::AnimatorControllerParameterType::Bool);
        controller->baseLayer().AddState("Idle", 1.0f);
        soldier = MakeSoldier();
        engine::GameObject* bodyObject = engine::GameObject::Create("body");
        bodyObject->transform()->SetParent(soldier.object->transform());
        // This local offset matters after Awake too: the driver detaches the body, then keeps it
        // 0.5 m above the root in world space. Positions expected later carry this 0.5 in y.
        bodyObject->transform()->setLocalPosition(Vector3(0, 0.5f, 0));
        animator = bodyObject->AddComponent<engine::Animator>();
        animator->setRuntimeAnimatorController(controller);
        driver = soldier.object->AddComponent<AgentAnimationDriver>();
        driver->Agent = soldier.core;
        driver->Body = bodyObject->transform();
        driver->Animator = animator;
        // Core and driver refer to each other, so both links are set before Wake.
        soldier.core->AnimationDriver = driver;
    }
    // The angle of the body's facing from the world's forward, about up.
    float BodyYaw() const {
        // The result is signed and lies between -180 and 180, positive to the right. A half turn
        // can come out near either end, which callers have to allow for.
        return Vector3::SignedAngle(Vector3::forward, driver->Body->forward(), Vector3::up);
    }

    engine::RuntimeAnimatorController* controller = nullptr;
    Soldier soldier;
    engine::Animator* animator = nullptr;
    AgentAnimationDriver* driver = nullptr;
};

TEST_F(DriverTest, RunningStraightAtRunSpeedDrivesForwardToOneAndSidewaysToZero) {
    engine::LogCapture log;
    Wake(soldier);
    EXPECT_EQ(driver->Body->parent(), nullptr) << "detached in Awake";
    EXPECT_FLOAT_EQ(driver->SpeedScale, 5.0f);
    // A velocity of 5 straight along the root's forward, divided by the SpeedScale of 5, gives 1
    // forward and 0 sideways. Setting it does not move the root, which is why the body is still
    // expected above the origin after two seconds.
    soldier.mover->velocity = Vector3(0, 0, 5);
    engine::Runtime::runFor(2.0f);
    EXPECT_NEAR(animator->GetFloat(names::kForward), 1.0f, 0.01f);
    EXPECT_NEAR(animator->GetFloat(names::kSideways), 0.0f, 0.01f);
    EXPECT_EQ(driver->Body->position(), Vector3(0, 0.5f, 0)) << "the body follows the root with its offset";
    EXPECT_EQ(log.count(engine::LogType::Warning), 0) << "every kind the soldier asks for is built";
}

TEST_F(DriverTest, SprintNeedsTheAnimatorsSprintParameter) {
    Wake(soldier);
    driver->StartSprint();
    EXPECT_FALSE(driver->IsSprinting());
    controller->AddParameter(std::string(names::kSprint), engine::AnimatorControllerParameterType::Bool);
    // The soldier is already awake when the parameter appears. The second StartSprint has to
    // succeed, so the driver cannot rely on a parameter list taken once in Awake.
    animator->setRuntimeAnimatorController(controller);
    driver->StartSprint();
    EXPECT_TRUE(driver->IsSprinting());
    EXPECT_TRUE(animator->GetBool(names::kSprint));
    driver->StopSprint();
    EXPECT_FALSE(driver->IsSprinting());
}

TEST_F(DriverTest, ATargetNearTheRootsFacingIsStrafedAndOneFarOffTurnsTheBody) {
    Wake(soldier);
    engine::Runtime::step();
    soldier.core->Alert();
    EXPECT_TRUE(animator->GetBool(names::kAlerted));
    struct Case {
        float bearing;  // degrees from the root's forward, to the right
        float bodyYaw;
    } cases[] = {{30.0f, 0.0f}, {100.0f, 100.0f}, {-100.0f, -100.0f}, {160.0f, 180.0f}};
    for (const Case& c : cases) {
        // Turning (0, 0, 20) about up puts the target 20 m away on the wanted bearing. For 100
        // degrees that is about (19.7, 0, -3.5), to the right and slightly behind.
        const Vector3 at = engine::Quaternion::Euler(0, c.bearing, 0) * Vector3(0, 0, 20);
        soldier.core->SetTarget(MakePoint(at, "enemy"), nullptr);
        // Each case starts with the body facing forward; otherwise the yaw reached in the previous
        // case would carry over into the strafing or turning of the next.
        driver->Body->setRotation(engine::Quaternion::identity);
        engine::Runtime::runFor(3.0f);
        float yaw = BodyYaw();
        // A half turn may be measured as -179.9, which is the same facing as 180.1. Adding 360
        // lets it be compared with 180.
        if (c.bodyYaw == 180.0f && yaw < 0.0f) yaw += 360.0f;
        EXPECT_NEAR(yaw, c.bodyYaw, 1.0f) << "target at " << c.bearing;
    }
}

TEST_F(DriverTest, CoverBoolsFollowThePoseAndFiringFromItStopsTheGunAfterThePeek) {
    for (const char* name : {"InCover", "CoverCrouch", "CoverCentre", "CoverRight", "CoverLeft"})
        controller->AddParameter(name, engine::AnimatorControllerParameterType::Bool);
    animator->setRuntimeAnimatorController(controller);
    auto* gun = soldier.object->AddComponent<AgentGun>();
    driver->Gun = gun;
    Wake(soldier);
    soldier.core->InCover = true;
    // The body stands at (0, 0.5, 0), so this cover is 0.5 m away and the later one, at z 2, is 2
    // m away. Matching the height of 0.5 keeps the difference purely horizontal.
    soldier.core->CoverPosition = Vector3(0, 0.5f, 0.5f);
    engine::Runtime::step();
    EXPECT_TRUE(animator->GetBool(names::kInCover)) << "the body is within 1 m of its cover";
    soldier.core->CoverPosition = Vector3(0, 0.5f, 2);
    engine::Runtime::step();
    EXPECT_FALSE(animator->GetBool(names::kInCover));

    driver->SetCoverPose(Vector3::forward, -1);
    soldier.core->CoverPosition = Vector3(0, 0.5f, 0);
    // The burst is already running when the pose is first applied, so the next step lets the gun
    // fire. The 0.6 s that follow outlast the peek, and the driver then takes canFire away
    // although inBurst was never cleared here.
    gun->inBurst = true;
    engine::Runtime::step();
    EXPECT_TRUE(animator->GetBool(names::kCoverCrouch));
    EXPECT_TRUE(animator->GetBool(names::kCoverLeft));
    EXPECT_FALSE(animator->GetBool(names::kCoverRight));
    EXPECT_TRUE(gun->canFire);
    engine::Runtime::runFor(0.6f);
    EXPECT_FALSE(gun->canFire) << "peeking ends after CoverPeekDelay";
    driver->ClearCoverPose();
    EXPECT_FALSE(driver->CoverPoseActive);
}

TEST_F(DriverTest, ALinkIsCrossedAlongItsPathAndTheTraversalEndsWithIt) {
    soldier.core->AnimatedLinks = true;
    engine::GameObject* link = engine::GameObject::Create("ledge");
    // The link stays inactive while its end and kind are filled in, so that the marker wakes with
    // complete data.
    link->SetActive(false);
    link->transform()->setPosition(Vector3(0, 0, 1));
    auto* marker = link->AddComponent<OffMeshLinkMarker>();
    marker->endTransform = MakePoint(Vector3(0, 0, 6), "ledge end");
    marker->linkKind = 1;
    link->SetActive(true);
    Wake(soldier);
    engine::Runtime::step();
    soldier.mover->onLink = true;
    engine::Runtime::step();
    ASSERT_TRUE(soldier.core->TraversingLink);
    EXPECT_TRUE(driver->PlayingLink);
    // The first leg leads to the near end of the link at z 1, although the marker's endTransform
    // lies at z 6. The x and z come from the marker and the y from the body.
    EXPECT_EQ(driver->LinkEnd, Vector3(0, 0.5f, 1)) << "the marker's start, at the body's height";
    // The mover stops reporting the link while the driver is still playing it. The traversal must
    // run on regardless, and no second one may start afterwards, so the completed count stays at
    // 1.
    soldier.mover->onLink = false;
    engine::Runtime::runFor(0.15f);
    EXPECT_TRUE(driver->LinkMoving);
    engine::Runtime::runFor(1.0f);
    EXPECT_FALSE(driver->PlayingLink);
    EXPECT_FALSE(soldier.core->TraversingLink);
    EXPECT_EQ(soldier.mover->linksCompleted, 1);
}

TEST_F(DriverTest, AFreeEvadeRunsItsTimeThenPutsTheRootAtTheBody) {
    controller->AddParameter(std::string(names::kEvade), engine::AnimatorControllerParameterType::Trigger);
    animator->setRuntimeAnimatorController(controller);
    Wake(soldier);
    engine::Runtime::step();
    soldier.core->Alert();
    soldier.core->Evade();
    ASSERT_TRUE(soldier.core->Acting);
    engine::Runtime::runFor(0.3f);
    EXPECT_TRUE(soldier.mover->stopped);
    EXPECT_FALSE(driver->TurningEnabled);
    driver->Body->setPosition(Vector3(0, 0.5f, -2));  // the evade animation carried the body back
    // The evade has now run a little over 1.3 s of its 1.5 s. The 0.4 s further down bring it to
    // about 1.7 s, past the end.
    engine::Runtime::runFor(1.0f);
    EXPECT_TRUE(soldier.core->Acting) << "the evade lasts 1.5 s";
    soldier.core->ThrowGrenade(nullptr, nullptr, Vector3::zero);
    EXPECT_TRUE(soldier.core->Acting) << "no throw during an evade";
    engine::Runtime::runFor(0.4f);
    EXPECT_FALSE(soldier.core->Acting);
    EXPECT_FALSE(soldier.mover->stopped);
    // The root takes the body's whole position, height included: its y goes from 0 to 0.5 and its
    // z to -2.
    EXPECT_EQ(soldier.object->transform()->position(), Vector3(0, 0.5f, -2));
}

TEST_F(TacticalTest, AnAimAxisPastItsLimitSnapsToZero) {
    engine::GameObject* bone = engine::GameObject::Create("spine");
    engine::GameObject* gun = engine::GameObject::Create("gun");
    gun->transform()->SetParent(bone->transform());
    // A controller added to an active object checks for its bone at once and disables itself
    // without one, as the end of this test shows. The object therefore stays inactive until bone,
    // gun and limits are set.
    bone->SetActive(false);
    auto* aim = bone->AddComponent<AgentAimController>();
    aim->bone = bone->transform();
    aim->gunForward = gun->transform();
    aim->angleLimits = Vector3(90, 60, 90);
    bone->SetActive(true);
    struct Case {
        Vector3 target;
        float yaw;
    } cases[] = {{Vector3(10, 0, 10), 45.0f}, {Vector3(10, 0, -10), 0.0f}, {Vector3(-10, 0, 2), 0.0f}};
    for (const Case& c : cases) {
        bone->transform()->setRotation(engine::Quaternion::identity);
        aim->SetTarget(MakePoint(c.target, "enemy"));
        aim->Activate();
        engine::Runtime::step();
        EXPECT_NEAR(aim->localEuler.y, c.yaw, 0.01f) << c.target.x << ", " << c.target.z;
    }

    // Released, the bone eases back from where it last aimed.
    aim->SetTarget(MakePoint(Vector3(10, 0, 10), "enemy"));
    bone->transform()->setRotation(engine::Quaternion::identity);
    engine::Runtime::runFor(2.0f);
    const float aimedYaw = bone->transform()->eulerAngles().y;
    EXPECT_NEAR(aimedYaw, 45.0f, 1.0f);
    aim->Deactivate();
    // The pose is put back to zero before the step, so a yaw left over from aiming cannot explain
    // the result. A value between 1 and the aimed yaw must come from the angle the controller
    // remembers.
    bone->transform()->setRotation(engine::Quaternion::identity);  // the animation's pose
    engine::Runtime::step();
    const float easing = bone->transform()->eulerAngles().y;
    EXPECT_GT(easing, 1.0f);
    EXPECT_LT(easing, aimedYaw);

    engine::LogCapture log;
    auto* boneless = engine::GameObject::Create("no bone")->AddComponent<AgentAimController>();
    EXPECT_FALSE(boneless->enabled());
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "has no bone"));
}

}  // namespace
}  // namespace ai::testing
