/*
 * Guards the start of a conversation. TryStartConversation looks at the busy flag, the condition,
 * the title and any running conversation in that order, then calls the virtual DoConversation.
 * That method settles the other participant and can still decline when no entry is valid.
 */
#include "dialogue/quests/ConversationStarter.h"

#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/tools/Tools.h"
#include "engine/log/Debug.h"
#include "engine/text/StringFormat.h"

namespace dialogue {

void ConversationStarter::Describe(engine::reflection::ClassBuilder<ConversationStarter, DialogueEventTriggerBase>& c) {
    c.field("conversation", &ConversationStarter::conversation);
    c.field("skipIfNoValidEntries", &ConversationStarter::skipIfNoValidEntries);
    c.field("exclusive", &ConversationStarter::exclusive);
    c.field("conversant", &ConversationStarter::conversant);
}

void ConversationStarter::TryStartConversation(engine::Transform* actor, engine::Transform* interactor) {
    // Held until this call returns, so an attempt made from within the start itself is dropped
    // before it reaches the condition or the once flag.
    TriggerBusyGuard guard(isBusy);
    if (!guard) return;
    if (condition && !condition->IsTrue(interactor)) return;
    if (Tools::IsBlank(conversation)) {
        if (DialogueDebug::LogErrors())
            engine::Debug::LogError(engine::StringFormat::Format(BlankTitleError, LogPrefix, name()), this);
    } else if (DialogueManager::IsConversationActive() &&
               (!DialogueManager::AllowSimultaneousConversations() || exclusive)) {
        if (DialogueDebug::LogInfo())
            engine::Debug::Log(engine::StringFormat::Format(ActiveConversationMessage, LogPrefix, name()), this);
    } else {
        // With another conversation active, this is reached only if simultaneous ones are allowed
        // and exclusive is false.
        DoConversation(actor);
    }
    DestroyIfOnce();
}

void ConversationStarter::DoConversation(engine::Transform* actor) {
    engine::Transform* other = conversant ? conversant.get() : transform();
    // The check uses the same actor and other participant as the start below, so both judge the
    // same pairing.
    if (skipIfNoValidEntries && !DialogueManager::ConversationHasValidEntry(conversation, actor, other)) {
        if (DialogueDebug::LogInfo())
            engine::Debug::Log(
                engine::StringFormat::Format(NoValidEntryMessage, LogPrefix, name(), conversation), this);
        return;
    }
    DialogueManager::StartConversation(conversation, actor, other);
}

}  // namespace dialogue
