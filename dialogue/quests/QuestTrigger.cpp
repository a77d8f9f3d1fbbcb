/*
 * Applies a quest change when its trigger event fires. TryStart filters by busy flag, condition
 * and quest name, then DoQuestAction carries out the configured effects in a fixed order, each
 * skipped when its flag is off or its text is empty.
 */
#include "dialogue/quests/QuestTrigger.h"

#include "dialogue/core/database/LocalizedTextTable.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/quests/LuaTrigger.h"
#include "engine/log/Debug.h"
#include "engine/text/StringFormat.h"

namespace dialogue {

void QuestTrigger::Describe(
    engine::reflection::ClassBuilder<QuestTrigger, DialogueEventTrigger<DialogueEventTriggerBase>>& c) {
    c.field("questName", &QuestTrigger::questName);
    c.field("setQuestState", &QuestTrigger::setQuestState);
    c.field("setQuestEntryState", &QuestTrigger::setQuestEntryState);
    c.field("questEntryNumber", &QuestTrigger::questEntryNumber);
    c.field("luaCode", &QuestTrigger::luaCode);
    c.field("alertMessage", &QuestTrigger::alertMessage);
}

void QuestTrigger::TryStart(engine::Transform* actor) {
    // Held until TryStart returns, so it also covers the Lua code and messages run by
    // DoQuestAction, which could fire this trigger again.
    TriggerBusyGuard guard(isBusy);
    if (!guard) return;
    // An absent condition lets every actor through. This return and the next come before
    // DestroyIfOnce, so a rejected attempt does not use up a once-only trigger.
    if (condition && !condition->IsTrue(actor)) return;
    if (questName.empty()) return;
    DoQuestAction();
}

void QuestTrigger::DoQuestAction() {
    if (DialogueDebug::LogInfo())
        engine::Debug::Log(
            engine::StringFormat::Format(ActionMessage, LogPrefix, questName, QuestLog::StateToString(questState)));
    if (setQuestState) QuestLog::SetQuestState(questName, questState);
    // Independent of the flag above: an entry can change while the quest keeps its state.
    if (setQuestEntryState) QuestLog::SetQuestEntryState(questName, questEntryNumber, questEntryState);
    if (!luaCode.empty()) LuaTrigger::RunLuaCode(luaCode);
    if (!alertMessage.empty()) {
        LocalizedTextTable* table = localizedTextTable.get();
        // The alert doubles as a table key; without a table or a matching field it is shown as
        // written.
        DialogueManager::ShowAlert(table && table->ContainsField(alertMessage) ? (*table)[alertMessage] : alertMessage);
    }
    for (const SendMessageAction& action : sendMessages)
        if (action.gameObject && !action.message.empty())
            action.gameObject->SendMessage(action.message, engine::reflection::Value(action.parameter),
                                           engine::SendMessageOptions::DontRequireReceiver);
    // Comes after the states, Lua and messages, so an open quest log rebuilds from their results.
    DialogueManager::SendUpdateTracker();
    DestroyIfOnce();
}

}  // namespace dialogue
