#include "dialogue/quests/LevelManager.h"

#include <memory>

#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/tools/Tools.h"
#include "dialogue/quests/PersistentDataManager.h"
#include "dialogue/quests/PersistentPositionData.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/scene/SceneManager.h"

namespace dialogue {
namespace {

void Info(const std::string& text) {
    if (DialogueDebug::LogInfo()) engine::Debug::Log(std::string(LogPrefix) + " Level Manager: " + text);
}

bool Done(const std::shared_ptr<engine::AsyncOperation>& operation) { return !operation || operation->isDone(); }

}  // namespace

void LevelManager::Describe(engine::reflection::ClassBuilder<LevelManager, engine::MonoBehaviour>& c) {
    c.method(PersistentDataManager::RecordMessage, &LevelManager::OnRecordPersistentData);
    c.method("RestartGame", &LevelManager::RestartGame);
}

void LevelManager::OnEnable() { PersistentDataManager::RegisterPersistentData(gameObject()); }

void LevelManager::OnDisable() { PersistentDataManager::UnregisterPersistentData(gameObject()); }

void LevelManager::OnRecordPersistentData() {
    DialogueLua::SetVariable(SavedLevelNameVariable, engine::SceneManager::GetActiveScene().name());
}

void LevelManager::LoadGame(std::string saveData) { StartCoroutine(LoadLevelFromSaveData(std::move(saveData))); }

void LevelManager::RestartGame() { StartCoroutine(LoadLevelFromSaveData(std::nullopt)); }

void LevelManager::LoadLevel(std::string_view sceneName) { StartCoroutine(LoadLevelCoroutine(std::string(sceneName), -1)); }

void LevelManager::LoadLevel(int buildIndex) { StartCoroutine(LoadLevelCoroutine(std::string(), buildIndex)); }

engine::IEnumerator LevelManager::LoadLevelCoroutine(std::string sceneName, int buildIndex) {
    PersistentDataManager::Record();
    PersistentDataManager::LevelWillBeUnloaded();
    std::shared_ptr<engine::AsyncOperation> operation = Tools::IsBlank(sceneName)
                                                            ? Tools::LoadLevelAsyncByIndex(buildIndex)
                                                            : Tools::LoadLevelAsync(sceneName);
    isLoading_ = true;
    while (!Done(operation)) co_await nullptr;
    isLoading_ = false;
    co_await nullptr;
    co_await nullptr;
    engine::Ref<PersistentPositionData> position;
    bool restore = false;
    if (engine::GameObject* player = engine::GameObject::FindWithTag("Player")) {
        position = player->GetComponent<PersistentPositionData>();
        if (position) {
            restore = position->restoreCurrentLevelPosition;
            position->restoreCurrentLevelPosition = false;
        }
    }
    PersistentDataManager::Apply();
    if (position) position->restoreCurrentLevelPosition = restore;
    DialogueManager::SendUpdateTracker();
}

engine::IEnumerator LevelManager::LoadLevelFromSaveData(std::optional<std::string> saveData) {
    Info("loading a saved game.");
    std::string levelName = defaultStartingLevel;
    const bool hasText = saveData && !Tools::IsBlank(*saveData);
    if (!hasText) {
        Info("no saved text: restarting from the default database.");
        DialogueManager::ResetDatabase(DatabaseResetMode::DefaultOnly);
    } else {
        Info("reading the saved level's name.");
        std::string error;
        if (!Lua::RunSavedText(*saveData, error, DialogueDebug::LogInfo())) {
            engine::Debug::LogError(std::string(LogPrefix) + " Level Manager: the saved game was refused, no level loaded: " +
                                    error);
            co_return;
        }
        const std::string saved = DialogueLua::GetVariable(SavedLevelNameVariable).AsString();
        if (!Tools::IsBlank(saved) && saved != "nil") {
            levelName = saved;
            Info("the saved game is in level " + levelName);
        } else {
            Info("the saved game names no level: loading " + levelName);
        }
    }
    PersistentDataManager::LevelWillBeUnloaded();
    std::shared_ptr<engine::AsyncOperation> operation = Tools::LoadLevelAsync(levelName);
    isLoading_ = true;
    while (!Done(operation)) co_await nullptr;
    isLoading_ = false;
    Info("loaded level " + engine::SceneManager::GetActiveScene().name());
    co_await nullptr;
    co_await nullptr;
    if (hasText) {
        Info("applying the saved game.");
        if (!PersistentDataManager::ApplySaveData(*saveData, DatabaseResetMode::ReloadAll)) co_return;
    }
    DialogueManager::SendUpdateTracker();
}

}  // namespace dialogue
