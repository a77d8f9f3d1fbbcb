// The creatures' senses and brain on a floor with its navigation mesh.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ai/creature/CreatureNavAi.h"
#include "ai/creature/CreatureSensors.h"
#include "ai/statemachine/PercentHealth.h"
#include "ai/statemachine/tests/AgentFixture.h"
#include "combat/damage/fp_DamageHandler.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Time.h"
#include "player/fp_FirstPersonController.h"
#include "framework/events/fp_FirstPersonEventHandler.h"

namespace ai::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

// Records the damage records it is given.
class Bitten : public fp::fp_DamageHandler {
public:
    // Keeps a copy of each record and applies no damage itself, so a test can count the bites and
    // inspect their fields.
    void Damage(const fp::fp_DamageInfo& info) override { taken.push_back(info); }
    std::vector<fp::fp_DamageInfo> taken;
};

// Moves the character controller at `velocity` in place, so that it reports that speed.
class Treadmill : public engine::MonoBehaviour {
public:
    void Update() override {
        const float dt = engine::Time::deltaTime();
        // Starting one step behind home and moving one step forward ends the frame at home again,
        // so distances measured from home stay fixed while the controller still sees a real
        // displacement.
        transform()->setPosition(home - velocity * dt);  // clear of the floor
        GetComponent<engine::CharacterController>()->Move(velocity * dt);
    }
    Vector3 home, velocity;
};

class CreatureTest : public AgentTest {
protected:
    void SetUp() override {
        AgentTest::SetUp();
        Floor();
    }
    // A creature on the mesh at p; health when asked; woken.
    CreatureNavAi* Creature(Vector3 p, bool withHealth = true) {
        // Health and brain are added before SetActive(true), so the creature wakes with its
        // components already beside it.
        engine::NavMeshAgent* agent = Walker("Creature", p);
        GameObject* go = agent->gameObject();
        if (withHealth) go->AddComponent<PercentHealth>();
        auto* ai = go->AddComponent<CreatureNavAi>();
        go->SetActive(true);
        return ai;
    }
    static CreatureWaypoint* Waypoint(Vector3 p) {
        GameObject* go = GameObject::Create("Waypoint");
        // The position goes through OnMesh, so tests should compare with the transform's position
        // rather than with p.
        go->transform()->setPosition(OnMesh(p));
        return go->AddComponent<CreatureWaypoint>();
    }
    static Bitten* Prey(Vector3 p) {
        GameObject* go = GameObject::Create("Prey");
        go->transform()->setPosition(OnMesh(p));
        return go->AddComponent<Bitten>();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Runtime::step();
    }
};

TEST_F(CreatureTest, RouteOrdersVisitTheirIndexes) {
    CreatureNavAi* ai = Creature(Vector3::zero);
    // Only the test may move WaypointIndex here, so the brain is switched off and NextWaypoint is
    // called by hand.
    ai->setEnabled(false);
    std::vector<CreatureWaypoint*> route;
    for (int i = 0; i < 4; ++i) route.push_back(Waypoint(Vector3(float(i) * 3.0f, 0, 5)));
    struct Case {
        PatrolOrder order;
        int count;
        std::vector<int> visits;  // -1: no waypoint
    };
    // Starting at index 0 with step 1, ping-pong over three goes up through 1 and 2, turns back
    // through 1 to 0, then turns again. A loop over four wraps from 3 to 0. Ping-pong over a
    // single waypoint has nowhere to go and yields null.
    for (const Case& c : {Case{PatrolOrder::PingPong, 3, {1, 2, 1, 0, 1, 2}}, Case{PatrolOrder::PingPong, 2, {1, 0, 1, 0}},
                          Case{PatrolOrder::PingPong, 1, {-1, -1, -1, -1}}, Case{PatrolOrder::Loop, 4, {1, 2, 3, 0, 1}}}) {
        ai->Order = c.order;
        // Index and step carry over from call to call, so each case has to restart both or it
        // would inherit the previous case's place and direction.
        ai->WaypointIndex = 0;
        ai->WaypointStep = 1;
        ai->Waypoints.assign(route.begin(), route.begin() + c.count);
        for (std::size_t i = 0; i < c.visits.size(); ++i) {
            CreatureWaypoint* w = ai->NextWaypoint(false);
            const int expected = c.visits[i];
            EXPECT_EQ(w, expected < 0 ? nullptr : route[std::size_t(expected)]) << int(c.order) << " over " << c.count << " step " << i;
        }
    }
    // The route still holds all four waypoints from the last case, so a random pick can't come
    // back null.
    ai->Order = PatrolOrder::Random;
    ai->WaypointIndex = 2;
    for (int i = 0; i < 10; ++i) EXPECT_NE(ai->NextWaypoint(false), nullptr);
    EXPECT_EQ(ai->WaypointIndex, 2) << "random order never stores the index";
    // The scene registry serves when the own route is empty, and is rebuilt when a waypoint is added.
    ai->Waypoints.clear();
    // Clearing the creature's own list leaves the waypoint objects in the scene, so all four are
    // still counted.
    EXPECT_EQ(CreatureWaypoint::Count(), 4);
    Waypoint(Vector3(-5, 0, -5));
    EXPECT_EQ(CreatureWaypoint::Count(), 5);
}

// Three attacks share one creature: a hit, a refusal during the cooldown, and a miss. The later
// checks count on the single record left by the first, so their order matters.
TEST_F(CreatureTest, BiteHitsWithinReachAfterTheWindupAndOnlyOncePerCooldown) {
    CreatureNavAi* ai = Creature(Vector3::zero);
    ai->AttackDamage = 10.0f;
    Bitten* prey = Prey(Vector3(0, 0, 0.8f));
    std::vector<std::string> log;
    ai->Attack(prey, [&] { log.push_back("done " + std::to_string(engine::Time::time())); });
    // No frame has run since the call, so Attack itself must stop the agent before the wind-up
    // begins.
    EXPECT_TRUE(ai->Agent->isStopped());
    // A quarter of a second ends just past the wind-up, early enough that only one bite can have
    // landed.
    engine::Runtime::runFor(0.25f);
    ASSERT_EQ(prey->taken.size(), 1u) << "bitten after the 0.2 s wind-up";
    EXPECT_FLOAT_EQ(prey->taken[0].Damage, 10.0f);
    EXPECT_EQ(prey->taken[0].Source.get(), ai->transform());
    EXPECT_EQ(prey->taken[0].Type, 0);
    // A second bite within the cooldown answers at once.
    bool second = false;
    ai->Attack(prey, [&] { second = true; });
    // The callback must have run inside Attack, as time doesn't advance between the call and this
    // check. A caller waiting for it is therefore not left hanging by a refused bite.
    EXPECT_TRUE(second);
    engine::Runtime::runFor(1.0f);
    EXPECT_EQ(log.size(), 1u) << "onDone after the recovery";
    EXPECT_FALSE(ai->Agent->isStopped());

    // Out of reach (1.01) once the wind-up is over: nothing taken, onDone before the agent resumes.
    engine::Runtime::runFor(1.0f);
    // The miss below proves something only if the bite is really started, so the test stops here
    // if the cooldown still holds.
    ASSERT_TRUE(ai->AttackReady);
    prey->transform()->setPosition(ai->transform()->position() + Vector3(0, 0, 1.01f));
    bool stoppedAtDone = false;
    ai->Attack(prey, [&] { stoppedAtDone = ai->Agent->isStopped(); });
    // By 0.3 s the wind-up has ended in a miss, the callback has run and the agent is moving
    // again. The record count stays at the one from the first bite.
    engine::Runtime::runFor(0.3f);
    EXPECT_EQ(prey->taken.size(), 1u);
    EXPECT_TRUE(stoppedAtDone);
    EXPECT_FALSE(ai->Agent->isStopped());
}

TEST_F(CreatureTest, HealthDrivesFleeingAndDeath) {
    CreatureNavAi* ai = Creature(Vector3::zero);
    // The waypoints lie 5, 12 and 12 from the creature, so the farthest is a tie and the choice
    // depends on the order in which they were added.
    Waypoint(Vector3(5, 0, 0));
    CreatureWaypoint* first12 = Waypoint(Vector3(0, 0, 12));
    Waypoint(Vector3(-12, 0, 0));
    Bitten* prey = Prey(Vector3(0, 0, 4));
    auto* health = ai->GetComponent<PercentHealth>();
    ASSERT_EQ(ai->Health.get(), health);
    // Thirty is the one value at which OnDamaged and ReactEngage disagree, so a change to either
    // comparison shows up here.
    health->Percent = 30.0f;  // exactly 30 points
    ai->OnDamaged(1.0f);      // not strictly below
    EXPECT_FALSE(ai->Busy);
    ai->ReactEngage(prey);  // at or below: flees
    EXPECT_TRUE(ai->Busy);
    // A few frames let the flee routine start and hand its destination to the agent.
    Frames(4);
    EXPECT_NEAR(Vector3::Distance(ai->Agent->destination(), first12->transform()->position()), 0.0f, 0.1f)
        << "the first of the two farthest";
    // This takes the last 30 points. No frame runs before the checks, so death has to switch off
    // brain and agent and end the flee routine within the Damage call.
    health->Damage(30.0f);
    EXPECT_FALSE(ai->isActiveAndEnabled());
    EXPECT_FALSE(ai->Agent->enabled());
    EXPECT_FALSE(ai->CurrentRoutine.isRunning());
}

TEST_F(CreatureTest, FleeingWithNoWaypointClearsBusyAndPatrols) {
    CreatureNavAi* ai = Creature(Vector3::zero);
    // Twenty is clearly below the flee threshold, and the scene holds no waypoint. Busy must not
    // stay set, or the creature would be stuck waiting for a flight that can't start.
    ai->GetComponent<PercentHealth>()->SetCurrent(20.0f);
    ai->OnDamaged(1.0f);
    EXPECT_FALSE(ai->Busy);
    Frames(2);
    EXPECT_FALSE(ai->Busy);
    EXPECT_TRUE(ai->CurrentRoutine.isRunning());
}

TEST_F(CreatureTest, SeeingThePreyChasesFasterBitesThenRunsOff) {
    Waypoint(Vector3(10, 0, 10));
    // Built by hand rather than with Creature, because the vision sensor has to be on the object
    // before the brain wakes.
    engine::NavMeshAgent* agent = Walker("Creature", Vector3::zero);
    GameObject* go = agent->gameObject();
    go->AddComponent<PercentHealth>();
    auto* eyes = go->AddComponent<VisionSensor>();
    auto* ai = go->AddComponent<CreatureNavAi>();
    ai->AttackDamage = 10.0f;
    go->SetActive(true);
    Bitten* prey = Prey(Vector3(0, 0, 8));
    auto* seen = prey->gameObject()->AddComponent<VisionTarget>();
    seen->Points = {Vector3(0, 1, 0)};
    auto* body = prey->gameObject()->AddComponent<engine::SphereCollider>();
    // The trigger is entered by hand, which makes the prey a candidate. The frames that follow do
    // the sighting and start the chase.
    eyes->OnTriggerEnter(body);
    Frames(2);
    EXPECT_FLOAT_EQ(agent->speed(), ai->BaseSpeed + 2.0f);
    EXPECT_FLOAT_EQ(agent->stoppingDistance(), 2.5f);
    float started = -1.0f, bitten = -1.0f;
    // The start time is stamped from the event, so the check below measures the wind-up alone and
    // not the chase before it.
    ai->AttackStarted.AddListener(engine::EventAction<>::Lambda([&] { started = engine::Time::time(); }));
    while (prey->taken.empty() && engine::Time::time() < 8.0f) engine::Runtime::step();
    // The loop above gives up at 8 s, so a creature that never bites fails here instead of hanging
    // the test.
    ASSERT_EQ(prey->taken.size(), 1u);
    bitten = engine::Time::time();
    EXPECT_FLOAT_EQ(prey->taken[0].Damage, 10.0f);
    EXPECT_NEAR(bitten - started, 0.2f, 0.02f) << "the wind-up";
    engine::Runtime::runFor(1.05f);  // recovery, then it runs off fast
    EXPECT_TRUE(ai->Busy);
    EXPECT_FLOAT_EQ(agent->speed(), ai->BaseSpeed + 2.0f);
    // The run-off lasts at most 3 s, so 3.1 s covers its longest case whatever duration was drawn.
    engine::Runtime::runFor(3.1f);
    EXPECT_FALSE(ai->Busy) << "back home within 1 to 3 s";
}

TEST_F(CreatureTest, VisionEventsFollowEachPointAndTheTrigger) {
    GameObject* go = Inactive("Eyes", Vector3(0, 1, 0));
    auto* eyes = go->AddComponent<VisionSensor>();
    go->SetActive(true);
    GameObject* t = GameObject::Create("Target");
    t->transform()->setPosition(Vector3(0, 0, 10));
    auto* target = t->AddComponent<VisionTarget>();
    // The point is an offset from the target, so it lies at height 1 and distance 10. The eye is
    // also at height 1, which makes the line of sight level.
    target->Points = {Vector3(0, 1, 0)};
    auto* body = t->AddComponent<engine::SphereCollider>();
    std::vector<std::string> log;
    eyes->TargetSeen.AddListener(engine::EventAction<VisionTarget*>::Lambda([&](VisionTarget*) { log.push_back("seen"); }));
    eyes->TargetLost.AddListener(engine::EventAction<VisionTarget*>::Lambda([&](VisionTarget*) { log.push_back("lost"); }));
    // An index outside the visible list gives null rather than failing, both below zero here and
    // past the end further down.
    EXPECT_EQ(eyes->GetVisible(-1), nullptr);
    eyes->OnTriggerEnter(body);
    Frames(3);
    EXPECT_EQ(log, std::vector<std::string>{"seen"}) << "mask 0: nothing blocks";
    EXPECT_EQ(eyes->VisibleCount(), 1);
    EXPECT_EQ(eyes->GetVisible(0), target);
    EXPECT_EQ(eyes->GetVisible(1), nullptr);
    // A wall on the obstacle mask hides the point; one clear point after a blocked one sees again.
    Box("Wall", Vector3(0, 1.0f, 5), Vector3(4, 1, 0.2f), kWallLayer);
    // The wall stands across the level ray at distance 5, but it counts only once its layer is in
    // the mask.
    eyes->ObstacleMask = 1 << kWallLayer;
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"seen", "lost"}));
    // The ray to the second point climbs from height 1 to 3 over a distance of 10. It is at height
    // 2 where the wall stands and passes over it, while the first point's ray stays blocked.
    target->Points = {Vector3(0, 1, 0), Vector3(0, 3, 0)};
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"seen", "lost", "seen"}));
    // Points are judged one after another, each able to raise an event. With the target already
    // seen, the blocked point now raises a loss and the clear one a new sighting, so one frame
    // adds two entries.
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"seen", "lost", "seen", "lost", "seen"}));
    eyes->OnTriggerExit(body);
    Frames(2);
    EXPECT_EQ(log.back(), "lost");
    EXPECT_EQ(log.size(), 6u) << "lost once, then no longer scanned";
    EXPECT_EQ(eyes->VisibleCount(), 0);
}

TEST_F(CreatureTest, FootstepsAreHeardOnlyLoudEnoughOneSourcePerFrame) {
    GameObject* player = Inactive("Player");
    player->AddComponent<fp::fp_FirstPersonEventHandler>();
    player->AddComponent<engine::CharacterController>();
    // The controller component is disabled so that the treadmill alone moves the character.
    player->AddComponent<fp::fp_FirstPersonController>()->setEnabled(false);
    auto* mill = player->AddComponent<Treadmill>();
    mill->home = Vector3(0, 5, 0);
    auto* noise = player->AddComponent<MovementNoiseSource>();
    player->SetActive(true);
    struct Case {
        float speed, distance, loudness;
    };
    // The expected values fit twice the speed, capped at 10, less one per metre and never below 0.
    // At 4 m/s that gives 8, at 7 m/s the cap of 10, at 5 m/s from 5 m away 5, and from 11 m away
    // 0.
    for (const Case c : {Case{5, 0, 10}, Case{7, 0, 10}, Case{4, 0, 8}, Case{5, 5, 5}, Case{10, 5, 5}, Case{5, 11, 0}}) {
        mill->velocity = Vector3(0, 0, c.speed);
        Frames(2);
        EXPECT_NEAR(noise->LoudnessAt(mill->home + Vector3(c.distance, 0, 0)), c.loudness, 1e-3f)
            << c.speed << " m/s at " << c.distance;
    }
    // Two sources: one checked per frame, then a 0.3 s pause.
    GameObject* ears = Inactive("Ears");
    auto* hearing = ears->AddComponent<HearingSensor>();
    // A zero threshold takes loudness out of the question, leaving only the timing of the scan
    // under test.
    hearing->Threshold = 0.0f;
    std::vector<int> frames;
    hearing->NoiseHeard.AddListener(
        engine::EventAction<NoiseSource*>::Lambda([&](NoiseSource*) { frames.push_back(engine::Time::frameCount()); }));
    GameObject* other = GameObject::Create("Other");
    auto* second = other->AddComponent<NoiseSource>();
    hearing->Sources = {noise, second};
    ears->SetActive(true);
    engine::Runtime::runFor(0.5f);
    ASSERT_GE(frames.size(), 3u);
    EXPECT_EQ(frames[1] - frames[0], 1);
    // At 60 frames a second, 0.3 s is 18 frames.
    EXPECT_GE(frames[2] - frames[1], 18) << "the pause";
}

TEST_F(CreatureTest, PresenceTriggerReportsEntriesAndExitsOnce) {
    GameObject* go = GameObject::Create("Presence");
    auto* presence = go->AddComponent<PresenceTrigger>();
    GameObject* t = GameObject::Create("Target");
    t->AddComponent<VisionTarget>();
    auto* body = t->AddComponent<engine::SphereCollider>();
    int entered = 0, exited = 0;
    presence->Entered.AddListener(engine::EventAction<VisionTarget*>::Lambda([&](VisionTarget*) { ++entered; }));
    presence->Exited.AddListener(engine::EventAction<VisionTarget*>::Lambda([&](VisionTarget*) { ++exited; }));
    // Each call is made twice in a row. The trigger has to remember who is inside, so that a
    // repeated entry or exit raises nothing.
    presence->OnTriggerEnter(body);
    presence->OnTriggerEnter(body);
    presence->OnTriggerExit(body);
    presence->OnTriggerExit(body);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(exited, 1);
}

}  // namespace
}  // namespace ai::testing
