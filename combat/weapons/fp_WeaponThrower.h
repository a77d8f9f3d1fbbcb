#pragma once
// Turns a weapon into a thrown one (a grenade): one unit in the weapon at a time, thrown by its
// shooter and reloaded from the player's loose units of the same kind. It caps the player's
// inventory at one such item, hides the third-person model at the throw, ends the attack half
// a second after each throw, and keeps Attack running at least AttackMinDuration while enabled.
//
// Hub answers: the start of Attack; HaveAmmo is a start condition of Attack and the
// always-false query one of Reload (a thrown weapon is never reloaded by hand); Refill runs on
// Attack's stop, ForgetUnitBank on Dead's start.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"
#include "framework/time/fp_Timer.h"
#include "player/fp_Uncopied.h"

namespace fp {

class fp_Inventory;
class fp_ItemIdentifier;
class fp_PlayerEventHandler;
class fp_UnitBankInstance;
class fp_UnitBankType;
class fp_Weapon;
class fp_WeaponShooter;

class fp_WeaponThrower : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_WeaponThrower, engine::MonoBehaviour>& c);

    static constexpr float kAttackEndDelay = 0.5f;
    static constexpr float kModelShowDelay = 1.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    // Units moved from the reserve into the weapon's bank, or false without a bank.
    virtual bool ReloadFromBank();

    bool HaveAmmo();
    void Refill() { ReloadFromBank(); }
    void ForgetUnitBank();
    void HideThirdPersonModel();
    void ShowThirdPersonModelIfLoaded();
    void StopAttack();
    void StoreAttackMinDuration();
    void RestoreAttackMinDuration();
    bool AlwaysFalse() { return false; }

    // Hub answers.
    void Started_Attack();
    bool AllowStart_Attack() { return HaveAmmo(); }
    bool AllowStart_Reload() { return AlwaysFalse(); }
    void Stopped_Attack() { Refill(); }
    void Started_Dead() { ForgetUnitBank(); }

    fp_Weapon* Weapon();
    fp_WeaponShooter* Shooter();
    fp_UnitBankInstance* UnitBank();
    fp_ItemIdentifier* ItemIdentifier();
    fp_PlayerEventHandler* Player();
    fp_Inventory* Inventory();
    fp_UnitBankType* UnitBankType();

    float AttackMinDuration = 1.0f;
    float SavedAttackMinDuration = 0.0f;

private:
    engine::Ref<fp_Weapon> weapon_;
    engine::Ref<fp_WeaponShooter> shooter_;
    engine::Ref<fp_ItemIdentifier> identifier_;
    engine::Ref<fp_PlayerEventHandler> player_;
    engine::Ref<fp_Inventory> inventory_;
    // Into the inventory's list; dropped whenever that list may have changed.
    fp_UnitBankInstance* unitBank_ = nullptr;
    struct Callbacks {
        fp_Timer::Callback hide, show, stop;
    };
    fp_Uncopied<Callbacks> callbacks_;
};

}  // namespace fp
