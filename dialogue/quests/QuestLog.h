#pragma once
// The quest log: quests are records of the Lua Item table, their facts fields of those records.
// So far it holds the state texts and the quest field titles that importers share with it.

#include <cstdint>
#include <string>
#include <string_view>

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/OptionalText.h"

namespace dialogue {

// Bit flags: masks combine them (Success | Failure lists finished quests).
enum class QuestState : std::int32_t {
    Unassigned = 1,
    Active = 2,
    Success = 4,
    Failure = 8,
    Abandoned = 16,
};

class QuestLog {
public:
    // State texts as stored in Lua.
    static constexpr std::string_view UnassignedStateText = UnassignedQuestState;
    static constexpr std::string_view ActiveStateText = "active";
    static constexpr std::string_view SuccessStateText = "success";
    static constexpr std::string_view CompletedStateText = "completed";  // read as Success
    static constexpr std::string_view FailureStateText = "failure";
    static constexpr std::string_view AbandonedStateText = "abandoned";

    // Database field titles of quest facts (their Lua keys follow the bridge's key rule).
    static constexpr std::string_view StateTitle = FieldTitle::State;
    static constexpr std::string_view SuccessDescriptionTitle = FieldTitle::QuestText1;
    static constexpr std::string_view FailureDescriptionTitle = FieldTitle::QuestText2;
    static constexpr std::string_view EntryCountTitle = "Entry Count";
    // Entry n is titled "Entry <n>", its state "Entry <n> State".
    static constexpr std::string_view EntryTitlePrefix = "Entry ";
    static constexpr std::string_view EntryStateTitleSuffix = " State";
    static std::string EntryTitle(int entryNumber);
    static std::string EntryStateTitle(int entryNumber);

    // 1, 2, 4, 8, 16 give their texts; any other value (0, combinations) the unassigned text.
    static std::string StateToString(QuestState state);
    static std::string StateToString(std::int32_t state) { return StateToString(static_cast<QuestState>(state)); }
    // Exact, case-sensitive; anything unknown, blank or absent is Unassigned.
    static QuestState StringToState(OptionalText text);
};

}  // namespace dialogue
