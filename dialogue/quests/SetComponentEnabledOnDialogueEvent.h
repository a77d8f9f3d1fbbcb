#pragma once
// Enables or disables components when a bark, conversation or sequence of this object starts or
// ends; each list may wait until the frame after the event.

#include <vector>

#include "dialogue/core/tools/Tools.h"
#include "dialogue/quests/ActOnDialogueEvent.h"
#include "engine/core/Ref.h"

namespace dialogue {

class SetComponentEnabledOnDialogueEvent : public ActOnDialogueEvent {
public:
    class SetComponentEnabledAction : public Action {
    public:
        // Nothing happens without one.
        engine::Ref<engine::Component> target;
        Toggle state = Toggle::True;
    };

    std::vector<SetComponentEnabledAction> onStart;
    // When the dialogue event starts, wait one frame before processing the On Start list.
    bool waitOneFrameOnStart = false;
    std::vector<SetComponentEnabledAction> onEnd;
    // When the dialogue event starts, wait one frame before processing the On End list.
    bool waitOneFrameOnEnd = false;

    void TryStartActions(engine::Transform* actor) override;
    void TryEndActions(engine::Transform* actor) override;
    void DoAction(const SetComponentEnabledAction& action, engine::Transform* actor);

private:
    void RunList(std::vector<SetComponentEnabledAction>& list, engine::Transform* actor);
    engine::IEnumerator RunListAfterFrame(bool start, engine::Ref<engine::Transform> actor);
};

}  // namespace dialogue
