/*
 * Carries health, item counts, bank loads and the weapon index between the player's components and
 * Lua. Recording and applying both go through health, inventory and weapon in that order, and
 * their Lua reads and writes pass through the four helpers ending in Logged, which add the debug
 * output. Actor fields are filed under a key derived from the player actor's name, item counts
 * under variables named after the item type. Applying tests each value for nil before using it,
 * and compares the wanted item counts with those held so that mostly differences are given or
 * removed. The order matters at the end: the weapon can be switched only after the refill has
 * released its block on SetWeapon.
 */
#include "dialogue/integration/firstperson/PlayerLuaBridge.h"

#include <algorithm>

#include "combat/weapons/fp_Weapon.h"
#include "combat/weapons/fp_WeaponHandler.h"
#include "dialogue/core/database/DialogueDatabase.h"
#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/integration/IntegrationTexts.h"
#include "dialogue/quests/PersistentPositionData.h"
#include "engine/log/Debug.h"
#include "engine/text/NumberFormat.h"
#include "framework/events/fp_PlayerEventHandler.h"
#include "inventory/items/fp_Inventory.h"
#include "inventory/items/fp_ItemType.h"

namespace dialogue {
namespace {

using namespace player_texts;

// Nil (or nothing at all) is "no record": apply leaves that part of the player alone.
bool Holds(const Lua::Result& result) { return result.HasReturnValue() && !result.luaValue.IsNil(); }

void Log(const std::string& text) { engine::Debug::Log(std::string(LogPrefix) + " " + text); }

// The pointer form of any_cast matches the exact type and gives null otherwise, so a value that is
// neither float nor int is shown as "?". This affects the log text only, not what is written to
// Lua.
std::string Shown(const lua::HostObject& value) {
    if (const float* f = std::any_cast<float>(&value)) return engine::NumberFormat::InvariantSingle(*f, "R");
    if (const int* i = std::any_cast<int>(&value)) return std::to_string(*i);
    return "?";
}

}  // namespace

void PlayerLuaBridge::Describe(engine::reflection::ClassBuilder<PlayerLuaBridge, engine::MonoBehaviour>& c) {
    c.field("itemTypes", &PlayerLuaBridge::itemTypes);
    c.field("playerEventHandler", &PlayerLuaBridge::playerEventHandler);
    c.field("inventory", &PlayerLuaBridge::inventory);
    c.field("weaponHandler", &PlayerLuaBridge::weaponHandler);
    c.field("wieldRestoredWeapon", &PlayerLuaBridge::wieldRestoredWeapon);
    c.field("debug", &PlayerLuaBridge::debug);
    c.method("AllowStart_SetWeapon", &PlayerLuaBridge::AllowStart_SetWeapon);
    // ApplyWeapon schedules this method by its name as a string, so the two strings must stay the
    // same.
    c.method("ReenableAutoReload", &PlayerLuaBridge::ReenableAutoReload);
}

void PlayerLuaBridge::Awake() {
    playerEventHandler = GetComponentInChildren<fp::fp_PlayerEventHandler>();
    inventory = GetComponentInChildren<fp::fp_Inventory>();
    weaponHandler = GetComponentInChildren<fp::fp_WeaponHandler>();
    wieldRestoredWeapon = false;
}

// ---- Player actor

std::string PlayerLuaBridge::GetActorName() {
    if (!actorName_.empty()) return actorName_;
    const DialogueDatabase* database = DialogueManager::MergedDatabase();
    // Returned without being stored: actorName_ stays empty, so the next call looks for a database
    // again.
    if (!database) return std::string(kDefaultPlayerActorName);
    // The default is stored first and replaced only by a name that is not empty. The search ends
    // at the first player actor either way, so if that one has no name the result is the default,
    // even if a second player actor has one.
    actorName_ = kDefaultPlayerActorName;
    for (const auto& actor : database->actors) {
        if (!actor || !actor->IsPlayer()) continue;
        const std::string name = actor->Name().value_or("");
        if (!name.empty()) actorName_ = name;
        break;
    }
    return actorName_;
}

std::string PlayerLuaBridge::GetActorLuaKey() {
    if (!actorKey_.empty()) return actorKey_;
    const std::string name = GetActorName();
    // The actor name is turned into its table-key form, since the actor fields are looked up by
    // key and not by the name as written.
    const std::string key = DialogueLua::StringToTableIndex(name);
    if (!actorName_.empty()) actorKey_ = key;  // kept only once the name is
    return key;
}

void PlayerLuaBridge::SetActorFieldLogged(std::string_view field, const lua::HostObject& value) {
    const std::string key = GetActorLuaKey();
    if (debug) Log("Player Lua bridge: Actor[\"" + key + "\"]." + std::string(field) + " = " + Shown(value));
    // Without an Actor table the item counts are still recorded; the record's caller names it.
    PersistentPositionData::RecordActorField(key, field, value);
}

Lua::Result PlayerLuaBridge::GetActorFieldLogged(std::string_view field) {
    const std::string key = GetActorLuaKey();
    Lua::Result result = DialogueLua::GetActorField(key, field);
    if (debug) Log("Player Lua bridge: read Actor[\"" + key + "\"]." + std::string(field) + " = " + result.AsString());
    return result;
}

void PlayerLuaBridge::SetVariableLogged(const std::string& name, int value) {
    if (debug) Log("Player Lua bridge: Variable[\"" + name + "\"] = " + std::to_string(value));
    DialogueLua::SetVariable(name, value);
}

Lua::Result PlayerLuaBridge::GetVariableLogged(const std::string& name) {
    Lua::Result result = DialogueLua::GetVariable(name);
    if (debug) Log("Player Lua bridge: read Variable[\"" + name + "\"] = " + result.AsString());
    return result;
}

// ---- Record and apply

void PlayerLuaBridge::RecordToLua() {
    // Logged whether or not debug is set, unlike the lines for single values.
    Log(std::string(kRecordLogLine));
    RecordHealth();
    RecordInventory();
    RecordWeapon();
}

void PlayerLuaBridge::ApplyFromLua() {
    Log(std::string(kApplyLogLine));
    ApplyHealth();
    fp::fp_PlayerEventHandler* hub = playerEventHandler.get();
    // From here until Unregister, AllowStart_SetWeapon answers false for the hub, so an item given
    // by the refill cannot change the weapon.
    if (hub) hub->Register(this);
    try {
        ApplyInventory();
    } catch (...) {
        // The reference is read again instead of reusing hub, because the refill may run code that
        // destroys the event handler.
        if (fp::fp_PlayerEventHandler* still = playerEventHandler.get()) still->Unregister(this);
        throw;
    }
    // Has to come before ApplyWeapon: while the bridge is still registered, its own SetWeapon
    // request would be refused too.
    if (fp::fp_PlayerEventHandler* still = playerEventHandler.get()) still->Unregister(this);
    ApplyWeapon();
}

void PlayerLuaBridge::RecordHealth() {
    if (fp::fp_PlayerEventHandler* hub = playerEventHandler.get()) SetActorFieldLogged(kHealthField, hub->Health->Get());
}

void PlayerLuaBridge::ApplyHealth() {
    const Lua::Result field = GetActorFieldLogged(kHealthField);
    // Tested before the conversion, so that a missing field is not taken for a health value.
    if (!Holds(field)) return;
    const float health = field.AsFloat();
    if (debug) Log("Player Lua bridge: health " + engine::NumberFormat::InvariantSingle(health, "R"));
    if (fp::fp_PlayerEventHandler* hub = playerEventHandler.get()) hub->Health->Set(health);
}

void PlayerLuaBridge::RecordInventory() {
    fp::fp_Inventory* inv = inventory.get();
    if (!inv) return;
    SetActorFieldLogged(kTotalSpaceField, inv->TotalSpace());
    SetActorFieldLogged(kUsedSpaceField, inv->UsedSpace());
    SetActorFieldLogged(kRemainingSpaceField, inv->RemainingSpace());
    for (const auto& entry : itemTypes) {
        fp::fp_ItemType* type = entry.get();
        if (!type) continue;
        auto* unit = dynamic_cast<fp::fp_UnitType*>(type);
        // Unit types are counted in loose units, other types in items; both land in the variable
        // named after the type.
        SetVariableLogged(type->name(), unit ? inv->GetUnitCount(unit) : inv->GetItemCount(type));
        if (!dynamic_cast<fp::fp_UnitBankType*>(type)) continue;
        // Each matching bank writes the same variable, so banks holding 6 and then 12 units leave
        // 12. With no such bank in the list nothing is written and the variable keeps what it had.
        for (const auto& bank : inv->UnitBankInstances)
            if (bank->Type.get() == type) SetVariableLogged(type->name() + std::string(kAmmoSuffix), bank->Count);
    }
}

void PlayerLuaBridge::ApplyInventory() {
    fp::fp_Inventory* inv = inventory.get();
    if (!inv) return;
    // Copied: a give or remove may run code that changes the list.
    const std::vector<engine::Ref<fp::fp_ItemType>> types = itemTypes;
    for (const auto& entry : types) {
        fp::fp_ItemType* type = entry.get();
        if (!type) continue;
        const std::string name = type->name();
        const Lua::Result count = GetVariableLogged(name);
        // Without a count the whole type is passed over, its ammo variable included.
        if (!Holds(count)) continue;
        // A count below none empties the item; both sides are then counts, so neither difference overflows.
        const int lua = std::max(0, count.AsInt());
        // The branches below work on the difference: with 5 in Lua and 2 held, 3 are given; with 1
        // in Lua and 2 held, 1 is removed; with equal counts a plain item is left alone. A
        // negative count in Lua has already become 0, so it removes what is held.
        const int have = inv->GetItemCount(type);
        if (debug) Log("Player Lua bridge: " + name + " held " + std::to_string(have) + ", Lua " + std::to_string(lua));
        // Banks are separate instances with their own load, so they need a second variable. With 3
        // in Lua, 1 held and an ammo value of 8, the loop below asks for two new banks of 8 units
        // each.
        if (auto* bankType = dynamic_cast<fp::fp_UnitBankType*>(type)) {
            const Lua::Result ammo = GetVariableLogged(name + std::string(kAmmoSuffix));
            const bool knowLoaded = Holds(ammo);
            // Meaningful only if knowLoaded is true; the branches that use it test that first.
            const int loaded = ammo.AsInt();
            if (lua < have) {
                inv->TryRemoveUnitBanks(bankType, have - lua);
            } else if (lua > have) {
                // A refused bank stays refused: a count far past the cap costs no more than the cap.
                if (!knowLoaded) {
                    inv->TryGiveItems(bankType, lua - have);  // banks as the inventory gives them
                } else {
                    for (int i = 0; i < lua - have; ++i)
                        if (!inv->TryGiveUnitBank(bankType, loaded, 0)) break;
                }
            } else if (knowLoaded) {
                // The number of banks is already right here, so only the load changes, and it is
                // the same for every bank of this type.
                for (const auto& bank : inv->UnitBankInstances)
                    if (bank->Type.get() == type) bank->Count = loaded;
            }
        } else if (dynamic_cast<fp::fp_UnitType*>(type)) {
            // The total is set outright, so have serves only the debug line for unit types.
            inv->SetItemCount(type, lua);
        } else if (lua < have) {
            inv->TryRemoveItems(type, have - lua);
        } else if (lua > have) {
            inv->TryGiveItems(type, lua - have);
        }
    }
}

void PlayerLuaBridge::RecordWeapon() {
    if (fp::fp_WeaponHandler* handler = weaponHandler.get())
        SetActorFieldLogged(kWeaponField, handler->CurrentWeaponIndex());
}

void PlayerLuaBridge::ApplyWeapon() {
    const Lua::Result field = GetActorFieldLogged(kWeaponField);
    fp::fp_WeaponHandler* handler = weaponHandler.get();
    // Both tests come before the automatic reload is turned off, so returning here cannot leave it
    // off.
    if (!Holds(field) || !handler) return;
    const int index = field.AsInt();
    // Has to precede the switch, or the weapon coming in could start reloading by itself.
    handler->ReloadAutomatically = false;
    if (debug || DialogueDebug::LogInfo()) Log("Player Lua bridge: weapon " + std::to_string(index));
    if (fp::fp_PlayerEventHandler* hub = playerEventHandler.get()) hub->SetWeapon->TryStart(index);
    if (wieldRestoredWeapon)
        if (fp::fp_Weapon* weapon = handler->CurrentWeapon()) weapon->Wield(true);
    // Started by name after the pause, so the reload comes back on later and not within this call.
    Invoke("ReenableAutoReload", kAutoReloadPause);
}

void PlayerLuaBridge::ReenableAutoReload() {
    // The handler is looked up again because it may have gone during the pause.
    if (fp::fp_WeaponHandler* handler = weaponHandler.get()) handler->ReloadAutomatically = true;
}

void PlayerLuaBridge::DeactivateCurrentWeapon() {
    if (fp::fp_WeaponHandler* handler = weaponHandler.get())
        if (fp::fp_Weapon* weapon = handler->CurrentWeapon()) weapon->Deactivate();
}

// Acts on the weapon that is current at the time of the call, which need not be the one
// DeactivateCurrentWeapon hid; with none in hand it does nothing.
void PlayerLuaBridge::ActivateCurrentWeapon() {
    if (fp::fp_WeaponHandler* handler = weaponHandler.get())
        if (fp::fp_Weapon* weapon = handler->CurrentWeapon()) weapon->Activate();
}

}  // namespace dialogue
