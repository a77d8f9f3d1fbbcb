/*
 * Handles an action from onStart or onEnd in a fixed order: the quest state, then the alert if it
 * has text, then the tracker update, which therefore goes out after the state was set.
 */
#include "dialogue/quests/SetQuestStateOnDialogueEvent.h"

#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/quests/DialogueEventActions.h"

namespace dialogue {

void SetQuestStateOnDialogueEvent::TryStartActions(engine::Transform* actor) {
    RunDialogueEventActions(onStart, actor, [this](const SetQuestStateAction& a, engine::Transform* who) { DoAction(a, who); });
}

void SetQuestStateOnDialogueEvent::TryEndActions(engine::Transform* actor) {
    RunDialogueEventActions(onEnd, actor, [this](const SetQuestStateAction& a, engine::Transform* who) { DoAction(a, who); });
}

void SetQuestStateOnDialogueEvent::DoAction(const SetQuestStateAction& action, engine::Transform* actor) {
    // An empty quest name drops the whole action, so its alert is not shown and no tracker update
    // is sent.
    if (action.questName.empty()) return;
    QuestLog::SetQuestState(action.questName, action.questState);
    if (!action.alertMessage.empty()) DialogueManager::ShowAlert(action.alertMessage);
    DialogueManager::SendUpdateTracker();
}

}  // namespace dialogue
