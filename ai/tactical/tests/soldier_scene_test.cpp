// A soldier on a real navigation mesh: a bullet's hit near it, reported through the bullets'
// hook, sends it walking to the noise until it is near, after which it wanders again.

#include <gtest/gtest.h>

#include "ai/tactical/NavMeshAgentMover.h"
#include "ai/tactical/TacticalBehaviours.h"
#include "ai/tactical/tests/TacticalFakes.h"
#include "combat/impacts/fp_AgentHooks.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/runtime/Runtime.h"

namespace ai::testing {
namespace {

using engine::Vector3;

// Builds a floor and its mesh, wakes a calm soldier on it, raises an alert through the static hook
// and steps frames until the soldier stops investigating, keeping the closest distance it reached.
TEST_F(TacticalTest, ABulletsHitSendsACalmSoldierToInvestigateOnTheMesh) {
    engine::GameObject* floor = engine::GameObject::Create("floor");
    // The box is 1 high, so centring it at -0.5 puts its top at y = 0, the height of the hit
    // below.
    floor->transform()->setPosition(Vector3(0, -0.5f, 0));
    floor->AddComponent<engine::BoxCollider>()->setSize(Vector3(60, 1, 60));
    ASSERT_TRUE(engine::NavMeshBuilder::BuildNavMeshFromScene());

    engine::GameObject* go = engine::GameObject::Create("soldier");
    // Kept inactive until the perception has its agent and team, so the components wake already
    // wired.
    go->SetActive(false);
    go->AddComponent<engine::NavMeshAgent>();
    go->AddComponent<NavMeshAgentMover>();
    auto* core = go->AddComponent<AgentCore>();
    core->WanderRange = 0.0f;  // calm, it stays on its spot
    auto* perception = go->AddComponent<AgentPerception>();
    perception->agent = core;
    perception->team = 1;
    go->SetActive(true);
    engine::Runtime::runFor(1.0f);
    EXPECT_NE(dynamic_cast<WanderBehaviour*>(core->CurrentBehaviour.get()), nullptr);

    // 20 m from the origin (16² + 12² = 20²), inside the 30 m alert radius.
    const Vector3 hit(16, 0, 12);
    fp::fp_AgentHooks::AlertAgentsInRadius(hit, 30.0f);
    engine::Runtime::runFor(0.3f);
    ASSERT_NE(dynamic_cast<InvestigateBehaviour*>(core->CurrentBehaviour.get()), nullptr);
    EXPECT_EQ(core->NoisePosition, hit);
    EXPECT_FLOAT_EQ(go->GetComponent<engine::NavMeshAgent>()->speed(), core->InvestigateSpeed);

    // Larger than any distance on this floor, so the first frame's distance replaces it.
    float nearest = 1e9f;
    bool investigating = true;
    // At most 600 frames; a soldier that never arrives leaves `investigating` true and fails
    // below.
    for (int frame = 0; frame < 60 * 10 && investigating; ++frame) {
        engine::Runtime::step();
        // Measured before the behaviour is checked, so the frame that ends the walk counts too.
        nearest = std::min(nearest, (go->transform()->position() - hit).magnitude());
        investigating = dynamic_cast<InvestigateBehaviour*>(core->CurrentBehaviour.get()) != nullptr;
    }
    EXPECT_FALSE(investigating) << "it ends within its arrival distance";
    EXPECT_LT(nearest, core->ArrivalDistance + 0.5f);
    EXPECT_GT(nearest, 1.0f) << "it stops short, within the arrival distance, not at the point";
}

}  // namespace
}  // namespace ai::testing
