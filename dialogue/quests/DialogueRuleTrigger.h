#pragma once
// The general-purpose trigger: when its event happens and its condition holds, it runs, in this
// order, a quest and quest-entry state, Lua, a sequence, an alert, messages, a bark and a
// conversation, then updates the quest tracker. Its bark position is kept in the barker's actor
// record (BarkIndex), under the name the character's state is saved under.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogue/quests/BarkHistory.h"
#include "dialogue/quests/BarkLineCache.h"
#include "dialogue/quests/Condition.h"
#include "dialogue/quests/ConditionObserver.h"
#include "dialogue/quests/DialogueEventTriggerBase.h"
#include "dialogue/quests/QuestLog.h"

namespace dialogue {

class LocalizedTextTable;
class Sequencer;

class DialogueRuleTrigger : public DialogueEventTrigger<DialogueEventTriggerBase> {
public:
    static void Describe(
        engine::reflection::ClassBuilder<DialogueRuleTrigger, DialogueEventTrigger<DialogueEventTriggerBase>>& c);

    static constexpr std::string_view ActionsInfo = "{0} Dialogue rule trigger on {1} runs its actions.";
    static constexpr std::string_view BarkDuringConversationWarning =
        "{0} Dialogue rule trigger on {1} can't bark: a conversation is active and barks are not allowed during conversations.";
    static constexpr std::string_view ConversationSkippedInfo =
        "{0} Dialogue rule trigger on {1} skips conversation '{2}'.";

    // none: no test.
    std::optional<Condition> condition = Condition();
    bool exclusive = false;
    std::string conversation;
    engine::Ref<engine::Transform> conversationConversant;
    engine::Ref<engine::Transform> conversationActor;
    bool skipIfNoValidEntries = false;
    std::string barkConversation;
    engine::Ref<engine::Transform> barker;
    engine::Ref<engine::Transform> barkTarget;
    BarkOrder barkOrder = BarkOrder::Random;
    bool allowBarksDuringConversations = false;
    // Stored, not read by the bark action.
    bool skipBarkIfNoValidEntries = false;
    bool cacheBarkLines = false;
    std::string sequence;
    engine::Ref<engine::Transform> sequenceSpeaker;
    engine::Ref<engine::Transform> sequenceListener;
    bool setQuestState = true;
    std::string questName;
    QuestState questState = static_cast<QuestState>(0);
    bool setQuestEntryState = false;
    int questEntryNumber = 1;
    QuestState questEntryState = static_cast<QuestState>(0);
    std::string luaCode;
    std::string alertMessage;
    engine::Ref<LocalizedTextTable> textTable;
    float alertDuration = 0.0f;
    std::vector<ConditionObserver::SendMessageAction> sendMessages;

    std::shared_ptr<BarkHistory> barkHistory;
    Sequencer* sequencer() const { return sequencer_.get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void TryStart(engine::Transform* actor, engine::Transform* interactor);
    void TryStart(engine::Transform* actor) { TryStart(actor, actor); }
    void DoActions(engine::Transform* actor);
    engine::Transform* GetBarker() { return barker ? barker.get() : transform(); }
    std::string GetBarkerName();
    void ResetBarkHistory();

    void OnRecordPersistentData();
    void OnApplyPersistentData();

protected:
    void FireTrigger(engine::Transform* interactor) override { TryStart(interactor, interactor); }

private:
    void DoBark(engine::Transform* actor);
    void DoConversation(engine::Transform* actor);

    bool isBusy_ = false;
    BarkLineCache cache_;
    engine::Ref<Sequencer> sequencer_;
};

}  // namespace dialogue
