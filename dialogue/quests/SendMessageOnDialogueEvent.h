#pragma once
// Sends an engine message to a target and its children when a bark, conversation or sequence
// of this object starts or ends; an empty parameter sends no argument.

#include <string>
#include <vector>

#include "dialogue/quests/ActOnDialogueEvent.h"
#include "engine/core/Ref.h"

namespace dialogue {

class SendMessageOnDialogueEvent : public ActOnDialogueEvent {
public:
    static void Describe(engine::reflection::ClassBuilder<SendMessageOnDialogueEvent, ActOnDialogueEvent>& c);

    static constexpr std::string_view SendInfo = "{0} Sending {1}({3}) to {2}";

    class SendMessageAction : public Action {
    public:
        // This component's transform when unassigned.
        engine::Ref<engine::Transform> target;
        std::string methodName;
        std::string parameter;
    };

    std::vector<SendMessageAction> onStart;
    std::vector<SendMessageAction> onEnd;

    void TryStartActions(engine::Transform* actor) override;
    void TryEndActions(engine::Transform* actor) override;
    void DoAction(const SendMessageAction& action, engine::Transform* actor);
};

}  // namespace dialogue
