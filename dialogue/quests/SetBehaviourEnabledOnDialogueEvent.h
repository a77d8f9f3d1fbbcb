#pragma once
// Enables or disables behaviours (this one when none is named) when a bark, conversation or
// sequence of this object starts or ends; each list may wait until two seconds of game time
// after the frame that follows the event.

#include <vector>

#include "dialogue/core/tools/Tools.h"
#include "dialogue/quests/ActOnDialogueEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace dialogue {

class SetBehaviourEnabledOnDialogueEvent : public ActOnDialogueEvent {
public:
    static constexpr std::string_view WaitLog = "Set Behaviour Enabled On Dialogue Event: waiting before its list";

    class SetBehaviourEnabledAction : public Action {
    public:
        // This component itself when unassigned.
        engine::Ref<engine::Behaviour> target;
        Toggle state = Toggle::True;
    };

    std::vector<SetBehaviourEnabledAction> onStart;
    bool waitOneFrameOnStart = false;
    std::vector<SetBehaviourEnabledAction> onEnd;
    bool waitOneFrameOnEnd = false;

    void TryStartActions(engine::Transform* actor) override;
    void TryEndActions(engine::Transform* actor) override;
    void DoAction(const SetBehaviourEnabledAction& action, engine::Transform* actor);

private:
    void RunList(std::vector<SetBehaviourEnabledAction>& list, engine::Transform* actor);
    // The frame after the event, then 2 s of game time (which stand still at time scale 0).
    engine::IEnumerator RunListAfterWait(bool start, engine::Ref<engine::Transform> actor);
};

}  // namespace dialogue
