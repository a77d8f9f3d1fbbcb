/*
 * Writes the spawn point into the player actor's Lua field, then changes level through the scene's
 * level manager or, lacking one, by recording, loading and applying itself. The command stops
 * within Start on every path.
 */
#include "dialogue/integration/SequencerCommandLoadLevelAtSpawnpoint.h"

#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/integration/IntegrationTexts.h"
#include "dialogue/integration/PersistenceTools.h"
#include "dialogue/quests/LevelManager.h"
#include "dialogue/quests/PersistentDataManager.h"
#include "dialogue/quests/PersistentPositionData.h"

namespace dialogue {

void SequencerCommandLoadLevelAtSpawnpoint::Start() {
    const std::string level = GetParameter(0);
    const std::string spawn = GetParameter(1);
    if (level.empty()) {
        LogWarning("no level named");
        return Stop();
    }
    LogInfo("loading " + level + " at " + spawn);
    // Has to precede both routes, so that the field is already set when the level change begins.
    DialogueLua::SetActorField(player_texts::kDefaultPlayerActorName, PersistentPositionData::SpawnpointField, spawn);
    if (auto* levelManager = engine::Object::FindObjectOfType<LevelManager>()) {
        levelManager->LoadLevel(level);
    } else {
        // Recorded before ChangeLevel, whose unload notice makes persistent objects stop
        // recording.
        PersistentDataManager::Record();
        if (PersistenceTools::ChangeLevel(level)) PersistentDataManager::Apply();
    }
    Stop();
}

}  // namespace dialogue
