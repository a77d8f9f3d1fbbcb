#pragma once
// Static helpers of the legacy GUI toolkit: style lookup, formatting, and text drawn with a
// shadow or an outline.

#include <string_view>

#include "engine/gui/FontStyle.h"
#include "engine/gui/GUISkin.h"
#include "engine/gui/GUIStyle.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace dialogue {

class FormattedText;

enum class TextStyle : int { None = 0, Shadow = 1, Outline = 2 };

class UnityGUITools {
public:
    // Shadow and Outline draw copies in the text-style colour (keeping the style's own alpha)
    // under the text: one at (+1, +1), or four at the diagonals; the text itself comes last.
    static void DrawText(engine::Rect position, std::string_view text, engine::GUIStyle& style, TextStyle textStyle,
                         engine::Color textStyleColor);
    static void DrawText(engine::Rect position, std::string_view text, engine::GUIStyle& style, TextStyle textStyle);
    // A copy of the current skin's style of that name, or of the default when the name is blank.
    static engine::GUIStyle GetGUIStyle(std::string_view guiStyleName, const engine::GUIStyle& defaultStyle);
    static engine::GUISkin* GetValidGUISkin(engine::GUISkin* guiSkin);
    // The root's skin of the legacy dialogue UI when it is the current dialogue UI and has one;
    // else the current skin.
    static engine::GUISkin* GetDialogueUISkin();
    static engine::Color ColorWithAlpha(engine::Color color, float alpha);
    // Italic text and the first emphasis's colour, bold and italic, applied to the style.
    static engine::GUIStyle* ApplyFormatting(const FormattedText* formattedText, engine::GUIStyle* guiStyle);
    static engine::FontStyle ApplyBold(engine::FontStyle fontStyle);
    static engine::FontStyle ApplyItalic(engine::FontStyle fontStyle);
};

}  // namespace dialogue
