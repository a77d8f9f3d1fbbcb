#include "dialogue/integration/PersistenceTools.h"

#include "dialogue/core/manager/DialogueManager.h"
#include "engine/device/Application.h"

namespace dialogue {

bool PersistenceTools::DialogueDataLoaded() {
    return engine::Application::isPlaying() && DialogueManager::HasInstance() && DialogueManager::GetDatabaseManager() &&
           DialogueManager::MergedDatabase();
}

}  // namespace dialogue
