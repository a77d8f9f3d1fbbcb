// Explosions and their fragments, the kill zone, the grenade fuse, the layer rules and the
// ragdoll's throw.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "combat/damage/fp_DamageHandler.h"
#include "combat/damage/fp_Grenade.h"
#include "combat/damage/fp_KillZone.h"
#include "combat/damage/fp_RagdollHandler.h"
#include "combat/damage/fp_Respawner.h"
#include "combat/impacts/fp_Explosion.h"
#include "combat/impacts/fp_ExplosionFragments.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Prefab.h"
#include "engine/testing/EngineTest.h"
#include "framework/events/fp_PlayerEventHandler.h"
#include "framework/events/fp_TargetEvent.h"
#include "framework/utility/fp_Layer.h"
#include "player/fp_PlayerNames.h"

namespace fp::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

// Hears the shake and the push an explosion sends to its root, and the broadcast damage.
class BlastProbe : public engine::MonoBehaviour {
public:
    // OnEnable registers no event for Damage, so its entry here is what lets a broadcast by name
    // reach it. Shake and Push are also bound as typed events on this transform.
    static void Describe(engine::reflection::ClassBuilder<BlastProbe, engine::MonoBehaviour>& c) {
        c.method("Shake", &BlastProbe::Shake);
        c.method("Push", &BlastProbe::Push);
        c.method("Damage", &BlastProbe::Damage);
    }
    void OnEnable() override {
        fp_TargetEvent<float>::Register(transform(), names::kExplosionShakeEvent,
                                        fp_TargetEvent<float>::Callback::Method(this, &BlastProbe::Shake));
        fp_TargetEvent<Vector3>::Register(transform(), names::kForceEvent,
                                          fp_TargetEvent<Vector3>::Callback::Method(this, &BlastProbe::Push));
    }
    void Shake(float s) { shakes.push_back(s); }
    void Push(Vector3 p) { pushes.push_back(p); }
    void Damage(float d) { broadcast.push_back(d); }
    std::vector<float> shakes;
    std::vector<Vector3> pushes;
    std::vector<float> broadcast;
};

// The arithmetic in these tests rests on the prefab's untouched values as the results show them: a
// radius of 15 and a damage of 10, scaled by 1 - distance / radius. A change to those defaults
// changes the expected figures throughout.
class ExplosionTest : public engine::testing::EngineTest {
protected:
    // The base SetUp has to run first, since the later calls work on the engine it prepares. The
    // fixed frame length turns step counts into known times, and the fixed seed makes random draws
    // repeat from run to run.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Runtime::setFrameDelta(1.0f / 60.0f);
        engine::Random::InitState(5);
        explosionPrefab = engine::Prefab::Create("Explosion", [](GameObject& root) { root.AddComponent<fp_Explosion>(); });
    }
    // The position given is the object's pivot, and the blast measures its distance to that point,
    // not to the nearest face of the box. A large box can therefore be overlapped by the blast
    // while its pivot lies outside the radius.
    GameObject* Box(const char* name, Vector3 at, Vector3 size = Vector3::one) {
        GameObject* go = GameObject::Create(name);
        go->transform()->setPosition(at);
        go->AddComponent<engine::BoxCollider>()->setSize(size);
        return go;
    }
    // Both fields are set together so that the target starts at full health and any loss reads
    // directly as a difference from the figure passed in.
    fp_DamageHandler* Handler(GameObject* go, float health = 100.0f) {
        auto* h = go->AddComponent<fp_DamageHandler>();
        h->MaxHealth = h->CurrentHealth = health;
        return h;
    }
    // An explosion at the origin, credited to `cause` as a damage handler would do it.
    fp_Explosion* Blow(engine::Transform* cause = nullptr) {
        auto* go = engine::Object::Instantiate(explosionPrefab, Vector3::zero, engine::Quaternion::identity);
        // The cause has to be sent between Instantiate and the step, because the blast goes off
        // during the step and credits whatever source it knows by then. With a null cause nothing
        // is sent.
        if (cause) fp_TargetEvent<engine::Transform*>::Send(go->transform(), "SetSource", cause);
        engine::Runtime::step(1);
        return go->GetComponent<fp_Explosion>();
    }
    GameObject* explosionPrefab = nullptr;
};

TEST_F(ExplosionTest, DamageFallsWithDistanceAndIsCreditedToTheCause) {
    fp_DamageHandler* centre = Handler(Box("Centre", Vector3::zero));
    // The pivot lies exactly on the radius, so the factor is 1 - 15/15 = 0 and no health is lost,
    // although the box reaches in to x = 13.
    fp_DamageHandler* edge = Handler(Box("Edge", Vector3(15, 0, 0), Vector3(4, 4, 4)));
    // The box reaches in to z = 13 but its pivot is at 16. Unclamped, the factor would be 1 -
    // 16/15, about -0.07, and negative damage would add health.
    fp_DamageHandler* beyond = Handler(Box("Beyond", Vector3(0, 0, 16), Vector3(6, 6, 6)));
    fp_DamageHandler* half = Handler(Box("Half", Vector3(0, 7.5f, 0)));
    GameObject* thrower = GameObject::Create("Thrower");
    fp_Explosion* e = Blow(thrower->transform());
    EXPECT_TRUE(e->Exploded);
    // At distance 0 the factor is 1 and the full 10 is taken. The box called Half, at 7.5 of 15,
    // gets a factor of 0.5 and loses 5.
    EXPECT_FLOAT_EQ(centre->CurrentHealth, 90.0f);
    EXPECT_EQ(centre->Source(), e->transform());
    EXPECT_EQ(centre->OriginalSource(), thrower->transform());
    EXPECT_FLOAT_EQ(half->CurrentHealth, 95.0f);
    EXPECT_FLOAT_EQ(edge->CurrentHealth, 100.0f);
    EXPECT_FLOAT_EQ(beyond->CurrentHealth, 100.0f) << "a pivot beyond the radius is not healed";

    // Created after the first blast, so the sources it holds can come from the second one alone.
    fp_DamageHandler* again = Handler(Box("Again", Vector3(0, 0, 3)));
    fp_Explosion* unsourced = Blow();
    EXPECT_EQ(again->OriginalSource(), unsourced->transform()) << "an explosion told no cause names itself";
}

TEST_F(ExplosionTest, SeveralCollidersOfOneObject) {
    GameObject* truck = Box("Truck", Vector3(2, 0, 0));
    GameObject* cab = Box("Cab", Vector3(3, 0, 0));
    // The handler sits on the truck, so the cab's collider leads to it through the parent. Both
    // colliders are in reach and both resolve to the same handler.
    cab->transform()->SetParent(truck->transform());
    fp_DamageHandler* h = Handler(truck);
    GameObject* crate = Box("Crate", Vector3(-2, 0, 0));
    // The second collider is on the crate itself, which has no damage handler. That makes two
    // colliders for the broadcast case further down.
    crate->AddComponent<engine::BoxCollider>()->setCenter(Vector3(0, 0.5f, 0));
    auto* probe = crate->AddComponent<BlastProbe>();
    Blow();
    // Once, by whichever of its colliders comes first (pivots 2 and 3 away).
    const float byTruck = 100.0f - 10.0f * (1.0f - 2.0f / 15.0f), byCab = 100.0f - 10.0f * (1.0f - 3.0f / 15.0f);
    // Either order of the colliders is accepted: 91.33 if the truck's comes first, 92 if the cab's
    // does. Taking damage from both would leave about 83.33 and fail both comparisons.
    EXPECT_TRUE(std::abs(h->CurrentHealth - byTruck) < 1e-4f || std::abs(h->CurrentHealth - byCab) < 1e-4f)
        << h->CurrentHealth;
    EXPECT_TRUE(probe->broadcast.empty()) << "handlers only, by default";

    // Instantiated directly instead of through Blow, because Blow steps at once and the field has
    // to be changed before the blast goes off.
    fp_Explosion* e = engine::Object::Instantiate(explosionPrefab)->GetComponent<fp_Explosion>();
    e->DamageHandlersOnly = false;
    engine::Runtime::step(1);
    EXPECT_EQ(probe->broadcast.size(), 2u) << "without a handler the broadcast goes to every collider";
}

TEST_F(ExplosionTest, CoverStaticAndPushes) {
    // The wall fills z from 2.75 to 3.25, between the blast at the origin and the hidden box at 6.
    // The open box stands on the other side with nothing in between.
    GameObject* wall = Box("Wall", Vector3(0, 0, 3), Vector3(10, 10, 0.5f));
    wall->setIsStatic(false);
    GameObject* hidden = Box("Hidden", Vector3(0, 0, 6));
    auto* hiddenProbe = hidden->AddComponent<BlastProbe>();
    fp_DamageHandler* hiddenHealth = Handler(hidden);
    GameObject* pillar = Box("Pillar", Vector3(-5, 0, 0));
    pillar->setIsStatic(true);
    auto* pillarProbe = pillar->AddComponent<BlastProbe>();
    GameObject* open = Box("Open", Vector3(0, 0, -5));
    auto* openProbe = open->AddComponent<BlastProbe>();

    fp_Explosion* e = engine::Object::Instantiate(explosionPrefab)->GetComponent<fp_Explosion>();
    e->CheckCover = true;
    engine::Runtime::step(1);
    ASSERT_EQ(hiddenProbe->shakes.size(), 1u) << "a covered target is shaken";
    EXPECT_TRUE(hiddenProbe->pushes.empty());
    EXPECT_FLOAT_EQ(hiddenHealth->CurrentHealth, 100.0f);
    EXPECT_TRUE(pillarProbe->shakes.empty()) << "static objects are left alone";
    ASSERT_EQ(openProbe->pushes.size(), 1u);
    // The open box is 5 away, so the factor is 1 - 5/15, about 0.667. The push is 1000 * 0.001 *
    // 0.667 along -z, away from the blast, and the shake is the bare factor.
    EXPECT_NEAR(openProbe->pushes[0].z, -1000.0f * 0.001f * (1.0f - 5.0f / 15.0f), 1e-4f);
    EXPECT_NEAR(openProbe->shakes[0], 1.0f - 5.0f / 15.0f, 1e-5f);

    // CheckCover was changed on the earlier instance alone, so this one has the prefab's setting.
    // At distance 6 the hidden box now loses 10 * (1 - 6/15) = 6.
    engine::Object::Instantiate(explosionPrefab);
    engine::Runtime::step(1);
    EXPECT_LT(hiddenHealth->CurrentHealth, 100.0f) << "without the cover test walls do not protect";
}

// A player is a controller and a trigger capsule: one push and one shake per blast, as a body
// with two colliders is pushed once.
TEST_F(ExplosionTest, OnePushAndOneShakePerObjectOrBody) {
    GameObject* player = Box("Player", Vector3(0, 0, -4));
    GameObject* capsule = Box("Trigger", Vector3(0, 0, -4), Vector3(1.2f, 2.2f, 1.2f));
    capsule->GetComponent<engine::BoxCollider>()->setIsTrigger(true);
    capsule->setLayer(30);
    capsule->transform()->SetParent(player->transform());
    // The probe sits on the root and both colliders belong to that root, so a push sent per
    // collider would be heard here twice.
    auto* heard = player->AddComponent<BlastProbe>();
    // The bodies are placed at x = -3 and 3 with z = 4, both 5 away from the blast, so they get
    // the same factor. Equal mass and no gravity leave the push as what sets their speeds apart or
    // keeps them alike.
    auto bodyAt = [this](const char* name, float x, bool twoColliders) {
        GameObject* go = Box(name, Vector3(x, 0, 4));
        if (twoColliders) go->AddComponent<engine::BoxCollider>()->setCenter(Vector3(0, 0.25f, 0));
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->setUseGravity(false);
        body->setMass(1.0f);
        return body;
    };
    engine::Rigidbody* single = bodyAt("Single", -3.0f, false);
    engine::Rigidbody* twin = bodyAt("Twin", 3.0f, true);
    engine::Runtime::step(1);
    Blow();
    // Blow has already stepped once; this further step gives physics time to turn the push into
    // velocity before it is read.
    engine::Runtime::step(1);
    EXPECT_EQ(heard->shakes.size(), 1u);
    EXPECT_EQ(heard->pushes.size(), 1u);
    const float once = single->velocity().magnitude();
    ASSERT_GT(once, 0.0f);
    // A second push would bring the twin to about twice the single body's speed, which the limit
    // of 1.5 catches. The lower limit of 0.5 shows that it was pushed at all.
    EXPECT_LT(twin->velocity().magnitude(), once * 1.5f) << "two colliders on one body push it once";
    EXPECT_GT(twin->velocity().magnitude(), once * 0.5f);
}

// Radius 0 reaches nothing, not even a target at its centre: no 0/0 lands anywhere.
TEST_F(ExplosionTest, AZeroRadiusReachesNothing) {
    GameObject* at = Box("AtTheCentre", Vector3::zero);
    fp_DamageHandler* h = Handler(at);
    auto* heard = at->AddComponent<BlastProbe>();
    fp_Explosion* e = engine::Object::Instantiate(explosionPrefab)->GetComponent<fp_Explosion>();
    // Set before the step for the same reason as any other field: the blast reads it when it goes
    // off. The explosion still counts as done, it just has no targets.
    e->Radius = 0.0f;
    engine::Runtime::step(1);
    EXPECT_TRUE(e->Exploded);
    EXPECT_FLOAT_EQ(h->CurrentHealth, 100.0f);
    EXPECT_TRUE(heard->shakes.empty());
    EXPECT_TRUE(heard->pushes.empty());
    // This also rules out NaN, which compares unequal to everything, itself included.
    EXPECT_EQ(e->DistanceFactor(), 0.0f);
}

TEST_F(ExplosionTest, APooledExplosionBlowsAgain) {
    fp_DamageHandler* h = Handler(Box("Barrel", Vector3(0, 0, 1)));
    fp_Explosion* e = Blow();
    const float once = h->CurrentHealth;
    // Switching the object off and on stands in for its return from a pool. The barrel, 1 away,
    // loses about 9.33 to each blast, so enabling has to clear the earlier Exploded state for the
    // second loss to happen.
    e->gameObject()->SetActive(false);
    e->gameObject()->SetActive(true);
    engine::Runtime::step(1);
    EXPECT_LT(h->CurrentHealth, once);
}

TEST_F(ExplosionTest, TheKillZoneSparesTheJustRespawned) {
    GameObject* zoneObject = Box("Pit", Vector3(100, 0, 0));
    auto* zone = zoneObject->AddComponent<fp_KillZone>();
    engine::Runtime::step(1);
    // Box leaves the layer alone, so the zone must have moved its own object to 27 while waking.
    EXPECT_EQ(zoneObject->layer(), 27);

    GameObject* crate = Box("Crate", Vector3(0, 50, 0));
    // Inactive while it is put together, so the handler and the respawner wake with both
    // components present.
    crate->SetActive(false);
    fp_DamageHandler* h = Handler(crate, 3.0f);
    auto* r = crate->AddComponent<fp_Respawner>();
    crate->SetActive(true);
    // Health of 2 out of 3 tells the outcomes apart: 0 would mean killed, 3 refilled, and 2 left
    // alone.
    h->CurrentHealth = 2.0f;
    r->LastRespawnTime = engine::Time::time() - 0.5f;
    auto* collider = crate->GetComponent<engine::Collider>();
    // The trigger callback is called by hand, so the crate can stay far from the zone and no
    // physics step adds an entry of its own.
    zone->OnTriggerEnter(collider);
    EXPECT_FLOAT_EQ(h->CurrentHealth, 2.0f) << "respawned half a second ago";
    r->LastRespawnTime = engine::Time::time() - 1.0f;
    zone->OnTriggerEnter(collider);
    EXPECT_FLOAT_EQ(h->CurrentHealth, 0.0f);
    EXPECT_EQ(h->Source(), h->transform());

    GameObject* shell = Box("Shell", Vector3(0, 60, 0));
    // The shell has no respawner to protect it, so its layer is what makes the zone pass it over.
    shell->setLayer(29);
    fp_DamageHandler* shellHealth = Handler(shell, 1.0f);
    zone->OnTriggerEnter(shell->GetComponent<engine::Collider>());
    EXPECT_FLOAT_EQ(shellHealth->CurrentHealth, 1.0f);
}

TEST_F(ExplosionTest, AnUnsourcedGrenadeBlowsAtThreeSecondsAndCreditsItself) {
    GameObject* go = Box("Grenade", Vector3(0, 20, 0));
    go->SetActive(false);
    go->AddComponent<engine::Rigidbody>()->setUseGravity(false);
    fp_DamageHandler* h = Handler(go, 1.0f);
    // A long respawn delay keeps the grenade inactive after it goes off; an early respawn could
    // switch it back on before the check.
    go->AddComponent<fp_Respawner>()->MinRespawnTime = 100.0f;
    go->AddComponent<fp_Grenade>();
    go->SetActive(true);
    // The two runs bracket the fuse: still active at 2.95 s, gone by 3.05 s.
    engine::Runtime::runFor(2.95f);
    EXPECT_TRUE(go->activeSelf());
    engine::Runtime::runFor(0.1f);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(h->Source(), go->transform());
    EXPECT_EQ(h->OriginalSource(), go->transform());
}

TEST_F(ExplosionTest, TheLayerRulesHoldFromTheFirstUse) {
    // The result is dropped; the call is here to make the first use of fp_Layer, which sets up the
    // collision rules. The last check shows that the rules name certain pairs: layer 23 ignores 22
    // but not 30.
    fp_Layer::IsExcluded(0, -1);
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(30, 29));
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(29, 29));
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(22, 23));
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(30, 23));
}

TEST_F(ExplosionTest, FragmentsGoBackToTheirArrangementOnEachEnable) {
    GameObject* root = Box("Fragments", Vector3(0.5f, 0, 0));
    root->SetActive(false);
    root->AddComponent<engine::Rigidbody>()->setUseGravity(false);
    auto* fragments = root->AddComponent<fp_ExplosionFragments>();
    // Far longer than the test, so the fragments do not expire while they are being watched.
    fragments->Lifetime = 100.0f;
    root->SetActive(true);
    engine::Runtime::runFor(0.5f);
    EXPECT_GT(root->transform()->localPosition().y, 0.01f) << "blasted (lifted: the piece is the centre)";
    root->SetActive(false);
    root->SetActive(true);
    // Checked right after enabling, with no step in between, so the arrangement has to be restored
    // by the enabling itself and not by a later update.
    EXPECT_EQ(root->transform()->localPosition(), Vector3(0.5f, 0, 0));
}

TEST_F(ExplosionTest, FragmentsUnderAParentArePushedOnTheirFirstActivation) {
    GameObject* prefab = engine::Prefab::Create("Debris", [](GameObject& root) {
        auto* fragments = root.AddComponent<fp_ExplosionFragments>();
        fragments->Lifetime = 100.0f;
        fragments->Force = 1000.0f;
        // The pieces start 1 to each side of the parent, with boxes of 0.2 that do not touch, so
        // their movement apart comes from the blast and not from overlapping colliders.
        for (float side : {1.0f, -1.0f}) {
            GameObject* piece = engine::Prefab::CreateChild(root, side > 0 ? "Right" : "Left");
            piece->transform()->setLocalPosition(Vector3(side, 0, 0));
            piece->AddComponent<engine::BoxCollider>()->setSize(Vector3(0.2f, 0.2f, 0.2f));
            piece->AddComponent<engine::Rigidbody>()->setUseGravity(false);
        }
    });
    GameObject* debris = engine::Object::Instantiate(prefab, Vector3::zero, engine::Quaternion::identity);
    engine::Runtime::runFor(0.25f);
    // The parent has no body and stays at the origin, so local positions show the pieces' own
    // travel. Both must gain more than 0.05 outwards in a quarter of a second.
    const Vector3 right = debris->transform()->Find("Right")->localPosition();
    const Vector3 left = debris->transform()->Find("Left")->localPosition();
    EXPECT_GT(right.x, 1.05f) << "pushed away from the centre";
    EXPECT_LT(left.x, -1.05f);
    EXPECT_GT(right.y, 0.01f) << "and lifted";
}

// Answers the player's velocity.
class VelocityProbe : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<VelocityProbe, engine::MonoBehaviour>& c) {
        // The reflected name ties the getter to the hub's Velocity value, so it has to change
        // together with that value's name.
        c.method("get_Value_Velocity", &VelocityProbe::get_Value_Velocity);
    }
    void OnEnable() override { GetComponent<fp_PlayerEventHandler>()->Register(this); }
    Vector3 get_Value_Velocity() { return Vector3(5, 0, 0); }
};

TEST_F(ExplosionTest, TheRagdollIsThrownAlongTheLastVelocity) {
    GameObject* player = GameObject::Create("Player");
    // Kept inactive until the hub, the probe and the bone are all in place, so that the ragdoll
    // handler finds its bones and the hub when it wakes.
    player->SetActive(false);
    auto* hub = player->AddComponent<fp_PlayerEventHandler>();
    player->AddComponent<VelocityProbe>();
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetParent(player->transform());
    auto* ragdoll = body->AddComponent<fp_RagdollHandler>();
    GameObject* bone = Box("Spine", Vector3(0, 1, 0));
    bone->transform()->SetParent(body->transform());
    auto* rb = bone->AddComponent<engine::Rigidbody>();
    rb->setUseGravity(false);
    player->SetActive(true);
    engine::Runtime::step(1);
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_FALSE(bone->GetComponent<engine::Collider>()->enabled());
    // The ragdoll obeys the Dead activity: a direct call while the player is alive leaves the bone
    // kinematic.
    ragdoll->SetRagdoll(true);
    EXPECT_TRUE(rb->isKinematic()) << "nothing while the player lives";

    hub->Dead->Start();
    engine::Runtime::step(1);
    EXPECT_FALSE(rb->isKinematic());
    // One and a half fixed steps are long enough for one physics step to apply the throw, yet too
    // short for a second full one.
    engine::Runtime::runFor(engine::Time::fixedDeltaTime() * 1.5f);
    // A force of 5 x 30 for one fixed step on a unit mass.
    EXPECT_NEAR(rb->velocity().x, 150.0f * engine::Time::fixedDeltaTime(), 1e-3f);
    // No step follows the stop, so the kinematic state and the bone's pose have to be restored
    // inside the stop itself.
    hub->Dead->Stop();
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_EQ(bone->transform()->localPosition(), Vector3(0, 1, 0)) << "the start pose comes back";
}

}  // namespace
}  // namespace fp::testing
