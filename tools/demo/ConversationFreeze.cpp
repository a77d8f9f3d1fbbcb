/*
 * Holds the player still while a conversation runs. The two handlers are registered under the
 * dialogue controller's own message names; the start switches the input off and the end switches
 * it on again, both through SetInput. The running flag and the count of ended conversations tell
 * the demo's script when a talk begins and is over.
 */
#include "tools/demo/ConversationFreeze.h"

#include "dialogue/core/conversation/ConversationController.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "engine/core/GameObject.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "player/input/fp_FirstPersonInput.h"
#include "tools/demo/DemoLog.h"

namespace demo {

void ConversationFreeze::Describe(engine::reflection::ClassBuilder<ConversationFreeze, engine::MonoBehaviour>& c) {
    c.method(dialogue::ConversationController::ConversationStartMessage, &ConversationFreeze::OnConversationStart);
    c.method(dialogue::ConversationController::ConversationEndMessage, &ConversationFreeze::OnConversationEnd);
}

void ConversationFreeze::SetInput(bool enabled) {
    if (auto* input = GetComponent<fp::fp_FirstPersonInput>()) input->setInputEnabled(enabled);
    // Switched-off input leaves its last move standing: a player frozen mid-stride walked on
    // through the whole conversation.
    if (!enabled)
        if (auto* player = GetComponent<fp::fp_FirstPersonEventHandler>()) player->InputMoveVector->Set(engine::Vector2::zero);
}

void ConversationFreeze::OnConversationStart(engine::Transform*) {
    running_ = true;
    SetInput(false);
    if (log) log->Event("conversation \"" + dialogue::DialogueManager::LastConversationStarted() + "\" starts");
}

void ConversationFreeze::OnConversationEnd(engine::Transform*) {
    // An end without a start before it changes nothing, so the count goes up once per conversation
    // and input is not switched on by a stray message.
    if (!running_) return;
    running_ = false;
    ++ended_;
    SetInput(true);
    if (log) log->Event("conversation \"" + dialogue::DialogueManager::LastConversationStarted() + "\" ends");
}

}  // namespace demo
