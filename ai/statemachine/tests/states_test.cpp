// The stop, hit-reaction and patrol states on a floor with its navigation mesh.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ai/statemachine/Damageable.h"
#include "ai/statemachine/HitReactionState.h"
#include "ai/statemachine/PatrolState.h"
#include "ai/statemachine/StopState.h"
#include "ai/statemachine/tests/AgentFixture.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Time.h"

namespace ai::testing {
namespace {

using engine::GameObject;
using engine::Vector3;
using ::testing::ElementsAre;

// Has no behaviour of its own. Two of them on one object are still two different states, which
// lets a test tell the initial state from another one.
class Idle : public StateBehaviourBase {};

class HitReactionTest : public AgentTest {
protected:
    void SetUp() override {
        AgentTest::SetUp();
        Floor();
        agent = Walker("Creature", Vector3::zero);
        GameObject* go = agent->gameObject();
        idle = go->AddComponent<Idle>();
        other = go->AddComponent<Idle>();
        reaction = go->AddComponent<HitReactionState>();
        health = go->AddComponent<Damageable>();
        // Both listeners are added before the machine wakes, and they log through Note, so the log
        // keeps the order and the time of the events.
        reaction->ReactionStarted.AddListener(engine::EventAction<>::Lambda([this] { Note("started"); }));
        reaction->ReactionEnded.AddListener(engine::EventAction<>::Lambda([this] { Note("ended"); }));
        machine = Wake(go, idle);
        engine::Runtime::step();
    }
    void Note(const std::string& what) {
        // Rounded to whole tenths because events fall on frames, not on exact times: 0.33 s after
        // the hit gives 3.3 and is logged as 3.
        log.push_back(what + " " + std::to_string(static_cast<int>(std::lround((engine::Time::time() - hitAt) * 10))));
    }
    void Hit(float amount, bool drawBelowChance) {
        // Seeded directly before the damage: any other random draw in between would use up the
        // prepared value.
        SeedSoThatValue(drawBelowChance, 0.5f);
        // Each hit moves the zero point of the times in the log, also a hit that has no effect.
        hitAt = engine::Time::time();
        health->Damage(nullptr, amount);
    }

    engine::NavMeshAgent* agent = nullptr;
    Idle* idle = nullptr;
    Idle* other = nullptr;
    HitReactionState* reaction = nullptr;
    Damageable* health = nullptr;
    StateMachine* machine = nullptr;
    std::vector<std::string> log;  // event and tenths of a second since the hit
    float hitAt = 0.0f;
};

TEST_F(HitReactionTest, AHitOverTheThresholdWithALowDrawStopsReactsAndResetsTheMachine) {
    machine->SetState(other);  // the reaction still ends in the initial state
    Hit(10.0f, true);
    EXPECT_EQ(machine->CurrentState.get(), reaction);
    // Checked without a frame in between: the agent is stopped as part of the hit itself.
    EXPECT_TRUE(agent->isStopped());
    engine::Runtime::runFor(0.5f);
    Hit(10.0f, true);  // during the reaction: not counted
    EXPECT_EQ(reaction->Pressure, 0.0f);
    // The second hit moved the zero point on by 0.5 s. Taking that back measures the end from the
    // first hit; otherwise it would be logged as 8 instead of 13.
    hitAt -= 0.5f;
    engine::Runtime::runFor(1.0f);
    EXPECT_THAT(log, ElementsAre("started 3", "ended 13"));
    EXPECT_EQ(machine->CurrentState.get(), idle);
    EXPECT_FALSE(agent->isStopped());
    EXPECT_GE(reaction->NextAllowedTime, engine::Time::time() + 2.0f - 0.1f);
    EXPECT_LE(reaction->NextAllowedTime, engine::Time::time() + 4.0f);

    // The draw is low and the amount is over the threshold, so the cooldown alone keeps the
    // reaction away.
    Hit(10.0f, true);  // in the cooldown: not counted
    EXPECT_EQ(reaction->Pressure, 0.0f);
    EXPECT_EQ(machine->CurrentState.get(), idle);
    // Long enough for any cooldown, as its end was just checked to lie at most 4 seconds ahead.
    engine::Runtime::runFor(4.0f);
    Hit(10.0f, true);
    EXPECT_EQ(machine->CurrentState.get(), reaction) << "counted again after the cooldown";
}

TEST_F(HitReactionTest, AHighDrawClearsThePressureAndNothingHappens) {
    // The amount is the one that sets off a reaction in the test above; here the draw decides
    // against it, and the pressure is used up all the same.
    Hit(10.0f, false);
    EXPECT_EQ(machine->CurrentState.get(), idle);
    EXPECT_EQ(reaction->Pressure, 0.0f);
    // The draw would allow a reaction, so it is the small amount that prevents one.
    Hit(0.3f, true);
    EXPECT_FLOAT_EQ(reaction->Pressure, 0.3f) << "the next hit starts from zero";
    EXPECT_EQ(machine->CurrentState.get(), idle);
    engine::Runtime::runFor(0.5f);
    // 0.3 less 0.5 s at 0.5 per second, which is 0.25, leaves 0.05.
    EXPECT_NEAR(reaction->Pressure, 0.05f, 0.01f) << "drained at 0.5 per second";
    // The remaining 0.05 drains in 0.1 s, so half a second is ample.
    engine::Runtime::runFor(0.5f);
    EXPECT_LE(reaction->Pressure, 0.01f) << "down to where draining stops";
    EXPECT_TRUE(log.empty());
}

TEST_F(HitReactionTest, StopStateStopsTheAgentAndWithoutOneDoesNothing) {
    auto* stop = machine->gameObject()->AddComponent<StopState>();
    // Gives the state added to a running object a frame before it is entered.
    engine::Runtime::step();
    machine->SetState(stop);
    EXPECT_TRUE(agent->isStopped());
    // This object has neither an agent nor a machine, so OnEnter is called directly below. The
    // test passes if that call returns.
    auto* alone = GameObject::Create("Alone")->AddComponent<StopState>();
    engine::Runtime::step();
    alone->OnEnter();
}

class PatrolTest : public AgentTest {
protected:
    void SetUp() override {
        AgentTest::SetUp();
        Floor();
        agent = Walker("Creature", Vector3::zero);
        GameObject* go = agent->gameObject();
        // Fast enough for the time allowed: the fourth destination is given after three legs of 6
        // units, 18 in all, or about 2 seconds at speed 10.
        agent->setSpeed(10.0f);
        agent->setAcceleration(100.0f);
        patrol = go->AddComponent<PatrolState>();
        // No pauses unless a test asks for them, so the time goes into walking.
        patrol->PauseChance = 0.0f;
        // Three corners of a square with sides of 6; the agent starts on the fourth.
        for (const Vector3 p : {Vector3(6.0f, 0.0f, 0.0f), Vector3(6.0f, 0.0f, 6.0f), Vector3(0.0f, 0.0f, 6.0f)}) {
            GameObject* w = GameObject::Create("Waypoint " + std::to_string(waypoints.size() + 1));
            w->transform()->setPosition(p + Vector3(0.0f, 2.0f, 0.0f));  // moved onto the mesh at Start
            waypoints.push_back(w->transform());
            // The patrol holds references that read as null once a waypoint is destroyed, while
            // the test's own list holds plain pointers that must not be followed after that.
            patrol->Waypoints.emplace_back(w->transform());
        }
    }
    // The waypoints given as destinations, in order, over the time.
    std::vector<int> Visits(float seconds) {
        std::vector<int> visits;
        // Counts 60 frames to a second, so 6 seconds are 360 steps.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            engine::Runtime::step();
            // Without a path, or one being worked out, the agent is not on its way anywhere and
            // its destination is not counted as a visit.
            if (!agent->hasPath() && !agent->pathPending()) continue;
            const Vector3 d = agent->destination();
            // Waypoint positions are read anew each frame because the patrol moves them at Start.
            // A destination seen over many frames counts once: 1 1 1 2 2 gives 1, 2.
            for (std::size_t i = 0; i < waypoints.size(); ++i)
                if (waypoints[i] && Vector3::Distance(d, waypoints[i]->position()) < 0.3f &&
                    (visits.empty() || visits.back() != static_cast<int>(i) + 1))
                    visits.push_back(static_cast<int>(i) + 1);
        }
        return visits;
    }

    engine::NavMeshAgent* agent = nullptr;
    PatrolState* patrol = nullptr;
    std::vector<engine::Transform*> waypoints;
};

TEST_F(PatrolTest, LoopAndReverseVisitTheWaypointsInTheirOrder) {
    Wake(agent->gameObject(), patrol);
    const std::vector<int> loop = Visits(6.0f);
    EXPECT_LT(waypoints[0]->position().y, 0.5f) << "the waypoints were put on the mesh";
    // Four visits are needed to see the wrap from 3 back to 1. This has to be an ASSERT, since
    // begin() + 4 below would run past the end of a shorter list.
    ASSERT_GE(loop.size(), 4u);
    EXPECT_THAT(std::vector<int>(loop.begin(), loop.begin() + 4), ElementsAre(1, 2, 3, 1));

    // Entered again, the routine begins at the first waypoint.
    auto* idle = agent->gameObject()->AddComponent<Idle>();
    StateMachine* machine = agent->gameObject()->GetComponent<StateMachine>();
    // The patrol must be left first: setting the state that is already current would not enter it
    // again.
    machine->SetState(idle);
    EXPECT_TRUE(agent->isStopped()) << "leaving stops the agent";
    patrol->Mode = PatrolMode::Reverse;
    machine->SetState(patrol);
    const std::vector<int> reverse = Visits(6.0f);
    EXPECT_FALSE(agent->isStopped()) << "entered again, the patrol walks again";
    ASSERT_GE(reverse.size(), 4u);
    // Reverse also begins at the first waypoint, then wraps to the last and counts down: 1, 3, 2,
    // 1.
    EXPECT_THAT(std::vector<int>(reverse.begin(), reverse.begin() + 4), ElementsAre(1, 3, 2, 1));
}

TEST_F(PatrolTest, NextWaypointPrunesDestroyedEntriesAndAnswersNoneOutsideItsModes) {
    Wake(agent->gameObject(), patrol);
    engine::Runtime::step();
    struct Case {
        PatrolMode mode;
        int current;  // 0: none
        int next;     // 0: none
    };
    // Waypoints count from 1. The cases that wrap are Loop from 3 to 1 and Reverse from 1 to 3;
    // Wander has no next waypoint at all.
    for (const Case c : {Case{PatrolMode::Loop, 0, 1}, Case{PatrolMode::Loop, 3, 1}, Case{PatrolMode::Loop, 1, 2},
                         Case{PatrolMode::Reverse, 0, 1}, Case{PatrolMode::Reverse, 1, 3},
                         Case{PatrolMode::Reverse, 2, 1}, Case{PatrolMode::Wander, 1, 0}}) {
        patrol->Mode = c.mode;
        engine::Transform* next = patrol->NextWaypoint(c.current ? waypoints[c.current - 1] : nullptr);
        EXPECT_EQ(next, c.next ? waypoints[static_cast<std::size_t>(c.next - 1)] : nullptr)
            << static_cast<int>(c.mode) << " from " << c.current;
    }
    patrol->Mode = PatrolMode::Loop;
    GameObject* stranger = GameObject::Create("Not a waypoint");
    // A transform that is not in the list gives none, unlike null, which gives the first waypoint.
    EXPECT_EQ(patrol->NextWaypoint(stranger->transform()), nullptr);

    // The current one destroyed: it reads as none, so the first remaining comes next.
    engine::Ref<engine::Transform> current = waypoints[0];
    engine::Object::DestroyImmediate(waypoints[0]->gameObject());
    EXPECT_EQ(patrol->NextWaypoint(current.get()), waypoints[1]);
    // NextWaypoint itself took the destroyed entry out of the list, 3 down to 2.
    EXPECT_EQ(patrol->Waypoints.size(), 2u);
}

TEST_F(PatrolTest, WithoutWaypointsTheRoutineIdlesWithoutErrorAndNegativeSettingsBecomeZero) {
    // The patrol's list keeps its three entries, but each now reads as null. The test's own
    // pointers dangle from here on, so Visits must not be used.
    for (engine::Transform* w : waypoints) engine::Object::DestroyImmediate(w->gameObject());
    // The maximum is below the minimum as well as negative; both have to come out as 0.
    patrol->PauseMax = -2.0f;
    patrol->PauseMin = -1.0f;
    patrol->WanderRadius = -3.0f;
    patrol->OnValidate();
    EXPECT_EQ(patrol->PauseMax, 0.0f);
    EXPECT_EQ(patrol->PauseMin, 0.0f);
    EXPECT_EQ(patrol->WanderRadius, 0.0f);
    // Created before the machine wakes, so that messages from waking and entering are counted too.
    engine::LogCapture log;
    Wake(agent->gameObject(), patrol);
    const Vector3 start = agent->transform()->position();
    engine::Runtime::runFor(1.0f);
    EXPECT_EQ(log.count(), 0);
    EXPECT_LT(Vector3::Distance(agent->transform()->position(), start), 0.01f);
}

TEST_F(PatrolTest, WanderWalksToReachablePointsAroundHomeAndPausesByChance) {
    patrol->Mode = PatrolMode::Wander;
    patrol->WanderRadius = 6.0f;
    patrol->PauseChance = 1.0f;
    // Equal bounds fix each pause at 0.5 s, and a chance of 1 makes every arrival pause.
    patrol->PauseMin = patrol->PauseMax = 0.5f;
    // A fixed seed gives the same points on every run.
    engine::Random::InitState(3);
    Wake(agent->gameObject(), patrol);
    std::vector<Vector3> destinations;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        engine::Runtime::step();
        const Vector3 d = agent->destination();
        // The same destination is seen for many frames; a new one is noted when it lies more than
        // 0.1 from the last.
        if (agent->hasPath() && (destinations.empty() || Vector3::Distance(destinations.back(), d) > 0.1f))
            destinations.push_back(d);
    }
    // A second destination shows that the patrol walked on after its first pause.
    ASSERT_GE(destinations.size(), 2u);
    // Distance is taken on the ground plane, so heights do not count. The limit is the radius of 6
    // plus 0.1 of slack.
    for (const Vector3& d : destinations)
        EXPECT_LE(Vector3::Distance(Vector3(d.x, 0.0f, d.z), Vector3(patrol->Home.x, 0.0f, patrol->Home.z)), 6.1f);
}

}  // namespace
}  // namespace ai::testing
