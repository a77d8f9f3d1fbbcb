// The target registry: ids, team and radius queries, the alive rule, alerts, claims, markers,
// cover nodes and the bullets' alert hook.

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "ai/tactical/AgentNames.h"
#include "ai/tactical/CoverNode.h"
#include "ai/tactical/OffMeshLinkMarker.h"
#include "ai/tactical/tests/TacticalFakes.h"
#include "combat/impacts/fp_AgentHooks.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Runtime.h"

namespace ai::testing {
namespace {

using engine::Vector3;

// Checks the target registry from two sides: what its queries answer, and what it pushes to the
// owners of its records. Add creates fake perceptions that register themselves on waking and keep
// the enemy lists and noises they are given. Ids are handed out in order of registration, so the
// expected results are written as plain id lists. Death is played by a negative target weight set
// directly on the owner, which the registry is not told about. Some tests wake a second registry,
// which then takes over as the instance.
class RegistryTest : public TacticalTest {
protected:
    FakePerception* Add(int team, Vector3 position, std::vector<int> enemies = {}) {
        engine::GameObject* go = engine::GameObject::Create("target");
        // Team, position and enemies go in while the object is inactive, because activation
        // registers it and the registry hands out enemy lists at once.
        go->SetActive(false);
        go->transform()->setPosition(position);
        auto* p = go->AddComponent<FakePerception>();
        p->team = team;
        p->enemyTeams = std::move(enemies);
        go->SetActive(true);  // registers itself
        return p;
    }
    // Keeps the order of the records, so comparing the results checks the order as well as the
    // members.
    static std::vector<int> Ids(const std::vector<RegisteredTarget>& records) {
        std::vector<int> ids;
        for (const RegisteredTarget& r : records) ids.push_back(r.Id);
        return ids;
    }
};

TEST_F(RegistryTest, IdsStartAtOneAndAreNeverReused) {
    EXPECT_EQ(Add(1, Vector3::zero)->registryId, 1);
    FakePerception* second = Add(1, Vector3::zero);
    EXPECT_EQ(Add(1, Vector3::zero)->registryId, 3);
    // Takes id 2 out of 1, 2, 3. The next target gets 4 and not the free 2, so an id kept after
    // its target left never points to another one.
    registry->Unregister(second->registryId);
    registry->Unregister(99);  // unknown: nothing changes
    EXPECT_EQ(Ids(registry->GetAllTargets()), (std::vector<int>{1, 3}));
    EXPECT_EQ(Add(1, Vector3::zero)->registryId, 4);
}

TEST_F(RegistryTest, EveryChangeRefreshesEachOwnersLiveEnemies) {
    FakePerception* soldier = Add(1, Vector3::zero, {2});
    FakePerception* player = Add(2, Vector3(10, 0, 0), {1});
    EXPECT_EQ(Ids(soldier->candidates), (std::vector<int>{2}));
    EXPECT_EQ(Ids(player->candidates), (std::vector<int>{1}));
    // From here three of the four changes send the soldier a list: the ally joining, the
    // refreshing SetTeam and the Unregister. The SetTeam called with false sends none, hence
    // before + 3.
    const int before = soldier->enemyLists;

    FakePerception* ally = Add(2, Vector3(5, 0, 0));
    EXPECT_EQ(Ids(soldier->candidates), (std::vector<int>{2, 3}));
    registry->SetTeam(ally->registryId, 1, false);
    EXPECT_EQ(Ids(soldier->candidates), (std::vector<int>{2, 3})) << "no refresh asked";
    // Passes the same team again: the refresh happens because it is asked for, even though the
    // team does not change.
    registry->SetTeam(ally->registryId, 1);
    EXPECT_EQ(Ids(soldier->candidates), (std::vector<int>{2}));
    registry->Unregister(player->registryId);
    EXPECT_TRUE(soldier->candidates.empty());
    EXPECT_EQ(soldier->enemyLists, before + 3) << "register, refreshing team change, unregister";
}

// Joins, leaves and team changes, with deaths, revivals and new enemy teams set behind the
// registry's back: after every change each owner's list is what a whole refresh gives it.
TEST_F(RegistryTest, EnemyListsKeptByEachChangeMatchAWholeRefresh) {
    // The fixed seed makes a failing step repeatable with the same build.
    std::mt19937 random(7);
    std::vector<FakePerception*> live;
    auto pick = [&] { return live[std::uniform_int_distribution<std::size_t>(0, live.size() - 1)(random)]; };
    auto team = [&] { return std::uniform_int_distribution<int>(1, 3)(random); };
    for (int step = 0; step < 400; ++step) {
        // With fewer than three live targets the step is always a join. That also protects pick,
        // whose range of size() - 1 would wrap around on an empty list. Otherwise two of the six
        // values join and one leaves, so the population tends to grow.
        const int op = live.size() < 3 ? 0 : std::uniform_int_distribution<int>(0, 5)(random);
        if (op <= 1) {
            std::vector<int> enemies{team()};
            // The second team may equal the first, so lists with a duplicate team are covered too.
            if (random() % 3 == 0) enemies.push_back(team());
            live.push_back(Add(team(), Vector3(static_cast<float>(step), 0, 0), enemies));
        } else if (op == 2) {
            FakePerception* gone = pick();
            // Taken out of the list before it is destroyed, since the comparison below reads every
            // pointer left in it.
            live.erase(std::find(live.begin(), live.end(), gone));
            engine::Object::DestroyImmediate(gone->gameObject());
        } else if (op == 3) {
            registry->SetTeam(pick()->registryId, team(), random() % 4 != 0);
            continue;  // without a refresh the lists wait for the next change
        } else if (op == 4) {
            pick()->targetWeight = random() % 2 ? -1.0f : 1.0f;  // dies or comes back, unannounced
            continue;
        } else {
            pick()->enemyTeams = {team()};  // unannounced as well
            continue;
        }
        // Reached only after a join or a leave. The query reads weights and enemy teams as they
        // are now, so that single change must also have brought the lists up to date with the
        // deaths and new enemies set silently in the steps before.
        for (FakePerception* owner : live)
            ASSERT_EQ(Ids(owner->Candidates()), Ids(registry->GetTargetsOfTeams(owner->enemyTeams)))
                << "step " << step << ", owner " << owner->registryId;
    }
}

TEST_F(RegistryTest, ExactlyOnTheRadiusIsOutsideEveryRadiusQuery) {
    Add(1, Vector3(3, 0, 0));           // exactly at 3
    Add(1, Vector3(2.999f, 0, 0));      // inside
    Add(2, Vector3(0, 0, 1));           // inside, another team
    const std::vector<int> team1{1};
    EXPECT_EQ(Ids(registry->FindTargetsInRadius(team1, 3.0f, Vector3::zero)), (std::vector<int>{2}));
    // The second target lies at exactly 2.999, so a radius of the same value leaves it out just as
    // 3 leaves out the first.
    EXPECT_FALSE(registry->AnyTargetInRadius(team1, 2.999f, Vector3::zero));
    EXPECT_TRUE(registry->AnyTargetInRadius(team1, 3.0f, Vector3::zero));

    registry->AlertAgentsInRadius(Vector3::zero, 3.0f);
    registry->AlertTeamsInRadius(team1, Vector3::zero, 3.0f);
    // In id order: the first stands on the radius and hears nothing, the second hears both alerts,
    // and the third, of team 2, hears only the one that is not limited to a team.
    std::vector<std::size_t> heard;
    for (const RegisteredTarget& r : registry->GetAllTargets())
        heard.push_back(static_cast<FakePerception*>(r.Owner.get())->heard.size());
    EXPECT_EQ(heard, (std::vector<std::size_t>{0, 2, 1})) << "any team hears the agents' alert, one team the other";
}

TEST_F(RegistryTest, TheDeadAreOutOfQueriesButStillHearNoise) {
    FakePerception* watcher = Add(2, Vector3(50, 0, 0), {1});
    FakePerception* dead = Add(1, Vector3(1, 0, 0));
    Add(1, Vector3(2, 0, 0));
    dead->targetWeight = -1.0f;
    // Needed for the watcher's list alone, which is pushed and stays as it was until a refresh.
    // The queries read the weight at each call, which is why the change to 0 further down shows
    // without one.
    registry->RefreshEnemies();
    const std::vector<int> team1{1, 1};  // a team twice still reports each record once
    EXPECT_EQ(Ids(registry->GetTargetsOfTeams(team1)), (std::vector<int>{3}));
    EXPECT_EQ(registry->GetTargetTransforms(team1).size(), 1u);
    EXPECT_EQ(Ids(registry->FindTargetsInRadius(team1, 10.0f, Vector3::zero)), (std::vector<int>{3}));
    EXPECT_EQ(Ids(watcher->candidates), (std::vector<int>{3}));
    dead->targetWeight = 0.0f;  // zero is alive
    EXPECT_EQ(Ids(registry->GetTargetsOfTeams(team1)), (std::vector<int>{2, 3}));
    dead->targetWeight = -1.0f;

    registry->AlertAgentsInRadius(Vector3::zero, 10.0f);
    ASSERT_EQ(dead->heard.size(), 1u);
    EXPECT_EQ(dead->heard[0], Vector3::zero);

    // A target whose object is gone counts as neither alive nor present.
    engine::Object::DestroyImmediate(dead->gameObject());
    EXPECT_EQ(Ids(registry->GetTargetsOfTeams(team1)), (std::vector<int>{3}));
    // Has no expectation after it: the alert only has to get through with the owner already
    // destroyed.
    registry->AlertAgentsInRadius(Vector3::zero, 10.0f);
}

TEST_F(RegistryTest, ClaimsUseTheSquaredSeparationAndReleaseOnlyAnExactMatch) {
    const Vector3 claimed(1.0f, 0.0f, 1.0f);
    registry->ClaimPosition(claimed);
    // The squares are compared: 2.9 gives 8.41 and counts as claimed, while 3.0 gives 9 and is
    // already free.
    EXPECT_TRUE(registry->IsPositionClaimed(claimed + Vector3(2.9f, 0, 0)));
    EXPECT_FALSE(registry->IsPositionClaimed(claimed + Vector3(3.0f, 0, 0)));

    // The next float after 1, about 0.0000001 away. A release compares exactly, so the caller has
    // to keep the position it claimed and hand that back, not one it has worked out again.
    registry->ReleasePosition(Vector3(std::nextafter(1.0f, 2.0f), 0.0f, 1.0f));
    EXPECT_TRUE(registry->IsPositionClaimed(claimed)) << "a position off by the last bit releases nothing";
    // The same position is now claimed twice, and the release takes out one entry, so the other
    // claim still holds the place.
    registry->ClaimPosition(claimed);
    registry->ReleasePosition(claimed);
    EXPECT_EQ(registry->ClaimedPositions.size(), 1u) << "one release per claim";
}

TEST_F(RegistryTest, TheNearestLinkMarkerTiesGoToTheFirstRegistered) {
    OffMeshLinkMarker* marker = nullptr;
    EXPECT_FALSE(registry->FindNearestLinkMarker(Vector3::zero, marker));
    EXPECT_EQ(marker, nullptr);
    auto place = [](Vector3 at, int kind) {
        engine::GameObject* go = engine::GameObject::Create("link");
        // The kind is set before activation, when the marker wakes and joins the registry.
        go->SetActive(false);
        go->transform()->setPosition(at);
        auto* m = go->AddComponent<OffMeshLinkMarker>();
        m->linkKind = kind;
        go->SetActive(true);
        return m;
    };
    OffMeshLinkMarker* first = place(Vector3(4, 0, 0), 1);
    OffMeshLinkMarker* second = place(Vector3(-4, 0, 0), 2);
    place(Vector3(9, 0, 0), 0);
    ASSERT_TRUE(registry->FindNearestLinkMarker(Vector3::zero, marker));
    EXPECT_EQ(marker, first);
    // From the origin both markers are 4 m away and the first registered wins. From (-1, 0, 0)
    // they are 5 and 3 m away, so distance decides.
    ASSERT_TRUE(registry->FindNearestLinkMarker(Vector3(-1, 0, 0), marker));
    EXPECT_EQ(marker, second);
    // The test never sets these names: the marker derives them from its kind, 1 for the jump and 2
    // for the vault.
    EXPECT_EQ(first->animationName, names::kLinkJump);
    EXPECT_EQ(second->animationName, names::kLinkVault);
}

TEST_F(RegistryTest, CoverNodeTaggedObjectsWithoutANodeAreSkippedWithAWarning) {
    engine::LogCapture log;
    auto tagged = [](const char* name, bool node) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->setTag(std::string(names::kCoverNodeTag));
        if (node) go->AddComponent<CoverNode>();
    };
    tagged("wall", true);
    tagged("crate", false);
    tagged("rock", true);
    // The fixture's registry woke before the tagged objects existed. Nodes are gathered as a
    // registry wakes, so a second one is created after them.
    auto* second = engine::GameObject::Create("registry 2")->AddComponent<AgentTargetRegistry>();
    EXPECT_EQ(second->CoverNodes().size(), 2u);
    for (const auto& node : second->CoverNodes()) EXPECT_TRUE(node);
    EXPECT_EQ(log.count(engine::LogType::Warning), 1);
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "'crate'"));
    EXPECT_EQ(second->gameObject()->tag(), names::kRegistryTag);
    EXPECT_EQ(AgentTargetRegistry::Instance(), second);
}

TEST_F(RegistryTest, TheBulletsAlertHookLastsAsLongAsTheRegistry) {
    FakePerception* soldier = Add(1, Vector3(1, 0, 0));
    fp::fp_AgentHooks::AlertAgentsInRadius(Vector3::zero, 5.0f);
    EXPECT_EQ(soldier->heard.size(), 1u);

    // Destroy takes effect only as the frame runs, unlike DestroyImmediate, so a step has to
    // follow before the instance is checked.
    engine::Object::Destroy(registry->gameObject());
    engine::Runtime::step();
    EXPECT_EQ(AgentTargetRegistry::Instance(), nullptr);
    // The hook can still be called with no registry behind it; the soldier's count stays at 1.
    fp::fp_AgentHooks::AlertAgentsInRadius(Vector3::zero, 5.0f);
    EXPECT_EQ(soldier->heard.size(), 1u);

    engine::GameObject::Create("again")->AddComponent<AgentTargetRegistry>();
    // Here no object is destroyed by hand: the reset itself has to clear the static instance, or
    // the next run would start with a pointer to a registry that is gone.
    engine::Runtime::reset();
    EXPECT_EQ(AgentTargetRegistry::Instance(), nullptr) << "the engine's reset forgets the registry";
}

}  // namespace
}  // namespace ai::testing
