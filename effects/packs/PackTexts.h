#pragma once
// Fixed names of the effect pack's scripts: the shader and texture property name lists whose
// member names are the property names, the sheet blend properties, the fade marker, the pack's
// recolouring list and the demo browser's texts.

#include <array>
#include <string_view>

#include "effects/controller/EffectTexts.h"

namespace effects {

// Shader properties an animator can drive; the first is a colour, the second a float.
enum class ShaderPropertyName { TintColor, Cutout, Color, EmissionColor, RimColor, InvFade, BumpAmt, FresnelPower };
inline constexpr std::array<std::string_view, 8> ShaderPropertyNames = {
    "_TintColor", "_Cutout", "_Color", "_EmissionColor", "_RimColor", "_InvFade", "_BumpAmt", "_FresnelPower"};
constexpr std::string_view Name(ShaderPropertyName p) { return ShaderPropertyNames[static_cast<std::size_t>(p)]; }

// Texture properties a sheet or scroll moves; the first is the main texture.
enum class TexturePropertyName { MainTex, DistortTex, CutoutTex, MaskTex };
inline constexpr std::array<std::string_view, 4> TexturePropertyNames = EffectTexts::TileTextureProperties;
constexpr std::string_view Name(TexturePropertyName p) { return TexturePropertyNames[static_cast<std::size_t>(p)]; }

namespace PackTexts {

// The sheet's blend: (tile width, tile height, next offset x, next offset y) and the factor.
inline constexpr std::string_view SheetNextFrame = "_NextFrame";
inline constexpr std::string_view SheetFrameBlend = "_FrameBlend";

// Renderers and projectors whose object name holds this fade with EffectVisibilityFade.
inline constexpr std::string_view FadeMarker = "(Fade)";

// The pack's recolouring list: the effects' eight colour properties and two of its own.
inline constexpr std::array<std::string_view, 10> PackColorProperties = {
    "_TintColor", "_Color",     "_EmissionColor", "_RimColor",  "_CoreColor",
    "_GlowColor", "_BorderColor", "_ReflectColor", "_MainColor", "_FresnelColor"};

// The effects demo browser (its tint is the effects' preferred tint property).
inline constexpr std::string_view DemoPrevious = "Previous";
inline constexpr std::string_view DemoNext = "Next";
inline constexpr std::string_view DemoLabelOpen = "Effect: ";
inline constexpr std::string_view DemoLabelClose = "";
inline constexpr std::string_view DemoHueLabel = "Hue";
inline constexpr std::string_view DemoTintProperty = EffectTexts::ColorProperties[0];

// Logged with the object's name when a script lacks what it works on.
inline constexpr std::string_view NoProbe = "MirroredReflectionProbe needs a ReflectionProbe and a main camera: ";
inline constexpr std::string_view NoLineRenderer = "Trail line needs a LineRenderer on its object: ";

}  // namespace PackTexts
}  // namespace effects
