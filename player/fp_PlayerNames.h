#pragma once
// Fixed texts of the first-person player that other code must match: event names that force
// sources and peers send, state names that presets carry, object names. docs/decisions.md
// lists them.

#include <string_view>

namespace fp::names {

// Vector3 target event to the player's root transform: a force on the player (explosions send it).
inline constexpr std::string_view kForceEvent = "ExplosionPush";
// Two-argument target event (direction, point) to a rigidbody the player runs into, in multiplayer.
inline constexpr std::string_view kPushEvent = "RigidbodyPush";
// The controller's state while it slides down steep ground.
inline constexpr std::string_view kSlideState = "Slide";
// The child object holding the player's trigger capsule.
inline constexpr std::string_view kTriggerObjectName = "Trigger";

// Float target events to the player's root transform, answered by the camera: an explosion's
// shake (the explosions send it) and a vertical jolt.
inline constexpr std::string_view kExplosionShakeEvent = "ExplosionShake";
inline constexpr std::string_view kVerticalJoltEvent = "VerticalJolt";
// The method bumped interactables answer, reached by SendMessage with the player hub.
inline constexpr std::string_view kBumpMessage = "Bump";

}  // namespace fp::names

namespace fp::layers {

inline constexpr int kMovingPlatform = 28;
inline constexpr int kNoPush = 29;
inline constexpr int kLocalPlayer = 30;
inline constexpr int kWeapon = 31;

}  // namespace fp::layers
