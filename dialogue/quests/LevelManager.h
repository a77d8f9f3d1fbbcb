#pragma once
// Changes scenes while keeping the dialogue state (record, unload notice, asynchronous load,
// apply in the new scene) and loads saved games into the scene they were saved in. Records the
// active scene's name as the Lua variable SavedLevelName. Must survive the scene change (an
// object kept across loads) for the steps after the load to run.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/MonoBehaviour.h"

namespace dialogue {

class LevelManager : public engine::MonoBehaviour {
public:
    static constexpr std::string_view SavedLevelNameVariable = "SavedLevelName";

    std::string defaultStartingLevel;

    static void Describe(engine::reflection::ClassBuilder<LevelManager, engine::MonoBehaviour>& c);

    bool isLoading() const { return isLoading_; }
    void setIsLoading(bool value) { isLoading_ = value; }

    void OnEnable() override;
    void OnDisable() override;
    void OnRecordPersistentData();

    void LoadGame(std::string saveData);
    void RestartGame();
    void LoadLevel(std::string_view sceneName);
    void LoadLevel(int buildIndex);

    engine::IEnumerator LoadLevelCoroutine(std::string sceneName, int buildIndex);
    // No text: back to the default database and the default starting level. A text that does
    // not parse or run loads no scene and changes nothing.
    engine::IEnumerator LoadLevelFromSaveData(std::optional<std::string> saveData);

private:
    bool isLoading_ = false;
};

}  // namespace dialogue
