// Physics force effects: pull and push by distance, the upward mode, swaps and spin-up.

#include <gtest/gtest.h>

#include "effects/packs/PhysicsForces.h"
#include "effects/packs/tests/pack_fixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"

namespace effects {
namespace {

using engine::GameObject;
using engine::Vector3;
using testing::Frames;
using testing::PackTest;

// Gravity is off, so a velocity seen after a frame comes from the force under test. The small
// radius of 0.1 matters for the rim case, where the shape reaches further in than its centre.
engine::Rigidbody* Body(Vector3 at, const char* name = "Crate") {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition(at);
    go->AddComponent<engine::SphereCollider>()->setRadius(0.1f);
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->setUseGravity(false);
    return rb;
}

// The flat curve keeps the force at its set value over time, VelocityChange leaves mass out of the
// result, and 10 s outlasts the frames the tests run.
PhysicsForceCurves* Blast(float force) {
    GameObject* go = GameObject::Create("Blast");
    auto* f = go->AddComponent<PhysicsForceCurves>();
    f->force = force;
    f->forceCurve = engine::AnimationCurve::Constant(0, 1, 1);
    f->forceMode = engine::ForceMode::VelocityChange;
    f->duration = 10.0f;
    return f;
}

// At distance 0 there is no direction to pull in, so the velocity must be exactly zero, not NaN.
// The other two bodies lie at 1 and 4 on different axes, so each moves along its own axis toward
// the origin.
TEST_F(PackTest, ANegativeForcePullsInwardHardestNearTheCentreAndTheCentreGetsNothing) {
    Blast(-1.0f);
    engine::Rigidbody* centre = Body(Vector3::zero);
    engine::Rigidbody* nearBody = Body(Vector3(1, 0, 0));
    engine::Rigidbody* farBody = Body(Vector3(0, 0, -4));
    Frames(1, 0.02f);
    EXPECT_EQ(centre->velocity(), Vector3::zero);
    EXPECT_LT(nearBody->velocity().x, 0.0f);
    EXPECT_GT(farBody->velocity().z, 0.0f);
    EXPECT_GT(-nearBody->velocity().x, farBody->velocity().z);
}

TEST_F(PackTest, UpwardModeDestroysByTheRealDistanceAndNeverPushesDown) {
    PhysicsForceCurves* f = Blast(1.0f);
    f->upwardMode = true;
    f->destroyDistance = 2.0f;
    engine::Rigidbody* close = Body(Vector3(1, 0, 0), "Close");
    engine::Rigidbody* far = Body(Vector3(3, 0, 0), "Far");
    // Its shape reaches the sphere while its centre lies outside the radius.
    engine::Rigidbody* rim = Body(Vector3(0, 0, 5.05f), "Rim");
    // The reference is taken before the frame because the raw pointer may not be used once the
    // body is destroyed. The reference then tests false.
    engine::Ref<GameObject> closeRef(close->gameObject());
    Frames(1, 0.02f);
    EXPECT_FALSE(closeRef);
    ASSERT_TRUE(engine::Ref<engine::Rigidbody>(far));
    EXPECT_GT(far->velocity().y, 0.0f);
    // The push falls off linearly to zero at radius 5: at distance 3 it is 1 - 3/5 = 0.4.
    EXPECT_NEAR(far->velocity().y, 1.0f - 3.0f / 5.0f, 1e-3f);
    // The rim body's centre is at 5.05, where the same formula gives 1 - 5.05/5 = -0.01. Without a
    // floor at zero it would be pushed down.
    EXPECT_GE(rim->velocity().y, 0.0f);
}

TEST_F(PackTest, OnlyTheFirstCollisionSwapsAndEnablingSwapsBack) {
    GameObject* whole = GameObject::Create("Vase");
    whole->SetActive(false);
    auto* renderer = whole->AddComponent<engine::MeshRenderer>();
    auto* rb = whole->AddComponent<engine::Rigidbody>();
    GameObject* shards = GameObject::Create("Shards");
    auto* swap = whole->AddComponent<SwapToObjectOnCollision>();
    swap->replacement = engine::Ref<GameObject>(shards);
    whole->SetActive(true);
    EXPECT_FALSE(shards->activeSelf());
    engine::Collision hit;
    swap->OnCollisionEnter(hit);
    EXPECT_TRUE(shards->activeSelf());
    EXPECT_FALSE(renderer->enabled());
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_FALSE(rb->detectCollisions());
    // The shards are hidden by hand so that a second swap would show up as them becoming active
    // again.
    shards->SetActive(false);
    swap->OnCollisionEnter(hit);
    EXPECT_FALSE(shards->activeSelf());
    // Switching the object off and on runs its enabling step again, which clears the swapped state
    // and restores the renderer and the body.
    whole->SetActive(false);
    whole->SetActive(true);
    EXPECT_FALSE(swap->swapped());
    EXPECT_TRUE(renderer->enabled());
    EXPECT_FALSE(rb->isKinematic());
}

TEST_F(PackTest, SpinWithHalfASecondOfAccelerationRises180ASecondTo90) {
    GameObject* go = GameObject::Create("Spinner");
    auto* spin = go->AddComponent<SpinOnForwardAxis>();
    spin->spinSpeed = 90.0f;
    spin->accelerationTime = 0.5f;
    spin->spinDuration = 0.0f;
    // A frame of zero length lets the script start without adding any spin time.
    Frames(1, 0.0f);
    // Ten frames make 0.1 s, and 0.1 x 180 = 18. Fifty more bring it to 0.6 s, where the ramp
    // would give 108, so the speed must be held at 90.
    Frames(10, 0.01f);
    EXPECT_NEAR(spin->currentSpeed(), 18.0f, 1e-3f);
    Frames(50, 0.01f);
    EXPECT_FLOAT_EQ(spin->currentSpeed(), 90.0f);
}

TEST_F(PackTest, SpinStopsWhenItsControllerReportsACollision) {
    GameObject* go = GameObject::Create("Spinner");
    go->SetActive(false);
    auto* controller = go->AddComponent<EffectController>();
    auto* spin = go->AddComponent<SpinOnForwardAxis>();
    spin->stopOnCollision = true;
    spin->effectController = engine::Ref<EffectController>(controller);
    go->SetActive(true);
    Frames(1, 0.02f);
    EXPECT_TRUE(spin->spinning());
    // The stop is expected within the call itself, as no frame runs before the check.
    controller->HandleCollision(CollisionInfo{});
    EXPECT_FALSE(spin->spinning());
}

}  // namespace
}  // namespace effects
