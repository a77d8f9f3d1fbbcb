#pragma once
// A control with a text, a style from the current skin and an alpha: base of the labels,
// buttons, images, bars, fields and windows.

#include <optional>
#include <string>

#include "dialogue/core/conversation/FormattedText.h"
#include "dialogue/ui/legacy/GUIControl.h"
#include "engine/core/Ref.h"
#include "engine/gui/GUIStyle.h"
#include "engine/math/Color.h"

namespace engine {
class AudioClip;
}

namespace dialogue {

class LocalizedTextTable;

class GUIVisibleControl : public GUIControl {
public:
    static void Describe(engine::reflection::ClassBuilder<GUIVisibleControl, GUIControl>& c);

    engine::Ref<LocalizedTextTable> localizedText;
    std::string text;
    std::string guiStyleName;

    void Awake() override;
    void Start() override;
    void UpdateLayoutSelf() override;
    void AutoSizeRect() override;

    // The plain text shows; the formatting applies to the style at the next layout.
    virtual void SetFormattedText(const FormattedText& formattedText);
    void SetUnformattedText(std::string value);
    // With a table holding the untranslated text as a field, the text becomes its entry.
    void UseLocalizedText(LocalizedTextTable* table);
    // Caches a copy of the named style, or of the default style.
    void UseGUIStyle();
    virtual engine::GUIStyle GetDefaultGUIStyle();
    // Replace the GUI colour's alpha while the control draws (only below 0.999 and in play).
    void ApplyAlphaToGUIColor();
    void RestoreGUIColor();
    // Once, through the main camera's audio source (added when it has none).
    static void PlaySound(engine::AudioClip* audioClip);

    const std::optional<FormattedText>& formattedText() const { return formattedText_; }
    // The cached style; none until first needed.
    engine::GUIStyle* GuiStyle() { return guiStyle_ ? &*guiStyle_ : nullptr; }
    void setGuiStyle(const engine::GUIStyle& style) { guiStyle_ = style; }
    float Alpha() const { return alpha_; }
    void setAlpha(float value) { alpha_ = value; }

    GUIVisibleControl() = default;
    GUIVisibleControl(const GUIVisibleControl&) = default;

protected:
    // The cached style, made when missing.
    engine::GUIStyle& Style();
    void UseFormattedGUIStyle();
    bool AlphaApplies() const;

private:
    std::optional<FormattedText> formattedText_;
    bool formattingApplied_ = false;
    std::optional<engine::GUIStyle> guiStyle_;
    engine::Color savedGUIColor_ = engine::Color::white;
    float alpha_ = 1.0f;
    std::string untranslatedText_;
};

}  // namespace dialogue
