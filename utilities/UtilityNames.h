#pragma once
// Names and fixed texts the utility scripts share. The input names are axes and buttons of the
// engine's default input set, because the hardware input source passes them to the engine.

#include <string_view>

#include "engine/input/KeyCode.h"

namespace utilities::names {

inline constexpr std::string_view kHorizontal = "Horizontal";
inline constexpr std::string_view kVertical = "Vertical";
inline constexpr std::string_view kJump = "Jump";
inline constexpr std::string_view kLookX = "Mouse X";
inline constexpr std::string_view kLookY = "Mouse Y";

inline constexpr std::string_view kPlayerTag = "Player";
inline constexpr engine::KeyCode kCrouchKey = engine::KeyCode::C;

// Log and exception texts.
inline constexpr std::string_view kAxisAlreadyRegistered = "Virtual input: there is already a virtual axis named ";
inline constexpr std::string_view kButtonAlreadyRegistered = "Virtual input: there is already a virtual button named ";
inline constexpr std::string_view kAlreadyRegisteredSuffix = " registered.";
inline constexpr std::string_view kHardwareWrite =
    "Virtual input: the hardware input source does not accept virtual button or axis writes";
inline constexpr std::string_view kAxisNameNull = "Virtual input: the axis name to unregister is null";
inline constexpr std::string_view kEventSystemObject = "EventSystem";
inline constexpr std::string_view kFovKickNoCamera = "FovKick: the camera is missing";
inline constexpr std::string_view kFovKickNoCurve = "FovKick: the increase curve is missing";
inline constexpr std::string_view kNoMainCamera =
    "no main camera in the scene; moving relative to the world axes instead";

// The character's Animator controller.
inline constexpr std::string_view kAnimForward = "Forward";
inline constexpr std::string_view kAnimTurn = "Turn";
inline constexpr std::string_view kAnimCrouch = "Crouch";
inline constexpr std::string_view kAnimOnGround = "OnGround";
inline constexpr std::string_view kAnimVertical = kJump;  // the vertical-speed parameter
inline constexpr std::string_view kAnimJumpLeg = "JumpLeg";
inline constexpr std::string_view kAnimGroundedState = "Grounded";

// Messages the character motor sends to its object.
inline constexpr std::string_view kOnBeganFalling = "OnBeganFalling";
inline constexpr std::string_view kOnTouchedDown = "OnTouchedDown";
inline constexpr std::string_view kOnJumpLaunched = "OnJumpLaunched";
inline constexpr std::string_view kOnVelocityImposed = "OnVelocityImposed";

// The demo walkthroughs: the state presets the demo player carries, the header's fixed texts
// around the title, the toggle captions and the texts the pages show.
inline constexpr std::string_view kFreezeState = "Freeze";
inline constexpr std::string_view kRunState = "Run";
inline constexpr std::string_view kHeaderOpening = "";
inline constexpr std::string_view kHeaderSeparator = " - ";
inline constexpr std::string_view kToggleOff = "OFF";
inline constexpr std::string_view kToggleOn = "ON";
inline constexpr std::string_view kMissingPlayer = ": no player object is set; the walkthrough switches itself off.";
inline constexpr std::string_view kLockedCursorHint = "(Press ESC to release the mouse cursor)";
inline constexpr std::string_view kFreeLookHint = "Walk with the movement keys and look with the mouse";
inline constexpr std::string_view kReplayCaption = "Replay";
inline constexpr std::string_view kLandingMethod = "PlayLandingSound";

// The feature tour's states: the examples page's base state, one per example 1 to 10, and the
// weapon-feel page's weapon state.
inline constexpr std::string_view kExamplesBaseState = "ExamplesBase";
inline constexpr std::string_view kExampleStates[11] = {
    "",        "Crouch", "Walk", "Zoom",   "Sprint", "Unarmed",
    "Stomp",   "Turret", "Heavy", "Gloves", "Pistol"};
inline constexpr std::string_view kWeaponFeelState = "WeaponFeel";

// The pool's messages.
inline constexpr std::string_view kPoolReplaced = "RoundRobinPool: a second pool replaces the active one.";
inline constexpr std::string_view kPoolUnknownPrefab = "RoundRobinPool: nothing was preloaded for the prefab ";
inline constexpr std::string_view kPoolUnloadUnknown = "RoundRobinPool: nothing to unload for the prefab ";
inline constexpr std::string_view kPoolNoClones = "RoundRobinPool: the prefab has no clones to hand out: ";
inline constexpr std::string_view kPoolNoCount = "RoundRobinPool: no clone count is given for the prefab ";

}  // namespace utilities::names

// Cameras, movers and scene helpers.
namespace utilities::names {

inline constexpr std::string_view kScrollWheel = "Mouse ScrollWheel";
// The tags a spot jumper picks from, in choice order 1 to 5.
inline constexpr std::string_view kSpotTags[5] = {"Spot1", "Spot2", "Spot3", "Spot4", "Spot5"};
// Appended to a tracker's object name for the target it makes itself.
inline constexpr std::string_view kTargetSuffix = " Target";
inline constexpr std::string_view kDragJointObject = "Rigidbody Drag Joint";
inline constexpr std::string_view kOrbitPivotObject = "Orbit Pivot";
inline constexpr std::string_view kOrbitTargetObject = "Orbit Target";
inline constexpr std::string_view kLoopTooShort =
    "WaypointLoop: fewer than two waypoints or no length; samples answer the first waypoint";

}  // namespace utilities::names

// Scene and UI tools, frame-rate and shadow tuning, and the level-of-detail, lightning and
// showcase demo scenes.
namespace utilities::names {

inline constexpr std::string_view kReloadButton = "Reload";
inline constexpr std::string_view kClickMaskNoTexture =
    "SpriteAlphaClickMask: the image's sprite texture must exist and be readable (Read/Write enabled)";
inline constexpr std::string_view kFrameRateFormat = "{0} FPS";
inline constexpr std::string_view kReplacerRenderers = "MobileShaderReplacer: renderers in the scene: ";

// Level-of-detail demo menus and statistics.
inline constexpr std::string_view kLodObjectLabels[3] = {"Single object", "Grouped parts", "Switching parts"};
inline constexpr std::string_view kLodObjectHeading = "Demo object:";
inline constexpr std::string_view kLodLevelHeading = "Detail level:";
inline constexpr std::string_view kLodChoices[5] = {"Automatic", "Level 0", "Level 1", "Level 2", "Level 3"};
inline constexpr std::string_view kLodWholeObject = "Whole object";
inline constexpr std::string_view kLodNothingFocused = "Nothing focused";
inline constexpr std::string_view kLodSubmeshes = "\nSubmeshes: ";
inline constexpr std::string_view kLodTriangles = "\nTriangles: ";
inline constexpr std::string_view kLodLevelOpen = "\n";
inline constexpr std::string_view kLodLevelText = "Detail level: ";
inline constexpr std::string_view kLodLevelClose = "";
inline constexpr std::string_view kLodResetView = "Reset view";
inline constexpr std::string_view kLodLevelLabel = "LOD ";

// Lightning demo panel status and clipboard.
inline constexpr std::string_view kBoltStatusTime = "Created in ";
inline constexpr std::string_view kBoltStatusMs = " ms";
inline constexpr std::string_view kBoltStatusSeed = "Seed: ";
inline constexpr std::string_view kBoltStatusStart = "Start: ";
inline constexpr std::string_view kBoltStatusEnd = "End: ";
inline constexpr std::string_view kBoltStatusHelp =
    "Space or the button creates bolts.\nDrag the markers to move the ends.\nAn empty seed picks one at random.";
inline constexpr std::string_view kBoltClipboardFormat =
    "Count: {0}, duration: {1}, seed: {2}, start: ({3}, {4}, {5}), end: ({6}, {7}, {8}), generations: {9}, "
    "chaos: {10}, trunk width: {11}, glow intensity: {12}, glow width: {13}, forkedness: {14}, fade: {15}, "
    "growth: {16}";

// Showcase scene.
inline constexpr engine::KeyCode kShowcaseNextKey = engine::KeyCode::RightArrow;
inline constexpr engine::KeyCode kShowcasePreviousKey = engine::KeyCode::LeftArrow;
inline constexpr engine::KeyCode kShowcaseHideKey = engine::KeyCode::H;
inline constexpr std::string_view kShowcaseLabel = "Label";
inline constexpr std::string_view kShowcaseNext = "Next";
inline constexpr std::string_view kShowcasePrevious = "Previous";
inline constexpr std::string_view kShowcaseSkybox = "Skybox";
inline constexpr std::string_view kShowcaseToggle = "Toggle";
inline constexpr std::string_view kShowcasePreview = "Preview";
inline constexpr std::string_view kShowcaseCloneSuffix = "(Clone)";
inline constexpr std::string_view kShowcaseSeparator = " - ";
inline constexpr std::string_view kFpsPrefix = "FPS: ";

}  // namespace utilities::names
// Effect scripts, triggers, timers, animation helpers and subsystem helpers.
namespace utilities::names {

// Messages the effect and trigger scripts send by name.
inline constexpr std::string_view kExtinguish = "Extinguish";
inline constexpr std::string_view kRearm = "Rearm";
inline constexpr std::string_view kOnDetonated = "OnDetonated";
inline constexpr std::string_view kFireTrigger = "FireTrigger";
inline constexpr std::string_view kDestroySelf = "DestroySelf";
inline constexpr std::string_view kStoppingEffect = "Stopping particle effect ";
inline constexpr std::string_view kMoverNoController = "EffectProjectileMover: no EffectController above ";
inline constexpr std::string_view kMoverNoTarget = "EffectProjectileMover: no target and no move vector on ";
// After "'<object>': <field>" of a component whose target is gone.
inline constexpr std::string_view kWaitingForTarget = " is not set or was destroyed; waiting for one.";

// The two tag relays and the crosshair's default tag.
inline constexpr std::string_view kRelayTagA = "Enemy";
inline constexpr std::string_view kRelayTagB = "Pickup";
inline constexpr std::string_view kRemovableTag = "Removable";

// Animator names of the helper controllers.
inline constexpr std::string_view kIntroFirstState = "Idle";
inline constexpr std::string_view kIntroSecondState = "Wave";
inline constexpr std::string_view kSpeedParameter = "Speed";
inline constexpr std::string_view kModeParameter = "Mode";
inline constexpr std::string_view kActionParameter = "Action";
inline constexpr std::string_view kVariantTag = "Variant";
inline constexpr std::string_view kVariantParameter = "Variant";
inline constexpr std::string_view kVariantChosen = "Animation variant ";
inline constexpr std::string_view kStatePlayerStates[4] = {"StateA", "StateB", "StateC", "StateD"};
inline constexpr std::string_view kBrowserObject = "Animated Characters";
inline constexpr std::string_view kBrowserStates[6] = {"Idle", "Walk", "Run", "Jump", "Attack", "Die"};
inline constexpr std::string_view kBrowserBack = "<";
inline constexpr std::string_view kBrowserNext = ">";
inline constexpr std::string_view kPivotPrefix = "Pivot ";

// Legacy clips and buttons.
inline constexpr std::string_view kIdleClip = "idle";
inline constexpr std::string_view kNoAnimation = ": no Animation component below; idle breaks are off";
inline constexpr std::string_view kToggleClip = "open";
inline constexpr std::string_view kPlayButton = "Fire1";
inline constexpr std::string_view kFreezeButton = "Fire2";

// Key tester keys.
inline constexpr engine::KeyCode kModeOnKey = engine::KeyCode::Alpha1;
inline constexpr engine::KeyCode kModeOffKey = engine::KeyCode::Alpha2;
inline constexpr engine::KeyCode kMoveKey = engine::KeyCode::W;

// Text-list sample lines.
inline constexpr std::string_view kSampleEven = "[FFFFFF]";
inline constexpr std::string_view kSampleOdd = "[AAAAAA]";
inline constexpr std::string_view kSampleText = "Sample line ";
inline constexpr std::string_view kSampleSuffix = "[-]";

}  // namespace utilities::names

// The animation key tester's action keys.
namespace utilities::names {
inline constexpr engine::KeyCode kTesterReleaseKey = engine::KeyCode::E;  // released: 20
inline constexpr engine::KeyCode kTesterHoldKey = engine::KeyCode::R;     // pressed: 8, released: 9
inline constexpr engine::KeyCode kTesterKey12 = engine::KeyCode::T;
inline constexpr engine::KeyCode kTesterKey13 = engine::KeyCode::Y;
inline constexpr engine::KeyCode kTesterRandomKey = engine::KeyCode::U;  // 10 or 11
inline constexpr engine::KeyCode kTesterKey16 = engine::KeyCode::I;
}  // namespace utilities::names
