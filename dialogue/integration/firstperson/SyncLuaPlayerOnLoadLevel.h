#pragma once
// On the dialogue manager's object, which outlives scene loads: one frame after each scene has
// loaded, applies the Lua state to that scene's player (the object tagged with the player tag,
// through its PersistentPlayerData), unless skipNextApply was set: then only that load is
// passed over and the flag cleared. DontApplyLuaNextLoadLevel and the pause menu's restart set
// it for scenes whose player starts fresh.

#include "engine/core/MonoBehaviour.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/reflection/ClassBuilder.h"

namespace dialogue {

class SyncLuaPlayerOnLoadLevel : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<SyncLuaPlayerOnLoadLevel, engine::MonoBehaviour>& c);

    bool skipNextApply = false;

    void OnLevelWasLoaded(int level) override;

private:
    engine::IEnumerator ApplyNextFrame();
};

}  // namespace dialogue
