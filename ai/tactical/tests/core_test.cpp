// The agent core: behaviour choice and speeds, forced and locked behaviours, availability,
// side-steps, strikes, the think loops, death, and a scene without a registry.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ai/tactical/AgentAnimationDriver.h"
#include "ai/tactical/CoverBehaviours.h"
#include "ai/tactical/SimpleBehaviours.h"
#include "ai/tactical/TacticalBehaviours.h"
#include "ai/tactical/tests/TacticalFakes.h"
#include "engine/log/Debug.h"
#include "engine/log/DebugDrawLog.h"
#include "engine/render/Gizmos.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Runtime.h"

namespace ai::testing {
namespace {

using engine::LogType;
using engine::Vector3;

class CoreTest : public TacticalTest {
protected:
    // A default soldier, awake and started.
    Soldier Started(Vector3 position = Vector3::zero) {
        Soldier s = MakeSoldier(position);
        Wake(s);
        // The selected behaviour is read only after this step, once the woken soldier has had a
        // frame to start.
        engine::Runtime::step();
        return s;
    }
    static bool Created(const engine::LogCapture& log, int kind) {
        // The text after the number makes the match exact: a warning about kind 11 does not count
        // for kind 1. Both users expect false, meaning that no such warning was logged.
        return log.contains(LogType::Warning, "kind " + std::to_string(kind) + " could be created");
    }
};

TEST_F(CoreTest, ACalmSoldierWandersAtWalkSpeedAndAnAlertedOneFightsAtRunSpeed) {
    engine::LogCapture log;
    Soldier calm = Started();
    EXPECT_NE(dynamic_cast<WanderBehaviour*>(calm.core->CurrentBehaviour.get()), nullptr);
    EXPECT_FLOAT_EQ(calm.mover->speed, 3.0f);
    EXPECT_FALSE(Created(log, 1));
    // Alert reselects on the spot. The new behaviour is read without a step in between, here and
    // in the tests below.
    calm.core->Alert();
    EXPECT_NE(dynamic_cast<TakeCoverBehaviour*>(calm.core->CurrentBehaviour.get()), nullptr)
        << "the default fight is taking cover";

    Soldier approach = MakeSoldier(Vector3(20, 0, 0), "approach");
    approach.core->CombatBehaviourChoice = AgentCore::kCombatApproach;
    // A walk speed of 8 is above the run speed of 5 and is cut to 5 during Wake, so a calm soldier
    // can never outpace an alerted one.
    approach.core->WalkSpeed = 8.0f;
    Wake(approach);
    EXPECT_FLOAT_EQ(approach.core->WalkSpeed, 5.0f) << "never above RunSpeed";
    engine::Runtime::step();
    approach.core->Alert();
    EXPECT_TRUE(approach.core->Alerted);
    EXPECT_NE(dynamic_cast<ApproachTargetBehaviour*>(approach.core->CurrentBehaviour.get()), nullptr);
    EXPECT_FLOAT_EQ(approach.mover->speed, 5.0f);
    // No target was ever set, yet LoseTarget still ends the fight: the soldier goes back to its
    // idle behaviour.
    approach.core->LoseTarget();
    EXPECT_NE(dynamic_cast<WanderBehaviour*>(approach.core->CurrentBehaviour.get()), nullptr);
}

TEST_F(CoreTest, AnOverrideAlertsTheSoldierAndClearingItReturnsToTheFight) {
    Soldier s = MakeSoldier();
    s.core->CombatBehaviourChoice = AgentCore::kCombatSearch;
    Wake(s);
    engine::Runtime::step();
    auto* order = s.object->AddComponent<CountingBehaviour>();
    // The soldier is calm when it gets the order, and installing the override is what alerts it.
    // That alert outlives the order, so clearing it selects the combat behaviour, here the search,
    // and not the idle one.
    s.core->SetOverrideBehaviour(order);
    EXPECT_TRUE(s.core->Alerted);
    EXPECT_EQ(s.core->CurrentBehaviour.get(), order);
    s.core->SetOverrideBehaviour(nullptr);
    EXPECT_NE(dynamic_cast<SearchBehaviour*>(s.core->CurrentBehaviour.get()), nullptr);
    // At least one stop is asked for, not exactly one, so a repeated stop of the same behaviour is
    // allowed.
    EXPECT_GE(order->stops, 1) << "the order left is stopped";
}

TEST_F(CoreTest, ALockedForcedBehaviourRefusesOrdersUntilItEnds) {
    engine::LogCapture log;
    Soldier s = Started();
    engine::Transform* anchor = MakePoint(Vector3(10, 0, 0), "anchor");
    engine::Transform* destination = MakePoint(Vector3(30, 0, 0), "destination");

    s.core->MoveNear(anchor, 8.0f);
    auto* nearAnchor = dynamic_cast<WanderNearAnchorBehaviour*>(s.core->CurrentBehaviour.get());
    ASSERT_NE(nearAnchor, nullptr);
    EXPECT_TRUE(s.core->IsSelectionLocked());
    EXPECT_FALSE(s.core->GoTo(destination, {}, {}, false));
    EXPECT_FALSE(Created(log, 6)) << "refused before anything is made";
    // MoveNear returns nothing, so its refusal shows only in what stays unchanged: the anchor of
    // the first order and the very same behaviour object.
    s.core->MoveNear(destination, 2.0f);
    EXPECT_EQ(s.core->MoveNearAnchor.get(), anchor);
    EXPECT_EQ(s.core->CurrentBehaviour.get(), nearAnchor);

    // Ends after its 3 s; the core notices and selects again.
    engine::Runtime::runFor(2.8f);
    EXPECT_EQ(s.core->CurrentBehaviour.get(), nearAnchor);
    engine::Runtime::runFor(0.4f);
    EXPECT_FALSE(s.core->IsSelectionLocked());
    EXPECT_NE(dynamic_cast<WanderBehaviour*>(s.core->CurrentBehaviour.get()), nullptr);

    // A link traversal locks the same way.
    s.core->AnimatedLinks = true;
    // The lock on the selection was released above, so the core can take up the link at its next
    // step. From then on GoTo and MoveNear are refused just as they were near the anchor.
    s.mover->onLink = true;
    engine::Runtime::step();
    EXPECT_TRUE(s.core->TraversingLink);
    EXPECT_NE(dynamic_cast<LinkTraversalBehaviour*>(s.core->CurrentBehaviour.get()), nullptr);
    EXPECT_FALSE(s.core->GoTo(destination, {}, {}, false));
    s.core->MoveNear(anchor, 8.0f);
    EXPECT_NE(dynamic_cast<LinkTraversalBehaviour*>(s.core->CurrentBehaviour.get()), nullptr);
    // Cleared before the traversal ends, so that the core is not told of the same link again as
    // soon as its selection is free.
    s.mover->onLink = false;
    engine::Runtime::step(2);  // no driver: nothing to play, the traversal ends
    EXPECT_FALSE(s.core->TraversingLink);
    EXPECT_EQ(s.mover->linksCompleted, 1);

    // Unlocked again, an order installs its scripted move and locks the selection in turn.
    EXPECT_TRUE(s.core->GoTo(destination, {}, {}, false));
    EXPECT_NE(dynamic_cast<ScriptedMoveBehaviour*>(s.core->CurrentBehaviour.get()), nullptr);
    EXPECT_TRUE(s.core->IsSelectionLocked());
}

TEST_F(CoreTest, ASoldierBusyWithAnyActionIsUnavailable) {
    Soldier s = Started();
    EXPECT_TRUE(s.core->IsAvailable());
    bool AgentCore::*flags[] = {&AgentCore::Acting, &AgentCore::SideStepping, &AgentCore::TraversingLink,
                                &AgentCore::OrderHold};
    // One flag at a time is raised and lowered again, so each must make the soldier unavailable by
    // itself. The check after the loop would fail if availability stayed lost after a flag was
    // cleared.
    for (bool AgentCore::*flag : flags) {
        s.core->*flag = true;
        EXPECT_FALSE(s.core->IsAvailable());
        s.core->*flag = false;
    }
    EXPECT_TRUE(s.core->IsAvailable());
}

TEST_F(CoreTest, ASideStepIsConsideredOnlyForAnEnemyInPlainViewBeyondFiveMetres) {
    // Sight tests use the registry's layers. Without the wall's layer among them the first target
    // would count as in plain view and the soldier would dodge.
    registry->SightLayers = 1 << kWallLayer;
    // The wall covers x from -2 to 2 and z from 3.5 to 4.5. It cuts the line from the origin to
    // (0, 0, 10) but not the line along the x axis to the targets at 5 and 5.1 m.
    MakeWall(Vector3(0, 0, 4), Vector3(4, 4, 1));
    Soldier s = Started();
    s.core->Alert();
    engine::Runtime::step();

    struct Case {
        Vector3 target;
        bool considered;
    } cases[] = {
        {Vector3(0, 0, 10), false},   // behind the wall
        {Vector3(5, 0, 0), false},    // exactly 5 m
        {Vector3(3, 0, 3), false},    // closer
        {Vector3(5.1f, 0, 0), true},  // in plain view beyond 5 m
    };
    auto dodging = [&] { return dynamic_cast<DodgeBehaviour*>(s.core->CurrentBehaviour.get()) != nullptr; };
    for (const Case& c : cases) {
        s.core->SetTarget(MakePoint(c.target, "enemy"), nullptr);
        // The check is called directly and read without a step, so neither the frame timer nor its
        // cooldown takes part in these cases.
        s.core->SideStepCheck();
        EXPECT_EQ(dodging(), c.considered) << c.target.x << ", " << c.target.z;
    }

    // After the dodge and its cooldown the frame timer asks again; never in low detail.
    auto dodgesWithin = [&](float seconds) {
        bool seen = false;
        for (float t = 0.0f; t < seconds; t += 0.05f) {
            engine::Runtime::runFor(0.05f);
            seen = seen || dodging();
        }
        return seen;
    };
    engine::Runtime::runFor(1.0f);
    EXPECT_FALSE(dodging()) << "the dodge removed itself";
    EXPECT_TRUE(dodgesWithin(8.0f));
    // Lets a dodge begun near the end of the last window finish, so that it is not counted against
    // low detail.
    engine::Runtime::runFor(1.0f);
    AgentTargetRegistry::setLowDetailMode(true);
    EXPECT_FALSE(dodgesWithin(8.0f));
}

TEST_F(CoreTest, AStrikeStartsInsideTheMeleeDistanceAndLandsWithinItsSquare) {
    struct Case {
        float stepBack;
        bool lands;
    } cases[] = {{1.9f, true}, {2.0f, true}, {2.1f, false}};
    for (const Case& c : cases) {
        Soldier s = MakeSoldier(Vector3::zero, "striker");
        s.core->MeleeEnabled = true;
        Wake(s);
        engine::GameObject* enemy = engine::GameObject::Create("enemy");
        auto* receiver = enemy->AddComponent<MessageReceiver>();
        enemy->transform()->setPosition(Vector3(1.9f, 0, 0));
        s.core->SetTarget(enemy->transform(), nullptr);
        // A tenth of a second is enough for the strike to start but not for it to land, which
        // leaves time to move the enemy in between.
        engine::Runtime::runFor(0.1f);
        ASSERT_TRUE(s.core->Meleeing) << "a strike starts at 1.9 m";
        // The mover's speed is zero during the strike, so the soldier does not follow and the
        // distance changes only by the enemy's step.
        EXPECT_FLOAT_EQ(s.mover->speed, 0.0f);
        enemy->transform()->setPosition(Vector3(c.stepBack, 0, 0));
        engine::Runtime::runFor(0.3f);
        // The count is exact: a strike that lands does so once, even though the enemy remains in
        // reach.
        EXPECT_EQ(receiver->damage.size(), c.lands ? 1u : 0u) << "stepped back to " << c.stepBack;
        if (c.lands) {
            EXPECT_FLOAT_EQ(receiver->damage[0], 100.0f);
        }
        EXPECT_FALSE(s.core->Meleeing) << "without a driver the strike ends at its hit";
        // Both are destroyed at once, not at the end of a frame, so the next striker does not meet
        // the previous pair at the same spot.
        engine::Object::DestroyImmediate(s.object);
        engine::Object::DestroyImmediate(enemy);
    }

    Soldier far = MakeSoldier(Vector3::zero, "far");
    far.core->MeleeEnabled = true;
    Wake(far);
    far.core->SetTarget(MakePoint(Vector3(2.0f, 0, 0)), nullptr);
    engine::Runtime::runFor(0.5f);
    EXPECT_FALSE(far.core->Meleeing) << "no strike starts at exactly 2 m";
}

TEST_F(CoreTest, ThinkingRunsEveryIntervalAndSlowerInLowDetail) {
    Soldier s = Started();
    auto* counting = s.object->AddComponent<CountingBehaviour>();
    // The soldier is calm, so a new idle behaviour becomes the current one and starts to receive
    // thinks and ticks.
    s.core->SetIdleBehaviour(counting);
    engine::Runtime::runFor(2.0f);
    // Ten thinks in 2 s means one about every 0.2 s. The margin of one covers where in the
    // interval the count begins. Ticks come from the frames, so they far outnumber thinks.
    EXPECT_NEAR(counting->thinks, 10, 1);
    EXPECT_GT(counting->ticks, 100) << "ticked every frame";

    // Low detail is switched on before the second soldier exists, so its think loop starts with
    // the longer interval. Two thinks in 4.1 s put that at roughly 2 s.
    AgentTargetRegistry::setLowDetailMode(true);
    Soldier slow = MakeSoldier(Vector3(5, 0, 0), "slow");
    Wake(slow);
    engine::Runtime::step();
    auto* slowCounting = slow.object->AddComponent<CountingBehaviour>();
    slow.core->SetIdleBehaviour(slowCounting);
    engine::Runtime::runFor(4.1f);
    EXPECT_NEAR(slowCounting->thinks, 2, 1);
}

TEST_F(CoreTest, DeathRemovesTheBehavioursReportsAndLeavesTheCorpseForAMinute) {
    Soldier s = MakeSoldier();
    s.core->CombatBehaviourChoice = AgentCore::kCombatApproach;
    // The body is an object of its own, so it can outlast the soldier that is destroyed.
    engine::GameObject* body = GiveBody(s)->Body->gameObject();
    auto* receiver = s.object->AddComponent<MessageReceiver>();
    auto* spawner = engine::GameObject::Create("spawner")->AddComponent<MessageReceiver>();
    Wake(s);
    s.core->SetSpawner(spawner);
    engine::Runtime::step();
    // These references read as false once their object is destroyed, which a plain pointer could
    // not show. They are taken before the death, while the core can still be asked.
    engine::Ref<AgentBehaviourBase> idle = s.core->IdleBehaviour;
    engine::Ref<AgentBehaviourBase> combat = s.core->CombatBehaviour;
    engine::Ref<engine::GameObject> soldier = s.object;
    engine::Ref<engine::GameObject> corpse = body;

    s.core->Die();
    // Both calls come before the step that removes the soldier, so the second finds it still
    // there. It must neither send a second death message nor report to the spawner twice, since a
    // spawner that counts its soldiers would be one off.
    s.core->Die();  // a second lethal hit in the frame
    EXPECT_EQ(receiver->deaths, 1);
    EXPECT_EQ(spawner->reports, 1);
    engine::Runtime::step();
    EXPECT_FALSE(soldier);
    EXPECT_FALSE(idle);
    EXPECT_FALSE(combat);
    // With the step above this stays just under the minute; the next 1.5 s carry it past 60 s.
    engine::Runtime::runFor(59.0f);
    EXPECT_TRUE(corpse) << "the body stays as the corpse";
    engine::Runtime::runFor(1.5f);
    EXPECT_FALSE(corpse);
}

TEST_F(CoreTest, BehavioursPlacedInSceneDataInstallThemselvesByRole) {
    Soldier s = MakeSoldier();
    // With both choices set to none the core makes no behaviours of its own, so whatever fills the
    // two slots must have put itself there.
    s.core->IdleBehaviourChoice = AgentCore::kIdleNone;
    s.core->CombatBehaviourChoice = AgentCore::kCombatNone;
    auto* idle = s.object->AddComponent<CountingBehaviour>();
    idle->Role = AgentBehaviourBase::kIdleRole;
    auto* combat = s.object->AddComponent<CountingBehaviour>();
    combat->Role = AgentBehaviourBase::kCombatRole;
    // Its Role is left alone. It sits on the same object as the others, but must neither take a
    // slot nor be given an Agent.
    auto* waiting = s.object->AddComponent<CountingBehaviour>();
    Wake(s);
    engine::Runtime::step();
    EXPECT_EQ(s.core->IdleBehaviour.get(), idle);
    EXPECT_EQ(s.core->CombatBehaviour.get(), combat);
    EXPECT_EQ(s.core->CurrentBehaviour.get(), idle);
    EXPECT_EQ(idle->Agent.get(), s.core) << "initialised";
    EXPECT_EQ(waiting->Agent.get(), nullptr) << "role 0 waits to be made active";
    s.core->Alert();
    EXPECT_EQ(s.core->CurrentBehaviour.get(), combat);
}

TEST_F(CoreTest, AnAlertedSoldierSprintsToFarGoalsAndRunsNearOnes) {
    Soldier s = MakeSoldier();
    s.core->CombatBehaviourChoice = AgentCore::kCombatApproach;
    s.core->SprintEnabled = true;
    Wake(s);
    engine::Runtime::step();
    s.core->Alert();
    // The goal is 40 m from the soldier at the origin, then 20 m after the enemy moves: one on
    // each side of the 25 m limit. The half second after each change leaves time for a few thinks
    // to set the speed anew.
    engine::Transform* enemy = MakePoint(Vector3(0, 0, 40), "enemy");
    s.core->SetTarget(enemy, nullptr);
    engine::Runtime::runFor(0.5f);
    EXPECT_TRUE(s.core->Sprinting);
    EXPECT_FLOAT_EQ(s.mover->speed, 6.0f) << "a goal beyond 25 m";
    ASSERT_FALSE(s.mover->destinations.empty());
    EXPECT_EQ(s.mover->destinations.back(), Vector3(0, 0, 40));
    enemy->setPosition(Vector3(0, 0, 20));
    engine::Runtime::runFor(0.5f);
    EXPECT_FLOAT_EQ(s.mover->speed, 5.0f) << "within 25 m it runs";
}

TEST_F(CoreTest, ThePatrolRouteIsDrawnBetweenNeighbouringPoints) {
    Soldier s = MakeSoldier();
    // Each point is joined to the one before it, so four points give up to three lines. The null
    // one rules out two and leaves the line from (5, 0, 0) back to the origin. The last point is
    // not joined to the first, or a second line would appear.
    s.core->DrawPatrolGizmos = true;
    s.core->PatrolPoints = {MakePoint(Vector3(0, 0, 0)), MakePoint(Vector3(5, 0, 0)), nullptr,
                            MakePoint(Vector3(5, 0, 5))};
    Wake(s);
    // Cleared right before the pass, so that only lines drawn by it are counted.
    engine::DebugDrawLog::Clear();
    engine::Gizmos::DrawGizmosPass();
    const auto lines = engine::DebugDrawLog::OfKind(engine::DebugDrawKind::GizmoLine);
    ASSERT_EQ(lines.size(), 1u) << "a missing point breaks its two segments";
    EXPECT_EQ(lines[0].from, Vector3(5, 0, 0));
    EXPECT_EQ(lines[0].to, Vector3(0, 0, 0));
    EXPECT_EQ(lines[0].color, engine::Color::yellow);
}

TEST_F(CoreTest, WithoutARegistryTheSoldierDisablesItself) {
    // Destroyed at once, so that the registry is already gone when the soldier wakes and looks for
    // it.
    engine::Object::DestroyImmediate(registry->gameObject());
    engine::LogCapture log;
    Soldier s = Started();
    EXPECT_FALSE(s.core->enabled());
    EXPECT_TRUE(log.contains(LogType::Warning, "no AgentTargetRegistry"));
    // One second would hold about five thinks at the normal interval. None of them may reach the
    // mover, not even with a destination for wandering.
    engine::Runtime::runFor(1.0f);
    EXPECT_TRUE(s.mover->destinations.empty()) << "its think loop ended at its first pass";
}

TEST_F(CoreTest, WithoutAMoverTheSoldierDisablesItselfWithAnError) {
    engine::LogCapture log;
    engine::GameObject* go = engine::GameObject::Create("no mover");
    // The core is added to an active object, so it looks for its mover during this call and is
    // already disabled when it returns. No step is needed.
    auto* core = go->AddComponent<AgentCore>();
    EXPECT_FALSE(core->enabled());
    // A soldier without a mover logs an error, whereas one without a registry logs only a warning.
    EXPECT_TRUE(log.contains(LogType::Error, "has no AgentMover"));
}

}  // namespace
}  // namespace ai::testing
