/*
 * Turns engine messages into calls of the inherited TryStartConversation and can stop a running
 * conversation when a participant leaves. Enter and stay messages pass through HandleTriggerEnter,
 * which also sets earliestExitTime; HandleTriggerExit compares the clock with that time before it
 * stops anything. Collision messages go through StartWithOther, which uses the other object as
 * both actor and interactor.
 */
#include "dialogue/quests/ConversationTrigger.h"

#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Time.h"
#include "engine/text/StringFormat.h"

namespace dialogue {

void ConversationTrigger::Describe(
    engine::reflection::ClassBuilder<ConversationTrigger, DialogueEventTrigger<ConversationStarter>>& c) {
    c.field("actor", &ConversationTrigger::actor);
    c.field("stopConversationOnTriggerExit", &ConversationTrigger::stopConversationOnTriggerExit);
}

void ConversationTrigger::FireTrigger(engine::Transform* interactor) {
    engine::Transform* who = actor ? actor.get() : interactor;
    // A configured actor replaces the sender in both roles, so the condition is tested with it
    // too.
    TryStartConversation(who, who);
}

void ConversationTrigger::StartWithOther(DialogueTriggerEvent event, engine::Transform* other) {
    if (enabled() && trigger == event) TryStartConversation(other, other);
}

void ConversationTrigger::OnTriggerEnter(engine::Collider* other) {
    if (enabled() && trigger == DialogueTriggerEvent::OnTriggerEnter) HandleTriggerEnter(TransformOf(other));
}

void ConversationTrigger::OnTriggerStay(engine::Collider* other) {
    // Someone still in the volume starts the conversation again once the last one has ended.
    if (enabled() && trigger == DialogueTriggerEvent::OnTriggerEnter && !DialogueManager::IsConversationActive())
        HandleTriggerEnter(TransformOf(other));
}

void ConversationTrigger::OnCollisionEnter(const engine::Collision& collision) {
    StartWithOther(DialogueTriggerEvent::OnCollisionEnter, TransformOf(collision.collider.get()));
}

void ConversationTrigger::OnCollisionEnter2D(const engine::Collision2D& collision) {
    StartWithOther(DialogueTriggerEvent::OnTriggerEnter, TransformOf(collision.collider.get()));
}

void ConversationTrigger::OnCollisionExit(const engine::Collision& collision) {
    StartWithOther(DialogueTriggerEvent::OnTriggerExit, TransformOf(collision.collider.get()));
}

void ConversationTrigger::OnCollisionExit2D(const engine::Collision2D& collision) {
    StartWithOther(DialogueTriggerEvent::OnTriggerExit, TransformOf(collision.collider.get()));
}

void ConversationTrigger::HandleTriggerEnter(engine::Transform* other) {
    const bool isActor = actor && actor.get() == other;
    // The configured actor skips this early test, but TryStartConversation still applies the
    // condition with it as interactor. Another object that fails here leaves earliestExitTime
    // unchanged.
    if (!isActor && condition && !condition->IsTrue(other)) return;
    TryStartConversation(actor ? actor.get() : other, other);
    // Set whether or not a conversation began. An enter at 10.0 gives 10.2, so an exit at 10.1
    // stops nothing while one at 10.3 may.
    earliestExitTime = engine::Time::time() + MinimumStaySeconds;
}

void ConversationTrigger::HandleTriggerExit(engine::Transform* other) {
    if (!enabled()) return;
    // The leaving object must be a current participant, so an unrelated one moving out of the
    // volume does not end the conversation.
    if (stopConversationOnTriggerExit && DialogueManager::IsConversationActive() &&
        engine::Time::time() > earliestExitTime && other &&
        (other == DialogueManager::CurrentActor() || other == DialogueManager::CurrentConversant())) {
        if (DialogueDebug::LogInfo())
            engine::Debug::Log(engine::StringFormat::Format(StopOnExitMessage, LogPrefix, other->name()), this);
        DialogueManager::StopConversation();
        return;
    }
    // Reached only when nothing was stopped, so a single exit cannot both end one conversation and
    // start the next.
    if (trigger == DialogueTriggerEvent::OnTriggerExit) HandleTriggerEnter(other);
}

}  // namespace dialogue
