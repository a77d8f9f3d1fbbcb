#pragma once
// Keeps save texts in numbered slots of the preference store (key base followed by the slot
// number) and loads them back: through the level manager when there is one, so the saved scene
// is loaded before the state is applied, else in place.

#include <string>
#include <string_view>

#include "engine/core/MonoBehaviour.h"

namespace dialogue {

class LevelManager;

enum class GameSaverStartAction : int { None = 0, SaveGame = 1, LoadGame = 2 };

class GameSaver : public engine::MonoBehaviour {
public:
    static constexpr std::string_view DefaultKeyBase = "Save";

    std::string playerPrefsKeyBase = std::string(DefaultKeyBase);
    int slot = 0;
    GameSaverStartAction startAction = GameSaverStartAction::None;
    bool includeAllItemData = false;
    bool includeLocationData = false;
    bool includeSimStatus = false;
    std::string restartLevelName;
    bool dontDestroyOnLoad = false;

    static void Describe(engine::reflection::ClassBuilder<GameSaver, engine::MonoBehaviour>& c);

    void Awake() override;
    void Start() override;

    // True once the slot holds the whole save and the store was written; a failed save leaves
    // the slot's old value in place, in the store and in memory.
    bool SaveGame(int slotNumber);
    bool SaveGame() { return SaveGame(slot); }
    // A slot text that is no number is refused with an error (it would overwrite slot 0).
    bool SaveGame(std::string_view slotText);
    // Whether the game was loaded: applied in place, or, through a level manager, checked and
    // under way. A slot that is missing, empty or holds no text, and a text refused, change
    // nothing and answer false.
    bool LoadGame(int slotNumber);
    bool LoadGame() { return LoadGame(slot); }
    bool LoadGame(std::string_view slotText);
    void Restart();

    // In this object or its children, else anywhere in the loaded scenes.
    LevelManager* GetLevelManager();
    void RecordPersistentData();
    void ApplyPersistentData();

    std::string SlotKey(int slotNumber) const;
    // Builds the save text (the record message goes out first) and writes it under `key` to the
    // preference file. False when the text could not be built (text empty; the save service has
    // logged why) or the file was not written (text holds the save; the store has logged why):
    // error says which, and the key keeps its old value, in the store and in memory.
    static bool SaveToKey(const std::string& key, std::string& text, std::string& error);
    // The slot a text names; false (with an error logged) when it is no 32-bit decimal number.
    static bool SlotOfText(std::string_view slotText, int& slotNumber);
    // Decimal; 0 when the text is no 32-bit number.
    static int StringToInt(std::string_view text);
};

}  // namespace dialogue
