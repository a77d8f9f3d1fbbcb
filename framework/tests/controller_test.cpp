// The controller base and its collider subclasses: sizes taken at wake, crouching, the ground
// test and gravity on their own, teleports and the pushing of bodies.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "framework/events/fp_PlayerEventHandler.h"
#include "framework/motion/fp_CapsuleController.h"
#include "framework/motion/fp_CharacterController.h"

namespace fp {
namespace {

using engine::GameObject;
using engine::Runtime;
using engine::Vector3;

// Tests the character and capsule controllers over a flat floor with frames of 0.02 seconds. The
// floor is 1 thick and centred at -0.5, so its top lies at height 0. MakeCharacter assembles hub,
// collider and controller on an inactive object and activates it last, so that waking finds them
// all with the height already set. The tests then step frames or call the controller, and read the
// results from its fields, the collider or the hub's events.
class ControllerTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Runtime::setFrameDelta(0.02f);
        GameObject* floor = GameObject::Create("Floor");
        floor->transform()->setPosition(Vector3(0, -0.5f, 0));
        floor->AddComponent<engine::BoxCollider>()->setSize(Vector3(100, 1, 100));
    }
    // A player hub with a 1.8-tall character controller and the controller base over it.
    fp_CharacterController* MakeCharacter(Vector3 at) {
        GameObject* root = GameObject::Create("Player");
        root->SetActive(false);
        root->transform()->setPosition(at);
        hub = root->AddComponent<fp_PlayerEventHandler>();
        root->AddComponent<engine::CharacterController>()->setHeight(1.8f);
        auto* controller = root->AddComponent<fp_CharacterController>();
        root->SetActive(true);
        return controller;
    }
    // Null until MakeCharacter has run, and then the hub of the player it made last.
    fp_PlayerEventHandler* hub = nullptr;
};

TEST_F(ControllerTest, CapsuleControllerSizesItsCapsuleAndRefusesATrigger) {
    for (bool trigger : {false, true}) {
        SCOPED_TRACE(trigger);
        GameObject* root = GameObject::Create("Body");
        root->SetActive(false);
        root->AddComponent<fp_PlayerEventHandler>();
        auto* capsule = root->AddComponent<engine::CapsuleCollider>();
        capsule->setHeight(1.8f);
        capsule->setIsTrigger(trigger);
        auto* controller = root->AddComponent<fp_CapsuleController>();
        root->SetActive(true);
        // A trigger is refused as the body's capsule: the controller keeps no reference to it, and
        // its radius getter answers 0.
        if (trigger) {
            EXPECT_EQ(controller->Capsule(), nullptr);
            EXPECT_FLOAT_EQ(capsule->radius(), 0.5f);  // left alone
            EXPECT_EQ(controller->get_Value_Radius(), 0.0f);
            continue;
        }
        // The expected sizes follow from the height of 1.8: centre at half of it, 0.9, and radius
        // a quarter, 0.45. Crouching halves the height to 0.9 and so puts the centre at 0.45.
        EXPECT_EQ(capsule->center(), Vector3(0, 0.9f, 0));
        EXPECT_FLOAT_EQ(capsule->radius(), 0.45f);
        EXPECT_FLOAT_EQ(controller->CrouchHeight, 0.9f);
        EXPECT_EQ(controller->CrouchCenter, Vector3(0, 0.45f, 0));
        auto* player = root->GetComponent<fp_PlayerEventHandler>();
        EXPECT_FLOAT_EQ(player->Height->Get(), 1.8f);
        ASSERT_TRUE(player->Crouch->TryStart());
        EXPECT_FLOAT_EQ(capsule->height(), 0.9f);
        EXPECT_EQ(capsule->center(), Vector3(0, 0.45f, 0));
    }
}

TEST_F(ControllerTest, GroundTestAndGravityOnTheirOwn) {
    fp_CharacterController* controller = MakeCharacter(Vector3(0, 0.02f, 0));
    Runtime::step(3);
    EXPECT_TRUE(controller->Grounded);
    // On the ground the fall speed does not add up: after three steps it is still the amount of a
    // single one.
    EXPECT_FLOAT_EQ(controller->FallSpeed, -0.003924f);
    EXPECT_FLOAT_EQ(hub->Radius->Get(), 0.45f);
    EXPECT_FLOAT_EQ(hub->StepOffset->Get(), 0.3f);
    EXPECT_FLOAT_EQ(hub->SlopeLimit->Get(), 45.0f);

    // The base moves nothing: in the air the fall speed builds up.
    controller->transform()->setPosition(Vector3(0, 10, 0));
    // The first of these steps keeps the grounded amount and the second adds another, which makes
    // twice -0.003924.
    Runtime::step(2);
    EXPECT_FALSE(controller->Grounded);
    // The first step still counts as grounded: the ground test follows gravity.
    EXPECT_FLOAT_EQ(controller->FallSpeed, -0.003924f * 2.0f);
}

TEST_F(ControllerTest, CrouchingInFreeFlightInTheAirKeepsTheStandingSize) {
    fp_CharacterController* controller = MakeCharacter(Vector3(0, 10, 0));
    Runtime::step(1);
    controller->FreeFly = true;
    // The activity starts even though the collider keeps its size, so an active Crouch does not by
    // itself mean a small collider.
    ASSERT_TRUE(hub->Crouch->TryStart());
    auto* cc = controller->CharacterController();
    EXPECT_FLOAT_EQ(cc->height(), 1.8f);
    controller->FreeFly = false;
    // The player is still in the air, so it is the end of free flight that lets the refresh apply
    // the crouch and halve 1.8 to 0.9.
    controller->RefreshCollider();
    EXPECT_FLOAT_EQ(cc->height(), 0.9f);
}

TEST_F(ControllerTest, ATeleportIsNoMovement) {
    MakeCharacter(Vector3(0, 0.02f, 0));
    Runtime::step(3);
    hub->Position->Set(Vector3(40, 0.02f, 40));
    EXPECT_EQ(hub->Position->Get(), Vector3(40, 0.02f, 40));
    Runtime::step(1);
    // The jump of 40 in x and z is about 56.6 units. Counted as movement over one frame of 0.02
    // seconds, it would read as a speed of more than 2800.
    EXPECT_LT(hub->Velocity->Get().magnitude(), 0.5f);
}

TEST_F(ControllerTest, PushModesAsATable) {
    fp_CharacterController* controller = MakeCharacter(Vector3(0, 0.02f, 0));
    Runtime::step(1);
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->setPosition(Vector3(0, 0.5f, 2));
    crate->AddComponent<engine::BoxCollider>();
    auto* body = crate->AddComponent<engine::Rigidbody>();
    // With gravity on, the steps below would add a downward speed and the comparisons with zero
    // would fail.
    body->setUseGravity(false);
    body->setMass(2.0f);

    body->setVelocity(Vector3(1, 1, 1));
    // Mode 0 replaces the velocity instead of adding to it. A push straight up has no horizontal
    // part, so (1, 1, 1) becomes zero.
    controller->PushRigidbody(body, 0, Vector3::up);
    EXPECT_EQ(body->velocity(), Vector3::zero);
    // The direction flattens to (0, 0, 1), and a force of 5 over the mass of 2 gives 2.5.
    controller->PushRigidbody(body, 0, Vector3(0, 1, 1));
    EXPECT_EQ(body->velocity(), Vector3(0, 0, 2.5f));  // flattened, times force / mass

    body->setVelocity(Vector3::zero);
    // Mode 2 leaves the body at rest, while mode 1 sets it moving. A step runs before each reading
    // so that an effect applied by the physics step would show.
    controller->PushRigidbody(body, 2, Vector3::forward);
    Runtime::step(1);
    EXPECT_EQ(body->velocity(), Vector3::zero);
    controller->PushRigidbody(body, 1, Vector3::forward);
    Runtime::step(1);
    EXPECT_GT(body->velocity().z, 0.0f);
    EXPECT_THROW(controller->PushRigidbody(nullptr, Vector3::forward), engine::NullReferenceException);
}

}  // namespace
}  // namespace fp
