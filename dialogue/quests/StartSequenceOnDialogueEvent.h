#pragma once
// Plays a sequence when a bark, conversation or sequence of this object starts or ends.

#include <string>
#include <vector>

#include "dialogue/quests/ActOnDialogueEvent.h"
#include "engine/core/Ref.h"

namespace dialogue {

class StartSequenceOnDialogueEvent : public ActOnDialogueEvent {
public:
    class StartSequenceAction : public Action {
    public:
        // This component's transform when unassigned.
        engine::Ref<engine::Transform> speaker;
        // The event's actor when unassigned.
        engine::Ref<engine::Transform> listener;
        std::string sequence;
    };

    std::vector<StartSequenceAction> onStart;
    std::vector<StartSequenceAction> onEnd;

    void TryStartActions(engine::Transform* actor) override;
    void TryEndActions(engine::Transform* actor) override;
    void DoAction(const StartSequenceAction& action, engine::Transform* actor);
};

}  // namespace dialogue
