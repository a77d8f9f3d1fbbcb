/*
 * Draws text with an optional shadow or outline and works out which style or skin a legacy GUI
 * control uses. The functions keep no state of their own, but two of them write to the style they
 * are handed: DrawText changes its colour for a moment and puts it back, while ApplyFormatting
 * leaves its changes in place. Callers that must not alter a skin's own style can take a copy from
 * GetGUIStyle first.
 */
#include "dialogue/ui/legacy/UnityGUITools.h"

#include "dialogue/core/conversation/FormattedText.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/tools/Tools.h"
#include "dialogue/ui/legacy/GUIRoot.h"
#include "dialogue/ui/legacy/UnityDialogueUI.h"
#include "engine/gui/GUI.h"

namespace dialogue {

void UnityGUITools::DrawText(engine::Rect position, std::string_view text, engine::GUIStyle& style,
                             TextStyle textStyle, engine::Color textStyleColor) {
    if (textStyle == TextStyle::Shadow || textStyle == TextStyle::Outline) {
        const engine::Color original = style.normal.textColor;
        // The copies take the text's own alpha, so text faded to 0.4 gets an edge faded to 0.4 as
        // well.
        style.normal.textColor = ColorWithAlpha(textStyleColor, original.a);
        auto at = [&](float dx, float dy) {
            engine::GUI::Label(engine::Rect(position.x + dx, position.y + dy, position.width, position.height), text,
                               style);
        };
        at(1.0f, 1.0f);
        // Shadow stops at the one copy, two labels in all; Outline adds the other three corners,
        // five in all.
        if (textStyle == TextStyle::Outline) {
            at(1.0f, -1.0f);
            at(-1.0f, 1.0f);
            at(-1.0f, -1.0f);
        }
        // The style belongs to the caller, and the label below must use its real colour, so the
        // colour goes back before that draw.
        style.normal.textColor = original;
    }
    engine::GUI::Label(position, text, style);
}

void UnityGUITools::DrawText(engine::Rect position, std::string_view text, engine::GUIStyle& style,
                             TextStyle textStyle) {
    DrawText(position, text, style, textStyle, engine::Color::black);
}

// With no current skin, a name that is not blank falls back to the default too.
engine::GUIStyle UnityGUITools::GetGUIStyle(std::string_view guiStyleName, const engine::GUIStyle& defaultStyle) {
    if (!Tools::IsBlank(guiStyleName))
        if (engine::GUISkin* skin = engine::GUI::skin()) return engine::GUIStyle(skin->GetStyle(guiStyleName));
    return engine::GUIStyle(defaultStyle);
}

engine::GUISkin* UnityGUITools::GetValidGUISkin(engine::GUISkin* guiSkin) {
    return guiSkin ? guiSkin : GetDialogueUISkin();
}

engine::GUISkin* UnityGUITools::GetDialogueUISkin() {
    // Only a dialogue manager that exists is asked: a skin lookup never makes one.
    if (DialogueManager::HasInstance())
        if (auto* ui = dynamic_cast<UnityDialogueUI*>(DialogueManager::DialogueUI()))
            if (ui->guiRoot && ui->guiRoot->guiSkin) return ui->guiRoot->guiSkin.get();
    return engine::GUI::skin();
}

engine::Color UnityGUITools::ColorWithAlpha(engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}

// Works in place and returns the same pointer, null included. Emphases after the first have no
// effect, since one style colours the whole text.
engine::GUIStyle* UnityGUITools::ApplyFormatting(const FormattedText* formattedText, engine::GUIStyle* guiStyle) {
    if (!formattedText || !guiStyle) return guiStyle;
    if (formattedText->italic) guiStyle->fontStyle = ApplyItalic(guiStyle->fontStyle);
    if (!formattedText->emphases.empty()) {
        const FormattedText::Emphasis& first = formattedText->emphases.front();
        guiStyle->normal.textColor = first.color;
        if (first.bold) guiStyle->fontStyle = ApplyBold(guiStyle->fontStyle);
        if (first.italic) guiStyle->fontStyle = ApplyItalic(guiStyle->fontStyle);
    }
    return guiStyle;
}

// Bold added to Italic keeps the slant by giving BoldAndItalic; Normal simply becomes Bold.
engine::FontStyle UnityGUITools::ApplyBold(engine::FontStyle fontStyle) {
    return fontStyle == engine::FontStyle::Italic ? engine::FontStyle::BoldAndItalic : engine::FontStyle::Bold;
}

engine::FontStyle UnityGUITools::ApplyItalic(engine::FontStyle fontStyle) {
    return fontStyle == engine::FontStyle::Bold ? engine::FontStyle::BoldAndItalic : engine::FontStyle::Italic;
}

}  // namespace dialogue
