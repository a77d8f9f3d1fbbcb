/*
 * Fills and shows one subtitle area, treating each of its controls as optional. Setting the
 * content and showing it are separate steps: SetSubtitle and ClearSubtitle change text and image
 * only, while SetActive switches the controls on or off.
 */
#include "dialogue/ui/legacy/UnitySubtitleControls.h"

#include "dialogue/core/ui/AbstractDialogueUI.h"
#include "dialogue/ui/legacy/GUIButton.h"
#include "dialogue/ui/legacy/GUILabel.h"
#include "dialogue/ui/legacy/UnityDialogueUI.h"
#include "engine/render/Texture2D.h"

namespace dialogue {

void UnitySubtitleControls::SetActive(bool value) {
    UnityDialogueUI::SetControlActive(line.get(), value);
    UnityDialogueUI::SetControlActive(portraitImage.get(), value);
    UnityDialogueUI::SetControlActive(portraitName.get(), value);
    // The continue button comes on with the rest, so HideContinueButton has an effect only when
    // called after SetActive(true).
    UnityDialogueUI::SetControlActive(continueButton.get(), value);
    UnityDialogueUI::SetControlActive(panel.get(), value);
}

// A missing line label counts as no text; the response menu relies on this to leave out an empty
// reminder.
bool UnitySubtitleControls::HasText() const { return line && !line->text.empty(); }

void UnitySubtitleControls::SetSubtitle(const Subtitle& subtitle) {
    if (portraitImage) portraitImage->image = subtitle.GetSpeakerPortrait();
    if (portraitName) portraitName->SetUnformattedText(subtitle.speakerInfo.Name());
    if (line) line->SetFormattedText(subtitle.formattedText);
}

void UnitySubtitleControls::ClearSubtitle() {
    if (portraitImage) portraitImage->image = nullptr;
    if (portraitName) portraitName->SetUnformattedText("");
    if (line) line->SetUnformattedText("");
}

void UnitySubtitleControls::ShowContinueButton() { UnityDialogueUI::SetControlActive(continueButton.get(), true); }

void UnitySubtitleControls::HideContinueButton() { UnityDialogueUI::SetControlActive(continueButton.get(), false); }

void UnitySubtitleControls::SetActorPortraitTexture(const std::string& actorName, engine::Texture2D* portrait) {
    // Matches on the database name, not the name shown by SetSubtitle, and does nothing while no
    // subtitle is current.
    if (!currentSubtitle || currentSubtitle->speakerInfo.nameInDatabase != actorName || !portraitImage) return;
    portraitImage->image = AbstractDialogueUI::GetActorTexture(actorName, portrait);
}

}  // namespace dialogue
