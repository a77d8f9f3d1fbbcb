// Animator: parameters, transitions, states, layers, root motion and IK.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

// Builds a small controller anew for each test. Idle (2 s, looping) blends to Shoot over 0.25 s on
// the Fire trigger and cuts to Run when Speed exceeds 0.5; Shoot goes back to Idle at its end. Run
// has no transition out, so a test that enters it stays there until it switches states itself.
class AnimatorTest : public testing::EngineTest {
protected:
    void SetUp() override {
        // Must come first: it resets the runtime that the lines below configure and fill.
        testing::EngineTest::SetUp();
        // A step of 1/8 s is exact in binary, so the tests can count time in whole frames: 4 steps
        // are 0.5 s and 8 are 1 s.
        Runtime::setFrameDelta(0.125f);
        controller = RuntimeAnimatorController::Create("Soldier");
        controller->AddParameter("Fire", AnimatorControllerParameterType::Trigger);
        controller->AddParameter("Speed", AnimatorControllerParameterType::Float);
        controller->AddParameter("Crouch", AnimatorControllerParameterType::Bool);
        controller->AddParameter("Weapon", AnimatorControllerParameterType::Int).defaultInt = 2;
        AnimatorControllerLayer& base = controller->baseLayer();
        // idle and shoot are used again after further AddState calls, so these references have to
        // stay valid while the layer grows.
        AnimatorStateDefinition& idle = base.AddState("Idle", 2.0f);
        idle.loop = true;
        idle.tag = "Calm";
        AnimatorStateDefinition& shoot = base.AddState("Shoot", 0.5f);
        base.AddState("Run", 1.0f).rootVelocity = Vector3(0.0f, 0.0f, 4.0f);
        idle.AddTransition("Shoot").AddCondition(AnimatorConditionMode::If, 0.0f, "Fire").duration = 0.25f;
        idle.AddTransition("Run").AddCondition(AnimatorConditionMode::Greater, 0.5f, "Speed").duration = 0.0f;
        AnimatorStateTransition& back = shoot.AddTransition("Idle");
        // This transition has no condition; reaching normalised time 1.0, the full 0.5 s of Shoot,
        // is enough to take it.
        back.hasExitTime = true;
        back.exitTime = 1.0f;
        back.duration = 0.0f;
        go = GameObject::Create("Soldier");
        animator = go->AddComponent<Animator>();
        // Tests read Idle as the current state before any step, so assigning the controller has to
        // enter the first state at once.
        animator->setRuntimeAnimatorController(controller);
    }

    RuntimeAnimatorController* controller = nullptr;
    GameObject* go = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ATriggerLeadsToTheTargetStateWithinTheTransitionTime) {
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Idle"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag("Calm"));
    Runtime::step(4);  // 0.5 s of a 2 s state
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-5f);

    animator->SetTrigger("Fire");
    // The transition starts during this step, so its 0.25 s are counted over the two steps that
    // follow, not from SetTrigger.
    Runtime::step(1);  // the transition starts
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Shoot"));
    EXPECT_FALSE(animator->GetBool("Fire"));  // consumed
    Runtime::step(2);                         // 0.25 s later it has arrived
    EXPECT_FALSE(animator->IsInTransition(0));
    const AnimatorStateInfo shoot = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(shoot.IsName("Shoot"));
    EXPECT_FLOAT_EQ(shoot.length, 0.5f);
    // Shoot went on during the blend: 0.125 s of 0.5 s, then this frame's step.
    EXPECT_NEAR(shoot.normalizedTime, 0.5f, 1e-5f);
    Runtime::step(1);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f, 1e-5f);
    // Its exit time returns it to Idle at once.
    Runtime::step(2);
    // At 0.25 a frame Shoot goes from 0.75 to its exit time of 1.0 in the first of the two steps,
    // and the zero duration leaves no blend to wait for.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

// Polls the state from Update, as game code would, and keeps the first frame in which it sees Run.
// The value -1 means not seen yet and stops later frames from overwriting the result.
struct WaitsForState : MonoBehaviour {
    Animator* animator = nullptr;
    int seenAtFrame = -1;
    void Update() override {
        if (seenAtFrame < 0 && animator->GetCurrentAnimatorStateInfo(0).IsName("Run")) seenAtFrame = Time::frameCount();
    }
};

TEST_F(AnimatorTest, ConditionsOnParametersAndWaitingCodeSeeTheChange) {
    auto* waiter = go->AddComponent<WaitsForState>();
    // Set before the first step, because Update uses the pointer without a check.
    waiter->animator = animator;
    // Below the 0.5 threshold of the Idle to Run transition, so two steps must leave Idle in
    // place.
    animator->SetFloat("Speed", 0.4f);
    Runtime::step(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    animator->SetFloat("Speed", 1.0f);
    const int frame = Time::frameCount();
    Runtime::step(2);
    // In frame + 1 Update still sees Idle, and the animator switches after it; in frame + 2 Update
    // sees Run.
    EXPECT_EQ(waiter->seenAtFrame, frame + 2);  // switched after Update of the next frame
    // Not set in this test, so the value read is the default given in SetUp.
    EXPECT_EQ(animator->GetInteger("Weapon"), 2);
    animator->SetBool("Crouch", true);
    EXPECT_TRUE(animator->GetBool("Crouch"));
    EXPECT_EQ(animator->parameterCount(), 4);
}

TEST_F(AnimatorTest, PlayAndCrossFadeSwitchStatesDirectly) {
    animator->Play("Run");
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    Runtime::step(2);
    animator->Play("Run");  // already current: keeps its time
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-5f);
    // The hash is of the full path, layer name included. The last argument is a normalised start
    // time, so 0.5 enters Shoot 0.25 s into its 0.5 s.
    animator->Play(Animator::StringToHash("Base Layer.Shoot"), 0, 0.5f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Shoot"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);

    // A normalised duration is a share of the current state: half of 0.5 s is two frames.
    animator->CrossFade("Idle", 0.5f);
    EXPECT_TRUE(animator->IsInTransition(0));
    Runtime::step(1);
    EXPECT_TRUE(animator->IsInTransition(0));
    Runtime::step(1);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    // Created only here, so that the count covers just the three calls below: an unknown state, an
    // unknown parameter and a parameter of another type. Each warns once and none of them throws.
    LogCapture log;
    animator->Play("Fly");
    animator->SetFloat("Missing", 1.0f);
    animator->SetInteger("Speed", 1);  // a float parameter
    EXPECT_EQ(log.count(LogType::Warning), 3);
    EXPECT_TRUE(log.contains(LogType::Warning, "Parameter 'Missing' does not exist."));
}

TEST_F(AnimatorTest, LayersHaveWeightsAndTheBaseLayerIsAlwaysFull) {
    AnimatorControllerLayer& upper = controller->AddLayer("Upper Body");
    upper.AddState("Aim", 1.0f);
    // The layer was added after SetUp gave the controller to the animator; Rebind makes the
    // animator take up the changed layout before layer 1 is used.
    animator->Rebind();
    EXPECT_EQ(animator->layerCount(), 2);
    EXPECT_EQ(animator->GetLayerIndex("Upper Body"), 1);
    EXPECT_EQ(animator->GetLayerName(1), "Upper Body");
    // An added layer starts at weight 0, so it has no influence until a weight is set.
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.0f);
    animator->SetLayerWeight(1, 0.6f);
    // The base layer ignores this and stays at 1, as the check below shows.
    animator->SetLayerWeight(0, 0.2f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.6f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.0f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Upper Body.Aim"));
    // Play with layer -1 finds the state in whichever layer has it.
    animator->Play("Aim", -1, 0.3f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(1).normalizedTime, 0.3f);
    LogCapture log;
    // A layer index out of range answers 0 and logs an error instead of throwing.
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(5), 0.0f);
    EXPECT_EQ(log.count(LogType::Error), 1);
}

// Its OnAnimatorMove takes over the root motion: the animator then leaves the transform alone, and
// this script only sums the movement without applying it.
struct RootMover : MonoBehaviour {
    Animator* animator = nullptr;
    Vector3 total;
    void OnAnimatorMove() override { total += animator->deltaPosition(); }
};

// Sets its IK and look-at targets inside OnAnimatorIK, where the animator accepts them, and
// records the layer of each call.
struct Aims : MonoBehaviour {
    Animator* animator = nullptr;
    std::vector<int> layers;
    void OnAnimatorIK(int layer) override {
        layers.push_back(layer);
        animator->SetIKPosition(AvatarIKGoal::RightHand, {1, 2, 3});
        animator->SetIKPositionWeight(AvatarIKGoal::RightHand, 0.75f);
        animator->SetLookAtPosition({0, 1, 10});
        animator->SetLookAtWeight(1.0f);
    }
};

TEST_F(AnimatorTest, RootMotionMovesTheObjectUnlessScriptsTakeIt) {
    animator->setApplyRootMotion(true);
    animator->Play("Run");
    // A yaw of 90 degrees turns local +z into world +x, so the object reaches x = 4 only if the
    // motion follows its own axes.
    go->transform()->setRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    Runtime::step(8);  // 1 s at 4 units a second along the object's forward (+x)
    EXPECT_NEAR(go->transform()->position().x, 4.0f, 1e-4f);
    EXPECT_NEAR(animator->velocity().x, 4.0f, 1e-4f);

    auto* mover = go->AddComponent<RootMover>();
    mover->animator = animator;
    Runtime::step(8);
    EXPECT_NEAR(go->transform()->position().x, 4.0f, 1e-4f);  // the script took the motion
    // Another 8 steps of 0.125 s at 4 units a second give the script 4 units, while the position
    // keeps its value from before.
    EXPECT_NEAR(mover->total.x, 4.0f, 1e-4f);
}

TEST_F(AnimatorTest, IKTargetsAreSetInOnAnimatorIKAndRecorded) {
    // Changed after the animator took the controller and without a Rebind, so the next step has to
    // read the flag from the controller itself.
    controller->baseLayer().iKPass = true;
    auto* aims = go->AddComponent<Aims>();
    aims->animator = animator;
    LogCapture log;
    animator->SetIKPosition(AvatarIKGoal::LeftFoot, {9, 9, 9});  // outside the callback
    EXPECT_EQ(log.count(LogType::Warning), 1);
    // The call outside the callback is dropped, not stored for later, so the target keeps its zero
    // position.
    EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::LeftFoot), Vector3::zero);
    Runtime::step(1);
    // One step with one layer gives exactly one call; the expected list holds the single element
    // 0.
    EXPECT_EQ(aims->layers, std::vector<int>{0});
    EXPECT_EQ(animator->ikTarget(AvatarIKGoal::RightHand).position, Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 0.75f);
    EXPECT_EQ(animator->lookAt().position, Vector3(0, 1, 10));
    EXPECT_FLOAT_EQ(animator->lookAt().weight, 1.0f);
}

TEST_F(AnimatorTest, SpeedUnscaledTimeAndDisabling) {
    animator->setSpeed(2.0f);
    Runtime::step(4);  // 0.5 s at double speed of a 2 s state
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5f);
    // The reported length is divided by the speed: 2 s at double speed is 1 s.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 1.0f);
    animator->setSpeed(1.0f);
    Time::setTimeScale(0.0f);
    // With the time scale at 0 these steps add nothing in the default update mode.
    Runtime::step(4);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5f);
    animator->setUpdateMode(AnimatorUpdateMode::UnscaledTime);
    // Unscaled time ignores the zero scale: 0.5 s of 2 s adds 0.25 to the 0.5 reached before.
    Runtime::step(4);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f, 1e-5f);
    // Disabling returns the controller to its start unless told to keep the state.
    animator->setEnabled(false);
    animator->setEnabled(true);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

}  // namespace
}  // namespace engine
