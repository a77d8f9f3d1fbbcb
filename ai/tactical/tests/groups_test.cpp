// Group orders, waves (and a soldier removed by a script), the delayed team switch, the
// scripted-move trigger and the pushable cover.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ai/tactical/AgentPerception.h"
#include "ai/tactical/AgentWaveSpawner.h"
#include "ai/tactical/CoverBehaviours.h"
#include "ai/tactical/CoverNode.h"
#include "ai/tactical/GroupOrders.h"
#include "ai/tactical/LevelHelpers.h"
#include "ai/tactical/tests/TacticalFakes.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Prefab.h"

namespace ai::testing {
namespace {

using engine::Vector3;

class SpawnRecorder : public engine::MonoBehaviour {
public:
    // SetSpawner is registered by name, so an object carrying this component can take the same
    // message that a soldier is sent in the wave test.
    static void Describe(engine::reflection::ClassBuilder<SpawnRecorder, engine::MonoBehaviour>& c) {
        c.method("SetSpawner", &SpawnRecorder::SetSpawner);
    }
    void SetSpawner(engine::MonoBehaviour* spawner) { told = spawner; }
    engine::Ref<engine::MonoBehaviour> told;
};

class GroupTest : public TacticalTest {
protected:
    // Keeps the soldier next to its FormationMember, since the tests check both the orders stored
    // on the member and the behaviour running in the core.
    struct Member {
        Soldier soldier;
        FormationMember* member = nullptr;
    };
    Member MakeMember(Vector3 at, bool paths = true, bool targets = true) {
        Member m{MakeSoldier(at, "member"), nullptr};
        m.member = m.soldier.object->AddComponent<FormationMember>();
        // What the member accepts is set before Wake, so it starts up with these values and not
        // the defaults.
        m.member->acceptsPaths = paths;
        m.member->acceptsTargets = targets;
        Wake(m.soldier);
        return m;
    }
    FollowPathRoute* MakeRoute(Vector3 at) {
        auto* route = engine::GameObject::Create("route")->AddComponent<FollowPathRoute>();
        route->Waypoints = {engine::Ref<engine::Transform>(MakePoint(at)), engine::Ref<engine::Transform>(MakePoint(at + Vector3(5, 0, 0)))};
        return route;
    }
    // The leader is handed back through leaderOut because the tests switch its core's Acting flag,
    // which decides whether the group takes orders. Every group made here ends with a null member,
    // so each test that uses it also covers skipping a missing one.
    AgentGroupController* Group(const std::vector<Member>& members, Soldier& leaderOut) {
        leaderOut = MakeSoldier(Vector3(-10, 0, 0), "leader");
        auto* group = leaderOut.object->AddComponent<AgentGroupController>();
        Wake(leaderOut);
        for (const Member& m : members) group->members.emplace_back(m.member);
        group->members.emplace_back(nullptr);  // a missing member is skipped
        return group;
    }
    // What a member was given: 'p' route, 't' target, '-' nothing.
    static char Given(const Member& m) {
        // The target is looked at first, so a member holding both would read as 't'.
        if (m.member->targetBehaviour) return 't';
        if (m.member->pathBehaviour) return 'p';
        return '-';
    }
};

// Orders go round the members in turn, beginning with a route: with five members this gives p, t,
// p, t, p. Targets are used in list order, so member 1 gets the first enemy and member 3 the
// second.
TEST_F(GroupTest, RoutesAndTargetsAlternateARouteComesFirstAndABusyLeaderRefuses) {
    std::vector<Member> members;
    for (int i = 0; i < 5; ++i) members.push_back(MakeMember(Vector3(3.0f * i, 0, 0)));
    Soldier leader;
    AgentGroupController* group = Group(members, leader);
    engine::Runtime::step();
    engine::Transform* first = MakePoint(Vector3(0, 0, 30), "enemy 1");
    engine::Transform* second = MakePoint(Vector3(0, 0, 40), "enemy 2");
    FollowPathRoute* route = MakeRoute(Vector3(20, 0, 0));

    leader.core->Acting = true;
    EXPECT_FALSE(group->TryOrder({route}, {first, second}));
    for (const Member& m : members) EXPECT_EQ(Given(m), '-') << "a busy leader gives nothing";
    leader.core->Acting = false;

    // The result tells whether the leader could take the order, not whether anything was handed
    // out. With no routes it is true and every member stays empty.
    EXPECT_TRUE(group->TryOrder({}, {first, second})) << "the leader is free: the order is taken";
    for (const Member& m : members) EXPECT_EQ(Given(m), '-') << "no routes: no target either";

    ASSERT_TRUE(group->TryOrder({route}, {first, second}));
    std::string given;
    for (const Member& m : members) given += Given(m);
    EXPECT_EQ(given, "ptptp");
    EXPECT_EQ(members[1].member->targetBehaviour->target.get(), first);
    EXPECT_EQ(members[3].member->targetBehaviour->Goal, second->position());
    // The behaviour stored on the member is the very one running in its core, so the order is both
    // recorded and carried out.
    EXPECT_EQ(members[1].soldier.core->CurrentBehaviour.get(), members[1].member->targetBehaviour.get());
    EXPECT_TRUE(members[1].soldier.core->Alerted);

    group->ClearAllOrders();
    // A step passes after clearing, before the members are read again.
    engine::Runtime::step();
    for (const Member& m : members) EXPECT_EQ(Given(m), '-') << "cleared";
    group->ClearAllOrders();  // nothing left to clear

    group->clearOnDisable = true;
    // Two routes serve five members, so routes must be used more than once. With no targets the
    // alternation drops out and everyone gets a route.
    ASSERT_TRUE(group->TryOrder({route, MakeRoute(Vector3(-20, 0, 0))}, {}));
    for (const Member& m : members) EXPECT_EQ(Given(m), 'p') << "no targets: a route each";
    group->setEnabled(false);
    engine::Runtime::step();
    for (const Member& m : members) EXPECT_EQ(Given(m), '-') << "cleared when the group is disabled";
}

// Member 0 takes the opening route. Member 1 would be due a target but refuses them and gets a
// route, and member 2 refuses routes and gets the target, which gives "ppt".
TEST_F(GroupTest, MembersThatRefuseTargetsTakeRoutes) {
    std::vector<Member> members{MakeMember(Vector3::zero), MakeMember(Vector3(3, 0, 0), true, false),
                                MakeMember(Vector3(6, 0, 0), false, true)};
    Soldier leader;
    AgentGroupController* group = Group(members, leader);
    engine::Runtime::step();
    ASSERT_TRUE(group->TryOrder({MakeRoute(Vector3(20, 0, 0))}, {MakePoint(Vector3(0, 0, 30))}));
    EXPECT_EQ(std::string() + Given(members[0]) + Given(members[1]) + Given(members[2]), "ppt");
}

// The first wave is due at 1 s, and the checks at 0.95 s and 1.05 s lie on either side. Two deaths
// of three leave the wave open, even over 5 s, longer than the pause. The 3 s pause runs from the
// third death, so nothing has come after 2.9 s and the next soldier is there after 3.1 s.
TEST_F(GroupTest, WavesComeAfterOneSecondThenThreeSecondsAfterAWavesLastDeathAndStopAfterTheLast) {
    engine::GameObject* prefab = engine::GameObject::Create("soldier prefab");
    // This prefab has no AgentCore, so nothing reports deaths by itself and the test controls the
    // count through ReportDeath.
    prefab->AddComponent<SpawnRecorder>();
    auto* spawner = engine::GameObject::Create("spawner")->AddComponent<AgentWaveSpawner>();
    spawner->spawnPoints = {engine::Ref<engine::Transform>(MakePoint(Vector3(100, 0, 0)))};
    spawner->waves = {{{prefab, prefab, prefab}}, {{prefab}}};
    engine::Runtime::runFor(0.95f);
    EXPECT_EQ(spawner->alive, 0);
    engine::Runtime::runFor(0.1f);
    EXPECT_EQ(spawner->alive, 3);
    spawner->ReportDeath();
    spawner->ReportDeath();
    engine::Runtime::runFor(5.0f);
    EXPECT_EQ(spawner->alive, 1) << "a wave is over only at its last death";
    spawner->ReportDeath();
    engine::Runtime::runFor(2.9f);
    EXPECT_EQ(spawner->alive, 0);
    engine::Runtime::runFor(0.2f);
    EXPECT_EQ(spawner->alive, 1) << "3 s after the third death";
    spawner->ReportDeath();
    engine::Runtime::runFor(10.0f);
    EXPECT_EQ(spawner->alive, 0) << "none after the last wave";
    // The index has moved past both waves, so it equals their number and there is nothing left to
    // start.
    EXPECT_EQ(spawner->waveIndex, 2);

    // A soldier told its spawner reports its death there once.
    Soldier s = MakeSoldier(Vector3(0, 0, 50));
    Wake(s);
    engine::Runtime::step();
    // Set by hand to 2 so that a second report would show: two calls to Die must bring it to 1,
    // not 0.
    spawner->alive = 2;
    // The cast gives the message value the base pointer type, the type that SpawnRecorder's
    // handler of the same name takes.
    s.object->SendMessage("SetSpawner", engine::reflection::Value(static_cast<engine::MonoBehaviour*>(spawner)));
    EXPECT_EQ(s.core->Spawner.get(), spawner);
    s.core->Die();
    s.core->Die();
    EXPECT_EQ(spawner->alive, 1);

    auto* empty = engine::GameObject::Create("no points")->AddComponent<AgentWaveSpawner>();
    // No spawn points are set on this one. The wave must be passed over with an error, since one
    // that stayed open with nobody in it would have no death to end it.
    empty->waves = {{{prefab}}};
    engine::LogCapture log;
    engine::Runtime::runFor(1.2f);
    EXPECT_EQ(empty->waveIndex, 1) << "a wave with nowhere to go is skipped";
    EXPECT_TRUE(log.contains(engine::LogType::Error, "no spawn points"));
}

// A soldier can leave a wave by dying or by being destroyed without dying. Both must lower the
// count, or the wave would stay open and the next would not come.
TEST_F(GroupTest, ASoldierDestroyedOutrightEndsItsPlaceInTheWaveAndTheNextWaveComes) {
    // Real agents this time, so the reports come from the soldiers themselves and the test does
    // not call ReportDeath.
    engine::GameObject* prefab = engine::Prefab::Create("soldier prefab", [](engine::GameObject& root) {
        root.AddComponent<FakeMover>();
        root.AddComponent<AgentCore>();
    });
    auto* spawner = engine::GameObject::Create("spawner")->AddComponent<AgentWaveSpawner>();
    spawner->spawnPoints = {engine::Ref<engine::Transform>(MakePoint(Vector3(100, 0, 0)))};
    spawner->waves = {{{prefab, prefab}}, {{prefab}}};
    engine::Runtime::runFor(1.1f);
    ASSERT_EQ(spawner->alive, 2);
    std::vector<AgentCore*> spawned;
    for (AgentCore* core : engine::Object::FindObjectsOfType<AgentCore>())
        if (core->Spawner.get() == spawner) spawned.push_back(core);
    ASSERT_EQ(spawned.size(), 2u);

    spawned[0]->Die();
    // This one has not died, so its report has to come from its removal. The step below lets the
    // destruction take effect before the count is read.
    engine::Object::Destroy(spawned[1]->gameObject());  // a script, or a kill volume
    engine::Runtime::step();
    EXPECT_EQ(spawner->alive, 0);
    EXPECT_EQ(spawner->waveIndex, 1) << "the wave is over";
    engine::Runtime::runFor(3.1f);
    EXPECT_EQ(spawner->alive, 1) << "and the next one comes";
}

// The checks at 4.9 s and 5.1 s lie on either side of a 5 s delay. The component then disables
// itself, so the switch is not repeated.
TEST_F(GroupTest, TheTeamSwitchWaitsItsDelayOnce) {
    Soldier s = MakeSoldier();
    auto* eyes = s.object->AddComponent<AgentPerception>();
    eyes->agent = s.core;
    auto* change = s.object->AddComponent<DelayedTeamSwitch>();
    change->perception = eyes;
    Wake(s);
    engine::Runtime::runFor(4.9f);
    EXPECT_EQ(eyes->team, 0);
    engine::Runtime::runFor(0.2f);
    EXPECT_EQ(eyes->team, 10);
    EXPECT_FALSE(change->enabled());
}

TEST_F(GroupTest, TheTriggerFiresAboutOnceInTenSecondsAndOnlyAgainAfterArm) {
    // The trigger fires by chance, and a fixed seed makes the same rolls come up on each run.
    engine::Random::InitState(1234);
    // Returns the perception along with the soldier, because the test changes a soldier's team
    // standing and acceptance through it afterwards.
    auto soldierAt = [&](Vector3 at, int team, bool accepts) {
        Soldier s = MakeSoldier(at, "ambusher");
        auto* eyes = s.object->AddComponent<AgentPerception>();
        eyes->agent = s.core;
        eyes->team = team;
        eyes->acceptsAmbushOrders = accepts;
        s.core->SetPerception(eyes);
        Wake(s);
        return std::make_pair(s, eyes);
    };
    // The first three soldiers accept orders but each fails one other condition: the team, the
    // distance, or being alive. The fourth meets all of those and only refuses, so at first nobody
    // can be sent.
    auto [other, otherEyes] = soldierAt(Vector3(2, 0, 0), 1, true);
    auto [outside, outsideEyes] = soldierAt(Vector3(30, 0, 0), 0, true);
    auto [dead, deadEyes] = soldierAt(Vector3(0, 0, 2), 0, true);
    // The negative weight is what makes the trigger treat this soldier as dead. It does not go
    // through Die.
    deadEyes->targetWeight = -1.0f;
    auto [ours, eyes] = soldierAt(Vector3(-2, 0, 0), 0, false);
    engine::Runtime::step();
    engine::GameObject* go = engine::GameObject::Create("trigger");
    // Inactive until the destination and the teams are set, so the trigger does not start without
    // them.
    go->SetActive(false);
    auto* trigger = go->AddComponent<ScriptedMoveTrigger>();
    trigger->Destination = MakePoint(Vector3::zero, "spot");
    trigger->Teams = {0};
    go->SetActive(true);

    engine::Runtime::runFor(200.0f);
    // One firing in 10 s on average gives 20 in 200 s, and the limits of 10 and 30 leave room for
    // chance. A firing that finds no taker leaves the trigger armed, otherwise the count would
    // stop at 1.
    EXPECT_GE(trigger->Fired, 10);
    EXPECT_LE(trigger->Fired, 30) << "about 20 in 200 s";
    EXPECT_TRUE(trigger->Armed) << "nobody accepted";
    auto moving = [](const Soldier& s) { return dynamic_cast<ScriptedMoveBehaviour*>(s.core->CurrentBehaviour.get()) != nullptr; };
    EXPECT_FALSE(moving(other)) << "another team";
    EXPECT_FALSE(moving(outside)) << "outside the radius";
    EXPECT_FALSE(moving(dead)) << "dead";

    eyes->acceptsAmbushOrders = true;
    // At one firing in 10 s, 60 s without any is very unlikely, about e^-6 or 0.25 percent.
    engine::Runtime::runFor(60.0f);
    EXPECT_FALSE(trigger->Armed);
    EXPECT_TRUE(moving(ours));
    // The count is kept after the order was accepted, and another 60 s must not raise it.
    const int fired = trigger->Fired;
    engine::Runtime::runFor(60.0f);
    EXPECT_EQ(trigger->Fired, fired) << "disarmed until Arm()";
    trigger->Arm();
    engine::Runtime::runFor(80.0f);
    EXPECT_GT(trigger->Fired, fired);
}

// After the push the node opens at 1 s and the body freezes again at 2 s. The runs add up to 0.9,
// 1.1 and 2.1 s, so each check lies close to its limit.
TEST_F(GroupTest, APushedCoverFreesItsNodeOnlyAfterASecond) {
    engine::GameObject* crate = engine::GameObject::Create("crate");
    crate->AddComponent<engine::BoxCollider>();
    auto* body = crate->AddComponent<engine::Rigidbody>();
    body->setIsKinematic(true);
    body->setUseGravity(false);
    engine::GameObject* nodeObject = engine::GameObject::Create("node");
    // The node starts as a child of the crate and is detached at Start, so it stays at its place
    // in the level when the crate is pushed away.
    nodeObject->transform()->SetParent(crate->transform());
    auto* node = nodeObject->AddComponent<CoverNode>();
    // Closed to begin with, so that Usable can only become true through the push.
    node->Disable();
    auto* push = crate->AddComponent<PushableCover>();
    push->Body = body;
    push->LinkedNode = node;
    // Asks for the body to be made kinematic again after the push, which the last check relies on.
    push->Refreeze = true;
    engine::Runtime::step();
    EXPECT_EQ(nodeObject->transform()->parent(), nullptr) << "detached at Start";
    crate->SendMessage("Push");
    EXPECT_FALSE(body->isKinematic());
    engine::Runtime::runFor(0.9f);
    EXPECT_FALSE(node->Usable);
    engine::Runtime::runFor(0.2f);
    EXPECT_TRUE(node->Usable);
    engine::Runtime::runFor(1.0f);
    EXPECT_TRUE(body->isKinematic()) << "frozen again after 2 s";
}

}  // namespace
}  // namespace ai::testing
