// Movers, the mouse drag of bodies, the chase camera, and the motion and spawn helpers.

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/input/InputInjection.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Ray.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"
#include "utilities/input/VirtualInputManager.h"
#include "utilities/scene/MotionComponents.h"
#include "utilities/scene/MotionHelpers.h"

namespace utilities::testing {
namespace {

using engine::GameObject;
using engine::InputInjection;
using engine::Object;
using engine::Quaternion;
using engine::Vector3;

// Runs the movement components frame by frame and compares positions, angles and countdowns with
// values worked out by hand. A test adds a component, sets its public fields, steps the runtime so
// that the component starts and updates, then reads the transform or body. Input is injected or
// set on the virtual axes before the step that should see it. The frame length is tied to the
// physics step at set-up, and the tests that count seconds in frames set their own. Tests of
// random choices seed the generator or check only what holds for each draw.
class MotionTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Makes a frame as long as a physics step, so that bodies and plain components advance at
        // the same pace. It has to follow the base set-up, which prepares the engine.
        engine::Runtime::setFrameDelta(engine::Time::fixedDeltaTime());
    }
};

TEST_F(MotionTest, SteadyMoverIgnoringTimeScaleKeepsGoingWhilePaused) {
    auto* scaled = GameObject::Create("Scaled")->AddComponent<SteadyMoveRotate>();
    auto* real = GameObject::Create("Real")->AddComponent<SteadyMoveRotate>();
    // The only difference between the two movers, so whatever they do differently after the pause
    // comes from this flag.
    real->ignoreTimeScale = true;
    for (SteadyMoveRotate* m : {scaled, real}) {
        m->moveSpeed.value = Vector3(0, 0, 1);
        m->rotateSpeed = {Vector3(0, 90, 0), engine::Space::World};
    }
    // One frame at normal speed lets both components start before time stops; the reference poses
    // are taken only after it.
    engine::Runtime::step();
    engine::Time::setTimeScale(0.0f);
    const Vector3 scaledAt = scaled->transform()->position();
    const Vector3 realAt = real->transform()->position();
    const Quaternion realTurn = real->transform()->rotation();
    engine::Runtime::runFor(1.0f);
    EXPECT_EQ(scaled->transform()->position(), scaledAt) << "stands at time scale 0";
    // A unit of path along a quarter turn: the chord of a quarter circle of radius 2 / pi.
    EXPECT_NEAR((real->transform()->position() - realAt).magnitude(), 2.0f / engine::Mathf::PI * std::sqrt(2.0f), 0.03f);
    // Turning at 90 degrees a second for one second of real time gives a quarter turn. Because the
    // mover turns while it moves, the distance above is the chord of about 0.90 and not the path
    // length of 1.
    EXPECT_NEAR(Quaternion::Angle(real->transform()->rotation(), realTurn), 90.0f, 2.0f);
}

TEST_F(MotionTest, RotatorAutoZeroMapsTheAxisOntoItsRange) {
    auto* rotator = GameObject::Create("Head")->AddComponent<LocalMouseRotator>();
    rotator->autoZeroHorizontalOnMobile = true;
    struct Case {
        float axis, angle;
    };
    // The axis range -1..1 is spread over -35..35 degrees, so 0.5 gives 17.5. The angle depends on
    // the current axis value alone: going from 1 to 0.5 brings it back down, which an accumulating
    // rotator would not do.
    for (const Case c : {Case{-1, -35}, Case{0, 0}, Case{1, 35}, Case{0.5f, 17.5f}}) {
        VirtualInputManager::SetAxisValue("Mouse X", c.axis);
        VirtualInputManager::SetAxisValue("Mouse Y", c.axis);
        engine::Runtime::step();
        EXPECT_FLOAT_EQ(rotator->targetAngles().y, c.angle) << c.axis;
        EXPECT_FLOAT_EQ(rotator->targetAngles().x, c.angle) << c.axis;
    }
    // Relative mode without auto-zero accumulates and stops at the range's edge.
    rotator->autoZeroHorizontalOnMobile = false;
    // The last case left the angle at 17.5, so holding the axis at 1 for ten frames drives it up
    // against the limit.
    VirtualInputManager::SetAxisValue("Mouse X", 1);
    engine::Runtime::step(10);
    EXPECT_FLOAT_EQ(rotator->targetAngles().y, 35.0f);
    // The target angle is there at once, but the transform follows it smoothly and needs time to
    // arrive.
    engine::Runtime::runFor(2.0f);
    // Euler angles may be read back in the range 0..360; the difference from 0 turns them into a
    // signed angle.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0, rotator->transform()->localEulerAngles().y), 35.0f, 0.1f);
}

// A camera at the origin facing +z, and the dragger on it.
class DragTest : public MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        // A small fixed screen makes the pointer positions easy to follow: (100, 50) is its
        // centre, so the ray through it runs straight along +z.
        engine::Screen::SetResolution(200, 100, false);
        GameObject* cam = GameObject::Create("Camera");
        cam->AddComponent<engine::Camera>();
        dragger = cam->AddComponent<MouseRigidbodyDragger>();
        InputInjection::SetMousePosition(Vector3(100, 50, 0));
        // Lets the camera and dragger start and take in the pointer before the first click.
        engine::Runtime::step();
    }
    // Builds a crate on the central ray, with its front face half a unit before z. Gravity is off
    // so that it stays there. The drags 0.5 and 0.25 differ from the values the dragger sets,
    // which makes both the change and the restoring visible. Returns null when no body was asked
    // for.
    static engine::Rigidbody* Crate(float z, bool body, bool kinematic) {
        GameObject* go = GameObject::Create("Crate");
        go->transform()->setPosition(Vector3(0, 0, z));
        go->AddComponent<engine::BoxCollider>();
        if (!body) return nullptr;
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->setUseGravity(false);
        rb->setIsKinematic(kinematic);
        rb->setDrag(0.5f);
        rb->setAngularDrag(0.25f);
        return rb;
    }
    // Leaves the button down after the frame in which the press is seen; the test has to release
    // it itself.
    void Click() {
        InputInjection::PressMouseButton(0);
        engine::Runtime::step();
    }
    // Belongs to the camera object made in the set-up; the tests only borrow it.
    MouseRigidbodyDragger* dragger = nullptr;
};

TEST_F(DragTest, StartsNoDragOnKinematicOrBodylessOrFarObjects) {
    struct Case {
        const char* what;
        float z;
        bool body, kinematic;
    };
    for (const Case c : {Case{"kinematic", 5, true, true}, Case{"no body", 5, false, false},
                         Case{"beyond reach", 101, true, false}, Case{"nothing", -5, true, false}}) {
        SCOPED_TRACE(c.what);
        engine::Rigidbody* rb = Crate(c.z, c.body, c.kinematic);
        Click();
        // No joint at all and a joint holding nothing both count as no drag, since the dragger may
        // keep its joint between drags.
        EXPECT_TRUE(dragger->joint() == nullptr || dragger->joint()->connectedBody() == nullptr);
        if (rb) {
            EXPECT_FLOAT_EQ(rb->drag(), 0.5f);
        }
        // The button has to go up, and a frame has to pass, before the next case can press it
        // anew.
        InputInjection::ReleaseMouseButton(0);
        engine::Runtime::step();
        if (rb) Object::DestroyImmediate(rb->gameObject());
    }
}

TEST_F(DragTest, HoldsTheBodyOnASpringAndRestoresItsDragsOnRelease) {
    engine::Rigidbody* rb = Crate(5, true, false);
    Click();
    engine::SpringJoint* joint = dragger->joint();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->connectedBody(), rb);
    EXPECT_FLOAT_EQ(joint->spring(), 50.0f);
    EXPECT_FLOAT_EQ(joint->damper(), 5.0f);
    EXPECT_FLOAT_EQ(joint->maxDistance(), 0.2f);
    // The joint's own body is kinematic, so the spring pulls the crate towards it and the crate
    // cannot pull it back.
    EXPECT_TRUE(joint->GetComponent<engine::Rigidbody>()->isKinematic());
    // While held, the crate's own drags are replaced by the dragger's stronger ones, which calms
    // the swing on the spring.
    EXPECT_FLOAT_EQ(rb->drag(), 10.0f);
    EXPECT_FLOAT_EQ(rb->angularDrag(), 5.0f);

    // Halfway from the centre to the right edge of the 200 pixel wide screen, so the holding point
    // has to move to positive x.
    InputInjection::SetMousePosition(Vector3(150, 50, 0));
    engine::Runtime::step(3);
    // On the ray through the pointer, as far along it as the first hit was.
    const engine::Ray ray = dragger->GetComponent<engine::Camera>()->ScreenPointToRay(Vector3(150, 50, 0));
    const Vector3 along = joint->transform()->position() - ray.origin;
    EXPECT_GT(joint->transform()->position().x, 0.5f);
    // The direction has length 1, so the size of this cross product is the distance of the joint
    // from the ray.
    EXPECT_LT(Vector3::Cross(along, ray.direction()).magnitude(), 1e-3f);
    // The crate at z 5 has its front face at 4.5. The ray starts at the near plane, so the first
    // hit lay 4.5 minus that depth along it, and the drag keeps this length rather than the depth
    // z.
    EXPECT_NEAR(along.magnitude(), 4.5f - ray.origin.z, 0.02f) << "the hit's distance from the near plane";

    InputInjection::ReleaseMouseButton(0);
    engine::Runtime::step();
    // The joint outlives the release and only lets go of the body, which is why the pointer can
    // still be read here.
    EXPECT_EQ(joint->connectedBody(), nullptr);
    EXPECT_FLOAT_EQ(rb->drag(), 0.5f);
    EXPECT_FLOAT_EQ(rb->angularDrag(), 0.25f);
}

TEST_F(MotionTest, ChaseCameraTrailsItsTargetAndIdlesWithoutOne) {
    GameObject* cam = GameObject::Create("Chase");
    // An arbitrary pose: only its height of 2 should survive once a target is given.
    cam->transform()->setPosition(Vector3(3, 2, 1));
    auto* chase = cam->AddComponent<ChaseCamera>();
    engine::Runtime::step(5);
    EXPECT_EQ(cam->transform()->position(), Vector3(3, 2, 1));
    EXPECT_EQ(cam->transform()->rotation(), Quaternion::identity);

    GameObject* target = GameObject::Create("Car");
    target->transform()->setPosition(Vector3(0, 0, 20));
    chase->target = target->transform();
    engine::Runtime::step();
    // Damping 0 keeps the camera's yaw (0) and height (2): 10 behind along -z.
    EXPECT_LT((cam->transform()->position() - Vector3(0, 2, 10)).magnitude(), 1e-4f);
    // From (0, 2, 10) the target at (0, 0, 20) lies 2 below and 10 ahead, which gives this
    // direction.
    EXPECT_LT((cam->transform()->forward() - (Vector3(0, -2, 10)).normalized()).magnitude(), 1e-4f);

    chase->rotationDamping = 2;
    chase->heightDamping = 2;
    // The car now faces +x, so behind it is 10 units towards -x. The height climbs from 2 to 5
    // above the target, and four seconds give both damped values time to settle within the
    // tolerance.
    target->transform()->setRotation(Quaternion::Euler(0, 90, 0));
    engine::Runtime::runFor(4.0f);
    EXPECT_LT((cam->transform()->position() - Vector3(-10, 5, 20)).magnitude(), 0.05f);
}

TEST_F(MotionTest, RotatorsSpinOnlyAsTheirSpeedsSay) {
    auto* yaw = GameObject::Create("Yaw")->AddComponent<ConstantYawRotator>();
    auto* backward = GameObject::Create("Backward")->AddComponent<ConstantYawRotator>();
    backward->speed = -75;
    auto* spinner = GameObject::Create("Spinner")->AddComponent<AxisSpinner>();
    // If it spun about the world's up axis instead, its own up axis would swing round and the
    // check below would notice.
    spinner->transform()->setRotation(Quaternion::Euler(90, 0, 0));  // tipped over: its up is not the world's
    const Vector3 spinnerUp = spinner->transform()->up();
    engine::Runtime::runFor(1.0f);
    EXPECT_NEAR(yaw->transform()->eulerAngles().y, 75.0f, 0.5f);
    EXPECT_EQ(backward->transform()->rotation(), Quaternion::identity) << "a negative speed does not turn";
    EXPECT_LT((spinner->transform()->up() - spinnerUp).magnitude(), 1e-4f) << "turns about its own up axis";
    // An object that stood still would also keep its up axis, so this makes sure that it did turn.
    EXPECT_GT(Quaternion::Angle(spinner->transform()->rotation(), Quaternion::Euler(90, 0, 0)), 9.0f);

    GameObject* crate = GameObject::Create("Crate");
    auto* rb = crate->AddComponent<engine::Rigidbody>();
    rb->setUseGravity(false);
    // With no drag the velocity reads back as it was set; the setter sits on another object and
    // reaches the crate through its target.
    rb->setAngularDrag(0);
    GameObject::Create("Setter")->AddComponent<AngularVelocitySetter>()->target = crate;
    engine::Runtime::step();
    EXPECT_LT((rb->angularVelocity() - Vector3(0.2f, 0.3f, 0.4f)).magnitude(), 1e-3f);
}

TEST_F(MotionTest, RespawnsOnlyWhenMoreThanTenBehindTheCamera) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    cam->transform()->setPosition(Vector3(0, 0, 5));
    auto* ball = GameObject::Create("Ball")->AddComponent<RespawnBehindCamera>();
    ball->transform()->setPosition(Vector3(1, 1, 20));
    // The ball starts in this frame and takes (1, 1, 20) as the place to return to, so it has to
    // be positioned beforehand.
    engine::Runtime::step();
    struct Case {
        float z;
        bool back;
    };
    // The camera stands at z 5, so the limit is 5 - 10 = -5. Exactly there the ball stays, and a
    // hundredth further back it returns. A ball far ahead is left alone.
    for (const Case c : {Case{-5.0f, false}, Case{-5.01f, true}, Case{-50, true}, Case{30, false}}) {
        ball->transform()->setPosition(Vector3(1, 1, c.z));
        engine::Runtime::step();
        EXPECT_EQ(ball->transform()->position(), c.back ? Vector3(1, 1, 20) : Vector3(1, 1, c.z)) << c.z;
    }
}

TEST_F(MotionTest, SpotJumperJumpsEveryTwentySecondsOverAllFiveTagsAlike) {
    for (int i = 1; i <= 5; ++i) {
        GameObject* spot = GameObject::Create("Spot");
        spot->setTag("Spot" + std::to_string(i));
        // Spot i stands at x = i, so the jumper's position alone tells which spot it took.
        spot->transform()->setPosition(Vector3(static_cast<float>(i), 0, 0));
    }
    engine::Random::InitState(7);
    engine::Runtime::setFrameDelta(0.5f);
    // The frame length is capped by this maximum, so it is raised along with it. Half a second is
    // exact in binary, so 40 frames add up to 20 seconds without rounding error.
    engine::Time::setMaximumDeltaTime(0.5f);
    engine::Time::setFixedDeltaTime(0.5f);
    auto* jumper = GameObject::Create("Jumper")->AddComponent<TaggedSpotJumper>();
    engine::Runtime::step();
    EXPECT_EQ(jumper->interval, 20.0f);
    EXPECT_EQ(jumper->transform()->position().x, static_cast<float>(jumper->choice)) << "the first jump is at once";

    // Choices run from 1 to 5; entry 0 stays unused.
    int counts[6] = {};
    int jumps = 0;
    int lastChoiceFrame = 0;
    // 40 frames for each of 600 jumps; the jump at the start happened before the loop and is not
    // counted.
    for (int frame = 1; frame <= 40 * 600; ++frame) {
        const float countdownBefore = jumper->countdown;
        engine::Runtime::step();
        if (jumper->countdown > countdownBefore) {  // reset: a jump
            ++jumps;
            ++counts[jumper->choice];
            // Zero means that no jump has been seen in the loop yet, so the first one has no
            // interval to check.
            if (lastChoiceFrame) {
                EXPECT_EQ(frame - lastChoiceFrame, 40) << "20 s at 0.5 s a frame";
            }
            lastChoiceFrame = frame;
            EXPECT_EQ(jumper->chosenTag, "Spot" + std::to_string(jumper->choice));
            EXPECT_EQ(jumper->transform()->position().x, static_cast<float>(jumper->choice));
        }
    }
    // Has to hold before the statistics mean anything: the expected 120 for each tag is 600 / 5. A
    // tag chosen 132 times adds 12 * 12 / 120 = 1.2 to the sum.
    ASSERT_EQ(jumps, 600);
    double chi = 0;
    for (int i = 1; i <= 5; ++i) chi += (counts[i] - 120.0) * (counts[i] - 120.0) / 120.0;
    EXPECT_LT(chi, 18.5) << "chi-square, 4 degrees of freedom, p = 0.001";
}

TEST_F(MotionTest, SpotJumperWithoutThatSpotStaysAndTriesAgainAfterTheInterval) {
    engine::Runtime::setFrameDelta(0.5f);
    engine::Time::setMaximumDeltaTime(0.5f);
    auto* jumper = GameObject::Create("Jumper")->AddComponent<TaggedSpotJumper>();
    jumper->interval = 2.0f;
    jumper->transform()->setPosition(Vector3(9, 9, 9));
    engine::Runtime::step();
    EXPECT_EQ(jumper->currentSpot.get(), nullptr);
    EXPECT_EQ(jumper->transform()->position(), Vector3(9, 9, 9));
    // A jump that found no spot still starts the full interval again, so the search is not
    // repeated in each frame.
    EXPECT_FLOAT_EQ(jumper->countdown, 2.0f);
    // The spots are left at the origin, so the landing place is the same whichever tag is drawn.
    for (int i = 1; i <= 5; ++i) GameObject::Create("Spot")->setTag("Spot" + std::to_string(i));
    // Three frames make 1.5 of the 2 seconds; the fourth completes the interval.
    engine::Runtime::step(3);
    EXPECT_EQ(jumper->transform()->position(), Vector3(9, 9, 9)) << "waits out the interval";
    engine::Runtime::step();
    EXPECT_NE(jumper->currentSpot.get(), nullptr);
    EXPECT_EQ(jumper->transform()->position(), Vector3::zero);
}

TEST_F(MotionTest, AreaSpawnerKeepsUnderItsCapWithWholeOffsets) {
    GameObject* prefab = GameObject::Create("Drone");
    prefab->setTag("Drone");
    prefab->SetActive(false);  // inactive: not counted by the tag search
    GameObject* never = GameObject::Create("Never");
    never->AddComponent<engine::MeshRenderer>();
    // Keeps its default cap and range. A clone made by it would lie near the origin and show up
    // below as an offset near -10, so the sets of offsets also prove that it made none.
    auto* idle = never->AddComponent<AreaSpawner>();
    idle->prefab = prefab;
    idle->interval = 0.01f;
    GameObject* area = GameObject::Create("Area");
    area->transform()->setPosition(Vector3(10, 0, 10));
    auto* spawner = area->AddComponent<AreaSpawner>();
    spawner->prefab = prefab;
    spawner->interval = 0.01f;
    spawner->maxCount = 60;
    spawner->range = 2;
    engine::Runtime::step();
    EXPECT_FALSE(never->GetComponent<engine::MeshRenderer>()->enabled()) << "its own renderer hides";
    prefab->SetActive(true);  // the clones come out active and count
    // Many more frames than 59 spawns need, so that a spawner ignoring its cap would overshoot
    // visibly.
    engine::Runtime::step(200);

    const auto drones = GameObject::FindGameObjectsWithTag("Drone");
    EXPECT_EQ(drones.size(), 60u) << "the prefab plus 59 spawns: the cap holds";
    std::set<float> xs, zs;
    for (GameObject* d : drones) {
        // The prefab carries the tag as well but was not placed by the spawner.
        if (d == prefab) continue;
        const Vector3 p = d->transform()->position() - Vector3(10, 0, 10);
        xs.insert(p.x);
        zs.insert(p.z);
        EXPECT_EQ(p.y, 0.0f);
        EXPECT_EQ(d->transform()->rotation(), Quaternion::identity);
    }
    // A range of 2 gives whole offsets from -2 up to but not including 2. The exact comparison of
    // floats works because small whole numbers are exact.
    EXPECT_EQ(xs, (std::set<float>{-2, -1, 0, 1}));
    EXPECT_EQ(zs, (std::set<float>{-2, -1, 0, 1}));
}

TEST_F(MotionTest, BobbingSpawnerWithNoChildrenStillBobs) {
    GameObject* prefab = GameObject::Create("Fish");
    GameObject* school = GameObject::Create("School");
    school->transform()->setPosition(Vector3(0, 5, 0));
    auto* bob = school->AddComponent<BobbingSpawner>();
    // The count keeps its default, which makes no children; the movement must not depend on having
    // some.
    bob->prefab = prefab;
    bob->bobAmplitude = 2;
    bob->bobSpeed = 90;
    engine::Runtime::step();
    EXPECT_EQ(school->transform()->childCount(), 0);
    // Both start on the wrong side of the path around height 5, so the first sample replaces them.
    // An amplitude of 2 swings between 3 and 7.
    float low = 10, high = 0;
    for (int i = 0; i < 300; ++i) {
        engine::Runtime::step();
        low = std::min(low, school->transform()->position().y);
        high = std::max(high, school->transform()->position().y);
    }
    EXPECT_NEAR(high - low, 4.0f, 0.05f) << "swings by twice the amplitude";

    GameObject* filled = GameObject::Create("Filled");
    auto* spawner = filled->AddComponent<BobbingSpawner>();
    spawner->prefab = prefab;
    spawner->count = 5;
    spawner->areaSize = 4;
    spawner->cellSize = 0;  // no cells: every child at the centre, never at 0/0
    engine::Runtime::step();
    // Stops the test if a child is missing, because the loop below fetches them by index.
    ASSERT_EQ(filled->transform()->childCount(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(filled->transform()->GetChild(i)->localPosition(), Vector3::zero);
}

TEST_F(MotionTest, RefocuserTurnsTheCameraToWhatLiesAhead) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* cam = GameObject::Create("Camera");
    auto* camera = cam->AddComponent<engine::Camera>();
    cam->transform()->setPosition(Vector3(0, 2, 0));
    CameraRefocuser refocus(camera, parent->transform(), Vector3(0, 2, 0));
    // Looking for a point and turning to it are two separate calls: the first stores the result,
    // the second uses it. When nothing was found, the second leaves the rotation as it was.
    refocus.GetFocusPoint();
    EXPECT_FALSE(refocus.refocus()) << "nothing ahead";
    refocus.SetFocusPoint();
    EXPECT_EQ(cam->transform()->rotation(), Quaternion::identity);

    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->setPosition(Vector3(0, 2, 8));
    wall->AddComponent<engine::BoxCollider>()->setSize(Vector3(10, 10, 1));
    // The camera steps aside, yet the point is still found straight ahead of the (0, 2, 0) given
    // at construction. The wall at z 8 is 1 thick, so its front face is at 7.5.
    cam->transform()->setPosition(Vector3(3, 2, 0));
    refocus.GetFocusPoint();
    ASSERT_TRUE(refocus.refocus());
    EXPECT_LT((refocus.lookAtPoint() - Vector3(0, 2, 7.5f)).magnitude(), 1e-3f);
    refocus.SetFocusPoint();
    // From the camera's new place at x 3 to the point at x 0 is -3 across and 7.5 ahead.
    EXPECT_LT((cam->transform()->forward() - Vector3(-3, 0, 7.5f).normalized()).magnitude(), 1e-4f);
}

}  // namespace
}  // namespace utilities::testing
