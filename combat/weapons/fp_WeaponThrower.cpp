/*
 * Drives a thrown weapon from the player's Attack: the start of an attack loads a unit from the
 * inventory if none is loaded, and timers hide and show the third person model and end the attack.
 * While enabled, the thrower puts its own minimum duration on the shared Attack activity and gives
 * the old one back when disabled. Components are looked up on first use and cached, the player and
 * inventory from the root's hierarchy and the rest from this object.
 */
#include "combat/weapons/fp_WeaponThrower.h"

#include <algorithm>

#include "combat/weapons/fp_Weapon.h"
#include "combat/weapons/fp_WeaponShooter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/render/Renderer.h"
#include "framework/events/fp_PlayerEventHandler.h"
#include "inventory/items/fp_Inventory.h"
#include "inventory/items/fp_ItemIdentifier.h"

namespace fp {

void fp_WeaponThrower::Describe(engine::reflection::ClassBuilder<fp_WeaponThrower, engine::MonoBehaviour>& c) {
    using C = fp_WeaponThrower;
    c.field("AttackMinDuration", &C::AttackMinDuration);
    c.method("Started_Attack", &C::Started_Attack);
    c.method("AllowStart_Attack", &C::AllowStart_Attack);
    c.method("AllowStart_Reload", &C::AllowStart_Reload);
    c.method("Stopped_Attack", &C::Stopped_Attack);
    c.method("Started_Dead", &C::Started_Dead);
}

fp_Weapon* fp_WeaponThrower::Weapon() {
    if (!weapon_) weapon_ = GetComponent<fp_Weapon>();
    return weapon_.get();
}
fp_WeaponShooter* fp_WeaponThrower::Shooter() {
    if (!shooter_) shooter_ = GetComponent<fp_WeaponShooter>();
    return shooter_.get();
}
fp_ItemIdentifier* fp_WeaponThrower::ItemIdentifier() {
    if (!identifier_) identifier_ = GetComponent<fp_ItemIdentifier>();
    return identifier_.get();
}
fp_PlayerEventHandler* fp_WeaponThrower::Player() {
    if (!player_) player_ = transform()->root()->GetComponentInChildren<fp_PlayerEventHandler>();
    return player_.get();
}
fp_Inventory* fp_WeaponThrower::Inventory() {
    if (!inventory_) inventory_ = transform()->root()->GetComponentInChildren<fp_Inventory>();
    return inventory_.get();
}
// Null when there is no identifier or when its item type is not a unit bank type.
fp_UnitBankType* fp_WeaponThrower::UnitBankType() {
    fp_ItemIdentifier* identifier = ItemIdentifier();
    return identifier ? dynamic_cast<fp_UnitBankType*>(identifier->Type.get()) : nullptr;
}

// Finds the inventory's bank that holds the same unit type as the identified item. Null when the
// type, the inventory or a matching bank is missing.
fp_UnitBankInstance* fp_WeaponThrower::UnitBank() {
    fp_UnitBankType* type = UnitBankType();
    fp_Inventory* inventory = Inventory();
    if (!type || !inventory) return nullptr;
    // A cached bank that left the inventory is never kept.
    const auto& banks = inventory->UnitBankInstances;
    if (unitBank_ && std::none_of(banks.begin(), banks.end(), [this](const auto& b) { return b.get() == unitBank_; }))
        unitBank_ = nullptr;
    // The loop runs on after a match, so the last of several matching banks is the one kept.
    if (!unitBank_)
        for (const auto& bank : banks)
            if (bank->UnitType.get() == type->UnitType.get()) unitBank_ = bank.get();
    return unitBank_;
}

void fp_WeaponThrower::ForgetUnitBank() { unitBank_ = nullptr; }

bool fp_WeaponThrower::ReloadFromBank() {
    fp_UnitBankInstance* bank = UnitBank();
    // A bank is only found through an inventory, so Inventory() needs no null test of its own
    // here.
    return bank && Inventory()->TryReload(bank);
}

// Loaded and reserve units both count: 0 loaded with 2 in reserve is still true, so the model
// reappears before the next unit is loaded.
bool fp_WeaponThrower::HaveAmmo() {
    fp_PlayerEventHandler* player = Player();
    return player && (player->CurrentWeaponAmmoCount->Get() > 0 || player->CurrentWeaponClipCount->Get() > 0);
}

void fp_WeaponThrower::HideThirdPersonModel() {
    fp_Weapon* weapon = Weapon();
    // Only the renderer on the model's own object is switched; the object itself stays active.
    if (engine::GameObject* model = weapon ? weapon->ThirdPersonModel.get() : nullptr)
        if (auto* r = model->GetComponent<engine::Renderer>()) r->setEnabled(false);
}

void fp_WeaponThrower::ShowThirdPersonModelIfLoaded() {
    if (!HaveAmmo()) return;
    fp_Weapon* weapon = Weapon();
    if (engine::GameObject* model = weapon ? weapon->ThirdPersonModel.get() : nullptr)
        if (auto* r = model->GetComponent<engine::Renderer>()) r->setEnabled(true);
}

void fp_WeaponThrower::StopAttack() {
    if (fp_PlayerEventHandler* player = Player()) player->Attack->Stop();
}

// Holds Attack's own minimum while the thrower's applies; 0 means nothing is held.
void fp_WeaponThrower::StoreAttackMinDuration() {
    fp_PlayerEventHandler* player = Player();
    // A second call must not save the thrower's own minimum as the old one, so nothing happens
    // while a value is held.
    if (!player || !player->Attack || SavedAttackMinDuration != 0.0f) return;
    // The floor keeps an old minimum of 0 from looking like nothing held; it comes back as 0.001.
    SavedAttackMinDuration = std::max(player->Attack->MinDuration(), 0.001f);
    player->Attack->setMinDuration(AttackMinDuration);
}

void fp_WeaponThrower::RestoreAttackMinDuration() {
    fp_PlayerEventHandler* player = Player();
    if (!player || !player->Attack || SavedAttackMinDuration == 0.0f) return;
    player->Attack->setMinDuration(SavedAttackMinDuration);
    // Marks the value as given back, so the next OnEnable can store again.
    SavedAttackMinDuration = 0.0f;
}

void fp_WeaponThrower::OnEnable() {
    Callbacks& cb = callbacks_.value;
    // The callbacks are made once and kept over later enables; stop, assigned last, stands for all
    // three.
    if (cb.stop.empty()) {
        cb.hide = fp_Timer::Callback::Method(this, &fp_WeaponThrower::HideThirdPersonModel);
        cb.show = fp_Timer::Callback::Method(this, &fp_WeaponThrower::ShowThirdPersonModelIfLoaded);
        cb.stop = fp_Timer::Callback::Method(this, &fp_WeaponThrower::StopAttack);
    }
    if (fp_PlayerEventHandler* player = Player()) player->Register(this);
    StoreAttackMinDuration();
    fp_Inventory* inventory = Inventory();
    fp_ItemIdentifier* identifier = ItemIdentifier();
    if (inventory && identifier) {
        inventory->SetItemCap(identifier->Type.get(), 1, true);
        // This switch belongs to the whole inventory, and OnDisable leaves both it and the cap in
        // place.
        inventory->CapsEnabled = true;
    }
}

void fp_WeaponThrower::OnDisable() {
    // Without this, Attack would keep the thrower's minimum after this weapon is put away.
    RestoreAttackMinDuration();
    if (fp_PlayerEventHandler* player = Player()) player->Unregister(this);
}

void fp_WeaponThrower::Start() {
    // Catches up if the player or its Attack was not there in OnEnable; otherwise it does nothing.
    StoreAttackMinDuration();
    fp_Weapon* weapon = Weapon();
    // The checks only log and leave the component enabled. The first two return because the later
    // ones read the weapon and the type.
    if (!weapon) {
        engine::Debug::LogError("fp_WeaponThrower on '" + gameObject()->name() + "' needs an fp_Weapon on its object.");
        return;
    }
    fp_UnitBankType* type = UnitBankType();
    if (!type) {
        engine::Debug::LogError("fp_WeaponThrower on '" + gameObject()->name() +
                                "' needs an fp_ItemIdentifier naming a unit bank type.");
        return;
    }
    if (weapon->WeaponType != 3)
        engine::Debug::LogError("fp_WeaponThrower on '" + gameObject()->name() + "': the weapon '" +
                                weapon->gameObject()->name() + "' must have the thrown weapon type 3.");
    if (type->Capacity != 1)
        engine::Debug::LogError("fp_WeaponThrower on '" + gameObject()->name() + "': the unit bank type '" + type->name() +
                                "' must have a capacity of 1.");
}

void fp_WeaponThrower::Started_Attack() {
    fp_PlayerEventHandler* player = Player();
    fp_WeaponShooter* shooter = Shooter();
    // The timers count from the moment the projectile leaves; without a shooter that is the start
    // of the attack.
    const float d = shooter ? shooter->ProjectileDelay : 0.0f;
    Callbacks& cb = callbacks_.value;
    // With a delay of 0.4 the model disappears at 0.4, and kModelShowDelay later it returns if
    // ammunition is left.
    if (!player->IsFirstPerson->Get()) {
        fp_Timer::In(d, cb.hide);
        fp_Timer::In(d + kModelShowDelay, cb.show);
    }
    // Loading here lets the Fire attempts of this attack find a unit to spend.
    if (player->CurrentWeaponAmmoCount->Get() <= 0) ReloadFromBank();
    // The attack is ended by this timer, even if the player keeps holding the trigger.
    fp_Timer::In(d + kAttackEndDelay, cb.stop);
}

}  // namespace fp
