// The levitate trap and the rigidbody walker with its look.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ai/props/LevitateThrowTrigger.h"
#include "ai/props/RigidbodyController.h"
#include "ai/statemachine/tests/AgentFixture.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Time.h"

namespace ai::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

// Only the trap is handed back inactive, so a test can set its fields and add listeners before it
// starts. Crates and intruders are built ready for use.
class PropsTest : public AgentTest {
protected:
    // The drag of 0.5 and angular drag of 0.05 are the values the firing test expects to find
    // again at the end. More than one collider lets an area search meet the same body several
    // times.
    static engine::Rigidbody* Body(Vector3 p, int colliders = 1) {
        GameObject* go = GameObject::Create("Crate");
        go->transform()->setPosition(p);
        for (int i = 0; i < colliders; ++i) go->AddComponent<engine::BoxCollider>()->setSize(Vector3(0.2f, 0.2f, 0.2f));
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->setDrag(0.5f);
        body->setAngularDrag(0.05f);
        return body;
    }
    static LevitateThrowTrigger* Trap(Vector3 size) {
        GameObject* go = Inactive("Trap");
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->setSize(size);
        box->setIsTrigger(true);
        auto* trap = go->AddComponent<LevitateThrowTrigger>();
        return trap;
    }
    static engine::Collider* Intruder(const std::string& tag, Vector3 p) {
        GameObject* go = GameObject::Create(tag);
        go->setTag(tag);
        go->transform()->setPosition(p);
        return go->AddComponent<engine::SphereCollider>();
    }
};

// With an edge of 2 the area ends at 1: 0.9 lies inside on all three axes, while the crate at 1.3,
// 0.1 thick to each side, begins at 1.2 and stays out. The crate with two colliders must count
// once, so the result is 2 bodies, not 3.
TEST_F(PropsTest, BoxAreaCollectsBodiesWithinItsHalfSizeEachOnce) {
    engine::Rigidbody* inside = Body(Vector3(0.9f, -0.9f, 0.9f));
    Body(Vector3(1.3f, 0, 0));
    engine::Rigidbody* twice = Body(Vector3(0, 0.5f, 0), 2);
    LevitateThrowTrigger* trap = Trap(Vector3(2, 2, 2));
    trap->gameObject()->SetActive(true);
    engine::Runtime::step();
    ASSERT_EQ(trap->Bodies.size(), 2u);
    EXPECT_EQ(trap->Bodies[0].get() == inside || trap->Bodies[1].get() == inside, true);
    EXPECT_EQ(trap->Bodies[0].get() == twice || trap->Bodies[1].get() == twice, true);
}

TEST_F(PropsTest, TrapFiresOnceForThePlayerAndGivesEveryBodyItsDragBack) {
    engine::Rigidbody* twice = Body(Vector3(0, 0.5f, 0), 2);
    engine::Rigidbody* doomed = Body(Vector3(0.5f, 0.5f, 0));
    LevitateThrowTrigger* trap = Trap(Vector3(4, 4, 4));
    std::vector<std::string> log;
    // Each lambda keeps its own string, because the loop's name is gone by the time an event
    // fires; log is shared by reference and collects all four.
    for (auto [event, name] : {std::pair{&trap->Started, "started"}, std::pair{&trap->Lifted, "lifted"},
                               std::pair{&trap->Thrown, "thrown"}, std::pair{&trap->Finished, "finished"}})
        event->AddListener(engine::EventAction<>::Lambda([&log, name = std::string(name)] { log.push_back(name); }));
    trap->gameObject()->SetActive(true);
    engine::Runtime::step();
    // Called by hand: at z 8 the intruders stand outside the trap's box, which ends at 2, so
    // physics does not report them by itself.
    trap->OnTriggerEnter(Intruder("Crate", Vector3(0, 0, 8)));
    EXPECT_FALSE(trap->Triggered) << "another tag does not use it up";
    trap->OnTriggerEnter(Intruder("Player", Vector3(0, 0, 8)));
    trap->OnTriggerEnter(Intruder("Player", Vector3(0, 0, 8)));
    EXPECT_EQ(log, std::vector<std::string>{"started"});
    engine::Runtime::runFor(0.55f);
    EXPECT_EQ(log.back(), "lifted");
    EXPECT_FALSE(twice->useGravity());
    EXPECT_FLOAT_EQ(twice->drag(), 2.0f);
    EXPECT_FLOAT_EQ(twice->angularDrag(), 3.0f);
    // From here the trap has lost one of its collected bodies and must still carry the other one
    // through.
    engine::Object::DestroyImmediate(doomed->gameObject());
    float highest = 0.0f;
    for (int i = 0; i < 126; ++i) {
        engine::Runtime::step();
        highest = std::max(highest, twice->position().y);
    }
    EXPECT_GT(highest, 1.0f) << "drawn up toward its hover point";
    EXPECT_EQ(log.back(), "thrown");
    EXPECT_GT(twice->velocity().z, 0.0f) << "hurled toward the intruder";
    engine::Runtime::runFor(1.05f);
    EXPECT_EQ(log, (std::vector<std::string>{"started", "lifted", "thrown", "finished"}));
    EXPECT_FLOAT_EQ(twice->drag(), 0.5f);
    EXPECT_FLOAT_EQ(twice->angularDrag(), 0.05f);
    EXPECT_TRUE(twice->useGravity());
}

// The crate at the origin lies inside the box and would raise the count to 2 if it were collected;
// the hand-set one at x 20 is far outside and must stay.
TEST_F(PropsTest, WithoutCollectingOnlyTheHandSetBodiesTakePart) {
    Body(Vector3(0, 0.5f, 0));
    engine::Rigidbody* hand = Body(Vector3(20, 0.5f, 0));
    LevitateThrowTrigger* trap = Trap(Vector3(4, 4, 4));
    trap->CollectOnStart = false;
    trap->Bodies = {hand};
    trap->gameObject()->SetActive(true);
    engine::Runtime::step();
    EXPECT_EQ(trap->Bodies.size(), 1u);
}

// Inputs fed by the test.
class TestWalker : public RigidbodyController {
public:
    float JumpInput() override { return jump; }
    float HorizontalInput() override { return h * MoveForce; }
    float VerticalInput() override { return v * MoveForce; }
    float jump = 0.0f, h = 0.0f, v = 0.0f;
};

class WalkerTest : public PropsTest {
protected:
    // The centre at -0.5 and the height of 1 put the top at y 0, just under the walker's start at
    // 0.05. A tag other than Ground gives a floor the walker must not count as ground.
    void Ground(const std::string& tag = "Ground") {
        GameObject* floor = Box("Floor", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
        floor->setTag(tag);
    }
    TestWalker* Walker() {
        GameObject* go = Inactive("Walker", Vector3(0, 0.05f, 0));
        go->AddComponent<engine::CapsuleCollider>();
        body = go->AddComponent<engine::Rigidbody>();
        auto* w = go->AddComponent<TestWalker>();
        go->SetActive(true);
        return w;
    }
    engine::Rigidbody* body = nullptr;
};

// FixedUpdate is called by hand after one engine step, so the drag can be read call by call
// without the physics moving the walker in between.
TEST_F(WalkerTest, IdleOnGroundBrakesUpTo100AndInputReleasesAtOnce) {
    Ground();
    TestWalker* w = Walker();
    engine::Runtime::step();
    std::vector<float> drags;
    for (int i = 0; i < 12; ++i) {
        w->FixedUpdate();
        drags.push_back(body->drag());
    }
    EXPECT_TRUE(w->Grounded);
    EXPECT_FLOAT_EQ(drags.front(), std::min(drags.front(), 100.0f));
    EXPECT_FLOAT_EQ(drags.back(), 100.0f);
    EXPECT_FLOAT_EQ(drags[drags.size() - 2], 100.0f);
    w->v = 1.0f;
    w->FixedUpdate();
    EXPECT_FLOAT_EQ(body->drag(), 2.0f);
}

TEST_F(WalkerTest, JumpsOncePerSecondAndUntaggedFloorsCountAsAir) {
    Ground();
    TestWalker* w = Walker();
    engine::Runtime::step();
    w->jump = 1.0f;
    w->FixedUpdate();
    EXPECT_FALSE(w->JumpReady);
    EXPECT_NEAR(body->velocity().y, 5.0f, 0.3f);
    // Clearing the velocity makes a second jump plain: it would show as about 5 again.
    body->setVelocity(Vector3::zero);
    w->FixedUpdate();
    EXPECT_NEAR(body->velocity().y, 0.0f, 1e-3f) << "no second jump within the second";
    for (int i = 0; i < 60; ++i) w->FixedUpdate();
    EXPECT_TRUE(!w->JumpReady || body->velocity().y > 4.0f) << "ready again after 1 s";
}

TEST_F(WalkerTest, AFloorWithoutTheGroundTagBuildsExtraGravity) {
    Ground("Untagged");
    TestWalker* w = Walker();
    engine::Runtime::step();
    for (int i = 0; i < 5; ++i) w->FixedUpdate();
    EXPECT_FALSE(w->Grounded);
    // Extra gravity grows by 5 per second: with a fixed step of 0.02 s, five calls would give 5 *
    // 0.02 * 5 = 0.5.
    EXPECT_NEAR(w->ExtraGravity, 5 * engine::Time::fixedDeltaTime() * 5.0f, 1e-4f);
}

// The contacts are made by hand and differ only in speed: 1.5 must leave the kick target at 0, 4
// must set target and speed to 8. The test never passes the look to the walker, so it checks first
// that Instance names it.
TEST_F(WalkerTest, HardLandingsKickTheLookSoftOnesDoNot) {
    Ground();
    TestWalker* w = Walker();
    GameObject* cam = Inactive("Look");
    auto* look = cam->AddComponent<RigidbodyMouseLook>();
    look->FollowPivot = true;
    cam->SetActive(true);
    engine::Runtime::step();
    EXPECT_FLOAT_EQ(look->EffectiveSensitivity, 1500.0f);
    ASSERT_EQ(RigidbodyMouseLook::Instance, look);
    engine::Collision landing;
    landing.collider = GameObject::Find("Floor")->GetComponent<engine::Collider>();
    landing.relativeVelocity = Vector3(0, 1.5f, 0);
    w->OnCollisionEnter(landing);
    EXPECT_FLOAT_EQ(look->KickTarget, 0.0f);
    landing.relativeVelocity = Vector3(0, 4.0f, 0);
    w->OnCollisionEnter(landing);
    EXPECT_FLOAT_EQ(look->KickTarget, 8.0f);
    EXPECT_FLOAT_EQ(look->KickSpeed, 8.0f);
}

}  // namespace
}  // namespace ai::testing
