// Scene queries: rays, sweeps and overlaps against small scenes, with layer masks and triggers.

#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/TerrainData.h"
#include "engine/render/Mesh.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "engine/tests/physics_scene.h"

namespace engine {
namespace {

using ::testing::FloatNear;
using testing::MakeBox;
using testing::MakeFloor;
using ::testing::UnorderedElementsAre;

// Builds small scenes of colliders and compares the answers of rays, sweeps, line tests and
// overlaps with distances worked out by hand from the shapes. Scenes come mostly from MakeBox and
// MakeFloor, whose floor has its top face at y = 0, so expected hits follow from centres and half
// sizes. Many tests change the scene and query again without a Runtime::step between, because a
// query has to pick up such changes by itself. Tests that run a table of cases reset the runtime
// at the start of each one.
constexpr int kGroundMask = static_cast<int>(0x973FFFEBu);  // all but 2, 4, 22, 23, 27, 29 and 30

class PhysicsQueriesTest : public engine::testing::EngineTest {};

// The player's ground test: a sphere of radius R cast down 0.18 from R above its feet.
TEST_F(PhysicsQueriesTest, SphereCastDownFindsTheFloorUnlessItsLayerIsMaskedOut) {
    // One cast: the floor's layer, the height of the sphere above it and the expected answer.
    struct Case {
        int floorLayer;
        float gap;  // from the sphere's bottom to the floor
        bool hits;
    };
    const Case cases[] = {
        {0, 0.08f, true}, {0, 0.17f, true}, {0, 0.25f, false}, {30, 0.08f, false}, {22, 0.08f, false}};
    for (const Case& c : cases) {
        // Removes the floor of the previous case, which would otherwise still be there to be hit
        // on its own layer.
        Runtime::reset();
        MakeFloor(c.floorLayer);
        const float r = 0.45f;
        RaycastHit hit;
        // The cast is 0.18 long, so gaps of 0.08 and 0.17 are reached and 0.25 is not. Layers 30
        // and 22 are missing from the mask, so there even a gap of 0.08 finds nothing.
        const bool found =
            Physics::SphereCast(Ray(Vector3(1.0f, r + c.gap, 2.0f), Vector3::down), r, hit, 0.18f, kGroundMask);
        SCOPED_TRACE("layer " + std::to_string(c.floorLayer) + " gap " + std::to_string(c.gap));
        ASSERT_EQ(found, c.hits);
        if (!found) {
            EXPECT_EQ(hit.collider.get(), nullptr);
            EXPECT_EQ(hit.distance, 0.0f);
            EXPECT_EQ(hit.point, Vector3::zero);
            continue;
        }
        // The distance is how far the sphere travels before touching, not how far its centre is
        // from the floor: with a gap of 0.08 the centre starts at 0.53, yet 0.08 is reported.
        EXPECT_THAT(hit.distance, FloatNear(c.gap, 0.005f));
        EXPECT_THAT(hit.normal.y, FloatNear(1.0f, 1e-3f));
        EXPECT_THAT(hit.point.y, FloatNear(0.0f, 0.005f));
        EXPECT_THAT(hit.point.x, FloatNear(1.0f, 0.01f));
        EXPECT_EQ(hit.collider->gameObject()->name(), "Floor");
    }
}

TEST_F(PhysicsQueriesTest, RayReportsPointNormalDistanceAndTheBodysTransform) {
    MakeFloor();
    GameObject* body = GameObject::Create("Crate");
    body->transform()->setPosition(Vector3(0.0f, 5.0f, 0.0f));
    Rigidbody* rb = body->AddComponent<Rigidbody>();
    rb->setIsKinematic(true);
    BoxCollider* part = MakeBox("Lid", Vector3(0.0f, 5.5f, 0.0f), Vector3(2.0f, 1.0f, 2.0f));
    // Parenting keeps the lid where it is in the world: its top stays at 5.5 + 0.5 = 6, which the
    // distance of 4 from y = 10 relies on.
    part->transform()->SetParent(body->transform());

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0.5f, 10.0f, 0.0f), Vector3::down, hit));
    EXPECT_EQ(hit.collider.get(), part);
    EXPECT_EQ(hit.rigidbody(), rb);
    // The collider sits on the child, but the hit's transform is that of the body the collider
    // belongs to.
    EXPECT_EQ(hit.transform(), body->transform());
    EXPECT_THAT(hit.distance, FloatNear(4.0f, 1e-3f));
    EXPECT_EQ(hit.point, Vector3(0.5f, 6.0f, 0.0f));
    EXPECT_EQ(hit.normal, Vector3::up);
    EXPECT_EQ(hit.triangleIndex, -1);

    // The floor has no body: its own transform.
    ASSERT_TRUE(Physics::Raycast(Vector3(5.0f, 10.0f, 0.0f), Vector3::down, hit));
    EXPECT_EQ(hit.transform()->gameObject()->name(), "Floor");
    EXPECT_EQ(hit.rigidbody(), nullptr);

    // Too short, pointing away, or a zero direction: a zeroed miss.
    EXPECT_FALSE(Physics::Raycast(Vector3(0.5f, 10.0f, 0.0f), Vector3::down, hit, 3.0f));
    // The same hit object still held the floor from the call before, so this shows that a miss
    // overwrites old results. The lid is 4 away and the ray only 3 long.
    EXPECT_EQ(hit.collider.get(), nullptr);
    EXPECT_FALSE(Physics::Raycast(Vector3(0.5f, 10.0f, 0.0f), Vector3::up, hit));
    EXPECT_FALSE(Physics::Raycast(Vector3(0.5f, 10.0f, 0.0f), Vector3::zero, hit));
}

// The world re-homes colliders only when a parent or a layer changed: both must still be seen
// after the world has settled, by the next query and by the next step.
TEST_F(PhysicsQueriesTest, AParentOrLayerChangedAfterSettlingIsSeenByTheNextQuery) {
    MakeFloor();
    GameObject* body = GameObject::Create("Crate");
    body->transform()->setPosition(Vector3(0.0f, 5.0f, 0.0f));
    Rigidbody* rb = body->AddComponent<Rigidbody>();
    // Kinematic, so gravity does not pull the crate down during the steps below and carry the lid
    // away once it is a child.
    rb->setIsKinematic(true);
    BoxCollider* lid = MakeBox("Lid", Vector3(0.0f, 5.5f, 0.0f), Vector3(2.0f, 1.0f, 2.0f));
    Runtime::step(3);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0.5f, 10.0f, 0.0f), Vector3::down, hit));
    EXPECT_EQ(hit.collider.get(), lid);
    // The lid only overlaps the crate's position here; without a parent link it belongs to no
    // body.
    EXPECT_EQ(hit.rigidbody(), nullptr);

    // No step runs between this change and the query, so the query itself has to notice the new
    // parent.
    lid->transform()->SetParent(body->transform());
    ASSERT_TRUE(Physics::Raycast(Vector3(0.5f, 10.0f, 0.0f), Vector3::down, hit));
    EXPECT_EQ(hit.rigidbody(), rb);
    Runtime::step(2);
    // The other route: the world has settled with the lid under the body, and a step, not a query,
    // is the first to see the parent go.
    lid->transform()->SetParent(nullptr);
    Runtime::step();
    ASSERT_TRUE(Physics::Raycast(Vector3(0.5f, 10.0f, 0.0f), Vector3::down, hit));
    EXPECT_EQ(hit.rigidbody(), nullptr);

    lid->gameObject()->setLayer(9);
    // A length of 6 from y = 10 ends at y = 4, above the floor, so with layer 9 masked out there
    // is nothing left to hit.
    EXPECT_FALSE(Physics::Raycast(Vector3(0.5f, 10.0f, 0.0f), Vector3::down, hit, 6.0f, ~(1 << 9)));
    ASSERT_TRUE(Physics::Raycast(Vector3(0.5f, 10.0f, 0.0f), Vector3::down, hit, 6.0f, 1 << 9));
    EXPECT_EQ(hit.collider.get(), lid);
}

TEST_F(PhysicsQueriesTest, TriggersAreHitWhenTheCallOrTheGlobalSettingSaysSo) {
    MakeFloor();
    BoxCollider* zone = MakeBox("Zone", Vector3(0.0f, 2.0f, 0.0f), Vector3(2.0f, 2.0f, 2.0f));
    zone->setIsTrigger(true);
    const Vector3 origin(0.0f, 10.0f, 0.0f);
    // Gives the name of the nearest thing below the origin. The hit is new in each call, so a miss
    // gives "nothing" and not an earlier name.
    auto first = [&](QueryTriggerInteraction qti) {
        RaycastHit hit;
        Physics::Raycast(origin, Vector3::down, hit, 100.0f, Physics::DefaultRaycastLayers, qti);
        return hit.collider ? hit.collider->gameObject()->name() : std::string("nothing");
    };
    EXPECT_TRUE(Physics::queriesHitTriggers());
    // The zone spans y = 1 to 3, above the floor, so the ray from y = 10 meets it first whenever
    // triggers count.
    EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), "Zone");
    EXPECT_EQ(first(QueryTriggerInteraction::Ignore), "Floor");
    Physics::setQueriesHitTriggers(false);
    EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), "Floor");
    // A setting given in the call overrides the global one in both directions: Ignore won while
    // the global was on, and Collide wins while it is off.
    EXPECT_EQ(first(QueryTriggerInteraction::Collide), "Zone");
    // The sphere spans y = 1.5 to 2.5, wholly inside the zone and clear of the floor, so only the
    // trigger rule decides the result.
    EXPECT_THAT(Physics::OverlapSphere(Vector3(0.0f, 2.0f, 0.0f), 0.5f), ::testing::IsEmpty());
    EXPECT_THAT(
        Physics::OverlapSphere(Vector3(0.0f, 2.0f, 0.0f), 0.5f, Physics::AllLayers, QueryTriggerInteraction::Collide),
        UnorderedElementsAre(zone));
}

TEST_F(PhysicsQueriesTest, RaysAndSweepsDoNotReportWhatTheyStartInside) {
    BoxCollider* box = MakeBox("Box", Vector3::zero, Vector3(2.0f, 2.0f, 2.0f));
    BoxCollider* wall = MakeBox("Wall", Vector3(0.0f, 0.0f, 5.0f), Vector3(4.0f, 4.0f, 1.0f));
    RaycastHit hit;
    // The ray starts at the centre of the box, which spans -1 to 1. Neither its inside faces nor a
    // hit at distance 0 may be reported, so the wall is the answer.
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_EQ(hit.collider.get(), wall);
    // The wall's near face is at 5 - 0.5 = 4.5. The sphere below has a radius of 0.5 and so
    // touches it after 4.0.
    EXPECT_THAT(hit.distance, FloatNear(4.5f, 1e-3f));
    ASSERT_TRUE(Physics::SphereCast(Vector3::zero, 0.5f, Vector3::forward, hit));
    EXPECT_EQ(hit.collider.get(), wall);
    EXPECT_THAT(hit.distance, FloatNear(4.0f, 0.01f));
    EXPECT_THAT(hit.normal.z, FloatNear(-1.0f, 1e-3f));
    (void)box;
}

TEST_F(PhysicsQueriesTest, AllHitsGiveOneHitPerCollider) {
    MakeFloor();
    MakeBox("A", Vector3(0.0f, 1.0f, 0.0f), Vector3::one);
    MakeBox("B", Vector3(0.0f, 3.0f, 0.0f), Vector3::one);
    GameObject* ball = GameObject::Create("C");
    ball->transform()->setPosition(Vector3(0.0f, 5.0f, 0.0f));
    ball->AddComponent<SphereCollider>();
    std::vector<std::string> names;
    for (const RaycastHit& h : Physics::RaycastAll(Vector3(0.0f, 10.0f, 0.0f), Vector3::down, 100.0f))
        names.push_back(h.collider->gameObject()->name());
    // Compared without order, so the test does not depend on how the hits are sorted.
    EXPECT_THAT(names, UnorderedElementsAre("Floor", "A", "B", "C"));
    names.clear();
    for (const RaycastHit& h : Physics::SphereCastAll(Vector3(0.0f, 10.0f, 0.0f), 0.2f, Vector3::down, 7.0f))
        names.push_back(h.collider->gameObject()->name());
    // The sphere's lowest point ends at 10 - 7 - 0.2 = 2.8. That is below B's top at 3.5 but above
    // A's at 1.5, so A and the floor are not reached.
    EXPECT_THAT(names, UnorderedElementsAre("B", "C"));
}

TEST_F(PhysicsQueriesTest, LinecastCapsuleCastAndOverlapsRespectTheirMasks) {
    MakeFloor();
    BoxCollider* wall = MakeBox("Wall", Vector3(0.0f, 1.0f, 3.0f), Vector3(6.0f, 2.0f, 0.5f), Quaternion::identity, 8);
    EXPECT_TRUE(Physics::Linecast(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 1.0f, 6.0f)));
    // The wall is 0.5 thick around z = 3, so its near face is at 2.75; a line ending at z = 2
    // stops short of it.
    EXPECT_FALSE(Physics::Linecast(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 1.0f, 2.0f)));
    EXPECT_FALSE(Physics::Linecast(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 1.0f, 6.0f), ~(1 << 8)));

    RaycastHit hit;
    // The mask leaves out layer 0, and with it the floor just 0.1 below the capsule, so the wall
    // on layer 8 is what the cast can find.
    ASSERT_TRUE(Physics::CapsuleCast(Vector3(0.0f, 0.5f, 0.0f), Vector3(0.0f, 1.5f, 0.0f), 0.4f, Vector3::forward, hit,
                                     10.0f, ~(1 << 0)));
    EXPECT_EQ(hit.collider.get(), wall);
    // Distance to the wall's centre, less half its thickness, less the capsule's radius: 2.35.
    EXPECT_THAT(hit.distance, FloatNear(3.0f - 0.25f - 0.4f, 0.01f));

    EXPECT_THAT(Physics::OverlapSphere(Vector3(0.0f, 1.0f, 3.0f), 0.5f), UnorderedElementsAre(wall));
    // Lowered to y = 0.2, the sphere reaches down to -0.3 and so overlaps the floor as well as the
    // wall. At y = 1 it stopped at 0.5 and found the wall alone.
    EXPECT_THAT(Physics::OverlapSphere(Vector3(0.0f, 0.2f, 3.0f), 0.5f).size(), 2u);
    EXPECT_THAT(Physics::OverlapSphere(Vector3(0.0f, 0.2f, 3.0f), 0.5f, 1 << 8), UnorderedElementsAre(wall));
    // The last argument holds half sizes: the box reaches z = 2.1 + 0.5 = 2.6, short of the wall
    // at 2.75.
    EXPECT_THAT(Physics::OverlapBox(Vector3(0.0f, 1.0f, 2.1f), Vector3(0.5f, 0.5f, 0.5f)), ::testing::IsEmpty());
    // Turned by 45 degrees, the same box points an edge at the wall. Its half diagonal is about
    // 0.707, so it reaches about 2.81 and overlaps, which shows that the rotation is used.
    EXPECT_THAT(Physics::OverlapBox(Vector3(0.0f, 1.0f, 2.1f), Vector3(0.5f, 0.5f, 0.5f),
                                    Quaternion::AngleAxis(45.0f, Vector3::right)),
                UnorderedElementsAre(wall));
    EXPECT_TRUE(Physics::CheckSphere(Vector3(2.0f, 1.0f, 3.0f), 0.1f));
    EXPECT_FALSE(Physics::CheckSphere(Vector3(2.0f, 1.0f, 3.0f), 0.1f, 1 << 4));
}

TEST_F(PhysicsQueriesTest, QueriesSeeTransformsMovedByCodeAndCollidersTurnedOff) {
    BoxCollider* box = MakeBox("Box", Vector3(0.0f, 0.0f, 5.0f), Vector3::one);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    // Moved with no step before the next query. The near face goes to 8 - 0.5 = 7.5.
    box->transform()->setPosition(Vector3(0.0f, 0.0f, 8.0f));
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_THAT(hit.distance, FloatNear(7.5f, 1e-3f));
    box->transform()->setLocalScale(Vector3(1.0f, 1.0f, 3.0f));
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    // Scaling by 3 along z makes the half depth 1.5, so the near face comes forward to 8 - 1.5 =
    // 6.5.
    EXPECT_THAT(hit.distance, FloatNear(6.5f, 1e-3f));
    EXPECT_EQ(box->bounds().size(), Vector3(1.0f, 1.0f, 3.0f));
    box->setEnabled(false);
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward));
    // A collider that is switched off has empty bounds, not the last ones it had.
    EXPECT_EQ(box->bounds().size(), Vector3::zero);
    // Switched on again first, so that the next miss can come only from the inactive object.
    box->setEnabled(true);
    box->gameObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward));
}

// The sync looks only below the transforms changed since the last query: every way a collider's
// pose or shape can change between two queries must still reach the second.
TEST_F(PhysicsQueriesTest, EveryChangeBetweenTwoQueriesIsSeenByTheSecond) {
    // The objects a change may act on. The bystander stays off the z axis, so it never blocks the
    // ray.
    struct Scene {
        Transform* root;
        Transform* arm;
        BoxCollider* box;  // 1 m, at z = 5 below root and arm
        Transform* bystander;
    };
    struct Case {
        const char* name;
        // A plain function pointer, which the lambdas in the table convert to because they capture
        // nothing; they reach the scene through the argument alone.
        void (*change)(Scene&);
        float distance;  // along +z from the origin; below 0: no hit
    };
    // Distances follow from the box's near face, first at 5 - 0.5 = 4.5. Scaling the parent by 3
    // moves the centre to 15 and the half depth to 1.5, giving 13.5; resizing to 5 deep gives 5 -
    // 2.5 = 2.5. A quarter turn of the parent swings the box onto the x axis, out of the ray's
    // way.
    const Case cases[] = {
        {"grandparent moved", [](Scene& s) { s.root->setPosition(Vector3(0, 0, 3)); }, 7.5f},
        {"parent turned", [](Scene& s) { s.arm->setLocalRotation(Quaternion::Euler(0, 90, 0)); }, -1.0f},
        {"parent scaled", [](Scene& s) { s.arm->setLocalScale(Vector3(1, 1, 3)); }, 13.5f},
        {"resized without a move", [](Scene& s) { s.box->setSize(Vector3(1, 1, 5)); }, 2.5f},
        {"centre moved without a move", [](Scene& s) { s.box->setCenter(Vector3(0, 0, 2)); }, 6.5f},
        {"disabled", [](Scene& s) { s.box->setEnabled(false); }, -1.0f},
        {"re-enabled after a move",
         [](Scene& s) {
             // The root moves while the box is off, so switching it on has to bring in a move made
             // in the meantime: 5 - 2 - 0.5 = 2.5.
             s.box->setEnabled(false);
             s.root->setPosition(Vector3(0, 0, -2));
             s.box->setEnabled(true);
         },
         2.5f},
        {"reparented", [](Scene& s) { s.box->transform()->SetParent(s.bystander, false); }, -1.0f},
        {"removed", [](Scene& s) { Object::DestroyImmediate(s.box); }, -1.0f},
        {"another added in front",
         [](Scene&) { MakeBox("Front", Vector3(0, 0, 2), Vector3::one); }, 1.5f},
        {"moved beside a moved one destroyed",
         [](Scene& s) {
             // Both transforms have changed when one of them is destroyed, before any query has
             // looked. The root's own move must not be lost with it.
             s.bystander->setPosition(Vector3(40, 0, 0));
             s.root->setPosition(Vector3(0, 0, 3));
             Object::DestroyImmediate(s.bystander->gameObject());
         },
         7.5f},
        {"moved past the change list's end",
         [](Scene& s) {
             // The loop runs kChangedLimit + 1 times and each walker is moved, so the limit is
             // already passed when the root moves. The walkers stand at x = 100, away from the
             // ray.
             for (std::size_t i = 0; i <= Transform::kChangedLimit; ++i)
                 GameObject::Create("Walker")->transform()->setPosition(Vector3(100, 0, 0));
             s.root->setPosition(Vector3(0, 0, 1));
         },
         5.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new world, since a change may have destroyed or reparented objects;
        // the pointers in the scene are filled in again below.
        Runtime::reset();
        Scene s;
        s.root = GameObject::Create("Root")->transform();
        s.arm = GameObject::Create("Arm")->transform();
        s.arm->SetParent(s.root, false);
        s.box = MakeBox("Box", Vector3(0, 0, 5), Vector3::one);
        // Keeps the world position. Root and arm are both at the origin, so the box's local
        // position is also z = 5, which the cases that turn, scale or reparent depend on.
        s.box->transform()->SetParent(s.arm, true);
        s.bystander = GameObject::Create("Bystander")->transform();
        s.bystander->setPosition(Vector3(20, 0, 0));
        // Settled, then a query after an unrelated move: the sync looks at what moved alone.
        ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward));
        s.bystander->setPosition(Vector3(30, 0, 0));
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
        // Fixes the starting point, so a different distance after the change can come only from
        // the change.
        ASSERT_THAT(hit.distance, FloatNear(4.5f, 1e-3f));

        c.change(s);
        const bool hits = Physics::Raycast(Vector3::zero, Vector3::forward, hit);
        EXPECT_EQ(hits, c.distance >= 0.0f);
        // When the answer itself was wrong, the check above has already failed and there is no
        // distance worth comparing.
        if (hits && c.distance >= 0.0f) {
            EXPECT_THAT(hit.distance, FloatNear(c.distance, 1e-3f));
        }
    }
}

TEST_F(PhysicsQueriesTest, ShapesAndTheirOwnRaycast) {
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->setPosition(Vector3(0.0f, 0.0f, 10.0f));
    SphereCollider* sphere = ball->AddComponent<SphereCollider>();
    sphere->setRadius(1.0f);
    // The centre is an offset from the object, so the sphere sits at (0, 2, 10) with a radius of
    // 1.
    sphere->setCenter(Vector3(0.0f, 2.0f, 0.0f));
    GameObject* pill = GameObject::Create("Pill");
    pill->transform()->setPosition(Vector3(5.0f, 0.0f, 10.0f));
    CapsuleCollider* capsule = pill->AddComponent<CapsuleCollider>();
    // Lays the capsule along z. The height counts the round ends, so it runs from z = 8 to 12, as
    // the distance and bounds below confirm.
    capsule->setDirection(2);
    capsule->setHeight(4.0f);

    RaycastHit hit;
    // The ray passes 2 below the sphere's centre, twice its radius, so asking this one collider
    // finds nothing.
    EXPECT_FALSE(sphere->Raycast(Ray(Vector3::zero, Vector3::forward), hit, 100.0f));
    ASSERT_TRUE(sphere->Raycast(Ray(Vector3(0.0f, 2.0f, 0.0f), Vector3::forward), hit, 100.0f));
    EXPECT_THAT(hit.distance, FloatNear(9.0f, 1e-3f));
    ASSERT_TRUE(capsule->Raycast(Ray(Vector3(5.0f, 0.0f, 0.0f), Vector3::forward), hit, 100.0f));
    EXPECT_THAT(hit.distance, FloatNear(8.0f, 1e-3f));
    EXPECT_EQ(capsule->bounds().size(), Vector3(1.0f, 1.0f, 4.0f));
    // From a point straight in front, the nearest surface point is the front of the sphere, at z =
    // 10 - 1 = 9.
    EXPECT_EQ(sphere->ClosestPoint(Vector3(0.0f, 2.0f, 0.0f)), Vector3(0.0f, 2.0f, 9.0f));
    // Works on the bounding box instead: x = 3 is clamped to the box's edge at 1, and the other
    // two coordinates are already inside.
    EXPECT_EQ(sphere->ClosestPointOnBounds(Vector3(3.0f, 2.0f, 10.0f)), Vector3(1.0f, 2.0f, 10.0f));

    LogCapture log;
    // Values past 2 are refused with an error and the direction set before stays in force.
    capsule->setDirection(3);
    EXPECT_EQ(capsule->direction(), 2);
    EXPECT_TRUE(log.contains(LogType::Error, "direction"));
}

TEST_F(PhysicsQueriesTest, MeshHitsGiveTheirTriangleAndTextureCoordinate) {
    Mesh* mesh = Mesh::Create("Quad");
    mesh->SetVertices({{0, 0, 0}, {0, 0, 2}, {2, 0, 2}, {2, 0, 0}});
    mesh->SetUVs(0, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // Both triangles share the diagonal from (0, 0) to (2, 2): triangle 0 covers the half where z
    // is larger than x, triangle 1 the other. They are wound to face up.
    mesh->setTriangles({0, 1, 2, 0, 2, 3});
    GameObject* go = GameObject::Create("Quad");
    go->transform()->setPosition(Vector3(10.0f, 0.0f, 0.0f));
    MeshCollider* collider = go->AddComponent<MeshCollider>();
    collider->setSharedMesh(mesh);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(11.5f, 5.0f, 0.5f), Vector3::down, hit));
    EXPECT_EQ(hit.collider.get(), collider);
    // In the mesh's own space the ray lands at x = 1.5, z = 0.5, in the half where x is larger.
    // The texture coordinates run from 0 to 1 over 2 m, hence 0.75 and 0.25.
    EXPECT_EQ(hit.triangleIndex, 1);
    EXPECT_THAT(hit.textureCoord.x, FloatNear(0.75f, 1e-4f));
    EXPECT_THAT(hit.textureCoord.y, FloatNear(0.25f, 1e-4f));
    ASSERT_TRUE(Physics::Raycast(Vector3(10.5f, 5.0f, 1.5f), Vector3::down, hit));
    EXPECT_EQ(hit.triangleIndex, 0);
    // One-sided: from below the triangles let the ray through, unless back faces are asked for.
    EXPECT_FALSE(Physics::Raycast(Vector3(11.0f, -5.0f, 1.0f), Vector3::up, hit));
    Physics::setQueriesHitBackfaces(true);
    EXPECT_TRUE(Physics::Raycast(Vector3(11.0f, -5.0f, 1.0f), Vector3::up, hit));
    // The triangle faces up, but a hit from behind reports the normal turned toward the ray's
    // origin.
    EXPECT_EQ(hit.normal, Vector3::down);
}

TEST_F(PhysicsQueriesTest, TerrainHeightsAlphamapsAndCollider) {
    TerrainData* data = TerrainData::Create("Hills");
    data->setHeightmapResolution(33);
    data->setSize(Vector3(64.0f, 10.0f, 64.0f));
    // Heights are fractions of the terrain's 10 m height, stored row by row. The 33 samples leave
    // 32 gaps over 64 m, so each is 2 m wide, and the ramp rises from 0 to 1 along x.
    TerrainHeights ramp{33, 33, std::vector<float>(33 * 33)};
    for (int y = 0; y < 33; ++y)
        for (int x = 0; x < 33; ++x) ramp.values[y * 33 + x] = static_cast<float>(x) / 32.0f;
    data->SetHeights(0, 0, ramp);
    data->setSplatPrototypes({SplatPrototype{}, SplatPrototype{}});
    EXPECT_EQ(data->alphamapLayers(), 2);
    TerrainAlphamaps cell = data->GetAlphamaps(3, 4, 1, 1);
    // Until it is painted, the ground belongs wholly to the first layer, and the second has a
    // weight of 0.
    EXPECT_EQ(cell.at(0, 0, 0), 1.0f);
    EXPECT_EQ(cell.at(0, 0, 1), 0.0f);
    cell.values = {0.25f, 0.75f};
    data->SetAlphamaps(3, 4, cell);
    EXPECT_EQ(data->GetAlphamaps(3, 4, 1, 1).at(0, 0, 1), 0.75f);
    // Column 16 is outside the map; the call throws and does not clamp the range.
    EXPECT_THROW(data->GetAlphamaps(16, 0, 1, 1), std::out_of_range);

    GameObject* go = Terrain::CreateTerrainGameObject(data);
    // Puts the middle of the 64 m square at the world's origin, so world x = 0 is halfway up the
    // ramp, at 5 m.
    go->transform()->setPosition(Vector3(-32.0f, 0.0f, -32.0f));
    Terrain* terrain = go->GetComponent<Terrain>();
    EXPECT_EQ(Terrain::activeTerrain(), terrain);
    EXPECT_THAT(terrain->SampleHeight(Vector3(0.0f, 0.0f, 0.0f)), FloatNear(5.0f, 1e-4f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(16.0f, 50.0f, 3.0f), Vector3::down, hit));
    // World x = 16 is 48 m along the ramp, and 48 / 64 of 10 m is 7.5. The texture coordinate is
    // the same fraction, 0.75.
    EXPECT_THAT(hit.point.y, FloatNear(7.5f, 1e-3f));
    EXPECT_EQ(hit.collider.get(), go->GetComponent<TerrainCollider>());
    EXPECT_THAT(hit.textureCoord.x, FloatNear(0.75f, 1e-3f));
    // The ramp climbs 10 m in 64, about 0.16 per metre, so its normal leans slightly back toward
    // -x and stays nearly upright.
    EXPECT_GT(hit.normal.y, 0.9f);
    EXPECT_LT(hit.normal.x, -0.1f);
    // Raising the map reaches the collider.
    for (float& h : ramp.values) h = 1.0f;
    data->SetHeights(0, 0, ramp);
    ASSERT_TRUE(Physics::Raycast(Vector3(16.0f, 50.0f, 3.0f), Vector3::down, hit));
    EXPECT_THAT(hit.point.y, FloatNear(10.0f, 1e-3f));
}

// A yes-or-no line over the few colliders of its layers (walls among a crowd) is answered without
// the broadphase; it must agree with the nearest-hit query, which walks the broadphase, through
// moves, layer changes, triggers, removals and a body's part on the layer.
TEST_F(PhysicsQueriesTest, AYesOrNoLineOverAFewWallsAgreesWithTheNearestHit) {
    constexpr int kWalls = 8, kCrowd = 3;
    // A grid of 20 columns and 10 rows on a layer the lines do not ask for, so the scene is large
    // while the queried layer stays small.
    for (int i = 0; i < 200; ++i)
        MakeBox("Crowd" + std::to_string(i), Vector3((i % 20) - 9.5f, 1.0f, (i / 20) * 2.0f - 9.0f),
                Vector3(0.6f, 0.8f, 0.4f), Quaternion::identity, kCrowd);
    std::vector<BoxCollider*> walls;
    for (int i = 0; i < 6; ++i)
        walls.push_back(MakeBox("Wall" + std::to_string(i), Vector3(i * 3.0f - 7.5f, 0.5f, (i % 3) * 6.0f - 6.0f),
                                Vector3(3.0f, 1.0f, 0.3f), Quaternion::AngleAxis(i * 20.0f, Vector3::up), kWalls));
    GameObject* ball = GameObject::Create("Ball");
    ball->setLayer(kWalls);
    ball->transform()->setPosition(Vector3(2.0f, 1.0f, 2.0f));
    ball->AddComponent<SphereCollider>()->setRadius(0.8f);
    // With the six walls and the ball this makes eight colliders on the queried layer. Being a
    // trigger, it counts for only one of the two trigger modes.
    BoxCollider* trigger = MakeBox("Trigger", Vector3(-4.0f, 1.0f, 4.0f), Vector3(2.0f, 2.0f, 2.0f),
                                   Quaternion::identity, kWalls);
    trigger->setIsTrigger(true);
    // A fixed seed draws the same lines in each run, so the line number in a failure message can
    // be found again.
    Random::InitState(7);
    auto point = [] {
        return Vector3(Random::Range(-11.0f, 11.0f), Random::Range(0.2f, 1.6f), Random::Range(-11.0f, 11.0f));
    };
    // Compares both forms of the query on 400 random lines, each with triggers ignored and
    // counted, so 800 times per stage. A failed ASSERT leaves only this lambda; the later stages
    // still run.
    auto agree = [&](const char* stage) {
        int hits = 0, misses = 0;
        for (int i = 0; i < 400; ++i) {
            const Vector3 a = point(), b = point();
            for (auto triggers : {QueryTriggerInteraction::Ignore, QueryTriggerInteraction::Collide}) {
                RaycastHit hit;
                const bool nearest = Physics::Linecast(a, b, hit, 1 << kWalls, triggers);
                ASSERT_EQ(Physics::Linecast(a, b, 1 << kWalls, triggers), nearest) << stage << ", line " << i;
                (nearest ? hits : misses)++;
            }
        }
        // Guards against an empty comparison: if nearly all lines hit or nearly all missed, the
        // two queries could agree without showing much.
        EXPECT_GT(hits, 100) << stage;
        EXPECT_GT(misses, 100) << stage;
    };
    agree("as built");
    walls[0]->transform()->setPosition(Vector3(0.0f, 0.5f, 0.0f));
    walls[1]->transform()->setRotation(Quaternion::AngleAxis(90.0f, Vector3::up));
    agree("walls moved");
    // One wall leaves the layer and one box of the crowd joins it, so both a stale member and a
    // missing one would show up.
    walls[2]->gameObject()->setLayer(kCrowd);
    GameObject::Find("Crowd55")->setLayer(kWalls);
    agree("layers changed");
    // Two ways to drop out: one object is destroyed, while the other stays on the layer with its
    // collider off.
    Object::DestroyImmediate(walls[3]->gameObject());
    walls[4]->setEnabled(false);
    agree("a wall gone, one off");
    GameObject* crate = GameObject::Create("Crate");
    crate->setLayer(kWalls);
    crate->transform()->setPosition(Vector3(-2.0f, 1.0f, -2.0f));
    crate->AddComponent<BoxCollider>()->setSize(Vector3(1.5f, 1.5f, 1.5f));
    // Added after the collider, so a collider that stood alone becomes part of a body while on the
    // queried layer.
    crate->AddComponent<Rigidbody>()->setIsKinematic(true);
    agree("a body on the layer");
}

TEST_F(PhysicsQueriesTest, BadLayersAreRefusedWithAnError) {
    LogCapture log;
    // Layers run from 0 to 31, so 32 is the first value past the end.
    Physics::IgnoreLayerCollision(3, 32);
    EXPECT_TRUE(log.contains(LogType::Error, "between 0 and 31"));
    Physics::IgnoreLayerCollision(3, 9);
    // Asked with the layers swapped: the setting belongs to the pair, whatever the order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 3));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 4));
    EXPECT_FALSE(Physics::SphereCast(Ray(Vector3::zero, Vector3::down), -1.0f, 10.0f));
    Runtime::reset();
    // A reset also clears the ignored pairs, so they do not carry over into another run.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 3));
}

}  // namespace
}  // namespace engine
