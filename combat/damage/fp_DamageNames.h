#pragma once
// Fixed texts of damage, death and respawn: the engine messages sent by name between the damage
// handlers, respawners, grenades and explosions, the target event that credits death effects,
// and the global events of the multiplayer flag. Changing one breaks the receivers.

#include <string_view>

namespace fp::damage_names {

// Engine messages.
inline constexpr std::string_view kDamage = "Damage";
inline constexpr std::string_view kDie = "Die";
inline constexpr std::string_view kReset = "Reset";
inline constexpr std::string_view kDieBySource = "DieBySource";
inline constexpr std::string_view kDieBySources = "DieBySources";

// Target event (one Transform) sent to each spawned death object; explosions answer it.
inline constexpr std::string_view kSetSource = "SetSource";

// Global events of the multiplayer flag; nothing in the game listens to them.
inline constexpr std::string_view kDamageEvent = "TransformDamage";
inline constexpr std::string_view kDeathEvent = "TransformDie";
inline constexpr std::string_view kRespawnEvent = "TransformRespawn";

// Separator of the obsolete setting names in the migration warning.
inline constexpr std::string_view kSettingSeparator = ", ";

// The spawn obstruction test's layers: 21, 28 and 30.
inline constexpr int kObstructionMask = 0x50200000;

// The living player's body colliders.
inline constexpr int kBodyLayer = 23;

}  // namespace fp::damage_names
