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

// Input actions and axes: what gameplay asks the input manager for.
inline constexpr std::string_view kAttack = "Attack";
inline constexpr std::string_view kNextWeapon = "NextWeapon";
inline constexpr std::string_view kPrevWeapon = "PrevWeapon";
inline constexpr std::string_view kHolster = "Holster";
inline constexpr std::string_view kZoom = "Zoom";
inline constexpr std::string_view kReload = "Reload";
inline constexpr std::string_view kJump = "Jump";
inline constexpr std::string_view kCrouch = "Crouch";
inline constexpr std::string_view kRun = "Run";
inline constexpr std::string_view kInteract = "Interact";
inline constexpr std::string_view kConfirm = "Confirm";
inline constexpr std::string_view kConfirmAlt = "ConfirmAlt";
inline constexpr std::string_view kPause = "Pause";
inline constexpr std::string_view kCancel = "Cancel";
inline constexpr std::string_view kToggleView = "ToggleView";
inline constexpr std::string_view kMoveVertical = "MoveVertical";
inline constexpr std::string_view kMoveHorizontal = "MoveHorizontal";
inline constexpr std::string_view kLookHorizontal = "LookHorizontal";
inline constexpr std::string_view kLookVertical = "LookVertical";

// Sections of the stored layout that SetupDefaults fills ("" is all of them).
inline constexpr std::string_view kButtonsSection = "Buttons";
inline constexpr std::string_view kAxesSection = "Axes";
inline constexpr std::string_view kEngineAxesSection = "EngineAxes";

// The resource holding the stored layout, and the object made when it is missing.
inline constexpr std::string_view kBindingsPrefab = "Input/Bindings";
inline constexpr std::string_view kInputManagerObject = "InputManager";

// Touch events: also the names of the touch controls' handler methods.
inline constexpr std::string_view kTouchesBegan = "TouchesBegan";
inline constexpr std::string_view kTouchesMoved = "TouchesMoved";
inline constexpr std::string_view kTouchesStationary = "TouchesStationary";
inline constexpr std::string_view kTouchesEnded = "TouchesEnded";
inline constexpr std::string_view kTouchesCanceled = "TouchesCanceled";
inline constexpr std::string_view kTouchesFinished = "TouchesFinished";
// Global value event (bool): whether the touch interface answers the input queries.
inline constexpr std::string_view kTouchUIEnabled = "TouchUIEnabled";
// Between a component's instance id and a method name in the touch handler cache's keys.
inline constexpr std::string_view kTouchCacheSeparator = ".";

// Touch controls: the methods bound to their callbacks by name, the separator of a configured
// target (`Type.Method`), and the touch UI's global events.
inline constexpr std::string_view kOnTouchPress = "OnTouchPress";
inline constexpr std::string_view kOnTouchHold = "OnTouchHold";
inline constexpr std::string_view kOnTouchRelease = "OnTouchRelease";
inline constexpr std::string_view kOnTouchDoublePress = "OnTouchDoublePress";
inline constexpr std::string_view kOnTouchDoubleRelease = "OnTouchDoubleRelease";
inline constexpr std::string_view kOnTouchValueChange = "OnTouchValueChange";
inline constexpr std::string_view kMethodSeparator = ".";
// A touch button with this action answers no query and only raises its callbacks.
inline constexpr std::string_view kCallbacksOnly = "CallbacksOnly";
inline constexpr std::string_view kTouchUIRefreshed = "TouchUIRefreshed";
// Global value event (bool), answered by the aim assist: it is locked on a target.
inline constexpr std::string_view kAimAssistLocked = "AimAssistLocked";
// Global event (bool argument), answered by the aim assist: show or hide the crosshair.
inline constexpr std::string_view kAimAssistVisible = "AimAssistVisible";

}  // namespace fp::names

namespace fp::layers {

inline constexpr int kMovingPlatform = 28;
inline constexpr int kNoPush = 29;
inline constexpr int kLocalPlayer = 30;
inline constexpr int kWeapon = 31;

}  // namespace fp::layers
