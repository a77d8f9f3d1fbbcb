#pragma once
// Fixed texts of the creatures and the level props: the tag the triggers, the wanderer and the
// trap compare, the walker's ground tag and run button, and the methods called by name.

#include <string_view>

namespace ai::creature_names {

inline constexpr std::string_view kPlayerTag = "Player";
inline constexpr std::string_view kGroundTag = "Ground";
inline constexpr std::string_view kRunButton = "Fire3";
// The creature's cooldown end, called through the delayed Invoke.
inline constexpr std::string_view kReadyAttack = "ReadyAttack";

}  // namespace ai::creature_names
