/*
 * Plays a configured sequence once the busy guard, the optional condition and the empty check all
 * pass.
 */
#include "dialogue/quests/SequenceStarter.h"

#include "dialogue/core/manager/DialogueManager.h"

namespace dialogue {

void SequenceStarter::Describe(engine::reflection::ClassBuilder<SequenceStarter, DialogueEventTriggerBase>& c) {
    c.field("sequence", &SequenceStarter::sequence);
    c.field("speaker", &SequenceStarter::speaker);
    c.field("listener", &SequenceStarter::listener);
}

void SequenceStarter::TryStartSequence(engine::Transform* actor, engine::Transform* interactor) {
    TriggerBusyGuard guard(isBusy_);
    if (!guard) return;
    // Tests the interactor, not the actor who may become the listener; the one-argument overload
    // passes the same transform for both.
    if (condition && !condition->IsTrue(interactor)) return;
    if (sequence.empty()) return;
    DialogueManager::PlaySequence(sequence, speaker ? speaker.get() : transform(), listener ? listener.get() : actor);
    // Reached only after a sequence was handed over.
    DestroyIfOnce();
}

}  // namespace dialogue
