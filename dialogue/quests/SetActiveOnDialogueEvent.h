#pragma once
// Activates or deactivates objects when a bark, conversation or sequence of this object starts or ends.

#include <string>
#include <vector>

#include "dialogue/quests/ActOnDialogueEvent.h"
#include "dialogue/core/tools/Tools.h"
#include "engine/core/Ref.h"

namespace dialogue {

class SetActiveOnDialogueEvent : public ActOnDialogueEvent {
public:
    class SetActiveAction : public Action {
    public:
        // This component's object when unassigned.
        engine::Ref<engine::Transform> target;
        Toggle state = Toggle::True;
    };

    std::vector<SetActiveAction> onStart;
    std::vector<SetActiveAction> onEnd;

    void TryStartActions(engine::Transform* actor) override;
    void TryEndActions(engine::Transform* actor) override;
    void DoAction(const SetActiveAction& action, engine::Transform* actor);
};

}  // namespace dialogue
