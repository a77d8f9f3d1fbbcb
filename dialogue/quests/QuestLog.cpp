#include "dialogue/quests/QuestLog.h"

#include <cmath>
#include <limits>
#include <optional>

#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/lua/ExpressionTools.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/text/StringFormat.h"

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

namespace {

// Truncated toward zero; what no int can hold reads as 0.
int EntryNumber(double n) {
    if (!std::isfinite(n) || n >= static_cast<double>(std::numeric_limits<int>::max()) ||
        n <= static_cast<double>(std::numeric_limits<int>::min()))
        return 0;
    return static_cast<int>(n);
}

void BroadcastFromManager(std::string_view message, const engine::reflection::Value& argument) {
    if (DialogueManagerController* manager = DialogueManager::Instance())
        manager->gameObject()->BroadcastMessage(message, argument, engine::SendMessageOptions::DontRequireReceiver);
}

std::string RawText(const Lua::Result& result) { return result.luaValue.IsNil() ? std::string() : result.AsString(); }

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

void QuestLog::SetQuestState(OptionalText questName, OptionalText stateText) {
    if (!DialogueLua::DoesTableElementExist(DialogueLua::ItemTable, questName)) {
        if (DialogueDebug::LogWarnings())
            engine::Debug::LogWarning(engine::StringFormat::Format(MissingQuestWarning, LogPrefix,
                                                                   std::string(questName.value_or("")),
                                                                   std::string(stateText.value_or(""))));
        return;
    }
    DialogueLua::SetQuestField(questName, StateTitle, std::string(stateText.value_or("")));
    DialogueManager::SendUpdateTracker();
    BroadcastFromManager(QuestStateChangedMessage, engine::reflection::Value(std::string(questName.value_or(""))));
}

QuestState QuestLog::GetQuestEntryState(OptionalText questName, int entryNumber) {
    return StringToState(GetQuestEntryStateText(questName, entryNumber));
}

std::string QuestLog::GetQuestEntryStateText(OptionalText questName, double entryNumber) {
    return RawText(DialogueLua::GetQuestField(questName, EntryStateTitle(EntryNumber(entryNumber))));
}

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
    BroadcastFromManager(QuestStateChangedMessage, engine::reflection::Value(name));
    BroadcastFromManager(QuestEntryStateChangedMessage, engine::reflection::Value(QuestEntryArgs(name, n)));
    DialogueManager::SendUpdateTracker();
}

void QuestLog::RegisterLuaFunctions() {
    Lua::RegisterFunction("GetQuestStateText", {}, ExpressionTools::GetMethodInfo(&LuaGetQuestStateText));
    Lua::RegisterFunction("GetQuestEntryStateText", {}, ExpressionTools::GetMethodInfo(&LuaGetQuestEntryStateText));
    Lua::RegisterFunction("SetQuestState", {}, ExpressionTools::GetMethodInfo(&LuaSetQuestState));
    Lua::RegisterFunction("SetQuestEntryState", {}, ExpressionTools::GetMethodInfo(&LuaSetQuestEntryState));
}

}  // namespace dialogue
