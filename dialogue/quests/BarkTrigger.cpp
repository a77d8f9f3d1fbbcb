/*
 * Chooses who hears a bark and whose transform its condition is tested with, then hands both to
 * the inherited TryBark.
 */
#include "dialogue/quests/BarkTrigger.h"

namespace dialogue {

void BarkTrigger::Describe(engine::reflection::ClassBuilder<BarkTrigger, DialogueEventTrigger<BarkStarter>>& c) {
    c.field("target", &BarkTrigger::target);
}

void BarkTrigger::FireTrigger(engine::Transform* interactor) {
    // With target set, the sender of the message is ignored, for the condition as well.
    engine::Transform* listener = target ? target.get() : interactor;
    TryBark(listener, listener);
}

void BarkTrigger::BarkAtOther(DialogueTriggerEvent event, engine::Transform* other) {
    if (enabled() && trigger == event) TryBark(target ? target.get() : other, other);
}

}  // namespace dialogue
