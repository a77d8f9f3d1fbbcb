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
    // Whether the build holds a scene of this name (a blank one never).
    static bool InBuild(std::string_view level);

    bool isLoading() const { return isLoading_; }
    void setIsLoading(bool value) { isLoading_ = value; }

    void OnEnable() override;
    void OnDisable() override;
    void OnRecordPersistentData();

    // Checks the whole text first (it must parse, run in the sandbox on the reset database and
    // name a level of the build, or none with a default starting level of the build); then loads
    // the level and applies the text. False, with an error logged and nothing changed, when the
    // text was refused; true when the load is under way. A blank text restarts.
    bool LoadGame(std::string saveData);
    // The same checks alone: nothing changes. level receives the level the text would load.
    bool CheckSavedGame(std::string_view saveData, std::string& level, std::string& error) const;
    void RestartGame();
    void LoadLevel(std::string_view sceneName);
    void LoadLevel(int buildIndex);

    // A level the build lacks is reported (an error) and nothing else happens: the scene's
    // persistent objects are not told that it unloads.
    engine::IEnumerator LoadLevelCoroutine(std::string sceneName, int buildIndex);
    // No text: back to the default database and the default starting level. A text refused by
    // the checks of LoadGame loads no scene and changes nothing; should the apply still fail
    // after the load, the previous level is loaded again with the state as it was.
    engine::IEnumerator LoadLevelFromSaveData(std::optional<std::string> saveData);

private:
    engine::IEnumerator LoadCheckedGame(std::optional<std::string> saveData, std::string levelName);
    bool isLoading_ = false;
};

}  // namespace dialogue
