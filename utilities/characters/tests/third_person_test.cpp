// The third-person character with its two drivers, and the rolling ball.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjection.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"
#include "utilities/characters/tests/CharacterScene.h"
#include "utilities/UtilityNames.h"
#include "utilities/characters/RollingBall.h"
#include "utilities/characters/ThirdPersonMover.h"
#include "utilities/input/VirtualInputManager.h"

namespace utilities::testing {

// Calls Move once per physics step with a fixed wish, as a driver does.
class FixedMoveDriver : public engine::MonoBehaviour {
public:
    // Looks the mover up in each step and does nothing without one. The gravity test relies on
    // Move being called in every physics step.
    void FixedUpdate() override {
        if (auto* mover = GetComponent<ThirdPersonMover>()) mover->Move(wish, crouch, jump);
    }
    engine::Vector3 wish;
    bool crouch = false, jump = false;
};

// Counts the ball's physics steps within the last frame.
class StepCounter : public engine::MonoBehaviour {
public:
    // Nothing in the class clears the count, so a test sets it to 0 just before the frame it wants
    // to measure.
    void FixedUpdate() override { ++steps; }
    int steps = 0;
};

namespace {

using engine::GameObject;
using engine::Vector3;
using VIM = VirtualInputManager;

// Builds the smallest controller the mover can work with: the parameters under the shared names,
// the grounded state that jumping depends on, and a second state in which a jump must be refused.
engine::RuntimeAnimatorController* CharacterController() {
    auto* controller = engine::RuntimeAnimatorController::Create("Character");
    using T = engine::AnimatorControllerParameterType;
    for (auto name : {names::kAnimForward, names::kAnimTurn, names::kAnimVertical, names::kAnimJumpLeg})
        controller->AddParameter(std::string(name), T::Float);
    for (auto name : {names::kAnimCrouch, names::kAnimOnGround}) controller->AddParameter(std::string(name), T::Bool);
    controller->baseLayer().AddState(std::string(names::kAnimGroundedState), 1.0f).loop = true;
    controller->baseLayer().AddState("Airborne", 1.0f);
    return controller;
}

class ThirdPersonTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // One physics step per frame, so a run time translates directly into a number of steps.
        engine::Runtime::setFrameDelta(engine::Time::fixedDeltaTime());
        Box("Floor", Vector3(0, -0.5f, 0), Vector3(30, 1, 30));
    }
    ThirdPersonMover* Character(Vector3 feet = Vector3::zero) {
        GameObject* go = GameObject::Create("Character");
        go->transform()->setPosition(feet);
        auto* capsule = go->AddComponent<engine::CapsuleCollider>();
        capsule->setHeight(1.6f);
        // The centre is at half the height, so the capsule's bottom is at the transform. Unlike in
        // the motor tests, the position is that of the feet.
        capsule->setCenter(Vector3(0, 0.8f, 0));
        capsule->setRadius(0.3f);
        go->AddComponent<engine::Rigidbody>();
        go->AddComponent<engine::Animator>()->setRuntimeAnimatorController(CharacterController());
        auto* mover = go->AddComponent<ThirdPersonMover>();
        // The probe starts 0.1 above the feet; a little longer than that finds the floor they rest on.
        mover->groundCheckDistance = 0.2f;
        return mover;
    }
};

TEST_F(ThirdPersonTest, MoveIsCappedAtUnitLengthAndTurnsTowardTheWish) {
    ThirdPersonMover* mover = Character();
    engine::Runtime::runFor(0.3f);
    struct Case {
        Vector3 move;
        float forward, turn;
    };
    const float quarter = engine::Mathf::PI / 2.0f;
    // An input of length 2 is cut to 1, while 0.5 stays as it is. The sideways input has no
    // forward part and asks for a quarter turn, PI / 2 in radians. No input gives 0 for both.
    for (const Case c : {Case{Vector3(0, 0, 2), 1.0f, 0.0f}, Case{Vector3(0, 0, 0.5f), 0.5f, 0.0f},
                         Case{Vector3(3, 0, 0), 0.0f, quarter}, Case{Vector3::zero, 0.0f, 0.0f}}) {
        // The wish is in world space and the amounts are relative to the character, so each case
        // has to start facing +z again.
        mover->transform()->setRotation(engine::Quaternion::identity);
        mover->Move(c.move, false, false);
        ASSERT_TRUE(mover->grounded());
        EXPECT_NEAR(mover->forwardAmount(), c.forward, 1e-4f) << c.move.x << "," << c.move.z;
        EXPECT_NEAR(mover->turnAmount(), c.turn, 1e-4f) << c.move.x << "," << c.move.z;
    }
}

TEST_F(ThirdPersonTest, JumpsOnlyUncrouchedFromTheGroundedState) {
    ThirdPersonMover* mover = Character();
    engine::Runtime::runFor(0.3f);
    auto* body = mover->GetComponent<engine::Rigidbody>();
    auto* animator = mover->GetComponent<engine::Animator>();
    mover->Move(Vector3::zero, true, true);
    EXPECT_LT(body->velocity().y, 1.0f) << "no jump with crouch held";
    EXPECT_TRUE(mover->grounded());
    // Stands up again, so that the next refusal is due to the animator state and not to the
    // crouch.
    mover->Move(Vector3::zero, false, false);

    animator->Play("Airborne");
    // The animator needs a frame to enter the state before Move can see it.
    engine::Runtime::step();
    mover->Move(Vector3::zero, false, true);
    EXPECT_LT(body->velocity().y, 1.0f) << "no jump outside the grounded state";

    animator->Play(names::kAnimGroundedState);
    engine::Runtime::step();
    mover->Move(Vector3::zero, false, true);
    // No physics step lies between the call and this check, so gravity has not yet changed the
    // value and it can be compared exactly.
    EXPECT_FLOAT_EQ(body->velocity().y, 12.0f);
    EXPECT_FALSE(mover->grounded());
    EXPECT_FALSE(animator->applyRootMotion());
}

TEST_F(ThirdPersonTest, CrouchHalvesTheCapsuleUntilTheHeadIsClear) {
    ThirdPersonMover* mover = Character();
    engine::Runtime::runFor(0.3f);
    auto* capsule = mover->GetComponent<engine::CapsuleCollider>();
    mover->Move(Vector3::zero, true, false);
    EXPECT_FLOAT_EQ(capsule->height(), 0.8f);
    // Height and centre are halved together: 0.4 - 0.8 / 2 = 0, so the bottom stays at the feet
    // and the character neither sinks nor floats.
    EXPECT_EQ(capsule->center(), Vector3(0, 0.4f, 0));
    mover->Move(Vector3::zero, true, false);
    EXPECT_FLOAT_EQ(capsule->height(), 0.8f) << "not halved again";

    // The underside is at 1.5 - 0.25 = 1.25, above the crouched height of 0.8 and below the
    // standing height of 1.6.
    engine::BoxCollider* ceiling = Box("Ceiling", Vector3(0, 1.5f, 0), Vector3(4, 0.5f, 4));
    // Repeated calls show that the crouch lasts as long as the ceiling is there, not just for the
    // first call without the crouch input.
    for (int i = 0; i < 3; ++i) {
        mover->Move(Vector3::zero, false, false);
        EXPECT_TRUE(mover->crouching());
        EXPECT_FLOAT_EQ(capsule->height(), 0.8f) << "still halved under the ceiling";
    }
    // Removed at once, because the next Move checks the headroom without a frame in between.
    engine::Object::DestroyImmediate(ceiling->gameObject());
    mover->Move(Vector3::zero, false, false);
    EXPECT_FALSE(mover->crouching());
    EXPECT_FLOAT_EQ(capsule->height(), 1.6f);
    EXPECT_EQ(capsule->center(), Vector3(0, 0.8f, 0));
}

TEST_F(ThirdPersonTest, AirborneGravityIsScaledByItsMultiplier) {
    float gained[2] = {};
    int i = 0;
    for (float multiplier : {1.0f, 2.0f}) {
        // The reset also removes the floor from SetUp, and it is left out here so that the
        // character only falls. The frame length has to be set again.
        engine::Runtime::reset();
        engine::Runtime::setFrameDelta(engine::Time::fixedDeltaTime());
        ThirdPersonMover* mover = Character(Vector3(0, 50, 0));
        mover->gravityMultiplier = multiplier;
        mover->gameObject()->AddComponent<FixedMoveDriver>();
        engine::Runtime::runFor(0.1f);
        auto* body = mover->GetComponent<engine::Rigidbody>();
        // Measured after 0.1 seconds, so that the start of the fall does not count. Falling speeds
        // are negative, which makes before minus after the speed gained.
        const float before = body->velocity().y;
        engine::Runtime::runFor(0.5f);
        gained[i++] = before - body->velocity().y;
    }
    EXPECT_NEAR(gained[0], 9.81f * 0.5f, 0.3f);
    // Half a second gives about 4.9 units per second at multiplier 1 and about 9.8 at 2. The ratio
    // can be held to a tighter tolerance than the absolute gain.
    EXPECT_NEAR(gained[1] / gained[0], 2.0f, 0.05f);
}

TEST_F(ThirdPersonTest, AgentDriverStandsStillWithinStoppingDistanceOrWithoutATarget) {
    // Built from the floor that SetUp made, and before the agent is added, as an agent needs a
    // mesh to stand on.
    ASSERT_TRUE(engine::NavMeshBuilder::BuildNavMeshFromScene());
    ThirdPersonMover* mover = Character(Vector3(0, 0, 0));
    auto* agent = mover->gameObject()->AddComponent<engine::NavMeshAgent>();
    agent->setStoppingDistance(2.0f);
    auto* driver = mover->gameObject()->AddComponent<ThirdPersonAgentDriver>();
    engine::Runtime::runFor(0.2f);
    EXPECT_EQ(driver->agent(), agent);
    EXPECT_EQ(driver->character(), mover);
    // The mover does the turning, so the driver takes rotation away from the agent; otherwise both
    // would turn the character.
    EXPECT_FALSE(agent->updateRotation());
    EXPECT_EQ(mover->forwardAmount(), 0.0f) << "no target: no move";

    GameObject* target = GameObject::Create("Target");
    // A distance of 1.5 lies within the stopping distance of 2, so the character should not move
    // at all.
    target->transform()->setPosition(Vector3(0, 0, 1.5f));
    driver->SetTarget(target->transform());
    engine::Runtime::runFor(0.3f);
    EXPECT_EQ(mover->forwardAmount(), 0.0f) << agent->remainingDistance();
    EXPECT_EQ(mover->turnAmount(), 0.0f) << "turns no further";

    // Only the target's transform moves and SetTarget is not called again, so the driver must read
    // the target's position anew as it runs.
    target->transform()->setPosition(Vector3(0, 0, 8));
    engine::Runtime::runFor(0.3f);
    EXPECT_GT(mover->forwardAmount(), 0.1f) << "beyond stopping distance it follows";
}

TEST_F(ThirdPersonTest, UserInputMovesRelativeToTheFlattenedCamera) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    // The camera is tagged and in place before the input component is added, so it can be found as
    // the main camera.
    cameraObject->setTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->transform()->setRotation(engine::Quaternion::Euler(30, 90, 0));  // looking down along +x
    ThirdPersonMover* mover = Character();
    auto* input = mover->gameObject()->AddComponent<ThirdPersonUserInput>();
    VIM::SetAxisValue(names::kVertical, 1.0f);
    engine::Runtime::runFor(0.1f);
    // Looking 30 degrees down, the camera's forward has only cos 30 = 0.866 along x and a part
    // pointing down. An x of 1 and a y of 0 show that it is flattened and brought back to unit
    // length.
    EXPECT_NEAR(input->moveVector().x, 1.0f, 1e-4f);
    EXPECT_NEAR(input->moveVector().y, 0.0f, 1e-4f);
    engine::InputInjection::PressKey(names::kCrouchKey);
    engine::Runtime::runFor(0.1f);
    EXPECT_TRUE(mover->crouching());
}

// --- rolling ball ---

class RollingBallTest : public ThirdPersonTest {
protected:
    RollingBall* Ball(Vector3 at) {
        GameObject* go = GameObject::Create("Ball");
        go->transform()->setPosition(at);
        go->AddComponent<engine::SphereCollider>();
        go->AddComponent<engine::Rigidbody>();
        auto* ball = go->AddComponent<RollingBall>();
        go->AddComponent<RollingBallInput>();
        return ball;
    }
};

TEST_F(RollingBallTest, JumpsOnceAFrameAndOnlyNearTheGround) {
    // Must exist before the ball is built, because the warning about the missing main camera comes
    // while its components are being added.
    engine::LogCapture log;
    RollingBall* ball = Ball(Vector3(0, 0.5f, 0));
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "main camera"));
    auto* body = ball->GetComponent<engine::Rigidbody>();
    auto* counter = ball->gameObject()->AddComponent<StepCounter>();
    engine::Runtime::runFor(0.5f);
    EXPECT_FLOAT_EQ(body->maxAngularVelocity(), 25.0f);

    VIM::PressButton(names::kJump);
    engine::Runtime::step();  // Update takes the request; the next frame's steps use it
    // Three physics steps now fall into one frame. The request taken by Update must be spent in
    // the first of them, or each step would jump again.
    engine::Runtime::setFrameDelta(engine::Time::fixedDeltaTime() * 3.0f);
    counter->steps = 0;
    engine::Runtime::step();
    ASSERT_GE(counter->steps, 2) << "several physics steps in this frame";
    EXPECT_GT(body->velocity().y, 1.0f);
    // Gravity takes a little off the 2 during the frame, while a second impulse would bring the
    // speed close to 4.
    EXPECT_LT(body->velocity().y, 2.0f + 0.01f) << "one impulse of 2, not one per step";
    VIM::ReleaseButton(names::kJump);

    engine::Runtime::setFrameDelta(engine::Time::fixedDeltaTime());
    // Five units up there is no floor within reach. The velocity is cleared so that any upward
    // speed afterwards could only come from a jump.
    ball->transform()->setPosition(Vector3(0, 5, 0));
    body->setVelocity(Vector3::zero);
    engine::Runtime::step();
    ball->Move(Vector3::zero, true);
    EXPECT_LE(body->velocity().y, 0.0f) << "no ground within a unit: no jump";
}

TEST_F(RollingBallTest, RollsAlongUnitDirectionsAndIdlesWithoutInput) {
    RollingBall* ball = Ball(Vector3(0, 0.5f, 0));
    auto* input = ball->GetComponent<RollingBallInput>();
    auto* body = ball->GetComponent<engine::Rigidbody>();
    engine::Runtime::runFor(0.5f);
    EXPECT_EQ(input->moveDirection(), Vector3::zero);
    EXPECT_LT(body->angularVelocity().magnitude(), 1e-3f) << "no input, no torque";

    VIM::SetAxisValue(names::kHorizontal, 1.0f);
    VIM::SetAxisValue(names::kVertical, 1.0f);
    engine::Runtime::step();
    // Both axes at 1 make a vector of length 1.414, which is scaled back to 1 so that diagonals
    // are no faster.
    EXPECT_NEAR(input->moveDirection().magnitude(), 1.0f, 1e-5f);
    engine::Runtime::runFor(1.0f);
    const Vector3 p = ball->transform()->position();
    // Both axes are checked because a torque applied along the input, instead of at right angles
    // to it, would roll the ball sideways and make one of the two negative.
    EXPECT_GT(p.x, 0.2f);
    EXPECT_GT(p.z, 0.2f) << "rolls along the input, not across it";
}

}  // namespace
}  // namespace utilities::testing
