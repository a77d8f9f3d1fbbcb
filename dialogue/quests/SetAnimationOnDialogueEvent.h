#pragma once
// Cross-fades a legacy animation clip when a bark, conversation or sequence of this object starts or ends.

#include <string>
#include <vector>

#include "dialogue/quests/ActOnDialogueEvent.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Ref.h"

namespace dialogue {

class SetAnimationOnDialogueEvent : public ActOnDialogueEvent {
public:
    class SetAnimationAction : public Action {
    public:
        // This component's transform when unassigned.
        engine::Ref<engine::Transform> target;
        engine::Ref<engine::AnimationClip> animationClip;
    };

    std::vector<SetAnimationAction> onStart;
    std::vector<SetAnimationAction> onEnd;

    void TryStartActions(engine::Transform* actor) override;
    void TryEndActions(engine::Transform* actor) override;
    void DoAction(const SetAnimationAction& action, engine::Transform* actor);
};

}  // namespace dialogue
