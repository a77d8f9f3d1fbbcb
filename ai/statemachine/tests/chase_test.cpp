// The chase and its melee attack, the call for help and the gaze approach, on a floor with its
// navigation mesh.

#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ai/statemachine/CallForHelpAction.h"
#include "ai/statemachine/Damageable.h"
#include "ai/statemachine/GazeApproachAction.h"
#include "ai/statemachine/HitReactionState.h"
#include "ai/statemachine/MeleeChaseState.h"
#include "ai/statemachine/PatrolState.h"
#include "ai/statemachine/RaycastSensor.h"
#include "ai/statemachine/tests/AgentFixture.h"
#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/runtime/Time.h"

namespace ai::testing {
namespace {

using engine::GameObject;
using engine::Vector3;
using ::testing::ElementsAre;

// Takes the melee's damage message.
class Victim : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<Victim, engine::MonoBehaviour>& c) {
        c.method("Damage", &Victim::Damage);
    }
    void Damage(float amount) { taken.push_back(amount); }
    std::vector<float> taken;
};

// Records the alerts its machine's states get.
class Hears : public StateBehaviourBase, public IAlertListener {
public:
    void OnAlerted(SensorTarget* target) override { alerts.emplace_back(target); }
    std::vector<engine::Ref<SensorTarget>> alerts;
};

// Tests call Floor first, because Walker and Prey sample the mesh for their positions. The raw
// pointers below own nothing. Sightings are fed in by hand, through the sensor's trigger handler
// or the machine's relay calls, so no trigger collider is set up.
class ChaseTest : public AgentTest {
protected:
    // A creature on the mesh at p: patrol (initial, no waypoints), hit reaction, melee chase,
    // health and a sensor looking from its own position.
    void Creature(Vector3 p, bool reposition = false, bool gazing = false) {
        // Walker hands back an inactive object, so the settings and listeners below are in place
        // before Wake lets any state run.
        agent = Walker("Creature", p);
        GameObject* go = agent->gameObject();
        sensor = Eyes(go);
        patrol = go->AddComponent<PatrolState>();
        reaction = go->AddComponent<HitReactionState>();
        chase = go->AddComponent<MeleeChaseState>();
        chase->RepositionAfterAttack = reposition;
        go->AddComponent<Damageable>();
        if (gazing) gaze = go->AddComponent<GazeApproachAction>();
        // The pairs hold pointers, so the listeners attach to the chase's own events and not to
        // copies. The init-capture copies the label into a string, giving each listener a name
        // that outlives the loop.
        for (auto [event, name] : {std::pair{&chase->AttackStarted, "started"}, std::pair{&chase->AttackHit, "hit"},
                                   std::pair{&chase->AttackEnded, "ended"}})
            event->AddListener(engine::EventAction<>::Lambda([this, name = std::string(name)] {
                // Rounding to tenths absorbs the exact frame an event falls on: 2.48 s and 2.52 s
                // are both stored as "hit 25". The tests can then compare whole tenths between
                // events.
                attacks.push_back(name + " " + std::to_string(std::lround(engine::Time::time() * 10.0f)));
            }));
        machine = Wake(go, patrol);
        engine::Runtime::step();
    }
    SensorTarget* Prey(Vector3 p) {
        SensorTarget* t = Target("Prey", OnMesh(p));
        victim = t->gameObject()->AddComponent<Victim>();
        return t;
    }
    // Prey on the +z axis whose eyes look `degreesAway` from straight at a creature at the origin.
    SensorTarget* WatchingPrey(Vector3 p, float degreesAway) {
        SensorTarget* prey = Prey(p);
        GameObject* eyes = GameObject::Create("Eyes");
        eyes->transform()->SetParent(prey->transform(), false);
        // LookRotation faces the eyes down -z, towards the origin, and the left factor then turns
        // that about the vertical. So 0 looks straight at the creature and 90 looks sideways along
        // x.
        eyes->transform()->setRotation(engine::Quaternion::AngleAxis(degreesAway, Vector3::up) *
                                       engine::Quaternion::LookRotation(Vector3::back));
        prey->AimPoint = eyes->transform();
        return prey;
    }
    // Frames until the predicate holds, at most `limit`; -1 when it never did.
    template <class F>
    static int FramesUntil(F&& done, int limit) {
        // The predicate is tested before each step, so a condition that already holds gives 0. A
        // limit of 200 means tests at frames 0 to 200.
        for (int frame = 0; frame <= limit; ++frame) {
            if (done()) return frame;
            engine::Runtime::step();
        }
        return -1;
    }

    engine::NavMeshAgent* agent = nullptr;
    RaycastSensor* sensor = nullptr;
    PatrolState* patrol = nullptr;
    HitReactionState* reaction = nullptr;
    MeleeChaseState* chase = nullptr;
    StateMachine* machine = nullptr;
    Victim* victim = nullptr;
    GazeApproachAction* gaze = nullptr;
    std::vector<std::string> attacks;  // event and tenths of a second of game time
};

TEST_F(ChaseTest, ASightingSwitchesToTheChaseWithinAFrameOrWhenTheHitReactionEnds) {
    Floor();
    Creature(Vector3::zero);
    SensorTarget* prey = Prey(Vector3(0.0f, 0.0f, 12.0f));
    sensor->OnTriggerEnter(prey->GetComponent<engine::Collider>());
    engine::Runtime::step();
    EXPECT_EQ(machine->CurrentState.get(), chase);
    EXPECT_TRUE(chase->Knows(prey));

    // Going through patrol leaves the chase first, so the machine is not in it when the reaction
    // starts and the second sighting arrives.
    machine->SetState(patrol);
    machine->SetState(reaction);
    machine->RelayTargetSeen(prey);
    EXPECT_EQ(machine->CurrentState.get(), reaction) << "the chase waits for the reaction";
    const int frames = FramesUntil([&] { return machine->CurrentState.get() == chase; }, 200);
    // 60 * 13 / 10 is 78 frames, 1.3 s at 60 frames a second, so the window is 76 to 81.
    // Multiplying first matters in integers: 13 / 10 alone would be 1.
    EXPECT_GE(frames, 60 * 13 / 10 - 2);
    EXPECT_LE(frames, 60 * 13 / 10 + 3);
}

TEST_F(ChaseTest, LosingTheOnlyTargetSendsTheAgentToWhereItWasLostAtChaseSpeedThenBackToPatrol) {
    Floor();
    Creature(Vector3::zero);
    const float defaultSpeed = agent->speed();
    SensorTarget* prey = Prey(Vector3(0.0f, 0.0f, 20.0f));
    machine->RelayTargetSeen(prey);
    engine::Runtime::runFor(0.5f);
    // The prey stands at (8, 0, 4) when it is reported lost and is moved far off straight after.
    // The destination check can then tell the remembered place from the prey's live position.
    prey->transform()->setPosition(OnMesh(Vector3(8.0f, 0.0f, 4.0f)));
    machine->RelayTargetLost(prey);
    prey->transform()->setPosition(OnMesh(Vector3(-20.0f, 0.0f, -20.0f)));
    engine::Runtime::runFor(0.3f);
    EXPECT_EQ(agent->speed(), 8.0f);
    EXPECT_LT(Vector3::Distance(agent->destination(), OnMesh(Vector3(8.0f, 0.0f, 4.0f))), 0.2f);
    const int frames = FramesUntil([&] { return machine->CurrentState.get() == patrol; }, 60 * 6);
    ASSERT_GE(frames, 0);
    EXPECT_LT(Vector3::Distance(agent->transform()->position(), OnMesh(Vector3(8.0f, 0.0f, 4.0f))), 1.0f);
    EXPECT_EQ(agent->speed(), defaultSpeed) << "the chase's exit restores the speed";
    EXPECT_FALSE(chase->LastKnownPosition.has_value());
    EXPECT_TRUE(attacks.empty());
    EXPECT_FALSE(chase->GetRandomTarget()) << "none left: null without error";
}

TEST_F(ChaseTest, ATargetThatMovedAwayIsDroppedOnArrivalThenRepickedAndAttackedInTime) {
    Floor();
    Creature(Vector3::zero);
    SensorTarget* prey = Prey(Vector3(0.0f, 0.0f, 6.0f));
    machine->RelayTargetSeen(prey);
    engine::Runtime::runFor(0.2f);
    prey->transform()->setPosition(OnMesh(Vector3(0.0f, 0.0f, 9.0f)));  // the destination stays at 6
    const int repicked = FramesUntil([&] { return agent->destination().z > 8.5f; }, 60 * 5);
    ASSERT_GE(repicked, 0);
    EXPECT_GT(agent->transform()->position().z, 5.0f) << "it went to where the target was first";
    EXPECT_TRUE(attacks.empty()) << "3 away on arrival: dropped, not attacked";

    const int start = FramesUntil([&] { return !attacks.empty(); }, 60 * 5);
    ASSERT_GE(start, 0);
    EXPECT_TRUE(agent->isStopped());
    // Cuts the number off the entry: "started 47" gives 47, and the later events are then expected
    // as "hit 57" and "ended 62".
    const long t0 = std::stol(attacks[0].substr(attacks[0].find(' ') + 1));
    engine::Runtime::runFor(1.6f);
    ASSERT_EQ(attacks.size(), 3u);
    EXPECT_EQ(attacks[1], "hit " + std::to_string(t0 + 10)) << "0.5 s before the turn, 0.5 s turning";
    EXPECT_EQ(attacks[2], "ended " + std::to_string(t0 + 15));
    ASSERT_EQ(victim->taken.size(), 1u);
    EXPECT_GE(victim->taken[0], 10.0f);
    EXPECT_LE(victim->taken[0], 20.0f);
    const Vector3 toPrey = (prey->transform()->position() - agent->transform()->position()).normalized();
    EXPECT_GT(Vector3::Dot(agent->transform()->forward(), toPrey), 0.95f) << "turned to the target";
}

// With the mesh at height 40, a reposition point taken at height zero would lie 40 below it and
// could not be reached. The prey stands 1.2 away, so little walking precedes the attack.
TEST_F(ChaseTest, RepositioningOnAMeshFarAboveHeightZeroEndsInTime) {
    Floor(40.0f);
    Creature(Vector3(0.0f, 40.0f, 0.0f), true);
    SensorTarget* prey = Prey(Vector3(0.0f, 40.0f, 1.2f));
    machine->RelayTargetSeen(prey);
    const int ended = FramesUntil([&] { return attacks.size() >= 3; }, 60 * 5);
    ASSERT_GE(ended, 0);
    engine::Runtime::step(2);
    EXPECT_FALSE(agent->isStopped()) << "running to a reachable point";
    EXPECT_GT(Vector3::Distance(agent->destination(), prey->transform()->position()), 0.3f);
    // Back at the loop head within the reposition time: the target's position is the destination again.
    const int back = FramesUntil(
        [&] { return Vector3::Distance(agent->destination(), prey->transform()->position()) < 0.3f || attacks.size() > 3; },
        60 * 2);
    // The wait also ends on a fourth entry, since a new attack means the reposition is over. The
    // bound after it is 60 * 3 / 2 + 3 = 93 frames: 1.5 s and three frames of slack.
    ASSERT_GE(back, 0) << "the reposition never ended";
    EXPECT_LE(back, 60 * 3 / 2 + 3);
}

// The prey looks straight at the creature, so the gaze approach goes on until sight is lost. Its
// stopping distance of 5 is the sign that it is steering. Losing the target makes the action
// report it handled, which keeps the chase from attacking.
TEST_F(ChaseTest, AChaseActionRunsFirstAndOneThatHandlesTheTargetKeepsTheChaseOffIt) {
    Floor();
    Creature(Vector3::zero, false, true);
    SensorTarget* prey = WatchingPrey(Vector3(0.0f, 0.0f, 10.0f), 0.0f);
    sensor->OnTriggerEnter(prey->GetComponent<engine::Collider>());
    engine::Runtime::runFor(3.0f);
    EXPECT_EQ(machine->CurrentState.get(), chase);
    EXPECT_EQ(agent->stoppingDistance(), 5.0f) << "the gaze approach is running";
    sensor->OnTriggerExit(prey->GetComponent<engine::Collider>());
    const int back = FramesUntil([&] { return machine->CurrentState.get() == patrol; }, 60 * 8);
    EXPECT_GE(back, 0) << "lost: to where it was, then back to patrol";
    EXPECT_TRUE(gaze->IsDone(prey));
    EXPECT_TRUE(attacks.empty()) << "handled by the action: never attacked";
    EXPECT_TRUE(victim->taken.empty());
}

// Eyes turned 90 degrees away end the approach without the handled callback, so the target falls
// to the chase. The hit must come after 60 * 17 / 10 = 102 frames, or the chase did not wait.
TEST_F(ChaseTest, AnActionThatLeavesTheTargetUnhandledLetsTheChaseAttackIt) {
    Floor();
    Creature(Vector3::zero, false, true);
    SensorTarget* prey = WatchingPrey(Vector3(0.0f, 0.0f, 6.0f), 90.0f);
    sensor->OnTriggerEnter(prey->GetComponent<engine::Collider>());
    const int hit = FramesUntil([&] { return !victim->taken.empty(); }, 60 * 8);
    ASSERT_GE(hit, 0);
    EXPECT_TRUE(gaze->IsDone(prey));
    EXPECT_GT(hit, 60 * 17 / 10) << "after the action's turn and pause";
}

// Call for help ----------------------------------------------------------------------------------

class CallForHelpTest : public AgentTest {
protected:
    // The caller's machine holds a listening state of its own, so an alert that came back to it
    // would be recorded. The helpers stand 10 and 30 away, one inside and one outside the call's
    // radius.
    void SetUp() override {
        AgentTest::SetUp();
        Floor();
        agent = Walker("Caller", Vector3::zero);
        GameObject* go = agent->gameObject();
        ownEar = go->AddComponent<Hears>();
        call = go->AddComponent<CallForHelpAction>();
        Wake(go, ownEar);
        near = Listener(Vector3(10.0f, 0.0f, 0.0f));
        far = Listener(Vector3(30.0f, 0.0f, 0.0f));
        prey = Target("Prey", OnMesh(Vector3(0.0f, 0.0f, 6.0f)));
        engine::Runtime::step();
    }
    Hears* Listener(Vector3 p) {
        GameObject* go = Inactive("Helper", OnMesh(p));
        auto* ear = go->AddComponent<Hears>();
        Wake(go, ear);
        return ear;
    }
    // The tests look at the result on the very next line, so they rely on Run being carried up to
    // its first wait inside StartCoroutine.
    engine::Coroutine Call() { return call->StartCoroutine(call->Run(prey, [this] { handled = true; })); }

    engine::NavMeshAgent* agent = nullptr;
    Hears* ownEar = nullptr;
    Hears* near = nullptr;
    Hears* far = nullptr;
    CallForHelpAction* call = nullptr;
    SensorTarget* prey = nullptr;
    bool handled = false;
};

TEST_F(CallForHelpTest, TheCallAlertsOtherMachinesWithinTheRadiusButNotItsOwn) {
    // A chance of 1 takes the random refusal out. The alert has gone out by 1.8 s, the coroutine
    // is over by 2.3 s with the cooldown still on, and by 10.3 s the action can run again.
    call->Chance = 1.0f;
    agent->setIsStopped(true);
    engine::Coroutine running = Call();
    EXPECT_FALSE(call->CanRun(prey)) << "busy";
    engine::Runtime::runFor(1.8f);
    EXPECT_TRUE(ownEar->alerts.empty());
    ASSERT_EQ(near->alerts.size(), 1u);
    EXPECT_EQ(near->alerts[0].get(), prey);
    EXPECT_TRUE(far->alerts.empty()) << "30 away";
    engine::Runtime::runFor(0.5f);
    EXPECT_FALSE(running.isRunning());
    EXPECT_TRUE(agent->isStopped()) << "stopped before: stays stopped";
    EXPECT_FALSE(handled);
    EXPECT_FALSE(call->CanRun(prey)) << "cooling down";
    engine::Runtime::runFor(8.0f);
    EXPECT_TRUE(call->CanRun(prey));
}

TEST_F(CallForHelpTest, ARefusalByChanceStartsNoCooldownAndAMovingAgentMovesAgain) {
    // Picks a seed whose first value lies above the chance and sets it again, so Run draws that
    // value and refuses. No other draw may come between this line and the call.
    SeedSoThatValue(false, call->Chance);
    engine::Coroutine refused = Call();
    EXPECT_FALSE(refused.isRunning());
    EXPECT_TRUE(call->CanRun(prey)) << "no cooldown";
    EXPECT_TRUE(call->Ready);

    call->Chance = 1.0f;
    agent->setIsStopped(false);
    // Follows the refusal without a frame between, so it works only because a refusal starts no
    // cooldown. The single alert at the end also shows that the refused call sent none.
    Call();
    EXPECT_TRUE(agent->isStopped());
    engine::Runtime::runFor(2.5f);
    EXPECT_FALSE(agent->isStopped());
    EXPECT_EQ(near->alerts.size(), 1u);
}

// Gaze approach ---------------------------------------------------------------------------------

class GazeTest : public AgentTest {
protected:
    void SetUp() override {
        AgentTest::SetUp();
        Floor();
        agent = Walker("Creature", Vector3::zero);
        GameObject* go = agent->gameObject();
        sensor = Eyes(go);
        idle = go->AddComponent<Hears>();
        gaze = go->AddComponent<GazeApproachAction>();
        Wake(go, idle);
        prey = Target("Prey", OnMesh(Vector3(0.0f, 0.0f, 12.0f)));
        GameObject* eyes = GameObject::Create("Eyes");
        eyes->transform()->SetParent(prey->transform(), false);
        prey->AimPoint = eyes->transform();
        sensor->OnTriggerEnter(prey->GetComponent<engine::Collider>());
        engine::Runtime::step();
        // A failed ASSERT in SetUp skips the test body, so each test starts with the prey already
        // seen. The approach depends on that sight: losing it ends the run.
        ASSERT_TRUE(sensor->CanSee(prey));
    }
    // The prey's eyes turned `degrees` away from looking straight at the agent.
    void LookAway(float degrees) {
        engine::Transform* eyes = prey->AimPoint.get();
        // Measured from the current positions on each call, so the angle is right wherever the
        // agent has walked to. Both stand on the flat floor, so a turn about the vertical changes
        // the angle by the full number of degrees.
        const Vector3 toAgent = agent->transform()->position() - eyes->position();
        eyes->setRotation(engine::Quaternion::AngleAxis(degrees, Vector3::up) * engine::Quaternion::LookRotation(toAgent));
    }
    engine::Coroutine Approach() { return gaze->StartCoroutine(gaze->Run(prey, [this] { ++handled; })); }

    engine::NavMeshAgent* agent = nullptr;
    RaycastSensor* sensor = nullptr;
    Hears* idle = nullptr;
    GazeApproachAction* gaze = nullptr;
    SensorTarget* prey = nullptr;
    int handled = 0;
};

// 44 and 45 sit on either side of the limit, and 45 itself no longer counts as looking. The agent
// starts 12 away and must close more than 3 in 4 s.
TEST_F(GazeTest, ATargetLookingLessThanItsValueAwayIsApproachedAndAtItsValueNot) {
    LookAway(44.0f);
    EXPECT_NEAR(gaze->GazeAngle(prey), 44.0f, 0.1f);
    const float start = Vector3::Distance(agent->transform()->position(), prey->transform()->position());
    engine::Coroutine approach = Approach();
    engine::Runtime::runFor(4.0f);
    EXPECT_TRUE(approach.isRunning());
    EXPECT_LT(Vector3::Distance(agent->transform()->position(), prey->transform()->position()), start - 3.0f);
    EXPECT_EQ(agent->stoppingDistance(), 5.0f);
    EXPECT_EQ(handled, 0);

    LookAway(45.0f);
    engine::Runtime::step(2);
    EXPECT_FALSE(approach.isRunning()) << "not above the angle: the approach ends";
    EXPECT_EQ(handled, 0);
    EXPECT_TRUE(gaze->IsDone(prey));
    EXPECT_FALSE(gaze->CanRun(prey)) << "each target once";
}

TEST_F(GazeTest, WithoutAnAimPointTheAngleIsZeroAndLosingSightCallsHandled) {
    GameObject* other = GameObject::Create("Plain");
    EXPECT_EQ(gaze->GazeAngle(other->AddComponent<SensorTarget>()), 0.0f);
    LookAway(10.0f);
    engine::Coroutine approach = Approach();
    engine::Runtime::runFor(2.0f);
    sensor->OnTriggerExit(prey->GetComponent<engine::Collider>());
    engine::Runtime::runFor(2.5f);
    EXPECT_FALSE(approach.isRunning());
    EXPECT_EQ(handled, 1);
}

// Looking straight at the agent gives an angle that would allow the approach, so the recorded
// damage is what rules it out. The two hits add up, 5 + 2 = 7, and the target is marked done
// without the callback.
TEST_F(GazeTest, AnAttackerIsNeverApproached) {
    LookAway(0.0f);
    gaze->OnDamaged(prey, 5.0f);
    gaze->OnDamaged(prey, 2.0f);
    EXPECT_FLOAT_EQ(gaze->HurtBy(prey), 7.0f);
    const Vector3 start = agent->transform()->position();
    engine::Coroutine approach = Approach();
    engine::Runtime::runFor(2.5f);
    EXPECT_FALSE(approach.isRunning());
    EXPECT_LT(Vector3::Distance(agent->transform()->position(), start), 0.1f);
    EXPECT_TRUE(gaze->IsDone(prey));
    EXPECT_EQ(handled, 0);
}

}  // namespace
}  // namespace ai::testing
