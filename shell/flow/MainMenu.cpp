/*
 * Drives the main menu's ways into play: resuming a save, starting afresh, or loading a named
 * scene. The components share no data with one another; they meet only in the player preferences,
 * the dialogue engine and the scene manager. Resuming passes stored text to the dialogue side,
 * while a fresh start clears state first and loads last, so that the new scene begins from the
 * reset database.
 */
#include "shell/flow/MainMenu.h"

#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/integration/firstperson/SyncLuaPlayerOnLoadLevel.h"
#include "dialogue/quests/LevelManager.h"
#include "dialogue/quests/PersistentDataManager.h"
#include "engine/core/Object.h"
#include "engine/coroutines/Waits.h"
#include "engine/log/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/GC.h"
#include "engine/scene/SceneManager.h"
#include "shell/flow/FlowTexts.h"

namespace game {

using namespace engine;
namespace keys = PreferenceKeys;

void ContinueGame::Describe(reflection::ClassBuilder<ContinueGame, MonoBehaviour>& c) {
    c.field("Member", &ContinueGame::Member);
    c.field("SaveKey", &ContinueGame::SaveKey);
    c.field("LoadOnStart", &ContinueGame::LoadOnStart);
    c.method("Continue", &ContinueGame::Continue);
}

// Overwrites SaveKey, so a custom key has to be set after this call. Member 3 gets the second key;
// any other number gets the first.
void ContinueGame::SetMember(int member) {
    Member = member;
    SaveKey = std::string(member == 3 ? keys::SecondSavedGame : keys::SavedGame);
}

void ContinueGame::Start() {
    // The collection is requested before Continue, so it comes ahead of the load when LoadOnStart
    // is set.
    if (Member == 1) GC::Collect();
    if (LoadOnStart) Continue();
}

void ContinueGame::Continue() {
    // With nothing stored under the key the call ends silently, leaving the dialogue state and the
    // scene as they were.
    if (!PlayerPrefs::HasKey(SaveKey)) return;
    const std::string text = PlayerPrefs::GetString(SaveKey);
    if (Member == 1 || Member == 3) Debug::Log(std::string(flow_texts::kContinueLogPrefix) + text, this);
    // The level manager or the save service checks and runs the text in its sandbox.
    if (auto* levels = Object::FindObjectOfType<dialogue::LevelManager>())
        levels->LoadGame(text);
    else
        dialogue::PersistentDataManager::ApplySaveData(text, 0);
}

void NewGame::Describe(reflection::ClassBuilder<NewGame, MonoBehaviour>& c) {
    c.field("Member", &NewGame::Member);
    c.field("FirstScene", &NewGame::FirstScene);
    c.field("StartDelay", &NewGame::StartDelay);
    c.method("StartNewGame", &NewGame::StartNewGame);
    c.method("Run", &NewGame::Run);
}

void NewGame::StartNewGame() { StartCoroutine(Run()); }

IEnumerator NewGame::Run() {
    co_await WaitForSeconds(StartDelay);
    // Checked before the writes below, so an empty scene name ends the run with the item counts
    // and the dialogue database untouched.
    if (FirstScene.empty()) co_return;
    if (Member == 2) PlayerPrefs::DeleteKey(keys::ItemCounts);
    // The first scene's player starts without the last game's Lua state.
    if (auto* sync = Object::FindObjectOfType<dialogue::SyncLuaPlayerOnLoadLevel>()) sync->skipNextApply = true;
    // Must precede the load, or the first scene could start on the last game's dialogue values.
    dialogue::DialogueManager::ResetDatabase(dialogue::DatabaseResetMode::DefaultOnly);
    SceneManager::LoadScene(FirstScene);
}

void SceneButton::Describe(reflection::ClassBuilder<SceneButton, MonoBehaviour>& c) {
    c.field("SceneName", &SceneButton::SceneName);
    c.method("Load", &SceneButton::Load);
}

void SceneButton::Load() {
    if (!SceneName.empty()) SceneManager::LoadScene(SceneName);
}

void StartSceneLoader::Describe(reflection::ClassBuilder<StartSceneLoader, MonoBehaviour>& c) {
    c.field("SceneName", &StartSceneLoader::SceneName);
}

void StartSceneLoader::Start() { StartCoroutine(Run()); }

IEnumerator StartSceneLoader::Run() {
    // The shared pointer lives in the coroutine's frame and keeps the operation alive while its
    // raw pointer is awaited.
    const std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(SceneName);
    if (load)
        co_await load.get();
    else
        co_await nullptr;
}

}  // namespace game
