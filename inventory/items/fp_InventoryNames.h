#pragma once
// Fixed names of the inventory's target events; senders (pickups) use the same ones.

#include <string_view>

namespace fp::inventory_names {

inline constexpr std::string_view kGetInventory = "GetInventory";
inline constexpr std::string_view kTryGiveItem = "TryGiveItem";
inline constexpr std::string_view kTryGiveItems = "TryGiveItems";
inline constexpr std::string_view kTryGiveUnitBank = "TryGiveUnitBank";
inline constexpr std::string_view kTryGiveUnits = "TryGiveUnits";
inline constexpr std::string_view kTryDeduct = "TryDeduct";
inline constexpr std::string_view kGetItemCount = "GetItemCount";

// The item identifier's two target events.
inline constexpr std::string_view kGetItemType = "GetItemType";
inline constexpr std::string_view kGetItemID = "GetItemID";

}  // namespace fp::inventory_names

// Interactables and pickups.
namespace fp::inventory_names {

// Engine messages: death (the damage handler sends the same), and a moving platform's call to a
// waypoint index.
inline constexpr std::string_view kDieMessage = "Die";
inline constexpr std::string_view kGoToMessage = "GoTo";

// The tag of the player object: what interactables and pickups accept when their list is empty.
inline constexpr std::string_view kPlayerTag = "Player";

// The pickup base's default texts.
inline constexpr std::string_view kDefaultItemName = "Unnamed";
inline constexpr std::string_view kDefaultGiveMessage = "Picked up an item";
inline constexpr std::string_view kDefaultFailMessage = "You currently can't pick up this item!";

// The player state a timed-state pickup switches on for its respawn delay.
inline constexpr std::string_view kTimedState = "MegaSpeed";

// The item pickup's default texts: {0} name prefix, {1} display name, {2} full name,
// {3} description, {4} amount.
inline constexpr std::string_view kSuccessSingle = "Picked up {2}.";
inline constexpr std::string_view kSuccessMultiple = "Picked up {4} {1}s.";
inline constexpr std::string_view kFailSingle = "Can't pick up {2} right now.";
inline constexpr std::string_view kFailMultiple = "Can't pick up {4} {1}s right now.";
// The item pickup's note nothing reads.
inline constexpr std::string_view kItemPickupNote = "Item pickups hand their item to any inventory above the touching collider.";
// The item pickup's global events: enabled (the pickup), a message (recipient, text), taken in
// multiplayer (the pickup, the recipient).
inline constexpr std::string_view kItemPickupEnabled = "fp_ItemPickup.Enabled";
inline constexpr std::string_view kItemPickupMessage = "fp_ItemPickup.Message";
inline constexpr std::string_view kItemPickupTaken = "fp_ItemPickup.Taken";

// The message a platform switch sends its own object on a peer that is not the master, and its
// warning without an audio source.
inline constexpr std::string_view kSwitchRequest = "RequestPlatformMove";
inline constexpr std::string_view kSwitchNoAudio = "fp_PlatformSwitch: no AudioSource to play the switch sound on.";

}  // namespace fp::inventory_names
