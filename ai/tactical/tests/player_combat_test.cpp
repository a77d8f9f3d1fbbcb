// The soldier and the first-person player hurt each other: the player, with its controller, input
// and a damage handler of 100, holds a pistol whose bullets reach the soldier's body-part
// receivers, multiplied; the soldier sees the player's chest through the player's perception and
// its gun's first projectile of 16 leaves the player at 84.

#include <gtest/gtest.h>

#include "ai/tactical/AgentGun.h"
#include "ai/tactical/AgentHealth.h"
#include "ai/tactical/AgentPerception.h"
#include "ai/tactical/AgentProjectile.h"
#include "ai/tactical/AgentTargetRegistry.h"
#include "ai/tactical/NoiseSensors.h"
#include "ai/tactical/tests/TacticalFakes.h"
#include "combat/damage/fp_PlayerDamageHandler.h"
#include "combat/impacts/fp_BulletImpact.h"
#include "combat/tests/fixture/WeaponFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputInjection.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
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

class PlayerCombatTest : public fp::testing::WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        registry = GameObject::Create("registry")->AddComponent<AgentTargetRegistry>();
        GameObject* floor = GameObject::Create("floor");
        floor->transform()->setPosition(Vector3(0, -0.5f, 0));
        floor->AddComponent<engine::BoxCollider>()->setSize(Vector3(60, 1, 60));
    }

    // The soldier 10 m ahead of the player, facing it, its chest a receiver doubling damage.
    void MakeSoldier() {
        soldier = GameObject::Create("soldier");
        soldier->SetActive(false);
        soldier->transform()->setPosition(Vector3(0, 0, 10));
        soldier->transform()->setRotation(engine::Quaternion::Euler(0, 180, 0));
        soldier->AddComponent<FakeMover>();
        core = soldier->AddComponent<AgentCore>();
        GameObject* chest = GameObject::Create("chest");
        chest->transform()->SetParent(soldier->transform(), false);
        chest->transform()->setLocalPosition(Vector3(0, 1.4f, 0));
        chest->AddComponent<engine::BoxCollider>()->setSize(Vector3(0.6f, 0.8f, 0.4f));
        auto* eyes = soldier->AddComponent<AgentPerception>();
        eyes->agent = core;
        eyes->team = 1;
        eyes->enemyTeams = {0};
        eyes->eye = chest->transform();
        GameObject* muzzle = GameObject::Create("muzzle");
        muzzle->transform()->SetParent(chest->transform(), false);
        muzzle->transform()->setLocalPosition(Vector3(0.3f, 0, 0.6f));
        gun = soldier->AddComponent<AgentGun>();
        gun->muzzle = muzzle->transform();
        gun->projectilePrefab = engine::Prefab::Create("shot", [](GameObject& root) { root.AddComponent<AgentProjectile>(); });
        core->Gun = gun;
        health = soldier->AddComponent<AgentHealth>();
        health->agent = core;
        health->perception = eyes;
        auto* receiver = chest->AddComponent<AgentDamageReceiver>();
        receiver->health = health;
        receiver->damageMultiplier = 2.0f;
        soldier->SetActive(true);
    }

    // The player's own parts on top of the fixture's pistol rig: controller, input, health of
    // 100, its perception on a chest transform and its noise.
    void MakeArmedPlayer() {
        firstPersonHub = true;
        configureShooter = [this](fp::fp_WeaponShooter& s) { s.ProjectilePrefab = bulletPrefab; };
        bulletPrefab = engine::Prefab::Create("bullet", [](GameObject& root) {
            root.AddComponent<engine::AudioSource>();
            root.AddComponent<fp::fp_BulletImpact>()->Damage = 10.0f;
        });
        beforeWake = [this] {
            root->setLayer(fp::fp_BulletImpact::kLocalPlayerLayer);
            root->transform()->setPosition(Vector3(0, 0.1f, 0));
            root->AddComponent<engine::CharacterController>()->setHeight(1.8f);
            root->AddComponent<fp::fp_FirstPersonController>();
            root->AddComponent<fp::fp_FirstPersonInput>();
            playerHealth = root->AddComponent<fp::fp_PlayerDamageHandler>();
            playerHealth->MaxHealth = 100.0f;
            GameObject* chest = GameObject::Create("chest");
            chest->transform()->SetParent(root->transform(), false);
            chest->transform()->setLocalPosition(Vector3(0, 1.2f, 0));
            auto* self = root->AddComponent<AgentPerception>();
            self->team = 0;
            self->enemyTeams = {1};
            self->eye = chest->transform();
            root->AddComponent<PlayerNoiseEmitter>();
            inventory->TryGiveUnitBank(clip, 10, 0);
        };
        // The defaults bind no key to the view toggle the input asks for every frame.
        fp::fp_InputManager* input = fp::fp_InputManager::Instance();
        input->AddButton(fp::names::kToggleView, engine::KeyCode::V);
        input->UpdateDictionaries();
        MakePlayer({{"Pistol"}}, 1);
        Run(0.65f);  // the pistol is wielded and ready
    }

    AgentTargetRegistry* registry = nullptr;
    GameObject* soldier = nullptr;
    AgentCore* core = nullptr;
    AgentGun* gun = nullptr;
    AgentHealth* health = nullptr;
    fp::fp_PlayerDamageHandler* playerHealth = nullptr;
};

TEST_F(PlayerCombatTest, TheSoldiersFirstProjectileTakesThePlayerTo84AndThePistolHurtsItsChestTwice) {
    MakeArmedPlayer();
    ASSERT_FLOAT_EQ(playerHealth->CurrentHealth, 100.0f);
    MakeSoldier();

    // The soldier sees the player's chest, alerts and fires.
    for (int frame = 0; frame < 60 * 4 && playerHealth->CurrentHealth == 100.0f; ++frame) Steps(1);
    EXPECT_TRUE(core->Alerted);
    EXPECT_FLOAT_EQ(playerHealth->CurrentHealth, 84.0f);

    // The player holds the fire button at the soldier's chest.
    probe->LookPoint = Vector3(0, 1.4f, 10);
    fp::fp_Utility::setLockCursor(true);
    engine::InputInjection::PressMouseButton(0);
    for (int frame = 0; frame < 60 && health->health == 100.0f; ++frame) Steps(1);
    engine::InputInjection::ReleaseMouseButton(0);
    EXPECT_FLOAT_EQ(health->health, 80.0f) << "a bullet of 10 on a chest doubling it";
    EXPECT_FLOAT_EQ(health->shield, 5.0f);
}

}  // namespace
}  // namespace ai::testing
