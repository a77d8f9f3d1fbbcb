#pragma once
// The quest log: quests are records of the Lua Item table, their facts fields of those records,
// so dialogue scripts, the save text and game code all see one truth. The log itself keeps only
// its observers. Quest fields are written through the table API; no text ever becomes Lua code.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/OptionalText.h"
#include "dialogue/core/lua/LuaWatchItem.h"
#include "engine/reflection/Delegate.h"

namespace engine::reflection {
class Value;
}

namespace dialogue {

// Bit flags: masks combine them (Success | Failure lists finished quests).
enum class QuestState : std::int32_t {
    Unassigned = 1,
    Active = 2,
    Success = 4,
    Failure = 8,
    Abandoned = 16,
};

constexpr QuestState operator|(QuestState a, QuestState b) {
    return static_cast<QuestState>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr QuestState operator&(QuestState a, QuestState b) {
    return static_cast<QuestState>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}

// The argument of QuestEntryStateChanged.
struct QuestEntryArgs {
    std::string questName;
    int entryNumber = 0;  // 1-based
    QuestEntryArgs() = default;
    QuestEntryArgs(std::string questName, int entryNumber) : questName(std::move(questName)), entryNumber(entryNumber) {}
};

// One row of the grouped list.
class QuestGroupRecord {
public:
    std::string group;
    std::string name;

    QuestGroupRecord() = default;
    QuestGroupRecord(std::string group, std::string name) : group(std::move(group)), name(std::move(name)) {}

    // Group, then name, by the current culture; 1 (after) for none.
    int CompareTo(const QuestGroupRecord* other) const;
};

// Observer of a quest's (or an entry's) state: the quest's name and its new state.
using QuestChangedDelegate = engine::Delegate<void(const std::string&, QuestState)>;

// One quest-state observer, watching its quest's state text through the dialogue manager's
// Lua observers.
class QuestWatchItem {
public:
    std::string questName;
    int entryNumber = 0;  // 0: the quest's own state
    LuaWatchFrequency frequency = LuaWatchFrequency::EveryUpdate;
    std::string luaExpression;
    QuestChangedDelegate handler;

    // Builds the expression and registers the Lua observer.
    QuestWatchItem(std::string questName, LuaWatchFrequency frequency, QuestChangedDelegate handler);
    QuestWatchItem(std::string questName, int entryNumber, LuaWatchFrequency frequency, QuestChangedDelegate handler);
    QuestWatchItem(const QuestWatchItem&) = delete;
    QuestWatchItem& operator=(const QuestWatchItem&) = delete;

    // The handler with the quest's name and the new state, for this item's own expression only.
    void OnLuaChanged(LuaWatchItem& watchItem, const Lua::Result& newValue);
    // Removes the Lua observer; the item calls nothing afterwards, even from a watch still on its way.
    void StopObserving();

private:
    struct Link;
    void StartObserving();
    std::shared_ptr<Link> link;  // what the Lua callback reaches; cut by StopObserving
    LuaChangedDelegate callback;
};

// One quest test of a Condition.
struct QuestCondition {
    std::string questName;  // QuestNameField
    QuestState questState = static_cast<QuestState>(0);  // QuestStateField, a mask

    // True for a blank quest name; otherwise the quest's state is in the mask.
    bool IsTrue() const;
};

// Inspector hints on quest fields of trigger components; nothing reads them while playing.
struct QuestNameFieldAttribute {
    int option = 0;
};
struct QuestStateFieldAttribute {};

class QuestLog {
public:
    // ---- states ----
    static QuestState GetQuestState(OptionalText questName);
    // The raw State text; empty when absent.
    static std::string GetQuestStateText(OptionalText questName);
    // A quest missing from Item only warns; otherwise the tracker update, then QuestStateChanged.
    static void SetQuestState(OptionalText questName, OptionalText stateText);
    static void SetQuestState(OptionalText questName, QuestState state) { SetQuestState(questName, StateToString(state)); }
    static void StartQuest(OptionalText questName) { SetQuestState(questName, QuestState::Active); }
    static void CompleteQuest(OptionalText questName) { SetQuestState(questName, QuestState::Success); }
    static void FailQuest(OptionalText questName) { SetQuestState(questName, QuestState::Failure); }
    static void AbandonQuest(OptionalText questName) { SetQuestState(questName, QuestState::Abandoned); }
    static bool IsQuestUnassigned(OptionalText questName) { return GetQuestState(questName) == QuestState::Unassigned; }
    static bool IsQuestActive(OptionalText questName) { return GetQuestState(questName) == QuestState::Active; }
    static bool IsQuestSuccessful(OptionalText questName) { return GetQuestState(questName) == QuestState::Success; }
    static bool IsQuestFailed(OptionalText questName) { return GetQuestState(questName) == QuestState::Failure; }
    static bool IsQuestAbandoned(OptionalText questName) { return GetQuestState(questName) == QuestState::Abandoned; }
    // Success or Failure.
    static bool IsQuestDone(OptionalText questName);
    // The state has no bit outside the mask; a mask of 0 is never true.
    static bool IsQuestInStateMask(OptionalText questName, QuestState mask);

    // Entry numbers are truncated toward zero and not checked against the count.
    static QuestState GetQuestEntryState(OptionalText questName, int entryNumber);
    static std::string GetQuestEntryStateText(OptionalText questName, double entryNumber);
    // QuestStateChanged, QuestEntryStateChanged, then the tracker update.
    static void SetQuestEntryState(OptionalText questName, double entryNumber, OptionalText stateText);
    static void SetQuestEntryState(OptionalText questName, int entryNumber, QuestState state) {
        SetQuestEntryState(questName, static_cast<double>(entryNumber), StateToString(state));
    }

    // ---- texts ----
    // The localized display name; when that is blank, the localized name.
    static std::string GetQuestTitle(OptionalText questName);
    // The description of the quest's state: the success or failure one when present, else the
    // general one; none when the quest has no description at all.
    static std::optional<std::string> GetQuestDescription(OptionalText questName);
    // The description field of that state, localized; none when blank or the Lua nil text.
    static std::optional<std::string> GetQuestDescription(OptionalText questName, QuestState state);
    static void SetQuestDescription(OptionalText questName, QuestState state, OptionalText description);
    // Success: the success description's title, Failure: the failure one's, else Description.
    static std::string_view GetDescriptionFieldName(QuestState state);
    static std::string GetQuestAbandonSequence(OptionalText questName);
    static void SetQuestAbandonSequence(OptionalText questName, OptionalText sequence);
    static std::string GetQuestGroup(OptionalText questName);

    // ---- entries (1-based) ----
    static int GetQuestEntryCount(OptionalText questName);
    // Appends an entry in Unassigned; sends nothing and writes even to a missing quest.
    static void AddQuestEntry(OptionalText questName, OptionalText description);
    static std::string GetQuestEntry(OptionalText questName, int entryNumber);
    static void SetQuestEntry(OptionalText questName, int entryNumber, OptionalText description);
    // The Lua keys of entry n's text and state.
    static std::string GetEntryFieldName(int entryNumber);
    static std::string GetEntryStateFieldName(int entryNumber);

    // ---- tracking and abandoning ----
    static bool IsQuestTrackingAvailable(OptionalText questName);
    // Writes Trackable, then the tracker update.
    static void SetQuestTrackingAvailable(OptionalText questName, bool value);
    // False unless tracking is available.
    static bool IsQuestTrackingEnabled(OptionalText questName);
    // Turning it on makes tracking available first (with its own update); then the tracker update.
    static void SetQuestTracking(OptionalText questName, bool value);
    static bool IsQuestAbandonable(OptionalText questName);

    // ---- creating and deleting ----
    // Replaces the quest's record with one holding the name, the descriptions and the state.
    // A blank name does nothing.
    static void AddQuest(OptionalText questName, OptionalText description, OptionalText successDescription,
                         OptionalText failureDescription, QuestState state);
    static void AddQuest(OptionalText questName, OptionalText description, QuestState state);
    static void AddQuest(OptionalText questName, OptionalText description) {
        AddQuest(questName, description, QuestState::Unassigned);
    }
    static void DeleteQuest(OptionalText questName);

    // ---- lists ----
    // Names of the quests in the mask, of one group (none: any group), items and nameless
    // records left out; sorted by the current culture when asked.
    static std::vector<std::string> GetAllQuestsInGroup(QuestState mask, bool sortByName, OptionalText group);
    static std::vector<std::string> GetAllQuests() { return GetAllQuestsInGroup(QuestState::Active, true, std::nullopt); }
    static std::vector<std::string> GetAllQuestsWithState(QuestState mask, bool sortByName = true) {
        return GetAllQuestsInGroup(mask, sortByName, std::nullopt);
    }
    // Each group of a quest in the mask once; quests without a group give "".
    static std::vector<std::string> GetAllGroups(QuestState mask = QuestState::Active, bool sortByName = true);
    static std::vector<QuestGroupRecord> GetAllGroupsAndQuests(QuestState mask, bool sortByName = true);
    // Field reads the lists have made so far (a benchmark's measure).
    static std::uint64_t ListFieldReads();

    // ---- observers ----
    static void AddQuestStateObserver(OptionalText questName, LuaWatchFrequency frequency,
                                      const QuestChangedDelegate& handler);
    static void AddQuestStateObserver(OptionalText questName, int entryNumber, LuaWatchFrequency frequency,
                                      const QuestChangedDelegate& handler);
    // Every observer of that quest, frequency and handler, entry observers too.
    static void RemoveQuestStateObserver(OptionalText questName, LuaWatchFrequency frequency,
                                         const QuestChangedDelegate& handler);
    static void RemoveQuestStateObserver(OptionalText questName, int entryNumber, LuaWatchFrequency frequency,
                                         const QuestChangedDelegate& handler);
    static void RemoveAllQuestStateObservers();
    static const std::vector<std::unique_ptr<QuestWatchItem>>& QuestWatchItems();

    // GetQuestStateText, GetQuestEntryStateText, SetQuestState, SetQuestEntryState as global
    // Lua functions; registering again replaces them.
    static void RegisterLuaFunctions();

    // Broadcast from the dialogue manager's object to it and its children, no receiver required.
    static void BroadcastFromDialogueManager(std::string_view message, const engine::reflection::Value& argument);

    static constexpr std::string_view QuestStateChangedMessage = "QuestStateChanged";
    static constexpr std::string_view QuestEntryStateChangedMessage = "QuestEntryStateChanged";
    static constexpr std::string_view MissingQuestWarning = "{0} Quest '{1}' doesn't exist; can't set its state to '{2}'.";
    static constexpr std::string_view MissingQuestEntryWarning =
        "{0} Quest '{1}' doesn't exist; can't set the state of its entry {2} to '{3}'.";
    static constexpr std::string_view UnreadableQuestTableWarning = "{0} The quest table (Item) can't be read.";
    static constexpr std::string_view NamelessQuestWarning = "{0} A quest record has no Name; it is left out.";
    static constexpr std::string_view AddQuestMessage = "{0} Adding quest '{1}' in state '{2}'.";
    static constexpr std::string_view DeleteQuestMessage = "{0} Deleting quest '{1}'.";

    // State texts as stored in Lua.
    static constexpr std::string_view UnassignedStateText = UnassignedQuestState;
    static constexpr std::string_view ActiveStateText = "active";
    static constexpr std::string_view SuccessStateText = "success";
    static constexpr std::string_view CompletedStateText = "completed";  // read as Success
    static constexpr std::string_view FailureStateText = "failure";
    static constexpr std::string_view AbandonedStateText = "abandoned";

    // Database field titles of quest facts (their Lua keys follow the bridge's key rule).
    static constexpr std::string_view NameTitle = FieldTitle::Name;
    static constexpr std::string_view DisplayNameTitle = FieldTitle::DisplayName;
    static constexpr std::string_view DescriptionTitle = FieldTitle::Description;
    static constexpr std::string_view GroupTitle = FieldTitle::Group;
    static constexpr std::string_view IsItemTitle = FieldTitle::IsItem;
    static constexpr std::string_view StateTitle = FieldTitle::State;
    static constexpr std::string_view SuccessDescriptionTitle = FieldTitle::QuestText1;
    static constexpr std::string_view FailureDescriptionTitle = FieldTitle::QuestText2;
    static constexpr std::string_view EntryCountTitle = FieldTitle::EntryCount;
    static constexpr std::string_view TrackableTitle = FieldTitle::Trackable;
    static constexpr std::string_view TrackTitle = FieldTitle::Track;
    static constexpr std::string_view AbandonableTitle = FieldTitle::Abandonable;
    static constexpr std::string_view AbandonSequenceTitle = FieldTitle::AbandonSequence;
    static constexpr std::string_view EntryTitlePrefix = FieldTitle::EntryPrefix;
    static constexpr std::string_view EntryStateTitleSuffix = FieldTitle::EntryStateSuffix;
    static std::string EntryTitle(int entryNumber);
    static std::string EntryStateTitle(int entryNumber);

    // 1, 2, 4, 8, 16 give their texts; any other value (0, combinations) the unassigned text.
    static std::string StateToString(QuestState state);
    static std::string StateToString(std::int32_t state) { return StateToString(static_cast<QuestState>(state)); }
    // Exact, case-sensitive; anything unknown, blank or absent is Unassigned.
    static QuestState StringToState(OptionalText text);

    // Forgets the observers (their watches go with the dialogue manager); part of the stand-in's reset.
    static void Reset();
};

}  // namespace dialogue
