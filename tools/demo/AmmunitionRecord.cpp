/*
 * Carries two counts between the inventory and the dialogue variables, which travel with the save.
 * Describe ties the service's two message names to the handlers, and the object is registered for
 * them from OnEnable to OnDisable. Inventory and weapon are looked up afresh on each use, so no
 * pointer is kept from one message to the next.
 */
#include "tools/demo/AmmunitionRecord.h"

#include "combat/weapons/fp_WeaponHandler.h"
#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/quests/PersistentDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "inventory/items/fp_ItemIdentifier.h"
#include "inventory/items/fp_WeaponAwareInventory.h"

namespace demo {

void AmmunitionRecord::Describe(engine::reflection::ClassBuilder<AmmunitionRecord, engine::MonoBehaviour>& c) {
    c.method(dialogue::PersistentDataManager::RecordMessage, &AmmunitionRecord::OnRecordPersistentData);
    c.method(dialogue::PersistentDataManager::ApplyMessage, &AmmunitionRecord::OnApplyPersistentData);
}

void AmmunitionRecord::OnEnable() { dialogue::PersistentDataManager::RegisterPersistentData(gameObject()); }

void AmmunitionRecord::OnDisable() { dialogue::PersistentDataManager::UnregisterPersistentData(gameObject()); }

fp::fp_PlayerInventory* AmmunitionRecord::Inventory() const { return GetComponent<fp::fp_PlayerInventory>(); }

fp::fp_Weapon* AmmunitionRecord::Pistol() const {
    auto* handler = GetComponent<fp::fp_WeaponHandler>();
    if (!handler || handler->Weapons().empty()) return nullptr;
    // The first weapon in the handler's list counts as the pistol, so the order of that list
    // matters.
    return handler->Weapons().front().get();
}

std::optional<Ammunition> AmmunitionRecord::Current() const {
    fp::fp_PlayerInventory* inventory = Inventory();
    fp::fp_Weapon* pistol = Pistol();
    if (!inventory || !pistol || !inventory->GetUnitBankOfWeapon(pistol)) return std::nullopt;
    return Ammunition{inventory->GetUnitCount(pistol), inventory->GetReserveCount(pistol)};
}

void AmmunitionRecord::OnRecordPersistentData() {
    const std::optional<Ammunition> now = Current();
    // With nothing to record, both variables keep the values they had.
    if (!now) return;
    dialogue::DialogueLua::SetVariable(ClipVariable, now->clip);
    dialogue::DialogueLua::SetVariable(ReserveVariable, now->reserve);
}

void AmmunitionRecord::OnApplyPersistentData() {
    // Counted before the early returns, so that a message which restores nothing is still seen.
    ++applies_;
    const dialogue::Lua::Result clip = dialogue::DialogueLua::GetVariable(ClipVariable);
    const dialogue::Lua::Result reserve = dialogue::DialogueLua::GetVariable(ReserveVariable);
    if (!clip.IsNumber() || !reserve.IsNumber()) return;  // a save from before the pistol was had
    fp::fp_PlayerInventory* inventory = Inventory();
    fp::fp_Weapon* pistol = Pistol();
    fp::fp_UnitBankInstance* bank = inventory && pistol ? inventory->GetUnitBankOfWeapon(pistol) : nullptr;
    if (!bank) {
        engine::Debug::LogError("demo: the saved ammunition has no pistol to go into");
        return;
    }
    // The clip count goes to the weapon's own bank and the reserve to the bank's unit type. With 7
    // and 24 saved, the bank is set to 7 and the unit type to 24.
    inventory->SetUnitCount(bank, clip.AsInt());
    inventory->SetUnitCount(bank->UnitType.get(), reserve.AsInt());
}

}  // namespace demo
