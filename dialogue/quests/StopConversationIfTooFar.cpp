/*
 * Watches the distance to the conversation's actor from a coroutine that the start message
 * launches and the end message or OnDisable stops. The coroutine also ends by itself when the
 * actor is missing or once it has stopped the conversation.
 */
#include "dialogue/quests/StopConversationIfTooFar.h"

#include "dialogue/core/conversation/ConversationController.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/manager/DialogueTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/text/NumberFormat.h"

namespace dialogue {

void StopConversationIfTooFar::Describe(
    engine::reflection::ClassBuilder<StopConversationIfTooFar, engine::MonoBehaviour>& c) {
    c.method(ConversationController::ConversationStartMessage, &StopConversationIfTooFar::OnConversationStart);
    c.method(ConversationController::ConversationEndMessage, &StopConversationIfTooFar::OnConversationEnd);
}

void StopConversationIfTooFar::OnConversationStart(engine::Transform* actor) {
    // Without this, a second start message arriving before an end message would leave two monitors
    // running.
    StopAllCoroutines();
    StartCoroutine(Monitor(engine::Ref<engine::Transform>(actor)));
}

void StopConversationIfTooFar::OnConversationEnd(engine::Transform*) { StopAllCoroutines(); }

void StopConversationIfTooFar::OnDisable() { StopAllCoroutines(); }

engine::IEnumerator StopConversationIfTooFar::Monitor(engine::Ref<engine::Transform> actor) {
    if (!actor) co_return;
    engine::Transform* self = transform();
    while (true) {
        // The wait comes before the check, so with the default of 1 second nothing is measured at
        // the start, and an actor who walks off just after a check is noticed up to a second
        // later.
        co_await DialogueTime::WaitForSeconds(monitorFrequency);
        // The actor may have gone during the wait, so it is tested again before its position is
        // read.
        if (!actor) co_return;
        // The comparison is strict: with maxDistance 5, a distance of exactly 5 lets the
        // conversation go on and 5.1 ends it.
        if (engine::Vector3::Distance(self->position(), actor->position()) > maxDistance) {
            if (DialogueDebug::LogInfo())
                engine::Debug::Log(std::string(LogPrefix) + " Stop Conversation If Too Far: " + actor->gameObject()->name() +
                                       " is more than " + engine::NumberFormat::FormatSingle(maxDistance) + " from " +
                                       gameObject()->name() + "; stopping the conversation.",
                                   this);
            DialogueManager::StopConversation();
            co_return;
        }
    }
}

}  // namespace dialogue
