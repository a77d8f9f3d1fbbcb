/*
 * Holds the gate and the level change that persistence components share: one answers whether Lua
 * state may be touched, the other ties the unload notice to a scene load that can succeed.
 */
#include "dialogue/integration/PersistenceTools.h"

#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/quests/LevelManager.h"
#include "dialogue/quests/PersistentDataManager.h"
#include "engine/device/Application.h"
#include "engine/scene/SceneManager.h"

namespace dialogue {

bool PersistenceTools::DialogueDataLoaded() {
    // HasInstance is tested before the accessors, so outside play or without a manager the later
    // calls are not made.
    return engine::Application::isPlaying() && DialogueManager::HasInstance() && DialogueManager::GetDatabaseManager() &&
           DialogueManager::MergedDatabase();
}

bool PersistenceTools::ChangeLevel(std::string_view level) {
    // Told in vain, the persistent objects would stop recording for good.
    const bool inBuild = LevelManager::InBuild(level);
    if (inBuild) PersistentDataManager::LevelWillBeUnloaded();
    engine::SceneManager::LoadScene(level, engine::LoadSceneMode::Single);
    return inBuild;
}

}  // namespace dialogue
