#pragma once
// Fixed texts of the game's rules: the tags trigger volumes test, the damage message, the image
// effects' shader and property names.

#include <string_view>

namespace game::rule_names {

// The player object's tag, shared with the rest of the game.
inline constexpr std::string_view PlayerTag = "Player";
// The four further tags some trigger zones answer to.
inline constexpr std::string_view TriggerTagB = "TriggerTagB";
inline constexpr std::string_view TriggerTagC = "TriggerTagC";
inline constexpr std::string_view TriggerTagD = "TriggerTagD";
inline constexpr std::string_view TriggerTagE = "TriggerTagE";

// Sent with one float amount to whatever is hurt; the damage handler answers it.
inline constexpr std::string_view DamageMessage = "Damage";

// The screen effects' programs and the one property each reads.
inline constexpr std::string_view FrostShader = "Hidden/Shell/Frost";
inline constexpr std::string_view VignetteShader = "Hidden/Shell/Vignette";
inline constexpr std::string_view DesaturationShader = "Hidden/Shell/Desaturation";
inline constexpr std::string_view IntensityProperty = "_Intensity";

// The item tally's default label format.
inline constexpr std::string_view CountFormat = "{0}";
// The dialogue variable that carries the tally, in its stored JSON form, in a saved game.
inline constexpr std::string_view TallyVariable = "ItemCounts";

}  // namespace game::rule_names
