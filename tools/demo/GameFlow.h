#pragma once
// The game's build list and the scenes around its levels: the main menu (0) with its New Game
// and Continue buttons, the loading screen (1) that loads the first level, then the Outpost (2)
// and the Caves (3). Every scene opens black and fades in through the shell's one fader.

#include <filesystem>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/reflection/ClassBuilder.h"
#include "shell/flow/MainMenu.h"

namespace engine {
class GameObject;
}

namespace demo {

class DemoLog;

namespace scenes {
inline constexpr const char* MainMenu = "MainMenu";
inline constexpr const char* Loading = "Loading";
inline constexpr const char* Outpost = "Outpost";
inline constexpr const char* Caves = "Caves";
}  // namespace scenes

// The menu's buttons, drawn with the immediate-mode GUI, over the shell's new game (which
// forgets the item tally) and continue. Continue shows only while a saved game is in the store.
class MainMenu : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<MainMenu, engine::MonoBehaviour>& c);
    static constexpr const char* NewGameButton = "New Game";
    static constexpr const char* ContinueButton = "Continue";

    DemoLog* log = nullptr;
    game::NewGame* newGame = nullptr;
    game::ContinueGame* continueGame = nullptr;

    void NewGame();
    void ContinueGame();
    void OnGUI() override;
};

// A line of text in the middle of the screen, for the scenes that only wait.
class CentredLabel : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<CentredLabel, engine::MonoBehaviour>& c);
    std::string text;
    void OnGUI() override;
};

class GameFlow {
public:
    // Registers the four scenes in build order and the level's database asset.
    static void Register(const std::filesystem::path& databaseFile, DemoLog& log);
    // The shell's fader on its own object in the scene being built, opening it black.
    static void AddFader();
    // The shell's timed loader: after `delay` it fades out and loads `scene`.
    static void AddTimedLoader(engine::GameObject& object, const char* scene, float delay, const char* label);
};

}  // namespace demo
