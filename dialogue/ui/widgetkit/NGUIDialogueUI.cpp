/*
 * Connects the dialogue UI's control groups to the base class, the continue buttons and timed
 * alerts. Awake finds the root, builds the root and indicator controls and wires the buttons;
 * until then UIRoot and QTEControls return null. Showing an alert schedules FadeOutAlert by name,
 * a new alert or a continue cancels that pending call, and the fade itself runs as a coroutine of
 * the alert controls. The bark variant replaces the subtitle display with a bark coroutine.
 */
#include "dialogue/ui/widgetkit/NGUIDialogueUI.h"

#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/quests/BarkController.h"
#include "dialogue/ui/widgetkit/NGUIResponseButton.h"
#include "dialogue/ui/widgetkit/WidgetKitUITexts.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/widgetkit/EventDelegate.h"

namespace dialogue {

// Invoke, CancelInvoke and the continue delegate refer to methods by name, so the names they use
// have to be registered here.
void NGUIDialogueUI::Describe(engine::reflection::ClassBuilder<NGUIDialogueUI, AbstractDialogueUI>& c) {
    c.method(WidgetKitUITexts::ClickMessage, &NGUIDialogueUI::OnClickResponse);
    c.method(WidgetKitUITexts::ContinueMethod, &NGUIDialogueUI::OnContinue);
    c.method(WidgetKitUITexts::FadeOutAlertMethod, &NGUIDialogueUI::FadeOutAlert);
}

void NGUIDialogueUI::Awake() {
    AbstractDialogueUI::Awake();
    if (!uiRoot) uiRoot = engine::Ref<engine::UIRoot>(GetComponentInChildren<engine::UIRoot>());
    // Both objects copy what they are given. The root must therefore be found first, and later
    // changes to uiRoot, the flag or qteIndicators do not reach them.
    uiRootControls_ = std::make_unique<NGUIUIRoot>(uiRoot.get(), deactivateUIRootWhenHidden);
    qteControls_ = std::make_unique<NGUIQTEControls>(qteIndicators);
    SetupContinueButton(dialogue.npcSubtitle.continueButton.get());
    SetupContinueButton(dialogue.pcSubtitle.continueButton.get());
    SetupContinueButton(alert.continueButton.get());
    auto report = [this](bool error, std::string_view what) {
        const std::string text = std::string(LogPrefix) + " " + std::string(what) + gameObject()->name();
        if (error)
            engine::Debug::LogError(text, this);
        else
            engine::Debug::LogWarning(text, this);
    };
    if (DialogueDebug::LogErrors() && !uiRoot) report(true, WidgetKitUITexts::NoUIRoot);
    if (!DialogueDebug::LogWarnings()) return;
    if (!dialogue.npcSubtitle.line) report(false, WidgetKitUITexts::NoNPCSubtitleLine);
    if (!dialogue.pcSubtitle.line) report(false, WidgetKitUITexts::NoPCSubtitleLine);
    if (dialogue.responseMenu.buttons.empty()) report(false, WidgetKitUITexts::NoResponseButtons);
    if (!alert.line) report(false, WidgetKitUITexts::NoAlertLine);
}

void NGUIDialogueUI::SetupContinueButton(engine::UIButton* button) {
    if (!button) return;
    // Add keeps one entry per target and method name.
    engine::EventDelegate::Add(button->onClick, engine::EventDelegate(this, std::string(WidgetKitUITexts::ContinueMethod)));
}

void NGUIDialogueUI::Open() {
    AbstractDialogueUI::Open();
    // Done after the base's Open, so that whatever it switched on in these three ends up hidden.
    dialogue.npcSubtitle.SetActive(false);
    dialogue.pcSubtitle.SetActive(false);
    dialogue.responseMenu.SetActive(false);
}

void NGUIDialogueUI::ShowSubtitle(const Subtitle& subtitle) {
    AbstractDialogueUI::ShowSubtitle(subtitle);
    HideResponses();
}

void NGUIDialogueUI::ShowAlert(const std::string& message, float duration) {
    AbstractDialogueUI::ShowAlert(message, duration);
    // A fade still pending from the previous alert would start in the middle of this one. A 5
    // second alert with a 1 second fade then begins fading after 4 seconds.
    CancelInvoke(WidgetKitUITexts::FadeOutAlertMethod);
    // Shorter than the fade: the delay is negative and the fade starts at once.
    Invoke(WidgetKitUITexts::FadeOutAlertMethod, duration - alert.fadeDuration);
}

void NGUIDialogueUI::OnContinue() {
    CancelInvoke(WidgetKitUITexts::FadeOutAlertMethod);
    AbstractDialogueUI::OnContinue();
}

void NGUIDialogueUI::FadeOutAlert() { StartCoroutine(alert.FadeOut(nullptr)); }

void NGUIDialogueBarkUI::ShowSubtitle(const Subtitle& subtitle) {
    StartCoroutine(BarkController::BarkSubtitle(subtitle, false));
}

}  // namespace dialogue
