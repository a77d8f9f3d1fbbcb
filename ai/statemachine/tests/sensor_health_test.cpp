// The ray sensor (sight behind walls, the lose delay, leaving the trigger, no eye) and the health
// components (modifiers and the states told, death, percentages, hit zones, the bullet's road
// into them, hits of no number beside the soldier's health).

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ai/statemachine/Damageable.h"
#include "ai/statemachine/HitZone.h"
#include "ai/statemachine/PercentHealth.h"
#include "ai/statemachine/RaycastSensor.h"
#include "ai/statemachine/tests/AgentFixture.h"
#include "ai/tactical/AgentHealth.h"
#include "combat/impacts/fp_AgentHooks.h"
#include "combat/impacts/fp_BulletImpact.h"
#include "engine/log/Debug.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace ai::testing {
namespace {

using engine::GameObject;
using engine::Vector3;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class SensorTest : public AgentTest {
protected:
    void SetUp() override {
        AgentTest::SetUp();
        GameObject* go = GameObject::Create("Watcher");
        go->transform()->setPosition(Vector3(0.0f, 1.0f, 0.0f));
        sensor = Eyes(go);
        sensor->AddTargetSeenHandler(RaycastSensor::Handler::Lambda([this](SensorTarget*) { ++seen; }));
        sensor->AddTargetLostHandler(RaycastSensor::Handler::Lambda([this](SensorTarget*) { ++lost; }));
        target = Target("Target", Vector3(0.0f, 1.0f, 10.0f));
        wall = Box("Wall", Vector3(0.0f, 1.0f, 5.0f), Vector3(4.0f, 4.0f, 0.5f), kWallLayer);
        wall->SetActive(false);
    }
    void Enter() { sensor->OnTriggerEnter(target->GetComponent<engine::Collider>()); }
    void Exit() { sensor->OnTriggerExit(target->GetComponent<engine::Collider>()); }

    RaycastSensor* sensor = nullptr;
    SensorTarget* target = nullptr;
    GameObject* wall = nullptr;
    int seen = 0;
    int lost = 0;
};

TEST_F(SensorTest, BehindAWallATargetIsLostOnlyAfterTheDelayAndSeenAgainWhenInSight) {
    Enter();
    engine::Runtime::step();
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(sensor->CanSee(target));

    wall->SetActive(true);
    // Under the 2 s delay, so the target still counts as seen. The clear frame that follows must
    // set the blocked time back to 0; otherwise the next block would start with 1.5 s already
    // used.
    engine::Runtime::runFor(1.5f);
    EXPECT_EQ(lost, 0);
    EXPECT_TRUE(sensor->CanSee(target)) << "still seen while blocked for less than 2 s";
    wall->SetActive(false);
    engine::Runtime::step();
    EXPECT_EQ(seen, 1) << "it was never lost";
    EXPECT_EQ(sensor->BlockedTime(target), 0.0f) << "one clear frame resets the time";

    wall->SetActive(true);
    engine::Runtime::runFor(2.5f);
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(sensor->CanSee(target));
    wall->SetActive(false);
    engine::Runtime::step();
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(lost, 1);
}

TEST_F(SensorTest, ASeenTargetLeavingTheTriggerIsLostAfterAbout120Frames) {
    Enter();
    engine::Runtime::step();
    Exit();
    int frames = 0;
    // The 300 bounds the loop if the loss never comes. At 1/60 s a frame, a 2 s delay is 120
    // frames, and 119 to 122 leaves room for rounding in the summed time.
    while (lost == 0 && frames < 300) {
        engine::Runtime::step();
        ++frames;
    }
    EXPECT_GE(frames, 119);
    EXPECT_LE(frames, 122);
    EXPECT_FALSE(sensor->CanSee(target));

    // Never seen: dropped without events.
    wall->SetActive(true);
    // The wall is up before Enter, so the target is never seen. The counters only grow, so a sum
    // of 0 at the end means neither event came.
    seen = lost = 0;
    Enter();
    engine::Runtime::runFor(0.5f);
    Exit();
    engine::Runtime::runFor(3.0f);
    EXPECT_EQ(seen + lost, 0);
    EXPECT_FALSE(sensor->InRangeOf(target));
}

TEST_F(SensorTest, WithoutAnEyeNothingIsSeen) {
    sensor->Eye = nullptr;
    Enter();
    engine::Runtime::runFor(1.0f);
    EXPECT_EQ(seen, 0);
    EXPECT_FALSE(sensor->CanSee(target));
}

TEST_F(SensorTest, TheTriggersOwnContactsMakeCandidatesAndTheDefaultMaskLetsATargetBlockItself) {
    GameObject* watcher = sensor->gameObject();
    // A trigger of radius 5 on a kinematic body lets physics call the handlers itself. The target
    // goes to 3 away, inside it, and later to 30, outside, where the loss follows after the usual
    // 2 s.
    auto* range = watcher->AddComponent<engine::SphereCollider>();
    range->setIsTrigger(true);
    range->setRadius(5.0f);
    watcher->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
    target->transform()->setPosition(Vector3(0.0f, 1.0f, 3.0f));
    engine::Runtime::step(2);
    EXPECT_TRUE(sensor->InRangeOf(target));
    EXPECT_EQ(seen, 1);
    target->transform()->setPosition(Vector3(0.0f, 1.0f, 30.0f));
    engine::Runtime::step(2);
    EXPECT_FALSE(sensor->InRangeOf(target));
    engine::Runtime::runFor(2.2f);
    EXPECT_EQ(lost, 1);

    // Every layer blocks: the target's own collider is hit before its centre.
    sensor->ObstacleMask = -1;
    target->transform()->setPosition(Vector3(0.0f, 1.0f, 3.0f));
    seen = 0;
    engine::Runtime::step(3);
    EXPECT_TRUE(sensor->InRangeOf(target));
    EXPECT_EQ(seen, 0);
}

// Health ---------------------------------------------------------------------------------------

std::vector<std::string> events;

class Halves : public engine::MonoBehaviour, public IDamageModifier {
public:
    void ModifyDamage(float& amount) override { amount *= 0.5f; }
};

class Listens : public StateBehaviourBase, public IDamageListener {
public:
    void OnDamaged(SensorTarget* attacker, float amount) override {
        events.push_back("told " + std::to_string(static_cast<int>(amount)) + (attacker ? " by target" : ""));
    }
};

class HealthTest : public AgentTest {
protected:
    void SetUp() override {
        AgentTest::SetUp();
        // The list is a global that outlives each test, so entries from an earlier test must go
        // before a new comparison.
        events.clear();
    }
    // A damageable agent with a listening state, woken and started.
    Damageable* Agent(bool halving) {
        GameObject* go = Inactive("Agent");
        auto* listens = go->AddComponent<Listens>();
        if (halving) go->AddComponent<Halves>();
        auto* d = go->AddComponent<Damageable>();
        d->Damaged.AddListener(engine::EventAction<>::Lambda([] { events.push_back("Damaged"); }));
        d->Died.AddListener(engine::EventAction<>::Lambda([] { events.push_back("Died"); }));
        Wake(go, listens);
        engine::Runtime::step();
        return d;
    }
};

// The state is told 20, before the modifier halves it to 10 and leaves 100 - 10 = 90. What the
// state hears is therefore the raw hit, not the loss of health.
TEST_F(HealthTest, ModifiersChangeTheHitAfterTheStatesWereToldWhoHitAndHowMuch) {
    Damageable* d = Agent(true);
    SensorTarget* attacker = Target("Attacker", Vector3(0.0f, 0.0f, 3.0f));
    d->Damage(attacker, 20.0f);
    EXPECT_FLOAT_EQ(d->Health, 90.0f);
    EXPECT_THAT(events, ElementsAre("told 20 by target", "Damaged"));
    events.clear();
    d->Damage(nullptr, 0.0f);
    EXPECT_THAT(events, ElementsAre("told 0", "Damaged")) << "a hit of 0 still counts";
}

// 150 on 100 health leaves -1 and not -50: the killing hit writes a fixed value. The later hit of
// 10 must leave both the value and the event list alone.
TEST_F(HealthTest, TheKillingHitSetsMinusOneAndRaisesDamagedThenDiedAndLaterHitsNothing) {
    Damageable* d = Agent(false);
    d->Damage(nullptr, 150.0f);
    EXPECT_EQ(d->Health, -1.0f);
    EXPECT_TRUE(d->IsDead());
    EXPECT_THAT(events, ElementsAre("told 150", "Damaged", "Died"));
    events.clear();
    d->Damage(nullptr, 10.0f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(d->Health, -1.0f);
}

TEST_F(HealthTest, PercentHealthClampsCountsNearZeroAsDeadAndRestores) {
    auto* h = GameObject::Create("Creature")->AddComponent<PercentHealth>();
    struct Case {
        float set;
        float percent;
        bool dead;
    };
    // One component runs through the cases in order, so 0.02 right after the dead 0.01 also shows
    // that setting the health brings it back to life. Max still has its default here, at which the
    // amount and the percentage are equal.
    for (const Case c : {Case{150.0f, 100.0f, false}, Case{-5.0f, 0.0f, true}, Case{0.01f, 0.01f, true},
                         Case{0.02f, 0.02f, false}, Case{40.0f, 40.0f, false}}) {
        h->SetCurrent(c.set);
        EXPECT_FLOAT_EQ(h->Percent, c.percent) << c.set;
        EXPECT_EQ(h->IsDead(), c.dead) << c.set;
    }
    std::vector<float> damaged, died;
    h->Damaged.AddListener(engine::EventAction<float>::Lambda([&](float a) { damaged.push_back(a); }));
    h->Died.AddListener(engine::EventAction<float>::Lambda([&](float a) { died.push_back(a); }));
    int restored = 0;
    h->Restored.AddListener(engine::EventAction<>::Lambda([&] { ++restored; }));
    h->Max = 200.0f;
    h->SetCurrent(40.0f);  // 20 %
    // With Max 200, 40 - 30 leaves 10, which is 5 %. The next hit of 15 exceeds that, yet both
    // events carry the whole 15 and not the 10 that was left; the third reaches no listener.
    h->Damage(30.0f);
    EXPECT_FLOAT_EQ(h->Current(), 10.0f);
    h->Damage(15.0f);
    h->Damage(5.0f);  // dead already
    EXPECT_THAT(damaged, ElementsAre(30.0f, 15.0f));
    EXPECT_THAT(died, ElementsAre(15.0f));
    h->Restore();
    EXPECT_FLOAT_EQ(h->Percent, 100.0f);
    EXPECT_EQ(restored, 1);
}

TEST_F(HealthTest, AHitZoneMultipliesIntoTheReceiverAboveAndWithoutOneLogsOnceAndIgnores) {
    Damageable* d = Agent(false);
    GameObject* head = GameObject::Create("Head");
    // The zone sits on a child, so it has to look up the hierarchy for its receiver. 15 * 2 = 30
    // reaches the Damageable, which tells its state 30 and drops to 70.
    head->transform()->SetParent(d->transform());
    auto* zone = head->AddComponent<HitZone>();
    zone->Multiplier = 2.0f;
    engine::Runtime::step();
    zone->Damage(nullptr, 15.0f);
    EXPECT_FLOAT_EQ(d->Health, 70.0f);
    EXPECT_THAT(events, ElementsAre("told 30", "Damaged"));

    // Capturing starts before the loose part exists, so an error from its first frames counts. Two
    // frames and a hit must still give just one message.
    engine::LogCapture log;
    auto* loose = GameObject::Create("Loose part")->AddComponent<HitZone>();
    engine::Runtime::step(2);
    loose->Damage(nullptr, 10.0f);
    EXPECT_FALSE(loose->IsDead());
    const std::vector<std::string> errors = log.messages(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("'Loose part'"));
}

TEST_F(HealthTest, ThePlayersBulletLowersADamageableThroughTheHookAndAPercentHealthByItsMessage) {
    GameObject* body = Box("Body", Vector3(0.0f, 0.0f, 5.0f), Vector3::one);
    auto* d = body->AddComponent<Damageable>();
    auto* h = body->AddComponent<PercentHealth>();
    engine::Runtime::step();
    GameObject* shooter = GameObject::Create("Player");
    GameObject* bullet = GameObject::Create("Bullet");
    // Kept inactive until Damage and Source are set, so the bullet never runs with its defaults.
    // It is left at the origin and the body is 5 ahead of it.
    bullet->SetActive(false);
    auto* b = bullet->AddComponent<fp::fp_BulletImpact>();
    b->Damage = 7.0f;
    b->Source = shooter->transform();
    bullet->SetActive(true);
    engine::LogCapture log;
    engine::Runtime::step();
    // Both healths sit on the same object and each loses 7 once: 100 - 7 = 93. If the hit reached
    // one of them twice, it would show 86.
    EXPECT_FLOAT_EQ(d->Health, 93.0f) << "once, through the hook; Damage is no message of it";
    EXPECT_FLOAT_EQ(h->Current(), 93.0f);
    EXPECT_EQ(log.count(engine::LogType::Error), 0);
    EXPECT_FALSE(fp::fp_AgentHooks::DamageReceiver(shooter, shooter->transform(), 1.0f)) << "no receiver there";
}

class Immune : public engine::MonoBehaviour, public IDamageModifier {
public:
    // Times zero and not a plain 0: a finite hit becomes 0, but infinity * 0 is NaN, which the
    // last check of the next test needs.
    void ModifyDamage(float& amount) override { amount *= 0.0f; }
};

TEST_F(HealthTest, AHitOfNoNumberIsIgnoredAndAnInfiniteOneStillKills) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinite = std::numeric_limits<float>::infinity();
    // Three closures hide the differing types, so one loop can drive all four cases. They hold raw
    // pointers into the scene and are good only while its objects live.
    struct Life {
        std::function<void(float)> hit;
        std::function<float()> left;
        std::function<bool()> dead;
    };
    auto soldier = [](bool oncePerFrame) {
        GameObject* go = GameObject::Create("Soldier");
        auto* h = go->AddComponent<AgentHealth>();
        auto* part = go->AddComponent<AgentDamageReceiver>();
        part->health = h;
        std::function<void(float)> hit = [h](float a) { h->ApplyDamage(a); };
        if (oncePerFrame) hit = [part](float a) { part->DamageUnscaled(a); };
        return Life{hit, [h] { return h->health; }, [h] { return h->IsDead(); }};
    };
    struct Case {
        const char* what;
        std::function<Life()> make;
    } cases[] = {
        {"AgentHealth", [&] { return soldier(false); }},
        {"AgentHealth, once a frame: no number takes no frame's hit", [&] { return soldier(true); }},
        {"Damageable",
         [this] {
             Damageable* d = Agent(false);
             return Life{[d](float a) { d->Damage(nullptr, a); }, [d] { return d->Health; }, [d] { return d->IsDead(); }};
         }},
        {"PercentHealth",
         [] {
             auto* p = GameObject::Create("Creature")->AddComponent<PercentHealth>();
             return Life{[p](float a) { p->Damage(a); }, [p] { return p->Current(); }, [p] { return p->IsDead(); }};
         }},
    };
    for (const Case& c : cases) {
        Life life = c.make();
        const float before = life.left();
        // No frame passes between this hit and the 1000 below. In the once-a-frame case a NaN that
        // used up the frame's hit would make the lethal one miss, and a NaN stored in the health
        // would fail the comparison, as NaN equals nothing.
        life.hit(kNaN);
        EXPECT_FLOAT_EQ(life.left(), before) << c.what;
        EXPECT_FALSE(life.dead()) << c.what;
        life.hit(1000.0f);
        EXPECT_TRUE(life.dead()) << c.what << ": a later lethal hit still kills";
        Life fresh = c.make();
        fresh.hit(kInfinite);
        EXPECT_TRUE(fresh.dead()) << c.what << ": an infinite hit kills";
    }

    // An immunity turns an infinite hit into no number: the hit is ignored, not taken.
    Damageable* immune = Agent(false);
    // Added after the agent has woken, so the Damageable has to find modifiers when the hit comes.
    // The infinite hit turns to NaN there, so the check for no number has to follow the modifiers
    // too.
    immune->gameObject()->AddComponent<Immune>();
    immune->Damage(nullptr, kInfinite);
    EXPECT_FLOAT_EQ(immune->Health, 100.0f);
    EXPECT_FALSE(immune->IsDead());
}

}  // namespace
}  // namespace ai::testing
