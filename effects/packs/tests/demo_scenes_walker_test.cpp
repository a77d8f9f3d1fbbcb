// The route walker on a navigation mesh: begin, wait, walk the waypoints in order, arrive.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/packs/NavRouteWalker.h"
#include "effects/packs/SceneTexts.h"
#include "effects/packs/tests/pack_fixture.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Runtime.h"

namespace effects {
namespace {

using engine::GameObject;
using engine::Vector3;
using testing::PackTest;

// The walker has to fire begin at once, fire walk after its wait, and visit the points in order.
// It then fires arrive and deactivates its own object, which is what ends the stepping loop below.
TEST_F(PackTest, TheWalkerWalksItsWaypointsInOrderOnceAndSwitchesOff) {
    GameObject* floor = GameObject::Create("floor");
    // The box is 1 high and centred at y = -0.5, so its top face lies at y = 0, the height of the
    // waypoints. It must exist before the mesh is built, because the build reads the scene.
    floor->transform()->setPosition(Vector3(0, -0.5f, 0));
    floor->AddComponent<engine::BoxCollider>()->setSize(Vector3(40, 1, 40));
    ASSERT_TRUE(engine::NavMeshBuilder::BuildNavMeshFromScene());

    GameObject* trigger = GameObject::Create("Start");
    auto* source = trigger->AddComponent<WalkStartTrigger>();
    GameObject* go = GameObject::Create("Walker");
    // The walker stays inactive until its event source, waypoints and listeners are set, so it
    // first wakes with everything in place.
    go->SetActive(false);
    auto* agent = go->AddComponent<engine::NavMeshAgent>();
    agent->setStoppingDistance(0.5f);
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetParent(go->transform());
    auto* animator = body->AddComponent<engine::Animator>();
    auto* controller = engine::RuntimeAnimatorController::Create("walker");
    controller->AddParameter(std::string(SceneTexts::WalkSpeedParameter), engine::AnimatorControllerParameterType::Float);
    controller->baseLayer().AddState("Idle", 1.0f);
    animator->setRuntimeAnimatorController(controller);
    auto* walker = go->AddComponent<NavRouteWalker>();
    walker->startEventSource = engine::Ref<engine::Component>(source);
    std::vector<Vector3> points = {Vector3(4, 0, 0), Vector3(4, 0, 4)};
    for (Vector3 p : points) {
        GameObject* w = GameObject::Create("Waypoint");
        w->transform()->setPosition(p);
        walker->waypoints.emplace_back(w);
    }
    std::vector<std::string> events;
    walker->onBegin.AddListener(engine::UnityEvent<>::Action::Lambda([&] { events.push_back("begin"); }));
    walker->onWalk.AddListener(engine::UnityEvent<>::Action::Lambda([&] { events.push_back("walk"); }));
    walker->onArrive.AddListener(engine::UnityEvent<>::Action::Lambda([&] { events.push_back("arrive"); }));
    go->SetActive(true);

    source->onStart.Invoke();
    EXPECT_EQ(events, (std::vector<std::string>{"begin"}));
    // The two runs bracket the wait: no walk by 0.9 s, but a walk by 1.2 s.
    engine::Runtime::runFor(0.9f);
    EXPECT_EQ(events.size(), 1u);
    engine::Runtime::runFor(0.3f);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FALSE(agent->autoBraking());
    float firstLegMaxZ = 0.0f, speedSeen = 0.0f;
    bool reachedFirst = false;
    // The cap of 1000 steps ends the test even if the walker never arrives.
    for (int i = 0; i < 1000 && go->activeSelf(); ++i) {
        engine::Runtime::step();
        const Vector3 at = go->transform()->position();
        if (!reachedFirst && Vector3::Distance(at, points[0]) < 0.6f) reachedFirst = true;
        // Going straight to (4, 0, 4) would pass no closer than about 2.8 to the first point.
        // reachedFirst would stay false and z would climb well past 1.
        if (!reachedFirst) firstLegMaxZ = std::max(firstLegMaxZ, at.z);
        speedSeen = std::max(speedSeen, animator->GetFloat(std::string(SceneTexts::WalkSpeedParameter)));
    }
    EXPECT_TRUE(reachedFirst);
    EXPECT_LT(firstLegMaxZ, 1.0f);  // the first waypoint first
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "walk", "arrive"}));
    EXPECT_GT(speedSeen, 0.5f);
    // The agent may halt 0.5 short of the point, so 0.6 leaves 0.1 of slack.
    EXPECT_LT(Vector3::Distance(go->transform()->position(), points[1]), 0.6f);

    // A walker walks once per life.
    go->SetActive(true);
    walker->StartWalk();
    source->onStart.Invoke();
    // Two seconds outlast the 1.2 s in which a second walk would have fired its events.
    engine::Runtime::runFor(2.0f);
    EXPECT_EQ(events.size(), 3u);
}

}  // namespace
}  // namespace effects
