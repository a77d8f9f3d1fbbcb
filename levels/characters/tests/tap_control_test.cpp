// The touch control's gestures and walking, and the rig camera's zoom in front of obstacles.

#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/gui/GUIElement.h"
#include "engine/input/InputInjection.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "levels/LevelNames.h"
#include "levels/characters/CameraZoom.h"
#include "levels/characters/TapMoveControl.h"
#include "levels/characters/tests/CharacterScene.h"

namespace game::testing {
namespace {

using engine::InputInjection;
using engine::Mathf;
using engine::Quaternion;
using engine::Runtime;
using engine::Vector2;
using engine::Vector3;

// A rig whose pivot hangs 5 above the floor and whose camera looks straight down from 25 above
// the pivot, so a screen point stands for the floor point under it.
class RigTest : public CharacterTest {
protected:
    // The camera is placed in world space before it is parented, so it hangs straight above the
    // pivot and follows whatever the pivot does. A test that leaves the zoom alone sees it 25 from
    // the pivot.
    void SetUp() override {
        CharacterTest::SetUp();
        Floor();
        pivot = Make("Pivot")->transform();
        pivot->setPosition(Vector3(0, 5, 0));
        view = MainCamera(Vector3(0, 30, 0), Quaternion::Euler(90, 0, 0));
        view->transform()->SetParent(pivot);
        zoom = view->gameObject()->AddComponent<CameraZoom>();
        zoom->origin = pivot;
    }
    // World height, not the distance to the pivot: subtract the pivot's 5 to compare with the
    // zoom's distances, so 30 here means 25 from the pivot.
    float CameraHeight() const { return view->transform()->position().y; }
    engine::Transform* pivot = nullptr;
    engine::Camera* view = nullptr;
    CameraZoom* zoom = nullptr;
};

// Adds a walking hero and a jump button to the rig. Tests drive it with injected touches, and an
// injected touch reaches the control when the runtime is next stepped.
class TapControlTest : public RigTest {
public:
    void SetUp() override {
        RigTest::SetUp();
        // Made inactive, so that the control wakes with its camera, pivot and button already set;
        // SetActive below comes after the last of them.
        engine::GameObject* go = Make("Hero", false);
        go->transform()->setPosition(Vector3(0, 0.05f, 0));  // at its feet
        body = go->AddComponent<engine::CharacterController>();
        // Lifts the capsule's centre 1 above the transform, which puts the transform at the feet.
        // Feet() relies on this.
        body->setCenter(Vector3(0, 1, 0));
        control = go->AddComponent<TapMoveControl>();
        control->cameraObject = view->gameObject();
        control->cameraPivot = pivot;
        button = Make("JumpButton")->AddComponent<engine::GUIElement>();
        // A 60 by 60 pixel square at the screen's origin, so the point (30, 30) used by the jump
        // test is its middle.
        button->setPixelRect(engine::Rect(0, 0, 60, 60));
        control->jumpButton = button;
        go->SetActive(true);
        Runtime::step();  // starts and settles on the floor
    }
    // Projects a world point through the rig camera and drops the depth. The result holds for the
    // camera's present pose, so it is stale once the pivot turns or the zoom changes.
    Vector2 ScreenOf(Vector3 world) const {
        const Vector3 s = view->WorldToScreenPoint(world);
        return Vector2(s.x, s.y);
    }
    // A finger put down and lifted on the next frame: a walk command to the floor point.
    void Tap(Vector3 world, int finger = 0) {
        InputInjection::BeginTouch(finger, ScreenOf(world));
        Runtime::step();
        InputInjection::EndTouch(finger);
        Runtime::step();
        Runtime::step();  // the finger is gone
    }
    Vector3 Feet() const { return control->transform()->position(); }
    // The point at an angle on a circle: 0 degrees and radius 100 give centre + (100, 0), 180
    // degrees give centre - (100, 0).
    static Vector2 Around(Vector2 centre, float radius, float degrees) {
        const float r = degrees * Mathf::Deg2Rad;
        return centre + Vector2(std::cos(r), std::sin(r)) * radius;
    }
    // Two fingers down on opposite sides of a centre, `degrees` from the x axis.
    void TwoFingers(Vector2 centre, float radius, float degrees) {
        // Finger 0 takes the far side, so the line from finger 0 to finger 1 points along
        // `degrees` and is two radii long.
        InputInjection::BeginTouch(0, Around(centre, radius, degrees + 180.0f));
        InputInjection::BeginTouch(1, Around(centre, radius, degrees));
        Runtime::step();
    }
    void MoveFingers(Vector2 centre, float radius, float degrees) {
        // Both fingers move before the one step, so the control sees a twist or pinch as a single
        // change and never a half-moved pair.
        InputInjection::MoveTouch(0, Around(centre, radius, degrees + 180.0f));
        InputInjection::MoveTouch(1, Around(centre, radius, degrees));
        Runtime::step();
    }
    engine::CharacterController* body = nullptr;
    TapMoveControl* control = nullptr;
    engine::GUIElement* button = nullptr;
};

// Runs each gesture on the same control and compares the state it ends in. The speed is left at
// its default, as in the test of speed zero, so the walking cases do not carry the hero off.
TEST_F(TapControlTest, GesturesAreToldApartFromTheFirstFrames) {
    const Vector2 c = ScreenOf(Vector3(6, 0, 6));
    struct Case {
        std::string name;
        std::function<void(TapControlTest&)> act;
        TouchState state;
    };
    // Each action gets the fixture as an argument, for its helpers and the control, and captures
    // the screen point by value.
    const Case cases[] = {
        {"no touches", [](TapControlTest&) { Runtime::step(); }, TouchState::AwaitFirstTouch},
        {"one finger, just down", [c](TapControlTest&) { InputInjection::BeginTouch(3, c); Runtime::step(); },
         TouchState::AwaitSecondTouch},
        {"one finger lifted within 0.25 s",
         [c](TapControlTest&) {
             // The finger id is 3, not 0: the gesture may not depend on ids counting from zero.
             InputInjection::BeginTouch(3, c);
             Runtime::step();
             InputInjection::EndTouch(3);
             Runtime::step();
         },
         TouchState::MoveCharacter},
        {"one finger held 0.2 s", [c](TapControlTest&) { InputInjection::BeginTouch(3, c); Runtime::runFor(0.2f); },
         TouchState::AwaitSecondTouch},
        {"one finger held 0.3 s", [c](TapControlTest&) { InputInjection::BeginTouch(3, c); Runtime::runFor(0.3f); },
         TouchState::MoveCharacter},
        {"two fingers down", [c](TapControlTest& t) { t.TwoFingers(c, 100, 0); }, TouchState::AwaitGesture},
        {"two fingers twisted 2 degrees",
         [c](TapControlTest& t) {
             // At radius 100 a twist of 2 degrees moves each finger about 3.5 pixels while their
             // distance stays 200, so it is a turn without any pinch.
             t.TwoFingers(c, 100, 0);
             t.MoveFingers(c, 100, 2);
         },
         TouchState::Rotate},
        {"two fingers twisted half a degree, under the zoom threshold",
         [c](TapControlTest& t) {
             // Raises the threshold from the 0 that the loop sets. Half a degree moves each finger
             // about 0.87 pixels, and the control goes on waiting for a clear gesture.
             t.control->zoomThreshold = 1.0f;
             t.TwoFingers(c, 100, 0);
             t.MoveFingers(c, 100, 0.5f);
         },
         TouchState::AwaitGesture},
        {"two fingers pinched",
         [c](TapControlTest& t) {
             // The radius goes from 100 to 80 at the same angle: the distance shrinks from 200 to
             // 160 pixels with no twist.
             t.TwoFingers(c, 100, 0);
             t.MoveFingers(c, 80, 0);
         },
         TouchState::Zoom},
        {"the first finger lost",
         [c](TapControlTest& t) {
             // Two steps after the lift, so the ended touch has left the input and finger 1 is
             // alone. That finger must not be taken for a new walk command.
             t.TwoFingers(c, 100, 0);
             InputInjection::EndTouch(0);
             Runtime::step(2);
         },
         TouchState::AwaitRelease},
        {"the first finger lost, the other kept moving",
         [c](TapControlTest& t) {
             t.TwoFingers(c, 100, 0);
             InputInjection::EndTouch(0);
             Runtime::step(2);
             // Movement of the finger left behind does not start another gesture either; the state
             // waits for it to be lifted.
             InputInjection::MoveTouch(1, c);
             Runtime::step();
         },
         TouchState::AwaitRelease},
        {"a second finger while walking",
         [c](TapControlTest&) {
             // 0.3 s is past the 0.25 s wait for a second finger, so finger 4 arrives once walking
             // has been decided and changes nothing.
             InputInjection::BeginTouch(3, c);
             Runtime::runFor(0.3f);
             InputInjection::BeginTouch(4, c + Vector2(100, 0));
             Runtime::step(3);
         },
         TouchState::MoveCharacter},
        {"every finger lifted",
         [c](TapControlTest& t) {
             // Starts from a turn in progress, to show that lifting all fingers leads back to the
             // first state from there too.
             t.TwoFingers(c, 100, 0);
             t.MoveFingers(c, 100, 5);
             InputInjection::ReleaseAll();
             Runtime::step(2);
         },
         TouchState::AwaitFirstTouch},
    };
    for (const Case& k : cases) {
        // The cases share one control, so each begins with no fingers, two frames to fall back to
        // the first state, and the threshold that one case raises set to 0 again.
        InputInjection::ReleaseAll();
        Runtime::step(2);
        control->zoomThreshold = 0.0f;
        k.act(*this);
        EXPECT_EQ(control->touchState, k.state) << k.name;
    }
}

TEST_F(TapControlTest, ADragRetargetsAndASecondFingerNeitherRetargetsNorTurns) {
    // Turning is switched on so that the unchanged yaw goal at the end means something; with it
    // off the goal would stay at 0 in any case.
    control->rotateEnabled = true;
    const Vector2 c = ScreenOf(Vector3(6, 0, 6));
    InputInjection::BeginTouch(0, c);
    Runtime::runFor(0.3f);
    ASSERT_EQ(control->touchState, TouchState::MoveCharacter);
    ASSERT_TRUE(control->moving);
    EXPECT_NEAR(Horizontal(control->targetLocation - Vector3(6, 0, 6)), 0.0f, 0.05f);
    InputInjection::MoveTouch(0, ScreenOf(Vector3(6, 0, -6)));  // a drag retargets each frame
    Runtime::step();
    const Vector3 target = control->targetLocation;
    EXPECT_NEAR(Horizontal(target - Vector3(6, 0, -6)), 0.0f, 0.05f);
    InputInjection::BeginTouch(1, ScreenOf(Vector3(-6, 0, 6)));
    Runtime::step();
    // The line from finger 0 to finger 1 swings from 135 degrees to 0 on the screen. As a gesture
    // it would be a large turn, and finger 0 alone would be a new target; while walking beside a
    // second finger it is neither.
    InputInjection::MoveTouch(0, ScreenOf(Vector3(-6, 0, -6)));
    InputInjection::MoveTouch(1, ScreenOf(Vector3(6, 0, -6)));
    Runtime::step(3);
    // Compared exactly, since the target must not be written at all, not even with a nearly equal
    // point.
    EXPECT_EQ(control->targetLocation, target);
    EXPECT_EQ(control->yawTarget, 0.0f);
}

TEST_F(TapControlTest, WalksToTheTappedPointAndStopsWithinOneUnit) {
    control->speed = 5.0f;
    // The way is 8 and the walk ends within 1 of the target, so at speed 5 it takes about 1.4 s,
    // well inside the 3 s below.
    Tap(Vector3(8, 0, 0));
    EXPECT_TRUE(control->moving);
    EXPECT_NEAR(control->targetLocation.x, 8.0f, 0.05f);
    Runtime::runFor(3.0f);
    EXPECT_FALSE(control->moving);
    EXPECT_LT(Horizontal(control->targetLocation - Feet()), 1.0f);
    EXPECT_GT(Feet().x, 7.0f - 0.05f) << "it stops within one unit, not short of it";
    EXPECT_NEAR(control->transform()->forward().x, 1.0f, 1e-3f) << "faces where it walked";
    // Having arrived, the hero must also stay put: no leftover speed may carry it on.
    const Vector3 stopped = Feet();
    Runtime::runFor(0.5f);
    EXPECT_NEAR(Horizontal(Feet() - stopped), 0.0f, 1e-4f);
}

TEST_F(TapControlTest, AtSpeedZeroItNeverArrives) {
    // The speed is not set here, so the default applies. Arrival is judged by distance, hence the
    // command stays open however long it runs.
    Tap(Vector3(8, 0, 0));
    Runtime::runFor(2.0f);
    EXPECT_TRUE(control->moving);
    EXPECT_NEAR(Horizontal(Feet()), 0.0f, 1e-4f);
}

TEST_F(TapControlTest, ANearTapKeepsTheOldTargetButWalks) {
    control->speed = 5.0f;
    // A target far off on the other side, so the direction walked tells which target is in use.
    // The tap lies about 0.78 from the feet, too near to replace it.
    control->targetLocation = Vector3(-8, 0, 0);
    Tap(Vector3(0.6f, 0, 0.5f));  // under 1 from the feet, beside the capsule
    EXPECT_EQ(control->targetLocation, Vector3(-8, 0, 0));
    EXPECT_TRUE(control->moving);
    Runtime::runFor(0.5f);
    EXPECT_LT(Feet().x, -1.0f);
}

TEST_F(TapControlTest, InTheAirWalkingIsAQuarterAndGravityCountsTwice) {
    control->speed = 4.0f;
    // Sets the walk directly instead of tapping. At 50 units away the target cannot be reached
    // during the test, so the speed is not cut by an arrival.
    control->targetLocation = Vector3(50, 0, 0);
    control->moving = true;
    const float dt = engine::Time::fixedDeltaTime();
    Vector3 before = Feet();
    Runtime::step();
    EXPECT_NEAR(Feet().x - before.x, 4.0f * dt, 1e-3f) << "on the ground";

    control->transform()->setPosition(Vector3(0, 20, 0));
    // Clears the fall speed, so that what is read after the next step comes from the frames in the
    // air.
    control->velocity = Vector3::zero;
    Runtime::step();  // leaves the ground: that move was still a grounded one
    ASSERT_FALSE(body->isGrounded());
    before = Feet();
    // Kept from before the step: the checks below measure what a single airborne frame adds.
    const float vy = control->velocity.y;
    Runtime::step();
    const float g = engine::Physics::gravity().y;
    EXPECT_NEAR(Feet().x - before.x, 4.0f * 0.25f * dt, 1e-3f);
    EXPECT_NEAR(control->velocity.y, vy + g * dt, 1e-4f);
    // Were gravity -10 and the frame 0.02 s, a stored speed of 0 would become -0.2, and the body
    // would fall (0.2 + 10) * 0.02 = 0.204 in that frame.
    EXPECT_NEAR(Feet().y - before.y, (vy + g * dt + g) * dt, 1e-3f) << "the stored fall speed plus gravity again";
}

TEST_F(TapControlTest, TheJumpButtonJumpsOnlyFromTheGround) {
    // Gravity is also a constant downward speed, so only a take-off faster than it leaves the ground.
    control->jumpSpeed = 15.0f;
    // The precondition of any jump. Without it a missing take-off would say nothing about the
    // button.
    ASSERT_TRUE(body->isGrounded());
    InputInjection::BeginTouch(0, Vector2(30, 30));
    Runtime::step();
    InputInjection::EndTouch(0);
    Runtime::step();
    // Exactly the jump speed, so no airborne frame has added gravity to it yet.
    EXPECT_FLOAT_EQ(control->velocity.y, 15.0f);
    EXPECT_FALSE(control->moving) << "a touch on the button is no walk command";
    EXPECT_GT(Feet().y, 0.1f);

    // Held on the button in the air: no second take-off.
    InputInjection::BeginTouch(0, Vector2(30, 30));
    Runtime::runFor(0.3f);
    EXPECT_LT(control->velocity.y, 15.0f);
    // Lifted while still in the air, so that the button is not held at the landing, where the hero
    // could jump again.
    InputInjection::ReleaseAll();
    Runtime::runFor(3.0f);
    EXPECT_TRUE(body->isGrounded());
    EXPECT_EQ(control->velocity, Vector3::zero);
}

TEST_F(TapControlTest, TwistingTurnsTheYawGoalBothWaysAndItWraps) {
    control->rotateEnabled = true;
    const Vector2 c = ScreenOf(Vector3(6, 0, 6));
    // Starting at 1 makes a turn of 2 cross zero: 1 - 2 = -1 is kept as 359, and turning back
    // gives 361, kept as 1.
    control->yawTarget = 1.0f;
    TwoFingers(c, 100, 0);
    MoveFingers(c, 100, 2);  // counter-clockwise on the screen
    ASSERT_EQ(control->touchState, TouchState::Rotate);
    EXPECT_NEAR(control->yawTarget, 359.0f, 0.02f);
    MoveFingers(c, 100, 0);
    EXPECT_NEAR(control->yawTarget, 1.0f, 0.02f);
    // From 0 to -1 degrees, clockwise this time, adds one: the goal goes from 1 to 2.
    MoveFingers(c, 100, -1);
    EXPECT_NEAR(control->yawTarget, 2.0f, 0.02f);

    // Without rotateEnabled the state is entered all the same, and nothing turns.
    InputInjection::ReleaseAll();
    Runtime::step(2);
    control->rotateEnabled = false;
    TwoFingers(c, 100, 0);
    MoveFingers(c, 100, 10);
    EXPECT_EQ(control->touchState, TouchState::Rotate);
    EXPECT_NEAR(control->yawTarget, 2.0f, 0.02f);

    InputInjection::ReleaseAll();
    Runtime::runFor(3.0f);
    // DeltaAngle measures the short way round, so a yaw just below 360 would not look far from one
    // just above 0.
    EXPECT_NEAR(Mathf::DeltaAngle(pivot->eulerAngles().y, 2.0f), 0.0f, 0.05f) << "the pivot eased to the goal";
}

TEST_F(TapControlTest, PinchingChangesTheZoomAtItsRate) {
    control->zoomEnabled = true;
    control->zoomRate = 0.5f;
    const Vector2 c = ScreenOf(Vector3(6, 0, 6));
    TwoFingers(c, 100, 0);
    // The radius drops by 10 on both sides, so the distance goes from 200 to 180. With 0.02 s a
    // frame the zoom becomes -20 * 0.5 * 0.02 = -0.2.
    MoveFingers(c, 90, 0);  // 20 pixels closer
    ASSERT_EQ(control->touchState, TouchState::Zoom);
    EXPECT_NEAR(zoom->zoom, -20.0f * 0.5f * engine::Time::fixedDeltaTime(), 1e-4f);
}

TEST_F(TapControlTest, ASpawnPointPlacesTheCharacterAtStart) {
    // Exists before the second hero is activated, because the hero looks for it when it starts.
    Make(std::string(level_names::kSpawnPoint))->transform()->setPosition(Vector3(3, 0.05f, -4));
    engine::GameObject* go = Make("Second", false);
    go->AddComponent<engine::CharacterController>()->setCenter(Vector3(0, 1, 0));
    auto* second = go->AddComponent<TapMoveControl>();
    second->cameraObject = view->gameObject();
    second->cameraPivot = pivot;
    second->jumpButton = button;
    go->SetActive(true);
    Runtime::step();
    EXPECT_NEAR(Horizontal(go->transform()->position() - Vector3(3, 0, -4)), 0.0f, 1e-3f);
    // Two finger slots, both -1 while no finger is tracked.
    EXPECT_EQ(second->fingerIds, (std::vector<int>{-1, -1}));
}

TEST_F(RigTest, AnObstacleIsTakenAtOnceAndLeftSmoothly) {
    // The obstacle calls for a zoom of 16.5, beyond the default limit of 5 that the clamping test
    // shows.
    zoom->zoomMax = 30.0f;
    Runtime::step();
    ASSERT_NEAR(CameraHeight(), 30.0f, 1e-4f);
    // Its bottom face at 14.5 on the line from the pivot up to the camera.
    engine::BoxCollider* wall = Box("Ledge", Vector3(0, 15, 0), Vector3(4, 1, 4));
    struct Case {
        int layer;
        float height;
    };
    // Layers 2 and 8 do not block the view. On layer 0 the hit is 14.5 - 5 = 9.5 from the pivot
    // and the camera stops one unit nearer, at height 13.5. That case comes last, since the way
    // back is eased and would spoil a clear case after it.
    for (const Case& c : {Case{2, 30.0f}, Case{8, 30.0f}, Case{0, 13.5f}}) {
        wall->gameObject()->setLayer(c.layer);
        Runtime::step();
        EXPECT_NEAR(CameraHeight(), c.height, 1e-3f) << "layer " << c.layer;
    }
    EXPECT_NEAR(zoom->currentZoom, 16.5f, 1e-3f) << "one unit past the hit";

    // Destroyed immediately, so the very next step already finds the line of sight free.
    engine::Object::DestroyImmediate(wall->gameObject());
    Runtime::step();
    const float first = CameraHeight();
    EXPECT_GT(first, 13.5f);
    EXPECT_LT(first, 14.5f) << "eases back, no jump";
    // One frame has passed since the ledge went, so this brings the total to seekTime.
    Runtime::runFor(zoom->seekTime - engine::Time::fixedDeltaTime());
    EXPECT_GT(CameraHeight(), 20.0f);
    EXPECT_LT(CameraHeight(), 28.0f) << "still on its way after seekTime";
    Runtime::runFor(6.0f);
    EXPECT_NEAR(CameraHeight(), 30.0f, 0.05f);
}

TEST_F(RigTest, ZoomIsClampedToItsLimits) {
    struct Case {
        float asked, kept;
    };
    // Positive zoom brings the camera nearer: 9 is cut to 5 and gives height 25, -7 is cut to -5
    // and gives 35, and 2 passes unchanged and gives 28.
    for (const Case& c : {Case{9.0f, 5.0f}, Case{-7.0f, -5.0f}, Case{2.0f, 2.0f}}) {
        zoom->zoom = c.asked;
        Runtime::runFor(8.0f);
        EXPECT_FLOAT_EQ(zoom->zoom, c.kept) << c.asked;
        EXPECT_NEAR(CameraHeight(), 30.0f - c.kept, 0.02f) << c.asked;
    }
}

TEST_F(RigTest, WithoutAnOriginEachFrameLogsTheNullReference) {
    zoom->origin = nullptr;
    engine::LogCapture log;
    Runtime::step(2);
    // One exception for each of the two frames: the first failure does not stop the component from
    // being updated again.
    EXPECT_EQ(log.count(engine::LogType::Exception), 2);
}

}  // namespace
}  // namespace game::testing
