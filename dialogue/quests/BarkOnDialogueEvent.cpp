/*
 * Runs the onStart or onEnd actions through RunDialogueEventActions, which is handed DoAction to
 * bark each one's conversation. The history made in Awake is passed to each bark, so in sequential
 * order one action continues at the index another left.
 */
#include "dialogue/quests/BarkOnDialogueEvent.h"

#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/quests/BarkController.h"
#include "dialogue/quests/DialogueEventActions.h"
#include "dialogue/sequencer/Sequencer.h"

namespace dialogue {

void BarkOnDialogueEvent::Describe(engine::reflection::ClassBuilder<BarkOnDialogueEvent, ActOnDialogueEvent>& c) {
    c.field("barkOrder", &BarkOnDialogueEvent::barkOrder);
}

void BarkOnDialogueEvent::Awake() {
    ActOnDialogueEvent::Awake();
    // The history takes its order here; a later change of barkOrder does not reach it.
    barkHistory = std::make_shared<BarkHistory>(barkOrder);
    sequencer_ = nullptr;
}

void BarkOnDialogueEvent::TryStartActions(engine::Transform* actor) {
    RunDialogueEventActions(onStart, actor, [this](const BarkAction& a, engine::Transform* who) { DoAction(a, who); });
}

void BarkOnDialogueEvent::TryEndActions(engine::Transform* actor) {
    RunDialogueEventActions(onEnd, actor, [this](const BarkAction& a, engine::Transform* who) { DoAction(a, who); });
}

void BarkOnDialogueEvent::DoAction(const BarkAction& action, engine::Transform* actor) {
    engine::Transform* speaker = action.speaker ? action.speaker.get() : transform();
    engine::Transform* listener = action.listener ? action.listener.get() : actor;
    DialogueManager::Bark(action.conversation, speaker, listener, barkHistory);
    // The last sequencer is static and shared by all barks, so it is read right after the call.
    sequencer_ = BarkController::LastSequencer();
}

}  // namespace dialogue
