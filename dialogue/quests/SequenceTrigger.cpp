/*
 * Plays a sequence on Start or OnEnable through one shared coroutine, which may pause before it
 * calls TryStartSequence; the trigger field decides which of the two events launches it.
 */
#include "dialogue/quests/SequenceTrigger.h"

namespace dialogue {

void SequenceTrigger::Describe(engine::reflection::ClassBuilder<SequenceTrigger, DialogueEventTrigger<SequenceStarter>>& c) {
    c.field("waitOneFrameOnStart", &SequenceTrigger::waitOneFrameOnStart);
}

// The trigger table's Start and OnEnable, with this component's own wait.
void SequenceTrigger::Start() {
    SequenceStarter::Start();
    if (trigger == DialogueTriggerEvent::OnStart) StartCoroutine(StartAfterWait());
}

void SequenceTrigger::OnEnable() {
    SequenceStarter::OnEnable();
    listenForOnDestroy = true;
    if (trigger == DialogueTriggerEvent::OnEnable) StartCoroutine(StartAfterWait());
}

engine::IEnumerator SequenceTrigger::StartAfterWait() {
    if (waitOneFrameOnStart) co_await nullptr;
    // Neither event has an interactor, so both arguments are null here, while FireTrigger passes
    // its interactor twice.
    TryStartSequence(nullptr, nullptr);
}

}  // namespace dialogue
