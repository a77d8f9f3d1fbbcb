// Link crossings, the ground snapper, the scripted walker, the IK pass and the small level
// components.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ai/navigation/HandAndLookIk.h"
#include "ai/navigation/OffMeshLinkTraversal.h"
#include "ai/navigation/ScriptedWaypointWalker.h"
#include "ai/navigation/SmallComponents.h"
#include "ai/statemachine/tests/AgentFixture.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/math/Random.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/runtime/Time.h"

namespace ai::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

// Scene helpers shared by the tests below. They are static because they use no fixture state, and
// each returned pointer belongs to an object living in the scene, not to the caller.
class NavigationTest : public AgentTest {
protected:
    static engine::Transform* Point(Vector3 p) {
        GameObject* go = GameObject::Create("Point");
        go->transform()->setPosition(p);
        return go->transform();
    }
    // A link object from s to e with its arc.
    static OffMeshLinkArc* Link(Vector3 s, Vector3 e) {
        // The ends are separate objects, so a test can destroy one end while the link and its arc
        // stay alive. The link gets both ends before the arc component is added.
        GameObject* go = GameObject::Create("Link");
        auto* link = go->AddComponent<engine::OffMeshLink>();
        link->setStartTransform(Point(s));
        link->setEndTransform(Point(e));
        link->setBiDirectional(true);
        return go->AddComponent<OffMeshLinkArc>();
    }
    // The object carries a collider so a test can pass it straight to OnTriggerEnter or
    // OnTriggerExit, without moving bodies or waiting for a physics contact.
    static GameObject* Tagged(const std::string& tag) {
        GameObject* go = GameObject::Create(tag);
        go->setTag(tag);
        go->AddComponent<engine::SphereCollider>();
        return go;
    }
};

TEST_F(NavigationTest, ArcIsTheLinkRaisedByItsHeightProfile) {
    OffMeshLinkArc* arc = Link(Vector3(0, 0, 0), Vector3(10, 0, 0));
    // Halfway along, the straight line gives (5, 0, 0) and the profile adds 2.5 of height. At 0
    // and 1 it adds nothing, so the arc meets both ends exactly.
    EXPECT_EQ(*arc->PointAt(0.5f), Vector3(5, 2.5f, 0));
    EXPECT_EQ(*arc->PointAt(0.0f), Vector3(0, 0, 0));
    EXPECT_EQ(*arc->PointAt(1.0f), Vector3(10, 0, 0));
    // Only the end object goes. The link survives with a missing end, and PointAt must then answer
    // with an empty optional rather than a position.
    engine::Object::DestroyImmediate(arc->GetComponent<engine::OffMeshLink>()->endTransform()->gameObject());
    EXPECT_FALSE(arc->PointAt(0.5f).has_value());
}

// Two floors with a 3 m gap and a link over it; the agent crosses from the near end.
class CrossingTest : public NavigationTest {
protected:
    void SetUp() override {
        NavigationTest::SetUp();
        // The near floor spans x from -10.5 to -1.5 and the far one from 1.5 to 10.5, both with
        // their top at y = 0. The link from -2 to 2 therefore rests half a metre inside each
        // floor.
        Box("Near", Vector3(-6, -0.5f, 0), Vector3(9, 1, 6));
        Box("Far", Vector3(6, -0.5f, 0), Vector3(9, 1, 6));
        // The mesh needs both boxes in place and must exist before the agent is put on it. A fatal
        // failure here also keeps the test body from running.
        ASSERT_TRUE(engine::NavMeshBuilder::BuildNavMeshFromScene());
        arc = Link(Vector3(-2, 0, 0), Vector3(2, 0, 0));
        agent = Walker("Walker", Vector3(-5, 0, 0));
        // With automatic traversal on, the agent would cross the link itself and leave nothing for
        // the traverser to do.
        agent->setAutoTraverseOffMeshLink(false);
        traverser = agent->gameObject()->AddComponent<OffMeshLinkTraverser>();
        // The listeners are attached before the object is activated, so no event can slip by
        // unrecorded.
        for (auto [event, name] : {std::pair{&traverser->LinkReached, "reached"}, std::pair{&traverser->CrossingStarted, "started"},
                                   std::pair{&traverser->CrossingEnded, "ended"}})
            event->AddListener(engine::EventAction<>::Lambda([this, name = std::string(name)] {
                // Both lists grow together: at[i] is the game time of log[i].
                log.push_back(name);
                at.push_back(engine::Time::time());
            }));
        agent->gameObject()->SetActive(true);
        agent->SetDestination(OnMesh(Vector3(6, 0, 0)));
    }
    // Steps until the newest log entry is the wanted event. The limit is an absolute game time,
    // not a duration, and a timeout also just returns the current time, so callers check the log
    // or the times themselves.
    float RunUntil(const std::string& event, float limit = 10.0f) {
        while ((log.empty() || log.back() != event) && engine::Time::time() < limit) engine::Runtime::step();
        return engine::Time::time();
    }
    OffMeshLinkArc* arc = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    OffMeshLinkTraverser* traverser = nullptr;
    std::vector<std::string> log;
    std::vector<float> at;
};

TEST_F(CrossingTest, WaitsTurnsFollowsTheArcAndHandsTheAgentBack) {
    const float reached = RunUntil("reached");
    // Comparing the whole log also proves that the crossing has not started in the same step as
    // the arrival.
    ASSERT_EQ(log, std::vector<std::string>{"reached"});
    EXPECT_FALSE(agent->enabled());
    const float started = RunUntil("started");
    // The traverser pauses for half a second between reaching the link and starting. The tolerance
    // allows for events that can only fall on whole steps.
    EXPECT_NEAR(started - reached, 0.5f, 0.03f);
    // Turning (about 0.2 s), then the arc: the top is 2.5 above the link's middle.
    float highest = -1.0f;
    // The time cap turns a crossing that never ends into a failed expectation instead of an
    // endless loop.
    while (log.back() != "ended" && engine::Time::time() < 10.0f) {
        engine::Runtime::step();
        highest = std::max(highest, agent->transform()->position().y);
    }
    // The time comes from the recorded event, not from the clock after the loop.
    const float ended = at.back();
    EXPECT_NEAR(ended - started, 1.2f, 0.1f) << "0.2 s of turning and 1 s along the arc";
    // The peak is 2.5, but the height is sampled once per step and can miss it, so the check asks
    // only for more than 2.
    EXPECT_GT(highest, 2.0f);
    EXPECT_TRUE(agent->enabled());
    // The coroutine and the agent's link state are checked two steps after the ended event, not in
    // the step that raised it.
    engine::Runtime::step(2);
    EXPECT_FALSE(traverser->Crossing.isRunning());
    EXPECT_FALSE(agent->isOnOffMeshLink());
    engine::Runtime::runFor(3.0f);
    // The link lands at x = 2, so passing 4 shows that the agent resumed its path to x = 6 and did
    // not just stop at the landing point.
    EXPECT_GT(agent->transform()->position().x, 4.0f) << "walks on to its destination";
}

TEST_F(CrossingTest, ALinkDestroyedMidCrossingEndsTheCrossingCleanly) {
    RunUntil("started");
    // With 0.2 s spent turning, about 0.3 s of the 1 s arc is done, so roughly 0.7 s would still
    // remain.
    engine::Runtime::runFor(0.5f);  // turned, on the arc
    ASSERT_EQ(log.back(), "started");
    // Losing the start point is enough, although the agent has already left it, because the arc is
    // computed from both ends.
    engine::Object::DestroyImmediate(arc->GetComponent<engine::OffMeshLink>()->startTransform()->gameObject());
    // Three steps are far fewer than the rest of the arc needs, so an ended event now means that
    // the crossing was cut short. The agent must still be enabled again.
    engine::Runtime::step(3);
    EXPECT_EQ(log.back(), "ended");
    EXPECT_TRUE(agent->enabled());
    EXPECT_FALSE(traverser->Crossing.isRunning());
}

TEST_F(NavigationTest, SnapperSitsOnTheGroundOnceAndStaysPutWithoutGround) {
    Box("Ground", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
    // Created inactive so that NormalOffset is set before the snapper first runs.
    GameObject* over = Inactive("Marker", Vector3(1, 5, 1));
    auto* snapper = over->AddComponent<GroundSnapper>();
    snapper->NormalOffset = 0.5f;
    over->SetActive(true);
    engine::Runtime::step();
    // The ground's top is at y = 0, so the offset alone gives the height of 0.5, while x and z are
    // kept.
    EXPECT_EQ(over->transform()->position(), Vector3(1, 0.5f, 1));
    // The new spot is still above the ground, which reaches 5 from the centre. Staying at y = 3
    // therefore means no second snap, not missing ground.
    over->transform()->setPosition(Vector3(2, 3, 2));
    engine::Runtime::step();
    EXPECT_EQ(over->transform()->position(), Vector3(2, 3, 2)) << "placed once";
    // At x = 40 there is no floor below, and the object must keep its position.
    GameObject* nowhere = Inactive("Lost", Vector3(40, 5, 40));
    nowhere->AddComponent<GroundSnapper>();
    nowhere->SetActive(true);
    engine::Runtime::step();
    EXPECT_EQ(nowhere->transform()->position(), Vector3(40, 5, 40));
}

TEST_F(NavigationTest, WalkerWalksItsWaypointsOnceThenDeactivates) {
    Floor();
    GameObject* trigger = Tagged("Player");  // just the event owner
    auto* start = trigger->AddComponent<PlayerTriggerEvent>();
    engine::NavMeshAgent* agent = Walker("Scripted", Vector3(0, 0, 0));
    auto* animator = agent->gameObject()->AddComponent<engine::Animator>();
    auto* controller = engine::RuntimeAnimatorController::Create("body");
    // The test reads Speed back through GetFloat, so the controller declares it as a float
    // parameter first.
    controller->AddParameter("Speed", engine::AnimatorControllerParameterType::Float);
    animator->setRuntimeAnimatorController(controller);
    agent->setStoppingDistance(0.3f);
    auto* walker = agent->gameObject()->AddComponent<ScriptedWaypointWalker>();
    walker->StartTrigger = start;
    // The first waypoint lies where the agent already stands, so the walker also has to get past a
    // point that is reached at once.
    GameObject* near = GameObject::Create("Near");
    near->transform()->setPosition(agent->transform()->position());
    GameObject* far = GameObject::Create("Far");
    far->transform()->setPosition(OnMesh(Vector3(0, 0, 6)));
    walker->Waypoints = {near, far};
    std::vector<std::string> log;
    for (auto [event, name] : {std::pair{&walker->Started, "started"}, std::pair{&walker->Walking, "walking"},
                               std::pair{&walker->Finished, "finished"}})
        event->AddListener(engine::EventAction<>::Lambda([&log, name = std::string(name)] { log.push_back(name); }));
    agent->gameObject()->SetActive(true);
    engine::Runtime::step();
    // This second object is the one that enters; the first only holds the event component.
    GameObject* player = Tagged("Player");
    start->OnTriggerEnter(player->GetComponent<engine::SphereCollider>());
    // Both calls happen without a step between them, so the repeat is refused at once and not just
    // from the next frame on.
    start->OnTriggerEnter(player->GetComponent<engine::SphereCollider>());
    EXPECT_EQ(log, std::vector<std::string>{"started"}) << "a second trigger does nothing";
    // Walking follows the start after about one second; the extra 0.05 s leaves room for whole
    // steps.
    engine::Runtime::runFor(1.05f);
    EXPECT_EQ(log.back(), "walking");
    EXPECT_FALSE(agent->autoBraking());
    engine::Runtime::runFor(0.5f);
    EXPECT_GT(animator->GetFloat("Speed"), 0.0f);
    engine::Runtime::runFor(5.0f);
    // The full list shows that each event fired once and in this order. The extra parentheses keep
    // the macro from splitting the braces at their commas.
    EXPECT_EQ(log, (std::vector<std::string>{"started", "walking", "finished"}));
    EXPECT_FALSE(agent->gameObject()->activeSelf());
    EXPECT_GT(animator->GetFloat("Speed"), 0.0f) << "not reset at the end";
}

// Records its IK goals after the pass.
TEST_F(NavigationTest, IkPinsTheHandAndTurnsTheHeadOnlyWhileActive) {
    GameObject* go = Inactive("Body");
    auto* animator = go->AddComponent<engine::Animator>();
    auto* controller = engine::RuntimeAnimatorController::Create("body");
    // The goals are set during the layer's IK pass, so the pass has to be switched on for this
    // layer.
    controller->baseLayer().iKPass = true;
    animator->setRuntimeAnimatorController(controller);
    auto* ik = go->AddComponent<RightHandAndLookIk>();
    go->SetActive(true);
    engine::Runtime::step();
    const auto hand = engine::AvatarIKGoal::RightHand;
    // Active without targets is a valid state: the weights must stay at 0 instead of pulling the
    // hand towards some default point.
    ik->IkActive = true;
    engine::Runtime::step();
    EXPECT_EQ(animator->ikTarget(hand).positionWeight, 0.0f) << "no targets: nothing set";
    // The two targets are independent, so a look target alone turns the head and leaves the hand
    // weight at 0.
    ik->LookTarget = Point(Vector3(0, 2, 5));
    engine::Runtime::step();
    EXPECT_EQ(animator->lookAt().weight, 1.0f);
    EXPECT_EQ(animator->lookAt().position, Vector3(0, 2, 5));
    EXPECT_EQ(animator->ikTarget(hand).positionWeight, 0.0f) << "only the head";
    ik->HandTarget = Point(Vector3(1, 1, 1));
    engine::Runtime::step();
    EXPECT_EQ(animator->ikTarget(hand).position, Vector3(1, 1, 1));
    EXPECT_EQ(animator->ikTarget(hand).rotationWeight, 1.0f);
    EXPECT_EQ(animator->ikTarget(engine::AvatarIKGoal::LeftHand).positionWeight, 0.0f);
    // Both targets are still set here, so the weights drop to 0 because of the flag alone.
    ik->IkActive = false;
    engine::Runtime::step();
    EXPECT_EQ(animator->ikTarget(hand).positionWeight, 0.0f);
    EXPECT_EQ(animator->lookAt().weight, 0.0f);
}

TEST_F(NavigationTest, ComplexityFactorFollowsTheTriangleIndexCount) {
    struct Case {
        int indices;
        float factor;
    };
    // 501 and 999 fit (indices - 500) / 1000, giving 0.001 and 0.499. 300 would be negative and
    // ends at 0, while 1002 leaves the preset 0.75 untouched.
    for (const Case c : {Case{501, 0.001f}, Case{999, 0.499f}, Case{1002, 0.75f}, Case{300, 0.0f}}) {
        GameObject* parent = GameObject::Create("Model");
        auto* mesh = engine::Mesh::Create("model");
        // Every index is 0, so three vertices are enough for any count. Only the number of indices
        // matters, and each case is a multiple of three.
        std::vector<Vector3> vertices(3);
        mesh->SetVertices(vertices);
        const std::vector<int> indices(static_cast<std::size_t>(c.indices), 0);
        mesh->setTriangles(indices);
        parent->AddComponent<engine::MeshFilter>()->setSharedMesh(mesh);
        GameObject* child = Inactive("Lod");
        // The parent and the owner's preset factor are in place before activation, because the
        // factor is worked out in Start.
        child->transform()->SetParent(parent->transform());
        child->AddComponent<ComplexityOwner>()->Factor = 0.75f;
        child->AddComponent<MeshComplexityFactor>();
        child->SetActive(true);
        engine::Runtime::step();
        // The tolerance is a tenth of the smallest nonzero factor, 0.001, so that case cannot pass
        // as 0.
        EXPECT_NEAR(child->GetComponent<ComplexityOwner>()->Factor, c.factor, 1e-4f) << c.indices;
    }
}

TEST_F(NavigationTest, TagTriggersAnswerOnlyThePlayer) {
    GameObject* door = GameObject::Create("Door");
    GameObject* enter = GameObject::Create("Enter");
    auto* on = enter->AddComponent<TagTriggerEnterActivator>();
    on->Targets = {door};
    // The door starts active, so switching it off is the visible effect.
    on->ActivateTo = false;
    GameObject* stranger = Tagged("Untagged");
    on->OnTriggerEnter(stranger->GetComponent<engine::SphereCollider>());
    // Destruction may wait for the end of the frame, so a step passes before checking that the
    // stranger left the activator alive.
    engine::Runtime::step();
    EXPECT_TRUE(door->activeSelf());
    EXPECT_TRUE(on->gameObject() != nullptr);
    GameObject* player = Tagged("Player");
    on->OnTriggerExit(player->GetComponent<engine::SphereCollider>());
    EXPECT_TRUE(door->activeSelf()) << "the enter activator ignores exits";
    // The raw pointer says nothing once its object is gone, whereas the Ref then reads as null.
    engine::Ref<GameObject> self(enter);
    on->OnTriggerEnter(player->GetComponent<engine::SphereCollider>());
    engine::Runtime::step();
    EXPECT_FALSE(door->activeSelf());
    EXPECT_EQ(self.get(), nullptr) << "destroyed itself";

    GameObject* exit = GameObject::Create("Exit");
    auto* back = exit->AddComponent<TagTriggerExitActivator>();
    back->Targets = {door};
    // The same activator must outlive its first event, since it gets an enter and then an exit.
    // ActivateTo keeps its default of true, so the exit switches the door back on.
    back->DestroySelf = false;
    back->OnTriggerEnter(player->GetComponent<engine::SphereCollider>());
    EXPECT_FALSE(door->activeSelf());
    back->OnTriggerExit(player->GetComponent<engine::SphereCollider>());
    EXPECT_TRUE(door->activeSelf());

    GameObject* child = GameObject::Create("Child");
    GameObject* holder = GameObject::Create("Holder");
    child->transform()->SetParent(holder->transform());
    // NewParent stays unset, so a player entering moves the child to the scene root, and its
    // parent reads as null.
    auto* mover = GameObject::Create("Reparent")->AddComponent<TagTriggerReparenter>();
    mover->Child = child;
    mover->DestroySelf = false;
    mover->OnTriggerEnter(stranger->GetComponent<engine::SphereCollider>());
    EXPECT_EQ(child->transform()->parent(), holder->transform());
    mover->OnTriggerEnter(player->GetComponent<engine::SphereCollider>());
    EXPECT_EQ(child->transform()->parent(), nullptr);
}

TEST_F(NavigationTest, WandererOnlyTurnsWithin20AndRetargetsEvery50To299Frames) {
    // A fixed seed makes the random picks the same on each run.
    engine::Random::InitState(7);
    GameObject* go = Inactive("Wanderer");
    auto* wanderer = go->AddComponent<TaggedTargetWanderer>();
    go->SetActive(true);
    engine::Runtime::step();
    std::vector<int> picks;
    // Taken after the first step, so the destination chosen at startup does not count as a pick.
    Vector3 last = wanderer->Destination;
    for (int frame = 0; frame < 1200; ++frame) {
        engine::Runtime::step();
        // Only x and z are compared, so a change in height alone is not taken for a new
        // destination.
        if (wanderer->Destination.x != last.x || wanderer->Destination.z != last.z) picks.push_back(frame);
        last = wanderer->Destination;
    }
    // Even at the longest interval, four picks need 4 * 299 = 1196 frames, which fits in the 1200
    // simulated.
    ASSERT_GE(picks.size(), 4u);
    // Starts at 1 because the first pick's interval began before the loop and its length is
    // unknown.
    for (std::size_t i = 1; i < picks.size(); ++i) {
        EXPECT_GE(picks[i] - picks[i - 1], 50);
        EXPECT_LT(picks[i] - picks[i - 1], 300);
    }
    // A destination 15 away: it turns but never moves.
    wanderer->RetargetTimer = 1000;
    // The large timer keeps a new pick from replacing this destination during the 30 steps. It
    // lies along +x, so a finished turn gives a forward vector with x close to 1.
    wanderer->Destination = go->transform()->position() + Vector3(15, 0, 0);
    const Vector3 before = go->transform()->position();
    engine::Runtime::step(30);
    EXPECT_EQ(go->transform()->position(), before);
    EXPECT_NEAR(go->transform()->forward().x, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace ai::testing
