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
