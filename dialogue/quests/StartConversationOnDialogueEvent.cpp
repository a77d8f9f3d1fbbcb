/*
 * Passes onStart or onEnd to RunDialogueEventActions and, in DoAction, settles who the two
 * participants are before starting the named conversation, with an optional test for a valid entry
 * first.
 */
#include "dialogue/quests/StartConversationOnDialogueEvent.h"

#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/quests/DialogueEventActions.h"

namespace dialogue {

void StartConversationOnDialogueEvent::TryStartActions(engine::Transform* actor) {
    RunDialogueEventActions(onStart, actor, [this](const StartConversationAction& a, engine::Transform* who) { DoAction(a, who); });
}

void StartConversationOnDialogueEvent::TryEndActions(engine::Transform* actor) {
    RunDialogueEventActions(onEnd, actor, [this](const StartConversationAction& a, engine::Transform* who) { DoAction(a, who); });
}

void StartConversationOnDialogueEvent::DoAction(const StartConversationAction& action, engine::Transform* actor) {
    engine::Transform* who = action.actor ? action.actor.get() : transform();
    // By default the event's actor takes the second role: if a player set off the event, this
    // object is the new conversation's actor and the player its conversant.
    engine::Transform* other = action.conversant ? action.conversant.get() : actor;
    if (action.skipIfNoValidEntries && !DialogueManager::ConversationHasValidEntry(action.conversation, who, other)) return;
    DialogueManager::StartConversation(action.conversation, who, other);
}

}  // namespace dialogue
