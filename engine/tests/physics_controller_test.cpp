// CharacterController.Move: collide and slide against walls, steps, ramps and ceilings.

#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "engine/tests/physics_scene.h"

namespace engine {
namespace {

using ::testing::FloatNear;
using testing::MakeBox;
using testing::MakeFloor;
using testing::MakeRamp;

struct HitRecorder : MonoBehaviour {
    // Gathers hits over many Move calls, oldest first, so back() is the latest one.
    std::vector<ControllerColliderHit> hits;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override { hits.push_back(hit); }
};

class PhysicsControllerTest : public engine::testing::EngineTest {
protected:
    // A standard controller (radius 0.5, height 2, step 0.3, slope 45, skin 0.08) standing with
    // its feet at `feet`, settled onto the ground.
    CharacterController* makePlayer(Vector3 feet) {
        GameObject* go = GameObject::Create("Player");
        go->transform()->setPosition(feet);
        CharacterController* cc = go->AddComponent<CharacterController>();
        // Half the height of 2, so the capsule's base sits at the transform and position().y is
        // the height of the feet.
        cc->setCenter(Vector3(0.0f, 1.0f, 0.0f));
        recorder = go->AddComponent<HitRecorder>();
        // Drops the player until the ground stops it a skin width above. The floor must exist
        // before this call, or the player simply ends 0.5 lower.
        cc->Move(Vector3(0.0f, -0.5f, 0.0f));
        // Forgets the landing, so tests see just the hits from their own moves.
        recorder->hits.clear();
        return cc;
    }
    float feetY(const CharacterController* cc) const { return cc->transform()->position().y; }

    // Walks `steps` moves of `each`, with a little gravity, as a player's motor does.
    CollisionFlags walk(CharacterController* cc, Vector3 each, int steps) {
        // Flags are merged over all the moves, so a side touched once shows up even if the last
        // move was clear of it.
        CollisionFlags all = CollisionFlags::None;
        for (int i = 0; i < steps; ++i) all |= cc->Move(each + Vector3(0.0f, -0.05f, 0.0f));
        return all;
    }

    // Belongs to the player made last. Tests that reset the runtime make a new player, which
    // replaces this pointer before it is used again.
    HitRecorder* recorder = nullptr;
};

TEST_F(PhysicsControllerTest, StandsOnTheFloorWithItsSkinAndReportsBelow) {
    MakeFloor();
    CharacterController* cc = makePlayer(Vector3(0.0f, 0.3f, 0.0f));
    EXPECT_THAT(feetY(cc), FloatNear(cc->skinWidth(), 0.01f));
    EXPECT_TRUE(cc->isGrounded());
    const CollisionFlags flags = cc->Move(Vector3(0.0f, -0.1f, 0.0f));
    // Compared for equality, so a stray Sides or Above flag on flat ground fails the test too.
    EXPECT_EQ(flags, CollisionFlags::Below);
    EXPECT_THAT(feetY(cc), FloatNear(cc->skinWidth(), 0.01f));
    ASSERT_FALSE(recorder->hits.empty());
    const ControllerColliderHit& hit = recorder->hits.back();
    EXPECT_EQ(hit.gameObject()->name(), "Floor");
    EXPECT_EQ(hit.moveDirection, Vector3::down);
    EXPECT_THAT(hit.normal.y, FloatNear(1.0f, 1e-3f));
    EXPECT_THAT(hit.point.y, FloatNear(0.0f, 0.01f));
    EXPECT_EQ(hit.controller.get(), cc);
    // The ground test of the player's controller: skin gap plus the cast finds the floor.
    RaycastHit ground;
    // The sphere starts with its lowest point at the feet, about 0.08 above the floor. A reach of
    // 0.18 therefore covers the skin gap with 0.1 to spare.
    EXPECT_TRUE(Physics::SphereCast(Ray(cc->transform()->position() + Vector3::up * 0.5f, Vector3::down), 0.5f, ground,
                                    0.18f, static_cast<int>(0x973FFFEBu)));
}

TEST_F(PhysicsControllerTest, SlidesAlongAWallAndReportsSides) {
    MakeFloor();
    MakeBox("Wall", Vector3(0.0f, 2.0f, 3.0f), Vector3(20.0f, 4.0f, 1.0f));
    CharacterController* cc = makePlayer(Vector3(0.0f, 0.1f, 0.0f));
    // Unblocked, the 40 moves would end at x = 4 and z = 4. The wall cuts z to about 2.5 - 0.5 -
    // 0.08 = 1.92, while x must keep nearly its full distance.
    const CollisionFlags flags = walk(cc, Vector3(0.1f, 0.0f, 0.1f), 40);
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Below));
    const Vector3 p = cc->transform()->position();
    // Held off the wall's face (z = 2.5) by radius and skin, while sliding on along x.
    EXPECT_LT(p.z, 2.5f - 0.5f + 0.01f);
    EXPECT_GT(p.z, 2.5f - 0.5f - 0.1f);
    EXPECT_GT(p.x, 3.9f);
    bool sawWall = false;
    for (const ControllerColliderHit& hit : recorder->hits)
        if (hit.gameObject()->name() == "Wall") {
            sawWall = true;
            EXPECT_THAT(hit.normal.z, FloatNear(-1.0f, 1e-3f));
            // The reported direction is that of the movement into the wall, given as a unit
            // vector, while the normal points back at the player.
            EXPECT_GT(hit.moveDirection.z, 0.0f);
            EXPECT_THAT(hit.moveDirection.magnitude(), FloatNear(1.0f, 1e-4f));
        }
    EXPECT_TRUE(sawWall);
}

TEST_F(PhysicsControllerTest, ClimbsStepsUpToTheStepOffsetOnly) {
    struct Case {
        float stepHeight;
        bool climbs;
    };
    // The heights lie on both sides of the 0.3 step offset, with 0.28 just under it.
    for (const Case c : {Case{0.2f, true}, Case{0.28f, true}, Case{0.45f, false}, Case{0.8f, false}}) {
        Runtime::reset();
        MakeFloor();
        // Centring the box at half its height puts its base on the floor. Its front face is at z =
        // 2 and its top reaches to z = 6, so a climber ending near z = 4 is still standing on it.
        MakeBox("Step", Vector3(0.0f, c.stepHeight * 0.5f, 4.0f), Vector3(10.0f, c.stepHeight, 4.0f));
        CharacterController* cc = makePlayer(Vector3(0.0f, 0.1f, 0.0f));
        const CollisionFlags flags = walk(cc, Vector3(0.0f, 0.0f, 0.1f), 40);
        SCOPED_TRACE("step " + std::to_string(c.stepHeight));
        if (c.climbs) {
            EXPECT_GT(cc->transform()->position().z, 3.0f);
            EXPECT_THAT(feetY(cc), FloatNear(c.stepHeight + cc->skinWidth(), 0.03f));
        } else {
            // Blocked by the face at z = 2, the centre can come no nearer than the radius of 0.5.
            EXPECT_LT(cc->transform()->position().z, 2.0f - 0.5f + 0.01f);
            EXPECT_THAT(feetY(cc), FloatNear(cc->skinWidth(), 0.03f));
            EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
        }
    }
}

TEST_F(PhysicsControllerTest, WalksUpAGentleRampAndIsHeldByASteepOne) {
    // One angle on each side of the 45 degree slope limit, which the branch below reads from the
    // controller itself.
    for (const float degrees : {30.0f, 60.0f}) {
        Runtime::reset();
        MakeFloor();
        MakeRamp(degrees, 2.0f);
        CharacterController* cc = makePlayer(Vector3(0.0f, 0.1f, 0.0f));
        // Walks 8 units in all, enough to pass z = 7 if the ramp does not hold the player back.
        walk(cc, Vector3(0.0f, 0.0f, 0.1f), 80);
        SCOPED_TRACE(std::to_string(degrees) + " degrees");
        const Vector3 p = cc->transform()->position();
        if (degrees < cc->slopeLimit()) {
            EXPECT_GT(p.z, 7.0f);
            // On the ramp's surface: rise = run * tan(30).
            EXPECT_THAT(p.y, FloatNear((p.z - 2.0f) * std::tan(degrees * 3.14159265f / 180.0f), 0.35f));
            // At z = 7 a 30 degree ramp has risen 5 * 0.577, about 2.9, so this bound confirms a
            // real climb.
            EXPECT_GT(p.y, 2.0f);
        } else {
            // The ramp starts at z = 2, so the player may reach its foot but must not gain height
            // on it.
            EXPECT_LT(p.z, 2.6f);
            EXPECT_LT(p.y, 0.5f);
        }
    }
}

TEST_F(PhysicsControllerTest, ALowCeilingStopsAJumpWithAbove) {
    MakeFloor();
    MakeBox("Ceiling", Vector3(0.0f, 3.0f, 0.0f), Vector3(10.0f, 1.0f, 10.0f));
    CharacterController* cc = makePlayer(Vector3(0.0f, 0.1f, 0.0f));
    // The head starts at about 2.08 and has room up to 2.42, so only about 0.34 of the 2 units
    // asked for can be used.
    const CollisionFlags flags = cc->Move(Vector3(0.0f, 2.0f, 0.0f));
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Above));
    // The head (feet + 2) stays a skin below the ceiling's underside at 2.5.
    EXPECT_THAT(feetY(cc) + 2.0f, FloatNear(2.5f - cc->skinWidth(), 0.02f));
    EXPECT_FALSE(cc->isGrounded());
}

TEST_F(PhysicsControllerTest, IgnoresTriggersIgnoredCollidersAndIgnoredLayers) {
    MakeFloor();
    // Four obstacles stand in line and each of the first three is exempt in its own way: a
    // trigger, an ignored collider and an ignored layer. Only the wall should stop the player.
    BoxCollider* zone = MakeBox("Zone", Vector3(0.0f, 1.0f, 2.0f), Vector3(4.0f, 2.0f, 1.0f));
    zone->setIsTrigger(true);
    BoxCollider* glass = MakeBox("Glass", Vector3(0.0f, 1.0f, 4.0f), Vector3(4.0f, 2.0f, 0.2f));
    BoxCollider* mist = MakeBox("Mist", Vector3(0.0f, 1.0f, 6.0f), Vector3(4.0f, 2.0f, 0.2f), Quaternion::identity, 9);
    MakeBox("Wall", Vector3(0.0f, 1.0f, 8.0f), Vector3(4.0f, 2.0f, 0.2f));
    CharacterController* cc = makePlayer(Vector3(0.0f, 0.1f, 0.0f));
    // The controller is itself passed as a collider, so pair exemptions apply to its moves as they
    // do to bodies.
    Physics::IgnoreCollision(cc, glass);
    Physics::IgnoreLayerCollision(0, 9);
    // Asks for 12 units, more than enough to reach the wall at z = 8, so the final position shows
    // which obstacle stopped the walk.
    walk(cc, Vector3(0.0f, 0.0f, 0.2f), 60);
    EXPECT_THAT(cc->transform()->position().z, FloatNear(8.0f - 0.1f - 0.5f - cc->skinWidth(), 0.05f));
    (void)mist;
}

TEST_F(PhysicsControllerTest, TinyMovesDoNothingAndInactiveControllersRefuse) {
    MakeFloor();
    CharacterController* cc = makePlayer(Vector3(0.0f, 0.1f, 0.0f));
    const Vector3 before = cc->transform()->position();
    EXPECT_EQ(cc->Move(Vector3(0.0f, 0.0f, 0.0005f)), CollisionFlags::None);
    EXPECT_EQ(cc->transform()->position(), before);
    // Even a move too small to carry out replaces the grounded state. The player still stands on
    // the floor, but this Move touched nothing.
    EXPECT_FALSE(cc->isGrounded());
    cc->setEnabled(false);
    LogCapture log;
    // A disabled controller returns None and stays where it is, and the warning is what tells this
    // apart from an unobstructed move.
    EXPECT_EQ(cc->Move(Vector3(0.0f, 0.0f, 1.0f)), CollisionFlags::None);
    EXPECT_TRUE(log.contains(LogType::Warning, "inactive controller"));
    EXPECT_EQ(cc->transform()->position(), before);
}

TEST_F(PhysicsControllerTest, VelocityAndSimpleMoveFollowTheFrameTime) {
    MakeFloor();
    CharacterController* cc = makePlayer(Vector3(0.0f, 0.1f, 0.0f));
    struct Mover : MonoBehaviour {
        CharacterController* cc = nullptr;
        bool grounded = false;
        // SimpleMove takes a speed per second, unlike Move, which takes a distance. It also
        // returns whether the player is grounded instead of collision flags.
        void Update() override { grounded = cc->SimpleMove(Vector3(3.0f, 0.0f, 0.0f)); }
    };
    Mover* mover = cc->gameObject()->AddComponent<Mover>();
    // Assigned before the first frame, since Update uses the pointer unchecked.
    mover->cc = cc;
    Runtime::runFor(1.0f);
    EXPECT_THAT(cc->transform()->position().x, FloatNear(3.0f, 0.1f));
    EXPECT_TRUE(mover->grounded);
    EXPECT_THAT(cc->velocity().x, FloatNear(3.0f, 0.01f));
    // No downward motion was passed in, yet the player must stay on the floor at skin height.
    EXPECT_THAT(feetY(cc), FloatNear(cc->skinWidth(), 0.02f));
}

TEST_F(PhysicsControllerTest, ControllersBlockBodiesAndReportTheirRigidbody) {
    MakeFloor();
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->setPosition(Vector3(0.0f, 0.5f, 2.0f));
    crate->AddComponent<BoxCollider>();
    Rigidbody* rb = crate->AddComponent<Rigidbody>();
    // Kinematic, so the crate holds its place and the player is the one that has to stop.
    rb->setIsKinematic(true);
    CharacterController* cc = makePlayer(Vector3(0.0f, 0.1f, 0.0f));
    walk(cc, Vector3(0.0f, 0.0f, 0.1f), 30);
    // The crate's face is at z = 1.5, so the player halts near 1.5 - 0.58 = 0.92 instead of
    // covering the full 3 units.
    EXPECT_LT(cc->transform()->position().z, 1.0f);
    bool sawCrate = false;
    // Floor hits are in the same list, so comparing the body picks out the crate's before its
    // transform is checked.
    for (const ControllerColliderHit& hit : recorder->hits)
        if (hit.rigidbody() == rb) sawCrate = hit.transform() == crate->transform();
    EXPECT_TRUE(sawCrate);
}

}  // namespace
}  // namespace engine
