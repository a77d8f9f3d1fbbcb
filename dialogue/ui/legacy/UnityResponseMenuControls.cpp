/*
 * Puts the player's responses on a fixed set of buttons and runs the countdown for choosing one. A
 * button counts as taken while its data holds a response, so ClearResponseButtons has to run
 * before SetResponseButtons fills a new menu. SetActive then shows the buttons marked visible,
 * along with the portrait and name stored earlier by SetPCPortrait. It also switches the countdown
 * bar off, so StartTimer must come after it.
 */
#include "dialogue/ui/legacy/UnityResponseMenuControls.h"

#include <algorithm>
#include <string>

#include "dialogue/core/database/DialogueDatabase.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/ui/AbstractDialogueUI.h"
#include "dialogue/ui/legacy/GUIButton.h"
#include "dialogue/ui/legacy/GUILabel.h"
#include "dialogue/ui/legacy/GUIProgressBar.h"
#include "dialogue/ui/legacy/LegacyGUITexts.h"
#include "dialogue/ui/legacy/TimerEffect.h"
#include "dialogue/ui/legacy/UnityDialogueUI.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/render/Texture2D.h"

namespace dialogue {

namespace {

void Warn(const std::string& what) {
    if (DialogueDebug::LogWarnings()) engine::Debug::LogWarning(std::string(LogPrefix) + " " + what);
}

}  // namespace

// Gives null both for an index out of range and for an unassigned slot, but only the unassigned
// slot is logged. Callers skip a null.
GUIButton* UnityResponseMenuControls::ButtonAt(int index) const {
    if (index < 0 || index >= static_cast<int>(buttons.size())) return nullptr;
    GUIButton* button = buttons[static_cast<std::size_t>(index)].get();
    if (!button && DialogueDebug::LogErrors())
        engine::Debug::LogError(std::string(LogPrefix) + " response button " + std::to_string(index) +
                                " is unassigned; it is skipped.");
    return button;
}

void UnityResponseMenuControls::SetActive(bool value) {
    // The reminder appears only if it has a line to show, so an empty subtitle leaves no blank
    // area above the choices.
    subtitleReminder.SetActive(value && subtitleReminder.HasText());
    // Whether a button is used was decided when the menu was filled; this only applies its visible
    // flag, so filling must come before showing.
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i)
        if (GUIButton* button = ButtonAt(i)) UnityDialogueUI::SetControlActive(button, value && button->visible);
    // The bar stays off even when the menu is shown, because a menu without a timeout has no
    // countdown.
    UnityDialogueUI::SetControlActive(timer.get(), false);
    UnityDialogueUI::SetControlActive(pcImage.get(), value);
    UnityDialogueUI::SetControlActive(pcName.get(), value);
    UnityDialogueUI::SetControlActive(panel.get(), value);
    if (!value) return;
    if (pcImage && pcPortraitTexture_) pcImage->image = pcPortraitTexture_.get();
    if (pcName && pcPortraitName_) pcName->SetUnformattedText(*pcPortraitName_);
}

void UnityResponseMenuControls::ClearResponseButtons() {
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        GUIButton* button = ButtonAt(i);
        if (!button) continue;
        // This empties the button's data, which frees it for the next menu, but it also marks the
        // button visible. The next line therefore has to come second to hide unused buttons.
        SetResponseButton(button, nullptr, nullptr);
        button->visible = showUnusedButtons;
    }
}

void UnityResponseMenuControls::SetResponseButton(GUIButton* button, const Response* response,
                                                  engine::Transform* target) {
    if (!button) return;
    button->visible = true;
    if (response) {
        // A disabled response still takes up a button and shows its text, but cannot be clicked.
        button->clickable = response->enabled;
        button->SetFormattedText(response->formattedText);
    } else {
        button->clickable = false;
        if (showUnusedButtons) button->SetUnformattedText(std::string(LegacyGUITexts::UnusedButtonPlaceholder));
    }
    button->target = target;
    // The data is both what the button carries for its response and the sign that it is taken; an
    // empty value marks it free.
    button->data = response ? engine::reflection::Value(*response) : engine::reflection::Value();
}

// Unassigned slots are passed over without a log entry. The direction must not be 0, or the loop
// would stay on a taken button.
int UnityResponseMenuControls::FindNextAvailableResponseButton(int start, int direction) const {
    for (int i = start; i >= 0 && i < static_cast<int>(buttons.size()); i += direction) {
        const GUIButton* button = buttons[static_cast<std::size_t>(i)].get();
        if (button && button->data.isNone()) return i;
    }
    return -1;
}

void UnityResponseMenuControls::SetResponseButtons(const std::vector<Response>& responses, engine::Transform* target) {
    if (buttons.empty() || responses.empty()) return;
    const int n = static_cast<int>(buttons.size());
    // Responses with a position of their own go first, so the unpositioned ones cannot occupy
    // their buttons. Position -1 means unpositioned.
    for (const Response& response : responses) {
        const int position = response.formattedText.position;
        if (position == -1) continue;
        // Positions outside the row move to its nearest end: with 4 buttons, 9 becomes slot 3 and
        // -5 becomes slot 0.
        const int slot = std::clamp(position, 0, n - 1);
        GUIButton* button = ButtonAt(slot);
        if (!button) continue;
        // When two responses ask for the same slot, the earlier one in the list keeps it.
        if (!button->data.isNone()) {
            Warn("response '" + response.formattedText.text + "' is left out: its button " + std::to_string(slot) +
                 " is taken.");
            continue;
        }
        SetResponseButton(button, &response, target);
    }
    const int m = std::min(n, static_cast<int>(responses.size()));
    auto place = [&](const Response& response, int slot) {
        if (slot < 0) {
            Warn("response '" + response.formattedText.text + "' is left out: no response button is free.");
            return;
        }
        SetResponseButton(ButtonAt(slot), &response, target);
    };
    if (buttonAlignment == 0) {
        for (int i = 0; i < m; ++i)
            if (responses[static_cast<std::size_t>(i)].formattedText.position == -1)
                place(responses[static_cast<std::size_t>(i)], FindNextAvailableResponseButton(0, +1));
    } else {
        // Both the responses and the buttons are walked backwards, which keeps the reading order.
        // With 4 free buttons and responses A and B, B takes slot 3 and then A takes slot 2.
        for (int i = m - 1; i >= 0; --i)
            if (responses[static_cast<std::size_t>(i)].formattedText.position == -1)
                place(responses[static_cast<std::size_t>(i)], FindNextAvailableResponseButton(n - 1, -1));
    }
}

void UnityResponseMenuControls::StartTimer(float timeout) {
    GUIProgressBar* bar = timer.get();
    if (!bar) return;
    // The effect is looked up once, with the bar active for the moment of the lookup. The flag is
    // separate from the reference so that a bar without an effect is not searched again on every
    // call.
    if (!timerLookedUp_) {
        timerLookedUp_ = true;
        bar->gameObject()->SetActive(true);
        timerEffect_ = bar->GetComponent<TimerEffect>();
        bar->gameObject()->SetActive(false);
    }
    TimerEffect* effect = timerEffect_.get();
    if (!effect) return;
    bar->progress = 1.0f;
    effect->duration = timeout;
    if (!timeoutCallback_)
        timeoutCallback_ = engine::Delegate<void()>::Lambda(owner_.get(), [this] { OnTimeout(); });
    // Removing before adding leaves a single subscription however many menus have been timed;
    // otherwise one timeout would be reported several times. The delegate is kept in a member so
    // that the removal refers to the same one.
    effect->TimeoutHandler -= timeoutCallback_;
    effect->TimeoutHandler += timeoutCallback_;
    // Switched on last, when progress, duration and handler are already in place.
    bar->gameObject()->SetActive(true);
}

void UnityResponseMenuControls::OnTimeout() {
    if (DialogueManagerController* manager = DialogueManager::Instance())
        manager->gameObject()->SendMessage(LegacyGUITexts::ConversationTimeoutMessage,
                                           engine::SendMessageOptions::RequireReceiver);
}

// Only stores the values; the controls receive them at the next SetActive(true).
void UnityResponseMenuControls::SetPCPortrait(engine::Texture2D* portrait, const std::string& portraitName) {
    pcPortraitTexture_ = portrait;
    pcPortraitName_ = portraitName;
}

void UnityResponseMenuControls::SetActorPortraitTexture(const std::string& actorName, engine::Texture2D* portrait) {
    // Other actors' portraits are ignored, as is any change before SetPCPortrait has given a name.
    if (!pcPortraitName_ || *pcPortraitName_ != actorName) return;
    pcPortraitTexture_ = AbstractDialogueUI::GetActorTexture(actorName, portrait);
    DialogueDatabase* database = DialogueManager::MergedDatabase();
    // The stored texture is updated in any case, but the image on screen changes at once only if
    // the database knows the actor as a player.
    if (pcImage && database && database->IsPlayer(actorName)) pcImage->image = pcPortraitTexture_.get();
}

}  // namespace dialogue
