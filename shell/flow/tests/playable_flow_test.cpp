// The shell played as a player would, over scenes built in code: a new game from the menu opens
// level one black and fades it in; the player walks into the cold (frost on, health draining), a
// warming pickup helps, two collectibles make the label show 2; the exit stores the tally and
// loads level two, whose label reads 2; back in the menu, Continue with the save made in level
// two returns there with its dialogue state and tally.

#include <vector>

#include "combat/damage/fp_PlayerDamageHandler.h"
#include "dialogue/integration/ChangeLevelTrigger.h"
#include "dialogue/quests/LevelManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjection.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/widgetkit/UILabel.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "player/fp_FirstPersonCamera.h"
#include "player/fp_FirstPersonController.h"
#include "player/input/fp_FirstPersonInput.h"
#include "player/input/fp_InputManager.h"
#include "shell/flow/MainMenu.h"
#include "shell/flow/SceneLoader.h"
#include "shell/flow/tests/MenuFixture.h"
#include "shell/rules/InventoryTally.h"
#include "shell/rules/ScreenEffects.h"
#include "shell/rules/TemperatureController.h"
#include "shell/rules/TemperatureZones.h"
#include "shell/settings/PreferenceKeys.h"

namespace game::testing {
namespace {

using namespace engine;
namespace keys = PreferenceKeys;
using L = SceneLabel;

// Registers three scenes that build real objects, in place of the fixture's entries that only note
// the load. The coin is one object shared by both levels, and its name is the key in the stored
// tally.
class PlayableFlow : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        Runtime::setFrameDelta(1.0f / 60.0f);
        fp::fp_InputManager::AddEngineLookAxes();
        coin = ScriptableObject::CreateInstance<TallyItem>();
        coin->setName("Coin");
        // The dialogue manager and the level manager outlive the scenes.
        GameObject* keeper = dialogue::DialogueManager::Instance()->gameObject();
        Object::DontDestroyOnLoad(keeper);
        keeper->AddComponent<dialogue::LevelManager>();
        Scene(L::MainScene, [] { BuildMenu(); });
        Scene(L::FirstLevelScene, [this] { BuildLevelOne(); });
        Scene(L::ChapterScene2, [this] { BuildLevelTwo(); });
    }

    // The load is noted after the build, so once LoadedNow is true the scene's objects exist. Name
    // and builder are captured by value because the callback runs long after this call returns.
    static void Scene(SceneLabel label, std::function<void()> build) {
        const std::string name(SceneNameOf(label));
        SceneManager::RegisterScene(name, [name, build] {
            build();
            loads.push_back({name, Time::time()});
        });
    }
    static void BuildMenu() {
        auto* newGame = GameObject::Create("NewGame")->AddComponent<NewGame>();
        // Member 2 is the one that deletes the stored item counts, which the test relies on to
        // lose the last game's tally.
        newGame->Member = 2;
        newGame->FirstScene = std::string(SceneNameOf(L::FirstLevelScene));
        GameObject::Create("Continue")->AddComponent<ContinueGame>()->SetMember(2);
    }
    void CountLabel() {
        GameObject* go = GameObject::Create("CoinCount");
        // The label comes first, as ItemCountLabel shows its count on the UILabel of the same
        // object.
        go->AddComponent<UILabel>();
        go->AddComponent<ItemCountLabel>()->Item = coin;
        GameObject::Create("Tally")->AddComponent<InventoryTally>();
    }
    static GameObject* Box(const std::string& name, Vector3 centre, Vector3 size, bool trigger) {
        GameObject* go = GameObject::Create(name);
        go->transform()->setPosition(centre);
        auto* box = go->AddComponent<BoxCollider>();
        box->setSize(size);
        box->setIsTrigger(trigger);
        return go;
    }
    // The walk runs along +z from 0. The cold spans z 2 to 42 (22 plus and minus 20), so the
    // warmth at 6, the coins at 9 and 11 and the exit at 16 all lie inside it and are met in that
    // order. The floor's top is at y 0: its centre is at -0.5 and it is 1 thick.
    void BuildLevelOne() {
        GameObject::Create("Fader")->AddComponent<FadeScreen>();
        Box("Floor", Vector3(0, -0.5f, 0), Vector3(200, 1, 200), false);
        GameObject* player = GameObject::Create("Player");
        player->setTag(std::string(rule_names::PlayerTag));
        // Inactive while it is put together, so that no component wakes before the others, the
        // camera child included, are in place. It is switched on once all are added and set.
        player->SetActive(false);
        player->transform()->setPosition(Vector3(0, 0.1f, 0));
        player->AddComponent<fp::fp_FirstPersonEventHandler>();
        player->AddComponent<CharacterController>()->setHeight(1.8f);
        player->AddComponent<fp::fp_FirstPersonController>();
        player->AddComponent<fp::fp_FirstPersonInput>();
        GameObject* eye = GameObject::Create("Camera");
        eye->setTag("MainCamera");
        eye->transform()->SetParent(player->transform());
        eye->AddComponent<Camera>();
        eye->AddComponent<fp::fp_FirstPersonCamera>();
        player->AddComponent<fp::fp_PlayerDamageHandler>()->MaxHealth = 1.0f;
        auto* cold = player->AddComponent<TemperatureController>();
        cold->ScreenEffect = eye->AddComponent<FrostEffect>();
        // In effect a step: 0.05 below 30 degrees and nothing from 30 up, with the fall squeezed
        // into the last thousandth of a degree.
        cold->DamageCurve = AnimationCurve::Linear(29.999f, 0.05f, 30.0f, 0.0f);
        // Full frost at 20 degrees and none at 36.6; halfway, at 28.3, the curve gives 0.5.
        cold->ScreenEffectCurve = AnimationCurve::Linear(20.0f, 1.0f, 36.6f, 0.0f);
        player->SetActive(true);

        Box("Cold", Vector3(0, 1, 22), Vector3(40, 4, 40), true)->AddComponent<TemperatureZone>()->Temperature = -20.0f;
        GameObject* warmth = Box("Warmth", Vector3(0, 1, 6), Vector3(2, 2, 1), false);
        warmth->AddComponent<AudioSource>();
        warmth->AddComponent<TemperaturePickup>()->RespawnDelay = 0.0f;
        for (float z : {9.0f, 11.0f}) {
            auto* collectible = Box("Coin", Vector3(0, 1, z), Vector3(2, 2, 0.5f), true)->AddComponent<Collectible>();
            // Taken by walking into it, since the test presses no key but W.
            collectible->InteractType = fp::fp_Interactable::Trigger;
            collectible->Item = coin;
        }
        Box("Exit", Vector3(0, 1, 16), Vector3(6, 4, 1), true)->AddComponent<dialogue::ChangeLevelTrigger>()->levelName =
            std::string(SceneNameOf(L::ChapterScene2));
        CountLabel();
    }
    // No player and no fader here: the test needs only the label, to read the stored tally, and a
    // loader that leads back to the menu.
    void BuildLevelTwo() {
        CountLabel();
        AddSceneLoader(*GameObject::Create("BackToMenu"), "FadeLoader2");
    }

    // Call it only while a level is loaded; the menu has no CoinCount object to find.
    static std::string CoinLabel() { return GameObject::Find("CoinCount")->GetComponent<UILabel>()->text(); }
    // Looks at the latest load only. That is why the same scene can be awaited twice: the menu's
    // load in between makes it false again.
    static bool LoadedNow(SceneLabel label) { return !loads.empty() && loads.back().scene == SceneNameOf(label); }
    template <class T>
    static T* Find() {
        return Object::FindObjectOfType<T>();
    }

    TallyItem* coin = nullptr;
};

TEST_F(PlayableFlow, NewGameColdAndCoinsToLevelTwoThenContinueReturnsThere) {
    SceneManager::LoadScene(SceneNameOf(L::MainScene));
    Runtime::step(2);
    // Leftovers of an earlier game, a tally of 9 and Met at 5, which the new game has to clear.
    PlayerPrefs::SetString(keys::ItemCounts, R"({"Coin":9})");  // the last game's tally
    dialogue::DialogueLua::SetVariable("Met", 5);

    // New game: level one opens black and fades in at the fader's first speed.
    GameObject::Find("NewGame")->GetComponent<NewGame>()->StartNewGame();
    Runtime::step(2);
    ASSERT_TRUE(LoadedNow(L::FirstLevelScene));
    EXPECT_EQ(dialogue::DialogueLua::GetVariable("Met").AsInt(), 0);  // the database was reset
    const float opened = loads.back().time;
    Runtime::step();
    EXPECT_FALSE(PlayerPrefs::HasKey(keys::ItemCounts));  // the last game's tally is gone
    EXPECT_NE(CoinLabel(), "9");
    EXPECT_GT(FadeScreen::Alpha, 0.95f);
    // 0.3 a GUI call, two calls a frame: clear after 1 / 0.6 s.
    while (Time::time() - opened < 1.6f) Runtime::step();
    // After 1.6 s the fader has lost 1.6 * 0.6 = 0.96, which leaves about 0.04. By 1.75 s the loss
    // would be 1.05, more than the whole, and the opacity is held at 0.
    EXPECT_GT(FadeScreen::Alpha, 0.0f);
    while (Time::time() - opened < 1.75f) Runtime::step();
    EXPECT_EQ(FadeScreen::Alpha, 0.0f);

    // The walk: into the cold, across the warming pickup and the coins, into the exit.
    auto* cold = Find<TemperatureController>();
    auto* health = Find<fp::fp_PlayerDamageHandler>();
    const Ref<FrostEffect> frost(Find<FrostEffect>());
    std::vector<float> temperatures;
    bool frostOn = false, drained = false, warmed = false;
    std::string shownInLevelOne;
    InputInjection::PressKey(KeyCode::W);
    // At 60 frames a second, 1200 frames give the walk 20 seconds; if the exit is not reached by
    // then, the assertion after the loop fails instead of the test hanging.
    for (int frame = 0; frame < 1200 && !LoadedNow(L::ChapterScene2); ++frame) {
        const float before = cold->Temperature;
        Runtime::step();
        // The step may have destroyed level one, so the loop ends before cold, health or the label
        // is read. It also keeps shownInLevelOne from taking level two's label.
        if (LoadedNow(L::ChapterScene2)) break;
        frostOn = frostOn || frost->Intensity > 0.1f;
        drained = drained || health->CurrentHealth < 1.0f;
        // A rise of more than a degree within one frame tells the pickup's jump from the gradual
        // drift of the temperature.
        warmed = warmed || cold->Temperature > before + 1.0f;
        shownInLevelOne = CoinLabel();
    }
    InputInjection::ReleaseKey(KeyCode::W);
    ASSERT_TRUE(LoadedNow(L::ChapterScene2));
    EXPECT_TRUE(frostOn);
    EXPECT_TRUE(drained);
    EXPECT_TRUE(warmed);
    EXPECT_EQ(shownInLevelOne, "2");
    // Written by the exit on the way out; level two's label has only this to go by, as level one's
    // tally object is gone.
    EXPECT_EQ(PlayerPrefs::GetString(keys::ItemCounts), R"({"Coin":2})");

    // Level two reads the stored tally; a save made here, then back to the menu.
    Runtime::step();
    EXPECT_EQ(CoinLabel(), "2");
    // Met is 1 in the save and is set to 3 back in the menu, so finding 1 at the end proves that
    // the saved state was applied.
    dialogue::DialogueLua::SetVariable("Met", 1);
    PlayerPrefs::SetString(keys::SavedGame, dialogue::PersistentDataManager::GetSaveData());
    GameObject::Find("BackToMenu")->GetComponent<SceneLoader>()->Load();
    // Long enough for the loader's steps before the load, and for the menu to be built.
    RunFor(1.2f, 1.0f / 60.0f);
    ASSERT_TRUE(LoadedNow(L::MainScene));
    dialogue::DialogueLua::SetVariable("Met", 3);

    GameObject::Find("Continue")->GetComponent<ContinueGame>()->Continue();
    // The level manager loads the saved level over some frames, so the load is awaited for up to
    // 30 of them.
    for (int frame = 0; frame < 30 && !LoadedNow(L::ChapterScene2); ++frame) Runtime::step();
    ASSERT_TRUE(LoadedNow(L::ChapterScene2));
    // A few more frames let the saved state be applied and the new label read the tally.
    Runtime::step(3);
    EXPECT_EQ(dialogue::DialogueLua::GetVariable("Met").AsInt(), 1);
    EXPECT_EQ(CoinLabel(), "2");
}

}  // namespace
}  // namespace game::testing
