/*
 * Plays each conversation line as a bark through BarkController and answers a response menu at
 * once with its first entry.
 */
#include "dialogue/quests/BarkDialogueUI.h"

#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/quests/BarkController.h"
#include "engine/log/Debug.h"

namespace dialogue {

void BarkDialogueUI::ShowSubtitle(const Subtitle& subtitle) {
    StartCoroutine(BarkController::BarkSubtitle(subtitle, true));
}

void BarkDialogueUI::ShowResponses(const Subtitle*, const std::vector<Response>& responses, float) {
    // An empty list must leave here, because front() on an empty vector is undefined.
    if (responses.empty()) return;
    if (!selectedResponseHandler) {
        if (DialogueDebug::LogErrors()) engine::Debug::LogError(std::string(LogPrefix) + std::string(NoSubscriberError), this);
        return;
    }
    selectedResponseHandler(this, SelectedResponseEventArgs(&responses.front()));
}

}  // namespace dialogue
