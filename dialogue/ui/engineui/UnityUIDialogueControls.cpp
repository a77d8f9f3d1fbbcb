/*
 * Shows and hides the dialogue panel, the alert panel and the quick-time-event indicators. The two
 * panels hand their animations to a show/hide controller and switch their objects off in its
 * callback, so a panel can still be on screen after SetActive(false) has returned. The indicators
 * have no animation and are tracked by a count that must change together with their active flags.
 */
#include "dialogue/ui/engineui/UnityUIDialogueControls.h"

#include "dialogue/core/conversation/FormattedText.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/tools/Tools.h"
#include "dialogue/ui/engineui/UITools.h"
#include "engine/core/GameObject.h"

namespace dialogue {

void UnityUIDialogueControls::SetActive(bool value) {
    if (value) {
        AbstractDialogueUIControls::SetActive(true);
        ShowPanel();
    } else {
        // The base class is not told yet; DeactivateUIElements does that once the hide is over, so
        // the contents stay up during the animation.
        HidePanel();
    }
    isVisible_ = value;
}

void UnityUIDialogueControls::CheckShowHideController() {
    // Built at first use with the panel set at that moment and then kept, so the panel must be
    // assigned before the first show or hide.
    if (!showHideController_) showHideController_ = std::make_unique<UIShowHideController>(nullptr, panel.get());
}

void UnityUIDialogueControls::ShowPanel() {
    Tools::SetGameObjectActive(panel.get(), true);
    // Showing a visible panel again makes sure its object is active but does not replay the show
    // animation.
    if (isVisible_) return;
    isVisible_ = true;
    CheckShowHideController();
    showHideController_->ClearTrigger(animationTransitions.hideTrigger);
    showHideController_->Show(animationTransitions.showTrigger, false, nullptr, true);
}

void UnityUIDialogueControls::HidePanel() {
    // SetActive clears isVisible_ as soon as HidePanel returns, so a second SetActive(false)
    // during the animation lands here and switches everything off at once.
    if (!isVisible_) {
        DeactivateUIElements();
        return;
    }
    CheckShowHideController();
    showHideController_->ClearTrigger(animationTransitions.showTrigger);
    showHideController_->Hide(animationTransitions.hideTrigger, [this] { DeactivateUIElements(); });
}

void UnityUIDialogueControls::DeactivateUIElements() {
    Tools::SetGameObjectActive(panel.get(), false);
    AbstractDialogueUIControls::SetActive(false);
    isVisible_ = false;
}

void UnityUIAlertControls::SetActive(bool value) {
    if (value)
        ShowPanel();
    else
        HidePanel();
    isVisible_ = value;
}

void UnityUIAlertControls::CheckShowHideController() {
    if (!showHideController_) showHideController_ = std::make_unique<UIShowHideController>(nullptr, panel.get());
}

void UnityUIAlertControls::ShowPanel() {
    ActivateUIElements();
    CheckShowHideController();
    showHideController_->ClearTrigger(animationTransitions.hideTrigger);
    showHideController_->Show(animationTransitions.showTrigger, false, nullptr, true);
    isHiding_ = false;  // a show cancels the hide, and with it the hide's callback
    isVisible_ = true;
}

void UnityUIAlertControls::HidePanel() {
    CheckShowHideController();
    showHideController_->ClearTrigger(animationTransitions.showTrigger);
    // An alert that is not visible has nothing to animate, so its objects go off directly.
    if (!isVisible_) {
        DeactivateUIElements();
        return;
    }
    // Set before the call: if the controller runs the callback inside Hide, the callback must be
    // the last to write the flag, or it would stay true.
    isHiding_ = true;
    showHideController_->Hide(animationTransitions.hideTrigger, [this] { DeactivateUIElements(); });
}

void UnityUIAlertControls::ActivateUIElements() {
    Tools::SetGameObjectActive(panel.get(), true);
    Tools::SetGameObjectActive(line.get(), true);
}

void UnityUIAlertControls::DeactivateUIElements() {
    isHiding_ = false;
    Tools::SetGameObjectActive(panel.get(), false);
    Tools::SetGameObjectActive(line.get(), false);
}

void UnityUIAlertControls::SetMessage(const std::string& message, float /*duration*/) {
    if (engine::Text* l = line.get()) {
        DialogueDatabase* database = DialogueManager::MergedDatabase();
        // Only the parsed text is used. Without a database the markup is parsed with default
        // emphasis settings.
        l->setText(FormattedText::Parse(message, database ? database->emphasisSettings : EmphasisSettings()).text);
    }
}

void UnityUIAlertControls::AutoFocus(bool allowStealFocus) { UITools::Select(continueButton.get(), allowStealFocus); }

void UnityUIQTEControls::SetActive(bool value) {
    // Activating the group shows nothing by itself; indicators are turned on one at a time by
    // ShowIndicator.
    if (value) return;
    numVisibleQTEIndicators = 0;
    for (const auto& indicator : qteIndicators) Tools::SetGameObjectActive(indicator.get(), false);
}

bool UnityUIQTEControls::IsIndicatorVisible(int index) const {
    if (!IsValidIndex(index)) return false;
    engine::Component* c = qteIndicators[static_cast<std::size_t>(index)].get();
    // This reads the indicator's own flag, so an inactive parent does not make it count as hidden.
    return c && c->gameObject()->activeSelf();
}

void UnityUIQTEControls::ShowIndicator(int index) {
    // Showing an indicator twice must not count twice: with three indicators, ShowIndicator(0)
    // called twice leaves the count at 1, and ShowIndicator(3) is ignored.
    if (!IsValidIndex(index) || IsIndicatorVisible(index)) return;
    engine::Component* c = qteIndicators[static_cast<std::size_t>(index)].get();
    if (!c) return;
    c->gameObject()->SetActive(true);
    ++numVisibleQTEIndicators;
}

void UnityUIQTEControls::HideIndicator(int index) {
    // The visibility test also rejects bad indices and null entries, which makes the access below
    // valid.
    if (!IsIndicatorVisible(index)) return;
    qteIndicators[static_cast<std::size_t>(index)]->gameObject()->SetActive(false);
    --numVisibleQTEIndicators;
}

}  // namespace dialogue
