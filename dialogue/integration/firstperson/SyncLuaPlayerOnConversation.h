#pragma once
// On the first-person player: records the player into Lua when a conversation starts, so its
// conditions see current values, and applies Lua back when it ends, so what its scripts changed
// (health, items, the weapon) reaches the player. The wielded weapon can be hidden meanwhile.
// Put it after FreezePlayer on the player, so the weapon handler is enabled again before the
// weapon is applied at the end.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {
class Transform;
}

namespace dialogue {

class PlayerLuaBridge;

class SyncLuaPlayerOnConversation : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<SyncLuaPlayerOnConversation, engine::MonoBehaviour>& c);

    bool hideWeaponDuringConversations = true;
    // Found by Awake on this object.
    engine::Ref<PlayerLuaBridge> luaBridge;

    void Awake() override;
    void OnConversationStart(engine::Transform* actor);
    void OnConversationEnd(engine::Transform* actor);
};

}  // namespace dialogue
