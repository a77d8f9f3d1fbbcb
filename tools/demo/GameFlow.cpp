/*
 * Sets up the game's scenes and the menu that leads into them. Register hands the scene manager a
 * builder for the menu and one for the loading screen, then lets the two levels register
 * themselves. New Game leads to the loading screen, whose timed loader goes on to the Outpost;
 * Continue hands over to the shell's own component. The menu only draws buttons and checks what it
 * needs before passing the click on.
 */
#include "tools/demo/GameFlow.h"

#include "dialogue/quests/LevelManager.h"
#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUI.h"
#include "engine/log/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "shell/flow/FadeScreen.h"
#include "shell/flow/SceneLoader.h"
#include "tools/demo/CavesLevel.h"
#include "tools/demo/DemoLog.h"
#include "tools/demo/OutpostLevel.h"

namespace demo {

using engine::GameObject;
using engine::Rect;

namespace {

// A camera clearing to the colour, so the scene has something to draw under its GUI.
void Backdrop(engine::Color color) {
    GameObject* eye = GameObject::Create("Camera");
    eye->setTag(engine::Camera::kMainCameraTag);
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->setBackgroundColor(color);
}

// The screen's width is read at each call, so the controls stay centred after a resize: 300 wide
// on a 1280 screen starts at x = 490.
Rect Centred(float y, float width, float height) {
    return Rect((static_cast<float>(engine::Screen::width()) - width) * 0.5f, y, width, height);
}

}  // namespace

void MainMenu::Describe(engine::reflection::ClassBuilder<MainMenu, engine::MonoBehaviour>& c) {
    c.method("NewGame", &MainMenu::NewGame);
    c.method("ContinueGame", &MainMenu::ContinueGame);
}

// The event is written before the shell is called, so it comes ahead of whatever the new game
// logs. A missing component is logged as an error, which fails a demo run.
void MainMenu::NewGame() {
    if (!newGame) {
        engine::Debug::LogError("main menu: New Game has no new-game component");
        return;
    }
    if (log) log->Event("new game: the item tally is forgotten and the dialogue database reset");
    newGame->StartNewGame();
}

void MainMenu::ContinueGame() {
    if (!continueGame) {
        engine::Debug::LogError("main menu: Continue has no continue component");
        return;
    }
    // Looked up at the click and not when the menu is built, so it reflects the objects that exist
    // at that moment.
    if (!engine::Object::FindObjectOfType<dialogue::LevelManager>()) {
        // Without it the save would be applied to the menu itself.
        engine::Debug::LogError("main menu: Continue found no level manager");
        return;
    }
    continueGame->Continue();
}

// Button both draws and reports the click, so the order of the conditions matters: without a
// continue component or a stored save under its key, the && stops early and Continue is not drawn
// at all.
void MainMenu::OnGUI() {
    engine::GUI::Label(Centred(120.0f, 300.0f, 40.0f), "coldquest");
    if (engine::GUI::Button(Centred(220.0f, 240.0f, 44.0f), NewGameButton)) NewGame();
    if (continueGame && engine::PlayerPrefs::HasKey(continueGame->SaveKey) &&
        engine::GUI::Button(Centred(280.0f, 240.0f, 44.0f), ContinueButton))
        ContinueGame();
}

void CentredLabel::Describe(engine::reflection::ClassBuilder<CentredLabel, engine::MonoBehaviour>& c) {
    c.field("text", &CentredLabel::text);
}

void CentredLabel::OnGUI() {
    engine::GUI::Label(Centred(static_cast<float>(engine::Screen::height()) * 0.5f, 300.0f, 40.0f), text);
}

// The label is added only once a loader exists, so a scene that cannot move on does not claim to
// be loading.
void GameFlow::AddTimedLoader(GameObject& object, const char* scene, float delay, const char* label) {
    game::SceneLoader* loader = game::AddSceneLoader(object, "ConfigurableLoader");
    if (!loader) return;  // logged by the shell
    loader->SceneName = scene;
    loader->Delay = delay;
    object.AddComponent<CentredLabel>()->text = label;
}

// Belongs in a scene's builder, so that the fader is created along with the scene's other objects.
void GameFlow::AddFader() {
    auto* fader = GameObject::Create("Fader")->AddComponent<game::FadeScreen>();
    // Opaque black: the engine's black texture is clear, and would fade nothing.
    auto* black = engine::Texture2D::Create(1, 1);
    black->SetPixel(0, 0, engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    black->Apply();
    fader->FadeTexture = black;
}

// Scenes are registered in build order, so these calls must keep their sequence. The menu's
// builder keeps a reference to `log` and runs later than this function, so the log has to outlive
// the registered scenes.
void GameFlow::Register(const std::filesystem::path& databaseFile, DemoLog& log) {
    engine::SceneManager::RegisterScene(scenes::MainMenu, [&log] {
        Backdrop(engine::Color(0.08f, 0.1f, 0.16f, 1.0f));
        GameObject* menuObject = GameObject::Create("Main Menu");
        auto* newGame = menuObject->AddComponent<game::NewGame>();
        newGame->Member = 2;
        // The first scene is the loading screen, which reaches the Outpost by itself after its
        // delay of 1.0.
        newGame->FirstScene = scenes::Loading;
        auto* continueGame = menuObject->AddComponent<game::ContinueGame>();
        continueGame->SetMember(1);
        // The menu holds plain pointers to the two components above; all three sit on the same
        // object and so share its lifetime.
        auto* menu = menuObject->AddComponent<MainMenu>();
        menu->log = &log;
        menu->newGame = newGame;
        menu->continueGame = continueGame;
        AddFader();
    });
    engine::SceneManager::RegisterScene(scenes::Loading, [] {
        Backdrop(engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
        AddTimedLoader(*GameObject::Create("Loader"), scenes::Outpost, 1.0f, "Loading...");
    });
    OutpostLevel::Register(databaseFile, log);
    CavesLevel::Register(log);
}

}  // namespace demo
