/*
 * Supplies the toolkit side of the abstract dialogue UI: the control groups turn calls to show,
 * hide or fill something into changes on the objects of legacy GUI controls. Panels and alerts
 * switch through SetControlActive, which leaves the first appearance to an effect that starts on
 * enable; indicators are switched directly and counted. Awake must run before the root and the
 * indicator group are used, because it creates both wrappers and fills in what the continue
 * buttons lack.
 */
#include "dialogue/ui/legacy/UnityDialogueUI.h"

#include <algorithm>
#include <string>

#include "dialogue/core/conversation/FormattedText.h"
#include "dialogue/core/database/DialogueDatabase.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/manager/DialogueTime.h"
#include "dialogue/ui/legacy/FadeEffect.h"
#include "dialogue/ui/legacy/GUIButton.h"
#include "dialogue/ui/legacy/GUIEffect.h"
#include "dialogue/ui/legacy/GUILabel.h"
#include "dialogue/ui/legacy/GUIRoot.h"
#include "dialogue/ui/legacy/LegacyGUITexts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassBuilder.h"

namespace dialogue {

namespace {

std::string Prefixed(std::string_view text) { return std::string(LogPrefix) + " " + std::string(text); }

}  // namespace

// ---- Root ----

void UnityGUIRoot::Show() {
    if (!guiRoot) return;
    guiRoot->gameObject()->SetActive(true);
    // Comes after activation, so the refresh works on an active tree.
    guiRoot->ManualRefresh();
}

void UnityGUIRoot::Hide() {
    if (guiRoot) guiRoot->gameObject()->SetActive(false);
}

// ---- Conversation panel ----

void UnityDialogueControls::SetActive(bool value) {
    AbstractDialogueUIControls::SetActive(value);
    UnityDialogueUI::SetControlActive(panel.get(), value);
}

void UnityDialogueControls::ShowPanel() { UnityDialogueUI::SetControlActive(panel.get(), true); }

// ---- Alert ----

void UnityAlertControls::SetActive(bool value) {
    UnityDialogueUI::SetControlActive(line.get(), value);
    UnityDialogueUI::SetControlActive(panel.get(), value);
}

// Reads the line's own active flag, so an alert without a line is never visible, even with its
// panel on.
bool UnityAlertControls::IsVisible() const { return line && line->gameObject()->activeSelf(); }

void UnityAlertControls::SetMessage(const std::string& message, float duration) {
    if (!line) return;
    DialogueDatabase* database = DialogueManager::MergedDatabase();
    // Without a merged database the text is still parsed, with default emphasis settings.
    line->SetFormattedText(FormattedText::Parse(message, database ? database->emphasisSettings : EmphasisSettings{}));
    Fade(line->gameObject(), duration);
    if (panel) Fade(panel->gameObject(), duration);
}

void UnityAlertControls::Fade(engine::GameObject* object, float duration) {
    FadeEffect* fade = object->GetComponent<FadeEffect>();
    if (!fade) return;
    fade->SetDurations(fade->fadeInDuration, duration, fade->fadeOutDuration);
    // The later end wins, since line and panel may fade for different times. At time 10 with
    // fade-in 0.5, duration 3 and fade-out 0.5, the alert is done at 14.
    doneTime = std::max(doneTime, DialogueTime::Time() + fade->fadeInDuration + duration + fade->fadeOutDuration);
    if (object->activeInHierarchy()) {
        // A fade still running from an earlier message must stop, or two would drive the same
        // object.
        fade->StopAllCoroutines();
        fade->StartCoroutine(fade->Play());
    }
}

// ---- Indicators ----

bool UnityQTEControls::IsValidIndex(int index) const {
    // Four indicators accept 0 to 3; a missing list accepts none.
    return qteIndicators && index >= 0 && index < static_cast<int>(qteIndicators->size());
}

GUIControl* UnityQTEControls::Indicator(int index) const {
    if (!IsValidIndex(index)) return nullptr;
    GUIControl* control = (*qteIndicators)[static_cast<std::size_t>(index)].get();
    if (!control && DialogueDebug::LogErrors())
        engine::Debug::LogError(Prefixed("QTE indicator " + std::to_string(index) + " is unassigned; it is skipped."));
    return control;
}

bool UnityQTEControls::IsIndicatorVisible(int index) const {
    // Looks the entry up directly, so asking about an unassigned one logs no error.
    const GUIControl* control = IsValidIndex(index) ? (*qteIndicators)[static_cast<std::size_t>(index)].get() : nullptr;
    return control && control->gameObject()->activeSelf();
}

void UnityQTEControls::SetActive(bool value) {
    if (value || !qteIndicators) return;
    numVisibleQTEIndicators = 0;
    for (int i = 0; i < static_cast<int>(qteIndicators->size()); ++i)
        if (GUIControl* control = Indicator(i)) control->gameObject()->SetActive(false);
}

void UnityQTEControls::ShowIndicator(int index) {
    GUIControl* control = Indicator(index);
    // Showing an indicator twice must not count it twice, or the count would stay above zero after
    // it is hidden.
    if (!control || control->gameObject()->activeSelf()) return;
    control->gameObject()->SetActive(true);
    ++numVisibleQTEIndicators;
}

void UnityQTEControls::HideIndicator(int index) {
    GUIControl* control = Indicator(index);
    if (!control || !control->gameObject()->activeSelf()) return;
    control->gameObject()->SetActive(false);
    --numVisibleQTEIndicators;
}

// ---- Dialogue UI ----

void UnityDialogueUI::Describe(engine::reflection::ClassBuilder<UnityDialogueUI, AbstractDialogueUI>& c) {
    c.method(LegacyGUITexts::DefaultButtonMessage, &UnityDialogueUI::OnClickResponse);
}

void UnityDialogueUI::SetControlActive(GUIControl* control, bool value) {
    if (!control) return;
    engine::GameObject* object = control->gameObject();
    if (value) {
        // A control already on keeps its visible flag; clearing it here would hide it with no
        // newly enabled effect to bring it back.
        if (object->activeSelf()) return;
        object->SetActive(true);
        const GUIEffect* effect = object->GetComponent<GUIEffect>();
        if (effect && effect->trigger == GUIEffectTrigger::OnEnable) control->visible = false;
    } else if (object->activeSelf()) {
        object->SetActive(false);
    }
}

void UnityDialogueUI::PrepareContinueButton(GUIButton* button) {
    if (!button) return;
    // The default message is bound to OnClickResponse, which expects a response. A continue button
    // stands for none, so it sends the continue message instead; a custom message is kept.
    if (button->message.empty() || button->message == LegacyGUITexts::DefaultButtonMessage)
        button->message = std::string(LegacyGUITexts::ContinueButtonMessage);
    if (!button->target) button->target = transform();
}

void UnityDialogueUI::Awake() {
    AbstractDialogueUI::Awake();
    if (!guiRoot) guiRoot = GetComponentInChildren<GUIRoot>(true);
    // Built after the child search, as it keeps the root it is given; a null root makes its Show
    // and Hide do nothing.
    uiRoot_ = std::make_unique<UnityGUIRoot>(guiRoot.get());
    // Holds the address of the list member, so entries changed later are seen, and the list must
    // outlive the wrapper.
    qteControls_ = std::make_unique<UnityQTEControls>(&qteIndicators);
    dialogue.responseMenu.setOwner(this);
    PrepareContinueButton(dialogue.npcSubtitle.continueButton.get());
    PrepareContinueButton(dialogue.pcSubtitle.continueButton.get());
    PrepareContinueButton(alert.continueButton.get());
    if (!guiRoot && DialogueDebug::LogErrors())
        engine::Debug::LogError(Prefixed("the legacy dialogue UI has no GUIRoot; it shows nothing."), this);
    if (DialogueDebug::LogWarnings()) {
        if (!dialogue.npcSubtitle.line)
            engine::Debug::LogWarning(Prefixed("the legacy dialogue UI's NPC subtitle has no line."), this);
        if (!dialogue.pcSubtitle.line)
            engine::Debug::LogWarning(Prefixed("the legacy dialogue UI's PC subtitle has no line."), this);
        if (dialogue.responseMenu.buttons.empty())
            engine::Debug::LogWarning(Prefixed("the legacy dialogue UI's response menu has no buttons."), this);
        if (!alert.line) engine::Debug::LogWarning(Prefixed("the legacy dialogue UI's alert has no line."), this);
    }
}

}  // namespace dialogue
