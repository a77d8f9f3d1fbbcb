/*
 * Keeps a control's text together with a private copy of its style, made on first need. The text
 * setters and each layout drop that copy, and the formatting is then written into a fresh one, so
 * it never lands on a shared skin style or on older formatting. Sizing to the text measures with
 * the formatted copy. Alpha works through the GUI colour, which is saved before a draw and put
 * back after it.
 */
#include "dialogue/ui/legacy/GUIVisibleControl.h"

#include "dialogue/core/database/LocalizedTextTable.h"
#include "dialogue/ui/legacy/UnityGUITools.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUIContent.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Camera.h"

namespace dialogue {

void GUIVisibleControl::Describe(engine::reflection::ClassBuilder<GUIVisibleControl, GUIControl>& c) {
    c.field("text", &GUIVisibleControl::text);
    c.field("guiStyleName", &GUIVisibleControl::guiStyleName);
}

void GUIVisibleControl::Awake() {
    GUIControl::Awake();
    // Kept as the lookup key, because localizing overwrites text; a later table is still searched
    // for the original wording.
    untranslatedText_ = text;
}

void GUIVisibleControl::Start() {
    if (localizedText) UseLocalizedText(localizedText.get());
}

void GUIVisibleControl::SetFormattedText(const FormattedText& formatted) {
    text = formatted.text;
    formattedText_ = formatted;
    formattingApplied_ = false;
    guiStyle_.reset();
    Refresh();
}

void GUIVisibleControl::SetUnformattedText(std::string value) {
    text = std::move(value);
    formattedText_.reset();
    guiStyle_.reset();
    Refresh();
}

void GUIVisibleControl::UseLocalizedText(LocalizedTextTable* table) {
    localizedText = table;
    // Without a matching field, text keeps whatever it holds, which may be an earlier table's
    // entry.
    if (table && table->ContainsField(untranslatedText_)) text = table->Item(untranslatedText_);
}

void GUIVisibleControl::UseGUIStyle() {
    // Once cached, a changed guiStyleName or skin goes unnoticed until guiStyle_ is reset, which
    // each layout does.
    if (!guiStyle_) guiStyle_ = UnityGUITools::GetGUIStyle(guiStyleName, GetDefaultGUIStyle());
}

engine::GUIStyle GUIVisibleControl::GetDefaultGUIStyle() { return engine::GUI::skin()->label; }

engine::GUIStyle& GUIVisibleControl::Style() {
    UseGUIStyle();
    return *guiStyle_;
}

void GUIVisibleControl::UseFormattedGUIStyle() {
    UseGUIStyle();
    if (!formattingApplied_ && formattedText_) {
        // Puts the formatted string back, so a direct change to text is lost at the next layout
        // while formatting is set.
        text = formattedText_->text;
        UnityGUITools::ApplyFormatting(&*formattedText_, &*guiStyle_);
        // Keeps a second call before the next reset from formatting the same copy twice.
        formattingApplied_ = true;
    }
}

void GUIVisibleControl::UpdateLayoutSelf() {
    guiStyle_.reset();
    formattingApplied_ = false;
    UseFormattedGUIStyle();
    GUIControl::UpdateLayoutSelf();
}

void GUIVisibleControl::AutoSizeRect() {
    if (!autoSize) return;
    UseFormattedGUIStyle();
    const engine::GUIStyle& style = *guiStyle_;
    engine::Rect r = rect();
    // The nine alignments run in rows of three: MiddleRight, 5, gives column 2 and row 1. Values
    // outside 0 to 8 keep the left and top edges in place.
    const int column = static_cast<int>(scaledRect.alignment) % 3;
    const int row = static_cast<int>(scaledRect.alignment) / 3;
    const bool known = static_cast<int>(scaledRect.alignment) >= 0 && static_cast<int>(scaledRect.alignment) <= 8;
    if (autoSize->autoSizeWidth) {
        engine::GUIStyle unpadded(style);
        // Measures the bare text; the style's padding is added back before clamping. Text 80 wide
        // with padding 6 + 6 gives 92, and autoSize padding 4 + 4, added after the clamp, makes
        // 100. In a rect at x 10, 200 wide, column 1 then starts at 60 and column 2 at 110.
        unpadded.padding = engine::RectOffset();
        const float measured = unpadded.CalcSize(engine::GUIContent(text)).x;
        const float w = engine::Mathf::Clamp(measured + static_cast<float>(style.padding.horizontal()),
                                             scaledRect.minPixelWidth, autoSize->maxWidth.GetPixelValue(WindowSize().x));
        const float W = w + static_cast<float>(autoSize->padding.horizontal());
        float x = r.x;
        if (known && column == 1) x = r.x + (r.width - W) / 2.0f;
        if (known && column == 2) x = r.x + r.width - W;
        r = engine::Rect(x, r.y, W, r.height);
    }
    if (autoSize->autoSizeHeight) {
        // Uses the width just set above, so wrapped text is measured at its final width; the width
        // step has to come first.
        const float measured = style.CalcHeight(engine::GUIContent(text), r.width);
        const float h = engine::Mathf::Clamp(measured, scaledRect.minPixelHeight,
                                             autoSize->maxHeight.GetPixelValue(WindowSize().y));
        const float H = h + static_cast<float>(autoSize->padding.vertical());
        float y = r.y;
        if (known && row == 1) y = r.y + (r.height - H) / 2.0f;
        if (known && row == 2) y = r.y + r.height - H;
        r = engine::Rect(r.x, y, r.width, H);
    }
    setRect(r);
}

bool GUIVisibleControl::AlphaApplies() const { return alpha_ < 0.999f && engine::Application::isPlaying(); }

// There is one saved colour, and both calls test alpha_ anew: pair them around a draw, without
// nesting them or changing alpha in between.
void GUIVisibleControl::ApplyAlphaToGUIColor() {
    if (!AlphaApplies()) return;
    savedGUIColor_ = engine::GUI::color();
    engine::GUI::setColor(UnityGUITools::ColorWithAlpha(savedGUIColor_, alpha_));
}

void GUIVisibleControl::RestoreGUIColor() {
    if (AlphaApplies()) engine::GUI::setColor(savedGUIColor_);
}

void GUIVisibleControl::PlaySound(engine::AudioClip* audioClip) {
    if (!audioClip) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::GameObject* cameraObject = camera->gameObject();
    engine::AudioSource* source = cameraObject->GetComponent<engine::AudioSource>();
    if (!source) source = cameraObject->AddComponent<engine::AudioSource>();
    // One-shot playback lets quickly repeated clips overlap instead of cutting each other off.
    source->PlayOneShot(audioClip);
}

}  // namespace dialogue
