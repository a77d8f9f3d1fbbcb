/*
 * Fills the response menu's buttons, shows or hides the menu and runs its timeout. A new menu
 * needs ClearResponseButtons first, then SetResponseButtons, then SetActive, because a button
 * counts as taken while it holds a response and SetActive shows only those flagged visible.
 * StartTimer comes after SetActive, which switches the timer off. The player's portrait and name
 * are stored whenever they are set and applied when the menu is shown.
 */
#include "dialogue/ui/widgetkit/NGUIResponseMenuControls.h"

#include <algorithm>

#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/manager/DialogueManagerController.h"
#include "dialogue/core/ui/AbstractDialogueUI.h"
#include "dialogue/ui/widgetkit/NGUIResponseButton.h"
#include "dialogue/ui/widgetkit/NGUITimer.h"
#include "dialogue/ui/widgetkit/NguiDialogueUiTools.h"
#include "dialogue/ui/widgetkit/WidgetKitUITexts.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/text/StringFormat.h"
#include "engine/widgetkit/NGUITools.h"

namespace dialogue {
namespace {

// The message is formatted only when warnings are on.
template <class... A>
void Warn(std::string_view format, const A&... args) {
    if (DialogueDebug::LogWarnings())
        engine::Debug::LogWarning(std::string(LogPrefix) + " " + engine::StringFormat::FormatInvariant(format, args...));
}

}  // namespace

void NGUIResponseMenuControls::SetActive(bool value) {
    // The reminder appears only if it has text, so an empty one is not shown with the menu.
    subtitleReminder.SetActive(value && subtitleReminder.HasText());
    for (const auto& button : buttons)
        if (NGUIResponseButton* b = button.get()) NguiDialogueUiTools::SetVisible(b, value && b->isVisible);
    // Off even when the menu is being shown, so a menu without a timeout has no timer; StartTimer
    // switches it on.
    if (engine::UISlider* t = timer.get()) engine::NGUITools::SetActive(t->gameObject(), false);
    NguiDialogueUiTools::SetVisible(pcName.get(), value);
    NguiDialogueUiTools::SetVisible(pcImage.get(), value);
    NguiDialogueUiTools::SetVisible(panel.get(), value);
    if (!value) return;
    // Without a stored portrait or name, the image and label keep what they already hold.
    if (pcImage && pcPortraitTexture_) pcImage->setMainTexture(pcPortraitTexture_.get());
    if (pcName && pcPortraitName_) pcName->setText(*pcPortraitName_);
}

void NGUIResponseMenuControls::ClearResponseButtons() {
    for (const auto& button : buttons) {
        if (NGUIResponseButton* b = button.get()) {
            b->Reset();
            // Must follow Reset, which sets isVisible to false. With showUnusedButtons on, buttons
            // that get no response still appear, empty and not clickable.
            b->isVisible = showUnusedButtons;
        }
    }
}

// Walks from start in steps of direction, 1 or -1, past empty entries and taken buttons. Returns
// -1 when it runs off either end.
int NGUIResponseMenuControls::NextFreeButton(int start, int direction) const {
    for (int i = start; i >= 0 && i < static_cast<int>(buttons.size()); i += direction) {
        const NGUIResponseButton* b = buttons[static_cast<std::size_t>(i)].get();
        if (b && !b->response) return i;
    }
    return -1;
}

void NGUIResponseMenuControls::SetResponseButtons(const std::vector<Response>& responses, engine::Transform* target) {
    if (buttons.empty() || responses.empty()) return;
    const int count = static_cast<int>(buttons.size());
    // Responses with a position of their own go first, so that the later pass fills only the
    // buttons they leave. When two want the same button, the earlier one keeps it and the other is
    // reported and not placed.
    for (const Response& response : responses) {
        const int position = response.formattedText.position;
        // -1 means no position was asked for. Among the rest, with 4 buttons, position 7 becomes
        // slot 3.
        if (position == -1) continue;
        // A position past the buttons lands on the last one.
        const int slot = std::clamp(position, 0, count - 1);
        NGUIResponseButton* b = buttons[static_cast<std::size_t>(slot)].get();
        if (!b)
            Warn(WidgetKitUITexts::EmptyButtonEntry, slot);
        else if (b->response)
            Warn(WidgetKitUITexts::ButtonTaken, slot, response.formattedText.text);
        else
            PlaceResponse(b, response, target);
    }
    // At most as many responses as there are buttons are looked at here: with 3 buttons and 5
    // responses, i covers 0 to 2.
    const std::size_t m = std::min(buttons.size(), responses.size());
    auto place = [&](std::size_t i, int start, int direction) {
        const Response& response = responses[i];
        if (response.formattedText.position != -1) return;
        const int slot = NextFreeButton(start, direction);
        if (slot < 0)
            Warn(WidgetKitUITexts::NoFreeButton, response.formattedText.text);
        else
            PlaceResponse(buttons[static_cast<std::size_t>(slot)].get(), response, target);
    };
    if (buttonAlignment == ResponseButtonAlignment::ToLast) {
        // Going backwards from the last button keeps the responses in order: with 5 buttons and 3
        // responses without positions, response 2 takes slot 4, response 1 slot 3 and response 0
        // slot 2.
        for (std::size_t i = m; i-- > 0;) place(i, count - 1, -1);
    } else {
        for (std::size_t i = 0; i < m; ++i) place(i, 0, 1);
    }
}

void NGUIResponseMenuControls::PlaceResponse(NGUIResponseButton* button, const Response& response,
                                             engine::Transform* target) {
    button->isVisible = true;
    button->setIsClickable(response.enabled);
    button->target = engine::Ref<engine::Transform>(target);
    button->SetFormattedText(&response.formattedText);
    // Marks the button as taken for NextFreeButton and for the check on positions. A disabled
    // response is placed too; it is shown but cannot be clicked.
    button->response = response;
}

void NGUIResponseMenuControls::StartTimer(float timeout) {
    engine::UISlider* slider = timer.get();
    if (!slider) return;
    engine::GameObject* go = slider->gameObject();
    // Done on the first use only; later menus reuse the timer found or added here. The object is
    // switched on for the lookup, off again, and finally on for the countdown.
    if (!nguiTimer_) {
        NguiDialogueUiTools::SetVisible(go, true);
        NGUITimer* found = go->GetComponent<NGUITimer>();
        if (!found) found = go->AddComponent<NGUITimer>();
        nguiTimer_ = engine::Ref<NGUITimer>(found);
        NguiDialogueUiTools::SetVisible(go, false);
    }
    if (NGUITimer* t = nguiTimer_.get()) {
        NguiDialogueUiTools::SetVisible(go, true);
        t->StartCountdown(timeout, &NGUIResponseMenuControls::OnTimeout);
    } else {
        Warn(WidgetKitUITexts::NoTimer);
    }
}

// Uses no state of the menu: the timeout goes as a message to the dialogue manager's object, and
// is dropped if there is no manager.
void NGUIResponseMenuControls::OnTimeout() {
    if (DialogueManagerController* manager = DialogueManager::Instance())
        manager->gameObject()->SendMessage(WidgetKitUITexts::TimeoutMessage, engine::reflection::Value(),
                                           engine::SendMessageOptions::RequireReceiver);
}

void NGUIResponseMenuControls::SetPCPortrait(engine::Texture2D* portrait, const std::string& name) {
    pcPortraitTexture_ = engine::Ref<engine::Texture2D>(portrait);
    pcPortraitName_ = name;
}

void NGUIResponseMenuControls::SetActorPortraitTexture(const std::string& actorName, engine::Texture2D* portrait) {
    // Only the actor last given to SetPCPortrait is of interest, and before the first such call
    // there is no name to match.
    if (!pcPortraitName_ || *pcPortraitName_ != actorName) return;
    pcPortraitTexture_ = engine::Ref<engine::Texture2D>(AbstractDialogueUI::GetActorTexture(actorName, portrait));
    DialogueDatabase* database = DialogueManager::MergedDatabase();
    // The image changes at once only for an actor the database knows as a player. Otherwise the
    // new texture stays stored until SetActive next shows the menu.
    if (pcImage && database && database->IsPlayer(actorName)) pcImage->setMainTexture(pcPortraitTexture_.get());
}

}  // namespace dialogue
