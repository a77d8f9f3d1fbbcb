// The 2D scene: point and ray queries, bodies, and the 2D trigger and collision messages.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;

// Events are kept in the order they arrive, each with the name of the other object, so a test can
// check order and number together. The impact field holds the velocity of the latest collision
// only.
struct Log2D : MonoBehaviour {
    std::vector<std::string> events;
    Vector2 impact;
    void OnTriggerEnter2D(Collider2D* other) override { events.push_back("TriggerEnter:" + other->name()); }
    void OnTriggerExit2D(Collider2D* other) override { events.push_back("TriggerExit:" + other->name()); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        events.push_back("CollisionEnter:" + c.collider->name());
        impact = c.relativeVelocity;
    }
    void OnCollisionExit2D(const Collision2D& c) override { events.push_back("CollisionExit:" + c.collider->name()); }
};

// The size is the full width and height around the centre: a box at (2, 1) of size (2, 1) covers x
// from 1 to 3 and y from 0.5 to 1.5. The collider is returned, and its object is reached through
// gameObject().
BoxCollider2D* Box2D(const std::string& name, Vector2 at, Vector2 size, int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->setLayer(layer);
    go->transform()->setPosition(Vector3(at.x, at.y, 0.0f));
    BoxCollider2D* box = go->AddComponent<BoxCollider2D>();
    box->setSize(size);
    return box;
}

class Physics2DTest : public engine::testing::EngineTest {};

TEST_F(Physics2DTest, AZeroLengthRayTestsThePointAtItsOrigin) {
    BoxCollider2D* button = Box2D("Button", Vector2(2.0f, 1.0f), Vector2(2.0f, 1.0f));
    Box2D("Hidden", Vector2(-5.0f, 0.0f), Vector2(1.0f, 1.0f), 2);
    // With no direction the ray stays at its origin and the length of 100 has no effect. (2.5,
    // 1.2) lies inside the button, while x = 3.5 below is past its right edge at 3.
    RaycastHit2D hit = Physics2D::Raycast(Vector2(2.5f, 1.2f), Vector2::zero, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider.get(), button);
    EXPECT_EQ(hit.point, Vector2(2.5f, 1.2f));
    EXPECT_EQ(hit.distance, 0.0f);
    EXPECT_FALSE(Physics2D::Raycast(Vector2(3.5f, 1.2f), Vector2::zero, 100.0f));
    EXPECT_FALSE(Physics2D::Raycast(Vector2(-5.0f, 0.0f), Vector2::zero, 100.0f))
        << "layer 2 is not in the default mask";
    EXPECT_TRUE(Physics2D::Raycast(Vector2(-5.0f, 0.0f), Vector2::zero, 100.0f, Physics2D::AllLayers));
    EXPECT_EQ(Physics2D::RaycastAll(Vector2(2.5f, 1.2f), Vector2::zero, 100.0f).size(), 1u);
    button->setIsTrigger(true);
    EXPECT_TRUE(Physics2D::Raycast(Vector2(2.5f, 1.2f), Vector2::zero));
    // This is a setting of the whole 2D scene, not of one call, and OverlapPoint obeys it as the
    // rays do. The hit just before shows that triggers are found until it is turned off.
    Physics2D::setQueriesHitTriggers(false);
    EXPECT_FALSE(Physics2D::Raycast(Vector2(2.5f, 1.2f), Vector2::zero));
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(2.5f, 1.2f)), nullptr);
}

TEST_F(Physics2DTest, RaysReportTheNearestFirstAndTurnedShapes) {
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->setPosition(Vector3(10.0f, 0.0f, 0.0f));
    ball->AddComponent<CircleCollider2D>()->setRadius(1.0f);
    // The diamond is created after the ball but stands nearer, so its place at the front of the
    // results comes from distance and not from creation order.
    BoxCollider2D* diamond = Box2D("Diamond", Vector2(5.0f, 0.0f), Vector2(1.0f, 1.0f));
    diamond->transform()->setEulerAngles(Vector3(0.0f, 0.0f, 45.0f));
    RaycastHit2D hit = Physics2D::Raycast(Vector2::zero, Vector2::right, 50.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider.get(), diamond);
    // Turned by 45 degrees, the unit box meets the ray with a corner, half a diagonal or 0.7071
    // from its centre. Unturned it would be hit at 4.5, well outside the tolerance, so this shows
    // that rotation counts.
    EXPECT_THAT(hit.distance, FloatNear(5.0f - 0.7071f, 0.02f));
    std::vector<std::string> names;
    for (const RaycastHit2D& h : Physics2D::RaycastAll(Vector2::zero, Vector2::right, 50.0f))
        names.push_back(h.collider->name());
    EXPECT_THAT(names, ElementsAre("Diamond", "Ball"));
    EXPECT_THAT(Physics2D::RaycastAll(Vector2::zero, Vector2::right, 50.0f).back().distance, FloatNear(9.0f, 0.02f));
    // The nearest surface is about 4.29 away, so a ray of length 3 ends short of it.
    EXPECT_FALSE(Physics2D::Raycast(Vector2::zero, Vector2::right, 3.0f));
}

TEST_F(Physics2DTest, ABodyFallsOntoTheGroundWithOneCollisionEnterAndPassesTriggers) {
    // The top of the ground is at y = 0, so a crate one unit high comes to rest with its centre at
    // 0.5. The zone spans 2.5 to 3.5, in the path of the fall. Neither is given a Rigidbody2D;
    // only the crate moves.
    BoxCollider2D* ground = Box2D("Ground", Vector2(0.0f, -0.5f), Vector2(20.0f, 1.0f));
    BoxCollider2D* zone = Box2D("Zone", Vector2(0.0f, 3.0f), Vector2(4.0f, 1.0f));
    zone->setIsTrigger(true);
    Log2D* groundLog = ground->gameObject()->AddComponent<Log2D>();
    Log2D* zoneLog = zone->gameObject()->AddComponent<Log2D>();
    BoxCollider2D* crate = Box2D("Crate", Vector2(0.0f, 6.0f), Vector2(1.0f, 1.0f));
    Rigidbody2D* rb = crate->gameObject()->AddComponent<Rigidbody2D>();
    Log2D* crateLog = crate->gameObject()->AddComponent<Log2D>();
    Runtime::runFor(3.0f);
    EXPECT_THAT(rb->position().y, FloatNear(0.5f, 0.03f));
    EXPECT_THAT(rb->position().x, FloatNear(0.0f, 0.01f));
    EXPECT_EQ(crate->transform()->position().z, 0.0f);
    // ElementsAre wants exactly this list, so a second enter message while the crate rests on the
    // ground would fail the test.
    EXPECT_THAT(groundLog->events, ElementsAre("CollisionEnter:Crate"));
    EXPECT_THAT(zoneLog->events, ElementsAre("TriggerEnter:Crate", "TriggerExit:Crate"));
    EXPECT_THAT(crateLog->events, ElementsAre("TriggerEnter:Zone", "TriggerExit:Zone", "CollisionEnter:Ground"));
    // The crate moves down, yet its recorded y is positive: the relative velocity is that of the
    // other body minus its own. The bound is loose, since the exact speed at contact depends on
    // the step.
    EXPECT_GT(crateLog->impact.y, 5.0f);
    // Ignoring the pair lets the body fall through.
    Physics2D::IgnoreCollision(crate, ground);
    Runtime::runFor(1.0f);
    // The ground reaches down to y = -1, so a centre below that has passed right through. Ignoring
    // the pair also ends the contact with one exit message.
    EXPECT_LT(rb->position().y, -1.0f);
    EXPECT_THAT(groundLog->events, ElementsAre("CollisionEnter:Crate", "CollisionExit:Crate"));
}

}  // namespace
}  // namespace engine
