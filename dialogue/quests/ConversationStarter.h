#pragma once
// The conversation settings and the guarded conversation start shared by the conversation
// trigger and the bark starters. A hidden base: not offered as a component of its own.

#include <optional>
#include <string>

#include "dialogue/quests/Condition.h"
#include "dialogue/quests/DialogueEventTriggerBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace dialogue {

class ConversationStarter : public DialogueEventTriggerBase {
public:
    static void Describe(engine::reflection::ClassBuilder<ConversationStarter, DialogueEventTriggerBase>& c);

    // Start this conversation.
    std::string conversation;
    // Must be true for the interactor; none: no test.
    std::optional<Condition> condition;
    // Only trigger if at least one entry's conditions are currently true.
    bool skipIfNoValidEntries = false;
    // Only trigger if no other conversation is already active.
    bool exclusive = false;
    // The other actor (e.g., NPC). If unassigned, this GameObject.
    engine::Ref<engine::Transform> conversant;

    // Guarded: the condition with the interactor, then the start unless the title is blank or
    // another conversation holds the stage; the once flag applies whenever the condition held.
    void TryStartConversation(engine::Transform* actor, engine::Transform* interactor);
    void TryStartConversation(engine::Transform* actor) { TryStartConversation(actor, actor); }
    virtual void DoConversation(engine::Transform* actor);

    static constexpr std::string_view BlankTitleError = "{0} Conversation triggered on {1}, but the conversation name is blank.";
    static constexpr std::string_view ActiveConversationMessage =
        "{0} Conversation triggered on {1}, but another conversation is already active.";
    static constexpr std::string_view NoValidEntryMessage =
        "{0} Conversation triggered on {1}, but conversation '{2}' has no valid entries now.";

protected:
    ConversationStarter() = default;
    ConversationStarter(const ConversationStarter&) = default;

    bool isBusy = false;
};

}  // namespace dialogue
