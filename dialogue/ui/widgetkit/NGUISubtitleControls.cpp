/*
 * Fills the subtitle panel's widgets from a subtitle and shows or hides them together. SetSubtitle
 * writes portrait, name and line, turns the widgets on and then lets a typewriter on the line
 * start over. SetFormattedText is the one place that writes the line's text, so the saved base
 * colour is kept there. Each widget is optional: an unassigned one is skipped.
 */
#include "dialogue/ui/widgetkit/NGUISubtitleControls.h"

#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/manager/DialogueManagerController.h"
#include "dialogue/core/ui/AbstractDialogueUI.h"
#include "dialogue/ui/widgetkit/NguiDialogueUiTools.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/widgetkit/TypewriterEffect.h"

namespace dialogue {
namespace {

// Clear marks "no colour saved yet", so the four components are compared exactly.
bool IsUnset(const engine::Color& c) { return c.r == 0.0f && c.g == 0.0f && c.b == 0.0f && c.a == 0.0f; }

// Hides the label for the frame in which the typewriter starts over, so the whole line never
// flashes before the first characters type.
engine::IEnumerator HideForOneFrame(engine::Ref<engine::UILabel> label) {
    if (!label) co_return;
    const engine::Color saved = label->color();
    label->setAlpha(0.0f);
    co_await nullptr;
    // The label may be gone after the wait, so it is asked for again. The whole colour comes back,
    // alpha included.
    if (engine::UILabel* l = label.get()) l->setColor(saved);
}

}  // namespace

void NGUISubtitleControls::SetActive(bool value) {
    NguiDialogueUiTools::SetVisible(line.get(), value);
    NguiDialogueUiTools::SetVisible(portraitImage.get(), value);
    NguiDialogueUiTools::SetVisible(portraitName.get(), value);
    NguiDialogueUiTools::SetVisible(continueButton.get(), value);
    NguiDialogueUiTools::SetVisible(panel.get(), value);
}

bool NGUISubtitleControls::HasText() const { return line && !line->text().empty(); }

void NGUISubtitleControls::HideContinueButton() { NguiDialogueUiTools::SetVisible(continueButton.get(), false); }

void NGUISubtitleControls::SetSubtitle(const Subtitle* subtitle) {
    if (!subtitle || subtitle->formattedText.text.empty()) {
        // An empty text replaces the old line, so HasText turns false; a null subtitle leaves the
        // line's text as it was.
        if (line && subtitle) SetFormattedText(line.get(), &subtitle->formattedText);
        SetActive(false);
        return;
    }
    if (engine::UITexture* image = portraitImage.get()) image->setMainTexture(subtitle->GetSpeakerPortrait());
    if (engine::UILabel* name = portraitName.get()) name->setText(subtitle->speakerInfo.Name());
    SetFormattedText(line.get(), &subtitle->formattedText);
    SetActive(true);
    engine::UILabel* label = line.get();
    // Looked up once the new text is in and the panel is on, so the restart types the new line.
    auto* typewriter = label ? label->GetComponent<engine::TypewriterEffect>() : nullptr;
    if (!typewriter) return;
    typewriter->ResetToBeginning();
    // Run by the manager, not by the label's object; with no manager the line restarts without its
    // hidden frame.
    if (DialogueManagerController* manager = DialogueManager::Instance())
        manager->StartCoroutine(HideForOneFrame(engine::Ref<engine::UILabel>(label)));
}

void NGUISubtitleControls::SetFormattedText(engine::UILabel* label, const FormattedText* formattedText) {
    if (!label) return;
    if (!formattedText) {
        label->setText("");
        return;
    }
    NguiDialogueUiTools::SetLabelText(label, formattedText->text);
    // Saved before the first setColor, or the first emphasis would become the base. A white label
    // whose first line has a red emphasis saves white and turns red; a next line without emphasis
    // is white again.
    if (IsUnset(baseColor_)) baseColor_ = label->color();
    label->setColor(formattedText->emphases.empty() ? baseColor_ : formattedText->emphases.front().color);
}

void NGUISubtitleControls::SetActorPortraitTexture(const std::string& actorName, engine::Texture2D* portrait) {
    // Matched on the database name, not on the name that portraitName shows.
    if (!currentSubtitle || currentSubtitle->speakerInfo.nameInDatabase != actorName) return;
    if (engine::UITexture* image = portraitImage.get())
        image->setMainTexture(AbstractDialogueUI::GetActorTexture(actorName, portrait));
}

}  // namespace dialogue
