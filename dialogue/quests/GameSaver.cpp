#include "dialogue/quests/GameSaver.h"

#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/tools/Tools.h"
#include "dialogue/quests/LevelManager.h"
#include "dialogue/quests/PersistentDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/MachineNumber.h"

namespace dialogue {
namespace {

void Info(const std::string& text) {
    if (DialogueDebug::LogInfo()) engine::Debug::Log(std::string(LogPrefix) + " Game Saver: " + text);
}

bool KeyBaseMissing(const GameSaver& saver) {
    if (!Tools::IsBlank(saver.playerPrefsKeyBase)) return false;
    if (DialogueDebug::LogWarnings())
        engine::Debug::LogWarning(std::string(LogPrefix) + " Game Saver: the preference key base is blank; nothing saved or loaded.");
    return true;
}

}  // namespace

void GameSaver::Describe(engine::reflection::ClassBuilder<GameSaver, engine::MonoBehaviour>& c) {
    c.method("RecordPersistentData", &GameSaver::RecordPersistentData);
    c.method("ApplyPersistentData", &GameSaver::ApplyPersistentData);
    c.method("Restart", &GameSaver::Restart);
}

void GameSaver::Awake() {
    if (dontDestroyOnLoad) engine::Object::DontDestroyOnLoad(gameObject());
    PersistentDataManager::includeAllItemData = includeAllItemData;
    PersistentDataManager::includeLocationData = includeLocationData;
    PersistentDataManager::includeSimStatus = includeSimStatus;
}

void GameSaver::Start() {
    switch (startAction) {
        case GameSaverStartAction::SaveGame:
            SaveGame(slot);
            break;
        case GameSaverStartAction::LoadGame:
            LoadGame(slot);
            break;
        default:
            break;
    }
}

std::string GameSaver::SlotKey(int slotNumber) const { return playerPrefsKeyBase + std::to_string(slotNumber); }

bool GameSaver::SaveGame(int slotNumber) {
    if (KeyBaseMissing(*this)) return false;
    Info("saving to slot " + std::to_string(slotNumber));
    std::string text;
    std::string error;
    if (!PersistentDataManager::TryGetSaveData(text, error)) return false;
    engine::PlayerPrefs::SetString(SlotKey(slotNumber), text);
    if (!engine::PlayerPrefs::Save()) {
        engine::Debug::LogError(std::string(LogPrefix) + " Game Saver: slot " + std::to_string(slotNumber) +
                                " was not written to the preference file.");
        return false;
    }
    return true;
}

void GameSaver::LoadGame(int slotNumber) {
    if (KeyBaseMissing(*this)) return;
    const std::string key = SlotKey(slotNumber);
    if (!engine::PlayerPrefs::HasKey(key)) {
        if (DialogueDebug::LogWarnings())
            engine::Debug::LogWarning(std::string(LogPrefix) + " Game Saver: no saved game under the key " + key + ".");
        return;
    }
    Info("loading slot " + std::to_string(slotNumber));
    const std::string text = engine::PlayerPrefs::GetString(key);
    if (LevelManager* levelManager = GetLevelManager()) {
        levelManager->LoadGame(text);
        return;
    }
    if (PersistentDataManager::ApplySaveData(text, DatabaseResetMode::ReloadAll)) DialogueManager::SendUpdateTracker();
}

void GameSaver::Restart() {
    if (LevelManager* levelManager = GetLevelManager()) {
        levelManager->RestartGame();
        return;
    }
    DialogueManager::ResetDatabase(DatabaseResetMode::DefaultOnly);
    if (Tools::IsBlank(restartLevelName))
        engine::SceneManager::LoadScene(0);
    else
        engine::SceneManager::LoadScene(restartLevelName);
    DialogueManager::SendUpdateTracker();
}

LevelManager* GameSaver::GetLevelManager() {
    if (LevelManager* own = gameObject()->GetComponentInChildren<LevelManager>()) return own;
    return engine::Object::FindObjectOfType<LevelManager>();
}

void GameSaver::RecordPersistentData() { PersistentDataManager::Record(); }

void GameSaver::ApplyPersistentData() { PersistentDataManager::Apply(); }

int GameSaver::StringToInt(std::string_view text) {
    std::int32_t value = 0;
    return engine::MachineNumber::TryParseInt(text, value) ? value : 0;
}

}  // namespace dialogue
