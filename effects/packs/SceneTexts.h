#pragma once
// Fixed texts of the projectile, particle, small-component and demo-scene scripts.

#include <array>
#include <string_view>

namespace effects::SceneTexts {

// Particle systems whose object name holds this are beams stretched to the projectile distance.
inline constexpr std::string_view BeamMarker = "(Beam)";
// Instances made by Instantiate carry this in their name; the demo menus sweep them up.
inline constexpr std::string_view CloneMarker = "(Clone)";
// TriggerActivation reacts to colliders whose object carries this tag.
inline constexpr std::string_view TriggerTag = "Player";
// The vortex vector the tornado shader shares with ParticleVortex.
inline constexpr std::string_view VortexProperty = "_Vortex";
inline constexpr std::string_view VortexMissing = ": the material has no vortex vector (_Vortex); particles stay on the axis";

// The animator parameter NavRouteWalker drives with the agent's speed.
inline constexpr std::string_view WalkSpeedParameter = "Speed";

// Input axes of the orbit cameras.
inline constexpr std::string_view MouseWheelAxis = "Mouse ScrollWheel";
inline constexpr std::string_view MouseXAxis = "Mouse X";
inline constexpr std::string_view MouseYAxis = "Mouse Y";

// Demo menus.
inline constexpr std::string_view MenuPrevious = "Previous effect";
inline constexpr std::string_view MenuNext = "Next effect";
inline constexpr std::string_view MenuDayNight = "Day / Night";
inline constexpr std::string_view MenuToggle = "Toggle";
inline constexpr std::string_view MenuToggleCaption = "Toggle: ";
inline constexpr std::string_view MenuOn = "on";
inline constexpr std::string_view MenuOff = "off";
inline constexpr std::string_view MenuHelp = "Left and right arrows change the effect, down switches day and night";
inline constexpr std::string_view MenuEffectCaption = "Effect: ";
inline constexpr std::string_view MeshMenuPrefix = "Effect: ";
inline constexpr std::string_view MeshMenuSuffix = "";
inline constexpr std::string_view FpsCaption = "FPS: ";

// Effects demo controller.
inline constexpr std::string_view PlacementPrefix = "Placed";
inline constexpr std::string_view HolderWord = "Held";
inline constexpr std::string_view ModelAPrefix = "ModelA";
inline constexpr std::string_view ModelBPrefix = "ModelB";
inline constexpr std::string_view HolderPrefix = "Holder";
inline constexpr std::string_view RepeatDelay = "2";
inline constexpr std::array<std::string_view, 4> Surfaces = {"Concrete", "Metal", "Water", "Plain"};
// An effect whose name holds one of these, or is this name, shows surface 4.
inline constexpr std::array<std::string_view, 3> PlainWords = {"Fire", "Smoke", "Spark"};
inline constexpr std::string_view PlainName = "Default";
inline constexpr std::string_view DemoEffectCaption = "Effect: ";
inline constexpr std::string_view DemoSurfaceCaption = "Surface: ";
inline constexpr std::string_view DemoTitle = "Click the floor to spawn the effect";
inline constexpr std::string_view DemoPrevious = "<";
inline constexpr std::string_view DemoNext = ">";
inline constexpr std::string_view CameraOn = "Camera: turning";
inline constexpr std::string_view CameraOff = "Camera: still";
inline constexpr std::string_view FloorOn = "Floor: on";
inline constexpr std::string_view FloorOff = "Floor: off";
inline constexpr std::string_view SlowOn = "Slow motion: on";
inline constexpr std::string_view SlowOff = "Slow motion: off";
inline constexpr std::string_view AutoRotate = "Turn the model by itself";
inline constexpr std::string_view BadRepeatDelay = "EffectsDemoController: RepeatDelay is not a number of seconds: ";
inline constexpr std::string_view ModelXLog = "EffectsDemoController: model x angle ";

}  // namespace effects::SceneTexts

namespace effects::SceneTexts {
// The float a texture scroller sets beside the second texture's offset.
inline constexpr std::string_view ScrollFloatProperty = "_ScrollOffset";
}  // namespace effects::SceneTexts
