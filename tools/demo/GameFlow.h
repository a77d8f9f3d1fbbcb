#pragma once
// The game's build list and the scenes around its levels: the main menu (0) with its New Game
// and Continue buttons, the loading screen (1) that loads the first level, then the Outpost (2)
// and the Caves (3). Every scene opens black and fades in through the shell's one fader.

#include <filesystem>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/reflection/ClassBuilder.h"

namespace demo {

class DemoLog;

namespace scenes {
inline constexpr const char* MainMenu = "MainMenu";
inline constexpr const char* Loading = "Loading";
inline constexpr const char* Outpost = "Outpost";
inline constexpr const char* Caves = "Caves";
}  // namespace scenes

// The menu's buttons, drawn with the immediate-mode GUI. Continue shows only while a saved
// game is in the store.
class MainMenu : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<MainMenu, engine::MonoBehaviour>& c);
    static constexpr const char* NewGameButton = "New Game";
    static constexpr const char* ContinueButton = "Continue";

    DemoLog* log = nullptr;

    // Forgets the item tally, resets the dialogue database and loads the loading screen.
    void NewGame();
    // Hands the saved game to the level manager, which loads its level and applies it.
    void ContinueGame();
    void OnGUI() override;
};

// Loads a scene a while after it starts: the loading screen's way to the first level, and the
// last level's way back to the menu.
class TimedLoader : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<TimedLoader, engine::MonoBehaviour>& c);
    std::string sceneName;
    float delay = 1.0f;
    std::string label;  // drawn in the middle of the screen while waiting, "" for nothing

    void Start() override;
    void OnGUI() override;

private:
    engine::IEnumerator LoadLater();
};

class GameFlow {
public:
    // Registers the four scenes in build order and the level's database asset.
    static void Register(const std::filesystem::path& databaseFile, DemoLog& log);
    // The shell's fader on its own object in the scene being built, opening it black.
    static void AddFader();
};

}  // namespace demo
