/*
 * Starts a coroutine on a level load and looks the player up by tag only when it resumes, so a
 * player from the old scene is not held across the wait.
 */
#include "dialogue/integration/firstperson/SyncLuaPlayerOnLoadLevel.h"

#include "dialogue/integration/firstperson/PersistentPlayerData.h"
#include "engine/core/GameObject.h"
#include "inventory/items/fp_InventoryNames.h"

namespace dialogue {

void SyncLuaPlayerOnLoadLevel::Describe(
    engine::reflection::ClassBuilder<SyncLuaPlayerOnLoadLevel, engine::MonoBehaviour>& c) {
    c.field("skipNextApply", &SyncLuaPlayerOnLoadLevel::skipNextApply);
}

void SyncLuaPlayerOnLoadLevel::OnLevelWasLoaded(int) {
    if (skipNextApply) {
        skipNextApply = false;
        return;
    }
    StartCoroutine(ApplyNextFrame());
}

engine::IEnumerator SyncLuaPlayerOnLoadLevel::ApplyNextFrame() {
    // The wait gives the new scene's objects time to run Awake and Start before Lua's values are
    // written over their starting state.
    co_await nullptr;
    engine::GameObject* player = engine::GameObject::FindGameObjectWithTag(fp::inventory_names::kPlayerTag);
    if (!player) co_return;
    if (PersistentPlayerData* data = player->GetComponent<PersistentPlayerData>()) data->OnApplyPersistentData();
}

}  // namespace dialogue
