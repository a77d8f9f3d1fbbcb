// The character motor on the engine's character controller, in small scenes.

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "levels/LevelNames.h"
#include "levels/characters/CharacterMotor.h"
#include "levels/characters/tests/CharacterScene.h"

namespace game::testing {

// Counts the motor's notifications.
class MotorListener : public engine::MonoBehaviour {
public:
    // Ties the motor's four notification names to the counters. The names come from level_names,
    // so the listener and the motor cannot drift apart in spelling.
    static void Describe(engine::reflection::ClassBuilder<MotorListener, engine::MonoBehaviour>& c) {
        c.method(level_names::kOnFall, &MotorListener::Fell);
        c.method(level_names::kOnLand, &MotorListener::Landed);
        c.method(level_names::kOnJump, &MotorListener::Jumped);
        c.method(level_names::kOnExternalVelocity, &MotorListener::Pushed);
    }
    void Fell() { ++fell; }
    void Landed() { ++landed; }
    void Jumped() { ++jumped; }
    void Pushed() { ++pushed; }
    // Totals since the listener was made; nothing here sets them back, so tests compare running
    // counts.
    int fell = 0, landed = 0, jumped = 0, pushed = 0;
};

namespace {

using engine::Runtime;
using engine::Time;
using engine::Vector3;

// Builds a character from a controller, an optional listener and the motor, and steps it over
// plain boxes and ramps. Tests set moveInput, jumpInput or the motor's settings, step, and read
// its velocity, state and position back. Without a listener the field keeps its earlier value, so
// it must not be read after Character(feet, false).
class MotorTest : public CharacterTest {
protected:
    // A 2-high capsule standing with its feet at `feet`.
    CharacterMotor* Character(Vector3 feet, bool listen = true) {
        engine::GameObject* go = Make("Character");
        go->transform()->setPosition(feet + Vector3(0, 1, 0));
        go->AddComponent<engine::CharacterController>();
        if (listen) listener = go->AddComponent<MotorListener>();
        return go->AddComponent<CharacterMotor>();
    }
    // Steps until the motor's ground state is `grounded`, at most `seconds`.
    static bool StepUntilGrounded(CharacterMotor* motor, bool grounded, float seconds = 5.0f) {
        // The state is looked at before the first step, so a motor that already has it returns at
        // once. Tests that wait for a landing therefore set grounded to false first. Running out
        // of time gives false.
        for (float t = 0; t < seconds && motor->IsGrounded() != grounded; t += Time::fixedDeltaTime()) Runtime::step();
        return motor->IsGrounded() == grounded;
    }
    MotorListener* listener = nullptr;
};

TEST_F(MotorTest, SpeedLimitsLieOnAnEllipse) {
    Floor();
    CharacterMotor* motor = Character(Vector3::zero);
    motor->movement.maxBackwardSpeed = 5.0f;
    const float d = std::sqrt(0.5f);
    // On the ellipse (x / 10)^2 + (z / 5)^2 = 1 a diagonal of speed s gives s^2 * (0.005 + 0.02) =
    // 1, so s is 6.32. Only the backward half is flattened, so the forward diagonal keeps 10.
    const float diagonalBack = 1.0f / std::sqrt(0.5f / 100.0f + 0.5f / 25.0f);  // about 6.32
    struct Case {
        Vector3 direction;
        float expected;
    };
    // Only the direction counts, not its length: (0, 0, -0.2) gives the full 5. A zero vector has
    // no direction and gives 0.
    for (const Case& c : {Case{Vector3::back, 5}, Case{Vector3(d, 0, -d), diagonalBack}, Case{Vector3::forward, 10},
                          Case{Vector3::right, 10}, Case{Vector3(-d, 0, d), 10}, Case{Vector3(0, 0, -0.2f), 5},
                          Case{Vector3::zero, 0}})
        EXPECT_NEAR(motor->MaxSpeedInDirection(c.direction), c.expected, 1e-4f)
            << c.direction.x << "," << c.direction.z;
}

TEST_F(MotorTest, ALimitOfZeroGivesNoSpeedThatWayAndOneWarning) {
    Floor();
    CharacterMotor* motor = Character(Vector3::zero);
    engine::LogCapture log;
    motor->movement.maxBackwardSpeed = 0.0f;
    // Three rounds ask for the blocked direction three times, yet one warning is expected.
    // Directions with no backward part keep their full 10, so a bad limit closes only its own side
    // of the ellipse.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(motor->MaxSpeedInDirection(Vector3(1, 0, -1)), 0.0f);
        EXPECT_NEAR(motor->MaxSpeedInDirection(Vector3::right), 10.0f, 1e-5f);
        EXPECT_NEAR(motor->MaxSpeedInDirection(Vector3::forward), 10.0f, 1e-5f);
    }
    ASSERT_EQ(log.count(engine::LogType::Warning), 1);
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "maxBackwardSpeed"));
    motor->movement.maxSidewaysSpeed = -1.0f;
    EXPECT_EQ(motor->MaxSpeedInDirection(Vector3(1, 0, 1)), 0.0f);
    EXPECT_NEAR(motor->MaxSpeedInDirection(Vector3::forward), 10.0f, 1e-5f);
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "maxSidewaysSpeed"));

    // The same limit seen through whole steps: with no division by 0 on the way the position stays
    // finite and the character stays where it is.
    motor->moveInput = Vector3::back;
    Runtime::runFor(0.5f);
    const Vector3 p = motor->transform()->position();
    EXPECT_TRUE(std::isfinite(p.z));
    EXPECT_NEAR(p.z, 0.0f, 1e-3f) << "no speed backward";
}

TEST_F(MotorTest, ATapJumpsRootTwentyAndHoldingCancelsGravityForItsExtraTime) {
    Floor();
    CharacterMotor* motor = Character(Vector3::zero);
    // The speed that just reaches a height is sqrt(2 * height * gravity): for 1 unit at gravity 10
    // that is sqrt(20), about 4.47.
    EXPECT_FLOAT_EQ(motor->JumpSpeedForHeight(1.0f), std::sqrt(20.0f));
    // Gives the character time to settle on the floor, since the jump is expected in the very next
    // step.
    Runtime::runFor(0.2f);
    motor->jumpInput = true;
    Runtime::step();
    ASSERT_TRUE(motor->IsJumping());
    EXPECT_EQ(listener->jumped, 1);
    const float start = motor->jumping.lastStartTime;
    // The extra height of 4.1 is covered at the unslowed jump speed, which takes 4.1 / 4.47 =
    // 0.917 s.
    const float end = start + 4.1f / std::sqrt(20.0f);
    EXPECT_NEAR(end - start, 0.917f, 0.001f);
    // Stops 0.03 s early so that the last step checked still lies inside the hold and none
    // straddles its end.
    while (Time::time() < end - 0.03f) {
        Runtime::step();
        ASSERT_NEAR(motor->movement.velocity.y, std::sqrt(20.0f), 0.01f) << "held at " << Time::time() - start;
    }
    Runtime::runFor(0.1f);
    // At least 0.07 s of the last 0.1 s lie past the end of the hold, and gravity of 10 takes
    // about 0.7 off in that time, more than the 0.5 asked for.
    EXPECT_LT(motor->movement.velocity.y, std::sqrt(20.0f) - 0.5f) << "gravity is back";

    // A tap: released at once, gravity slows the rise from the first step.
    motor->jumpInput = false;
    ASSERT_TRUE(StepUntilGrounded(motor, true));
    Runtime::runFor(0.1f);
    motor->jumpInput = true;
    // One step with the button down starts the jump. The release is seen by the step after, whose
    // loss of speed is then one full step of gravity.
    Runtime::step();
    motor->jumpInput = false;
    const float tapSpeed = motor->movement.velocity.y;
    Runtime::step();
    EXPECT_NEAR(motor->movement.velocity.y, tapSpeed - 10.0f * Time::fixedDeltaTime(), 0.01f);
}

TEST_F(MotorTest, APressHeldIntoTheLandingJumpsWithinAFifthOfASecond) {
    // Fixed steps of 0.01 s so that the press can be placed to the hundredth.
    Time::setFixedDeltaTime(0.01f);
    Runtime::setFrameDelta(0.01f);
    struct Case {
        int stepsBefore;  // press this many steps before the first grounded step
        bool heldAtLanding;
        bool jumps;
    };
    // The press is remembered for 0.2 s. 19 steps of 0.01 s are inside that and 21 are outside; a
    // press only 5 steps early does not count once it has been let go.
    for (const Case c : {Case{19, true, true}, Case{21, true, false}, Case{5, false, false}}) {
        Runtime::reset();
        // Set again after each reset so that the dry run and the real one use the same step,
        // whatever the reset does to it.
        Time::setFixedDeltaTime(0.01f);
        Runtime::setFrameDelta(0.01f);
        Floor();
        CharacterMotor* motor = Character(Vector3(0, 2, 0), false);
        // Steps this short fall less than the controller's least move at first.
        motor->GetComponent<engine::CharacterController>()->setMinMoveDistance(0.0f);
        // Set by hand so that the loop below cannot end before the fall has begun.
        motor->grounded = false;
        // The first grounded step of this fall, found by a dry run of the same scene.
        int landing = 0;
        while (!motor->IsGrounded() && landing < 500) {
            Runtime::step();
            ++landing;
        }
        // The real run rebuilds the same scene from scratch, so it touches down at the same step
        // as the dry run. A difference between the two set-ups would shift the press.
        Runtime::reset();
        Time::setFixedDeltaTime(0.01f);
        Runtime::setFrameDelta(0.01f);
        Floor();
        motor = Character(Vector3(0, 2, 0), false);
        motor->GetComponent<engine::CharacterController>()->setMinMoveDistance(0.0f);
        motor->grounded = false;
        // Three steps past the touch-down let a remembered press turn into a jump, while that jump
        // is still going on when it is checked.
        for (int step = 1; step <= landing + 3; ++step) {
            // The motor first starts a step on the ground at landing + 1, and the press is counted
            // back from there. With 19 it goes down before step landing - 18, 0.19 s earlier.
            if (step == landing + 1 - c.stepsBefore) motor->jumpInput = true;
            // Let go with two steps still to fall, so the button is already up when the motor
            // lands.
            if (!c.heldAtLanding && step == landing - 1) motor->jumpInput = false;
            Runtime::step();
        }
        EXPECT_EQ(motor->IsJumping(), c.jumps) << c.stepsBefore << " steps before, held " << c.heldAtLanding;
    }
}

TEST_F(MotorTest, TooSteepGroundSlidesWhateverTheSlidingFlagSays) {
    Ramp(60.0f);
    CharacterMotor* motor = Character(Vector3(0, 20, 0));
    // The flag is off during the whole slide. The motor slides all the same, because the steepness
    // of the ground decides; IsSliding() also asks the flag, so its answer changes at the end with
    // no step in between.
    motor->sliding.enabled = false;
    motor->grounded = false;
    ASSERT_TRUE(StepUntilGrounded(motor, true));
    Runtime::runFor(1.0f);
    EXPECT_TRUE(motor->IsTooSteep());
    EXPECT_FALSE(motor->IsSliding()) << "reads the flag";
    // After a second of sliding the speed has levelled off at 15.
    EXPECT_NEAR(motor->movement.velocity.magnitude(), 15.0f, 0.3f);
    EXPECT_LT(motor->movement.velocity.z, -5.0f) << "downhill";
    motor->sliding.enabled = true;
    EXPECT_TRUE(motor->IsSliding());
}

TEST_F(MotorTest, AWalkableRampIsClimbedAtTheSlopeCurvesShare) {
    Ramp(30.0f);
    CharacterMotor* motor = Character(Vector3(0, 0.5f, -10.0f));
    motor->grounded = false;
    ASSERT_TRUE(StepUntilGrounded(motor, true));
    motor->moveInput = Vector3::forward;
    // Long enough to get up to the speed the slope allows, while still on the ramp.
    Runtime::runFor(1.5f);
    EXPECT_FALSE(motor->IsTooSteep());
    EXPECT_TRUE(motor->IsGrounded());
    // The curve's flat-tangent segment from (0, 1) to (90, 0) at 30 degrees.
    const float t = 1.0f / 3.0f, share = 1.0f - (3 * t * t - 2 * t * t * t);
    EXPECT_NEAR(motor->movement.velocity.magnitude(), 10.0f * share, 0.4f);
    EXPECT_GT(motor->movement.velocity.y, 0.0f);
}

TEST_F(MotorTest, WalkingOffALedgeFallsOnceLiftedBackAndCappedAtTwenty) {
    // The box's top is at y = 30 and its edge 2 units from the middle. No floor is laid below, so
    // nothing cuts the fall short before it reaches its cap.
    Box("Ledge", Vector3(0, 29.5f, 0), Vector3(4, 1, 4));
    CharacterMotor* motor = Character(Vector3(0, 30, 0));
    motor->moveInput = Vector3::right;
    Runtime::runFor(0.2f);
    float before = motor->transform()->position().y;
    for (int i = 0; i < 200 && motor->IsGrounded(); ++i) {
        // Renewed before every step, so after the loop it holds the height from just before the
        // step that lost the ground.
        before = motor->transform()->position().y;
        Runtime::step();
    }
    ASSERT_FALSE(motor->IsGrounded());
    EXPECT_EQ(listener->fell, 1);
    // On the ground the motor also pushes the character down to keep contact. In the step that
    // finds no ground this has to be taken back, or the fall would start with a visible drop.
    EXPECT_NEAR(motor->transform()->position().y, before, 0.02f) << "the push-down is undone";
    float fastest = 0.0f;
    for (int i = 0; i < 200; ++i) {
        Runtime::step();
        fastest = std::fmin(fastest, motor->movement.velocity.y);
    }
    EXPECT_NEAR(fastest, -20.0f, 1e-3f);
    // Still one after 200 more steps in the air: the notification marks the change of state, not
    // the state.
    EXPECT_EQ(listener->fell, 1);
    EXPECT_EQ(listener->jumped, 0);
}

TEST_F(MotorTest, ACeilingEndsTheHeldJump) {
    Floor();
    // The underside is at 2.5 and the head at 2. At about 4.47 a second the gap closes in roughly
    // 0.11 s, long before the 0.917 s of the hold are over, so only the ceiling can end it in this
    // loop.
    Box("Ceiling", Vector3(0, 3.0f, 0), Vector3(10, 1, 10));  // half a unit above the head
    CharacterMotor* motor = Character(Vector3::zero);
    Runtime::runFor(0.1f);
    motor->jumpInput = true;
    Runtime::step();
    ASSERT_TRUE(motor->jumping.holdingJump);
    bool touched = false;
    for (int i = 0; i < 30 && motor->jumping.holdingJump; ++i) {
        Runtime::step();
        // Collected over the steps, because the contact may already be gone when the loop ends.
        touched = touched || motor->IsTouchingCeiling();
    }
    EXPECT_FALSE(motor->jumping.holdingJump);
    EXPECT_TRUE(touched);
    EXPECT_TRUE(motor->jumpInput) << "still held";
    // The centre starts at 1 and has half a unit of room, so it cannot pass about 1.5.
    EXPECT_LT(motor->transform()->position().y, 1.6f);
}

TEST_F(MotorTest, AWallMetAtAnAngleKeepsTheDirectionAndNeverAddsSpeed) {
    Floor();
    Box("Wall", Vector3(2.5f, 1, 0), Vector3(1, 4, 40));  // face at x = 2
    CharacterMotor* motor = Character(Vector3::zero);
    const Vector3 wish = Vector3(1, 0, 1).normalized();
    motor->moveInput = wish;
    std::vector<float> speeds;
    int contact = -1;
    for (int i = 0; i < 60; ++i) {
        Runtime::step();
        const Vector3 v = motor->movement.velocity;
        // Gravity and the push-down act on y, so speed and direction are compared on the ground
        // plane only.
        const Vector3 h(v.x, 0, v.z);
        speeds.push_back(h.magnitude());
        ASSERT_LE(h.magnitude(), 10.0f + 1e-3f);
        // Near standstill the direction means little, so the angle is only checked above 0.1.
        if (h.magnitude() > 0.1f) {
            ASSERT_NEAR(Vector3::Angle(h, wish), 0.0f, 0.5f) << "step " << i;
        }
        // Keeps the first step that touched the wall, so that the speed just before it can be
        // compared.
        if (contact < 0 && engine::HasFlag(motor->movement.collisionFlags, engine::CollisionFlags::Sides)) contact = i;
    }
    // Has to be above 0, not merely found, because speeds[contact - 1] is read next.
    ASSERT_GT(contact, 0);
    // Sliding along the wall covers cos^2 45 = half of the wished step along the wished direction,
    EXPECT_NEAR(speeds[contact], speeds[contact - 1] * 0.5f, 0.05f);
    // so each step halves what one step of ground acceleration adds: it settles at that step.
    EXPECT_NEAR(speeds.back(), 30.0f * Time::fixedDeltaTime(), 0.01f);
}

TEST_F(MotorTest, SetVelocityLaunchesAndTheTouchDownIsTold) {
    Floor();
    CharacterMotor* motor = Character(Vector3::zero);
    Runtime::runFor(0.1f);
    engine::LogCapture log;
    // Takes effect at once: the push is told and the ground given up before any step runs.
    // Otherwise the next step would still treat the character as standing.
    motor->SetVelocity(Vector3(0, 5, 0));
    EXPECT_EQ(listener->pushed, 1);
    EXPECT_FALSE(motor->IsGrounded());
    Runtime::step();
    // The centre stands at 1, so this height shows that the upward speed was really used and not
    // swallowed by the ground.
    EXPECT_GT(motor->transform()->position().y, 1.05f);
    EXPECT_EQ(listener->landed, 0);
    ASSERT_TRUE(StepUntilGrounded(motor, true));
    EXPECT_EQ(listener->landed, 1);
    EXPECT_EQ(log.count(engine::LogType::Error), 0);

    // With nobody to receive the notification the velocity is set all the same.
    engine::Object::DestroyImmediate(listener);
    motor->SetVelocity(Vector3(1, 2, 3));
    EXPECT_EQ(log.count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.contains(engine::LogType::Error, level_names::kOnExternalVelocity));
    EXPECT_EQ(motor->movement.velocity, Vector3(1, 2, 3));
    EXPECT_FALSE(motor->IsGrounded());
}

TEST_F(MotorTest, OutOfControlItBrakesOnTheGroundAndNeitherSteersNorJumps) {
    Floor();
    CharacterMotor* motor = Character(Vector3::zero);
    motor->moveInput = Vector3::forward;
    // At 30 a second squared full speed is reached after a third of a second, so the motor is
    // running steadily at 10 by now.
    Runtime::runFor(1.0f);
    ASSERT_NEAR(motor->movement.velocity.z, 10.0f, 0.05f);
    motor->SetControllable(false);
    // Held down throughout the braking, so it would show if a motor out of control still took a
    // jump.
    motor->jumpInput = true;
    Runtime::step();
    EXPECT_EQ(motor->GetMoveInput(), Vector3::zero) << "cleared each step";
    EXPECT_NEAR(motor->movement.velocity.z, 10.0f - 30.0f * Time::fixedDeltaTime(), 0.05f) << "ground friction";
    // Braking from 10 at 30 a second squared takes a third of a second as well, inside this half
    // second.
    Runtime::runFor(0.5f);
    EXPECT_NEAR(motor->movement.velocity.z, 0.0f, 1e-3f);
    EXPECT_FALSE(motor->IsJumping());
    EXPECT_EQ(listener->jumped, 0);

    // Launched so that the next steps are in the air. Steering would pull z down from 4 toward the
    // backward input; without control it stays.
    motor->SetVelocity(Vector3(0, 3, 4));
    motor->moveInput = Vector3::back;
    Runtime::step(5);
    EXPECT_NEAR(motor->movement.velocity.z, 4.0f, 1e-3f) << "no air control";
}

TEST_F(MotorTest, AStepOfZeroTimeChangesNothing) {
    Floor();
    CharacterMotor* motor = Character(Vector3::zero);
    // Steps the motor with the frames, where a time scale of 0 still gives steps, each of zero
    // length. Working out a velocity as distance over time must not divide by that zero.
    motor->stepInFixedUpdate = false;
    motor->moveInput = Vector3::forward;
    Runtime::runFor(0.2f);
    const Vector3 p = motor->transform()->position(), v = motor->movement.velocity;
    Time::setTimeScale(0.0f);
    Runtime::step(3);
    EXPECT_EQ(motor->transform()->position(), p);
    EXPECT_EQ(motor->movement.velocity, v);
    EXPECT_TRUE(motor->IsGrounded());
    Time::setTimeScale(1.0f);
    Runtime::step();
    EXPECT_GT(motor->transform()->position().z, p.z);
}

// One step of an input that is no number, or endless, is a step without input: the character
// stays on its feet and walks on when the input is sound again.
TEST_F(MotorTest, ANonFiniteInputIsNoInputForItsStep) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    Floor();
    float x = -10.0f;
    for (Vector3 bad : {Vector3(nan, 0, 0), Vector3(0, 0, inf), Vector3(-inf, nan, 1)}) {
        SCOPED_TRACE(::testing::Message() << bad.x << "," << bad.y << "," << bad.z);
        // Each input gets a character and listener of its own, at x = -5, 0 and 5, so the earlier
        // ones, which walk on, are not in its way.
        CharacterMotor* motor = Character(Vector3(x += 5.0f, 0, 0));
        motor->moveInput = Vector3::forward;
        Runtime::runFor(0.2f);
        const Vector3 before = motor->transform()->position();
        motor->moveInput = bad;
        // Exactly one step runs with the bad value. If it got into the position or velocity it
        // would stay there, since both carry over to the next step.
        Runtime::step();
        const Vector3 p = motor->transform()->position();
        for (float f : {p.x, p.y, p.z, motor->movement.velocity.x, motor->movement.velocity.y}) ASSERT_TRUE(std::isfinite(f));
        EXPECT_TRUE(motor->IsGrounded());
        EXPECT_EQ(listener->fell, 0);
        motor->moveInput = Vector3::forward;
        Runtime::runFor(0.5f);
        // Walking on from the speed already gained covers more than a unit in half a second, which
        // a character stopped for good would not.
        EXPECT_GT(motor->transform()->position().z, before.z + 1.0f);
        EXPECT_NEAR(motor->transform()->position().y, before.y, 0.05f);
    }
}

TEST_F(MotorTest, WithoutAControllerEachStepLogsTheNullReference) {
    Floor();
    CharacterMotor* motor = Character(Vector3::zero);
    engine::LogCapture log;
    engine::Object::DestroyImmediate(motor->GetComponent<engine::CharacterController>());
    Runtime::step(2);
    // At least one for each of the two steps: the exception does not stop the motor from trying
    // again.
    EXPECT_GE(log.count(engine::LogType::Exception), 2);
}

// Adds nothing to MotorTest; it only groups the tests on moving platforms under a name of their
// own.
class MotorPlatformTest : public MotorTest {};

TEST_F(MotorPlatformTest, JumpingOffAPlatformAtThreeCarriesItsMotionByTransferMode) {
    struct Case {
        PlatformTransfer transfer;
        float takeOffVx;  // the x velocity at take-off
        float laterVx;    // 0.4 s later
        float drift;      // of the character against the platform over those 0.4 s
    };
    // In 0.4 s the platform covers 3 * 0.4 = 1.2. With no transfer the character stays behind by
    // all of it. With AddOnce it takes off at 3 but is braked, covers about 0.23 and loses 0.97.
    // AddAndKeep holds the 3. StayAttached moves it along while its own velocity reads 0.
    for (const Case c : {Case{PlatformTransfer::NoTransfer, 0, 0, -1.2f}, Case{PlatformTransfer::AddOnce, 3, 0, -0.97f},
                         Case{PlatformTransfer::AddAndKeep, 3, 3, 0}, Case{PlatformTransfer::StayAttached, 0, 0, 0}}) {
        Runtime::reset();
        // One frame for each physics step, so the platform and the motor advance together and the
        // 0.4 s hold the same number of steps for both.
        Runtime::setFrameDelta(Time::fixedDeltaTime());
        PlatformMover* platform = Platform(Vector3::zero, Vector3(3, 0, 0));
        CharacterMotor* motor = Character(Vector3::zero, false);
        motor->platform.transfer = c.transfer;
        Runtime::runFor(0.5f);
        ASSERT_TRUE(motor->IsGrounded());
        // A step behind: the platform moves in its own physics step.
        EXPECT_NEAR(motor->transform()->position().x, platform->transform()->position().x, 0.1f) << "rides";
        motor->jumpInput = true;
        Runtime::step();
        // Let go at once, so this is a plain tap: about 0.89 s in the air, twice 4.47 / 10, which
        // leaves the character well above the platform after 0.4 s.
        motor->jumpInput = false;
        ASSERT_TRUE(motor->IsJumping());
        const int row = static_cast<int>(c.transfer);
        EXPECT_NEAR(motor->movement.velocity.x, c.takeOffVx, 0.05f) << row;
        // Measured against the platform, so the way ridden before the take-off drops out of the
        // drift.
        const float before = motor->transform()->position().x - platform->transform()->position().x;
        Runtime::runFor(0.4f);
        ASSERT_FALSE(motor->IsGrounded()) << row;
        EXPECT_NEAR(motor->movement.velocity.x, c.laterVx, 0.05f) << row;
        const float after = motor->transform()->position().x - platform->transform()->position().x;
        EXPECT_NEAR(after - before, c.drift, 0.08f) << row;
    }
}

TEST_F(MotorPlatformTest, ATurningPlatformTurnsTheRiderAboutTheVerticalOnly) {
    Platform(Vector3::zero, Vector3::zero, 90.0f);
    CharacterMotor* motor = Character(Vector3(3, 0, 0));
    Runtime::runFor(0.2f);
    ASSERT_TRUE(motor->IsGrounded());
    // Taken after the ride has settled, so the turn gained while landing is not counted.
    const float yaw0 = motor->transform()->eulerAngles().y;
    Runtime::runFor(1.0f);
    const Vector3 e = motor->transform()->eulerAngles();
    EXPECT_NEAR(engine::Mathf::DeltaAngle(yaw0, e.y), 90.0f, 3.0f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0, e.x), 0.0f, 1e-3f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0, e.z), 0.0f, 1e-3f);
    const Vector3 p = motor->transform()->position();
    // The rider starts 3 from the axis. Going straight on would carry it outward, so an unchanged
    // distance shows that its position turns along with its facing.
    EXPECT_NEAR(Horizontal(p), 3.0f, 0.1f) << "carried round the axis";
}

TEST_F(MotorPlatformTest, LandingOnANewPlatformTakesItsVelocityAwayTwoPhysicsStepsLater) {
    PlatformMover* platform = Platform(Vector3::zero, Vector3(0, 0, 3));
    CharacterMotor* motor = Character(Vector3(0, 0.5f, 0));
    motor->platform.transfer = PlatformTransfer::AddOnce;
    motor->grounded = false;
    ASSERT_TRUE(StepUntilGrounded(motor, true));
    ASSERT_EQ(motor->platform.activePlatform.get(), platform->transform());
    // Still marked as new right after the landing: the platform's speed has not been taken off the
    // motor's own yet.
    ASSERT_TRUE(motor->platform.newPlatform);
    std::vector<float> vz;
    for (int i = 0; i < 4; ++i) {
        Runtime::step();
        vz.push_back(motor->movement.velocity.z);
    }
    // Landing counts as the first physics step; the measured 3 comes off after the second
    // (and the frame after it, the character still standing there).
    EXPECT_NEAR(vz[0], 0.0f, 1e-3f);
    // The character was at rest in the world while the platform moves at +3, so seen from the
    // platform it moves at -3.
    EXPECT_NEAR(vz[1], -3.0f, 0.05f);
    // With no input the ground friction then brings this relative speed back toward 0.
    EXPECT_GT(vz[3], vz[1]) << "then steered back toward rest on the platform";
    EXPECT_NEAR(motor->platform.platformVelocity.z, 3.0f, 0.01f);
}

}  // namespace
}  // namespace game::testing
