// The melee attack's timed swing and its strike, and the first-person thrower's steps.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/damage/fp_DamageHandler.h"
#include "combat/firstperson/fp_FirstPersonMeleeAttack.h"
#include "combat/firstperson/fp_FirstPersonNames.h"
#include "combat/firstperson/fp_FirstPersonShooter.h"
#include "combat/firstperson/fp_FirstPersonWeapon.h"
#include "combat/firstperson/fp_FirstPersonWeaponThrower.h"
#include "combat/impacts/fp_BulletImpact.h"
#include "combat/tests/fixture/WeaponFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/ScriptableObject.h"
#include "engine/testing/EngineTest.h"
#include "framework/components/fp_State.h"
#include "framework/events/fp_FirstPersonEventHandler.h"

namespace fp::testing {
namespace {

using engine::GameObject;
using engine::Vector3;
namespace fn = firstperson_names;

// Drives a swung knife and a thrown grenade through an event hub and checks their states against
// the clock. The small component here answers the hub's first-person query with true once enabled.
// The melee fixture builds an inactive player with a camera and a knife; Arm adds the shooter and
// the attack, then wakes everything, so it has to run before the hub's attack is started. The
// thrower fixture likewise fills in the base fixture's settings before it asks for a player. From
// there attacks start and stop, time is advanced, and weapon states, timers and health are read
// back.
class FirstPersonView : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<FirstPersonView, engine::MonoBehaviour>& c) {
        c.method("get_Value_IsFirstPerson", &FirstPersonView::get_Value_IsFirstPerson);
    }
    void OnEnable() override { GetComponent<fp_FirstPersonEventHandler>()->Register(this); }
    bool get_Value_IsFirstPerson() { return true; }
};

class MeleeTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Runtime::setFrameDelta(1.0f / 60.0f);
        root = GameObject::Create("Player");
        // The player stays inactive until Arm, so the states added below and the shooter's prefab
        // and spawn point are in place before the hierarchy is activated.
        root->SetActive(false);
        hub = root->AddComponent<fp_FirstPersonEventHandler>();
        root->AddComponent<engine::CharacterController>();
        root->AddComponent<FirstPersonView>();
        eye = GameObject::Create("Camera");
        eye->setTag("MainCamera");
        eye->transform()->SetParent(root->transform());
        eye->AddComponent<engine::Camera>();
        knife = GameObject::Create("Knife");
        knife->transform()->SetParent(eye->transform());
        knife->AddComponent<engine::MeshRenderer>();
        weapon = knife->AddComponent<fp_FirstPersonWeapon>();
        // Both states have to exist on the weapon, because Pulling and Swinging tell the phases of
        // an attack apart only by which of them is enabled.
        for (auto name : {fn::kPullState, fn::kSwingState})
            weapon->States.push_back(std::make_shared<fp_State>("fp_FirstPersonWeapon", std::string(name)));
    }
    // Call once per test, after SetUp. With `firearm` set, the knife already carries a firearm
    // shooter when the melee attack is added. The two frames at the end let the new components
    // settle before a test notes its start time.
    fp_FirstPersonMeleeAttack* Arm(bool firearm = false) {
        if (firearm) knife->AddComponent<fp_FirstPersonShooter>();
        auto* shooter = knife->AddComponent<fp_WeaponShooter>();
        shooter->ProjectilePrefab = engine::Prefab::Create("Blade", [](GameObject& r) {
            r.AddComponent<fp_BulletImpact>()->Range = 2.0f;
        });
        // The blade's bullet leaves from the camera at the origin and reaches 2 units, which
        // covers the dummy of the hit test: its unit box at z = 1.5 begins at 1.0.
        shooter->ProjectileSpawnPoint = eye;
        auto* melee = knife->AddComponent<fp_FirstPersonMeleeAttack>();
        root->SetActive(true);
        engine::Runtime::step(2);
        return melee;
    }
    bool Pulling() { return weapon->StateEnabled(fn::kPullState); }
    bool Swinging() { return weapon->StateEnabled(fn::kSwingState); }
    GameObject* root = nullptr;
    GameObject* eye = nullptr;
    GameObject* knife = nullptr;
    fp_FirstPersonEventHandler* hub = nullptr;
    fp_FirstPersonWeapon* weapon = nullptr;
};

// The attack is never stopped here, so a second one follows about 1 s after the first. Its pull
// has already begun when the first swing's reset falls due at 1.05 s, and that reset must not
// clear it.
TEST_F(MeleeTest, AMissedSwingAndTheNextAttack) {
    fp_FirstPersonMeleeAttack* melee = Arm();
    const float start = engine::Time::time();
    hub->Attack->Start();
    // Times count from `start`, and each call runs only what is left: after at(0.45), at(0.55)
    // runs about 0.1 s. Frame rounding therefore does not add up over the checks.
    auto at = [start](float t) { engine::Runtime::runFor(start + t - engine::Time::time()); };
    at(0.45f);
    EXPECT_TRUE(Pulling());
    EXPECT_FALSE(Swinging());
    at(0.55f);
    EXPECT_FALSE(Pulling());
    EXPECT_TRUE(Swinging());
    at(0.98f);
    EXPECT_TRUE(Swinging()) << "a miss keeps swinging until 1.05";
    at(1.08f);
    EXPECT_TRUE(Pulling()) << "the next attack's pull survives the old reset";
    EXPECT_FALSE(Swinging());
    // The second attack, begun near 1.0 s, moves the next allowed time one more second on, to 2.0.
    // The tolerance is a little under two frames of 1/60 s.
    EXPECT_NEAR(melee->NextAllowedAttackTime() - start, 2.0f, 0.03f);
}

TEST_F(MeleeTest, AHitStrikesThroughTheShooter) {
    GameObject* dummy = GameObject::Create("Dummy");
    dummy->transform()->setPosition(Vector3(0, 0, 1.5f));
    dummy->AddComponent<engine::BoxCollider>();
    auto* health = dummy->AddComponent<fp_DamageHandler>();
    health->MaxHealth = health->CurrentHealth = 5.0f;
    Arm();
    const float start = engine::Time::time();
    hub->Attack->Start();
    // The impact falls at 0.61 s, so at 0.64 the swing is still on, and at 0.69 the reset due at
    // 0.66 has passed. A miss would have kept swinging until 1.05.
    engine::Runtime::runFor(0.64f);
    EXPECT_TRUE(Swinging());
    engine::Runtime::runFor(0.05f);
    EXPECT_FALSE(Swinging()) << "reset 0.05 s after the impact at 0.61";
    // Stopping at 0.69 s keeps a second attack from starting near 1.0 s, so the single lost point
    // of health belongs to one strike. Its bullet comes at about 0.61 + 0.5 = 1.11 s, before the
    // check at 1.3.
    hub->Attack->Stop();
    engine::Runtime::runFor(start + 1.3f - engine::Time::time());
    EXPECT_FLOAT_EQ(health->CurrentHealth, 4.0f) << "the shooter's bullet, 0.5 s after the strike";
}

TEST_F(MeleeTest, AFirearmShooterIsReplacedAndTheDefaultStateNeverPicked) {
    // The capture has to exist before Arm, since the warning about the firearm shooter is logged
    // while Arm runs.
    engine::LogCapture log;
    fp_FirstPersonMeleeAttack* melee = Arm(true);
    EXPECT_FALSE(knife->GetComponent<fp_FirstPersonShooter>()->enabled());
    EXPECT_EQ(dynamic_cast<fp_FirstPersonShooter*>(melee->Shooter()), nullptr);
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "fp_FirstPersonShooter"));
    EXPECT_FLOAT_EQ(melee->Shooter()->ProjectileDelay, 0.5f);
    EXPECT_FLOAT_EQ(melee->Shooter()->FireInterval, 1.0f);

    // Stab goes in at index 0, ahead of the states already there. Twenty picks in a row must all
    // give 0, so a default state that could be drawn at random would very likely show up.
    melee->States.insert(melee->States.begin(), std::make_shared<fp_State>("fp_FirstPersonMeleeAttack", "Stab"));
    for (int i = 0; i < 20; ++i) {
        melee->PickAttackState();
        EXPECT_EQ(melee->LastPickedState(), 0);
    }
}

// ---- The first-person thrower, on the weapon fixture's player with first-person weapons.

class FirstPersonThrowerTest : public WeaponFixture {
protected:
    // Gives one loaded grenade plus `reserve` loose ones, so Make(0) leaves exactly one throw. It
    // returns void because the ASSERT macros need that, and hands its results over through the
    // members.
    void Make(int reserve) {
        grenades = engine::ScriptableObject::CreateInstance<fp_UnitType>();
        grenades->setName("Grenades");
        grenadeBank = engine::ScriptableObject::CreateInstance<fp_UnitBankType>();
        grenadeBank->setName("GrenadeBank");
        grenadeBank->UnitType = grenades;
        grenadeBank->Capacity = 1;
        GameObject* eye = GameObject::Create("Eye");
        eye->setTag("MainCamera");
        eye->AddComponent<engine::Camera>();
        firstPersonWeapons = true;
        weaponStates = {std::string(fn::kThrownState)};
        // The fixture's fields have to be filled before MakePlayer, which uses them. `reserve` is
        // captured by value, so the callback does not depend on this call's parameter.
        beforeWake = [this, reserve] {
            inventory->TryGiveUnitBank(grenadeBank, 1, 0);
            inventory->TryGiveUnits(grenades, reserve);
            thrower = weaponObjects[0]->AddComponent<fp_FirstPersonWeaponThrower>();
        };
        MakePlayer({{"Grenade", 3, grenadeBank}}, 1);
        Run(0.7f);
        ASSERT_EQ(handler->CurrentWeaponIndex(), 1);
        weapon = dynamic_cast<fp_FirstPersonWeapon*>(WeaponNamed("Grenade"));
        ASSERT_NE(weapon, nullptr);
    }
    bool Thrown() { return weapon->StateEnabled(fn::kThrownState); }
    fp_UnitType* grenades = nullptr;
    fp_UnitBankType* grenadeBank = nullptr;
    fp_FirstPersonWeaponThrower* thrower = nullptr;
    fp_FirstPersonWeapon* weapon = nullptr;
};

TEST_F(FirstPersonThrowerTest, TheThrownStateLastsASecondWhileGrenadesRemain) {
    Make(2);
    HoldAttack();
    Steps(2);
    EXPECT_TRUE(Thrown());
    engine::Transform* origin = thrower->ThrowOrigin();
    EXPECT_EQ(origin->parent(), engine::Camera::main()->transform());
    EXPECT_EQ(weaponObjects[0]->GetComponent<fp_WeaponShooter>()->ProjectileSpawnPoint.get(), origin->gameObject());
    ReleaseAttack();
    Run(0.9f);
    EXPECT_TRUE(Thrown());
    Run(0.2f);
    EXPECT_FALSE(Thrown());
    EXPECT_EQ(thrower->ThrowOrigin(), origin) << "one throw origin, reused";
}

// The player carries a single weapon, so there is no next one to accept the switch after the last
// grenade.
TEST_F(FirstPersonThrowerTest, AfterTheLastGrenadeTheNextWeaponIsTriedOnce) {
    Make(0);
    HoldAttack();
    Steps(2);
    ReleaseAttack();
    EXPECT_TRUE(Thrown());
    Run(1.1f);
    EXPECT_TRUE(thrower->NextWeaponTimer.Active()) << "the refused switch holsters 0.5 s later";
    Run(0.5f);
    // Either outcome proves that the holster has begun: the switch is still running, or it has
    // finished and the index has left 1.
    EXPECT_TRUE(hub->SetWeapon->Active() || handler->CurrentWeaponIndex() != 1);
}

}  // namespace
}  // namespace fp::testing
