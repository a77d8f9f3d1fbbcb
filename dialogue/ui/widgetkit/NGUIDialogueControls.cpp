/*
 * Switches the panels of the dialogue UI by activating their objects and keeps the little state
 * that tells what is showing. Turning the conversation panel off also turns off its subtitle
 * panels and response menu, while turning it on leaves those to be shown separately. An alert
 * becomes Visible in SetMessage, FadingOut when FadeOut starts, and Hidden when that coroutine
 * ends or the alert is switched off. Quick-time-event indicators are counted as they are shown and
 * hidden, and that count alone decides whether their group is visible.
 */
#include "dialogue/ui/widgetkit/NGUIDialogueControls.h"

#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/manager/DialogueTime.h"
#include "dialogue/ui/widgetkit/NguiDialogueUiTools.h"
#include "engine/core/GameObject.h"
#include "engine/coroutines/Waits.h"
#include "engine/widgetkit/TweenAlpha.h"

namespace dialogue {
namespace {

constexpr float FadeInSeconds = 0.2f;
constexpr float HideAfterFadeSeconds = 0.1f;

}  // namespace

void NGUIUIRoot::Show() {
    if (deactivateUIRootWhenHidden && uiRoot) uiRoot->gameObject()->SetActive(true);
}

void NGUIUIRoot::Hide() {
    if (deactivateUIRootWhenHidden && uiRoot) uiRoot->gameObject()->SetActive(false);
}

void NGUIDialogueControls::SetActive(bool value) {
    AbstractDialogueUIControls::SetActive(value);
    NguiDialogueUiTools::SetVisible(panel.get(), value);
    if (value) return;
    npcSubtitle.SetActive(false);
    pcSubtitle.SetActive(false);
    responseMenu.SetActive(false);
}

void NGUIDialogueControls::ShowPanel() { NguiDialogueUiTools::SetVisible(panel.get(), true); }

void NGUIAlertControls::SetActive(bool value) {
    NguiDialogueUiTools::SetVisible(line.get(), value);
    NguiDialogueUiTools::SetVisible(panel.get(), value);
    if (!value) state_ = Hidden;
}

void NGUIAlertControls::SetMessage(const std::string& message, float duration) {
    if (message.empty()) {
        SetActive(false);
        state_ = Hidden;
        return;
    }
    doneTime = DialogueTime::Time() + duration;
    if (engine::UILabel* l = line.get()) {
        DialogueDatabase* database = DialogueManager::MergedDatabase();
        NguiDialogueUiTools::SetLabelText(
            l, FormattedText::Parse(message, database ? database->emphasisSettings : EmphasisSettings()).text);
    }
    SetActive(true);
    // SetActive(true) leaves the state alone, so without this line IsVisible would go on answering
    // from the state before the message.
    state_ = Visible;
    if (engine::UILabel* l = line.get()) engine::TweenAlpha::Begin(l->gameObject(), FadeInSeconds, 1.0f);
}

engine::IEnumerator NGUIAlertControls::FadeOut(std::function<void()> callback) {
    state_ = FadingOut;
    if (engine::UILabel* l = line.get()) engine::TweenAlpha::Begin(l->gameObject(), fadeDuration, 0.0f);
    co_await engine::WaitForSeconds(fadeDuration + HideAfterFadeSeconds);
    SetActive(false);
    state_ = Hidden;
    if (callback) callback();
}

void NGUIQTEControls::SetActive(bool value) {
    // Switching on shows nothing by itself; indicators appear through ShowIndicator.
    if (value) return;
    numVisibleQTEIndicators = 0;
    for (const auto& indicator : qteIndicators) NguiDialogueUiTools::SetVisible(indicator.get(), false);
}

bool NGUIQTEControls::IsIndicatorVisible(int index) const {
    if (!IsValidIndex(index)) return false;
    const engine::Component* c = qteIndicators[static_cast<std::size_t>(index)].get();
    return c && c->gameObject()->activeSelf();
}

void NGUIQTEControls::ShowIndicator(int index) {
    // An indicator already showing is not counted again, so showing index 0 twice adds 1, not 2.
    if (!IsValidIndex(index) || IsIndicatorVisible(index)) return;
    const engine::Component* c = qteIndicators[static_cast<std::size_t>(index)].get();
    if (!c) return;
    NguiDialogueUiTools::SetVisible(c, true);
    ++numVisibleQTEIndicators;
}

void NGUIQTEControls::HideIndicator(int index) {
    // This check also rejects a bad index or an empty reference, so the indexing below stays in
    // range and a hidden indicator does not lower the count.
    if (!IsIndicatorVisible(index)) return;
    NguiDialogueUiTools::SetVisible(qteIndicators[static_cast<std::size_t>(index)].get(), false);
    --numVisibleQTEIndicators;
}

}  // namespace dialogue
