// The AI fighting the landed first-person player on a 60 x 60 floor with its navigation mesh,
// seeded at 60 fps: a creature that sees, chases and bites the player and flees when shot down to
// 25, and a melee agent that leaves its patrol on sight and strikes until the player dies.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ai/creature/CreatureNavAi.h"
#include "ai/creature/CreatureSensors.h"
#include "ai/statemachine/Damageable.h"
#include "ai/statemachine/HitReactionState.h"
#include "ai/statemachine/MeleeChaseState.h"
#include "ai/statemachine/PatrolState.h"
#include "ai/statemachine/PercentHealth.h"
#include "ai/statemachine/RaycastSensor.h"
#include "ai/statemachine/SensorTarget.h"
#include "ai/statemachine/StateMachine.h"
#include "combat/damage/fp_PlayerDamageHandler.h"
#include "combat/impacts/fp_BulletImpact.h"
#include "combat/tests/fixture/WeaponFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputInjection.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Prefab.h"
#include "framework/utility/fp_Utility.h"
#include "player/fp_FirstPersonController.h"
#include "player/fp_PlayerNames.h"
#include "player/input/fp_FirstPersonInput.h"
#include "player/input/fp_InputManager.h"

namespace ai::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

class FightTest : public fp::testing::WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        engine::Random::InitState(61);
        engine::Runtime::setFrameDelta(1.0f / 60.0f);
        GameObject* floor = GameObject::Create("floor");
        floor->transform()->setPosition(Vector3(0, -0.5f, 0));
        floor->AddComponent<engine::BoxCollider>()->setSize(Vector3(60, 1, 60));
        ASSERT_TRUE(engine::NavMeshBuilder::BuildNavMeshFromScene());
        for (const Vector3 p : {Vector3(-20, 0, -20), Vector3(20, 0, -20), Vector3(20, 0, 20), Vector3(-20, 0, 20)}) {
            GameObject* w = GameObject::Create("waypoint");
            w->transform()->setPosition(p);
            w->AddComponent<CreatureWaypoint>();
        }
    }

    // The landed player: controller, input, a pistol doing 25, 100 health, seen at 1.4 up.
    void MakeArmedPlayer() {
        firstPersonHub = true;
        configureShooter = [this](fp::fp_WeaponShooter& s) { s.ProjectilePrefab = bulletPrefab; };
        bulletPrefab = engine::Prefab::Create("bullet", [](GameObject& root) {
            root.AddComponent<engine::AudioSource>();
            root.AddComponent<fp::fp_BulletImpact>()->Damage = 25.0f;
        });
        beforeWake = [this] {
            root->setLayer(fp::fp_BulletImpact::kLocalPlayerLayer);
            root->setTag("Player");
            root->transform()->setPosition(Vector3(0, 0.1f, 0));
            root->AddComponent<engine::CharacterController>()->setHeight(1.8f);
            root->AddComponent<fp::fp_FirstPersonController>();
            root->AddComponent<fp::fp_FirstPersonInput>();
            playerHealth = root->AddComponent<fp::fp_PlayerDamageHandler>();
            playerHealth->MaxHealth = 100.0f;
            seen = root->AddComponent<VisionTarget>();
            seen->Points = {Vector3(0, 1.4f, 0)};
            GameObject* chest = GameObject::Create("chest");
            chest->transform()->SetParent(root->transform(), false);
            chest->transform()->setLocalPosition(Vector3(0, 1.4f, 0));
            auto* target = root->AddComponent<SensorTarget>();
            target->AimPoint = chest->transform();
            inventory->TryGiveUnitBank(clip, 10, 0);
        };
        fp::fp_InputManager* input = fp::fp_InputManager::Instance();
        input->AddButton(fp::names::kToggleView, engine::KeyCode::V);
        input->UpdateDictionaries();
        MakePlayer({{"Pistol"}}, 1);
        Run(0.65f);
    }

    static Vector3 OnMesh(Vector3 p) {
        engine::NavMeshHit hit;
        EXPECT_TRUE(engine::NavMesh::SamplePosition(p, hit, 50.0f, engine::NavMesh::AllAreas));
        return hit.position;
    }

    CreatureNavAi* MakeCreature(Vector3 p) {
        GameObject* go = GameObject::Create("creature");
        go->SetActive(false);
        go->transform()->setPosition(OnMesh(p));
        go->AddComponent<engine::NavMeshAgent>();
        go->AddComponent<engine::BoxCollider>()->setSize(Vector3(0.8f, 1.2f, 0.8f));
        go->GetComponent<engine::BoxCollider>()->setCenter(Vector3(0, 0.6f, 0));
        go->AddComponent<PercentHealth>();
        GameObject* eye = GameObject::Create("eye");
        eye->transform()->SetParent(go->transform(), false);
        eye->transform()->setLocalPosition(Vector3(0, 0.8f, 0));
        eyes = eye->AddComponent<VisionSensor>();
        auto* ai = go->AddComponent<CreatureNavAi>();
        ai->AttackDamage = 10.0f;
        go->SetActive(true);
        return ai;
    }

    // One shot at p: press, a frame, release, then let the bullet land.
    void ShootAt(Vector3 p) {
        probe->LookPoint = p;
        fp::fp_Utility::setLockCursor(true);
        engine::InputInjection::PressMouseButton(0);
        Steps(1);
        engine::InputInjection::ReleaseMouseButton(0);
        Run(0.6f);
    }

    fp::fp_PlayerDamageHandler* playerHealth = nullptr;
    VisionTarget* seen = nullptr;
    VisionSensor* eyes = nullptr;
};

TEST_F(FightTest, TheCreatureSeesChasesBitesRunsOffAndFleesWhenShotDown) {
    MakeArmedPlayer();
    CreatureNavAi* creature = MakeCreature(Vector3(0, 0, 8));
    Steps(1);
    eyes->OnTriggerEnter(root->GetComponent<engine::CharacterController>());
    Steps(2);
    engine::NavMeshAgent* agent = creature->Agent.get();
    EXPECT_FLOAT_EQ(agent->speed(), creature->BaseSpeed + 2.0f) << "chases faster";
    float started = -1.0f;
    creature->AttackStarted.AddListener(engine::EventAction<>::Lambda([&] { started = engine::Time::time(); }));
    for (int f = 0; f < 60 * 6 && playerHealth->CurrentHealth == 100.0f; ++f) Steps(1);
    EXPECT_FLOAT_EQ(playerHealth->CurrentHealth, 90.0f) << "one bite of 10";
    EXPECT_NEAR(engine::Time::time() - started, 0.2f, 0.03f) << "after the wind-up";
    Run(1.05f);
    EXPECT_TRUE(creature->Busy) << "runs off";

    // Shot: 75, 50, then at 25 it flees to the farthest waypoint; the fourth hit disables it.
    auto* health = creature->GetComponent<PercentHealth>();
    for (const float expected : {75.0f, 50.0f, 25.0f}) {
        ShootAt(creature->transform()->position() + Vector3(0, 0.6f, 0));
        EXPECT_NEAR(health->Current(), expected, 1e-3f);
    }
    EXPECT_TRUE(creature->Busy) << "fleeing";
    ShootAt(creature->transform()->position() + Vector3(0, 0.6f, 0));
    EXPECT_FALSE(creature->isActiveAndEnabled());
    EXPECT_FALSE(agent->enabled());
}

TEST_F(FightTest, TheMeleeAgentLeavesPatrolOnSightAndStrikesUntilThePlayerDies) {
    MakeArmedPlayer();
    GameObject* go = GameObject::Create("melee");
    go->SetActive(false);
    go->transform()->setPosition(OnMesh(Vector3(8, 0, 0)));
    go->AddComponent<engine::NavMeshAgent>();
    GameObject* eye = GameObject::Create("eye");
    eye->transform()->SetParent(go->transform(), false);
    eye->transform()->setLocalPosition(Vector3(0, 1.6f, 0));
    auto* sensor = go->AddComponent<RaycastSensor>();
    sensor->Eye = eye->transform();
    sensor->ObstacleMask = 1 << 8;  // walls only
    auto* patrol = go->AddComponent<PatrolState>();
    go->AddComponent<HitReactionState>();
    auto* chase = go->AddComponent<MeleeChaseState>();
    go->AddComponent<Damageable>()->MaxHealth = 100.0f;
    auto* machine = go->AddComponent<StateMachine>();
    machine->InitialState = patrol;
    machine->CurrentState = patrol;
    go->SetActive(true);
    Steps(1);
    ASSERT_EQ(machine->CurrentState.get(), patrol);
    sensor->OnTriggerEnter(root->GetComponent<engine::CharacterController>());
    Steps(1);
    EXPECT_EQ(machine->CurrentState.get(), chase) << "within a frame of seeing the player";

    std::vector<float> hits, hitStarts;
    float startDistance = -1.0f;
    chase->AttackStarted.AddListener(engine::EventAction<>::Lambda([&] {
        startDistance = Vector3::Distance(go->transform()->position(), root->transform()->position());
    }));
    float last = playerHealth->CurrentHealth;
    for (int f = 0; f < 60 * 40 && playerHealth->CurrentHealth > 0.0f; ++f) {
        Steps(1);
        if (playerHealth->CurrentHealth < last) {
            hits.push_back(last - playerHealth->CurrentHealth);
            hitStarts.push_back(startDistance);
            last = playerHealth->CurrentHealth;
        }
    }
    ASSERT_FALSE(hits.empty());
    for (const float d : hitStarts) EXPECT_LE(d, 1.65f) << "each strike begins within reach";
    float total = 0.0f;
    for (const float h : hits) {
        EXPECT_GE(h, 10.0f - 1e-3f);
        EXPECT_LE(h, 20.0f + 1e-3f);
        total += h;
    }
    EXPECT_LE(playerHealth->CurrentHealth, 0.0f) << "dead";
    EXPECT_GE(total, 100.0f - 1e-3f);
    EXPECT_LT(total - hits.back(), 100.0f) << "dies at the hit taking the total to 100";
}

}  // namespace
}  // namespace ai::testing
