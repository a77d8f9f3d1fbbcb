// The camera bob, landing dip and field-of-view kick, and the two first-person walkers.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"
#include "utilities/characters/tests/CharacterScene.h"
#include "utilities/characters/CameraBob.h"
#include "utilities/characters/FpsRigidbodyController.h"
#include "utilities/characters/FpsWalkController.h"
#include "utilities/input/VirtualInputManager.h"

namespace utilities::testing {

// Runs the camera helpers' coroutines.
class BobHost : public engine::MonoBehaviour {};

namespace {

using engine::GameObject;
using engine::Vector3;
using VIM = VirtualInputManager;

// Shared base of the walker and camera helper tests. Input goes in through the virtual axes, which
// hold their value until a test sets them again.
class FirstPersonTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // With the frame as long as a physics step, a rendered frame and a step advance together,
        // so tests can count in either.
        engine::Runtime::setFrameDelta(engine::Time::fixedDeltaTime());
    }
    static void Axes(float h, float v) {
        VIM::SetAxisValue("Horizontal", h);
        VIM::SetAxisValue("Vertical", v);
    }
    // Leaves out the vertical part, so that falling or being pressed to the ground does not count
    // as walking speed.
    static float Horizontal(Vector3 v) { return Vector3(v.x, 0, v.z).magnitude(); }
};

// Evaluate returns the offset for the current cycle and then advances it, so each expectation
// below concerns the position reached by the call before.
TEST_F(FirstPersonTest, HeadBobStandsStillAtSpeedZeroAndCyclesOverTwoIntervals) {
    engine::Camera* camera = MainCamera(nullptr, Vector3(0, 1, 0));
    CurveHeadBob bob;
    bob.Setup(camera, 2.0f);
    engine::Runtime::step();
    const Vector3 first = bob.Evaluate(0.0f);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(bob.Evaluate(0.0f), first);
    EXPECT_EQ(first, Vector3(0, 1, 0));

    // Travel of one base interval is half the curve: the sideways cycle sits at 1 (value 0),
    // at half an interval the curve's top (+range).
    const float dt = engine::Time::deltaTime();
    const float speed = 1.0f / dt;  // one unit of travel per call
    // With a base interval of 2, one unit of travel moves the cycle by 0.5. The following reads
    // are therefore taken at 0.5, 1 and 1.5, giving the top, the middle and the bottom of the
    // curve.
    bob.Evaluate(speed);            // cycle 0 -> 0.5
    EXPECT_NEAR(bob.Evaluate(speed).x, 0.33f, 1e-4f) << "at cycle 0.5, the curve's top";
    EXPECT_NEAR(bob.Evaluate(speed).x, 0.0f, 1e-4f);
    EXPECT_NEAR(bob.Evaluate(speed).x, -0.33f, 1e-4f);
    // The cycle now equals the curve's length exactly, which must not wrap yet; the next call
    // takes it to 2.5 and back to 0.5.
    EXPECT_NEAR(bob.horizontalCycle, 2.0f, 1e-4f) << "two intervals: the curve's length, not past it";
    EXPECT_EQ(bob.Evaluate(speed).z, 0.0f);
    EXPECT_NEAR(bob.horizontalCycle, 0.5f, 1e-4f) << "wrapped once past the length";

    // Dividing the travel by an interval of 0 would give an infinite cycle, and the offset read
    // from it could stop being a finite number.
    CurveHeadBob still;
    still.Setup(camera, 0.0f);
    EXPECT_TRUE(std::isfinite(still.Evaluate(5.0f).x)) << "a base interval of 0 does not move the cycle";
    EXPECT_TRUE(std::isfinite(still.Evaluate(5.0f).y));
}

// Checks that the dip and the kick finish on their exact resting values, since a leftover offset
// would stay on the camera after the effect.
TEST_F(FirstPersonTest, LandingDipAndFovKickEndWhereTheyShould) {
    auto* host = GameObject::Create("Host")->AddComponent<BobHost>();
    LandingBob dip;
    dip.bobAmount = 0.5f;
    host->StartCoroutine(dip.PlayDip());
    EXPECT_EQ(dip.Offset(), 0.0f) << "duration 0 ends at once at 0";

    dip.bobDuration = 0.2f;
    engine::Coroutine running = host->StartCoroutine(dip.PlayDip());
    // 0.15 s falls inside the 0.2 s duration, so the dip is well under way; 0.55 s after the start
    // it must be over and back at exactly 0.
    engine::Runtime::runFor(0.15f);
    EXPECT_GT(dip.Offset(), 0.2f);
    engine::Runtime::runFor(0.4f);
    EXPECT_FALSE(running.isRunning());
    EXPECT_EQ(dip.Offset(), 0.0f);

    engine::Camera* camera = MainCamera();
    camera->setFieldOfView(60.0f);
    FovKick kick;
    EXPECT_THROW(kick.Setup(nullptr), std::invalid_argument);
    EXPECT_THROW(kick.Setup(camera), std::invalid_argument) << "no curve";
    kick.increaseCurve = engine::AnimationCurve{engine::Keyframe(0, 0), engine::Keyframe(1, 1)};
    kick.Setup(camera);
    // Nothing has raised the view yet, so the coroutine has to finish inside StartCoroutine,
    // without waiting for a frame.
    engine::Coroutine lower = host->StartCoroutine(kick.LowerFov());
    EXPECT_FALSE(lower.isRunning()) << "already at the stored field of view";
    EXPECT_EQ(camera->fieldOfView(), 60.0f);

    host->StartCoroutine(kick.RaiseFov());
    engine::Runtime::runFor(1.2f);
    // The kick adds 3 degrees to the 60 set above; the upper bound catches an overshoot past the
    // end of the curve.
    EXPECT_GT(camera->fieldOfView(), 62.5f);
    EXPECT_LE(camera->fieldOfView(), 63.0f);
    engine::Coroutine down = host->StartCoroutine(kick.LowerFov());
    engine::Runtime::runFor(2.0f);
    EXPECT_FALSE(down.isRunning());
    EXPECT_EQ(camera->fieldOfView(), 60.0f);
}

// Holds the axis far beyond what the limit needs, first one way and then the other, so the second
// pass also crosses the full range from limit to limit.
TEST_F(FirstPersonTest, MouseLookPitchStaysWithinItsClampHoweverLongTheAxisIsHeld) {
    GameObject* body = GameObject::Create("Body");
    engine::Camera* camera = MainCamera(body->transform());
    MouseLookHelper look;
    look.Init(body->transform(), camera->transform());
    for (float y : {25.0f, -25.0f}) {
        VIM::SetAxisValue("Mouse Y", y);
        for (int i = 0; i < 200; ++i) {
            look.LookRotation(body->transform(), camera->transform());
            // Euler angles may report a pitch of -90 as 270; the difference from 0 brings it back
            // to a signed value that can be compared with the limit.
            const float pitch = engine::Mathf::DeltaAngle(0.0f, camera->transform()->localEulerAngles().x);
            ASSERT_LE(std::fabs(pitch), 90.0f + 1e-3f) << i;
        }
        const float pitch = engine::Mathf::DeltaAngle(0.0f, camera->transform()->localEulerAngles().x);
        EXPECT_NEAR(std::fabs(pitch), 90.0f, 0.5f) << "reaches the limit";
    }
    // The vertical axis keeps its last value, so it is cleared before the yaw is measured: 10 on
    // the axis times the sensitivity of 2 turns the body by 20 degrees.
    VIM::SetAxisValue("Mouse Y", 0.0f);
    VIM::SetAxisValue("Mouse X", 10.0f);
    look.LookRotation(body->transform(), camera->transform());
    EXPECT_NEAR(body->transform()->eulerAngles().y, 20.0f, 1e-3f) << "sensitivity 2";
}

// Adds a floor reaching 5 units from the origin in each horizontal direction, with its top at
// height 0, so feet placed at zero stand on it.
class WalkTest : public FirstPersonTest {
protected:
    // Builds a walker whose transform sits 1 above the given feet. The settings are assigned after
    // AddComponent and still count, because Start runs with the first step. Leaving out the curve
    // or the camera makes the kick's setup fail, which one test below relies on.
    FpsWalkController* Walker(Vector3 feet = Vector3::zero, bool withCurve = true, bool withCamera = true) {
        GameObject* go = GameObject::Create("Walker");
        go->transform()->setPosition(feet + Vector3(0, 1, 0));
        go->AddComponent<engine::CharacterController>();
        go->AddComponent<engine::AudioSource>();
        if (withCamera) MainCamera(go->transform());
        auto* walker = go->AddComponent<FpsWalkController>();
        walker->walking = true;
        walker->walkSpeed = 5.0f;
        walker->runSpeed = 10.0f;
        walker->stickToGroundForce = 10.0f;
        walker->gravityMultiplier = 2.0f;
        walker->jumpSpeed = 8.0f;
        walker->stepInterval = 1.0f;
        if (withCurve) walker->fovKick.increaseCurve = engine::AnimationCurve{engine::Keyframe(0, 0), engine::Keyframe(1, 1)};
        return walker;
    }
    void SetUp() override {
        FirstPersonTest::SetUp();
        Box("Floor", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
    }
};

// The size of the input must not matter, only its direction: 0.3 on one axis and 1 on both settle
// at the same 5 units per second.
TEST_F(WalkTest, AnyNonZeroInputWalksAtFullSpeedAndDiagonalsNoFaster) {
    FpsWalkController* walker = Walker();
    engine::Runtime::runFor(0.3f);
    struct Case {
        float h, v;
    };
    for (const Case c : {Case{1, 0}, Case{0.3f, 0}, Case{1, 1}, Case{0, -0.1f}}) {
        // Each case goes back to the middle, since walking on from case to case could lead off the
        // small floor.
        walker->transform()->setPosition(Vector3(0, 1, 0));
        Axes(c.h, c.v);
        engine::Runtime::runFor(0.2f);
        auto* controller = walker->GetComponent<engine::CharacterController>();
        EXPECT_NEAR(Horizontal(controller->velocity()), 5.0f, 0.05f) << c.h << "," << c.v;
    }
}

// On the ground the walker is pushed down at 10 so that it stays in contact. That speed has to be
// dropped in the step where contact ends, or the fall would begin at 10 instead of 0.
TEST_F(WalkTest, SteppingOffALedgeDropsTheGroundStickSpeed) {
    FpsWalkController* walker = Walker();
    engine::Runtime::runFor(0.3f);
    auto* controller = walker->GetComponent<engine::CharacterController>();
    ASSERT_TRUE(controller->isGrounded());
    Axes(1, 0);
    // The edge is 5 units away, about a second at walking speed. The step limit ends the loop if
    // the walker stays grounded, and the assertion after it then reports that.
    for (int i = 0; i < 200 && controller->isGrounded(); ++i) engine::Runtime::step();
    ASSERT_FALSE(controller->isGrounded());
    EXPECT_EQ(walker->moveDirection().y, 0.0f) << "not -10 carried into the fall";
    EXPECT_FALSE(walker->jumping());
}

// Runs with several clips, one clip and none, because avoiding the previous clip needs at least
// two to choose from.
TEST_F(WalkTest, FootstepsNeverRepeatAClipAndCopeWithFewClips) {
    struct Case {
        int clips;
        bool plays;
    };
    for (const Case c : {Case{4, true}, Case{1, true}, Case{0, false}}) {
        engine::Runtime::reset();
        // The scene was reset for this case, so the frame length and a floor are set up again.
        engine::Runtime::setFrameDelta(engine::Time::fixedDeltaTime());
        Box("Floor", Vector3(0, -0.5f, 0), Vector3(60, 1, 60));
        // Four seconds at 5 units per second cover 20 units, from -25 to about -5, which stays on
        // the 60-unit floor.
        FpsWalkController* walker = Walker(Vector3(-25, 0, 0));
        for (int i = 0; i < c.clips; ++i)
            walker->footstepSounds.push_back(engine::AudioClip::Create("step" + std::to_string(i), 0.1f));
        walker->stepInterval = 0.5f;
        engine::Runtime::runFor(0.3f);
        // Cleared once the walker has settled, so that sounds from its arrival on the floor are
        // not taken for footsteps.
        engine::AudioLog::Clear();
        Axes(1, 0);
        engine::Runtime::runFor(4.0f);
        std::vector<std::string> played;
        for (const auto& record : engine::AudioLog::entries())
            if (record.kind == engine::AudioPlayKind::PlayOneShot) played.push_back(record.clipName);
        if (!c.plays) {
            EXPECT_TRUE(played.empty());
            continue;
        }
        EXPECT_GE(played.size(), 10u) << c.clips;
        // A single clip has to repeat, so for it the number of sounds played is the whole check.
        if (c.clips == 1) continue;
        for (std::size_t i = 1; i < played.size(); ++i) EXPECT_NE(played[i], played[i - 1]) << i;
    }
}

// The exception from the kick's setup is caught and logged by the runtime, so the test counts log
// entries instead of expecting a throw.
TEST_F(WalkTest, StartStopsWhenTheKickHasNoCameraOrCurve) {
    for (auto [curve, camera] : {std::pair{false, true}, std::pair{true, false}}) {
        engine::Runtime::reset();
        // Has to exist before the first step, because that is when Start runs and logs the
        // exception.
        engine::LogCapture log;
        FpsWalkController* walker = Walker(Vector3::zero, curve, camera);
        engine::Runtime::step();
        EXPECT_EQ(log.count(engine::LogType::Exception), 1);
        EXPECT_EQ(walker->audioSource(), nullptr) << "the rest of Start did not run";
        engine::Runtime::step(3);  // and the frames after do not fail
    }
}

class RigidbodyWalkTest : public FirstPersonTest {
protected:
    // Rotation is frozen so that physics cannot tip the capsule over, and the camera is assigned
    // before the first step runs the walker.
    FpsRigidbodyController* Walker(Vector3 feet) {
        GameObject* go = GameObject::Create("Walker");
        go->transform()->setPosition(feet + Vector3(0, 1, 0));
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->setFreezeRotation(true);
        go->AddComponent<engine::CapsuleCollider>();
        auto* walker = go->AddComponent<FpsRigidbodyController>();
        walker->cam = MainCamera(go->transform());
        return walker;
    }
};

// One walker goes through the whole sequence, so the order matters: it settles on the flat, has
// its speeds measured, comes to rest, and is then moved to a slope.
TEST_F(RigidbodyWalkTest, SlopeFactorSleepAndRunning) {
    Box("Floor", Vector3(0, -0.5f, 0), Vector3(200, 1, 200));
    FpsRigidbodyController* walker = Walker(Vector3::zero);
    engine::Runtime::runFor(0.5f);
    ASSERT_TRUE(walker->Grounded()) << walker->transform()->position().y;
    EXPECT_FALSE(walker->Running());
    EXPECT_NEAR(walker->SlopeMultiplier(), 1.0f, 1e-4f);

    // The speed a held input settles at: as fast for a small input, no faster on a diagonal.
    auto settled = [&](float h, float v) {
        // Position and velocity are reset so that one measurement does not carry speed or distance
        // into the next.
        walker->transform()->setPosition(Vector3(0, 1, 0));
        walker->GetComponent<engine::Rigidbody>()->setVelocity(Vector3::zero);
        Axes(h, v);
        engine::Runtime::runFor(1.0f);
        // The speed can vary from step to step, so the mean of 25 steps is compared and not a
        // single reading.
        float sum = 0.0f;
        for (int i = 0; i < 25; ++i) {
            engine::Runtime::step();
            sum += Horizontal(walker->Velocity());
        }
        return sum / 25.0f;
    };
    const float strafe = settled(1, 0);
    EXPECT_GT(strafe, 2.0f);
    EXPECT_NEAR(settled(0.3f, 0), strafe, strafe * 0.05f);
    // Forward is faster than strafing, and a diagonal is expected to match the forward speed, not
    // the sum of the two.
    const float forward = settled(0, 1);
    EXPECT_GT(forward, strafe);
    EXPECT_NEAR(settled(1, 1), forward, forward * 0.05f);
    Axes(0, 0);
    engine::Runtime::runFor(1.0f);
    auto* body = walker->GetComponent<engine::Rigidbody>();
    // Put to sleep, not left to drag: the velocity is exactly zero and nothing creeps.
    EXPECT_EQ(walker->Velocity(), Vector3::zero);
    // Compared exactly afterwards, since even a tiny drift would show that the body is still being
    // simulated.
    const Vector3 rest = walker->transform()->position();
    engine::Runtime::runFor(0.5f);
    EXPECT_EQ(walker->transform()->position(), rest);

    // The floor ends at z = 100, so at 130 the ramp is the sole support. Tilted by 45 degrees, its
    // surface is about 0.71 high at the centre (0.5 / cos 45), and the walker is dropped from a
    // little above it.
    Box("Ramp", Vector3(0, 0, 130), Vector3(10, 1, 10), engine::Quaternion::AngleAxis(-45.0f, Vector3::right));
    walker->transform()->setPosition(Vector3(0, 2.5f, 130));
    // The body was left asleep on the floor and has to be woken to fall onto the ramp.
    body->WakeUp();
    engine::Runtime::runFor(0.5f);
    ASSERT_TRUE(walker->Grounded());
    // The 45-degree slope halves the factor that was 1 on the flat.
    EXPECT_NEAR(walker->SlopeMultiplier(), 0.5f, 0.01f);
}

}  // namespace
}  // namespace utilities::testing
