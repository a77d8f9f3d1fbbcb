#pragma once
// The effects' fixed texts: shader property names, copy markers, preference keys, tags, shader
// names and log messages. Other code (the shell, later effect packs, tests) refers to them here.

#include <array>
#include <string_view>

namespace effects::EffectTexts {

// Colour properties of the effect shaders, in order: the preferred tint first, then the main
// colour that serves when a material has no tint.
inline constexpr std::array<std::string_view, 8> ColorProperties = {
    "_TintColor", "_Color", "_EmissionColor", "_RimColor", "_CoreColor", "_GlowColor", "_BorderColor", "_ReflectColor"};

// A material whose name ends with the marker is a private copy; a copy's name is the source's
// name followed by the suffix (which ends with the marker).
inline constexpr std::string_view CopyMarker = "(Effect Copy)";
inline constexpr std::string_view CopySuffix = " (Effect Copy)";

// The float a shader fader drives unless told another.
inline constexpr std::string_view FadeFloatProperty = "_Cutout";

// Texture properties a tile animator moves: the main texture first, then three further slots.
inline constexpr std::array<std::string_view, 4> TileTextureProperties = {"_MainTex", "_DistortTex", "_CutoutTex",
                                                                           "_MaskTex"};

// The overlay shader's hit-space matrix and the beam shader's texture variant.
inline constexpr std::string_view HitMatrixProperty = "_HitMatrix";
inline constexpr std::string_view TextureVariantProperty = "_TexVariant";

// The float an effect's animator reads as its movement speed.
inline constexpr std::string_view AnimatorSpeedParameter = "Speed";

// Shared with the shell, which checks that its own texts equal these.
inline constexpr std::string_view PresetLevel = "PresetLevel";
inline constexpr std::string_view TriggerTagE = "TriggerTagE";

// The effect shaders; each draws with one of the backend's standard models.
inline constexpr std::string_view OverlayAdditiveShader = "Effects/Hit Overlay Additive";
inline constexpr std::string_view OverlayAlphaShader = "Effects/Hit Overlay Alpha";
inline constexpr std::string_view BeamShader = "Effects/Beam";

// Log messages; the calling object's name follows each.
inline constexpr std::string_view NoController = "Effect script without an EffectController above it: ";
inline constexpr std::string_view NoTarget = "Effect without a target to aim at: ";
inline constexpr std::string_view NoLight = "LightFader needs a Light on its object: ";
inline constexpr std::string_view ListFull = "EffectController list is full (100 entries); registration refused: ";
inline constexpr std::string_view EntryDestroyed = "EffectController entry was destroyed before its timer fired: ";

// The demo scene.
inline constexpr std::string_view BrowserPrevious = "<";
inline constexpr std::string_view BrowserNext = ">";
inline constexpr std::string_view BrowserLabelOpen = "Effect: ";
inline constexpr std::string_view BrowserLabelClose = "";
inline constexpr std::string_view BrowserDayNight = "Day / Night";
inline constexpr std::string_view BrowserHueLabel = "Hue";
inline constexpr std::string_view BrowserHit = "Effect hit: ";
inline constexpr std::string_view SunLightObject = "Sun";
inline constexpr std::string_view MouseAxisX = "Mouse X";
inline constexpr std::string_view MouseAxisY = "Mouse Y";

}  // namespace effects::EffectTexts
