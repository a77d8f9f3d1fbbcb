#pragma once
// A timeline clip that sets a quest's main state and/or one entry's state when it becomes active
// (the quest-state track's mixer reads it).

#include <string>

#include "dialogue/integration/timeline/DialogueClip.h"
#include "dialogue/quests/QuestLog.h"
#include "engine/timeline/PlayableBehaviour.h"

namespace dialogue {

class QuestStateBehaviour : public engine::PlayableBehaviour {
public:
    QuestStateBehaviour() = default;
    QuestStateBehaviour(const QuestStateBehaviour&) = default;

    std::string questName;
    // Change the quest's main state.
    bool setQuestState = false;
    QuestState questState = static_cast<QuestState>(0);
    // Change a quest entry's state.
    bool setQuestEntryState = false;
    // Entries count from 1.
    int questEntryNumber = 0;
    QuestState questEntryState = static_cast<QuestState>(0);
};

class QuestStateClip : public DialogueClip<QuestStateBehaviour> {};

}  // namespace dialogue
