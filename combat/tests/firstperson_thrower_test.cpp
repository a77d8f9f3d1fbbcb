// The first-person thrower's steps, on the weapon fixture's player with first-person weapons.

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

// ---- The first-person thrower, on the weapon fixture's player with first-person weapons.

class FirstPersonThrowerTest : public WeaponFixture {
protected:
    // Builds a player holding one first-person grenade weapon, with `reserve` loose grenades
    // besides the bank of capacity 1. Each test calls it first, since thrower and weapon are null
    // until then.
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
        // The hook must be stored before MakePlayer, as thrower is set nowhere else. It copies
        // reserve, and it needs inventory and weaponObjects[0] to exist by the time it runs.
        beforeWake = [this, reserve] {
            inventory->TryGiveUnitBank(grenadeBank, 1, 0);
            inventory->TryGiveUnits(grenades, reserve);
            thrower = weaponObjects[0]->AddComponent<fp_FirstPersonWeaponThrower>();
        };
        MakePlayer({{"Grenade", 3, grenadeBank}}, 1);
        Run(0.7f);
        ASSERT_EQ(handler->CurrentWeaponIndex(), 1);
        // The cast gives null for a weapon of another class, so the check below also shows that
        // firstPersonWeapons took effect.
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
    // The origin hangs under the main camera, which is the Eye from Make, so it moves with the
    // view. The shooter's spawn point has to be this same object.
    engine::Transform* origin = thrower->ThrowOrigin();
    EXPECT_EQ(origin->parent(), engine::Camera::main()->transform());
    EXPECT_EQ(weaponObjects[0]->GetComponent<fp_WeaponShooter>()->ProjectileSpawnPoint.get(), origin->gameObject());
    ReleaseAttack();
    // Two frames plus 0.9 s still lie inside the second; the further 0.2 s takes the total past
    // 1.1 s, when the state must be gone.
    Run(0.9f);
    EXPECT_TRUE(Thrown());
    Run(0.2f);
    EXPECT_FALSE(Thrown());
    EXPECT_EQ(thrower->ThrowOrigin(), origin) << "one throw origin, reused";
}

TEST_F(FirstPersonThrowerTest, NoThrownStateInThirdPerson) {
    Make(2);
    // The view is switched after Make, so the weapon is still a first-person one and only the
    // answer about the view differs.
    probe->FirstPerson = false;
    HoldAttack();
    Steps(2);
    ReleaseAttack();
    Run(1.2f);
    EXPECT_FALSE(Thrown());
}

TEST_F(FirstPersonThrowerTest, AfterTheLastGrenadeTheNextWeaponIsTriedOnce) {
    // Without a reserve the one throw uses up the supply, and the player was given no second
    // weapon to change to.
    Make(0);
    HoldAttack();
    Steps(2);
    ReleaseAttack();
    EXPECT_TRUE(Thrown());
    Run(1.1f);
    EXPECT_TRUE(thrower->NextWeaponTimer.value.Active()) << "the refused switch holsters 0.5 s later";
    Run(0.5f);
    // Either sign of holstering will do: the change may still be under way, or the index may
    // already have left 1.
    EXPECT_TRUE(hub->SetWeapon->Active() || handler->CurrentWeaponIndex() != 1);
}

}  // namespace
}  // namespace fp::testing
