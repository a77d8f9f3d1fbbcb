// The AI fighting the landed first-person player on a 60 x 60 floor with its navigation mesh,
// seeded at 60 fps: a creature that sees, chases and bites the player and flees when shot down to
// 25, a melee agent that leaves its patrol on sight and strikes until the player dies, and
// soldiers that shout, investigate, take cover behind low walls, fire bursts and fall as ragdolls.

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
#include "ai/tactical/AgentAimController.h"
#include "ai/tactical/AgentAnimationDriver.h"
#include "ai/tactical/AgentCore.h"
#include "ai/tactical/AgentGun.h"
#include "ai/tactical/AgentHealth.h"
#include "ai/tactical/AgentNames.h"
#include "ai/tactical/AgentPerception.h"
#include "ai/tactical/AgentProjectile.h"
#include "ai/tactical/AgentTargetRegistry.h"
#include "ai/tactical/AgentVoice.h"
#include "ai/tactical/CoverFinder.h"
#include "ai/tactical/CoverNode.h"
#include "ai/tactical/NavMeshAgentMover.h"
#include "ai/tactical/TacticalBehaviours.h"
#include "combat/damage/fp_PlayerDamageHandler.h"
#include "combat/impacts/fp_BulletImpact.h"
#include "combat/tests/fixture/WeaponFixture.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputInjection.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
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
            // The controller centres the capsule at half its height: it spans the feet to 1.8, and
            // holds the chest point at 1.4 that the soldiers see and aim at.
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
            if (soldiersFight) {
                // Team 0 for the soldiers, seen and aimed at at its chest.
                auto* self = root->AddComponent<AgentPerception>();
                self->team = 0;
                self->enemyTeams = {1};
                self->eye = chest->transform();
            }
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

    // Soldiers' scenes: walls on layer 8 and cover nodes first, then the registry, which finds the
    // tagged nodes when it wakes and sees through nothing but walls.
    static constexpr int kWallLayer = 8;
    void MakeSoldierGround() {
        soldiersFight = true;
        registry = GameObject::Create("registry")->AddComponent<AgentTargetRegistry>();
        registry->SightLayers = 1 << kWallLayer;
    }
    static void MakeWall(Vector3 at, Vector3 size) {
        GameObject* wall = GameObject::Create("wall");
        wall->setLayer(kWallLayer);
        wall->transform()->setPosition(at);
        wall->AddComponent<engine::BoxCollider>()->setSize(size);
    }
    // A node with a low wall (1 m high) half a metre on the player's side of it.
    CoverNode* MakeCover(Vector3 at) {
        MakeWall(Vector3(at.x, 0.5f, at.z - 0.5f), Vector3(3, 1, 0.3f));
        GameObject* go = GameObject::Create("cover");
        go->SetActive(false);
        go->transform()->setPosition(Vector3(at.x, 0.5f, at.z));
        go->setTag(std::string(names::kCoverNodeTag));
        auto* node = go->AddComponent<CoverNode>();
        node->ObstacleMask = 1 << kWallLayer;
        go->SetActive(true);
        return node;
    }

    struct Soldier {
        GameObject* object = nullptr;
        AgentCore* core = nullptr;
        AgentGun* gun = nullptr;
        AgentHealth* health = nullptr;
        GameObject* body = nullptr;
        engine::Rigidbody* bones = nullptr;
        engine::Transform* chest = nullptr;
    };
    // A soldier of team 1 on the mesh, fighting team 0: a chest that takes hits and sees, a gun
    // firing projectiles of 16, health without a shield, a voice whose alert line always plays,
    // and a cover finder over the registry's nodes. With a body, the chest is on a body model
    // (its ragdoll's bones kinematic) that the animation driver keeps and leaves as the corpse.
    Soldier MakeSoldier(const std::string& name, Vector3 at, float yaw, bool withBody = false) {
        Soldier s;
        s.object = GameObject::Create(name);
        s.object->SetActive(false);
        s.object->transform()->setPosition(OnMesh(at));
        s.object->transform()->setRotation(engine::Quaternion::Euler(0, yaw, 0));
        s.object->AddComponent<engine::NavMeshAgent>();
        s.object->AddComponent<NavMeshAgentMover>();
        s.core = s.object->AddComponent<AgentCore>();
        GameObject* chest = GameObject::Create("chest");
        if (withBody) {
            s.body = GameObject::Create(name + " body");
            s.body->transform()->SetParent(s.object->transform(), false);
            s.bones = s.body->AddComponent<engine::Rigidbody>();
            s.bones->setIsKinematic(true);
            chest->transform()->SetParent(s.body->transform(), false);
        } else {
            chest->transform()->SetParent(s.object->transform(), false);
        }
        chest->transform()->setLocalPosition(Vector3(0, 1.4f, 0));
        chest->AddComponent<engine::BoxCollider>()->setSize(Vector3(0.6f, 0.8f, 0.4f));
        s.chest = chest->transform();
        auto* sight = s.object->AddComponent<AgentPerception>();
        sight->agent = s.core;
        sight->team = 1;
        sight->enemyTeams = {0};
        sight->allyTeams = {1};
        sight->eye = chest->transform();
        GameObject* muzzle = GameObject::Create("muzzle");
        muzzle->transform()->SetParent(chest->transform(), false);
        muzzle->transform()->setLocalPosition(Vector3(0.3f, 0, 0.6f));
        s.gun = s.object->AddComponent<AgentGun>();
        s.gun->muzzle = muzzle->transform();
        s.gun->obstacleMask = 1 << kWallLayer;
        s.gun->projectilePrefab =
            engine::Prefab::Create("shot", [](GameObject& root) { root.AddComponent<AgentProjectile>()->HitMask = engine::Physics::AllLayers; });
        s.core->Gun = s.gun;
        // The chest turns the gun onto the target: shots leave along the muzzle's forward
        // unless it points within the gun's aim-assist cone.
        auto* aim = s.object->AddComponent<AgentAimController>();
        aim->bone = chest->transform();
        aim->gunForward = muzzle->transform();
        aim->refine = true;
        s.core->AimController = aim;
        s.health = s.object->AddComponent<AgentHealth>();
        s.health->agent = s.core;
        s.health->perception = sight;
        s.health->shield = s.health->maxShield = 0.0f;
        if (s.bones) s.health->ragdollBodies = {engine::Ref<engine::Rigidbody>(s.bones)};
        chest->AddComponent<AgentDamageReceiver>()->health = s.health;
        s.object->AddComponent<engine::AudioSource>();
        auto* voice = s.object->AddComponent<AgentVoice>();
        voice->alertChance = 1.0f;
        voice->alertSounds = {{engine::AudioClip::Create(name + " shout", 1.0f), 1}};
        s.core->Voice = voice;
        if (withBody) {
            auto* driver = s.object->AddComponent<AgentAnimationDriver>();
            driver->Agent = s.core;
            driver->Body = s.body->transform();
            driver->Animator = s.body->AddComponent<engine::Animator>();
            s.core->AnimationDriver = driver;
        }
        auto* finder = s.object->AddComponent<CoverFinder>();
        finder->UseDynamicCover = false;
        s.core->CoverFinder = finder;
        s.object->SetActive(true);
        return s;
    }

    // The seconds until `done` holds, stepping frame by frame up to `limit`; -1 if it never does.
    // Each frame it also logs what the player lost, hit by hit.
    template <class Done>
    float Until(Done done, float limit) {
        const float start = engine::Time::time();
        for (int f = 0; f < static_cast<int>(limit * 60.0f) + 1; ++f) {
            if (done()) return engine::Time::time() - start;
            Steps(1);
            if (playerHealth && playerHealth->CurrentHealth < lastHealth) {
                playerHits.push_back(lastHealth - playerHealth->CurrentHealth);
                lastHealth = playerHealth->CurrentHealth;
            }
        }
        return -1.0f;
    }

    fp::fp_PlayerDamageHandler* playerHealth = nullptr;
    VisionTarget* seen = nullptr;
    VisionSensor* eyes = nullptr;
    bool soldiersFight = false;
    AgentTargetRegistry* registry = nullptr;
    std::vector<float> playerHits;
    float lastHealth = 100.0f;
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

TEST_F(FightTest, ASoldierShoutsAnAllyInvestigatesAndFromCoverFiresAfterItsCoverDelayAndKillsWithTheSeventhHit) {
    CoverNode* nearest = MakeCover(Vector3(4, 0, 18));  // in band, 4.5 m from A
    MakeCover(Vector3(4, 0, 7));                         // on A's way, but 8 m from the player
    MakeCover(Vector3(-12, 0, 30));                      // in band, farther from A
    MakeWall(Vector3(-22, 2, 10), Vector3(0.5f, 4, 12));  // hides B from the player
    ASSERT_TRUE(engine::NavMeshBuilder::BuildNavMeshFromScene());
    MakeSoldierGround();
    MakeArmedPlayer();
    lastHealth = playerHealth->CurrentHealth;
    Soldier a = MakeSoldier("A", Vector3(0, 0, 20), 180.0f);
    Soldier b = MakeSoldier("B", Vector3(-26, 0, 10), 0.0f);

    const float alertedAfter = Until([&] { return a.core->Alerted; }, 1.0f);
    ASSERT_GE(alertedAfter, 0.0f) << "A sees the player at its first scan";
    EXPECT_EQ(engine::AudioLog::ForClip("A shout").size(), 1u) << "and shouts";
    ASSERT_GE(Until([&] { return dynamic_cast<InvestigateBehaviour*>(b.core->CurrentBehaviour.get()) != nullptr; }, 1.0f),
              0.0f)
        << "B, behind the wall, is sent to where the player was seen";
    EXPECT_FALSE(b.core->Alerted);
    EXPECT_FLOAT_EQ(b.object->GetComponent<engine::NavMeshAgent>()->speed(), 4.0f);
    b.object->SetActive(false);  // A fights alone from here

    ASSERT_GE(Until([&] { return a.core->InCover; }, 10.0f), 0.0f);
    EXPECT_EQ(a.core->CurrentCoverNode.get(), nearest) << "the in-band node nearest A";
    // A burst begun in cover waits 1.5 times its first delay before its first shot (a burst
    // begun on the run, or one whose line of fire was blocked, fires no shot here and is passed).
    float firstShot = -1.0f;
    for (int burst = 0; burst < 6 && firstShot < 0.0f; ++burst) {
        ASSERT_GE(Until([&] { return !a.gun->inBurst; }, 5.0f), 0.0f);
        ASSERT_GE(Until([&] { return a.gun->inBurst; }, 5.0f), 0.0f);
        if (!a.core->InCover) continue;
        const int rounds = a.gun->roundsLeft;
        firstShot = Until([&] { return a.gun->roundsLeft != rounds || !a.gun->inBurst; }, 3.0f);
        if (a.gun->roundsLeft == rounds) firstShot = -1.0f;
    }
    EXPECT_GE(firstShot, 0.675f - 1e-3f);
    EXPECT_LE(firstShot, 0.675f + a.gun->shotInterval + 2.0f / 60.0f);

    // Every hit the player took, on the run or from cover, cost the projectile's 16, and the
    // seventh (112 in all) kills it; a dead player takes no more.
    ASSERT_GE(Until([&] { return playerHealth->CurrentHealth <= 0.0f; }, 60.0f), 0.0f) << "A kills the player";
    Until([&] { return false; }, 3.0f);
    EXPECT_EQ(playerHits.size(), 7u) << "killed by the 7th hit";
    for (std::size_t i = 0; i < playerHits.size(); ++i) EXPECT_FLOAT_EQ(playerHits[i], 16.0f) << "hit " << i + 1;
}

TEST_F(FightTest, ASoldierShotInTheOpenFallsAsARagdollKeptAMinuteAndLeavesTheRegistry) {
    MakeSoldierGround();
    MakeArmedPlayer();
    Soldier b = MakeSoldier("B", Vector3(0, 0, 10), 180.0f, true);
    Steps(2);
    const std::size_t records = registry->GetAllTargets().size();
    ASSERT_EQ(records, 2u) << "the player and B";

    const engine::Ref<GameObject> soldier(b.object);
    const engine::Ref<GameObject> body(b.body);
    std::vector<float> seenHealth;
    for (int shot = 0; shot < 3; ++shot) {
        ShootAt(b.chest->position());
        seenHealth.push_back(b.health->health);
    }
    EXPECT_EQ(seenHealth, (std::vector<float>{75.0f, 50.0f, 25.0f}));
    ShootAt(b.chest->position());
    EXPECT_FALSE(soldier) << "the fourth hit kills it";
    ASSERT_TRUE(body);
    EXPECT_FALSE(b.bones->isKinematic()) << "the ragdoll takes over";
    EXPECT_EQ(registry->GetAllTargets().size(), records - 1) << "its record is gone with it";
    engine::Runtime::runFor(58.0f);
    EXPECT_TRUE(body) << "the body is kept a minute";
    engine::Runtime::runFor(2.5f);
    EXPECT_FALSE(body);
}

}  // namespace
}  // namespace ai::testing
