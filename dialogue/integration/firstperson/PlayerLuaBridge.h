#pragma once
// On the first-person player: copies the player's state into the dialogue engine's Lua tables
// and back, so conversation conditions and scripts can read and change it and saved games carry
// it. It never runs by itself: PersistentPlayerData, SyncLuaPlayerOnConversation and
// SyncLuaPlayerOnLoadLevel call RecordToLua and ApplyFromLua.
//
// Lua data (texts in IntegrationTexts.h, player_texts):
//   Actor[<player>].Health                       health, read back
//   Actor[<player>].TotalSpace/UsedSpace/RemainingSpace   the inventory's space, written only
//   Actor[<player>].WeaponIndex                  the wielded weapon (0 unarmed, -1 none yet), read back
//   Variable[<item type's asset name>]           item count (loose units for a unit type), read back
//   Variable[<unit-bank type's name>_Ammo]       units loaded in a bank of that type (the last one
//                                                 in the inventory's list), read back into every bank
// Applying reads only what Lua holds: a nil field or variable leaves that part of the player
// as it is (a fresh game or a reset database empties and kills nobody); 0 still removes.
//
// The player actor is the database's first actor marked as the player, else "Player".

#include <string>
#include <string_view>
#include <vector>

#include "dialogue/core/lua/Lua.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"
#include "lua/values/LuaValue.h"

namespace fp {
class fp_Inventory;
class fp_ItemType;
class fp_PlayerEventHandler;
class fp_WeaponHandler;
}  // namespace fp

namespace dialogue {

class PlayerLuaBridge : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<PlayerLuaBridge, engine::MonoBehaviour>& c);

    // Plain items, unit types and unit-bank types whose counts are mirrored; empty entries are
    // passed over, an entry listed twice is processed twice.
    std::vector<engine::Ref<fp::fp_ItemType>> itemTypes;
    // Found on the player (children included) by Awake.
    engine::Ref<fp::fp_PlayerEventHandler> playerEventHandler;
    engine::Ref<fp::fp_Inventory> inventory;
    engine::Ref<fp::fp_WeaponHandler> weaponHandler;
    // Applying the weapon also plays its wield; Awake clears it.
    bool wieldRestoredWeapon = false;
    // Logs every value written and read.
    bool debug = false;

    void Awake() override;

    // Hides (deactivates) or shows the wielded weapon's object.
    virtual void DeactivateCurrentWeapon();
    virtual void ActivateCurrentWeapon();
    virtual void RecordToLua();
    // Health, then the inventory refill (during which the bridge refuses every weapon switch,
    // so items given wield nothing), then the weapon. An error in the refill still ends the
    // refusal, then propagates.
    virtual void ApplyFromLua();

    void RecordHealth();
    void ApplyHealth();
    void RecordInventory();
    void ApplyInventory();
    void RecordWeapon();
    // Switches to the weapon in Lua with the automatic reload off; it is back on 0.5 s of game
    // time later.
    void ApplyWeapon();
    void ReenableAutoReload();

    // The hub handler bound while the refill runs: refuses SetWeapon.
    bool AllowStart_SetWeapon() { return false; }

    // Found once and kept for the component's life (once a database is loaded).
    std::string GetActorName();
    std::string GetActorLuaKey();
    void SetActorFieldLogged(std::string_view field, const lua::HostObject& value);
    Lua::Result GetActorFieldLogged(std::string_view field);

    // Seconds of game time after ApplyWeapon until the automatic reload is back on.
    static constexpr float kAutoReloadPause = 0.5f;

private:
    void SetVariableLogged(const std::string& name, int value);
    Lua::Result GetVariableLogged(const std::string& name);

    std::string actorName_;
    std::string actorKey_;
};

}  // namespace dialogue
