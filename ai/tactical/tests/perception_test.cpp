// The perception: view cone and all-round looks, remembering and forgetting, the target choice
// by weighted distance, the random fallback, hearing with its cooldown, and a target without a
// core (the player's form).

#include <vector>

#include <gtest/gtest.h>

#include "ai/tactical/AgentGun.h"
#include "ai/tactical/AgentHealth.h"
#include "ai/tactical/tests/TacticalFakes.h"
#include "engine/log/Debug.h"
#include "engine/log/DebugDrawLog.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/runtime/Runtime.h"

namespace ai::testing {
namespace {

using engine::Vector3;

// Puts one soldier with a real perception at the origin, places targets of team 2 around it, and
// checks what it knows, whom it picks and what reaches the agent's core. The registry offers
// targets as candidates, Scan turns those in sight into known targets and settles on one, and
// ChooseTarget makes the choice again from what is known, or at random when nothing is. SetUp
// fills in the teams before waking the soldier and then runs a frame, so a test starts from a
// registered soldier. Sight and choice are tested by calling Scan or ChooseTarget directly,
// hearing by letting frames run.
class PerceptionTest : public TacticalTest {
protected:
    void SetUp() override {
        TacticalTest::SetUp();
        engine::Runtime::setFrameDelta(1.0f / 60.0f);
        // Set before the soldier wakes, because a perception takes its sight mask from the
        // registry as it registers. With only the wall layer in the mask, one target cannot hide
        // another.
        registry->SightLayers = 1 << kWallLayer;
        soldier = MakeSoldier();
        eyes = soldier.object->AddComponent<AgentPerception>();
        eyes->agent = soldier.core;
        eyes->team = 1;
        eyes->enemyTeams = {2};
        eyes->allyTeams = {1};
        Wake(soldier);
        engine::Runtime::step();
    }

    // A target of team 2 without a core, as the player joins.
    static AgentPerception* Enemy(Vector3 at, float weight = 1.0f) {
        engine::GameObject* go = engine::GameObject::Create("enemy");
        // Inactive while it is filled in: activation registers the target, and the registry would
        // otherwise file it under the default team.
        go->SetActive(false);
        go->transform()->setPosition(at);
        auto* p = go->AddComponent<AgentPerception>();
        p->team = 2;
        p->targetWeight = weight;
        go->SetActive(true);
        return p;
    }
    bool Knows(const AgentPerception* target) const {
        // Compares registry ids, which are not reused, so a record left from a destroyed target
        // cannot pass for a newer one.
        for (const RegisteredTarget& t : eyes->knownTargets)
            if (t.Id == target->registryId) return true;
        return false;
    }
    // Clears the three containers together, so no trace of an earlier case decides the next one.
    // The current target and the alert flags stay as they were; a test that checks those has to
    // reset them itself.
    void ForgetAll() {
        eyes->knownTargets.clear();
        eyes->knownIds.clear();
        eyes->lastKnownPositions.clear();
    }
    // Direction `degrees` to the right of the soldier's forward (+z), 10 m away.
    static Vector3 At(float degrees) {
        return engine::Quaternion::AngleAxis(degrees, Vector3::up) * Vector3(0, 0, 10);
    }

    Soldier soldier;
    AgentPerception* eyes = nullptr;
};

TEST_F(PerceptionTest, TheViewConeHasA65DegreeHalfAngleAndALookRoundOrAHitSeesBehind) {
    AgentPerception* enemy = Enemy(At(0));
    struct Case {
        float degrees;
        bool allRound;
        bool seen;
    };
    // 64 and 66 degrees bracket the half angle of 65, -64 shows that the cone reaches as far to
    // the left, and the two cases at 180 differ only in the all-round flag.
    for (const Case c : {Case{64, false, true}, Case{66, false, false}, Case{180, false, false},
                         Case{180, true, true}, Case{-64, false, true}}) {
        // Needed in each round: a known target is remembered after it leaves the cone, so the one
        // seen at 64 degrees would still be known at 66.
        ForgetAll();
        enemy->transform()->setPosition(At(c.degrees));
        eyes->Scan(c.allRound);
        EXPECT_EQ(Knows(enemy), c.seen) << c.degrees << " degrees, all round " << c.allRound;
    }

    // Shot from behind: the hit wakes the perception with the view cone ignored.
    ForgetAll();
    // The scans above have already raised both flags; lowered here, they can only be raised again
    // by the hit.
    soldier.core->Alerted = false;
    eyes->alert = false;
    enemy->transform()->setPosition(At(180));
    auto* health = soldier.object->AddComponent<AgentHealth>();
    // The damage reaches the perception through this link, so it is set before the hit. The test
    // calls no Scan here: an enemy at 180 degrees can become known only through ApplyDamage.
    health->perception = eyes;
    health->ApplyDamage(1.0f);
    EXPECT_TRUE(Knows(enemy));
    EXPECT_TRUE(soldier.core->Alerted);
    EXPECT_EQ(soldier.core->Target.get(), enemy->transform());

    // A wall blocks the line, all round or not.
    ForgetAll();
    // Stands at (0, 0, -5), halfway to the enemy, and is 20 m wide, so it crosses the line of
    // sight.
    MakeWall(At(180) * 0.5f, Vector3(20, 4, 0.2f));
    eyes->Scan(true);
    EXPECT_FALSE(Knows(enemy));
}

TEST_F(PerceptionTest, TheDrawnViewConeIsThreeGreenLinesOf20MetresAtThreeAngles) {
    eyes->drawViewCone = true;
    // Drops what earlier frames drew, so the count of three belongs to this one scan.
    engine::DebugDrawLog::Clear();
    eyes->Scan(false);
    const auto lines = engine::DebugDrawLog::OfKind(engine::DebugDrawKind::DebugLine);
    ASSERT_EQ(lines.size(), 3u);
    for (const float degrees : {0.0f, 65.0f, -65.0f}) {
        // The expected ends are world positions measured from the origin, so the check relies on
        // the soldier standing there. For 65 degrees the end is about (18.1, 0, 8.5). The lines
        // may come in any order, and the tolerance absorbs the rounding of the rotation.
        const Vector3 end = engine::Quaternion::AngleAxis(degrees, Vector3::up) * Vector3(0, 0, 20);
        bool found = false;
        for (const engine::DebugDrawRecord& line : lines)
            found = found || ((line.to - end).magnitude() < 1e-3f && line.color == engine::Color::green);
        EXPECT_TRUE(found) << degrees;
    }
}

TEST_F(PerceptionTest, AHiddenTargetStaysTheTargetUntilItIs35MetresFromWhereItWasLastSeen) {
    AgentPerception* enemy = Enemy(Vector3(0, 0, 10));
    eyes->Scan(false);
    ASSERT_EQ(eyes->currentTarget.Id, enemy->registryId);
    EXPECT_TRUE(eyes->alert);
    EXPECT_TRUE(eyes->canHear) << "its own alert to its team is no noise to itself";
    // Gives a reaction to noise time to reach the core; checked at once, the next line would prove
    // little.
    engine::Runtime::runFor(0.2f);
    EXPECT_EQ(soldier.core->NoisePosition, Vector3::zero) << "and sends it to investigate nothing";
    EXPECT_EQ(soldier.core->Target.get(), enemy->transform());

    MakeWall(Vector3(0, 0, 5), Vector3(200, 4, 0.2f));
    // The enemy moves along x only, so x is its distance from the last sighting at (0, 0, 10). At
    // 34.9 it is already about 36.3 m from the soldier and still remembered: the limit is not
    // measured from the soldier.
    for (const float x : {20.0f, 34.9f}) {
        enemy->transform()->setPosition(Vector3(x, 0, 10));
        eyes->ChooseTarget();
        EXPECT_EQ(eyes->currentTarget.Id, enemy->registryId) << x;
        EXPECT_TRUE(Knows(enemy)) << x << " m from where it was last seen";
        EXPECT_TRUE(eyes->alert);
    }
    // Only 0.6 m further than the last step. It is forgotten because the distance still counts
    // from the sighting at (0, 0, 10), which the moves behind the wall did not update.
    enemy->transform()->setPosition(Vector3(35.5f, 0, 10));
    eyes->ChooseTarget();
    EXPECT_FALSE(Knows(enemy)) << "more than 35 m away: forgotten";
    EXPECT_FALSE(eyes->alert);
    EXPECT_FALSE(soldier.core->Alerted) << "the agent lost its target";
}

TEST_F(PerceptionTest, VisibleTargetsRankByDistanceOverWeightAndAZeroWeightRanksLast) {
    struct Case {
        float first, second;
        int winner;
    };
    // The lowest distance over weight wins: with weights 1 and 2 the scores are 10 / 1 = 10 and 10
    // / 2 = 5, so the second is chosen. A weight of zero loses to a positive one, and two zeros
    // leave the first registered as the choice.
    for (const Case c : {Case{1, 2, 1}, Case{2, 1, 0}, Case{0, 2, 1}, Case{2, 0, 0}, Case{0, 0, 0}}) {
        ForgetAll();
        AgentPerception* a = Enemy(Vector3(-6, 0, 8), c.first);  // both 10 m away
        AgentPerception* b = Enemy(Vector3(6, 0, 8), c.second);
        eyes->Scan(false);
        ASSERT_TRUE(Knows(a) && Knows(b));
        EXPECT_EQ(eyes->currentTarget.Id, (c.winner == 0 ? a : b)->registryId)
            << "weights " << c.first << " and " << c.second;
        // Destroyed at once, so that the next round's scan is offered its own pair only.
        engine::Object::DestroyImmediate(a->gameObject());
        engine::Object::DestroyImmediate(b->gameObject());
    }
}

TEST_F(PerceptionTest, WithOnlyHiddenTargetsKnownTheLastOfTheListIsChosen) {
    AgentPerception* near = Enemy(Vector3(0, 0, 10));
    Enemy(Vector3(3, 0, 10));
    AgentPerception* far = Enemy(Vector3(-3, 0, 30));
    eyes->Scan(false);
    ASSERT_EQ(eyes->knownTargets.size(), 3u);
    // In sight and with equal weights the nearest wins: 10 m against about 10.4 and 30.1. The wall
    // then hides all three without moving them, so they stay known and only the rule of choice
    // changes.
    EXPECT_EQ(eyes->currentTarget.Id, near->registryId);
    MakeWall(Vector3(0, 0, 5), Vector3(200, 4, 0.2f));
    eyes->ChooseTarget();
    EXPECT_EQ(eyes->currentTarget.Id, far->registryId) << "the last, whatever the distances";
}

TEST_F(PerceptionTest, ARandomFallbackAlertsNoAllyAndCanDrawEveryCandidate) {
    engine::GameObject* allyObject = engine::GameObject::Create("ally");
    allyObject->SetActive(false);
    allyObject->transform()->setPosition(Vector3(2, 0, 0));
    auto* ally = allyObject->AddComponent<FakePerception>();
    ally->team = 1;
    allyObject->SetActive(true);

    // Built before the enemies exist, so neither is ever sighted. The known list stays empty,
    // which is what makes ChooseTarget draw at random from the candidates.
    MakeWall(Vector3(0, 0, 5), Vector3(200, 4, 0.2f));
    AgentPerception* first = Enemy(Vector3(0, 0, 10));
    AgentPerception* last = Enemy(Vector3(5, 0, 10));
    // A fixed seed keeps the counts the same from run to run. An even draw gives each enemy about
    // 100 of 200, so the bound of 60 leaves wide room for chance, while a range that stops short
    // of the last candidate would give it 0.
    engine::Random::InitState(58);
    int drawn[2] = {0, 0};
    for (int i = 0; i < 200; ++i) {
        eyes->ChooseTarget();
        ASSERT_TRUE(eyes->knownTargets.empty());
        if (eyes->currentTarget.Id == first->registryId) ++drawn[0];
        if (eyes->currentTarget.Id == last->registryId) ++drawn[1];
    }
    EXPECT_EQ(drawn[0] + drawn[1], 200);
    EXPECT_GT(drawn[0], 60);
    EXPECT_GT(drawn[1], 60) << "the last candidate is drawn too";
    EXPECT_TRUE(ally->heard.empty()) << "a random choice alerts no ally";
    EXPECT_EQ(soldier.core->Target.get(), eyes->currentTarget.Transform.get());

    // A sighted choice does alert the allies within 50 m, at the target.
    engine::Object::DestroyImmediate(engine::GameObject::Find("wall"));
    // With the wall gone both enemies are in view, so the choice now comes from a sighting. The
    // ally is told the target's position, not the soldier's.
    eyes->Scan(false);
    ASSERT_FALSE(ally->heard.empty());
    EXPECT_EQ(ally->heard.back(), eyes->currentTarget.Transform->position());
}

TEST_F(PerceptionTest, OnlyTheFirstOfTwoNoisesWithin15SecondsIsHeard) {
    registry->AlertAgentsInRadius(Vector3(3, 0, 0), 50.0f);
    engine::Runtime::runFor(0.2f);
    EXPECT_EQ(soldier.core->NoisePosition, Vector3(3, 0, 0));
    EXPECT_FLOAT_EQ(soldier.mover->speed, soldier.core->InvestigateSpeed);
    EXPECT_FALSE(eyes->canHear);

    registry->AlertAgentsInRadius(Vector3(-3, 0, 0), 50.0f);
    engine::Runtime::runFor(14.5f);
    EXPECT_EQ(soldier.core->NoisePosition, Vector3(3, 0, 0)) << "deaf for 15 s";
    // Adds up to 0.2 + 14.5 + 0.4 = 15.1 s since the first noise, just past the cooldown; the
    // check before it was made at 14.7 s.
    engine::Runtime::runFor(0.4f);
    ASSERT_TRUE(eyes->canHear);
    registry->AlertAgentsInRadius(Vector3(0, 0, -3), 50.0f);
    engine::Runtime::runFor(0.2f);
    EXPECT_EQ(soldier.core->NoisePosition, Vector3(0, 0, -3));
}

TEST_F(PerceptionTest, ATargetWithoutACoreIsRegisteredAndSeenAtItsChestButNeverScans) {
    engine::GameObject* player = engine::GameObject::Create("player");
    player->SetActive(false);
    player->transform()->setPosition(Vector3(0, 0, 10));
    engine::GameObject* chest = engine::GameObject::Create("chest");
    chest->transform()->SetParent(player->transform());
    chest->transform()->setLocalPosition(Vector3(0, 1.4f, 0));
    auto* self = player->AddComponent<AgentPerception>();
    self->team = 2;
    self->enemyTeams = {1};
    self->eye = chest->transform();
    // Set before activation, since the record's transform is taken from the aim point: others look
    // and aim at the chest and not at the object's origin.
    self->aimPoint = chest->transform();
    player->SetActive(true);

    ASSERT_GT(self->registryId, 0);
    const std::vector<RegisteredTarget> records = registry->GetTargetsOfTeams(std::vector<int>{2});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Transform.get(), chest->transform());
    EXPECT_EQ(self->candidates.size(), 1u) << "it is offered the soldier";

    engine::LogCapture log;  // the gun has nothing to fire and says so every frame
    auto* gun = soldier.object->AddComponent<AgentGun>();
    soldier.core->Gun = gun;
    // No scan is called by hand: within these 3 s the soldier's own updates must find the player
    // and pass the sight point on to the gun.
    engine::Runtime::runFor(3.0f);
    EXPECT_TRUE(self->knownTargets.empty()) << "never scans";
    EXPECT_EQ(eyes->currentTarget.Id, self->registryId) << "the soldier's own scan found it";
    EXPECT_EQ(gun->targetSightPoint.get(), chest->transform());
}

TEST_F(PerceptionTest, ASoldierThatWokeBeforeTheRegistryRegistersWhenTheRegistryWakes) {
    engine::Object::DestroyImmediate(registry->gameObject());
    ASSERT_EQ(AgentTargetRegistry::Instance(), nullptr);
    // Opened before the target wakes, because the warning is logged during that wake.
    engine::LogCapture log;
    AgentPerception* early = Enemy(At(0));
    EXPECT_EQ(early->registryId, 0);
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "it registers when one wakes"));

    // The scene's registry wakes after it: the soldier joins with its team and the sight mask.
    engine::GameObject* host = engine::GameObject::Create("registry 2");
    // Kept inactive until the sight layers are set: waiting perceptions are registered while the
    // registry wakes and receive the mask at that moment.
    host->SetActive(false);
    auto* late = host->AddComponent<AgentTargetRegistry>();
    late->SightLayers = 1 << kWallLayer;
    host->SetActive(true);
    EXPECT_GT(early->registryId, 0);
    EXPECT_EQ(early->sightMask, 1 << kWallLayer);
    // A second perception shows that the late record is really in the registry's queries, beyond
    // the id that was handed out.
    engine::GameObject* go = engine::GameObject::Create("watcher");
    go->SetActive(false);
    auto* watcher = go->AddComponent<AgentPerception>();
    watcher->team = 1;
    watcher->enemyTeams = {2};
    go->SetActive(true);
    ASSERT_EQ(watcher->candidates.size(), 1u) << "it is offered as an enemy";
    EXPECT_EQ(watcher->candidates[0].Owner.get(), early);

    // It joined once: the next registry to wake does not take it again.
    auto* third = engine::GameObject::Create("registry 3")->AddComponent<AgentTargetRegistry>();
    EXPECT_TRUE(third->Targets.empty());
}

}  // namespace
}  // namespace ai::testing
