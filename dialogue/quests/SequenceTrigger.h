#pragma once
// Plays a sequence when its trigger event happens and its condition holds. Start and enable
// triggers wait one frame only while waitOneFrameOnStart is set.

#include "dialogue/quests/SequenceStarter.h"

namespace dialogue {

class SequenceTrigger : public DialogueEventTrigger<SequenceStarter> {
public:
    static void Describe(engine::reflection::ClassBuilder<SequenceTrigger, DialogueEventTrigger<SequenceStarter>>& c);

    bool waitOneFrameOnStart = true;

    void Start() override;
    void OnEnable() override;

protected:
    void FireTrigger(engine::Transform* interactor) override { TryStartSequence(interactor, interactor); }

private:
    engine::IEnumerator StartAfterWait();
};

}  // namespace dialogue
