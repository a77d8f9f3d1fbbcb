/*
 * Ties the player's Lua record and apply to the conversation messages, whose names Describe binds
 * to the two handlers. Without a bridge both handlers do nothing.
 */
#include "dialogue/integration/firstperson/SyncLuaPlayerOnConversation.h"

#include "dialogue/core/conversation/ConversationController.h"
#include "dialogue/integration/firstperson/PlayerLuaBridge.h"

namespace dialogue {

void SyncLuaPlayerOnConversation::Describe(
    engine::reflection::ClassBuilder<SyncLuaPlayerOnConversation, engine::MonoBehaviour>& c) {
    c.requireComponent<PlayerLuaBridge>();
    c.field("hideWeaponDuringConversations", &SyncLuaPlayerOnConversation::hideWeaponDuringConversations);
    c.field("luaBridge", &SyncLuaPlayerOnConversation::luaBridge);
    c.method(ConversationController::ConversationStartMessage, &SyncLuaPlayerOnConversation::OnConversationStart);
    c.method(ConversationController::ConversationEndMessage, &SyncLuaPlayerOnConversation::OnConversationEnd);
}

void SyncLuaPlayerOnConversation::Awake() { luaBridge = GetComponent<PlayerLuaBridge>(); }

void SyncLuaPlayerOnConversation::OnConversationStart(engine::Transform*) {
    PlayerLuaBridge* bridge = luaBridge.get();
    if (!bridge) return;
    // The record must come first: it stores the wielded weapon, so it has to run while that weapon
    // is still in hand.
    bridge->RecordToLua();
    if (hideWeaponDuringConversations) bridge->DeactivateCurrentWeapon();
}

void SyncLuaPlayerOnConversation::OnConversationEnd(engine::Transform*) {
    PlayerLuaBridge* bridge = luaBridge.get();
    if (!bridge) return;
    bridge->ApplyFromLua();
    // The flag is read again here, so it has to keep its value through a conversation for the two
    // weapon calls to pair up.
    if (hideWeaponDuringConversations) bridge->ActivateCurrentWeapon();
}

}  // namespace dialogue
