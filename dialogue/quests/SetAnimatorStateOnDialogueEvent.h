#pragma once
// Cross-fades an Animator state when a bark, conversation or sequence of this object starts or ends.

#include <string>
#include <vector>

#include "dialogue/quests/ActOnDialogueEvent.h"
#include "engine/core/Ref.h"

namespace dialogue {

class SetAnimatorStateOnDialogueEvent : public ActOnDialogueEvent {
public:
    class SetAnimatorStateAction : public Action {
    public:
        // This component's transform when unassigned.
        engine::Ref<engine::Transform> target;
        std::string stateName;
        float crossFadeDuration = 0.3f;
    };

    std::vector<SetAnimatorStateAction> onStart;
    std::vector<SetAnimatorStateAction> onEnd;

    void TryStartActions(engine::Transform* actor) override;
    void TryEndActions(engine::Transform* actor) override;
    void DoAction(const SetAnimatorStateAction& action, engine::Transform* actor);
};

}  // namespace dialogue
