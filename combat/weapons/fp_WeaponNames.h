#pragma once
// Fixed texts of the weapons: the engine messages to projectiles and muzzle flashes, the
// marker children and the flash's name suffix. Changing one breaks the receivers.

#include <string_view>

namespace fp::weapon_names {

// Engine messages sent by name (no receiver required).
inline constexpr std::string_view kSetSource = "SetSource";
inline constexpr std::string_view kShoot = "Shoot";
inline constexpr std::string_view kShootLightOnly = "ShootLightOnly";
inline constexpr std::string_view kSetFadeSpeed = "SetFadeSpeed";

// Children found by name (case-insensitive) that place the flash and the shells.
inline constexpr std::string_view kMuzzleFlashMarker = "MuzzleFlash";
inline constexpr std::string_view kShellEjectMarker = "ShellEjectPoint";
// Added to the shooter's object name to name its flash.
inline constexpr std::string_view kMuzzleFlashSuffix = "MuzzleFlash";

// The state switched by the Attack activity.
inline constexpr std::string_view kAttackState = "Attack";

// The scene object whose siblings' flashes go to the weapon layer.
inline constexpr std::string_view kWeaponCameraName = "WeaponCamera";
// The material property the muzzle flash tints.
inline constexpr std::string_view kTintColor = "_TintColor";

inline constexpr int kWeaponLayer = 31;
inline constexpr int kShellLayer = 29;

}  // namespace fp::weapon_names
