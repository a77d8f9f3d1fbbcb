#pragma once
// Starts a conversation when a bark, conversation or sequence of this object starts or ends.

#include <string>
#include <vector>

#include "dialogue/quests/ActOnDialogueEvent.h"
#include "engine/core/Ref.h"

namespace dialogue {

class StartConversationOnDialogueEvent : public ActOnDialogueEvent {
public:
    class StartConversationAction : public Action {
    public:
        // This component's transform when unassigned.
        engine::Ref<engine::Transform> actor;
        // The event's actor when unassigned.
        engine::Ref<engine::Transform> conversant;
        std::string conversation;
        bool skipIfNoValidEntries = false;
    };

    std::vector<StartConversationAction> onStart;
    std::vector<StartConversationAction> onEnd;

    void TryStartActions(engine::Transform* actor) override;
    void TryEndActions(engine::Transform* actor) override;
    void DoAction(const StartConversationAction& action, engine::Transform* actor);
};

}  // namespace dialogue
