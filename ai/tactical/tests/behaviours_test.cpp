// The behaviours: approach, follow-path, patrol, search, evade and the grenade throw (and its
// grenade dropped live when the thrower dies with it in the hand).

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "ai/tactical/AgentAnimationDriver.h"
#include "ai/tactical/AgentGrenade.h"
#include "ai/tactical/SimpleBehaviours.h"
#include "ai/tactical/TacticalBehaviours.h"
#include "ai/tactical/tests/TacticalFakes.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Prefab.h"
#include "engine/runtime/Runtime.h"

namespace ai::testing {
namespace {

using engine::LogType;
using engine::Vector3;

// The count is static because the explosion is made from a prefab by the grenade, so the test
// holds no pointer to the instance. It outlives a test and has to be set to zero before it is
// compared.
class Blast : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<Blast, engine::MonoBehaviour>& c) {}
    void Awake() override { ++count; }
    static inline int count = 0;
};

class BehaviourTest : public TacticalTest {
protected:
    void SetUp() override {
        TacticalTest::SetUp();
        // Puts the walls' layer into the sight mask. Without this bit a wall would not block the
        // view, and the case of a near target behind a wall would end in a stop instead of an
        // approach.
        registry->SightLayers = 1 << kWallLayer;
    }
    // The combat choice is set between building and waking, since the core is to find it when it
    // starts. The one step afterwards lets the start-up run, so tests get a soldier that is ready
    // for Alert.
    Soldier Started(int combatChoice = AgentCore::kCombatApproach) {
        Soldier s = MakeSoldier();
        s.core->CombatBehaviourChoice = combatChoice;
        Wake(s);
        engine::Runtime::step();
        return s;
    }
};

TEST_F(BehaviourTest, ApproachStopsOnlyNearAndInSightAndAHomePointWins) {
    // Fills x from -2 to 2 and z from 1.75 to 2.25, so it cuts the line from the agent at the
    // origin to the target at z = 4, while the targets along x stay in plain view.
    MakeWall(Vector3(0, 1, 2), Vector3(4, 4, 0.5f));
    struct Case {
        const char* what;
        Vector3 target;
        bool home;
        Vector3 goal;  // the target's position, or the agent's own (zero)
    } cases[] = {
        {"5.0 m, clear: stop and fight", Vector3(5, 0, 0), false, Vector3::zero},
        {"5.01 m: go", Vector3(5.01f, 0, 0), false, Vector3(5.01f, 0, 0)},
        {"near, behind a wall: go", Vector3(0, 0, 4), false, Vector3(0, 0, 4)},
        {"near, but a home point", Vector3(1, 0, 0), true, Vector3(-30, 0, 0)},
    };
    Soldier s = Started();
    // The soldier must be alerted first: the combat choice given to Started becomes the current
    // behaviour only then, and the cast below yields null for a behaviour of another type.
    s.core->Alert();
    auto* approach = dynamic_cast<ApproachTargetBehaviour*>(s.core->CurrentBehaviour.get());
    ASSERT_NE(approach, nullptr);
    // The comparison is made on squares. A target at 5.0 m gives 25, which still counts as near;
    // one at 5.01 m gives 25.1001 and is approached.
    EXPECT_FLOAT_EQ(approach->EngageDistanceSqr, 25.0f);
    engine::Transform* home = MakePoint(Vector3(-30, 0, 0), "home");
    for (const Case& c : cases) {
        // Set anew for each case, so the home point of one case cannot leak into another.
        s.core->HomePoint = c.home ? home : nullptr;
        s.core->SetTarget(MakePoint(c.target, "enemy"), nullptr);
        // A goal no case expects, so a Think that writes nothing fails instead of passing on the
        // value left by the case before.
        approach->Goal = Vector3(99, 99, 99);
        approach->Think();
        EXPECT_EQ(approach->Goal, c.goal) << c.what;
    }
    // The last case left the goal at the home point, (-30, 0, 0). With target and home both gone,
    // Think has nothing to choose from and that goal has to survive.
    s.core->SetTarget(nullptr, nullptr);
    s.core->HomePoint = nullptr;
    approach->Think();
    EXPECT_EQ(approach->Goal, Vector3(-30, 0, 0)) << "without target or home the goal stays";
}

TEST_F(BehaviourTest, AFollowedPathSetsEachWaypointInTurnThenRemovesItself) {
    Soldier s = Started();
    auto* path = s.object->AddComponent<FollowPathBehaviour>();
    path->SetWaypoints({MakePoint(Vector3(10, 0, 0)), MakePoint(Vector3(20, 0, 0)), MakePoint(Vector3(30, 0, 0))});
    s.core->SetOverrideBehaviour(path);
    engine::Runtime::step();  // its Start runs Init
    // A Ref turns false once its object is destroyed, which the plain pointer could not show after
    // the path has removed itself.
    engine::Ref<FollowPathBehaviour> alive = path;

    std::vector<float> goals;
    for (int waypoint = 0; waypoint < 3; ++waypoint) {
        // Each round takes three calls: the first takes up the waypoint, the second sees the
        // soldier 5 m short of it and keeps moving, the third sees it on the spot and ends the
        // leg. For the first waypoint the soldier stands at x = 0, then 5, then 10.
        path->Think();
        goals.push_back(path->Goal.x);
        // Exactly at the arrival distance is not there yet.
        s.object->transform()->setPosition(path->Goal - Vector3(5, 0, 0));
        path->Think();
        EXPECT_TRUE(path->Moving);
        s.object->transform()->setPosition(path->Goal);
        path->Think();
        EXPECT_FALSE(path->Moving);
    }
    EXPECT_EQ(goals, (std::vector<float>{10, 20, 30}));
    // The removal takes effect in this step; the next one gives the core a turn to notice that its
    // override is gone and choose a behaviour again.
    engine::Runtime::step();
    EXPECT_FALSE(alive) << "removed after the third";
    engine::Runtime::step();
    EXPECT_NE(dynamic_cast<ApproachTargetBehaviour*>(s.core->CurrentBehaviour.get()), nullptr)
        << "the agent returns to its own behaviours";

    // Capturing starts here, so the single error expected below can only come from the path
    // without waypoints.
    engine::LogCapture log;
    auto* empty = s.object->AddComponent<FollowPathBehaviour>();
    // Called by hand because no step has run since the component was added. An empty path reports
    // its error and stays on the object, as the check after the step shows.
    empty->Init();
    empty->Think();
    EXPECT_EQ(log.count(LogType::Error), 1);
    EXPECT_TRUE(log.contains(LogType::Error, "no waypoints"));
    engine::Runtime::step();
    EXPECT_FALSE(empty->isDestroyed());
}

TEST_F(BehaviourTest, APatrolWrapsToItsFirstPoint) {
    Soldier s = MakeSoldier();
    s.core->IdleBehaviourChoice = AgentCore::kIdlePatrol;
    // Filled in before Wake, so the points are there when the patrol is set up.
    s.core->PatrolPoints = {MakePoint(Vector3(10, 0, 0)), MakePoint(Vector3(0, 0, 10))};
    Wake(s);
    engine::Runtime::step();
    auto* patrol = dynamic_cast<PatrolBehaviour*>(s.core->CurrentBehaviour.get());
    ASSERT_NE(patrol, nullptr);
    std::vector<Vector3> goals;
    for (int i = 0; i < 3; ++i) {
        patrol->Think();
        goals.push_back(patrol->Goal);
        // Putting the soldier on the goal makes the distance 0, so the next Think counts the point
        // as reached and moves on within the same call. The three calls use index 0, then 1, then
        // 0 again.
        s.object->transform()->setPosition(patrol->Goal);
    }
    EXPECT_EQ(goals, (std::vector<Vector3>{Vector3(10, 0, 0), Vector3(0, 0, 10), Vector3(10, 0, 0)}));
}

TEST_F(BehaviourTest, TheCalmBehavioursPickTheirGoals) {
    Soldier s = Started();
    engine::Transform* home = MakePoint(Vector3(100, 0, 100), "home");
    engine::Transform* enemy = MakePoint(Vector3(0, 0, 30), "enemy");

    // Think is called directly, so the results do not depend on when the core would next think. No
    // step runs between creating a behaviour and using it, so its tuning must be in place when
    // CreateBehaviour returns: the CloseIn part below relies on a distance of 5 m, not the field's
    // default of 0.
    auto* anchor = dynamic_cast<AnchorBehaviour*>(s.core->CreateBehaviour(AgentBehaviourKind::Anchor));
    ASSERT_NE(anchor, nullptr);
    anchor->Think();
    EXPECT_EQ(anchor->Goal, Vector3::zero) << "no home point: the goal stays";
    s.core->HomePoint = home;
    anchor->Think();
    EXPECT_EQ(anchor->Goal, home->position());

    auto* wander = dynamic_cast<WanderBehaviour*>(s.core->CreateBehaviour(AgentBehaviourKind::Wander));
    ASSERT_NE(wander, nullptr);
    wander->Think();
    const Vector3 first = wander->Goal;
    // With the home point at (100, 0, 100) the goal may lie anywhere from 75 to 125 on both axes.
    // It is picked at random, so only the bounds are checked.
    EXPECT_LE(std::abs(first.x - 100), 25.0f);
    EXPECT_LE(std::abs(first.z - 100), 25.0f);
    EXPECT_EQ(first.y, 0.0f);
    // Short enough to drop the goal, but the pending path has to win: the remaining distance means
    // nothing until the new path is known.
    s.mover->remaining = 3.9f;
    s.mover->pathPending = true;
    wander->Think();
    EXPECT_TRUE(wander->HasGoal) << "nothing while a path is pending";
    s.mover->pathPending = false;
    wander->Think();
    EXPECT_FALSE(wander->HasGoal) << "dropped within 4 m";
    // With the goal dropped, this call picks a new one.
    wander->Think();
    EXPECT_NE(wander->Goal, first);

    auto* closeIn = dynamic_cast<CloseInBehaviour*>(s.core->CreateBehaviour(AgentBehaviourKind::CloseIn));
    ASSERT_NE(closeIn, nullptr);
    // A marker value that tells a goal written by Think from one left alone.
    closeIn->Goal = Vector3(7, 7, 7);
    closeIn->Think();
    EXPECT_EQ(closeIn->Goal, Vector3::zero) << "no target: its own position";
    s.core->SetTarget(enemy, nullptr);
    // Raised from the 3.9 used for the wander. The test is strictly shorter, so 5.0 changes
    // nothing and 4.9 further down lets the target's position through.
    s.mover->remaining = 5.0f;
    closeIn->Goal = Vector3(7, 7, 7);
    closeIn->Think();
    EXPECT_EQ(closeIn->Goal, Vector3(7, 7, 7)) << "the path is not yet within the arrival distance";
    s.mover->remaining = 4.9f;
    closeIn->Think();
    EXPECT_EQ(closeIn->Goal, enemy->position());
}

TEST_F(BehaviourTest, SearchPointsStayOnTheAgentsSideWhenAskedAndWaitAtLeastFiveSteps) {
    Soldier s = MakeSoldier();
    // Set before the behaviour is created, as it takes its tuning from the core at Init.
    s.core->SearchAnySide = false;
    Wake(s);
    engine::Runtime::step();
    auto* search = dynamic_cast<SearchBehaviour*>(s.core->CreateBehaviour(AgentBehaviourKind::Search));
    ASSERT_NE(search, nullptr);
    const Vector3 target(0, 0, 30);
    s.core->SetTarget(MakePoint(target, "enemy"), nullptr);
    // True from the start, so in the count further down only the minimum number of steps can hold
    // the search back.
    s.mover->arrived = true;
    for (int pick = 0; pick < 40; ++pick) {
        // No pause left and not walking is the state in which Think picks a new point, so each
        // round forces a fresh one. Forty rounds are used because the picks are random.
        search->Pause = 0.0f;
        search->Walking = false;
        search->Think();
        ASSERT_TRUE(search->Walking);
        const Vector3 offset = search->Goal - target;
        // The dot product is not negative when the point lies at most 90 degrees off the line from
        // target to agent. With the target at z = 30, an offset of (3, 0, -8) against (0, 0, -30)
        // gives 240 and passes; (3, 0, 8) gives -240. The small margin allows for rounding at
        // exactly 90 degrees.
        EXPECT_GE(Vector3::Dot(offset, Vector3::zero - target), -0.0001f) << "on the agent's side";
        EXPECT_GE(offset.magnitude(), 7.0f - 0.001f);
        EXPECT_LE(offset.magnitude(), 20.0f + 0.001f);
    }
    int steps = 0;
    // Continues from the last pick, which left the search walking. The cap of 10 makes a search
    // that does not arrive fail the count below instead of looping forever.
    while (search->Walking && steps < 10) {
        search->Think();
        ++steps;
    }
    EXPECT_EQ(steps, 5) << "arrival counts from the fifth step";
}

TEST_F(BehaviourTest, AnEvadeAgainstAWallEndsAtOnceAndLeavesTheSoldierFree) {
    // Stands behind the soldier, who faces +z at the origin: it fills z from -1.75 to -1.25,
    // across the line of the backward jump.
    MakeWall(Vector3(0, 0, -1.5f), Vector3(4, 4, 0.5f));
    Soldier s = Started();
    s.core->Alert();
    s.core->Evade();
    EXPECT_TRUE(s.core->Acting);
    auto* evade = dynamic_cast<EvadeBehaviour*>(s.core->CurrentBehaviour.get());
    ASSERT_NE(evade, nullptr);
    engine::Ref<EvadeBehaviour> alive = evade;
    // No step lies between this call and the check, so a blocked jump has to clear Acting within
    // Think itself.
    evade->Think();
    EXPECT_FALSE(s.core->Acting) << "a blocked evade must not leave the soldier busy for good";
    // Gives the removal time to take effect and the core a turn without the evade, before
    // availability is checked.
    engine::Runtime::step(2);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(s.core->IsAvailable());
}

TEST_F(BehaviourTest, AGrenadeIsReleasedAtAQuarterSecondAndTheThrowEndsAtHalfASecond) {
    Soldier s = MakeSoldier();
    AgentAnimationDriver* driver = GiveBody(s);
    Wake(s);
    engine::Runtime::step();
    // Serves as the template. The agent holds a copy, so messages are looked for on the receiver
    // of the held grenade, not on this one.
    engine::GameObject* prefab = engine::GameObject::Create("grenade");
    prefab->AddComponent<MessageReceiver>();
    engine::Transform* hand = MakePoint(Vector3(0.3f, 1.5f, 0), "hand");
    const Vector3 aimed(0, 0, 15);
    s.core->Alert();

    s.core->ThrowGrenade(prefab, hand, aimed);
    auto* thrower = dynamic_cast<GrenadeThrowBehaviour*>(s.core->CurrentBehaviour.get());
    ASSERT_NE(thrower, nullptr);
    // Taken straight after the throw begins, as the thrower lets go of the grenade at release and
    // later removes itself.
    engine::Ref<engine::GameObject> grenade = thrower->HeldGrenade;
    ASSERT_TRUE(grenade);
    EXPECT_EQ(grenade->transform()->parent(), hand);
    EXPECT_TRUE(s.mover->stopped);
    EXPECT_FALSE(driver->TurningEnabled);

    // Moves the model away from the root, which is still at the origin. Recovery has to bring the
    // root here, or the soldier would be left standing apart from its body.
    driver->Body->setPosition(Vector3(1, 0, 2));  // the throw's animation moved the body
    engine::Runtime::runFor(0.2f);
    EXPECT_EQ(grenade->transform()->parent(), hand) << "still held at 0.2 s";
    // 0.3 s in all, past the release at 0.25 s. The later waits add up to 0.45 s and 0.55 s,
    // either side of the end at 0.5 s, so a frame more or less does not change the outcome.
    engine::Runtime::runFor(0.1f);
    EXPECT_EQ(grenade->transform()->parent(), nullptr);
    auto* got = grenade->GetComponent<MessageReceiver>();
    EXPECT_EQ(got->thrown, (std::vector<Vector3>{aimed}));
    EXPECT_TRUE(s.core->Acting);
    engine::Runtime::runFor(0.15f);
    EXPECT_TRUE(s.core->Acting) << "recovering until 0.5 s";
    engine::Runtime::runFor(0.1f);
    EXPECT_FALSE(s.core->Acting);
    EXPECT_EQ(s.object->transform()->position(), Vector3(1, 0, 2)) << "the root moves to the body";
    EXPECT_FALSE(s.mover->stopped);
    EXPECT_FLOAT_EQ(s.mover->speed, s.core->RunSpeed);
    EXPECT_TRUE(driver->TurningEnabled);
    EXPECT_EQ(got->drops, 0);

    // A stop while the grenade is still in the hand drops it.
    engine::Runtime::runFor(5.0f);  // past the side-step cooldown the throw started
    s.core->ThrowGrenade(prefab, hand, aimed);
    auto* second = dynamic_cast<GrenadeThrowBehaviour*>(s.core->CurrentBehaviour.get());
    ASSERT_NE(second, nullptr);
    engine::Ref<engine::GameObject> held = second->HeldGrenade;
    // Before the release at 0.25 s, so the grenade is still in the hand when the stop comes.
    engine::Runtime::runFor(0.1f);
    second->Stop();
    EXPECT_EQ(held->transform()->parent(), nullptr);
    EXPECT_EQ(held->GetComponent<MessageReceiver>()->drops, 1);
    EXPECT_FALSE(s.core->Acting);
    EXPECT_FALSE(s.mover->stopped) << "a broken-off throw leaves the soldier moving";
    // Runs to 0.6 s after the second throw began, past the moment of release, to show that the
    // stopped sequence does not carry on.
    engine::Runtime::runFor(0.5f);
    EXPECT_TRUE(held->GetComponent<MessageReceiver>()->thrown.empty()) << "a dropped grenade is never thrown";
}

TEST_F(BehaviourTest, AGrenadeStillInTheHandOfAThrowerWhoDiesDropsAndGoesOffAfterItsFuse) {
    // Made first, because the grenade's builder below captures this pointer for its explosion.
    engine::GameObject* blast = engine::Prefab::Create("blast", [](engine::GameObject& root) { root.AddComponent<Blast>(); });
    engine::GameObject* prefab = engine::Prefab::Create("grenade", [blast](engine::GameObject& root) {
        root.AddComponent<engine::Rigidbody>();
        root.AddComponent<AgentGrenade>()->ExplosionPrefab = blast;
    });
    // A soldier at x holding its grenade, the hand on its body model or on itself.
    auto holding = [&](Soldier& s, float x, bool onBody) {
        AgentAnimationDriver* driver = onBody ? GiveBody(s) : nullptr;
        Wake(s);
        engine::Runtime::step();
        engine::Transform* hand = MakePoint(Vector3(x + 0.3f, 1.5f, 0), "hand");
        // The parent decides the grenade's fate: under the body model the hand outlasts the
        // soldier, under the soldier itself it goes when the soldier is destroyed.
        hand->SetParent(driver ? driver->Body.get() : s.object->transform());
        s.core->Alert();
        s.core->ThrowGrenade(prefab, hand, Vector3(x, 0, 15));
        auto* thrower = dynamic_cast<GrenadeThrowBehaviour*>(s.core->CurrentBehaviour.get());
        // Returns an empty Ref when the throw did not start, because the fatal googletest
        // assertions work only in functions returning void. The callers assert on the result
        // instead.
        return thrower ? thrower->HeldGrenade : engine::Ref<engine::GameObject>();
    };
    // The hand on the body model, which stays behind as the corpse.
    Soldier s = MakeSoldier();
    const engine::Ref<engine::GameObject> grenade = holding(s, 0.0f, true);
    ASSERT_TRUE(grenade);
    engine::Runtime::runFor(0.1f);
    // Zeroed after the prefabs are built, so only explosions from here on count.
    Blast::count = 0;

    s.core->Die();
    engine::Runtime::step();
    ASSERT_TRUE(grenade) << "not gone with the soldier";
    EXPECT_EQ(grenade->transform()->parent(), nullptr) << "dropped from the corpse's hand";
    EXPECT_TRUE(grenade->GetComponent<engine::Rigidbody>()->useGravity());
    // The two waits bracket the fuse: nothing after about 2.8 s, one explosion by about 3.1 s. The
    // grenade is gone afterwards too.
    engine::Runtime::runFor(2.8f);
    EXPECT_EQ(Blast::count, 0);
    engine::Runtime::runFor(0.3f);
    EXPECT_EQ(Blast::count, 1) << "it goes off at the end of its fuse";
    EXPECT_FALSE(grenade);

    // A soldier destroyed outright with the grenade in a hand of its own takes the grenade along.
    Soldier other = MakeSoldier(Vector3(20, 0, 0), "other");
    const engine::Ref<engine::GameObject> held = holding(other, 20.0f, false);
    ASSERT_TRUE(held);
    // Destroys the object directly instead of calling Die, so the hand and the grenade under it go
    // with their parent.
    engine::Object::Destroy(other.object);
    engine::Runtime::step();
    EXPECT_FALSE(held);
    // Longer than the 3.1 s that was enough for the first grenade. The count of 1 is the one left
    // from that explosion.
    engine::Runtime::runFor(3.5f);
    EXPECT_EQ(Blast::count, 1) << "nothing left to go off";
}

}  // namespace
}  // namespace ai::testing
