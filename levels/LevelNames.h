#pragma once
// Fixed names of the level scripts that scene data and other code must match.

#include <string_view>

namespace game::level_names {

// The tag the doors' triggers accept: the player's, as the interactables and pickups test it.
inline constexpr std::string_view kPlayerTag = "Player";

// The doors' auto-close coroutine: always started and stopped by this name, so one stop cancels
// every pending instance on that door.
inline constexpr std::string_view kAutoClose = "AutoClose";

// Entries other scene objects invoke by message; each is a described method of that name.
inline constexpr std::string_view kOperate = "Operate";
inline constexpr std::string_view kToggle = "Toggle";
inline constexpr std::string_view kReleaseAndShow = "ReleaseAndShow";
inline constexpr std::string_view kReleaseAndHide = "ReleaseAndHide";

// The three texture properties the scroller offsets.
inline constexpr std::string_view kScrollTextureA = "_MainTex";
inline constexpr std::string_view kScrollTextureB = "_BumpMap";
inline constexpr std::string_view kScrollTextureC = "_DetailTex";

// The character scripts: the input names they read (the engine's default axes and button, and the
// follow camera's snap button) and the messages they send their object.
inline constexpr std::string_view kHorizontalAxis = "Horizontal";
inline constexpr std::string_view kVerticalAxis = "Vertical";
inline constexpr std::string_view kJumpButton = "Jump";
inline constexpr std::string_view kCameraSnapButton = "Fire2";
inline constexpr std::string_view kOnFall = "OnFall";
inline constexpr std::string_view kOnLand = "OnLand";
inline constexpr std::string_view kOnJump = "OnJump";
inline constexpr std::string_view kOnExternalVelocity = "OnExternalVelocity";
// The third-person take-off message is its own method's name, so that it receives it itself.
inline constexpr std::string_view kOnJumpStarted = "OnJumpStarted";
inline constexpr std::string_view kOnJumpApex = "OnJumpApex";
inline constexpr std::string_view kOnLanding = "OnLanding";
// The collect-five pickups: the object whose nearness collects an item, and the one removed
// when the last item is collected.
inline constexpr std::string_view kCollectorName = "Player";
inline constexpr std::string_view kCollectBarrierName = "CollectBarrier";

// The touch control places its character at the object of this name when the level has one.
inline constexpr std::string_view kSpawnPoint = "SpawnPoint";
// The fly-through camera's look axes (its move axes are the character scripts' above).
inline constexpr std::string_view kLookXAxis = "Mouse X";
inline constexpr std::string_view kLookYAxis = "Mouse Y";
// What the crosshair may remove unless a scene sets another tag.
inline constexpr std::string_view kRemovableTag = "Removable";
// The lighting lookup's shader, defined by the baker, and the property its lookup texture goes to.
inline constexpr std::string_view kLightingLookupShader = "Levels/LightingLookup";
inline constexpr std::string_view kLightingLookupRamp = "_Ramp";

}  // namespace game::level_names
