#pragma once
// Sets a quest's state and a quest entry's state when its trigger event happens, then
// optionally runs Lua code, shows an alert and sends messages.

#include <optional>
#include <string>
#include <vector>

#include "dialogue/quests/Condition.h"
#include "dialogue/quests/DialogueEventTriggerBase.h"
#include "dialogue/quests/QuestLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace dialogue {

class LocalizedTextTable;

class QuestTrigger : public DialogueEventTrigger<DialogueEventTriggerBase> {
public:
    static void Describe(
        engine::reflection::ClassBuilder<QuestTrigger, DialogueEventTrigger<DialogueEventTriggerBase>>& c);

    // One message sent to one object after the quest change.
    struct SendMessageAction {
        engine::Ref<engine::GameObject> gameObject;
        std::string message;
        std::string parameter;
    };

    std::optional<Condition> condition;
    // Nothing happens while it is empty.
    std::string questName;  // QuestNameField
    // Set the main state of the quest.
    bool setQuestState = true;
    QuestState questState = static_cast<QuestState>(0);  // QuestStateField; 0 is written unassigned
    // Set the state of a quest entry (subtask) in the quest.
    bool setQuestEntryState = false;
    // Quest entry number whose state to change.
    int questEntryNumber = 1;
    QuestState questEntryState = static_cast<QuestState>(0);  // QuestStateField
    // (Optional) Run this Lua code after setting the quest state.
    std::string luaCode;
    // (Optional) Show this alert message after setting the quest state.
    std::string alertMessage;
    // Localized text table to use for the alert message.
    engine::Ref<LocalizedTextTable> localizedTextTable;
    std::vector<SendMessageAction> sendMessages;

    // Guarded: nothing at all for a false condition or an empty quest name.
    void TryStart(engine::Transform* actor);
    // States, Lua, alert, messages, the tracker update, then the once flag.
    void DoQuestAction();

    static constexpr std::string_view ActionMessage = "{0} Quest Trigger: setting quest '{1}' to state '{2}'.";

protected:
    void FireTrigger(engine::Transform* interactor) override { TryStart(interactor); }

private:
    bool isBusy = false;
};

}  // namespace dialogue
