/*
 * Passes onStart or onEnd to RunDialogueEventActions and, in DoAction, plays the action's sequence
 * with a speaker and a listener, filling in whichever of the two is unassigned.
 */
#include "dialogue/quests/StartSequenceOnDialogueEvent.h"

#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/quests/DialogueEventActions.h"

namespace dialogue {

void StartSequenceOnDialogueEvent::TryStartActions(engine::Transform* actor) {
    RunDialogueEventActions(onStart, actor, [this](const StartSequenceAction& a, engine::Transform* who) { DoAction(a, who); });
}

void StartSequenceOnDialogueEvent::TryEndActions(engine::Transform* actor) {
    RunDialogueEventActions(onEnd, actor, [this](const StartSequenceAction& a, engine::Transform* who) { DoAction(a, who); });
}

void StartSequenceOnDialogueEvent::DoAction(const StartSequenceAction& action, engine::Transform* actor) {
    // The fallbacks are independent: with only a listener assigned, this transform is the speaker
    // and the event's actor is not used.
    DialogueManager::PlaySequence(action.sequence, action.speaker ? action.speaker.get() : transform(),
                                  action.listener ? action.listener.get() : actor);
}

}  // namespace dialogue
