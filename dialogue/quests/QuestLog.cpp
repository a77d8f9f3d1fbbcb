#include "dialogue/quests/QuestLog.h"

namespace dialogue {

std::string QuestLog::EntryTitle(int entryNumber) {
    return std::string(EntryTitlePrefix) + std::to_string(entryNumber);
}

std::string QuestLog::EntryStateTitle(int entryNumber) {
    return EntryTitle(entryNumber) + std::string(EntryStateTitleSuffix);
}

std::string QuestLog::StateToString(QuestState state) {
    switch (state) {
        case QuestState::Active: return std::string(ActiveStateText);
        case QuestState::Success: return std::string(SuccessStateText);
        case QuestState::Failure: return std::string(FailureStateText);
        case QuestState::Abandoned: return std::string(AbandonedStateText);
        default: return std::string(UnassignedStateText);
    }
}

QuestState QuestLog::StringToState(OptionalText text) {
    if (!text) return QuestState::Unassigned;
    if (*text == ActiveStateText) return QuestState::Active;
    if (*text == SuccessStateText || *text == CompletedStateText) return QuestState::Success;
    if (*text == FailureStateText) return QuestState::Failure;
    if (*text == AbandonedStateText) return QuestState::Abandoned;
    return QuestState::Unassigned;
}

}  // namespace dialogue
