// Health and the body-part receivers: the two shield modes and the break line, regrowth, the
// inspector fix of a negative shield, multipliers and the once-per-frame entry, the ragdoll, and
// a single death for two lethal hits in a frame. The voice: weighted choice, chance, an empty set,
// the blocking of a line for its length, and the noise emitter.

#include <vector>

#include <gtest/gtest.h>

#include "ai/tactical/AgentHealth.h"
#include "ai/tactical/AgentNames.h"
#include "ai/tactical/AgentVoice.h"
#include "ai/tactical/tests/TacticalFakes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"

namespace ai::testing {
namespace {

using engine::Vector3;

// Shared set-up for the health tests. Soldierly replaces `soldier` and `voice` on each call, and
// Part attaches to the current soldier, so parts must be made after the soldier they belong to.
class AgentHealthTest : public TacticalTest {
protected:
    void SetUp() override {
        TacticalTest::SetUp();
        engine::Runtime::setFrameDelta(1.0f / 60.0f);
        engine::Random::InitState(58);
        breakLine = engine::AudioClip::Create("break", 0.2f);
    }
    // A soldier whose voice always plays its shield-break line; `configure` runs before it wakes.
    AgentHealth* Soldierly(void (*configure)(AgentHealth&) = nullptr) {
        // All components and `configure` come before Wake, because start-up derives values from
        // the fields, such as maxShield from shield. The audio source is required too: a voice
        // without one stays silent.
        soldier = MakeSoldier();
        soldier.object->AddComponent<engine::AudioSource>();
        voice = soldier.object->AddComponent<AgentVoice>();
        voice->shieldBreakChance = 1.0f;
        voice->shieldBreakSounds = {{breakLine, 1}};
        // A pain line would block the voice for its length and could swallow the break line that
        // the tests count.
        voice->painChance = 0.0f;
        auto* health = soldier.object->AddComponent<AgentHealth>();
        health->agent = soldier.core;
        if (configure) configure(*health);
        Wake(soldier);
        engine::Runtime::step();
        return health;
    }
    // Counts plays by clip name since the log was last cleared, over all soldiers.
    static int BreakLines() { return static_cast<int>(engine::AudioLog::ForClip("break").size()); }
    // A body part under the soldier carrying a receiver.
    AgentDamageReceiver* Part(AgentHealth* health, float multiplier) {
        // `health` may be null, which makes a receiver that belongs to nobody. The part is a child
        // of the soldier either way.
        engine::GameObject* part = engine::GameObject::Create("part");
        part->transform()->SetParent(soldier.object->transform());
        auto* receiver = part->AddComponent<AgentDamageReceiver>();
        receiver->health = health;
        receiver->damageMultiplier = multiplier;
        return receiver;
    }

    Soldier soldier;
    AgentVoice* voice = nullptr;
    engine::AudioClip* breakLine = nullptr;
};

TEST_F(AgentHealthTest, AHitBeyondAPlainShieldTakesTheFullHitAndBreaksItAudiblyOnlyInCover) {
    for (const bool covered : {false, true}) {
        // Each pass makes a new soldier and starts from an empty log, so the count belongs to that
        // pass alone.
        engine::AudioLog::Clear();
        AgentHealth* health = Soldierly();
        soldier.core->AlwaysCovered = covered;
        // The shield starts at 25 and health at 100. The hit of 30 is not reduced by the shield:
        // health loses all 30 and ends at 70, not 95, while the shield drops to 0.
        health->ApplyDamage(30.0f);
        EXPECT_FLOAT_EQ(health->health, 70.0f);
        EXPECT_FLOAT_EQ(health->shield, 0.0f);
        EXPECT_FALSE(soldier.core->Unharmed);
        EXPECT_EQ(BreakLines(), covered ? 1 : 0) << "covered " << covered;
    }
}

TEST_F(AgentHealthTest, AfterFiveQuietSecondsTheShieldRegrowsTenASecondAndTheSoldierIsUnharmedAgain) {
    AgentHealth* health = Soldierly();
    health->ApplyDamage(30.0f);
    // Just short of the 5 s of quiet that regrowth waits for.
    engine::Runtime::runFor(4.9f);
    EXPECT_FLOAT_EQ(health->shield, 0.0f);
    // Now 6 s after the hit, so regrowth has run for 1 s at 10 a second. The tolerance of 0.5
    // covers three frames of growth.
    engine::Runtime::runFor(1.1f);
    EXPECT_NEAR(health->shield, 10.0f, 0.5f);
    EXPECT_FALSE(soldier.core->Unharmed);
    // At 7.6 s, 2.6 s of regrowth would give 26, so the value is capped at the maximum of 25.
    // Unharmed comes back only with the full shield, though health is still 70.
    engine::Runtime::runFor(1.6f);
    EXPECT_FLOAT_EQ(health->shield, 25.0f);
    EXPECT_TRUE(soldier.core->Unharmed);
    EXPECT_FLOAT_EQ(health->health, 70.0f) << "health does not regrow";
}

TEST_F(AgentHealthTest, AnAbsorbingShieldTakesHitsFirstAndANegativeShieldBecomesATenth) {
    AgentHealth* health = Soldierly([](AgentHealth& h) { h.shieldAbsorbs = true; });
    // The shield covers the whole hit, 25 - 20 = 5, so the soldier still counts as unharmed.
    health->ApplyDamage(20.0f);
    EXPECT_FLOAT_EQ(health->health, 100.0f);
    EXPECT_FLOAT_EQ(health->shield, 5.0f);
    EXPECT_TRUE(soldier.core->Unharmed);
    // The remaining 5 points of shield absorb part of the hit and the other 15 reach health: 100 -
    // 15 = 85.
    health->ApplyDamage(20.0f);
    EXPECT_FLOAT_EQ(health->health, 85.0f);
    EXPECT_FLOAT_EQ(health->shield, 0.0f);
    EXPECT_FALSE(soldier.core->Unharmed);

    struct Case {
        float inspector, shield;
    };
    // A shield of -1 becomes 0.1 on waking, while 0 is left alone and means no shield. The maximum
    // follows the corrected value.
    for (const Case c : {Case{-1.0f, 0.1f}, Case{0.0f, 0.0f}}) {
        // Static because `configure` is a plain function pointer: a lambda that captures cannot
        // convert to one, but a static local can be used without capture.
        static float value;
        value = c.inspector;
        AgentHealth* fixed = Soldierly([](AgentHealth& h) { h.shield = value; });
        EXPECT_FLOAT_EQ(fixed->shield, c.shield);
        EXPECT_FLOAT_EQ(fixed->maxShield, c.shield);
    }
}

TEST_F(AgentHealthTest, ReceiversScaleTheirDamageButTheUnscaledEntryCountsOncePerFrame) {
    // Without a shield the numbers below show the receivers' arithmetic alone.
    AgentHealth* health = Soldierly([](AgentHealth& h) { h.shield = 0.0f; });
    AgentDamageReceiver* head = Part(health, 2.0f);
    // Goes through the message name rather than a direct call, which also checks that the receiver
    // answers to it. With a multiplier of 2, the 10 becomes 20 both in health and in the tally.
    head->gameObject()->SendMessage(names::kDamage, engine::reflection::Value(10.0f));
    EXPECT_FLOAT_EQ(health->health, 80.0f);
    EXPECT_FLOAT_EQ(head->recentDamage, 20.0f);
    engine::Runtime::step();
    EXPECT_FLOAT_EQ(head->recentDamage, 0.0f) << "the tally lasts one frame";

    head->DamageUnscaled(10.0f);
    // Same frame as the call above, so only one of the two tens counts: 80 - 10 = 70. The step
    // that follows opens a new frame and the next hit is taken.
    head->DamageUnscaled(10.0f);
    EXPECT_FLOAT_EQ(health->health, 70.0f) << "no multiplier, and the second hit of the frame is ignored";
    engine::Runtime::step();
    head->DamageUnscaled(10.0f);
    EXPECT_FLOAT_EQ(health->health, 60.0f) << "a new frame";
    // With the limit off, both fives count in one frame: 60 - 10 = 50.
    head->oncePerFrame = false;
    head->DamageUnscaled(5.0f);
    head->DamageUnscaled(5.0f);
    EXPECT_FLOAT_EQ(health->health, 50.0f);

    auto* body = head->gameObject()->AddComponent<engine::Rigidbody>();
    // Gravity is off so that the push is the only thing moving the body.
    body->setUseGravity(false);
    head->body = body;
    // The damage is scaled like an ordinary hit, 1 x 2 = 2, leaving 48. The push comes later,
    // hence the steps before the velocity is read.
    head->DamageWithForce(1.0f, 3.0f, Vector3::right);
    EXPECT_FLOAT_EQ(health->health, 48.0f);
    engine::Runtime::step(3);
    EXPECT_GT(body->velocity().x, 0.0f) << "pushed a frame later";

    // Sits under the same soldier but has no health link, so any change to the soldier's health
    // would mean the receiver found it by another way.
    AgentDamageReceiver* loose = Part(nullptr, 1.0f);
    loose->Damage(50.0f);
    loose->DamageUnscaled(50.0f);
    EXPECT_FLOAT_EQ(health->health, 48.0f) << "a receiver without health ignores damage";
}

TEST_F(AgentHealthTest, DeathFreesTheRagdollAndTwoLethalHitsInAFrameReportOneDeath) {
    // On an object of its own, so it outlives the soldier and its reports can still be read after
    // the soldier is gone.
    auto* spawner = engine::GameObject::Create("spawner")->AddComponent<MessageReceiver>();
    std::vector<engine::Rigidbody*> bones;
    std::vector<engine::Collider*> colliders;
    AgentHealth* health = Soldierly();
    auto* listener = soldier.object->AddComponent<MessageReceiver>();
    soldier.core->SetSpawner(spawner);
    // The bones start in the living pose's state, kinematic with colliders off, and are not
    // children of the soldier, so they remain valid after its object is destroyed.
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* bone = engine::GameObject::Create("bone");
        auto* rb = bone->AddComponent<engine::Rigidbody>();
        rb->setIsKinematic(true);
        auto* collider = bone->AddComponent<engine::BoxCollider>();
        collider->setEnabled(false);
        health->ragdollBodies.push_back(rb);
        health->ragdollColliders.push_back(collider);
        bones.push_back(rb);
        colliders.push_back(collider);
    }
    auto* stopped = soldier.object->AddComponent<CountingBehaviour>();
    health->deathDisabledA = stopped;

    AgentDamageReceiver* head = Part(health, 2.0f);
    AgentDamageReceiver* chest = Part(health, 1.0f);
    // Doubled to 200, this takes health from 100 to -100. The chest hit and the unscaled hit
    // arrive in the same frame after death and must change nothing.
    head->Damage(100.0f);
    chest->Damage(150.0f);
    head->DamageUnscaled(10.0f);
    EXPECT_TRUE(health->IsDead());
    EXPECT_FLOAT_EQ(health->health, -100.0f) << "later hits are ignored";
    for (engine::Rigidbody* rb : bones) EXPECT_FALSE(rb->isKinematic());
    for (engine::Collider* c : colliders) EXPECT_TRUE(c->enabled());
    EXPECT_FALSE(stopped->enabled());
    EXPECT_FALSE(health->enabled());
    // Read before the next step, since the listener is a component of the soldier's object and
    // goes with it.
    EXPECT_EQ(listener->deaths, 1);
    EXPECT_EQ(spawner->reports, 1);
    // A Ref turns false once its object is destroyed, where a raw pointer would dangle.
    engine::Ref<engine::GameObject> gone = soldier.object;
    engine::Runtime::step();
    EXPECT_FALSE(gone) << "the soldier's own object goes";
    EXPECT_EQ(spawner->reports, 1);
}

class VoiceTest : public TacticalTest {
protected:
    void SetUp() override {
        TacticalTest::SetUp();
        engine::Runtime::setFrameDelta(1.0f / 60.0f);
        engine::Random::InitState(58);
        engine::GameObject* go = engine::GameObject::Create("voice");
        go->AddComponent<engine::AudioSource>();
        voice = go->AddComponent<AgentVoice>();
        // Shorter than a frame of about 0.017 s, so one step is enough to end a line and free the
        // voice for the next.
        a = engine::AudioClip::Create("a", 0.001f);
        b = engine::AudioClip::Create("b", 0.001f);
    }
    AgentVoice* voice = nullptr;
    engine::AudioClip* a = nullptr;
    engine::AudioClip* b = nullptr;
};

TEST_F(VoiceTest, WeightsOneAndThreePlayTheFirstAQuarterOfTheTime) {
    const std::vector<AgentVoice::WeightedClip> set = {{a, 1}, {b, 3}};
    int first = 0, second = 0;
    for (int i = 0; i < 4000; ++i) {
        engine::AudioClip* played = voice->Play(1.0f, set);
        // Adds 1 when the comparison holds and 0 otherwise. The two counts must add up to 4000, so
        // a blocked or skipped play would show as a shortfall.
        first += played == a;
        second += played == b;
        engine::Runtime::step();  // past the line's length
    }
    EXPECT_EQ(first + second, 4000);
    // The expected share is 1 / (1 + 3). The tolerance allows 100 plays either way around the
    // expected 1000.
    EXPECT_NEAR(first / 4000.0, 0.25, 0.025);
    EXPECT_EQ(engine::AudioLog::ForClip("a")[0].kind, engine::AudioPlayKind::PlayClipAtPoint);
}

TEST_F(VoiceTest, NoChanceNoClipsOrNoSourceNeverPlayAndALineBlocksTheNextForItsLength) {
    const std::vector<AgentVoice::WeightedClip> set = {{a, 1}};
    // Zero and negative weights cannot be chosen, so a set holding only such clips behaves like an
    // empty one even at a chance of 1.
    const std::vector<AgentVoice::WeightedClip> weightless = {{a, 0}, {b, -2}};
    // No frame passes between the tries: a try that plays nothing must not block the voice either.
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(voice->Play(0.0f, set), nullptr);
        EXPECT_EQ(voice->Play(1.0f, {}), nullptr);
        EXPECT_EQ(voice->Play(1.0f, weightless), nullptr);
    }
    voice->voiceEnabled = false;
    EXPECT_EQ(voice->Play(1.0f, set), nullptr);
    voice->voiceEnabled = true;

    engine::AudioClip* line = engine::AudioClip::Create("line", 2.0f);
    voice->reloadChance = 1.0f;
    voice->reloadSounds = {{line, 1}};
    voice->PlayReload();
    ASSERT_EQ(engine::AudioLog::ForClip("line").size(), 1u);
    // Still inside the 2 s line, so the second request is dropped and not queued. After 0.15 s
    // more, at 2.05 s, a new request plays.
    engine::Runtime::runFor(1.9f);
    voice->PlayReload();
    EXPECT_EQ(engine::AudioLog::ForClip("line").size(), 1u) << "still speaking";
    engine::Runtime::runFor(0.15f);
    voice->PlayReload();
    EXPECT_EQ(engine::AudioLog::ForClip("line").size(), 2u);

    engine::Object::DestroyImmediate(voice->GetComponent<engine::AudioSource>());
    // Lets the second line run out first, so the silence can only come from the missing source and
    // not from the block.
    engine::Runtime::runFor(2.1f);
    voice->PlayReload();
    EXPECT_EQ(engine::AudioLog::ForClip("line").size(), 2u) << "no source, no voice";
}

TEST_F(VoiceTest, ANoiseEmitterAlertsItsTeamsWithinItsRadius) {
    // The object stays inactive until its position and team are set, so the perception component
    // wakes with its final values.
    auto Listener = [](int team, Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create("listener");
        go->SetActive(false);
        go->transform()->setPosition(at);
        auto* p = go->AddComponent<FakePerception>();
        p->team = team;
        go->SetActive(true);
        return p;
    };
    FakePerception* near = Listener(1, Vector3(39, 0, 0));
    FakePerception* far = Listener(1, Vector3(41, 0, 0));
    FakePerception* other = Listener(2, Vector3(1, 0, 0));
    // At the origin with its default radius, which the listeners at 39 m and 41 m bracket. The one
    // on team 2 stands only 1 m away and is left out for its team alone.
    auto* emitter = engine::GameObject::Create("emitter")->AddComponent<AgentNoiseEmitter>();
    emitter->teams = {1};
    emitter->gameObject()->SendMessage(names::kMakeNoise);
    // What a listener stores is the place of the noise, here the emitter's origin, not its own
    // position.
    EXPECT_EQ(near->heard, std::vector<Vector3>{Vector3::zero});
    EXPECT_TRUE(far->heard.empty());
    EXPECT_TRUE(other->heard.empty());
}

}  // namespace
}  // namespace ai::testing
