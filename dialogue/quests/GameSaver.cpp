/*
 * Turns a slot number into a preference key and moves whole save texts between that key and the
 * persistent data service. Saving and loading both stop at a blank key base; saving then goes
 * through SaveToKey, which remembers the key's old value so that a failed write can be undone.
 * Loading reads the value back, refuses what is no text, and hands the rest to a level manager or
 * applies it in place. Text overloads parse the slot first and then join the same path.
 */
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

// True means stop: the caller returns false before it touches the store. The warning depends on
// the log level, the refusal does not.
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
    // These three settings belong to PersistentDataManager and not to this object, so with several
    // savers the one that awakes last decides for all of them.
    PersistentDataManager::includeAllItemData = includeAllItemData;
    PersistentDataManager::includeLocationData = includeLocationData;
    PersistentDataManager::includeSimStatus = includeSimStatus;
}

void GameSaver::Start() {
    // The result of the save or load is not looked at here; a failure shows only in the log. None
    // falls to the default and does nothing.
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

// With the base "Save", slot 0 gives "Save0" and slot 12 gives "Save12". Changing the base leaves
// saves under the old keys out of reach.
std::string GameSaver::SlotKey(int slotNumber) const { return playerPrefsKeyBase + std::to_string(slotNumber); }

namespace {

// A preference value of any kind, taken to be put back as it was.
struct SlotValue {
    // Tells PutBack which of the three value fields counts; None stands for a key that did not
    // exist.
    enum class Kind { None, Text, Int, Float } kind = Kind::None;
    std::string text;
    int whole = 0;
    float number = 0.0f;

    static SlotValue Take(const std::string& key) {
        SlotValue value;
        if (!engine::PlayerPrefs::HasKey(key)) return value;
        // A typed read gives its default for a value of another kind: two defaults tell.
        constexpr std::string_view marker = "\x01no text\x01";
        if (std::string text = engine::PlayerPrefs::GetString(key, marker); text != marker) {
            value.kind = Kind::Text;
            value.text = std::move(text);
        } else if (engine::PlayerPrefs::GetInt(key, 0) == engine::PlayerPrefs::GetInt(key, 1)) {
            // A stored int 7 answers 7 to both reads, so they match. A stored float answers with
            // the defaults, 0 and 1, which differ, and so ends in the last branch.
            value.kind = Kind::Int;
            value.whole = engine::PlayerPrefs::GetInt(key);
        } else {
            value.kind = Kind::Float;
            value.number = engine::PlayerPrefs::GetFloat(key);
        }
        return value;
    }

    void PutBack(const std::string& key) const {
        switch (kind) {
            case Kind::None:
                // The key was absent before, so putting it back means removing it; an empty text
                // would make HasKey answer true.
                engine::PlayerPrefs::DeleteKey(key);
                break;
            case Kind::Text:
                engine::PlayerPrefs::SetString(key, text);
                break;
            case Kind::Int:
                engine::PlayerPrefs::SetInt(key, whole);
                break;
            case Kind::Float:
                engine::PlayerPrefs::SetFloat(key, number);
                break;
        }
    }
};

void SlotError(const std::string& text) { engine::Debug::LogError(std::string(LogPrefix) + " Game Saver: " + text); }

}  // namespace

bool GameSaver::SlotOfText(std::string_view slotText, int& slotNumber) {
    std::int32_t value = 0;
    // Parses into a local first, so slotNumber keeps the caller's value when the text is refused.
    if (!engine::MachineNumber::TryParseInt(slotText, value)) {
        SlotError("\"" + std::string(slotText) + "\" is no slot number; nothing saved or loaded.");
        return false;
    }
    slotNumber = value;
    return true;
}

bool GameSaver::SaveGame(std::string_view slotText) {
    int slotNumber = 0;
    // The && matters: after a refused text the right side is not run, so the initial 0 is never
    // used as a slot.
    return SlotOfText(slotText, slotNumber) && SaveGame(slotNumber);
}

bool GameSaver::LoadGame(std::string_view slotText) {
    int slotNumber = 0;
    return SlotOfText(slotText, slotNumber) && LoadGame(slotNumber);
}

bool GameSaver::SaveToKey(const std::string& key, std::string& text, std::string& error) {
    if (!PersistentDataManager::TryGetSaveData(text, error)) return false;
    // Must come before SetString, which replaces the value this copy is needed to restore. Nothing
    // has been written yet if the text could not be built.
    const SlotValue old = SlotValue::Take(key);
    engine::PlayerPrefs::SetString(key, text);
    if (engine::PlayerPrefs::Save()) return true;
    // The next load, and the store's next write, must still see the save that was there.
    old.PutBack(key);
    error = "the preference file was not written; " + key + " stays as it was";
    return false;
}

bool GameSaver::SaveGame(int slotNumber) {
    if (KeyBaseMissing(*this)) return false;
    Info("saving to slot " + std::to_string(slotNumber));
    std::string text;
    std::string error;
    if (SaveToKey(SlotKey(slotNumber), text, error)) return true;
    // An empty text means the build failed and has been logged already; a filled one means the
    // write failed, and only then is the slot named in an error.
    if (!text.empty())
        SlotError("slot " + std::to_string(slotNumber) + " was not written to the preference file; it keeps its old save.");
    return false;
}

bool GameSaver::LoadGame(int slotNumber) {
    if (KeyBaseMissing(*this)) return false;
    const std::string key = SlotKey(slotNumber);
    // An unused slot is an ordinary case and gets at most a warning; a key that holds something
    // other than a save is an error further down.
    if (!engine::PlayerPrefs::HasKey(key)) {
        if (DialogueDebug::LogWarnings())
            engine::Debug::LogWarning(std::string(LogPrefix) + " Game Saver: no saved game under the key " + key + ".");
        return false;
    }
    const SlotValue value = SlotValue::Take(key);
    // Reading through SlotValue keeps an int or float under the key apart from an empty text,
    // which a plain GetString would not.
    if (value.kind != SlotValue::Kind::Text || Tools::IsBlank(value.text)) {
        SlotError("the key " + key + " holds no saved game (" +
                  std::string(value.kind == SlotValue::Kind::Text ? "it is empty" : "it is no text") + "); nothing loaded.");
        return false;
    }
    Info("loading slot " + std::to_string(slotNumber));
    // With a level manager the load goes on after this returns, so true does not yet mean that the
    // state is applied. The tracker update is then left to the manager's coroutine.
    if (LevelManager* levelManager = GetLevelManager()) return levelManager->LoadGame(value.text);
    if (!PersistentDataManager::ApplySaveData(value.text, DatabaseResetMode::ReloadAll)) return false;
    DialogueManager::SendUpdateTracker();
    return true;
}

void GameSaver::Restart() {
    if (LevelManager* levelManager = GetLevelManager()) {
        levelManager->RestartGame();
        return;
    }
    // Reached only without a level manager: the database goes back to its defaults before the
    // scene loads, and a blank restartLevelName picks the scene at build index 0.
    DialogueManager::ResetDatabase(DatabaseResetMode::DefaultOnly);
    if (Tools::IsBlank(restartLevelName))
        engine::SceneManager::LoadScene(0);
    else
        engine::SceneManager::LoadScene(restartLevelName);
    DialogueManager::SendUpdateTracker();
}

LevelManager* GameSaver::GetLevelManager() {
    // A manager in this object or below it wins over others in the scenes; the result may be null,
    // which callers take as loading in place.
    if (LevelManager* own = gameObject()->GetComponentInChildren<LevelManager>()) return own;
    return engine::Object::FindObjectOfType<LevelManager>();
}

void GameSaver::RecordPersistentData() { PersistentDataManager::Record(); }

void GameSaver::ApplyPersistentData() { PersistentDataManager::Apply(); }

int GameSaver::StringToInt(std::string_view text) {
    std::int32_t value = 0;
    // The answer 0 may come from the text "0" or from an unreadable one. Where that difference
    // matters, as for slots, use SlotOfText.
    return engine::MachineNumber::TryParseInt(text, value) ? value : 0;
}

}  // namespace dialogue
