/*
 * Shows one bark at a time on a canvas that Start leaves disabled. Bark fills the labels, enables
 * the canvas, fires the show trigger and, unless a sequence or a continue button is to end it,
 * schedules Hide by name. Hide then ends the bark through the hide trigger or, without one, by
 * disabling the canvas. IsPlaying needs both an enabled canvas and a doneTime still ahead on the
 * dialogue clock.
 */
#include "dialogue/ui/engineui/UnityUIBarkUI.h"

#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/manager/DialogueTime.h"
#include "dialogue/core/manager/DisplaySettings.h"
#include "dialogue/core/tools/Tools.h"
#include "dialogue/ui/engineui/EngineUITexts.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Camera.h"
#include "engine/text/StringFormat.h"

namespace dialogue {
namespace {

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

void UnityUIBarkUI::Describe(engine::reflection::ClassBuilder<UnityUIBarkUI, engine::MonoBehaviour>& c) {
    // This name must stay the same as the string Bark gives to Invoke and CancelInvoke.
    c.method("Hide", &UnityUIBarkUI::Hide);
    c.method("OnBarkEnd", &UnityUIBarkUI::OnBarkEnd);
    c.method("OnContinue", &UnityUIBarkUI::OnContinue);
}

void UnityUIBarkUI::Awake() {
    canvas_ = engine::Ref<engine::Canvas>(GetComponentInChildren<engine::Canvas>());
    engine::Animator* animator = GetComponentInChildren<engine::Animator>();
    if (!animator && canvasGroup) animator = canvasGroup->GetComponentInChildren<engine::Animator>();
    animator_ = engine::Ref<engine::Animator>(animator);
}

void UnityUIBarkUI::Start() {
    if (engine::Canvas* c = canvas_.get()) {
        // A world-space canvas needs a camera to receive pointer clicks, so the main camera is
        // filled in only when a continue button is used and no camera was assigned.
        if (waitForContinueButton && !c->worldCamera()) c->setWorldCamera(engine::Camera::main());
        c->setEnabled(false);
    }
    if (nameText) nameText->gameObject()->SetActive(includeName);
}

bool UnityUIBarkUI::ShouldShowText(const Subtitle* subtitle) const {
    // Blank text is refused before the setting is read, so even the "always" setting shows no
    // empty bark.
    if (!subtitle || IsBlank(subtitle->formattedText.text)) return false;
    if (textDisplaySetting == 1) return true;
    if (textDisplaySetting != 0) return false;
    std::shared_ptr<DisplaySettings> settings = DialogueManager::GetDisplaySettings();
    return settings && settings->subtitleSettings && settings->subtitleSettings->showNPCSubtitlesDuringLine;
}

void UnityUIBarkUI::SetUIElementsActive(bool value) {
    for (engine::Component* c : {static_cast<engine::Component*>(nameText.get()),
                                 static_cast<engine::Component*>(barkText.get()),
                                 static_cast<engine::Component*>(canvas_.get())})
        if (c && c->gameObject() != gameObject()) c->gameObject()->SetActive(value);
    if (value && canvas_) canvas_->setEnabled(true);
}

void UnityUIBarkUI::Bark(const Subtitle& subtitle) {
    if (!ShouldShowText(&subtitle)) return;
    SetUIElementsActive(false);
    std::string text = subtitle.formattedText.text;
    if (includeName) {
        // With no name label the speaker's name is formatted into the bark text itself, and a
        // text-based duration below then counts the name as well.
        if (engine::Text* name = nameText.get())
            name->setText(subtitle.speakerInfo.Name());
        else
            text = engine::StringFormat::FormatInvariant(EngineUITexts::BarkNameFormat, subtitle.speakerInfo.Name(), text);
    }
    if (engine::Text* label = barkText.get()) label->setText(text);
    SetUIElementsActive(true);
    if (CanTriggerAnimations() && !animationTransitions.showTrigger.empty())
        animator_->SetTrigger(animationTransitions.showTrigger);
    // A Hide still pending from an earlier bark would cut this one short.
    CancelInvoke("Hide");
    const float seconds = Tools::ApproximatelyZero(duration) ? DialogueManager::GetTextDuration(text) : duration;
    if (!waitUntilSequenceEnds && !waitForContinueButton) Invoke("Hide", seconds);
    // With a duration of 4 at dialogue time 10, doneTime is 14. It is set in the waiting modes
    // too, where no Hide is scheduled.
    doneTime = DialogueTime::Time() + seconds;
}

void UnityUIBarkUI::Hide() {
    engine::Canvas* c = canvas_.get();
    // With a hide trigger the canvas stays enabled so that the animation can be seen; zeroing
    // doneTime below is what makes IsPlaying false at once.
    if (c && c->enabled() && CanTriggerAnimations() && !animationTransitions.hideTrigger.empty()) {
        // A show trigger not yet consumed could otherwise start the show animation after the hide.
        animator_->ResetTrigger(animationTransitions.showTrigger);
        animator_->SetTrigger(animationTransitions.hideTrigger);
    } else if (c) {
        c->setEnabled(false);
    }
    doneTime = 0.0f;
}

bool UnityUIBarkUI::IsPlaying() const {
    engine::Canvas* c = canvas_.get();
    return c && c->enabled() && DialogueTime::Time() < doneTime;
}

void UnityUIBarkUI::OnBarkEnd(engine::Transform* /*actor*/) {
    if (waitUntilSequenceEnds && !waitForContinueButton) Hide();
}

}  // namespace dialogue
