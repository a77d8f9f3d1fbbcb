// The third-person follow camera: the snap behind, the yaw rules, the height goal and the framing.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/input/InputInjection.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "levels/LevelNames.h"
#include "levels/characters/ThirdPersonCamera.h"
#include "levels/characters/tests/CharacterScene.h"

namespace game::testing {
namespace {

using engine::InputInjection;
using engine::Mathf;
using engine::Quaternion;
using engine::Runtime;
using engine::Vector3;

// Steps the runtime around one follow camera and compares where the main camera ends up, and the
// component's public state, with worked positions and angles. SetUp lays the floor and parks the
// main camera off at (5, 20, 5), so a camera that moved is told from one left alone. Follow() then
// builds the character and fills hero, which Centre() reads, so it has to come first in a test
// that uses either. Tests write the controller's fields directly, step, and read back through
// CameraYaw() and view.
class FollowCameraTest : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        Floor();
        view = MainCamera(Vector3(5, 20, 5), Quaternion::identity);
    }
    // A character with its feet at the origin, facing `yaw`. Its controller is switched off, so
    // that a test sets what the camera asks of it.
    ThirdPersonCamera* Follow(float yaw = 0.0f) {
        // Built inactive and switched on only once both components are attached, so the camera
        // finds the controller when it wakes. The first snap has already happened by the time this
        // method returns.
        engine::GameObject* go = Make("Hero", false);
        go->transform()->SetPositionAndRotation(Vector3(0, 1, 0), Quaternion::Euler(0, yaw, 0));
        hero = go->AddComponent<ThirdPersonController>();
        auto* follow = go->AddComponent<ThirdPersonCamera>();
        go->SetActive(true);
        hero->setEnabled(false);
        // Ten seconds is far past the roughly 0.2 s for which a running timer holds the yaw, so by
        // default the yaw is free to follow at once.
        hero->cameraLockTimer = 10.0f;
        return follow;
    }
    // An Euler angle jumps between 0 and 360, so differences are taken with Mathf::DeltaAngle,
    // which goes the short way across that seam.
    float CameraYaw() const { return view->transform()->eulerAngles().y; }
    Vector3 Centre() const { return hero->transform()->position(); }  // the capsule's centre
    engine::Camera* view = nullptr;
    ThirdPersonController* hero = nullptr;
};

TEST_F(FollowCameraTest, TheFirstSnapPutsItBehindAndAboveTheCentre) {
    ThirdPersonCamera* follow = Follow();
    // A zero offset means the capsule's centre lies on the transform's position, which is what
    // lets Centre() return that position.
    EXPECT_EQ(follow->GetCenterOffset(), Vector3::zero);
    EXPECT_NEAR(follow->headOffset.y, 1.0f, 1e-4f) << "the top of the capsule";
    const Vector3 c = Centre();
    // The centre stands at y = 1, so the goal is 4. At yaw 0 the character faces +z, so behind it
    // is 7 units down z, and the camera belongs at (0, 4, -7).
    EXPECT_NEAR(follow->targetHeight, c.y + 3.0f, 1e-4f) << "from 100000";
    const Vector3 p = view->transform()->position();
    // One smoothing step of 0.001 s over a physics step leaves a few hundredths of the 16 down.
    EXPECT_NEAR((p - (c + Vector3(0, 3, -7))).magnitude(), 0.0f, 0.05f);
    // The middle of the viewport is (0.5, 0.5). The pitch comes from 3 down over 7 along, about
    // 23.2 degrees, while a little of the height is still being smoothed away, so y gets a wider
    // tolerance than x.
    const Vector3 seen = view->WorldToViewportPoint(c);
    EXPECT_NEAR(seen.x, 0.5f, 1e-3f);
    EXPECT_NEAR(seen.y, 0.5f, 0.005f) << "looks down the height over the distance";
    EXPECT_FALSE(follow->snapping);
}

TEST_F(FollowCameraTest, AngleDistanceIsNotTheShortWay) {
    ThirdPersonCamera* follow = Follow();
    struct Case {
        float a, b, expected;
    };
    // Both angles are first brought into one turn, then subtracted plainly: -10 becomes 350, and
    // 350 - 10 = 340 rather than the short 20; 370 becomes 10, which is 10 from 20. Results can
    // therefore exceed 180.
    for (const Case c : {Case{350, 10, 340}, Case{10, 350, 340}, Case{-10, 10, 340}, Case{370, 20, 10}, Case{90, 90, 0}})
        EXPECT_NEAR(follow->AngleDistance(c.a, c.b), c.expected, 1e-3f) << c.a << " " << c.b;
}

TEST_F(FollowCameraTest, TheYawHoldsWhileTheLockTimerRuns) {
    ThirdPersonCamera* follow = Follow();
    hero->transform()->setRotation(Quaternion::Euler(0, 60, 0));
    hero->cameraLockTimer = 0.0f;
    const float start = CameraYaw();
    // With the controller off nothing else advances the timer, so the test does. It adds the
    // frame's time after the step, so the camera only sees values below 0.19.
    while (hero->cameraLockTimer < 0.19f) {
        Runtime::step();
        hero->cameraLockTimer += engine::Time::deltaTime();
        ASSERT_NEAR(Mathf::DeltaAngle(start, CameraYaw()), 0.0f, 1e-3f) << hero->cameraLockTimer;
    }
    hero->cameraLockTimer = 10.0f;
    Runtime::runFor(1.0f);
    const float turned = Mathf::DeltaAngle(start, CameraYaw());
    // The goal is 60 degrees away, which takes at least 4 s at 15 a second. One second must
    // therefore show a clear start and no more than the cap.
    EXPECT_GT(turned, 3.0f);
    EXPECT_LE(turned, 15.0f * 1.0f + 0.5f) << "at most 15 degrees a second";
    EXPECT_FALSE(follow->snapping);
}

TEST_F(FollowCameraTest, WalkingTowardTheCameraAimsAtTheOppositeYaw) {
    struct Case {
        bool movingBack;
        bool swings;
    };
    // The camera looks along yaw 0 and the character along 180. With movingBack set the aim is 180
    // + 180, which is 0 again, so the camera stays; without it the aim is 180 and the camera
    // begins to swing round.
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        // SetUp is called by hand after the reset so that this round has its own floor and view
        // points at a camera of the new scene.
        Runtime::reset();
        SetUp();
        Follow(0.0f);
        hero->transform()->setRotation(Quaternion::Euler(0, 180, 0));  // facing the camera
        hero->movingBack = c.movingBack;
        Runtime::runFor(1.0f);
        EXPECT_EQ(std::fabs(Mathf::DeltaAngle(0, CameraYaw())) > 5.0f, c.swings) << c.movingBack;
    }
}

TEST_F(FollowCameraTest, SnappingSwingsBehindAtUpTo720AndEndsWithinThreeDegrees) {
    ThirdPersonCamera* follow = Follow();
    // 170 rather than 180 leaves one side clearly shorter, so the direction of the swing is not a
    // toss-up.
    hero->transform()->setRotation(Quaternion::Euler(0, 170, 0));
    InputInjection::PressButton(level_names::kCameraSnapButton);
    Runtime::step();
    InputInjection::ReleaseButton(level_names::kCameraSnapButton);
    EXPECT_TRUE(follow->snapping);
    float last = CameraYaw(), fastest = 0.0f;
    int frames = 0;
    // The frame limit keeps a snap that never ends from hanging the test; the assertion after the
    // loop reports it instead.
    while (follow->snapping && frames < 200) {
        Runtime::step();
        fastest = std::fmax(fastest, std::fabs(Mathf::DeltaAngle(last, CameraYaw())));
        last = CameraYaw();
        ++frames;
    }
    ASSERT_FALSE(follow->snapping) << "ends after the release too";
    EXPECT_LE(fastest, 720.0f * engine::Time::fixedDeltaTime() + 0.01f);
    EXPECT_GT(fastest, 100.0f * engine::Time::fixedDeltaTime());
    // Both yaws lie far from the 0/360 seam here, so the plain difference is the true one. One
    // step's travel is allowed on top of the 3 degrees at which the snap ends.
    EXPECT_LT(follow->AngleDistance(CameraYaw(), 170.0f), 3.0f + 720.0f * engine::Time::fixedDeltaTime());
    Runtime::runFor(0.5f);
    EXPECT_LT(std::fabs(Mathf::DeltaAngle(CameraYaw(), 170.0f)), 3.0f);
}

TEST_F(FollowCameraTest, DuringALowJumpTheGoalHeightOnlyFalls) {
    ThirdPersonCamera* follow = Follow();
    const float ground = follow->targetHeight;
    hero->jumping = true;
    struct Step {
        float rise;  // of the character above the ground
        float goal;  // targetHeight above its start
    };
    // The steps build on each other. A height 4.5 above the goal is ignored, a lower one pulls the
    // goal down to -0.5, and rising back to 1 does not lift it. At 5.5 the character is 6 above
    // that lowered goal, and the goal jumps up to it.
    for (const Step s : {Step{2, 0}, Step{4.5f, 0}, Step{-0.5f, -0.5f}, Step{1, -0.5f}, Step{5.5f, 5.5f}}) {
        hero->transform()->setPosition(Vector3(0, 1 + s.rise, 0));
        Runtime::step();
        EXPECT_NEAR(follow->targetHeight - ground, s.goal, 1e-3f) << s.rise;
    }
    hero->jumping = false;
    hero->transform()->setPosition(Vector3(0, 1, 0));
    Runtime::step();
    EXPECT_NEAR(follow->targetHeight, ground, 1e-3f) << "landed: followed again";
}

TEST_F(FollowCameraTest, TheCentreNeverShowsAboveTheHeadLimit) {
    ThirdPersonCamera* follow = Follow();
    hero->jumping = true;
    for (float rise : {1.0f, 2.5f, 4.0f}) {
        hero->transform()->setPosition(Vector3(0, 1 + rise, 0));
        Runtime::step();
        const float y = view->WorldToViewportPoint(Centre()).y;
        EXPECT_LE(y, 0.75f + 1e-3f) << rise;
        // The goal height stays put during the jump, so a rising character climbs on the screen
        // until the camera pitches up. Only the two higher rises are expected to sit on the limit;
        // for the first, being under it is enough.
        if (rise > 2.0f) {
            EXPECT_NEAR(y, 0.75f, 0.01f) << "pitched up just enough";
        }
    }
    // A limit in the middle makes the two rays level; the pitch-up is skipped, not divided by 0.
    follow->headScreenLimit = 0.5f;
    Runtime::step();
    const Quaternion q = view->transform()->rotation();
    for (float f : {q.x, q.y, q.z, q.w}) EXPECT_TRUE(std::isfinite(f));
}

TEST_F(FollowCameraTest, WithoutACameraOrAControllerItSaysSoAndLeavesTheCamera) {
    {
        // This object has the engine's plain controller but no ThirdPersonController: the camera
        // logs that, stays enabled and leaves the view where it was. A missing main camera, tested
        // below, switches the component off instead.
        engine::LogCapture log;
        engine::GameObject* go = Make("Plain", false);
        go->transform()->setPosition(Vector3(3, 1, 3));
        go->AddComponent<engine::CharacterController>();
        auto* follow = go->AddComponent<ThirdPersonCamera>();
        go->SetActive(true);
        EXPECT_TRUE(log.contains(engine::LogType::Log, "ThirdPersonController"));
        Runtime::step(3);
        EXPECT_EQ(view->transform()->position(), Vector3(5, 20, 5));
        EXPECT_TRUE(follow->enabled());
    }
    // From here on view points at a destroyed object, so only the log and the new component are
    // read.
    engine::Object::DestroyImmediate(view->gameObject());
    engine::LogCapture log;
    ThirdPersonCamera* follow = Follow();
    EXPECT_TRUE(log.contains(engine::LogType::Log, "camera"));
    EXPECT_FALSE(follow->enabled());
    EXPECT_EQ(log.count(engine::LogType::Exception), 0) << "the snap is skipped";
}

}  // namespace
}  // namespace game::testing
