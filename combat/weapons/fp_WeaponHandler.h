#pragma once
// The player's weapon list and wielded weapon. It builds its lists from the fp_Weapon
// components in the player's hierarchy (sorted by name, ignoring case), switches through the
// player's SetWeapon activity, publishes the wielded weapon through the player's values, keeps
// reload, zoom and attack from overlapping a switch, and tries the player's Fire every frame
// while Attack runs.
//
// CurrentWeaponIndex counts from 1; 0 is unarmed and -1 nothing chosen yet.

#include <string>
#include <vector>

#include "combat/weapons/fp_Weapon.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflection/ClassBuilder.h"
#include "framework/time/fp_Timer.h"
#include "player/fp_Uncopied.h"

namespace fp {

class fp_PlayerEventHandler;

class fp_WeaponHandler : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_WeaponHandler, engine::MonoBehaviour>& c);

    using WeaponList = std::vector<engine::Ref<fp_Weapon>>;

    fp_WeaponHandler() = default;
    fp_WeaponHandler(const fp_WeaponHandler& other);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    // The immediate switch, without the activity.
    virtual void SetWeapon(int index);
    virtual void CancelTimers();

    void ActivateWeapon(int index);
    static void DeactivateAll(const WeaponList& weapons);
    WeaponList GetWeaponList(engine::Transform* parent);
    void InitWeaponLists();
    void EnableWeaponList(int index);
    void SetWeaponLayer(int layer);
    void RefreshAllWeapons();
    int GetWeaponIndex(const fp_Weapon* weapon) const;
    void InitWeapon();
    void WieldStartWeapon();
    void PostSwitchCheck();
    void SwitchOffAttackState();

    // Built on first use; empty when no weapons were found.
    WeaponList& Weapons();
    void setWeapons(WeaponList value) { weapons_ = std::move(value); weaponsBuilt_ = true; }
    fp_Weapon* CurrentWeapon() const { return currentWeapon_.get(); }
    int CurrentWeaponIndex() const noexcept { return currentWeaponIndex_; }
    // While SetWeapon runs with an argument: the weapon it brings (argument 0: the first one).
    fp_Weapon* WeaponBeingSet();
    fp_PlayerEventHandler* Player() const { return player_.get(); }

    // Hub answers.
    bool AllowStart_SetWeapon();
    void Started_SetWeapon();
    void Stopped_SetWeapon();
    bool AllowStart_Reload();
    void Started_Reload();
    void Stopped_Attack();
    bool Attempt_SetPrevWeapon();
    bool Attempt_SetNextWeapon();
    bool Attempt_SetWeaponByName(std::string name);
    int get_Value_CurrentWeaponIndex() { return currentWeaponIndex_; }
    std::string get_Value_CurrentWeaponName();
    bool get_Value_CurrentWeaponWielded();
    int get_Value_CurrentWeaponType();
    int get_Value_CurrentWeaponPose();

    int StartWeapon = 0;
    float AttackStateOffDelay = 0.5f;
    float PostSwitchCheckDelay = 0.5f;
    float SwitchDuration = 0.1f;
    float SwitchReloadBlock = 0.3f;
    float SwitchZoomBlock = 0.3f;
    float SwitchAttackBlock = 0.3f;
    float ReloadAttackBlock = 0.3f;
    bool ReloadAutomatically = true;
    std::vector<WeaponList> WeaponLists;
    fp_Timer::Handle ReservedTimer;
    fp_Timer::Handle PostSwitchTimer;
    fp_Timer::Handle AttackStateTimer;
    fp_Timer::Handle SpareTimer;

private:
    engine::Ref<fp_PlayerEventHandler> player_;
    WeaponList weapons_;
    bool weaponsBuilt_ = false;
    int currentWeaponIndex_ = -1;
    engine::Ref<fp_Weapon> currentWeapon_;
    struct Callbacks {
        fp_Timer::Callback wieldStart, postSwitch, attackOff;
    };
    fp_Uncopied<Callbacks> callbacks_;
    void MakeCallbacks();
};

}  // namespace fp
