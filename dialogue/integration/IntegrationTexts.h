#pragma once
// Fixed texts of the dialogue integration: state, Lua field and log texts that its components
// and the rest of the game must write and read alike.

#include <string_view>

#include "inventory/items/fp_InventoryNames.h"

namespace dialogue {

// ---- Player freeze, player Lua bridge, persistent player data and player synchronisation
// (FreezePlayer, PlayerLuaBridge, PersistentPlayerData, SyncLuaPlayerOnConversation,
// SyncLuaPlayerOnLoadLevel, DontApplyLuaNextLoadLevel).
namespace player_texts {
// The state preset that holds the player still; the controller and the camera carry one each.
inline constexpr std::string_view kFreezeState = "Freeze";
// Fields of the player's actor record in Lua.
inline constexpr std::string_view kHealthField = "Health";
inline constexpr std::string_view kTotalSpaceField = "TotalSpace";
inline constexpr std::string_view kUsedSpaceField = "UsedSpace";
inline constexpr std::string_view kRemainingSpaceField = "RemainingSpace";
inline constexpr std::string_view kWeaponField = "WeaponIndex";
// Variable of a unit-bank type's loaded units: the type's asset name followed by this.
inline constexpr std::string_view kAmmoSuffix = "_Ammo";
// The player actor's name when the database marks no actor, or an unnamed one, as the player:
// the player tag, by which the load-level synchronisation also finds the player.
inline constexpr std::string_view kDefaultPlayerActorName = fp::inventory_names::kPlayerTag;
// Log lines of the bridge (information).
inline constexpr std::string_view kRecordLogLine = "Player Lua bridge: recording the player into Lua";
inline constexpr std::string_view kApplyLogLine = "Player Lua bridge: applying Lua to the player";
}  // namespace player_texts

}  // namespace dialogue
