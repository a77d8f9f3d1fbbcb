/*
 * Reads and writes quest facts as fields of records in the Lua Item table, so a getter here asks
 * Lua again on each call and nothing is cached. State changes are checked against the table,
 * stored as text, then announced through the dialogue manager. The lists walk the whole table,
 * filter by state mask and sort on request. Observers turn a quest or entry into a Lua expression
 * that the dialogue manager watches, and translate the changed text back into a QuestState for the
 * handler. The observers and the read counter share one lazily created state object, which Reset
 * empties.
 */
#include "dialogue/quests/QuestLog.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/lua/ExpressionTools.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "engine/core/GameObject.h"
#include "dialogue/core/tools/Tools.h"
#include "engine/log/Debug.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/text/StringCompare.h"
#include "engine/text/StringFormat.h"
#include "lua/values/LuaError.h"
#include "lua/values/LuaTable.h"

namespace dialogue {

// Getters, setters and watch expressions for entries take their field titles from here and from
// EntryStateTitle, so they agree on one spelling. Entry 3 is the prefix followed by "3", and its
// state is that same title with the suffix added.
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

// Not a strict inverse of StateToString: "completed" reads as Success, which is written back as
// "success".
QuestState QuestLog::StringToState(OptionalText text) {
    if (!text) return QuestState::Unassigned;
    if (*text == ActiveStateText) return QuestState::Active;
    if (*text == SuccessStateText || *text == CompletedStateText) return QuestState::Success;
    if (*text == FailureStateText) return QuestState::Failure;
    if (*text == AbandonedStateText) return QuestState::Abandoned;
    return QuestState::Unassigned;
}

namespace {

// Truncated toward zero; what no int can hold reads as 0.
int EntryNumber(double n) {
    // Casting a double outside int's range is undefined behaviour, so the test has to come before
    // the cast; isfinite also catches NaN, which would pass both comparisons. 2.9 gives 2, -1.5
    // gives -1 and 1e12 gives 0.
    if (!std::isfinite(n) || n >= static_cast<double>(std::numeric_limits<int>::max()) ||
        n <= static_cast<double>(std::numeric_limits<int>::min()))
        return 0;
    return static_cast<int>(n);
}

struct QuestLogState {
    std::vector<std::unique_ptr<QuestWatchItem>> watchItems;
    std::uint64_t listFieldReads = 0;
};

// Created on first use. The second static exists for its side effect: its initializer runs once,
// so Reset is registered once however often this is called.
QuestLogState& State() {
    static QuestLogState state;
    static const bool registered = (engine::detail::FrameHooks::AddReset(&QuestLog::Reset), true);
    (void)registered;
    return state;
}

// A nil field becomes empty text here, before AsString can give it a textual form that callers
// might take for content.
std::string RawText(const Lua::Result& result) { return result.luaValue.IsNil() ? std::string() : result.AsString(); }

// These wrappers give each Lua function one plain signature. SetQuestState and SetQuestEntryState
// are overloaded in QuestLog, so their bare names would not pick out one function for
// GetMethodInfo. Entry numbers stay doubles until QuestLog truncates them.
std::string LuaGetQuestStateText(const std::optional<std::string>& quest) { return QuestLog::GetQuestStateText(quest); }
std::string LuaGetQuestEntryStateText(const std::optional<std::string>& quest, double n) {
    return QuestLog::GetQuestEntryStateText(quest, n);
}
void LuaSetQuestState(const std::optional<std::string>& quest, const std::optional<std::string>& state) {
    QuestLog::SetQuestState(quest, state);
}
void LuaSetQuestEntryState(const std::optional<std::string>& quest, double n, const std::optional<std::string>& state) {
    QuestLog::SetQuestEntryState(quest, n, state);
}

}  // namespace

QuestState QuestLog::GetQuestState(OptionalText questName) { return StringToState(GetQuestStateText(questName)); }

std::string QuestLog::GetQuestStateText(OptionalText questName) {
    return RawText(DialogueLua::GetQuestField(questName, StateTitle));
}

// The text is stored as given, without a check against the known states: "foo" is kept word for
// word but reads back as Unassigned. An absent text is stored as an empty string.
void QuestLog::SetQuestState(OptionalText questName, OptionalText stateText) {
    if (!DialogueLua::DoesTableElementExist(DialogueLua::ItemTable, questName)) {
        if (DialogueDebug::LogWarnings())
            engine::Debug::LogWarning(engine::StringFormat::Format(MissingQuestWarning, LogPrefix,
                                                                   std::string(questName.value_or("")),
                                                                   std::string(stateText.value_or(""))));
        return;
    }
    // Written before both notifications, so a tracker or receiver that reads the state back sees
    // the new value.
    DialogueLua::SetQuestField(questName, StateTitle, std::string(stateText.value_or("")));
    DialogueManager::SendUpdateTracker();
    BroadcastFromDialogueManager(QuestStateChangedMessage, engine::reflection::Value(std::string(questName.value_or(""))));
}

QuestState QuestLog::GetQuestEntryState(OptionalText questName, int entryNumber) {
    return StringToState(GetQuestEntryStateText(questName, entryNumber));
}

std::string QuestLog::GetQuestEntryStateText(OptionalText questName, double entryNumber) {
    return RawText(DialogueLua::GetQuestField(questName, EntryStateTitle(EntryNumber(entryNumber))));
}

// Shares the existence check with SetQuestState, but the entry itself is not checked: setting
// entry 7 of a quest with three entries writes that field and leaves the count alone.
void QuestLog::SetQuestEntryState(OptionalText questName, double entryNumber, OptionalText stateText) {
    const int n = EntryNumber(entryNumber);
    const std::string name(questName.value_or(""));
    if (!DialogueLua::DoesTableElementExist(DialogueLua::ItemTable, questName)) {
        if (DialogueDebug::LogWarnings())
            engine::Debug::LogWarning(engine::StringFormat::Format(MissingQuestEntryWarning, LogPrefix, name, n,
                                                                   std::string(stateText.value_or(""))));
        return;
    }
    DialogueLua::SetQuestField(questName, EntryStateTitle(n), std::string(stateText.value_or("")));
    // Receivers that listen only for quest changes hear of entry changes too, as this goes out
    // before the entry's own message. The tracker update comes last here, while SetQuestState
    // sends it before its broadcast.
    BroadcastFromDialogueManager(QuestStateChangedMessage, engine::reflection::Value(name));
    BroadcastFromDialogueManager(QuestEntryStateChangedMessage, engine::reflection::Value(QuestEntryArgs(name, n)));
    DialogueManager::SendUpdateTracker();
}

void QuestLog::RegisterLuaFunctions() {
    // Scripts call these functions by the literal names, so renaming one here breaks those scripts
    // although the C++ still builds.
    Lua::RegisterFunction("GetQuestStateText", {}, ExpressionTools::GetMethodInfo(&LuaGetQuestStateText));
    Lua::RegisterFunction("GetQuestEntryStateText", {}, ExpressionTools::GetMethodInfo(&LuaGetQuestEntryStateText));
    Lua::RegisterFunction("SetQuestState", {}, ExpressionTools::GetMethodInfo(&LuaSetQuestState));
    Lua::RegisterFunction("SetQuestEntryState", {}, ExpressionTools::GetMethodInfo(&LuaSetQuestEntryState));
}


// With no dialogue manager the message is dropped; a field written beforehand stays written.
void QuestLog::BroadcastFromDialogueManager(std::string_view message, const engine::reflection::Value& argument) {
    if (DialogueManagerController* manager = DialogueManager::Instance())
        manager->gameObject()->BroadcastMessage(message, argument, engine::SendMessageOptions::DontRequireReceiver);
}

bool QuestLog::IsQuestDone(OptionalText questName) {
    const QuestState state = GetQuestState(questName);
    return state == QuestState::Success || state == QuestState::Failure;
}

// GetQuestState yields exactly one flag, so having no bit outside the mask means being in it. For
// Success | Failure (12), Success passes since 4 & ~12 is 0, and Active fails since 2 & ~12 is 2.
// Text that names no state counts as Unassigned, so a mask with that flag also takes quests whose
// state is blank or unknown.
bool QuestLog::IsQuestInStateMask(OptionalText questName, QuestState mask) {
    const auto state = static_cast<std::int32_t>(GetQuestState(questName));
    return mask != static_cast<QuestState>(0) && (state & ~static_cast<std::int32_t>(mask)) == 0;
}

// ---- texts ----

namespace {

std::string LocalizedText(OptionalText questName, std::string_view title) {
    return RawText(DialogueLua::GetLocalizedQuestField(questName, title));
}


bool PlainBool(OptionalText questName, std::string_view title) {
    return DialogueLua::GetQuestField(questName, title).AsBool();
}

std::string TextOrEmpty(OptionalText text) { return std::string(text.value_or("")); }

}  // namespace

std::string QuestLog::GetQuestTitle(OptionalText questName) {
    std::string title = LocalizedText(questName, DisplayNameTitle);
    return Tools::IsBlank(title) ? LocalizedText(questName, NameTitle) : title;
}

// Only finished quests have a text of their own. Active, Unassigned and Abandoned go straight to
// the general description, and a finished quest falls back to it when its special text is missing.
std::optional<std::string> QuestLog::GetQuestDescription(OptionalText questName) {
    const QuestState state = GetQuestState(questName);
    if (state == QuestState::Failure || state == QuestState::Success)
        if (std::optional<std::string> special = GetQuestDescription(questName, state)) return special;
    return GetQuestDescription(questName, QuestState::Active);
}

std::optional<std::string> QuestLog::GetQuestDescription(OptionalText questName, QuestState state) {
    std::string text = LocalizedText(questName, GetDescriptionFieldName(state));
    // The lookup can hand back nil as text rather than as a nil value, so that spelling is treated
    // as absent along with blank text.
    if (Tools::IsBlank(text) || text == lua::LuaNil::Nil.ToString()) return std::nullopt;
    return text;
}

// Writes the plain field, whereas the getter reads through the localized lookup; SetQuestEntry and
// SetQuestAbandonSequence write the localized field instead.
void QuestLog::SetQuestDescription(OptionalText questName, QuestState state, OptionalText description) {
    DialogueLua::SetQuestField(questName, GetDescriptionFieldName(state), TextOrEmpty(description));
}

std::string_view QuestLog::GetDescriptionFieldName(QuestState state) {
    switch (state) {
        case QuestState::Success: return SuccessDescriptionTitle;
        case QuestState::Failure: return FailureDescriptionTitle;
        default: return DescriptionTitle;
    }
}

std::string QuestLog::GetQuestAbandonSequence(OptionalText questName) {
    return LocalizedText(questName, AbandonSequenceTitle);
}

void QuestLog::SetQuestAbandonSequence(OptionalText questName, OptionalText sequence) {
    DialogueLua::SetLocalizedQuestField(questName, AbandonSequenceTitle, TextOrEmpty(sequence));
}

std::string QuestLog::GetQuestGroup(OptionalText questName) { return LocalizedText(questName, GroupTitle); }

// ---- entries ----

int QuestLog::GetQuestEntryCount(OptionalText questName) {
    return DialogueLua::GetQuestField(questName, EntryCountTitle).AsInt();
}

// Numbers the new entry from the stored count: with a count of 2, the count becomes 3 and the text
// and state go to the titles of entry 3. The count must therefore match the entries present, since
// one that is too low makes this overwrite an existing entry.
void QuestLog::AddQuestEntry(OptionalText questName, OptionalText description) {
    const int n = GetQuestEntryCount(questName) + 1;
    DialogueLua::SetQuestField(questName, EntryCountTitle, static_cast<double>(n));
    DialogueLua::SetQuestField(questName, EntryTitle(n), TextOrEmpty(description));
    DialogueLua::SetQuestField(questName, EntryStateTitle(n), std::string(UnassignedStateText));
}

std::string QuestLog::GetQuestEntry(OptionalText questName, int entryNumber) {
    return LocalizedText(questName, EntryTitle(entryNumber));
}

void QuestLog::SetQuestEntry(OptionalText questName, int entryNumber, OptionalText description) {
    DialogueLua::SetLocalizedQuestField(questName, EntryTitle(entryNumber), TextOrEmpty(description));
}

std::string QuestLog::GetEntryFieldName(int entryNumber) { return DialogueLua::StringToTableIndex(EntryTitle(entryNumber)); }

// WatchExpression uses this key, so it has to be the one that writes through EntryStateTitle end
// up at; otherwise entry observers would watch a field nobody changes.
std::string QuestLog::GetEntryStateFieldName(int entryNumber) {
    return DialogueLua::StringToTableIndex(EntryStateTitle(entryNumber));
}

// ---- tracking ----

bool QuestLog::IsQuestTrackingAvailable(OptionalText questName) { return PlainBool(questName, TrackableTitle); }

void QuestLog::SetQuestTrackingAvailable(OptionalText questName, bool value) {
    DialogueLua::SetQuestField(questName, TrackableTitle, value);
    DialogueManager::SendUpdateTracker();
}

// Both flags must be set. A quest whose Track flag is still on reads as not tracked once tracking
// is made unavailable, and as tracked again when it is made available.
bool QuestLog::IsQuestTrackingEnabled(OptionalText questName) {
    return IsQuestTrackingAvailable(questName) && PlainBool(questName, TrackTitle);
}

void QuestLog::SetQuestTracking(OptionalText questName, bool value) {
    // Without this step IsQuestTrackingEnabled would go on returning false after tracking was
    // turned on. Turning tracking off leaves availability as it is.
    if (value && !IsQuestTrackingAvailable(questName)) SetQuestTrackingAvailable(questName, true);
    DialogueLua::SetQuestField(questName, TrackTitle, value);
    DialogueManager::SendUpdateTracker();
}

bool QuestLog::IsQuestAbandonable(OptionalText questName) { return PlainBool(questName, AbandonableTitle); }

// ---- creating and deleting ----

namespace {

// Null when Item does not hold a table, so callers must test the result: WriteQuest throws,
// DeleteQuest does nothing more.
lua::LuaTable* ItemTable() {
    DialogueLua::DoesTableElementExist(DialogueLua::ItemTable, "");  // sets the tables up for this environment
    return Lua::Environment().GetValue(DialogueLua::ItemTable).AsTable();
}

// Common body of the AddQuest overloads. The two pointers tell "not given" from "given but
// absent": a null pointer leaves the field out of the record, while a pointer to an absent text
// writes an empty string. Neither a broadcast nor a tracker update is sent from here.
void WriteQuest(OptionalText questName, OptionalText description, const OptionalText* successDescription,
                const OptionalText* failureDescription, QuestState state) {
    if (Tools::IsBlank(questName)) return;
    const std::string stateText = QuestLog::StateToString(state);
    if (DialogueDebug::LogInfo())
        engine::Debug::Log(engine::StringFormat::Format(QuestLog::AddQuestMessage, LogPrefix, TextOrEmpty(questName),
                                                        stateText));
    lua::LuaTable* items = ItemTable();
    if (!items) throw lua::LuaError(std::string(DialogueLua::MissingTableError) + std::string(DialogueLua::ItemTable));
    // Puts an empty record under the quest's key before any field is written, so an existing quest
    // of that name loses its entries, tracking flags and everything else it held. Done after the
    // field writes, it would discard them.
    items->SetEntry(lua::LuaValue::FromString(DialogueLua::StringToTableIndex(questName)),
                    lua::LuaValue::From(lua::LuaTable::Make()));
    // The record's key is a converted form of the name, so the name as given is kept in a field;
    // the lists read it from there.
    DialogueLua::SetQuestField(questName, QuestLog::NameTitle, TextOrEmpty(questName));
    DialogueLua::SetQuestField(questName, QuestLog::DescriptionTitle, TextOrEmpty(description));
    if (successDescription)
        DialogueLua::SetQuestField(questName, QuestLog::SuccessDescriptionTitle, TextOrEmpty(*successDescription));
    if (failureDescription)
        DialogueLua::SetQuestField(questName, QuestLog::FailureDescriptionTitle, TextOrEmpty(*failureDescription));
    DialogueLua::SetQuestField(questName, QuestLog::StateTitle, stateText);
}

}  // namespace

void QuestLog::AddQuest(OptionalText questName, OptionalText description, OptionalText successDescription,
                        OptionalText failureDescription, QuestState state) {
    WriteQuest(questName, description, &successDescription, &failureDescription, state);
}

void QuestLog::AddQuest(OptionalText questName, OptionalText description, QuestState state) {
    WriteQuest(questName, description, nullptr, nullptr, state);
}

void QuestLog::DeleteQuest(OptionalText questName) {
    if (Tools::IsBlank(questName)) return;
    if (DialogueDebug::LogInfo())
        engine::Debug::Log(engine::StringFormat::Format(DeleteQuestMessage, LogPrefix, TextOrEmpty(questName)));
    if (lua::LuaTable* items = ItemTable()) {
        // The key needs the same conversion as in WriteQuest, or the record would not be found.
        items->RemoveEntry(lua::LuaValue::FromString(DialogueLua::StringToTableIndex(questName)));
        // The record is removed directly from the table, not by running Lua code, so the invoked
        // flag is set by hand.
        Lua::setWasInvoked(true);
    }
}

// ---- lists ----

namespace {

struct QuestRow {
    std::string name;
    std::string group;
};

// Nil and absent values both read as empty text, and values that are not strings are converted, so
// a numeric name or group still gives usable text. The read is counted even when the field is
// missing.
std::string FieldText(lua::LuaTable& record, std::string_view key) {
    ++State().listFieldReads;
    const lua::LuaValue value = record.GetValue(key);
    if (value.IsNil() || value.IsAbsent()) return {};
    return value.IsString() ? value.Text() : value.ToString();
}

// Accepts the flag as a boolean or as text. A record without the flag, or with a value of another
// type, is taken for a quest.
bool IsItemRecord(lua::LuaTable& record) {
    static const std::string key = DialogueLua::StringToTableIndex(QuestLog::IsItemTitle);
    ++State().listFieldReads;
    const lua::LuaValue value = record.GetValue(key);
    if (value.IsBoolean()) return value.BoolValue();
    return value.IsString() && Tools::StringToBool(value.Text());
}

// Calls visit(row) for every quest record of Item in the table's own order.
template <class Visit>
void WalkQuests(bool readGroup, Visit&& visit) {
    // A result that is not a table ends the walk with a warning, so the lists come back empty
    // instead of failing.
    const Lua::Result result = Lua::Run("return Item");
    lua::LuaTable* items = result.luaValue.AsTable();
    if (!items) {
        if (DialogueDebug::LogWarnings())
            engine::Debug::LogWarning(engine::StringFormat::Format(QuestLog::UnreadableQuestTableWarning, LogPrefix));
        return;
    }
    static const std::string nameKey = DialogueLua::StringToTableIndex(QuestLog::NameTitle);
    static const std::string groupKey = DialogueLua::StringToTableIndex(QuestLog::GroupTitle);
    // Values in Item that are not tables are skipped silently. The group costs a further field
    // read per record, so it is fetched only for callers that use it.
    auto one = [&](const lua::LuaValue& value) {
        lua::LuaTable* record = value.AsTable();
        if (!record) return;
        QuestRow row;
        row.name = FieldText(*record, nameKey);
        if (readGroup) row.group = FieldText(*record, groupKey);
        // Plain items are dropped before the visit, so an item without a name never causes the
        // nameless quest warning.
        if (IsItemRecord(*record)) return;
        visit(row);
    };
    // Copies first: a visit reads Lua, which must not see the table change under the walk.
    const std::vector<lua::LuaValue> list(items->ListPart().begin(), items->ListPart().end());
    const std::vector<std::pair<lua::LuaValue, lua::LuaValue>> hash = items->HashPart();
    // Unsorted lists get their order from here: the list part first, then the hash part.
    for (const lua::LuaValue& value : list) one(value);
    for (const auto& entry : hash) one(entry.second);
}

// Looks the state up again by name instead of taking it from the row's record, so the answer is
// that of the record the name's key leads to. It counts as one more field read.
bool InMask(const std::string& name, QuestState mask) {
    ++State().listFieldReads;
    return QuestLog::IsQuestInStateMask(name, mask);
}

void WarnNameless() {
    if (DialogueDebug::LogWarnings())
        engine::Debug::LogWarning(engine::StringFormat::Format(QuestLog::NamelessQuestWarning, LogPrefix));
}

// Compares by culture, not by character codes. Names that compare equal keep their table order,
// because the callers use a stable sort.
bool CultureLess(const std::string& a, const std::string& b) { return engine::StringCompare::Compare(a, b) < 0; }

}  // namespace

std::vector<std::string> QuestLog::GetAllQuestsInGroup(QuestState mask, bool sortByName, OptionalText group) {
    std::vector<std::string> names;
    // An absent group means any group, and the group field is then not read at all. An empty group
    // is a real filter: it selects the quests that have no group.
    WalkQuests(group.has_value(), [&](const QuestRow& row) {
        // Comes before the group and mask tests, so a nameless record is warned about even when it
        // would not have been listed.
        if (Tools::IsBlank(row.name)) {
            WarnNameless();
            return;
        }
        if (group && row.group != *group) return;
        if (InMask(row.name, mask)) names.push_back(row.name);
    });
    if (sortByName) std::stable_sort(names.begin(), names.end(), CultureLess);
    return names;
}

std::vector<std::string> QuestLog::GetAllGroups(QuestState mask, bool sortByName) {
    std::vector<std::string> groups;
    // Keeps the first appearance of each group by exact comparison, so two spellings that differ
    // only in case are both listed. The search is linear in the number of groups found so far.
    WalkQuests(true, [&](const QuestRow& row) {
        if (InMask(row.name, mask) && std::find(groups.begin(), groups.end(), row.group) == groups.end())
            groups.push_back(row.group);
    });
    if (sortByName) std::stable_sort(groups.begin(), groups.end(), CultureLess);
    return groups;
}

std::vector<QuestGroupRecord> QuestLog::GetAllGroupsAndQuests(QuestState mask, bool sortByName) {
    std::vector<QuestGroupRecord> records;
    WalkQuests(true, [&](const QuestRow& row) {
        if (Tools::IsBlank(row.name)) {
            WarnNameless();
            return;
        }
        if (InMask(row.name, mask)) records.emplace_back(row.group, row.name);
    });
    if (sortByName)
        std::stable_sort(records.begin(), records.end(),
                         [](const QuestGroupRecord& a, const QuestGroupRecord& b) { return a.CompareTo(&b) < 0; });
    return records;
}

std::uint64_t QuestLog::ListFieldReads() { return State().listFieldReads; }

int QuestGroupRecord::CompareTo(const QuestGroupRecord* other) const {
    if (!other) return 1;
    // The name decides only when the groups are identical character for character; otherwise the
    // groups alone give the result. Main/B sorts after Main/A, while Main/Z sorts before Side/A.
    if (engine::StringCompare::CompareOrdinal(group, other->group) == 0)
        return engine::StringCompare::Compare(name, other->name);
    return engine::StringCompare::Compare(group, other->group);
}

// The default mask is 0, which no state satisfies, so a condition with a quest name but no chosen
// state is never true.
bool QuestCondition::IsTrue() const { return Tools::IsBlank(questName) || QuestLog::IsQuestInStateMask(questName, questState); }

// ---- observers ----

struct QuestWatchItem::Link {
    // Not owning. The item holds the only lasting shared pointer to its Link and the Lua callback
    // holds a weak one, so the callback can tell when the item has stopped or is gone.
    QuestWatchItem* item = nullptr;
};

namespace {

// For key K and field F the expression is the return prefix followed by (Item["K"] or {})["F"].
// Both parts are escaped so that a quote in a quest name cannot end the string literal early. The
// text also identifies the watch: OnLuaChanged compares it, and StopObserving passes it to remove
// the observer.
std::string WatchExpression(const std::string& questName, int entryNumber) {
    const std::string field = entryNumber == 0 ? DialogueLua::StringToTableIndex(QuestLog::StateTitle)
                                               : QuestLog::GetEntryStateFieldName(entryNumber);
    // A quest not (yet) in Item reads as nil rather than failing at every check.
    return std::string(LuaReturnPrefix) + "(Item[\"" +
           DialogueLua::EscapeLuaString(DialogueLua::StringToTableIndex(questName)) + "\"] or {})[\"" +
           DialogueLua::EscapeLuaString(field) + "\"]";
}

}  // namespace

// Entry 0 stands for the quest's own state, which works because real entries are numbered from 1.
QuestWatchItem::QuestWatchItem(std::string questName, LuaWatchFrequency frequency, QuestChangedDelegate handler)
    : QuestWatchItem(std::move(questName), 0, frequency, std::move(handler)) {}

QuestWatchItem::QuestWatchItem(std::string questName, int entryNumber, LuaWatchFrequency frequency,
                               QuestChangedDelegate handler)
    : questName(std::move(questName)), entryNumber(entryNumber), frequency(frequency), handler(std::move(handler)) {
    // this-> is required: the parameter of the same name has been moved from in the initializer
    // list, so using it would build the expression from an unspecified name. StartObserving needs
    // the finished expression and therefore comes second.
    luaExpression = WatchExpression(this->questName, entryNumber);
    StartObserving();
}

void QuestWatchItem::StartObserving() {
    link = std::make_shared<Link>();
    link->item = this;
    // The lambda captures this weak pointer and not the item. Reset destroys items without calling
    // StopObserving, and a callback that runs after that fails to lock and does nothing; a strong
    // capture would keep the Link alive with a pointer to a destroyed item.
    std::weak_ptr<Link> weak = link;
    callback = LuaChangedDelegate::Lambda(
        [weak](LuaWatchItem& watchItem, const Lua::Result& newValue) {
            if (std::shared_ptr<Link> l = weak.lock(); l && l->item) l->item->OnLuaChanged(watchItem, newValue);
        },
        "QuestWatchItem");
    // The delegate is kept in a member so that StopObserving can pass the same one when it asks
    // for removal.
    DialogueManager::AddLuaObserver(luaExpression, frequency, callback);
}

void QuestWatchItem::OnLuaChanged(LuaWatchItem& watchItem, const Lua::Result& newValue) {
    if (watchItem.LuaExpression() != luaExpression || !handler) return;
    // Text that names no state reaches the handler as Unassigned, for instance when a watched
    // quest is deleted and its field reads as nothing.
    handler(questName, QuestLog::StringToState(newValue.AsString()));
}

void QuestWatchItem::StopObserving() {
    if (DialogueManager::HasInstance()) DialogueManager::RemoveLuaObserver(luaExpression, frequency, callback);
    // Done even when there is no manager left to unregister from, so a copy of the callback held
    // elsewhere finds null. Calling StopObserving twice does no harm to the link.
    if (link) link->item = nullptr;
}

void QuestLog::AddQuestStateObserver(OptionalText questName, LuaWatchFrequency frequency,
                                     const QuestChangedDelegate& handler) {
    // Each item is allocated on its own because its Link stores its address; growing the vector
    // moves only the owning pointers. Duplicates are not filtered, so adding the same observer
    // twice makes two items, and one removal call drops both.
    State().watchItems.push_back(std::make_unique<QuestWatchItem>(TextOrEmpty(questName), frequency, handler));
}

void QuestLog::AddQuestStateObserver(OptionalText questName, int entryNumber, LuaWatchFrequency frequency,
                                     const QuestChangedDelegate& handler) {
    State().watchItems.push_back(
        std::make_unique<QuestWatchItem>(TextOrEmpty(questName), entryNumber, frequency, handler));
}

namespace {

// Stops every matching item, then erases them. The item has no destructor that unregisters it, so
// erasing alone would leave the Lua observer with the manager. The predicate runs twice per item
// and must give the same answer both times; the fields the callers compare are not changed by
// StopObserving.
template <class Match>
void RemoveObservers(Match&& match) {
    auto& items = State().watchItems;
    for (auto& item : items)
        if (match(*item)) item->StopObserving();
    std::erase_if(items, [&](const std::unique_ptr<QuestWatchItem>& item) { return match(*item); });
}

}  // namespace

void QuestLog::RemoveQuestStateObserver(OptionalText questName, LuaWatchFrequency frequency,
                                        const QuestChangedDelegate& handler) {
    const std::string name = TextOrEmpty(questName);
    RemoveObservers([&](const QuestWatchItem& item) {
        return item.questName == name && item.frequency == frequency && item.handler == handler;
    });
}

// Unlike the overload without an entry number, this also matches the entry, so passing 0 removes
// only observers of the quest's own state.
void QuestLog::RemoveQuestStateObserver(OptionalText questName, int entryNumber, LuaWatchFrequency frequency,
                                        const QuestChangedDelegate& handler) {
    const std::string name = TextOrEmpty(questName);
    RemoveObservers([&](const QuestWatchItem& item) {
        return item.questName == name && item.entryNumber == entryNumber && item.frequency == frequency &&
               item.handler == handler;
    });
}

void QuestLog::RemoveAllQuestStateObservers() {
    auto& items = State().watchItems;
    for (auto& item : items) item->StopObserving();
    items.clear();
}

// A reference to the live list: adding or removing observers changes it and can invalidate
// iterators held by the caller.
const std::vector<std::unique_ptr<QuestWatchItem>>& QuestLog::QuestWatchItems() { return State().watchItems; }

void QuestLog::Reset() {
    QuestLogState& state = State();
    // Clears without StopObserving, so no call is made to the dialogue manager. Destroying the
    // items also ends their Links, which silences callbacks that are still registered.
    state.watchItems.clear();
    state.listFieldReads = 0;
}

}  // namespace dialogue
