// The player character motor on the engine's character controller.

#include <algorithm>
#include <cmath>
#include <vector>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"
#include "utilities/characters/tests/CharacterScene.h"
#include "utilities/characters/PlayerCharacterMotor.h"

namespace utilities::testing {

// Counts the motor's messages.
class MotorListener : public engine::MonoBehaviour {
public:
    // The handlers are registered under their names, which is how a message sent by name finds
    // them. The counters are plain fields and stay out of the reflection data.
    static void Describe(engine::reflection::ClassBuilder<MotorListener, engine::MonoBehaviour>& c) {
        c.method("OnBeganFalling", &MotorListener::OnBeganFalling);
        c.method("OnTouchedDown", &MotorListener::OnTouchedDown);
        c.method("OnJumpLaunched", &MotorListener::OnJumpLaunched);
        c.method("OnVelocityImposed", &MotorListener::OnVelocityImposed);
    }
    void OnBeganFalling() { ++fell; }
    void OnTouchedDown() { ++landed; }
    void OnJumpLaunched() { ++launched; }
    void OnVelocityImposed() { ++imposed; }
    // Running totals that nothing resets, so the tests compare accumulated numbers, such as landed
    // going from 1 to 2 after a second landing.
    int fell = 0, landed = 0, launched = 0, imposed = 0;
};

namespace {

using engine::GameObject;
using engine::Vector3;

// Gives the motor tests a floor whose top is at y = 0, one fixed step per frame and a listener
// beside the motor. Tests either let whole frames run or write the motor's state and call one of
// its methods directly, so that no frame comes in between.
class MotorTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        OneFixedStepPerFrame();
        // Centre -0.5 and height 1 put the top at y = 0, so the height of the feet is the height
        // above the floor. The edges lie 20 units from the origin.
        floor = Box("Floor", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
    }
    // A 2-high capsule whose feet are at `feet`.
    PlayerCharacterMotor* Character(Vector3 feet = Vector3::zero) {
        GameObject* go = GameObject::Create("Character");
        // The transform is the capsule's middle, one unit above the feet. A character standing on
        // the floor therefore reads y = 1, the number the height checks start from.
        go->transform()->setPosition(feet + Vector3(0, 1.0f, 0));
        go->AddComponent<engine::CharacterController>();
        // The fixture's pointer is overwritten with each call, so it belongs to the character made
        // last.
        listener = go->AddComponent<MotorListener>();
        return go->AddComponent<PlayerCharacterMotor>();
    }
    // Each frame then runs exactly one fixed step.
    static void OneFixedStepPerFrame() { engine::Runtime::setFrameDelta(engine::Time::fixedDeltaTime()); }
    // Leaves out the vertical part, so that falling or being pressed to the ground does not count
    // as walking speed.
    static float Horizontal(Vector3 v) { return Vector3(v.x, 0, v.z).magnitude(); }

    engine::BoxCollider* floor = nullptr;
    MotorListener* listener = nullptr;
};

TEST_F(MotorTest, SpeedLimitsFormAnEllipseAndIgnoreTheInputsLength) {
    PlayerCharacterMotor* motor = Character();
    struct Case {
        float forward, sideways, backward;
        Vector3 direction;
        float expected;
    };
    const float d = std::sqrt(0.5f);
    // Equal limits turn the ellipse into a circle, so the diagonal also gives 10. The input of
    // length 0.3 gives 10 and not 3, because only its direction counts. A zero direction, or a
    // zero limit along the direction asked for, must give 0.
    const Case cases[] = {
        {10, 5, 2, Vector3::forward, 10},   {10, 5, 2, Vector3::right, 5},     {10, 5, 2, Vector3::back, 2},
        {10, 10, 10, Vector3(d, 0, d), 10}, {10, 10, 10, Vector3(0.3f, 0, 0), 10}, {10, 10, 10, Vector3::zero, 0},
        {10, 0, 2, Vector3::forward, 0},    {0, 5, 2, Vector3::forward, 0},    {0, 5, 2, Vector3::left, 5},
    };
    for (const Case& c : cases) {
        motor->move.forwardSpeedLimit = c.forward;
        motor->move.sidewaysSpeedLimit = c.sideways;
        motor->move.backwardSpeedLimit = c.backward;
        const float s = motor->SpeedLimitInDirection(c.direction);
        // Zero limits and the zero direction are the inputs where a division by zero could turn
        // the result into NaN.
        EXPECT_FALSE(std::isnan(s));
        EXPECT_NEAR(s, c.expected, 1e-4f) << c.forward << "/" << c.sideways << "/" << c.backward << " along "
                                          << c.direction.x << "," << c.direction.z;
    }
}

TEST_F(MotorTest, WalksAtItsLimitOnLevelGroundAndHalvesUpA45DegreeSlope) {
    PlayerCharacterMotor* motor = Character();
    motor->moveInput = Vector3::forward;
    // At 10 units a second this covers at most 15 units, and the floor reaches 20, so the
    // character is still on it when the checks run.
    engine::Runtime::runFor(1.5f);
    EXPECT_TRUE(motor->IsOnGround());
    EXPECT_NEAR(Horizontal(motor->move.currentVelocity), 10.0f, 0.05f) << "a unit input walks at the limit";
    EXPECT_NEAR(motor->transform()->position().y, 1.0f, 0.1f);

    struct Case {
        float slopeDegrees, factor;
    };
    for (const Case c : {Case{45, 0.5f}, Case{-45, 1.0f}, Case{-80, 1.0f}, Case{0, 1.0f}}) {
        const float r = c.slopeDegrees * engine::Mathf::Deg2Rad;
        // The slope is taken from the direction of the current velocity, not from the floor. For
        // 45 degrees that is about (0, 2.12, 2.12), and the target drops from 10 to 5. Downhill
        // and level directions keep the full 10.
        motor->move.currentVelocity = Vector3(0, std::sin(r), std::cos(r)) * 3.0f;
        EXPECT_NEAR(motor->TargetGroundVelocity().magnitude(), 10.0f * c.factor, 1e-3f) << c.slopeDegrees;
    }
    // The last velocity, (0, 0, 3), is still set here, so the zero target comes from the missing
    // input alone.
    motor->moveInput = Vector3::zero;
    EXPECT_EQ(motor->TargetGroundVelocity(), Vector3::zero);
}

TEST_F(MotorTest, TapLaunchesAtRootTwentyAndAHeldJumpCancelsGravityForItsHoldTime) {
    PlayerCharacterMotor* motor = Character();
    // Lets the character settle on the ground first, since a jump needs it.
    engine::Runtime::runFor(0.2f);
    EXPECT_NEAR(motor->LaunchSpeedForHeight(motor->jump.tapHeight), std::sqrt(20.0f), 1e-5f);
    motor->jumpInput = true;
    engine::Runtime::step();
    ASSERT_TRUE(motor->JumpUnderWay());
    const float takeOff = motor->jump.takeOffTime;
    EXPECT_NEAR(motor->move.currentVelocity.y, std::sqrt(20.0f), 0.05f);
    // Climbing at a steady 4.472 units a second, the hold covers 4.1 units in 4.1 / 4.472 = 0.917
    // seconds. It is counted from take-off, not from the press.
    const float holdEnd = takeOff + 4.1f / std::sqrt(20.0f);
    EXPECT_NEAR(holdEnd - takeOff, 0.917f, 0.001f);
    // Stops 0.05 seconds early, so that no step near the end of the hold, where gravity sets in
    // again, is held to the constant speed.
    while (engine::Time::time() < holdEnd - 0.05f) {
        engine::Runtime::step();
        EXPECT_NEAR(motor->move.currentVelocity.y, std::sqrt(20.0f), 0.05f) << "held at " << engine::Time::time();
    }
    // The jump input is still true, so it is the hold time running out, not a release, that brings
    // gravity back. About 0.25 of these 0.3 seconds lie after the hold.
    engine::Runtime::runFor(0.3f);
    EXPECT_LT(motor->move.currentVelocity.y, std::sqrt(20.0f) - 1.0f) << "gravity is back after the hold";
    EXPECT_EQ(listener->launched, 1);
}

TEST_F(MotorTest, APressCountsUpTo0Point2SecondsBeforeTouchingDown) {
    PlayerCharacterMotor* motor = Character();
    // Moves the clock well past 0.25 seconds, so that the back-dated press times below stay
    // positive.
    engine::Runtime::runFor(1.0f);
    for (auto [before, jumps] : {std::pair{0.19f, true}, std::pair{0.25f, false}}) {
        // The first case takes off and leaves the motor in the air with a jump under way. Both
        // flags have to be put back before the second case.
        motor->onGround = true;
        motor->jump.underWay = false;
        motor->jumpInput = true;
        // Back-dates the press instead of waiting. The direct call below runs at the same clock
        // time, so the age of the press is exactly 0.19 or 0.25 seconds.
        motor->jump.pressTime = engine::Time::time() - before;
        motor->ApplyVerticalMotion(Vector3::zero);
        EXPECT_EQ(motor->jump.underWay, jumps) << before;
        EXPECT_EQ(motor->IsOnGround(), !jumps) << before;
    }
}

TEST_F(MotorTest, FallsNoFasterThanItsLimitAndTellsEachGroundChangeOnce) {
    PlayerCharacterMotor* motor = Character(Vector3(0, 40, 0));
    // Starts the motor as airborne, so the drop does not count as leaving the ground and fell
    // stays 0.
    motor->onGround = false;
    float fastest = 0.0f;
    for (int i = 0; i < 200 && !motor->IsOnGround(); ++i) {
        engine::Runtime::step();
        // Downward speeds are negative, so the fastest fall is the smallest value.
        fastest = std::min(fastest, motor->move.currentVelocity.y);
    }
    EXPECT_TRUE(motor->IsOnGround());
    EXPECT_NEAR(fastest, -20.0f, 1e-3f);
    EXPECT_EQ(listener->landed, 1);
    EXPECT_EQ(listener->fell, 0);

    // Walking off the floor's edge.
    motor->moveInput = Vector3::right;
    for (int i = 0; i < 300 && motor->IsOnGround(); ++i) engine::Runtime::step();
    EXPECT_FALSE(motor->IsOnGround());
    EXPECT_EQ(listener->fell, 1);
    // Walking off an edge counts as a fall and sends no jump message.
    EXPECT_EQ(listener->launched, 0);

    // Puts the character back at standing height over the floor's middle, and the input is cleared
    // so that it does not walk off again. Touching down there is the second landing.
    motor->transform()->setPosition(Vector3(0, 1, 0));
    motor->moveInput = Vector3::zero;
    engine::Runtime::runFor(1.0f);
    ASSERT_TRUE(motor->IsOnGround());
    EXPECT_EQ(listener->landed, 2);
    engine::LogCapture log;
    motor->ImposeVelocity(Vector3(0, 6, 0));
    EXPECT_EQ(listener->imposed, 1);
    EXPECT_EQ(log.count(engine::LogType::Error), 0) << "a receiver answered";
    // Holds right after the call, before any frame runs: imposing a velocity takes the character
    // off the ground by itself.
    EXPECT_FALSE(motor->IsOnGround());
    engine::Runtime::step();
    EXPECT_GT(motor->transform()->position().y, 1.05f) << "leaves the ground with the imposed velocity";
    listener->setEnabled(false);  // disabled behaviours still receive messages
    motor->ImposeVelocity(Vector3::zero);
    EXPECT_EQ(listener->imposed, 2);
    // With the listener gone nothing answers the message. The error count of 1 below also shows
    // that the call to the disabled listener logged none.
    engine::Object::DestroyImmediate(listener);
    motor->ImposeVelocity(Vector3::zero);
    EXPECT_EQ(log.count(engine::LogType::Error), 1) << "no receiver is an error";
}

TEST_F(MotorTest, SlidesOnTooSteepGroundWithTheWeightedInput) {
    PlayerCharacterMotor* motor = Character();
    engine::Runtime::step();
    // The ground state is written by hand and used without another step, because the real floor
    // below is level.
    motor->onGround = true;
    const float r = 60.0f * engine::Mathf::Deg2Rad;
    motor->floorNormal = Vector3(0, std::cos(r), -std::sin(r));  // facing -z: downhill is -z
    ASSERT_TRUE(motor->SlopeTooSteep());
    EXPECT_TRUE(motor->IsSlidingDown());
    // Keeps platform velocity out of the result, so that only the slide and the input are
    // compared.
    motor->platform.followPlatforms = false;
    motor->moveInput = Vector3(0.6f, 0, 0.8f);  // 0.8 uphill (against), 0.6 across
    const Vector3 downhill = Vector3::back;
    const Vector3 along = Vector3(0, 0, 0.8f), across = Vector3(0.6f, 0, 0);
    // Along z this is (-1 + 0.8 * 0.4) * 15 = -10.2 and along x it is 0.6 * 15 = 9. Steering
    // uphill slows the slide from 15 to 10.2 but cannot turn it around.
    const Vector3 expected = (downhill + along * 0.4f + across * 1.0f) * 15.0f;
    const Vector3 wish = motor->WishedVelocity();
    EXPECT_NEAR(wish.x, expected.x, 1e-4f);
    EXPECT_NEAR(wish.z, expected.z, 1e-4f);
}

TEST_F(MotorTest, ACeilingEndsTheHeldJump) {
    Box("Ceiling", Vector3(0, 3.0f, 0), Vector3(10, 1, 10));  // underside 2.5: half a unit of headroom
    PlayerCharacterMotor* motor = Character();
    engine::Runtime::runFor(0.2f);
    motor->jumpInput = true;
    engine::Runtime::step();
    ASSERT_TRUE(motor->JumpUnderWay());
    // At about 4.47 units a second the half unit of headroom is used up after roughly 0.11
    // seconds, long before the 0.917 second hold would end. The input stays true, so only the
    // ceiling can have ended the hold.
    engine::Runtime::runFor(0.25f);
    EXPECT_FALSE(motor->jump.holdingJump);
    // The ceiling stops the capsule's middle at about 1.5, and the rest is tolerance.
    EXPECT_LT(motor->transform()->position().y, 1.6f);
}

TEST_F(MotorTest, AZeroTimeStepLeavesNoNaN) {
    PlayerCharacterMotor* motor = Character();
    // Fixed steps stop when the time scale is 0, while per-frame updates go on with a time step of
    // 0. Stepping per frame therefore makes the motor meet the zero, where a velocity worked out
    // as distance over time would divide by it.
    motor->stepInFixedUpdate = false;
    motor->moveInput = Vector3::forward;
    engine::Runtime::runFor(0.2f);
    engine::Time::setTimeScale(0.0f);
    engine::Runtime::step(5);
    const Vector3 p = motor->transform()->position(), v = motor->move.currentVelocity;
    for (float f : {p.x, p.y, p.z, v.x, v.y, v.z}) EXPECT_TRUE(std::isfinite(f));
    engine::Time::setTimeScale(1.0f);
    // Velocity carries over from step to step, so the first normal step after the pause must be
    // finite as well.
    engine::Runtime::step();
    EXPECT_TRUE(std::isfinite(motor->move.currentVelocity.z));
}

// A platform moved at a constant velocity each fixed step.
class Conveyor : public engine::MonoBehaviour {
public:
    // Within a fixed step deltaTime is the length of that step, so velocity is in units and
    // yawSpeed in degrees per second.
    void FixedUpdate() override {
        transform()->setPosition(transform()->position() + velocity * engine::Time::deltaTime());
        transform()->Rotate(0.0f, yawSpeed * engine::Time::deltaTime(), 0.0f);
    }
    Vector3 velocity;
    float yawSpeed = 0.0f;
};

class PlatformTest : public MotorTest {
protected:
    Conveyor* Platform(Vector3 velocity, float yawSpeed = 0.0f) {
        // The top is at y = 1, one unit above the floor, so a character with its feet at y = 1
        // starts out standing on it.
        engine::BoxCollider* box = Box("Platform", Vector3(0, 0.5f, 0), Vector3(6, 1, 6));
        auto* conveyor = box->gameObject()->AddComponent<Conveyor>();
        conveyor->velocity = velocity;
        conveyor->yawSpeed = yawSpeed;
        return conveyor;
    }
};

TEST_F(PlatformTest, RidesAndTurnsWithAYawingPlatform) {
    Platform(Vector3::zero, 90.0f);
    PlayerCharacterMotor* motor = Character(Vector3(0, 1, 0));
    engine::Runtime::runFor(1.0f);
    ASSERT_TRUE(motor->IsOnGround());
    const float yaw = motor->transform()->eulerAngles().y;
    // One second at 90 degrees a second makes 90. The tolerance leaves room for the first steps,
    // before the motor has taken up the platform.
    EXPECT_NEAR(yaw, 90.0f, 5.0f) << "turned with the platform";
}

TEST_F(PlatformTest, JumpingOffCarriesThePlatformsVelocityByTransferMode) {
    struct Case {
        PlatformVelocityTransfer transfer;
        float carried;
    };
    for (const Case c : {Case{PlatformVelocityTransfer::Ignore, 0.0f}, Case{PlatformVelocityTransfer::AddOnce, 2.0f},
                         Case{PlatformVelocityTransfer::StayAttached, 0.0f}}) {
        // The reset clears the scene and SetUp runs only once per test, so the frame length,
        // floor, platform and character are all made again for each mode.
        engine::Runtime::reset();
        OneFixedStepPerFrame();
        floor = Box("Floor", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
        Conveyor* conveyor = Platform(Vector3(2, 0, 0));
        PlayerCharacterMotor* motor = Character(Vector3(0, 1, 0));
        motor->platform.transfer = c.transfer;
        engine::Runtime::runFor(1.0f);
        ASSERT_TRUE(motor->IsOnGround());
        EXPECT_NEAR(motor->transform()->position().x, conveyor->transform()->position().x, 0.1f) << "rides along";
        motor->jumpInput = true;
        engine::Runtime::step();
        motor->jumpInput = false;
        ASSERT_TRUE(motor->JumpUnderWay());
        // With StayAttached the motor's own velocity stays 0 as with Ignore. What tells the two
        // apart is the position relative to the platform, checked below.
        EXPECT_NEAR(motor->move.currentVelocity.x, c.carried, 0.05f) << static_cast<int>(c.transfer);
        const float before = motor->transform()->position().x - conveyor->transform()->position().x;
        engine::Runtime::runFor(0.3f);
        const float after = motor->transform()->position().x - conveyor->transform()->position().x;
        if (c.transfer == PlatformVelocityTransfer::StayAttached) {
            EXPECT_NEAR(after, before, 0.05f) << "follows the platform in the air";
        }
        if (c.transfer == PlatformVelocityTransfer::Ignore) {
            // The platform moves 2 * 0.3 = 0.6 units on while the character gains nothing
            // sideways, so the offset shrinks by about 0.6, more than the 0.4 asked for.
            EXPECT_LT(after, before - 0.4f) << "left behind";
        }
    }
}

TEST_F(PlatformTest, AddOnceTakesTheLandingPlatformsVelocityAwayTwoFixedStepsAfterLanding) {
    Platform(Vector3(0, 0, 1.5f));
    PlayerCharacterMotor* motor = Character(Vector3(0, 1.2f, 0));
    motor->platform.transfer = PlatformVelocityTransfer::AddOnce;
    // The feet start 0.2 above the platform, and marking the motor as airborne makes the touchdown
    // a real landing.
    motor->onGround = false;
    for (int i = 0; i < 100 && !motor->IsOnGround(); ++i) engine::Runtime::step();
    ASSERT_TRUE(motor->IsOnGround());
    ASSERT_TRUE(motor->platform.currentPlatform.get());
    std::vector<float> z;
    for (int i = 0; i < 5; ++i) {
        engine::Runtime::step();
        // One entry per fixed step, as each frame holds exactly one; z[0] is the first step after
        // the one that landed.
        z.push_back(motor->move.currentVelocity.z);
    }
    // Landing's own fixed step counts as the first of the two.
    EXPECT_NEAR(z[0], 0.0f, 1e-4f) << "nothing after one fixed step";
    // The character came down with no speed along z, so taking away 1.5 leaves -1.5: measured from
    // the moving platform, it slides backwards.
    EXPECT_NEAR(z[1], -1.5f, 0.05f) << "the platform's velocity is taken away after the second";
    EXPECT_GT(z[4], z[1]) << "and then steered back";
    // The platform's own speed is kept apart from currentVelocity, so it still reads 1.5 after the
    // subtraction.
    EXPECT_NEAR(motor->platform.pointVelocity.z, 1.5f, 0.05f);
}

}  // namespace
}  // namespace utilities::testing
