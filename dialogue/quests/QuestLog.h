#pragma once
// The quest log: quests are records of the Lua Item table, their facts fields of those records.
// So far: the state texts, the field titles importers share, the states of quests and entries
// with their messages, and the Lua functions.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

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

// The argument of QuestEntryStateChanged.
struct QuestEntryArgs {
    std::string questName;
    int entryNumber = 0;  // 1-based
    QuestEntryArgs() = default;
    QuestEntryArgs(std::string questName, int entryNumber) : questName(std::move(questName)), entryNumber(entryNumber) {}
};

class QuestLog {
public:
    // ---- states ----
    static QuestState GetQuestState(OptionalText questName);
    // The raw State text; empty when absent.
    static std::string GetQuestStateText(OptionalText questName);
    // A quest missing from Item only warns; otherwise the tracker update, then QuestStateChanged.
    static void SetQuestState(OptionalText questName, OptionalText stateText);
    static void SetQuestState(OptionalText questName, QuestState state) { SetQuestState(questName, StateToString(state)); }
    // Entry numbers are truncated toward zero and not checked against the count.
    static QuestState GetQuestEntryState(OptionalText questName, int entryNumber);
    static std::string GetQuestEntryStateText(OptionalText questName, double entryNumber);
    // QuestStateChanged, QuestEntryStateChanged, then the tracker update.
    static void SetQuestEntryState(OptionalText questName, double entryNumber, OptionalText stateText);
    static void SetQuestEntryState(OptionalText questName, int entryNumber, QuestState state) {
        SetQuestEntryState(questName, static_cast<double>(entryNumber), StateToString(state));
    }

    // GetQuestStateText, GetQuestEntryStateText, SetQuestState, SetQuestEntryState as global
    // Lua functions; registering again replaces them.
    static void RegisterLuaFunctions();

    static constexpr std::string_view QuestStateChangedMessage = "QuestStateChanged";
    static constexpr std::string_view QuestEntryStateChangedMessage = "QuestEntryStateChanged";
    static constexpr std::string_view MissingQuestWarning = "{0} Quest '{1}' doesn't exist; can't set its state to '{2}'.";
    static constexpr std::string_view MissingQuestEntryWarning =
        "{0} Quest '{1}' doesn't exist; can't set the state of its entry {2} to '{3}'.";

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
