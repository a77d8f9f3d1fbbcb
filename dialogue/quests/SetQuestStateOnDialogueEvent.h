#pragma once
// Sets a quest's state, with an optional alert, when a bark, conversation or sequence of this object starts or ends.

#include <string>
#include <vector>

#include "dialogue/quests/ActOnDialogueEvent.h"
#include "dialogue/quests/QuestLog.h"
#include "engine/core/Ref.h"

namespace dialogue {

class SetQuestStateOnDialogueEvent : public ActOnDialogueEvent {
public:
    class SetQuestStateAction : public Action {
    public:
        std::string questName;
        QuestState questState = static_cast<QuestState>(0);
        std::string alertMessage;
    };

    std::vector<SetQuestStateAction> onStart;
    std::vector<SetQuestStateAction> onEnd;

    void TryStartActions(engine::Transform* actor) override;
    void TryEndActions(engine::Transform* actor) override;
    void DoAction(const SetQuestStateAction& action, engine::Transform* actor);
};

}  // namespace dialogue
