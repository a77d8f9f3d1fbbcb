/*
 * Runs scene changes as coroutines that tell persistent objects about the unload, wait for the
 * asynchronous load, let two more steps pass and then bring the state into the new scene.
 * LoadLevel carries the running state across by recording it first; LoadGame and RestartGame
 * replace it with a saved text or the default database. Both of these pass CheckSavedGame before
 * anything changes, so a refused text or unknown level leaves the current scene running. The
 * isLoading_ flag is set only while a scene operation is pending.
 */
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

// A null operation counts as finished; otherwise the wait loops would have nothing to ask and
// could not end.
bool Done(const std::shared_ptr<engine::AsyncOperation>& operation) { return !operation || operation->isDone(); }

}  // namespace

bool LevelManager::InBuild(std::string_view level) {
    if (Tools::IsBlank(level)) return false;
    for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i)
        if (engine::SceneManager::GetSceneNameByBuildIndex(i) == level) return true;
    return false;
}

void LevelManager::Describe(engine::reflection::ClassBuilder<LevelManager, engine::MonoBehaviour>& c) {
    // Bound under the message constant of PersistentDataManager, so the name sent and the name
    // listened for cannot drift apart.
    c.method(PersistentDataManager::RecordMessage, &LevelManager::OnRecordPersistentData);
    c.method("RestartGame", &LevelManager::RestartGame);
}

void LevelManager::OnEnable() { PersistentDataManager::RegisterPersistentData(gameObject()); }

void LevelManager::OnDisable() { PersistentDataManager::UnregisterPersistentData(gameObject()); }

void LevelManager::OnRecordPersistentData() {
    // Stored as a Lua variable so that the scene name travels inside the save text; CheckSavedGame
    // gets it back when that text is loaded.
    DialogueLua::SetVariable(SavedLevelNameVariable, engine::SceneManager::GetActiveScene().name());
}

bool LevelManager::LoadGame(std::string saveData) {
    std::string level;
    std::string error;
    // Checked before the coroutine starts, so the caller gets its answer at once and
    // LoadCheckedGame can rely on a level that is in the build.
    if (!CheckSavedGame(saveData, level, error)) {
        engine::Debug::LogError(std::string(LogPrefix) + " Level Manager: the saved game was refused, no level loaded: " +
                                error);
        return false;
    }
    std::optional<std::string> text;
    // A blank text stays nullopt, which LoadCheckedGame treats as a restart from the default
    // database.
    if (!Tools::IsBlank(saveData)) text = std::move(saveData);
    StartCoroutine(LoadCheckedGame(std::move(text), std::move(level)));
    return true;
}

void LevelManager::RestartGame() { StartCoroutine(LoadLevelFromSaveData(std::nullopt)); }

void LevelManager::LoadLevel(std::string_view sceneName) { StartCoroutine(LoadLevelCoroutine(std::string(sceneName), -1)); }

void LevelManager::LoadLevel(int buildIndex) { StartCoroutine(LoadLevelCoroutine(std::string(), buildIndex)); }

engine::IEnumerator LevelManager::LoadLevelCoroutine(std::string sceneName, int buildIndex) {
    const bool byName = !Tools::IsBlank(sceneName);
    // An index is turned into its scene name first, so both ways of naming a level pass the same
    // test. A blank name falls back to the index.
    if (!InBuild(byName ? sceneName : engine::SceneManager::GetSceneNameByBuildIndex(buildIndex))) {
        // Told nothing: the level's persistent objects go on recording.
        engine::Debug::LogError(std::string(LogPrefix) + " Level Manager: there is no level " +
                                (byName ? "\"" + sceneName + "\"" : "at build index " + std::to_string(buildIndex)) +
                                " in the build; the level stays as it is.");
        co_return;
    }
    // Record has to run while the old scene's objects still exist and before they hear of the
    // unload; what it gathers is what Apply hands to the new scene.
    PersistentDataManager::Record();
    PersistentDataManager::LevelWillBeUnloaded();
    std::shared_ptr<engine::AsyncOperation> operation =
        byName ? Tools::LoadLevelAsync(sceneName) : Tools::LoadLevelAsyncByIndex(buildIndex);
    isLoading_ = true;
    while (!Done(operation)) co_await nullptr;
    isLoading_ = false;
    // Two more steps after the load, so that objects of the new scene can start up before Apply
    // reaches them.
    co_await nullptr;
    co_await nullptr;
    engine::Ref<PersistentPositionData> position;
    bool restore = false;
    if (engine::GameObject* player = engine::GameObject::FindWithTag("Player")) {
        position = player->GetComponent<PersistentPositionData>();
        if (position) {
            // The player's flag is off only while Apply runs and gets its former value afterwards,
            // so this scene change does not alter the setting for later loads. Without a tagged
            // player or the component, nothing is touched.
            restore = position->restoreCurrentLevelPosition;
            position->restoreCurrentLevelPosition = false;
        }
    }
    PersistentDataManager::Apply();
    if (position) position->restoreCurrentLevelPosition = restore;
    DialogueManager::SendUpdateTracker();
}

bool LevelManager::CheckSavedGame(std::string_view saveData, std::string& level, std::string& error) const {
    level = defaultStartingLevel;
    error.clear();
    if (!Tools::IsBlank(saveData)) {
        std::string saved;
        if (!PersistentDataManager::CheckSaveData(saveData, DatabaseResetMode::ReloadAll, error, &saved)) return false;
        // The default level stands unless the text names another. With the default "Town", a saved
        // "Cave" gives "Cave", while a blank name or "nil", the text of an unset Lua value, leaves
        // "Town".
        if (!Tools::IsBlank(saved) && saved != "nil") level = saved;
    }
    if (!InBuild(level)) {
        error = Tools::IsBlank(level) ? "it names no level and there is no default starting level"
                                      : "the level \"" + level + "\" is not in the build";
        return false;
    }
    return true;
}

engine::IEnumerator LevelManager::LoadLevelFromSaveData(std::optional<std::string> saveData) {
    std::string level;
    std::string error;
    // RestartGame comes here without a text, so only the default starting level is tested; if the
    // build lacks it, the error is logged and the database is not reset.
    if (!CheckSavedGame(saveData ? std::string_view(*saveData) : std::string_view(), level, error)) {
        engine::Debug::LogError(std::string(LogPrefix) + " Level Manager: the saved game was refused, no level loaded: " +
                                error);
        co_return;
    }
    co_await LoadCheckedGame(std::move(saveData), std::move(level));
}

engine::IEnumerator LevelManager::LoadCheckedGame(std::optional<std::string> saveData, std::string levelName) {
    Info("loading a saved game.");
    // Decides both ends of the coroutine: without text the database is reset before the load and
    // nothing is applied after it.
    const bool hasText = saveData && !Tools::IsBlank(*saveData);
    if (!hasText) {
        Info("no saved text: restarting from the default database.");
        DialogueManager::ResetDatabase(DatabaseResetMode::DefaultOnly);
    } else {
        Info("the saved game is in level " + levelName);
    }
    // Taken before the load, because afterwards the active scene is the new one and the way back
    // would be lost.
    const std::string previousLevel = engine::SceneManager::GetActiveScene().name();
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
        // The text passed its check before the load, but applying it can still fail, and by now
        // the old scene is gone.
        if (!PersistentDataManager::ApplySaveData(*saveData, DatabaseResetMode::ReloadAll)) {
            // The state is as it was (ApplySaveData put it back): so is the level.
            engine::Debug::LogError(std::string(LogPrefix) + " Level Manager: back to level " + previousLevel +
                                    " with the state as it was.");
            operation = Tools::LoadLevelAsync(previousLevel);
            isLoading_ = true;
            while (!Done(operation)) co_await nullptr;
            isLoading_ = false;
            co_await nullptr;
            // The reloaded previous level starts from its scene file, so the kept state has to be
            // applied to its objects again.
            PersistentDataManager::Apply();
        }
    }
    DialogueManager::SendUpdateTracker();
}

}  // namespace dialogue
