// The damage handler: health and sources, one death at once or after its delay, collisions,
// death objects credited with the cause, the collider registry, deactivation for respawn; and the
// respawner with its spawn points.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/damage/fp_DamageHandler.h"
#include "combat/damage/fp_DamageNames.h"
#include "combat/damage/fp_FirstPersonDamageHandler.h"
#include "combat/damage/fp_PlayerDamageHandler.h"
#include "combat/damage/fp_PlayerRespawner.h"
#include "combat/damage/fp_Respawner.h"
#include "combat/damage/fp_SpawnPoint.h"
#include "combat/impacts/fp_BulletImpact.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Prefab.h"
#include "engine/testing/EngineTest.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "framework/events/fp_PlayerEventHandler.h"
#include "framework/events/fp_TargetEvent.h"

namespace fp::testing {
namespace {

using engine::GameObject;
using engine::Time;
using engine::Vector3;

// Counts the Die and Reset messages its object gets (kept outside: a dead crate is destroyed).
struct DeathLog {
    // Adds up over every probe in a test, so a test with two crates counts both: in
    // DeathDelayAndLethalCollision the second crate's death makes it 2.
    int deaths = 0;
    int resets = 0;
    // Stays at -1 until a Die arrives, then holds the game time of the latest one.
    float deathTime = -1.0f;
};
// Sits beside the handler on the same object and writes to one log shared by all probes, so the
// counts can still be read once the object is gone.
class DeathProbe : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<DeathProbe, engine::MonoBehaviour>& c) {
        // The messages arrive by name, so these strings must match the names sent; under another
        // name the counts would stay at 0.
        c.method("Die", &DeathProbe::Die);
        c.method("Reset", &DeathProbe::Reset);
    }
    void Die() {
        ++Log().deaths;
        Log().deathTime = Time::time();
    }
    void Reset() { ++Log().resets; }
    // One log for the whole process. It outlives each test, so SetUp has to clear it, and its
    // address never changes, which keeps the fixture's pointer valid.
    static DeathLog& Log() {
        static DeathLog log;
        return log;
    }
};

// A death object: remembers where it appeared and who was credited with it.
class CreditProbe : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<CreditProbe, engine::MonoBehaviour>& c) {
        c.method("SetOriginalSource", &CreditProbe::SetOriginalSource);
    }
    // Listens for the source through the target event as well as by message name, so the credit is
    // recorded whichever way it is sent. Registering on enable means a freshly spawned copy
    // already listens.
    void OnEnable() override {
        fp_TargetEvent<engine::Transform*>::Register(
            transform(), damage_names::kSetSource,
            fp_TargetEvent<engine::Transform*>::Callback::Method(this, &CreditProbe::SetOriginalSource));
    }
    void SetOriginalSource(engine::Transform* t) { credited = t; }
    // Null until a credit arrives, so a death object nobody credited fails the comparison with the
    // shooter.
    engine::Transform* credited = nullptr;
};

class DamageTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fixed frame length turns the waits below into a known number of frames, and the "plus
        // one frame" tolerances rely on it.
        engine::Runtime::setFrameDelta(1.0f / 60.0f);
        // A fixed seed makes the random delays and spawn point picks the same in each run.
        engine::Random::InitState(7);
        // Assigns over the shared log instead of replacing it, so counts from an earlier test are
        // gone and the pointer taken next stays good.
        DeathProbe::Log() = DeathLog{};
        probe = &DeathProbe::Log();
    }
    // An active crate with a box collider and a handler; `respawns` adds a respawner.
    fp_DamageHandler* Crate(float health = 1.0f, bool respawns = false, Vector3 at = Vector3::zero) {
        GameObject* go = GameObject::Create("Crate");
        // Built inactive, so position, health and the optional respawner are all in place when the
        // components wake. Waking earlier, the handler would not see MaxHealth, nor the respawner
        // the start position.
        go->SetActive(false);
        go->transform()->setPosition(at);
        go->AddComponent<engine::BoxCollider>();
        auto* h = go->AddComponent<fp_DamageHandler>();
        h->MaxHealth = health;
        go->AddComponent<DeathProbe>();
        // Stays null for a crate without a respawner; only tests that pass `respawns` may use the
        // member.
        if (respawns) respawner = go->AddComponent<fp_Respawner>();
        go->SetActive(true);
        return h;
    }
    DeathLog* probe = nullptr;
    fp_Respawner* respawner = nullptr;
};

TEST_F(DamageTest, HealthSourcesAndASingleDeath) {
    fp_DamageHandler* h = Crate();
    // A bare amount names no source, so the handler records its own transform as both source and
    // original source.
    h->Damage(0.5f);
    EXPECT_FLOAT_EQ(h->CurrentHealth, 0.5f);
    EXPECT_EQ(h->Source(), h->transform());
    EXPECT_EQ(h->OriginalSource(), h->transform());
    // Negative damage heals: 0.5 + 5 would be 5.5 and is held at the maximum of 1.
    h->Damage(-5.0f);
    EXPECT_FLOAT_EQ(h->CurrentHealth, 1.0f) << "healing stops at MaxHealth";

    GameObject* shooter = GameObject::Create("Shooter");
    GameObject* grenade = GameObject::Create("Grenade");
    // The record carries the amount, the direct source, the original source and the type. Health
    // goes from 1 to 1 - 2 = -1, as it isn't held at 0.
    h->Damage(fp_DamageInfo(2.0f, grenade->transform(), shooter->transform(), 5));
    EXPECT_EQ(h->Source(), grenade->transform());
    EXPECT_EQ(h->OriginalSource(), shooter->transform());
    // Both hits land after the fatal one. Were they counted, health would be -3 instead of -1.
    h->Damage(1.0f);
    h->Damage(fp_DamageInfo(1.0f, nullptr, 0));
    EXPECT_FLOAT_EQ(h->CurrentHealth, -1.0f) << "a dead object takes no more damage";
    EXPECT_EQ(h->Source(), grenade->transform()) << "a record without source keeps the recorded one";
    // Leaves time for a scheduled death to run; a second one from the later hits would show in the
    // count.
    engine::Runtime::step(2);
    EXPECT_EQ(probe->deaths, 1);
}

TEST_F(DamageTest, TypeFourFromItselfIsIgnored) {
    fp_DamageHandler* h = Crate(10.0f);
    // Type 4 is dropped only when the source is the handler's own transform; the same type from
    // another object further down takes 10 to 9.
    h->Damage(fp_DamageInfo(1.0f, h->transform(), 4));
    EXPECT_FLOAT_EQ(h->CurrentHealth, 10.0f);
    // The ignored hit isn't even stored as the last damage taken.
    EXPECT_FALSE(h->LastDamageTaken());
    GameObject* other = GameObject::Create("Other");
    h->Damage(fp_DamageInfo(1.0f, other->transform(), 4));
    EXPECT_FLOAT_EQ(h->CurrentHealth, 9.0f);
}

TEST_F(DamageTest, DeathDelayAndLethalCollision) {
    fp_DamageHandler* h = Crate();
    // The delay is drawn between these two, so the test checks a range and not an exact time.
    h->MinDeathDelay = 1.0f;
    h->MaxDeathDelay = 2.0f;
    const float hitTime = Time::time();
    h->Damage(1.0f);
    // 0.95 s is short of the smallest delay. The next run brings the total to 2.05 s, past the
    // largest, so the death must have come whatever was drawn.
    engine::Runtime::runFor(0.95f);
    EXPECT_EQ(probe->deaths, 0);
    engine::Runtime::runFor(1.1f);
    ASSERT_EQ(probe->deaths, 1);
    EXPECT_GE(probe->deathTime - hitTime, 1.0f);
    // A delayed call runs on a frame, so it may come up to one frame, 1/60 s, after its time.
    EXPECT_LE(probe->deathTime - hitTime, 2.0f + 1.0f / 60.0f);

    fp_DamageHandler* crate = Crate(5.0f);
    // With ten seconds of delay and no frames run below, a death counted here can only have come
    // from inside the collision call.
    crate->MinDeathDelay = crate->MaxDeathDelay = 10.0f;
    crate->ImpactDamageMultiplier = 1.0f;
    GameObject* rock = GameObject::Create("Rock");
    engine::Collision soft;
    // The two impacts fit a tenth of the squared speed: 10 x 10 / 10 = 10 and 20 x 20 / 10 = 40.
    // Twice the speed gives four times the impact.
    soft.relativeVelocity = Vector3(10, 0, 0);  // impact 10, not above the threshold
    soft.collider = rock->AddComponent<engine::BoxCollider>();
    crate->OnCollisionEnter(soft);
    EXPECT_FLOAT_EQ(crate->CurrentHealth, 5.0f);
    // The copy keeps the rock's collider, from which the handler takes the source checked at the
    // end.
    engine::Collision hard = soft;
    hard.relativeVelocity = Vector3(0, 0, 20);  // impact 40
    // 40 x the multiplier of 1 is far above the crate's health of 5. The count of 2 includes the
    // first crate's delayed death.
    crate->OnCollisionEnter(hard);
    EXPECT_EQ(probe->deaths, 2) << "a lethal collision dies at once, whatever the delay";
    EXPECT_FALSE(crate->DieAtOnce) << "Die clears the flag";
    EXPECT_EQ(crate->Source(), rock->transform());
}

TEST_F(DamageTest, ResetCancelsAPendingDeath) {
    fp_DamageHandler* h = Crate();
    // Equal bounds make the delay exactly one second.
    h->MinDeathDelay = h->MaxDeathDelay = 1.0f;
    h->Damage(1.0f);
    engine::Runtime::runFor(0.5f);
    // Half a second before the death is due. The run after it reaches 1.5 s, so a death still
    // pending would have fired by then.
    h->Reset();
    engine::Runtime::runFor(1.0f);
    EXPECT_EQ(probe->deaths, 0);
    EXPECT_FLOAT_EQ(h->CurrentHealth, 1.0f);
}

TEST_F(DamageTest, DeathSpawnsTheDeathObjectsCreditedWithTheCause) {
    GameObject* prefab = engine::Prefab::Create("Debris", [](GameObject& root) { root.AddComponent<CreditProbe>(); });
    fp_DamageHandler* h = Crate(1.0f, false, Vector3(3, 0, 4));
    // A position and a turn away from the defaults, so a death object left at the origin or
    // unturned would be noticed.
    h->transform()->setRotation(engine::Quaternion::Euler(0, 90, 0));
    // The empty slot in the middle must be skipped without ending the loop: three entries give two
    // objects.
    h->DeathSpawnObjects = {prefab, nullptr, prefab};
    GameObject* shooter = GameObject::Create("Shooter");
    // The direct source is null and only the original one is given, so the credit checked below
    // must come from the original source.
    h->Damage(fp_DamageInfo(1.0f, nullptr, shooter->transform(), 0));
    engine::Runtime::step(2);
    const auto spawned = engine::Object::FindObjectsOfType<CreditProbe>();
    ASSERT_EQ(spawned.size(), 2u);
    for (CreditProbe* p : spawned) {
        EXPECT_EQ(p->transform()->position(), Vector3(3, 0, 4));
        EXPECT_TRUE(p->transform()->rotation() == engine::Quaternion::Euler(0, 90, 0));
        EXPECT_EQ(p->credited, shooter->transform());
    }
    EXPECT_EQ(engine::Object::FindObjectsOfType<fp_DamageHandler>().size(), 0u) << "without a respawner it is destroyed";
}

TEST_F(DamageTest, WithARespawnerTheObjectIsDeactivatedAndItsBulletsGo) {
    fp_DamageHandler* h = Crate(1.0f, true);
    GameObject* bullet = GameObject::Create("Bullet");
    // Never activated, so the bullet runs no hit of its own. The handler must find it among its
    // children although it is inactive.
    bullet->SetActive(false);
    bullet->AddComponent<fp_BulletImpact>();
    bullet->transform()->SetParent(h->transform());
    // The reference turns false once the object is destroyed, where a raw pointer would dangle.
    const engine::Ref<GameObject> stuck = bullet;
    h->Damage(1.0f);
    engine::Runtime::step(2);
    // The object is only switched off, so `h` may still be read here, unlike after the death of a
    // crate without a respawner.
    EXPECT_FALSE(h->gameObject()->activeSelf());
    EXPECT_FALSE(h->isDestroyed());
    EXPECT_FALSE(stuck) << "the stuck bullet is despawned";
}

TEST_F(DamageTest, ColliderLookupFindsTheParentAndRemembersAMiss) {
    fp_DamageHandler* h = Crate();
    GameObject* child = GameObject::Create("Lid");
    child->transform()->SetParent(h->transform());
    auto* lid = child->AddComponent<engine::BoxCollider>();
    // The lid has no handler of its own; the lookup goes up to the crate's.
    EXPECT_EQ(fp_DamageHandler::GetDamageHandlerOfCollider(lid), h);
    EXPECT_EQ(fp_DamageHandler::GetDamageHandlerOfCollider(h->GetComponent<engine::Collider>()), h);

    GameObject* wall = GameObject::Create("Wall");
    auto* wallCollider = wall->AddComponent<engine::BoxCollider>();
    EXPECT_EQ(fp_DamageHandler::GetDamageHandlerOfCollider(wallCollider), nullptr);
    // Added after the first lookup stored "no handler" for this collider, so the stored answer
    // wins over the new component.
    auto* late = wall->AddComponent<fp_DamageHandler>();
    EXPECT_EQ(fp_DamageHandler::GetDamageHandlerOfCollider(wallCollider), nullptr) << "the miss is remembered";
    // Called on the crate's handler, yet it clears the answer for the wall too: the registry is
    // shared by all handlers. The next lookup searches afresh and finds the late one.
    h->OnLevelWasLoaded(0);
    EXPECT_EQ(fp_DamageHandler::GetDamageHandlerOfCollider(wallCollider), late);
}

TEST_F(DamageTest, ObsoleteRespawnSettingsMoveToARespawner) {
    engine::LogCapture log;
    GameObject* go = GameObject::Create("Barrel");
    go->SetActive(false);
    auto* h = go->AddComponent<fp_DamageHandler>();
    // Set while the object is inactive, because the settings are moved to a respawner when the
    // handler wakes.
    h->Respawns = true;
    h->MinRespawnTime = 5.0f;
    h->RespawnCheckRadius = 2.0f;
    go->SetActive(true);
    auto* r = go->GetComponent<fp_Respawner>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(go->GetComponent<fp_PlayerRespawner>(), nullptr);
    EXPECT_FLOAT_EQ(r->MinRespawnTime, 5.0f);
    // MaxRespawnTime was not given on the handler, so the respawner keeps its own value of 3.
    EXPECT_FLOAT_EQ(r->MaxRespawnTime, 3.0f);
    EXPECT_FLOAT_EQ(r->ObstructionRadius, 2.0f);
    // One warning lists just the settings that were given, in this order.
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "Respawns, MinRespawnTime, RespawnCheckRadius"));
    EXPECT_FALSE(h->Respawns);
    // A moved setting goes back to its unset mark, so it no longer counts as given.
    EXPECT_FLOAT_EQ(h->MinRespawnTime, fp_DamageHandler::kUnset);

    // A fresh capture, so the warning about the barrel isn't counted with the one expected here.
    engine::LogCapture warnings;
    GameObject* other = GameObject::Create("Box");
    other->AddComponent<fp_DamageHandler>()->DieBySources({other->transform()});
    EXPECT_EQ(warnings.count(engine::LogType::Warning), 1);
}

TEST_F(DamageTest, PlayerHandlersUnderAFirstPersonHubAreConverted) {
    GameObject* player = GameObject::Create("Player");
    player->SetActive(false);
    player->AddComponent<fp_FirstPersonEventHandler>();
    auto* old = player->AddComponent<fp_PlayerDamageHandler>();
    // Values unlike the defaults, to show that the conversion copies them to the new component.
    old->MaxHealth = 7.0f;
    old->FallImpactThreshold = 0.4f;
    player->SetActive(true);
    // A plain handler outside the player. It is not converted but still gets a respawner, which
    // makes the returned count 2.
    Crate();
    EXPECT_EQ(fp_DamageHandler::ConvertPlayerDamageHandlers(), 2) << "a respawner for each handler";
    auto* converted = player->GetComponent<fp_FirstPersonDamageHandler>();
    ASSERT_NE(converted, nullptr);
    EXPECT_FLOAT_EQ(converted->MaxHealth, 7.0f);
    EXPECT_FLOAT_EQ(converted->FallImpactThreshold, 0.4f);
    EXPECT_NE(player->GetComponent<fp_PlayerRespawner>(), nullptr);
    // The converted handler is itself a kind of fp_PlayerDamageHandler and is the one found; 2
    // would mean the old one is still there.
    EXPECT_EQ(engine::Object::FindObjectsOfType<fp_PlayerDamageHandler>().size(), 1u) << "the old handler is gone";
}

// ---- Respawn.

TEST_F(DamageTest, ACrateComesBackAtItsStartAfterThreeSeconds) {
    fp_DamageHandler* h = Crate(2.0f, true, Vector3(5, 0, 0));
    // Moved after waking, so the return to (5, 0, 0) shows that the start is remembered and not
    // the place of death.
    h->transform()->setPosition(Vector3(9, 9, 9));
    h->Damage(5.0f);
    engine::Runtime::step(1);
    ASSERT_FALSE(h->gameObject()->activeSelf());
    // Read after the frame in which the crate died; the three seconds are measured from here.
    const float death = Time::time();
    engine::Runtime::runFor(2.9f);
    EXPECT_FALSE(h->gameObject()->activeSelf());
    // Brings the total to 3.1 s, just past the respawn time; at 2.9 s the crate was still off.
    engine::Runtime::runFor(0.2f);
    ASSERT_TRUE(h->gameObject()->activeSelf());
    // One frame of tolerance because the respawn happens on a frame, and a little more for
    // rounding.
    EXPECT_NEAR(respawner->LastRespawnTime - death, 3.0f, 1.0f / 60.0f + 1e-4f);
    EXPECT_EQ(h->transform()->position(), Vector3(5, 0, 0));
    EXPECT_FLOAT_EQ(h->CurrentHealth, 2.0f);
    // The respawner's reset reaches every component that takes the message, and exactly once for a
    // return.
    EXPECT_EQ(probe->resets, 1);
    EXPECT_EQ(fp_Respawner::GetByCollider(h->GetComponent<engine::Collider>()), respawner);
}

class SpawnPointTest : public DamageTest {
protected:
    fp_SpawnPoint* Point(const std::string& tag, Vector3 at) {
        GameObject* go = GameObject::Create("Spawn" + tag);
        go->setTag(tag);
        go->transform()->setPosition(at);
        // Turned about all three axes, so a placement that keeps the point's rotation can be told
        // from one that uses only a yaw.
        go->transform()->setRotation(engine::Quaternion::Euler(10, 20, 30));
        return go->AddComponent<fp_SpawnPoint>();
    }
    void SetUp() override {
        // Must come first: the base prepares the engine in which the points are created.
        DamageTest::SetUp();
        Point("A", Vector3(10, 0, 0));
        Point("A", Vector3(20, 0, 0));
        // The only point with tag B, so picking by that tag has a single right answer; tag A has
        // two.
        Point("B", Vector3(30, 0, 0));
    }
};

TEST_F(SpawnPointTest, TagsChooseThePoint) {
    // The pick is random, so one right answer could be luck; ten make a wrong filter show.
    for (int i = 0; i < 10; ++i) {
        auto p = fp_SpawnPoint::GetRandomPlacement("B");
        ASSERT_TRUE(p);
        EXPECT_EQ(p->Position, Vector3(30, 0, 0));
    }
    engine::LogCapture log;
    // No point has this tag. The choice falls back to all points and the warning names the tag.
    auto any = fp_SpawnPoint::GetRandomPlacement("C");
    ASSERT_TRUE(any);
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "'C'"));
    EXPECT_TRUE(any->Position.x == 10 || any->Position.x == 20 || any->Position.x == 30);
}

TEST_F(SpawnPointTest, RandomDirectionTurnsOnlyTheYaw) {
    for (const auto& p : fp_SpawnPoint::SpawnPoints()) p->RandomDirection = true;
    for (int i = 0; i < 5; ++i) {
        const Vector3 e = fp_SpawnPoint::GetRandomPlacement()->Rotation.eulerAngles();
        // The points are tilted by 10 and 30 degrees about x and z, so values near 0 show that
        // only the yaw was drawn and the tilt dropped.
        EXPECT_NEAR(e.x, 0.0f, 1e-3f);
        EXPECT_NEAR(e.z, 0.0f, 1e-3f);
    }
    fp_SpawnPoint* b = fp_SpawnPoint::GetRandomSpawnPoint("B");
    b->RandomDirection = false;
    b->Radius = 2.0f;
    for (int i = 0; i < 10; ++i) {
        auto p = fp_SpawnPoint::GetRandomPlacement("B");
        // Without RandomDirection the point's whole rotation is used, tilt included.
        EXPECT_TRUE(p->Rotation == b->transform()->rotation());
        // The radius scatters the position around the point, in the ground plane only: y stays at
        // the point's 0.
        EXPECT_LE((p->Position - Vector3(30, 0, 0)).magnitude(), 2.0f);
        EXPECT_FLOAT_EQ(p->Position.y, 0.0f);
    }
}

TEST_F(SpawnPointTest, ARespawnerAtTagBAndSpawnOnAwakeIsSilentOnce) {
    engine::AudioClip* chime = engine::AudioClip::Create("Chime", 0.2f);
    GameObject* go = GameObject::Create("Target");
    go->SetActive(false);
    go->AddComponent<engine::AudioSource>();
    go->AddComponent<engine::BoxCollider>();
    auto* h = go->AddComponent<fp_DamageHandler>();
    auto* r = go->AddComponent<fp_Respawner>();
    r->SpawnMode = fp_Respawner::SpawnPoint;
    r->SpawnPointTag = "B";
    r->SpawnOnAwake = true;
    r->SpawnSound = chime;
    go->SetActive(true);
    // No frame has run yet, so the move from the origin to the point happened during activation.
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(go->transform()->position(), Vector3(30, 0, 0));
    EXPECT_EQ(engine::AudioLog::ForClip("Chime").size(), 0u);
    h->Damage(1.0f);
    // Past the default three seconds, so the crate has died and come back once.
    engine::Runtime::runFor(3.2f);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(go->transform()->position(), Vector3(30, 0, 0));
    // The log still holds the whole test, so 1 means that the return sounded and the first
    // placement did not.
    EXPECT_EQ(engine::AudioLog::ForClip("Chime").size(), 1u);
}

// Answers the player's placement and records it.
class PlacementProbe : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<PlacementProbe, engine::MonoBehaviour>& c) {
        // The hub matches handlers by these names: the setters take its Position and Rotation
        // values and the last one its Stop message.
        c.method("set_Value_Position", &PlacementProbe::set_Value_Position);
        c.method("set_Value_Rotation", &PlacementProbe::set_Value_Rotation);
        c.method("Receive_Stop", &PlacementProbe::Receive_Stop);
    }
    void OnEnable() override { GetComponent<fp_PlayerEventHandler>()->Register(this); }
    // Only records the value and leaves the transform alone, which the placement test relies on
    // when it checks that the respawner doesn't move it.
    void set_Value_Position(Vector3 p) { position = p; }
    void set_Value_Rotation(engine::Vector2 r) { rotation = r; }
    void Receive_Stop() { ++stops; }
    // Starts at a value no test expects, so a placement that never came can't pass for one at
    // zero.
    Vector3 position{-1, -1, -1};
    engine::Vector2 rotation{-1, -1};
    int stops = 0;
};

TEST_F(DamageTest, ThePlayerIsPlacedThroughTheHub) {
    GameObject* go = GameObject::Create("Player");
    go->SetActive(false);
    go->transform()->setPosition(Vector3(1, 2, 3));
    go->transform()->setRotation(engine::Quaternion::Euler(0, 45, 0));
    auto* hub = go->AddComponent<fp_PlayerEventHandler>();
    auto* h = go->AddComponent<fp_PlayerDamageHandler>();
    auto* r = go->AddComponent<fp_PlayerRespawner>();
    auto* placed = go->AddComponent<PlacementProbe>();
    go->SetActive(true);
    // Lets the components start at (1, 2, 3) before the player is moved away from there.
    engine::Runtime::step(1);
    go->transform()->setPosition(Vector3(50, 0, 0));
    h->Damage(1.0f);
    engine::Runtime::step(1);
    EXPECT_TRUE(hub->Dead->Active());
    // Unlike the crate, a dead player stays active; its death shows as the hub's Dead activity.
    EXPECT_TRUE(go->activeSelf());
    engine::Runtime::runFor(3.1f);
    EXPECT_FALSE(hub->Dead->Active());
    EXPECT_EQ(placed->position, Vector3(1, 2, 3));
    // The hub's rotation is a pair of angles with the yaw in y, so the 45 degrees of the start
    // arrive there.
    EXPECT_NEAR(placed->rotation.y, 45.0f, 1e-3f);
    EXPECT_GE(placed->stops, 1);
    EXPECT_EQ(go->transform()->position(), Vector3(50, 0, 0)) << "the player's transform is the controller's";
    EXPECT_FLOAT_EQ(h->CurrentHealth, 1.0f);
    (void)r;
}

// Killed where it started, the player's own body (its trigger capsule on layer 30) lies on the
// spawn spot; it is no obstacle to its own return, while another object on that layer is.
TEST_F(DamageTest, APlayerKilledWhereItStartedComesBack) {
    GameObject* go = GameObject::Create("Player");
    go->SetActive(false);
    go->transform()->setPosition(Vector3(1, 0, 1));
    auto* hub = go->AddComponent<fp_PlayerEventHandler>();
    auto* h = go->AddComponent<fp_PlayerDamageHandler>();
    auto* r = go->AddComponent<fp_PlayerRespawner>();
    go->AddComponent<PlacementProbe>();
    GameObject* trigger = GameObject::Create("Trigger");
    trigger->setLayer(30);
    trigger->transform()->SetParent(go->transform());
    trigger->transform()->setLocalPosition(Vector3::zero);
    // A trigger on the player's own child, lying exactly on the spawn spot. It is what the
    // obstruction check must leave out.
    trigger->AddComponent<engine::BoxCollider>()->setIsTrigger(true);
    go->SetActive(true);
    engine::Runtime::step(1);

    GameObject* other = GameObject::Create("OtherPlayer");
    other->setLayer(30);
    // Half a unit from the spot. The box of size 1 spans x from 1 to 2 and so reaches into the
    // space the player needs.
    other->transform()->setPosition(Vector3(1.5f, 0, 1));
    other->AddComponent<engine::BoxCollider>();
    h->Damage(1.0f);
    engine::Runtime::step(1);
    ASSERT_TRUE(hub->Dead->Active());
    // The first try comes after three seconds, finds the spot taken and leaves the player dead.
    engine::Runtime::runFor(3.1f);
    EXPECT_TRUE(hub->Dead->Active()) << "another body on the spot still obstructs it";
    engine::Object::Destroy(other);
    // The respawner tries again after another wait, so this run covers the next attempt on the now
    // free spot.
    engine::Runtime::runFor(3.1f);
    EXPECT_FALSE(hub->Dead->Active()) << "its own body never obstructs it";
    EXPECT_FLOAT_EQ(h->CurrentHealth, 1.0f);
    // Passing the player's transform leaves out the colliders under it; the other body is already
    // destroyed, so nothing else is near.
    EXPECT_FALSE(fp_Placement(Vector3(1, 0, 1), engine::Quaternion::identity).IsObstructed(1.0f, go->transform()));
    EXPECT_TRUE(fp_Placement(Vector3(1, 0, 1), engine::Quaternion::identity).IsObstructed(1.0f))
        << "without an owner every collider counts";
    (void)r;
}

}  // namespace
}  // namespace fp::testing
