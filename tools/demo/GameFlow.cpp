#include "tools/demo/GameFlow.h"

#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/integration/IntegrationTexts.h"
#include "dialogue/integration/SaveMenus.h"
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
#include "shell/settings/PreferenceKeys.h"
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

Rect Centred(float y, float width, float height) {
    return Rect((static_cast<float>(engine::Screen::width()) - width) * 0.5f, y, width, height);
}

}  // namespace

void MainMenu::Describe(engine::reflection::ClassBuilder<MainMenu, engine::MonoBehaviour>& c) {
    c.method("NewGame", &MainMenu::NewGame);
    c.method("ContinueGame", &MainMenu::ContinueGame);
}

void MainMenu::NewGame() {
    if (log) log->Event("new game: the item tally is forgotten and the dialogue database reset");
    engine::PlayerPrefs::DeleteKey(game::PreferenceKeys::ItemCounts);
    dialogue::DialogueManager::ResetDatabase(dialogue::DatabaseResetMode::DefaultOnly);
    engine::SceneManager::LoadScene(scenes::Loading);
}

void MainMenu::ContinueGame() {
    auto* levels = engine::Object::FindObjectOfType<dialogue::LevelManager>();
    if (!levels) {
        engine::Debug::LogError("main menu: Continue found no level manager");
        return;
    }
    if (!dialogue::SavedGameActions::Load(levels, false) && log) log->Event("main menu: the saved game was refused");
}

void MainMenu::OnGUI() {
    engine::GUI::Label(Centred(120.0f, 300.0f, 40.0f), "coldquest");
    if (engine::GUI::Button(Centred(220.0f, 240.0f, 44.0f), NewGameButton)) NewGame();
    if (engine::PlayerPrefs::HasKey(dialogue::menu_texts::GameSaverDefaultKey) &&
        engine::GUI::Button(Centred(280.0f, 240.0f, 44.0f), ContinueButton))
        ContinueGame();
}

void TimedLoader::Describe(engine::reflection::ClassBuilder<TimedLoader, engine::MonoBehaviour>& c) {
    c.field("sceneName", &TimedLoader::sceneName);
    c.field("delay", &TimedLoader::delay);
}

void TimedLoader::Start() { StartCoroutine(LoadLater()); }

engine::IEnumerator TimedLoader::LoadLater() {
    co_await engine::WaitForSeconds(delay);
    engine::SceneManager::LoadScene(sceneName);
}

void TimedLoader::OnGUI() {
    if (!label.empty()) engine::GUI::Label(Centred(static_cast<float>(engine::Screen::height()) * 0.5f, 300.0f, 40.0f), label);
}

void GameFlow::AddFader() {
    auto* fader = GameObject::Create("Fader")->AddComponent<game::FadeScreen>();
    // Opaque black: the engine's black texture is clear, and would fade nothing.
    auto* black = engine::Texture2D::Create(1, 1);
    black->SetPixel(0, 0, engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    black->Apply();
    fader->FadeTexture = black;
}

void GameFlow::Register(const std::filesystem::path& databaseFile, DemoLog& log) {
    engine::SceneManager::RegisterScene(scenes::MainMenu, [&log] {
        Backdrop(engine::Color(0.08f, 0.1f, 0.16f, 1.0f));
        GameObject::Create("Main Menu")->AddComponent<MainMenu>()->log = &log;
        AddFader();
    });
    engine::SceneManager::RegisterScene(scenes::Loading, [] {
        Backdrop(engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
        auto* loader = GameObject::Create("Loader")->AddComponent<TimedLoader>();
        loader->sceneName = scenes::Outpost;
        loader->label = "Loading...";
    });
    OutpostLevel::Register(databaseFile, log);
    CavesLevel::Register(log);
}

}  // namespace demo
