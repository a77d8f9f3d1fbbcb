// The projectile: a fast shot never passes a thin wall, the ignore and flesh tags, the push one
// frame after the hit, and a homing burst without damage.

#include <string>

#include <gtest/gtest.h>

#include "ai/tactical/AgentProjectile.h"
#include "ai/tactical/tests/TacticalFakes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Prefab.h"

namespace ai::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

// Flies projectiles into thin walls and after homing targets, and checks the damage, the effects,
// the push and the time they last. Launch starts each shot at the origin along +z, and Wall sets
// up a collider whose receiver collects the damage sent to it. After the launch the tests only
// step frames and watch, holding the shot in a Ref that turns empty once the projectile is
// destroyed. The effect prefabs are empty objects, told apart by the names of their clones.
class ProjectileTest : public TacticalTest {
protected:
    void SetUp() override {
        TacticalTest::SetUp();
        engine::Runtime::setFrameDelta(1.0f / 60.0f);
        impact = engine::Prefab::Create("impact", [](GameObject&) {});
        decal = engine::Prefab::Create("decal", [](GameObject&) {});
    }
    // A projectile at the origin flying along +z, configured before it starts.
    AgentProjectile* Launch(void (*configure)(AgentProjectile&) = nullptr) {
        GameObject* go = GameObject::Create("projectile");
        go->SetActive(false);
        auto* p = go->AddComponent<AgentProjectile>();
        p->ImpactEffect = impact;
        p->DecalEffect = decal;
        if (configure) configure(*p);
        go->SetActive(true);
        return p;
    }
    // A thin wall across the path at z, with a receiver of the damage message.
    static MessageReceiver* Wall(float z, std::string tag = "Untagged") {
        GameObject* wall = GameObject::Create("wall");
        wall->setTag(std::move(tag));
        wall->transform()->setPosition(Vector3(0, 0, z));
        // Centred on z and 0.05 m thick, so the face the shot meets lies at z - 0.025.
        wall->AddComponent<engine::BoxCollider>()->setSize(Vector3(4, 4, 0.05f));
        return wall->AddComponent<MessageReceiver>();
    }
    // Matches the whole name, so "decal(Clone)" counts the spawned copies and leaves out the
    // prefab called "decal".
    static int Count(const std::string& name) {
        int n = 0;
        for (GameObject* go : GameObject::FindObjectsOfType<GameObject>())
            if (go->name() == name) ++n;
        return n;
    }

    GameObject* impact = nullptr;
    GameObject* decal = nullptr;
};

TEST_F(ProjectileTest, AtAThousandMetresASecondAWallTenMetresAheadIsHitNeverPassed) {
    // At 1000 m/s a shot covers about 16.7 m, 100 m and 4.2 m in one of these frames. The first
    // two lengths would jump over the wall if only the end position were tested; the third arrives
    // in its third frame.
    for (const float frame : {1.0f / 60.0f, 1.0f / 10.0f, 1.0f / 240.0f}) {
        engine::Runtime::setFrameDelta(frame);
        MessageReceiver* wall = Wall(10.0f);
        engine::Ref<AgentProjectile> p = Launch();
        engine::Ref<engine::Transform> t = p->transform();
        for (int i = 0; i < 10 && wall->damage.empty(); ++i) {
            EXPECT_LE(t->position().z, 10.0f) << "frame " << frame;
            engine::Runtime::step();
        }
        // Two more frames give a second hit the chance to show, so a size of 1 means that the wall
        // was damaged exactly once.
        engine::Runtime::step(2);
        ASSERT_EQ(wall->damage.size(), 1u) << "frame " << frame;
        EXPECT_FLOAT_EQ(wall->damage[0], 16.0f);
        EXPECT_NEAR(t->position().z, 10.0f - 0.025f, 1e-3f);
        engine::Runtime::runFor(0.6f);
        EXPECT_FALSE(p) << "gone 0.5 s after the hit";
        // Removed before the next frame length, whose shot would otherwise meet two walls at the
        // same place.
        engine::Object::DestroyImmediate(wall->gameObject());
    }
}

TEST_F(ProjectileTest, TagsDecideTheDamageAndTheEffectAndAHitBodyIsPushedAFrameLater) {
    struct Case {
        const char* ignoreTag;
        const char* wallTag;
        bool damaged;
        const char* effect;
    };
    // The two tags act independently. Damage is withheld when the wall carries the ignored tag,
    // while the effect depends on Flesh alone: an ignored wall still stops the shot and still gets
    // its decal or impact.
    for (const Case c : {Case{"", "Untagged", true, "decal(Clone)"}, Case{"", "Enemy", true, "decal(Clone)"},
                         Case{"Enemy", "Enemy", false, "decal(Clone)"}, Case{"Enemy", "Flesh", true, "impact(Clone)"},
                         Case{"Flesh", "Flesh", false, "impact(Clone)"}}) {
        MessageReceiver* wall = Wall(5.0f, c.wallTag);
        auto* body = wall->gameObject()->AddComponent<engine::Rigidbody>();
        // Without gravity the push is the only thing that sets the body moving.
        body->setUseGravity(false);
        // Launch takes a plain function pointer, to which a capturing lambda does not convert, so
        // the tag reaches the lambda through a static.
        static std::string ignore;
        ignore = c.ignoreTag;
        Launch([](AgentProjectile& p) { p.IgnoreTag = ignore; });
        // One frame is enough, as the wall is only 5 m away.
        engine::Runtime::step();
        EXPECT_EQ(wall->damage.size(), c.damaged ? 1u : 0u) << c.ignoreTag << " / " << c.wallTag;
        EXPECT_EQ(Count(c.effect), 1) << c.ignoreTag << " / " << c.wallTag;
        EXPECT_FLOAT_EQ(body->velocity().z, 0.0f) << "not pushed in the frame of the hit";
        engine::Runtime::step(3);
        EXPECT_GT(body->velocity().z, 0.0f) << "pushed along the flight";
        engine::Runtime::runFor(1.1f);
        EXPECT_EQ(Count(c.effect), 0) << "the effect lives a second";
        engine::Object::DestroyImmediate(wall->gameObject());
    }
}

TEST_F(ProjectileTest, AHomingShotBurstsNearItsTargetWithoutDamage) {
    GameObject* target = GameObject::Create("target");
    // Off the line of flight: a shot going straight along +z would pass 1 m from the centre of a
    // sphere of radius 0.1, so it has to turn to come near.
    target->transform()->setPosition(Vector3(1, 0, 3));
    target->AddComponent<engine::SphereCollider>()->setRadius(0.1f);
    MessageReceiver* receiver = target->AddComponent<MessageReceiver>();
    static engine::Transform* aim;
    aim = target->transform();
    engine::Ref<AgentProjectile> alive = Launch([](AgentProjectile& shot) {
        shot.Speed = 3.0f;
        shot.HomingTurnRate = 20.0f;
        shot.SetHomingTarget(aim);
    });
    for (int i = 0; i < 200 && alive; ++i) engine::Runtime::step();
    EXPECT_FALSE(alive) << "it burst";
    EXPECT_TRUE(receiver->damage.empty());
    EXPECT_EQ(Count("impact(Clone)"), 1);
}

TEST_F(ProjectileTest, AHomingShotThatRunsOutOfTimeBurstsWhereItIs) {
    static engine::Transform* aim;
    // Out of reach: at 10 m/s the shot covers about 30 m in its 3 s, so only the time limit can
    // end it. The checks at 2.9 and 3.1 s bracket that limit.
    aim = MakePoint(Vector3(0, 0, 1000), "far");
    engine::Ref<AgentProjectile> alive = Launch([](AgentProjectile& shot) {
        shot.Speed = 10.0f;
        shot.SetHomingTarget(aim);
    });
    engine::Runtime::runFor(2.9f);
    EXPECT_TRUE(alive);
    engine::Runtime::runFor(0.2f);
    EXPECT_FALSE(alive) << "its 3 s are up";
    EXPECT_EQ(Count("impact(Clone)"), 1);
}

}  // namespace
}  // namespace ai::testing
