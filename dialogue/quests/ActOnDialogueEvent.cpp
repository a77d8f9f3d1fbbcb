/*
 * Turns the start and end messages of barks, conversations and sequences into calls of the action
 * lists that subclasses supply. Describe binds each message name to its handler, and the handlers
 * pass through RunStart or RunEnd, which test the component against its one chosen event.
 */
#include "dialogue/quests/ActOnDialogueEvent.h"

#include "dialogue/core/conversation/ConversationController.h"
#include "dialogue/quests/BarkController.h"
#include "dialogue/sequencer/SequencerTexts.h"

namespace dialogue {

void ActOnDialogueEvent::Describe(engine::reflection::ClassBuilder<ActOnDialogueEvent, engine::MonoBehaviour>& c) {
    c.field("once", &ActOnDialogueEvent::once);
    c.method(BarkController::BarkStartMessage, &ActOnDialogueEvent::OnBarkStart);
    c.method(ConversationController::ConversationStartMessage, &ActOnDialogueEvent::OnConversationStart);
    c.method(SequencerTexts::SequenceStartMessage, &ActOnDialogueEvent::OnSequenceStart);
    c.method(BarkController::BarkEndMessage, &ActOnDialogueEvent::OnBarkEnd);
    c.method(ConversationController::ConversationEndMessage, &ActOnDialogueEvent::OnConversationEnd);
    c.method(SequencerTexts::SequenceEndMessage, &ActOnDialogueEvent::OnSequenceEnd);
}

void ActOnDialogueEvent::RunStart(DialogueEvent event, engine::Transform* actor) {
    if (enabled() && trigger == event) TryStartActions(actor);
}

// With once, the component goes only here, after the end actions; removing it at the start would
// lose them.
void ActOnDialogueEvent::RunEnd(DialogueEvent event, engine::Transform* actor) {
    if (!enabled() || trigger != event) return;
    TryEndActions(actor);
    DestroyIfOnce();
}

void ActOnDialogueEvent::DestroyIfOnce() {
    if (once) engine::Object::Destroy(this);
}

}  // namespace dialogue
