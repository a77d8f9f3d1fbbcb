#pragma once
// Fixed texts of the first-person weapons: the weapon group's name suffix, the pivot marker's
// name and shader, the throw origin's name, and the weapon and melee state names their presets
// are written for. Changing one breaks scene data.

#include <string_view>

namespace fp::firstperson_names {

inline constexpr std::string_view kWeaponGroupSuffix = "Transform";
inline constexpr std::string_view kPivotMarkerName = "Pivot";
inline constexpr std::string_view kPivotShader = "Unlit/Transparent";
inline constexpr std::string_view kThrowOriginName = "ThrowOrigin";

// Weapon states.
inline constexpr std::string_view kPullState = "Pull";
inline constexpr std::string_view kSwingState = "Swing";
inline constexpr std::string_view kReloadState1 = "Reload";
inline constexpr std::string_view kReloadState2 = "Reload2";
inline constexpr std::string_view kThrownState = "Thrown";

// Hints shown in third-person view.
inline constexpr std::string_view kClimbHint = "Press Jump to let go of the ladder";
inline constexpr std::string_view kAttackHint = "Hold Attack to swing";

}  // namespace fp::firstperson_names
