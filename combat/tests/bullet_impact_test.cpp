// The hitscan bullet and the decal manager: misses, marks on plain and scaled objects, pushes,
// the alert and the damage message, marks left off some layers, the mask of a reused bullet;
// the fading of old marks; and a held attack that kills a crate and sees it come back.

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "combat/damage/fp_DamageHandler.h"
#include "combat/damage/fp_Respawner.h"
#include "combat/impacts/fp_AgentHooks.h"
#include "combat/impacts/fp_BulletImpact.h"
#include "combat/impacts/fp_DecalManager.h"
#include "combat/tests/fixture/WeaponFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Prefab.h"
#include "engine/testing/EngineTest.h"

namespace fp::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

class BulletTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Runtime::setFrameDelta(1.0f / 60.0f);
        engine::Random::InitState(11);
        fp_AgentHooks::SetAlertHandler([this](Vector3 p, float r) { alerts.push_back({p, r}); });
    }
    // A box of size 1 whose near face is at z = `z` - 0.5.
    GameObject* Wall(float z, int layer = 0, Vector3 scale = Vector3::one) {
        GameObject* go = GameObject::Create("Wall");
        go->setLayer(layer);
        go->transform()->setPosition(Vector3(0, 0, z));
        go->transform()->setLocalScale(scale);
        go->AddComponent<engine::BoxCollider>();
        return go;
    }
    // A bullet at the origin facing +z, with a renderer unless told otherwise.
    fp_BulletImpact* Bullet(bool renderer = true, engine::Transform* source = nullptr) {
        GameObject* go = GameObject::Create("Bullet");
        go->SetActive(false);
        go->transform()->setLocalScale(Vector3(0.1f, 0.1f, 0.1f));
        if (renderer) go->AddComponent<engine::MeshRenderer>()->setSharedMaterial(engine::DefaultMaterial());
        go->AddComponent<engine::AudioSource>();
        auto* b = go->AddComponent<fp_BulletImpact>();
        b->Source = source;
        go->SetActive(true);
        return b;
    }
    struct Alert {
        Vector3 point;
        float radius;
    };
    std::vector<Alert> alerts;
};

TEST_F(BulletTest, AMissDespawnsAtOnceAndDoesNothingElse) {
    fp_BulletImpact* b = Bullet();
    b->ImpactPrefab1 = engine::Prefab::Create("Spark", [](GameObject&) {});
    const engine::Ref<GameObject> bullet = b->gameObject();
    engine::Runtime::step(1);
    EXPECT_TRUE(!bullet || bullet->isDestroyed());
    engine::Runtime::step(1);
    EXPECT_FALSE(bullet);
    EXPECT_TRUE(alerts.empty());
    EXPECT_TRUE(engine::Object::FindObjectsOfType<GameObject>().size() <= 1u);
    EXPECT_TRUE(fp_DecalManager::Decals().empty());
}

TEST_F(BulletTest, MarksTurnOnPlainObjectsAndKeepTheirSizeUnderScaledOnes) {
    GameObject* plain = Wall(5.0f);
    fp_BulletImpact* b = Bullet();
    engine::Runtime::step(1);
    ASSERT_EQ(b->transform()->parent(), plain->transform());
    EXPECT_NEAR(b->transform()->position().z, 4.5f, 1e-3f);
    EXPECT_NEAR(Vector3::Dot(b->transform()->forward(), Vector3(0, 0, -1)), 1.0f, 1e-4f) << "facing the normal";
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NEAR(alerts[0].point.z, 4.5f, 1e-3f);
    EXPECT_FLOAT_EQ(alerts[0].radius, 20.0f);
    EXPECT_EQ(fp_DecalManager::Decals().size(), 1u);

    plain->SetActive(false);
    GameObject* scaled = Wall(8.0f, 0, Vector3(4, 4, 1));
    fp_BulletImpact* c = Bullet();
    engine::Runtime::step(1);
    ASSERT_EQ(c->transform()->parent(), scaled->transform());
    EXPECT_TRUE(c->transform()->lossyScale() == Vector3(0.1f, 0.1f, 0.1f)) << "the mark keeps its own size";
    EXPECT_TRUE(c->transform()->rotation() == engine::Quaternion::LookRotation(Vector3(0, 0, -1))) << "and is not turned";
}

// Each mark draws with a material of its own, which goes with the mark: over 150 marks only
// the marks still on a wall hold one, whether the manager took the old ones away or they went
// with the crate they stuck to.
TEST_F(BulletTest, OnlyTheMarksOnTheWallsHoldMaterials) {
    const auto materials = [] { return engine::Object::FindObjectsOfType<engine::Material>().size(); };
    const auto marks = [] {
        const auto& decals = fp_DecalManager::Decals();
        return static_cast<std::size_t>(std::count_if(decals.begin(), decals.end(), [](const auto& d) { return d; }));
    };
    engine::DefaultMaterial();  // the marks' shared one
    const std::size_t before = materials();
    GameObject* wall = Wall(8.0f);
    for (int i = 0; i < 140; ++i) {
        Bullet();
        engine::Runtime::step(1);
    }
    GameObject* crate = Wall(5.0f);
    for (int i = 0; i < 10; ++i) {
        Bullet();
        engine::Runtime::step(1);
    }
    engine::Runtime::step(2);
    const std::size_t held = marks();
    EXPECT_GT(held, 80u);
    EXPECT_LE(held, 100u);
    EXPECT_EQ(materials(), before + held);
    engine::Object::Destroy(crate);
    engine::Runtime::step(2);
    EXPECT_EQ(marks(), held - 10);
    EXPECT_EQ(static_cast<std::size_t>(wall->transform()->childCount()), held - 10);
    EXPECT_EQ(materials(), before + held - 10);
}

TEST_F(BulletTest, AFreeBodyIsPushedAndAKinematicOneIsNot) {
    for (bool kinematic : {false, true}) {
        GameObject* crate = Wall(5.0f);
        auto* body = crate->AddComponent<engine::Rigidbody>();
        body->setUseGravity(false);
        body->setIsKinematic(kinematic);
        Bullet();
        engine::Runtime::step(1);  // the bullet hits in its first frame
        engine::Runtime::runFor(engine::Time::fixedDeltaTime() * 1.5f);
        // dir x 100 x 0.02 / fixed step for one step of a unit mass: a change of 2 along the shot.
        EXPECT_NEAR(body->velocity().z, kinematic ? 0.0f : 2.0f, 1e-3f) << kinematic;
        crate->SetActive(false);
    }
}

// Takes the bullet's message by name.
class Target : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<Target, engine::MonoBehaviour>& c) {
        c.method("Damage", &Target::Damage);
    }
    void Damage(float d) { taken += d; }
    float taken = 0.0f;
};

TEST_F(BulletTest, TheDamageMessageReachesEveryReceiverUpwards) {
    GameObject* parent = GameObject::Create("Vehicle");
    auto* top = parent->AddComponent<Target>();
    GameObject* wall = Wall(5.0f);
    wall->transform()->SetParent(parent->transform());
    auto* handler = wall->AddComponent<fp_DamageHandler>();
    handler->MaxHealth = handler->CurrentHealth = 10.0f;
    int agentHits = 0;
    fp_AgentHooks::SetDamageHandler([&](GameObject* o, engine::Transform* s, float d) {
        agentHits += o == wall && s != nullptr && d == 1.0f;
        return true;
    });
    Bullet();
    GameObject* shooter = GameObject::Create("Shooter");
    Bullet(true, shooter->transform());
    engine::Runtime::step(1);
    EXPECT_FLOAT_EQ(top->taken, 2.0f);
    EXPECT_FLOAT_EQ(handler->CurrentHealth, 8.0f);
    EXPECT_EQ(agentHits, 1) << "only a bullet with a source hurts an agent";
}

TEST_F(BulletTest, NoMarkLayersLeaveNoMarkAndTheBulletGoesWhenSilent) {
    Wall(5.0f, 9);
    fp_BulletImpact* b = Bullet();
    b->NoMarkLayers = {9};
    b->HitSounds = {engine::AudioClip::Create("Ping", 1.5f)};
    b->HitSoundPitch = engine::Vector2(1.0f, 1.0f);
    auto* renderer = b->GetComponent<engine::Renderer>();
    const engine::Ref<GameObject> bullet = b->gameObject();
    engine::Runtime::step(1);
    EXPECT_FALSE(renderer->enabled());
    EXPECT_TRUE(fp_DecalManager::Decals().empty());
    engine::Runtime::runFor(0.9f);
    EXPECT_TRUE(bullet && !bullet->isDestroyed()) << "still sounding";
    engine::Runtime::runFor(1.2f);
    EXPECT_FALSE(bullet);
}

TEST_F(BulletTest, AReusedBulletTakesItsMaskFromTheNewSource) {
    GameObject* player = Wall(5.0f, 30);
    GameObject* back = Wall(10.0f);
    GameObject* me = GameObject::Create("Me");
    me->setLayer(30);
    fp_BulletImpact* b = Bullet(true, me->transform());
    engine::Runtime::step(1);
    ASSERT_EQ(b->transform()->parent(), back->transform()) << "a layer-30 shooter does not hit layer 30";

    GameObject* turret = GameObject::Create("Turret");
    b->gameObject()->SetActive(false);
    b->transform()->SetParent(nullptr);
    b->transform()->setPosition(Vector3::zero);
    b->transform()->setRotation(engine::Quaternion::identity);
    b->gameObject()->SetActive(true);
    b->SetSource(turret->transform());  // as the shooter does, after the pooled spawn
    engine::Runtime::step(1);
    EXPECT_EQ(b->transform()->parent(), player->transform());
}

class DecalTest : public engine::testing::EngineTest {
protected:
    GameObject* Mark() {
        GameObject* go = GameObject::Create("Mark");
        go->AddComponent<engine::MeshRenderer>()->setSharedMaterial(engine::DefaultMaterial());
        fp_DecalManager::Add(go);
        return go;
    }
    static float Alpha(GameObject* go) { return go->GetComponent<engine::Renderer>()->material()->color().a; }
};

TEST_F(DecalTest, OldMarksFadeBeyondTheSolidCount) {
    std::vector<GameObject*> marks;
    for (int i = 0; i < 80; ++i) marks.push_back(Mark());
    EXPECT_FLOAT_EQ(Alpha(marks[0]), 1.0f);
    marks.push_back(Mark());
    EXPECT_NEAR(Alpha(marks[0]), 0.95f, 1e-5f);
    EXPECT_FLOAT_EQ(Alpha(marks[1]), 1.0f);
    fp_DecalManager::Add(marks[0]);
    EXPECT_EQ(fp_DecalManager::Decals().back().get(), marks[0]);
    EXPECT_FLOAT_EQ(Alpha(marks[0]), 1.0f);
    EXPECT_EQ(fp_DecalManager::Decals().size(), 81u);
    EXPECT_NEAR(Alpha(marks[1]), 0.95f, 1e-5f);
    const engine::Ref<GameObject> second = marks[1];
    for (int i = 0; i < 25; ++i) Mark();
    EXPECT_LE(fp_DecalManager::Decals().size(), 101u);
    engine::Runtime::step(1);
    EXPECT_FALSE(second) << "the oldest mark is despawned once faded out";
}

TEST_F(DecalTest, CountsAreChecked) {
    engine::LogCapture log;
    fp_DecalManager::setFadingCount(150.0f);
    EXPECT_EQ(log.count(engine::LogType::Error), 1);
    EXPECT_FLOAT_EQ(fp_DecalManager::FadingCount(), 20.0f);
    fp_DecalManager::setCapacity(10.0f);
    EXPECT_FLOAT_EQ(fp_DecalManager::Capacity(), 20.0f);
    EXPECT_FLOAT_EQ(fp_DecalManager::SolidCount(), 0.0f);
    EXPECT_FLOAT_EQ(fp_DecalManager::FadeStep(), 0.05f);
}

// Every setting the setters take gives a finite step and bounds the marks: a capacity of 0
// keeps none, and a fading span of 0 lets a mark past the solid count go at once.
TEST_F(DecalTest, EverySettingBoundsTheMarks) {
    struct Row {
        float capacity, fading;
        float step;
        int kept;  // the most marks held after an add, over three rounds of the capacity (-1: not run)
    };
    const Row rows[] = {
        {100.0f, 20.0f, 0.05f, 99},  // the oldest fades out with the capacity's own mark
        {0.0f, 0.0f, 1.0f, 0},       // 0 / 0 would keep every mark
        {5.0f, 0.0f, 1.0f, 5},       // no span: past the solid count a mark goes at once
        {-10.0f, 0.0f, 1.0f, 0},     // raised to the fading count
        {0.5f, 0.5f, 2.0f, 0},       // a span below one mark
        {8.0f, 4.0f, 0.25f, 7},      // a span of whole marks
        {1e-45f, 1e-45f, 1.0f, 0},   // 1 / a denormal is more than a float holds
        {3e38f, 1e-30f, 1e30f, -1},  // the capacity over the span is more than a float holds
    };
    for (const Row& r : rows) {
        fp_DecalManager::Reset();
        fp_DecalManager::setCapacity(std::max(r.capacity, r.fading));
        fp_DecalManager::setFadingCount(r.fading);
        fp_DecalManager::setCapacity(r.capacity);
        const float step = fp_DecalManager::FadeStep();
        EXPECT_TRUE(std::isfinite(step) && step > 0.0f) << r.capacity << "/" << r.fading << ": " << step;
        EXPECT_FLOAT_EQ(step, r.step) << r.capacity << "/" << r.fading;
        if (r.kept < 0) continue;
        std::size_t most = 0;
        for (int i = 0; i < 3 * std::max(1, static_cast<int>(r.capacity)) + 10; ++i) {
            Mark();
            most = std::max(most, fp_DecalManager::Decals().size());
        }
        EXPECT_EQ(most, static_cast<std::size_t>(r.kept)) << r.capacity << "/" << r.fading;
    }
}

TEST_F(DecalTest, CountsThatAreNotNumbersAreRefused) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    engine::LogCapture log;
    for (float value : {kNaN, kInf, -kInf}) fp_DecalManager::setCapacity(value);
    for (float value : {kNaN, kInf, -1.0f}) fp_DecalManager::setFadingCount(value);
    EXPECT_EQ(log.count(engine::LogType::Error), 6);
    EXPECT_FLOAT_EQ(fp_DecalManager::Capacity(), 100.0f);
    EXPECT_FLOAT_EQ(fp_DecalManager::FadingCount(), 20.0f);
    EXPECT_FLOAT_EQ(fp_DecalManager::SolidCount(), 80.0f);
    EXPECT_FLOAT_EQ(fp_DecalManager::FadeStep(), 0.05f);
}

// ---- The road of one shot, to the end.

class ShotRoadTest : public WeaponFixture {};

TEST_F(ShotRoadTest, AHeldAttackKillsACrateInThreeHitsAndItComesBack) {
    bulletPrefab = engine::Prefab::Create("PistolBullet", [](GameObject& root) {
        root.AddComponent<engine::MeshRenderer>();
        root.AddComponent<fp_BulletImpact>();
    });
    beforeWake = [this] { inventory->TryGiveUnitBank(clip, 10, 0); };
    MakePlayer({{"Pistol"}}, 1);
    GameObject* crate = MakeCrate(3.0f);
    auto* health = crate->GetComponent<fp_DamageHandler>();
    Run(0.65f);
    ASSERT_EQ(handler->CurrentWeaponIndex(), 1);

    const float deathTime = HoldAttackUntilInactive(crate);
    ASSERT_GT(deathTime, 0.0f) << "the crate died";
    EXPECT_EQ(Bank(clip)->Count, 7) << "three shots";
    Run(2.9f);
    EXPECT_FALSE(crate->activeSelf());
    Run(0.2f);
    EXPECT_TRUE(crate->activeSelf());
    EXPECT_FLOAT_EQ(health->CurrentHealth, 3.0f);
}

}  // namespace
}  // namespace fp::testing
