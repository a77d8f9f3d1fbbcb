/*
 * Performs a fixed series of optional actions when its event fires, from quest state and Lua
 * through alerts and messages to a bark and a conversation. TryStart blocks re-entry and tests the
 * condition before DoActions runs the series. DoBark falls back to the passed actor as listener,
 * and DoConversation falls back to it as the conversation's actor. barkHistory is handed to both
 * bark paths, and the record and apply methods copy its index to and from the barker's actor
 * field.
 */
#include "dialogue/quests/DialogueRuleTrigger.h"

#include "dialogue/core/database/LocalizedTextTable.h"
#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/tools/Tools.h"
#include "dialogue/quests/BarkController.h"
#include "dialogue/quests/BarkStarter.h"
#include "dialogue/quests/OverrideActorName.h"
#include "dialogue/quests/PersistentDataManager.h"
#include "dialogue/sequencer/Sequencer.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/text/StringFormat.h"

namespace dialogue {

void DialogueRuleTrigger::Describe(
    engine::reflection::ClassBuilder<DialogueRuleTrigger, DialogueEventTrigger<DialogueEventTriggerBase>>& c) {
    c.field("conversation", &DialogueRuleTrigger::conversation);
    c.field("barkConversation", &DialogueRuleTrigger::barkConversation);
    c.field("sequence", &DialogueRuleTrigger::sequence);
    c.field("questName", &DialogueRuleTrigger::questName);
    c.field("luaCode", &DialogueRuleTrigger::luaCode);
    c.field("alertMessage", &DialogueRuleTrigger::alertMessage);
    c.method(PersistentDataManager::RecordMessage, &DialogueRuleTrigger::OnRecordPersistentData);
    c.method(PersistentDataManager::ApplyMessage, &DialogueRuleTrigger::OnApplyPersistentData);
}

void DialogueRuleTrigger::Awake() {
    DialogueEventTrigger::Awake();
    barkHistory = std::make_shared<BarkHistory>(barkOrder);
    sequencer_ = nullptr;
}

void DialogueRuleTrigger::OnEnable() {
    PersistentDataManager::RegisterPersistentData(gameObject());
    DialogueEventTrigger::OnEnable();
}

void DialogueRuleTrigger::OnDisable() {
    PersistentDataManager::UnregisterPersistentData(gameObject());
    // The base call may fire a trigger set to OnDisable, so those actions run after the object has
    // been unregistered.
    DialogueEventTrigger::OnDisable();
}

// Recording and applying both look the index up under this name, so a barker whose name changes in
// between would not find its saved value.
std::string DialogueRuleTrigger::GetBarkerName() { return OverrideActorName::GetDatabaseName(GetBarker()); }

void DialogueRuleTrigger::ResetBarkHistory() {
    if (barkHistory) barkHistory->Reset();
}

void DialogueRuleTrigger::TryStart(engine::Transform* actor, engine::Transform* interactor) {
    // The flag stays set through the whole series, so an action that fires this trigger again
    // meanwhile is dropped, not queued.
    TriggerBusyGuard guard(isBusy_);
    if (!guard) return;
    // Only the condition looks at the interactor; the actions below work with the actor.
    if (condition && !condition->IsTrue(interactor)) return;
    DoActions(actor);
}

void DialogueRuleTrigger::DoActions(engine::Transform* actor) {
    if (DialogueDebug::LogInfo())
        engine::Debug::Log(engine::StringFormat::Format(ActionsInfo, LogPrefix, gameObject()->name()), this);
    // Quest changes come first, so the Lua code and the conversation further down start from the
    // new state. The quest and its entry have separate switches, and either can be set alone.
    if (!Tools::IsBlank(questName)) {
        if (setQuestState) QuestLog::SetQuestState(questName, questState);
        if (setQuestEntryState) QuestLog::SetQuestEntryState(questName, questEntryNumber, questEntryState);
    }
    if (!Tools::IsBlank(luaCode)) Lua::Run(luaCode, DialogueDebug::LogInfo());
    if (!Tools::IsBlank(sequence))
        DialogueManager::PlaySequence(sequence, sequenceSpeaker ? sequenceSpeaker.get() : transform(),
                                      sequenceListener ? sequenceListener.get() : actor);
    if (!Tools::IsBlank(alertMessage)) {
        const std::string text =
            textTable && textTable->ContainsField(alertMessage) ? textTable->Item(alertMessage) : alertMessage;
        // Zero stands for no duration of its own: 0 takes the call without a duration, while 5 is
        // passed on as 5.
        if (Tools::ApproximatelyZero(alertDuration))
            DialogueManager::ShowAlert(text);
        else
            DialogueManager::ShowAlert(text, alertDuration);
    }
    // A receiver may alter sendMessages while handling a message; looping over a copy keeps the
    // iterators valid.
    const std::vector<ConditionObserver::SendMessageAction> messages = sendMessages;
    for (const auto& action : messages) action.Send();
    // The bark goes before the conversation, since a conversation already started would make
    // DoBark refuse unless allowBarksDuringConversations is set.
    if (!Tools::IsBlank(barkConversation)) DoBark(actor);
    if (!Tools::IsBlank(conversation)) DoConversation(actor);
    DialogueManager::SendUpdateTracker();
    // Reached even when the bark or the conversation was declined, so once counts the run of the
    // series, not its success.
    DestroyIfOnce();
}

void DialogueRuleTrigger::DoBark(engine::Transform* actor) {
    engine::Transform* speaker = GetBarker();
    engine::Transform* listener = barkTarget ? barkTarget.get() : actor;
    if (DialogueManager::IsConversationActive() && !allowBarksDuringConversations) {
        if (DialogueDebug::LogWarnings())
            engine::Debug::LogWarning(
                engine::StringFormat::Format(BarkDuringConversationWarning, LogPrefix, gameObject()->name()), speaker);
    } else if (cacheBarkLines) {
        cache_.BarkCachedLine(*this, barkConversation, speaker, listener, barkHistory);
    } else {
        DialogueManager::Bark(barkConversation, speaker, listener, barkHistory);
        sequencer_ = BarkController::LastSequencer();
    }
}

void DialogueRuleTrigger::DoConversation(engine::Transform* actor) {
    engine::Transform* who = conversationActor ? conversationActor.get() : actor;
    engine::Transform* other = conversationConversant ? conversationConversant.get() : transform();
    const bool noValidEntry = skipIfNoValidEntries && !DialogueManager::ConversationHasValidEntry(conversation, who, other);
    // With exclusive false, an active conversation does not hold the request back here; it is
    // passed on to StartConversation.
    if (noValidEntry || (exclusive && DialogueManager::IsConversationActive())) {
        if (DialogueDebug::LogInfo())
            engine::Debug::Log(
                engine::StringFormat::Format(ConversationSkippedInfo, LogPrefix, gameObject()->name(), conversation), this);
        return;
    }
    DialogueManager::StartConversation(conversation, who, other);
}

void DialogueRuleTrigger::OnRecordPersistentData() {
    // A disabled trigger, or one without a bark conversation, leaves the barker's stored index as
    // it is.
    if (!enabled() || Tools::IsBlank(barkConversation) || !barkHistory) return;
    // The index is written as a double and read back with AsInt, so 3 is stored as 3.0 and returns
    // as 3.
    DialogueLua::SetActorField(GetBarkerName(), BarkStarter::BarkIndexField, static_cast<double>(barkHistory->index));
}

void DialogueRuleTrigger::OnApplyPersistentData() {
    if (!enabled() || Tools::IsBlank(barkConversation)) return;
    // Without a history there would be nowhere to put the loaded index, so one is created first.
    if (!barkHistory) barkHistory = std::make_shared<BarkHistory>(barkOrder);
    barkHistory->index = DialogueLua::GetActorField(GetBarkerName(), BarkStarter::BarkIndexField).AsInt();
}

}  // namespace dialogue
