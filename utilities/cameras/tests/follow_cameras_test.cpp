// The follow cameras, the wall-clip guard and the axis mouse look, on small scenes built in code.

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Cursor.h"
#include "engine/input/InputInjection.h"
#include "engine/log/DebugDrawLog.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/TrailRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"
#include "utilities/cameras/AxisMouseLook.h"
#include "utilities/cameras/FollowCameras.h"
#include "utilities/cameras/WallClipGuard.h"
#include "utilities/input/VirtualInputManager.h"

namespace utilities::testing {

// Counts the follow steps it is given.
class CountingFollowCamera : public FollowCameraBase {
public:
    // The step length is ignored, so the count says how often the base class asked for a follow
    // step and nothing about how long each one was.
    void FollowTarget(float) override { ++steps; }
    int steps = 0;
};

namespace {

using engine::GameObject;
using engine::Object;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

class FollowCameraTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // With the frame as long as the physics step, one Runtime::step gives one fixed step and
        // one late update. The tests below count frames on that basis, so a different frame length
        // would upset their step counts and angles.
        engine::Runtime::setFrameDelta(engine::Time::fixedDeltaTime());
    }
    static GameObject* Player(Vector3 at = Vector3::zero) {
        GameObject* go = GameObject::Create("Player");
        // The tag is what matters here: cameras whose findPlayerByTag is left on look for it,
        // while tests that pass a target by hand switch that search off.
        go->setTag("Player");
        go->transform()->setPosition(at);
        return go;
    }
    // Rig root > pivot > camera, the camera `distance` behind the pivot.
    template <class Rig>
    static Rig* MakeRig(float distance = 3.0f) {
        GameObject* root = GameObject::Create("Rig");
        GameObject* pivot = GameObject::Create("Pivot");
        pivot->transform()->SetParent(root->transform(), false);
        GameObject* cam = GameObject::Create("Camera");
        cam->AddComponent<engine::Camera>();
        cam->transform()->SetParent(pivot->transform(), false);
        cam->transform()->setLocalPosition(Vector3(0, 0, -distance));
        // The rig component goes on last, so that the pivot and the camera already hang below the
        // root when it is created.
        return root->AddComponent<Rig>();
    }
};

TEST_F(FollowCameraTest, FindsAPlayerThatAppearsLaterAndFollowsOnlyInItsOwnStep) {
    struct Case {
        FollowUpdateMode mode;
        bool fixed, late, manual;
    };
    // The flags name the call that should drive the follow step in each mode: the fixed step, the
    // late update, or neither until ManualUpdate is called.
    for (const Case c : {Case{FollowUpdateMode::FixedStep, true, false, false},
                         Case{FollowUpdateMode::AfterUpdate, false, true, false},
                         Case{FollowUpdateMode::ManualStep, false, false, true}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto* cam = GameObject::Create("Cam")->AddComponent<CountingFollowCamera>();
        cam->updateMode = c.mode;
        engine::Runtime::step();
        // No tagged object exists yet, so the camera must get through a whole frame without a
        // target.
        EXPECT_EQ(cam->Target(), nullptr);
        GameObject* player = Player();
        // The count is zeroed so that the next check sees just the frame in which the player was
        // found.
        cam->steps = 0;
        engine::Runtime::step();  // one fixed step and one late update at this frame length
        EXPECT_EQ(cam->Target(), player->transform()) << "found at its next step";
        // FixedStep and AfterUpdate each expect 1 here and ManualStep expects 0. The target check
        // above still holds for ManualStep, so finding the player must not depend on the mode that
        // moves the camera.
        EXPECT_EQ(cam->steps, (c.fixed ? 1 : 0) + (c.late ? 1 : 0));
        cam->ManualUpdate();
        // ManualUpdate may add a step in ManualStep mode alone, so the total comes to 1 in each of
        // the three cases.
        EXPECT_EQ(cam->steps, (c.fixed ? 1 : 0) + (c.late ? 1 : 0) + (c.manual ? 1 : 0));

        // A deactivated player is replaced by the active one.
        player->SetActive(false);
        GameObject* second = Player();
        // This call has to renew the target in all three modes, even in the two where it must not
        // move the camera.
        cam->ManualUpdate();
        EXPECT_EQ(cam->Target(), second->transform());
        Object::DestroyImmediate(cam->gameObject());
        // Both players go at once, because the next case begins by expecting that no target can be
        // found.
        Object::DestroyImmediate(player);
        Object::DestroyImmediate(second);
    }
}

TEST_F(FollowCameraTest, AutoFollowAimsItsTurnAmountByTheTargetsSpin) {
    struct Case {
        float spin, desired;
    };
    // With a limit of 90 the full turn still holds at 67.5, three quarters of the limit, and
    // nothing is left at 90 or beyond. 78.75 lies midway between the two: (90 - 78.75) / 22.5 =
    // 0.5.
    for (const Case c : {Case{0, 1}, Case{67.5f, 1}, Case{78.75f, 0.5f}, Case{90, 0}, Case{200, 0}})
        EXPECT_NEAR(AutoFollowCamera::SpinTurnAmount(90, c.spin), c.desired, 1e-5f) << c.spin;

    // Measured from a spinning target, frame by frame.
    for (const Case c : {Case{45, 1}, Case{78.75f, 0.5f}, Case{120, 0}}) {
        SCOPED_TRACE(c.spin);
        GameObject* target = GameObject::Create("Target");
        auto* cam = MakeRig<AutoFollowCamera>();
        cam->findPlayerByTag = false;
        cam->SetTarget(target->transform());
        // One frame passes with the target at rest, so the spin is measured from an unturned
        // heading.
        engine::Runtime::step();
        const float dt = engine::Time::fixedDeltaTime();
        for (int i = 0; i < 10; ++i) {
            // The spin is in degrees a second, so each frame turns by spin times the step, and a
            // camera that divides the turn by the step gets the spin back.
            target->transform()->Rotate(0, c.spin * dt, 0);
            engine::Runtime::step();
        }
        EXPECT_NEAR(cam->desiredTurnAmount(), c.desired, 1e-2f);
        Object::DestroyImmediate(cam->gameObject());
        Object::DestroyImmediate(target);
    }
}

TEST_F(FollowCameraTest, AutoFollowMovesTowardATargetAndTurnsToItsHeading) {
    GameObject* target = Player(Vector3(0, 0, 10));
    // The target stands still, so its heading has to come from its forward axis, here a yaw of 90,
    // and not from any movement.
    target->transform()->setRotation(Quaternion::Euler(0, 90, 0));
    auto* cam = MakeRig<AutoFollowCamera>();
    cam->spinLimit = 0;  // always turn fully
    // Following and turning are gradual; five seconds let the rig close the 10 units from the
    // origin and settle before its pose is read.
    engine::Runtime::runFor(5.0f);
    EXPECT_LT((cam->transform()->position() - target->transform()->position()).magnitude(), 0.1f);
    EXPECT_NEAR(cam->transform()->eulerAngles().y, 90.0f, 1.0f);
}

TEST_F(FollowCameraTest, AutoFollowHeadsAlongAFastTargetsVelocityAndCanDropItsTilt) {
    GameObject* target = Player();
    auto* body = target->AddComponent<engine::Rigidbody>();
    // Without gravity and drag the velocity stays at 10 along +x for the whole run, so the heading
    // to converge on does not change.
    body->setUseGravity(false);
    body->setDrag(0);
    body->setVelocity(Vector3(10, 0, 0));  // sideways to its own forward, +z
    auto* cam = MakeRig<AutoFollowCamera>();
    cam->alignToVelocity = true;
    cam->turnRate = 5;
    engine::Runtime::runFor(3.0f);
    EXPECT_NEAR(cam->turnAmount(), 1.0f, 1e-2f);
    // The target's own forward is still +z, so a camera facing +x can have taken its heading from
    // the velocity alone.
    EXPECT_LT((cam->transform()->forward() - Vector3(1, 0, 0)).magnitude(), 0.02f);
    Object::DestroyImmediate(cam->gameObject());

    // A slow target is headed by its forward axis; without tilt the camera stays level.
    body->setVelocity(Vector3(1, 0, 0));
    // The velocity still points along +x, but at speed 1 it must no longer decide the heading. The
    // pitched forward axis is about (0, 0.64, 0.77) and has to be flattened to (0, 0, 1) for the
    // check below to pass.
    target->transform()->setRotation(Quaternion::Euler(-40, 0, 0));
    auto* level = MakeRig<AutoFollowCamera>();
    level->alignToVelocity = true;
    level->keepTargetTilt = false;
    level->turnRate = 5;
    engine::Runtime::runFor(3.0f);
    EXPECT_LT((level->transform()->forward() - Vector3(0, 0, 1)).magnitude(), 0.02f);
}

TEST_F(FollowCameraTest, FreeLookLocksTheCursorWhileEnabled) {
    auto* cam = MakeRig<FreeLookCamera>();
    EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::None);
    Object::DestroyImmediate(cam->gameObject());
    GameObject* root = GameObject::Create("Locked Rig");
    // The root is inactive while the component is added, so that lockCursor is already set when
    // the camera is first enabled. On an active root the flag would come too late for that moment.
    root->SetActive(false);
    auto* locked = root->AddComponent<FreeLookCamera>();
    locked->lockCursor = true;
    root->SetActive(true);
    EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::Locked);
    EXPECT_FALSE(engine::Cursor::visible());
    engine::Cursor::setLockState(engine::CursorLockMode::None);  // the player freed it
    // Press and release both fall before the same step; the camera must still notice the click
    // within that one frame.
    engine::InputInjection::PressMouseButton(0);
    engine::InputInjection::ReleaseMouseButton(0);
    engine::Runtime::step();
    EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::Locked) << "a left click takes it back";
    // Disabling has to give back both halves of the cursor state, its lock and its visibility.
    locked->setEnabled(false);
    EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::None);
    EXPECT_TRUE(engine::Cursor::visible());
}

TEST_F(FollowCameraTest, FreeLookPitchSpringsBackOrIsHeldWithinItsLimits) {
    struct Case {
        bool autoReturn;
        float y;
        int frames;
        float pitch;
    };
    // With auto return the pitch follows the axis directly: 1 gives -45, -1 gives 75, and 0.5
    // gives half of -45 even after three frames, so nothing adds up. Without it each frame adds
    // 1.5 degrees per axis unit: 2 gives -3 after one frame, while 100 frames at 1 would reach
    // -150 and are held at -45.
    for (const Case c : {Case{true, 1, 1, -45}, Case{true, -1, 1, 75}, Case{true, 0, 1, 0}, Case{true, 0.5f, 3, -22.5f},
                         Case{false, 1, 100, -45}, Case{false, -1, 100, 75}, Case{false, 2, 1, -3}}) {
        SCOPED_TRACE(::testing::Message() << c.autoReturn << " y " << c.y);
        auto* cam = MakeRig<FreeLookCamera>();
        cam->findPlayerByTag = false;
        cam->autoReturnPitch = c.autoReturn;
        VirtualInputManager::SetAxisValue("Mouse Y", c.y);
        engine::Runtime::step(c.frames);
        EXPECT_NEAR(cam->pitchAngle(), c.pitch, 1e-3f);
        const Transform* pivot = cam->transform()->GetChild(0);
        // The pitch sits on the pivot, not on the root. DeltaAngle is needed because Euler angles
        // may read -45 as 315.
        EXPECT_NEAR(engine::Mathf::DeltaAngle(0, pivot->localEulerAngles().x), c.pitch, 1e-2f);
        // An axis value set here stays until it is set again, so it is cleared before the next rig
        // is made.
        VirtualInputManager::SetAxisValue("Mouse Y", 0);
        Object::DestroyImmediate(cam->gameObject());
    }
    // The look axis turns the rig root about y.
    auto* cam = MakeRig<FreeLookCamera>();
    VirtualInputManager::SetAxisValue("Mouse X", 2);
    engine::Runtime::step(10);
    // Ten frames at axis 2 and 1.5 degrees per unit make 10 x 2 x 1.5 = 30.
    EXPECT_NEAR(cam->lookAngle(), 30.0f, 1e-3f);
    EXPECT_NEAR(cam->transform()->localEulerAngles().y, 30.0f, 1e-2f);
}

TEST_F(FollowCameraTest, LookAtTurnsTowardItsTargetOnlyWithinItsRange) {
    struct Case {
        engine::Vector2 range;
        Vector3 target;
        float yaw, pitch;
    };
    // The range is a full width, x for pitch and y for yaw, with half of it on either side. A
    // target at yaw 90 with a range of 60 stops at 30, and one 45 degrees up with a range of 40
    // stops at 20. In the second case, half of 90 just reaches the target's 45.
    for (const Case c : {Case{{0, 0}, {10, 5, 10}, 0, 0}, Case{{0, 90}, {10, 0, 10}, 45, 0},
                         Case{{0, 60}, {10, 0, 0}, 30, 0}, Case{{40, 0}, {0, 10, 10}, 0, 20}}) {
        SCOPED_TRACE(::testing::Message() << c.range.x << "," << c.range.y);
        auto* cam = GameObject::Create("Cam")->AddComponent<LookAtCamera>();
        cam->findPlayerByTag = false;
        cam->rotationRange = c.range;
        cam->followTime = 0.1f;
        cam->updateMode = FollowUpdateMode::AfterUpdate;
        GameObject* target = GameObject::Create("Target");
        target->transform()->setPosition(c.target);
        cam->SetTarget(target->transform());
        // Three seconds are thirty times the follow time, enough for the smoothed angles to come
        // to rest at their limits.
        engine::Runtime::runFor(3.0f);
        EXPECT_NEAR(cam->followAngles().y, c.yaw, 0.05f);
        EXPECT_NEAR(cam->followAngles().x, c.pitch, 0.05f);
        // A zero range must leave the rotation exactly untouched, which the tolerances above would
        // not prove.
        if (c.range == engine::Vector2(0, 0)) {
            EXPECT_EQ(cam->transform()->localRotation(), Quaternion::identity);
        }
        Object::DestroyImmediate(cam->gameObject());
        Object::DestroyImmediate(target);
    }
}

TEST_F(FollowCameraTest, HandHeldSwaysAroundTheLookAtAim) {
    GameObject* target = GameObject::Create("Target");
    target->transform()->setPosition(Vector3(0, 0, 10));
    // The first camera has both sways at zero and acts as the control: its target lies straight
    // ahead on +z, so it should end at identity. Any angle of the second camera, which has the
    // same target and range, is then due to sway.
    auto* still = GameObject::Create("Still")->AddComponent<HandHeldCamera>();
    still->baseSway = 0;
    still->trackingSway = 0;
    auto* sway = GameObject::Create("Sway")->AddComponent<HandHeldCamera>();
    sway->baseSway = 5;
    for (HandHeldCamera* c : {still, sway}) {
        c->findPlayerByTag = false;
        c->rotationRange = engine::Vector2(90, 90);
        c->SetTarget(target->transform());
    }
    engine::Runtime::runFor(2.1f);  // off the noise's lattice, where it reads 0.5
    EXPECT_LT(Quaternion::Angle(still->transform()->rotation(), Quaternion::identity), 0.01f);
    const float angle = Quaternion::Angle(sway->transform()->rotation(), Quaternion::identity);
    EXPECT_GT(angle, 0.0f);
    EXPECT_LT(angle, 5.0f) << "a sway of a few degrees, not a spin";
}

TEST_F(FollowCameraTest, FovToTargetMeasuresSolidRenderersAndZoomsToTheirSize) {
    GameObject* target = GameObject::CreatePrimitive(engine::PrimitiveType::Cube);
    target->transform()->setLocalScale(Vector3(2, 2, 2));
    GameObject* trail = GameObject::Create("Trail");
    trail->transform()->SetParent(target->transform(), false);
    trail->AddComponent<engine::TrailRenderer>();
    GameObject* sparks = GameObject::Create("Sparks");
    sparks->transform()->SetParent(target->transform(), false);
    sparks->AddComponent<engine::ParticleSystem>();
    // A unit cube scaled by 2 spans 2 units, so its half extent is 1. The trail and the particles
    // hang below it and would change the result if their bounds were counted.
    EXPECT_FLOAT_EQ(FovToTarget::MeasureTargetSize(target->transform()), 1.0f) << "the cube's half extent alone";
    EXPECT_EQ(FovToTarget::MeasureTargetSize(trail->transform()), 0.0f);

    GameObject* rig = GameObject::Create("Rig");
    rig->AddComponent<engine::Camera>();
    rig->transform()->setPosition(Vector3(0, 0, -10));
    auto* fov = rig->AddComponent<FovToTarget>();
    fov->findPlayerByTag = false;
    fov->fovSmoothTime = 0.1f;
    fov->SetTarget(target->transform());
    // The size must be known as soon as SetTarget returns, since no frame has run yet.
    EXPECT_FLOAT_EQ(fov->targetSize(), 1.0f);
    engine::Runtime::runFor(2.0f);
    // The view has to span the target's half extent of 1 on both sides at distance 10: 2 x atan(1
    // / 10), about 11.4 degrees.
    const float expected = std::atan2(1.0f, 10.0f) * engine::Mathf::Rad2Deg * 2.0f;
    EXPECT_NEAR(rig->GetComponent<engine::Camera>()->fieldOfView(), expected, 0.05f);
}

// A target whose size or distance asks for no view or for more than a half turn: the view stays
// within what a camera can take.
TEST_F(FollowCameraTest, FovToTargetKeepsTheViewWithinTheCamerasRange) {
    struct Case {
        bool solid;
        Vector3 at;
        float fov;
    };
    // An empty target has size 0, so the angle comes to 0 at distance 10 and also at distance 0,
    // where atan2(0, 0) is 0. A cube at the camera gives 2 x atan2(0.5, 0) = 180 degrees. These
    // must end at the lower and the upper bound.
    for (const Case& c : {Case{false, Vector3(0, 0, -10), FovToTarget::kMinFieldOfView},
                          Case{false, Vector3(0, 0, 0), FovToTarget::kMinFieldOfView},
                          Case{true, Vector3(0, 0, 0), FovToTarget::kMaxFieldOfView}}) {
        SCOPED_TRACE(::testing::Message() << c.solid << " at " << c.at);
        GameObject* target = c.solid ? GameObject::CreatePrimitive(engine::PrimitiveType::Cube) : GameObject::Create("Empty");
        target->transform()->setPosition(c.at);
        GameObject* rig = GameObject::Create("Rig");
        auto* camera = rig->AddComponent<engine::Camera>();
        rig->transform()->setPosition(Vector3(0, 0, 0));
        auto* fov = rig->AddComponent<FovToTarget>();
        fov->findPlayerByTag = false;
        fov->fovSmoothTime = 0.1f;
        fov->SetTarget(target->transform());
        engine::Runtime::runFor(3.0f);
        EXPECT_NEAR(camera->fieldOfView(), c.fov, 0.05f);
        Object::DestroyImmediate(rig);
        Object::DestroyImmediate(target);
    }
}

// Pivot at the origin facing +z, camera 4 behind it.
class WallClipTest : public FollowCameraTest {
protected:
    void SetUp() override {
        FollowCameraTest::SetUp();
        GameObject* root = GameObject::Create("Rig");
        GameObject* pivot = GameObject::Create("Pivot");
        pivot->transform()->SetParent(root->transform(), false);
        camera = GameObject::Create("Camera");
        camera->AddComponent<engine::Camera>();
        camera->transform()->SetParent(pivot->transform(), false);
        camera->transform()->setLocalPosition(Vector3(0, 0, -4));
        // The guard is added once the camera stands 4 units back, the distance the tests expect it
        // to return to when nothing is in the way.
        guard = root->AddComponent<WallClipGuard>();
    }
    // The box is 0.2 thick, so the face toward the pivot lies 0.1 nearer than z: a wall at -2 is
    // met at distance 1.9. Giving a tag also adds a body, kinematic so that the wall stays where
    // it was put.
    static GameObject* Wall(float z, const char* tag = nullptr) {
        GameObject* go = GameObject::Create("Wall");
        go->transform()->setPosition(Vector3(0, 0, z));
        go->AddComponent<engine::BoxCollider>()->setSize(Vector3(10, 10, 0.2f));
        if (tag) {
            go->setTag(tag);
            go->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
        }
        return go;
    }
    // The camera sits on the pivot's negative z axis, so the sign is turned to give a positive
    // distance.
    float CameraDistance() const { return -camera->transform()->localPosition().z; }

    GameObject* camera = nullptr;
    WallClipGuard* guard = nullptr;
};

TEST_F(WallClipTest, PullsInFrontOfAWallWithinItsLimitsAndLetsOutWhenClear) {
    engine::Runtime::step();
    EXPECT_FLOAT_EQ(CameraDistance(), 4.0f);
    EXPECT_FALSE(guard->isProtecting());

    GameObject* wall = Wall(-2.0f);
    float least = 4.0f;
    for (int i = 0; i < 60; ++i) {
        engine::Runtime::step();
        least = std::min(least, CameraDistance());
        // The bounds are checked in each frame of the approach, so an overshoot on the way counts
        // as a failure even if the camera settles correctly.
        EXPECT_GE(CameraDistance(), guard->closestDistance - 1e-5f);
        EXPECT_LE(CameraDistance(), 4.0f + 1e-5f);
    }
    EXPECT_TRUE(guard->isProtecting());
    EXPECT_NEAR(CameraDistance(), 1.9f, 0.1f) << "at the wall's near face";
    const auto marks = engine::DebugDrawLog::OfKind(engine::DebugDrawKind::DebugLine);
    // This has to stop the test, because back() on an empty list is undefined.
    ASSERT_FALSE(marks.empty());
    EXPECT_EQ(marks.back().color, engine::Color::red) << "the probe is marked while it protects";

    wall->transform()->setPosition(Vector3(0, 0, -0.3f));  // closer than the closest distance
    engine::Runtime::step(60);
    // The near face is now 0.2 from the pivot. The lower limit wins over the wall, so the camera
    // stays at closestDistance instead of moving in front of it.
    EXPECT_FLOAT_EQ(CameraDistance(), guard->closestDistance);

    Object::DestroyImmediate(wall);
    engine::Runtime::runFor(4.0f);
    EXPECT_FALSE(guard->isProtecting());
    EXPECT_NEAR(CameraDistance(), 4.0f, 1e-3f);
}

TEST_F(WallClipTest, IgnoresBodiesTaggedAsThePlayer) {
    Wall(-2.0f, "Player");
    // This wall reaches from z = -0.15 to 0.05 and so encloses the pivot, which tests an overlap
    // at the start of the probe and not just a hit along its way.
    Wall(-0.05f, "Player");  // around the probe's origin too
    engine::Runtime::step(30);
    EXPECT_FALSE(guard->isProtecting());
    EXPECT_FLOAT_EQ(CameraDistance(), 4.0f);
    // This wall has a kinematic body like the others and differs in its tag alone. The camera must
    // stop at its near face, 2.9 back, although two ignored walls stand closer to the pivot.
    Wall(-3.0f, "Untagged");
    engine::Runtime::step(60);
    EXPECT_TRUE(guard->isProtecting());
    EXPECT_NEAR(CameraDistance(), 2.9f, 0.1f);
}

TEST_F(FollowCameraTest, AxisMouseLookHoldsPitchWithinItsLimits) {
    GameObject* go = GameObject::Create("Head");
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->setIsKinematic(true);
    auto* look = go->AddComponent<AxisMouseLook>();
    engine::Runtime::step();
    EXPECT_TRUE(body->freezeRotation());
    // Each pass spreads its movement over 20 frames, 20 units a frame one way and then 45 a frame
    // back. The second is larger because it starts at one limit and has to cross the whole 120
    // degrees to the other.
    for (float dy : {400.0f, -900.0f}) {
        float extreme = 0.0f;
        for (int i = 0; i < 20; ++i) {
            engine::InputInjection::MoveMouse(engine::Vector2(1, dy / 20));
            engine::Runtime::step();
            // DeltaAngle brings an Euler reading such as 300 back to -60, so that the size of the
            // tilt can be compared with the limit.
            const float tilt = engine::Mathf::DeltaAngle(0, go->transform()->localEulerAngles().x);
            extreme = std::max(extreme, std::abs(tilt));
            EXPECT_LE(std::abs(look->pitch()), 60.0f);
        }
        EXPECT_NEAR(extreme, 60.0f, 1e-2f);
        EXPECT_NEAR(std::abs(look->pitch()), 60.0f, 1e-4f);
    }
}

}  // namespace
}  // namespace utilities::testing
