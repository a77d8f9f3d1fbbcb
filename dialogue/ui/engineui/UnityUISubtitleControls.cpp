/*
 * Writes a subtitle into its label, portrait and name, then shows or hides the whole set through a
 * show/hide controller. SetSubtitle is the main path: it fills the elements, restarts the label's
 * typewriter on the new text and activates the panel, while a line without text hides it instead.
 * The controller is made on first use and drives the animations. alwaysVisible overrides each
 * route to hiding, so an idle panel stays on screen.
 */
#include "dialogue/ui/engineui/UnityUISubtitleControls.h"

#include "dialogue/core/tools/Tools.h"
#include "dialogue/core/ui/AbstractDialogueUI.h"
#include "dialogue/ui/engineui/UITools.h"
#include "dialogue/ui/engineui/UnityUITypewriterEffect.h"
#include "engine/core/GameObject.h"

namespace dialogue {

// With alwaysVisible set, a request to hide ends in ShowPanel.
void UnityUISubtitleControls::SetActive(bool value) {
    if (value || alwaysVisible)
        ShowPanel();
    else
        HidePanel();
}

void UnityUISubtitleControls::ShowPanel() {
    ShowControls();
    CheckShowHideController();
    showHideController_->Show(animationTransitions.showTrigger, false, nullptr, true);
}

// The elements are switched off in the callback given to the controller, not here, so that a hide
// animation still has something to show.
void UnityUISubtitleControls::HidePanel() {
    CheckShowHideController();
    showHideController_->Hide(animationTransitions.hideTrigger, [this] { HideControls(); });
}

// This also turns the continue button on, so HideContinueButton has an effect only when called
// after the panel is shown.
void UnityUISubtitleControls::ShowControls() {
    Tools::SetGameObjectActive(line.get(), true);
    Tools::SetGameObjectActive(portraitImage.get(), true);
    Tools::SetGameObjectActive(portraitName.get(), true);
    Tools::SetGameObjectActive(continueButton.get(), true);
}

// Passes alwaysVisible, not false, because HidePanel is public and can be reached without going
// through SetActive.
void UnityUISubtitleControls::HideControls() {
    Tools::SetGameObjectActive(line.get(), alwaysVisible);
    Tools::SetGameObjectActive(portraitImage.get(), alwaysVisible);
    Tools::SetGameObjectActive(portraitName.get(), alwaysVisible);
    Tools::SetGameObjectActive(continueButton.get(), alwaysVisible);
}

// Must run before any use of showHideController_. The panel is read only once, here; assigning
// another one later does not change the controller.
void UnityUISubtitleControls::CheckShowHideController() {
    if (!showHideController_) showHideController_ = std::make_unique<UIShowHideController>(nullptr, panel.get());
}

bool UnityUISubtitleControls::HasText() const { return line && !line->text().empty(); }

void UnityUISubtitleControls::SetSubtitle(const Subtitle& subtitle) {
    // The label is emptied but the portrait and name keep the previous speaker.
    if (subtitle.formattedText.text.empty()) {
        SetFormattedText(line.get(), &subtitle.formattedText);
        SetActive(false);
        return;
    }
    if (engine::Image* image = portraitImage.get()) image->setSprite(UITools::CreateSprite(subtitle.GetSpeakerPortrait()));
    if (engine::Text* name = portraitName.get()) {
        name->setText(subtitle.speakerInfo.Name());
        UITools::SendTextChangeMessage(name);
    }
    if (engine::Text* label = line.get()) {
        auto* typewriter = label->GetComponent<UnityUITypewriterEffect>();
        const bool typing = typewriter && typewriter->enabled();
        // Stop comes before the new text because it writes the old line back to the label, and
        // because OnEnable does nothing while the effect is still playing.
        if (typing) typewriter->Stop();
        SetFormattedText(label, &subtitle.formattedText);
        if (typing) typewriter->OnEnable();
    }
    SetActive(true);
    // An always visible label is not switched off between lines, so no activation restarts its
    // typewriter; it is done by hand. If typing has already begun, the call returns at once.
    if (alwaysVisible && line)
        if (auto* typewriter = line->GetComponent<UnityUITypewriterEffect>()) typewriter->OnEnable();
}

void UnityUISubtitleControls::SetFormattedText(engine::Text* label, const FormattedText* formattedText) {
    if (!label) return;
    if (!formattedText) {
        label->setText("");
        return;
    }
    std::string text = UITools::GetUIFormattedText(formattedText);
    if (ignorePauseCodes) text = UnityUITypewriterEffect::StripRPGMakerCodes(text);
    label->setText(text);
    UITools::SendTextChangeMessage(label);
    // The label's own colour is saved once, before the first tint. With a white label, a red line
    // followed by one without emphasis goes back to white; saving it every time would take red as
    // the base.
    if (!haveSavedBaseColor_) {
        baseColor_ = label->color();
        haveSavedBaseColor_ = true;
    }
    label->setColor(formattedText->emphases.empty() ? baseColor_ : formattedText->emphases.front().color);
}

void UnityUISubtitleControls::ShowContinueButton() { Tools::SetGameObjectActive(continueButton.get(), true); }

void UnityUISubtitleControls::HideContinueButton() { Tools::SetGameObjectActive(continueButton.get(), false); }

// Changes the picture only if the subtitle on screen belongs to this actor; otherwise the portrait
// of another speaker would be replaced.
void UnityUISubtitleControls::SetActorPortraitTexture(const std::string& actorName, engine::Texture2D* portrait) {
    if (!currentSubtitle || currentSubtitle->speakerInfo.nameInDatabase != actorName || !portraitImage) return;
    portraitImage->setSprite(UITools::CreateSprite(AbstractDialogueUI::GetActorTexture(actorName, portrait)));
}

void UnityUISubtitleControls::AutoFocus(bool allowStealFocus) { UITools::Select(continueButton.get(), allowStealFocus); }

}  // namespace dialogue
