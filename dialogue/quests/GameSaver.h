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
    // the slot's old text in place.
    bool SaveGame(int slotNumber);
    bool SaveGame() { return SaveGame(slot); }
    bool SaveGame(std::string_view slotText) { return SaveGame(StringToInt(slotText)); }
    void LoadGame(int slotNumber);
    void LoadGame() { LoadGame(slot); }
    void LoadGame(std::string_view slotText) { LoadGame(StringToInt(slotText)); }
    void Restart();

    // In this object or its children, else anywhere in the loaded scenes.
    LevelManager* GetLevelManager();
    void RecordPersistentData();
    void ApplyPersistentData();

    std::string SlotKey(int slotNumber) const;
    // Decimal; 0 when the text is no 32-bit number.
    static int StringToInt(std::string_view text);
};

}  // namespace dialogue
