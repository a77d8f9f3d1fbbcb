// The main menu: continuing a saved game in place or through the level manager, refused texts,
// the new game's steps, and the two scene loaders.

#include "dialogue/integration/firstperson/SyncLuaPlayerOnLoadLevel.h"
#include "dialogue/quests/LevelManager.h"
#include "engine/core/Object.h"
#include "engine/runtime/GC.h"
#include "shell/flow/FlowTexts.h"
#include "shell/flow/MainMenu.h"
#include "shell/flow/tests/MenuFixture.h"
#include "shell/settings/PreferenceKeys.h"

namespace game::testing {
namespace {

using namespace engine;
namespace keys = PreferenceKeys;
using L = SceneLabel;

class MainMenu : public MenuTest {
protected:
    // Each call makes a new object. Its Start has not run yet on return, so a test can still set
    // fields such as LoadOnStart before the next step.
    static ContinueGame* Continuer(int member) {
        auto* continuer = GameObject::Create("Continue")->AddComponent<ContinueGame>();
        continuer->SetMember(member);
        return continuer;
    }
    static NewGame* Starter(int member, std::string firstScene, float delay = 0.0f) {
        auto* starter = GameObject::Create("NewGame")->AddComponent<NewGame>();
        starter->Member = member;
        starter->FirstScene = std::move(firstScene);
        starter->StartDelay = delay;
        return starter;
    }
};

// Gold is set to 3 so that a reset or an applied text would show; the empty log means the missing
// save is passed over silently.
TEST_F(MainMenu, ContinueWithoutASaveDoesNothing) {
    LogCapture log;
    SetGold(3);
    Continuer(1)->Continue();
    Runtime::step(3);
    EXPECT_EQ(Gold(), 3);
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(log.count(), 0);
}

// The save is taken at Gold 40 and Gold is set to 1 before each member continues, so 40 can only
// come from the text. It is checked before any frame is stepped: the save is applied within the
// call itself.
TEST_F(MainMenu, ContinueWithoutALevelManagerAppliesTheSaveInPlace) {
    SetGold(40);
    const std::string save = dialogue::PersistentDataManager::GetSaveData();
    for (int member : {1, 2, 3}) {
        SetGold(1);
        PlayerPrefs::SetString(member == 3 ? keys::SecondSavedGame : keys::SavedGame, save);
        LogCapture log;
        Continuer(member)->Continue();
        EXPECT_EQ(Gold(), 40) << member;
        // Members 1 and 3 log the text first.
        EXPECT_EQ(log.contains(LogType::Log, std::string(flow_texts::kContinueLogPrefix) + save), member != 2) << member;
        Runtime::step(3);
        EXPECT_TRUE(loads.empty()) << member;
    }
}

// Half of a real save with an open table after it cannot be parsed. Gold is 40 in the save and 7
// now, so a text applied even in part could show as a change.
TEST_F(MainMenu, ATruncatedSaveChangesNothing) {
    SetGold(40);
    const std::string save = dialogue::PersistentDataManager::GetSaveData();
    SetGold(7);
    PlayerPrefs::SetString(keys::SavedGame, save.substr(0, save.size() / 2) + " = {");
    LogCapture log;
    Continuer(2)->Continue();
    EXPECT_EQ(Gold(), 7);
    EXPECT_GE(log.count(LogType::Error), 1);

    // The same through the level manager: no level loaded.
    GameObject::Create("Levels")->AddComponent<dialogue::LevelManager>();
    // Five frames leave time for a load that was wrongly begun to take effect and be noted.
    Continuer(2)->Continue();
    Runtime::step(5);
    EXPECT_EQ(Gold(), 7);
    EXPECT_TRUE(loads.empty());
}

TEST_F(MainMenu, ContinueWithALevelManagerLoadsTheSavedLevel) {
    // SceneE has to be the current level when the save is made, since that is the level Continue
    // must return to.
    SceneManager::LoadScene(SceneNameOf(L::SceneE));
    Runtime::step();
    GameObject* keeper = GameObject::Create("Levels");
    // The level manager has to live through the load of the main scene, or Continue would apply
    // the save in place instead of loading a level.
    Object::DontDestroyOnLoad(keeper);
    keeper->AddComponent<dialogue::LevelManager>();
    SetGold(40);
    PlayerPrefs::SetString(keys::SavedGame, dialogue::PersistentDataManager::GetSaveData());
    SceneManager::LoadScene(SceneNameOf(L::MainScene));
    Runtime::step();
    SetGold(1);
    // Forgets the loads made while setting up, so that the list below holds only what Continue
    // caused.
    loads.clear();

    Continuer(1)->Continue();
    Runtime::step(10);
    EXPECT_EQ(Loaded(), Names({L::SceneE}));
    EXPECT_EQ(Gold(), 40);
}

TEST_F(MainMenu, MemberOneCollectsAtStartAndLoadOnStartContinues) {
    SetGold(40);
    PlayerPrefs::SetString(keys::SavedGame, dialogue::PersistentDataManager::GetSaveData());
    SetGold(1);
    // Member 2 continues at start without a collection. Member 1, made afterwards without
    // LoadOnStart, raises the count to 1, so its collection does not depend on continuing.
    Continuer(2)->LoadOnStart = true;
    Runtime::step();
    EXPECT_EQ(GC::collectCount(), 0);
    EXPECT_EQ(Gold(), 40);
    Continuer(1);
    Runtime::step();
    EXPECT_EQ(GC::collectCount(), 1);
}

TEST_F(MainMenu, NewGameWaitsAFrameResetsTheDatabaseAndLoadsTheFirstScene) {
    auto* sync = GameObject::Create("Sync")->AddComponent<dialogue::SyncLuaPlayerOnLoadLevel>();
    const Ref<dialogue::SyncLuaPlayerOnLoadLevel> syncRef(sync);
    Object::DontDestroyOnLoad(sync->gameObject());
    // What the first scene's player sync sees when the scene is built.
    bool skipAtLoad = false;
    const std::string first(SceneNameOf(L::FirstLevelScene));
    // The flag is copied while the scene is being built, because the sync may clear it later;
    // reading it after the step could miss it.
    SceneManager::RegisterScene(first, [&] {
        skipAtLoad = syncRef->skipNextApply;
        loads.push_back({first, Time::time()});
    });
    // Both members reset the dialogue database, but only member 2 deletes the stored item counts.
    // The tally, Gold and the flag are set anew for each pass so that the first cannot decide the
    // second.
    for (int member : {1, 2}) {
        PlayerPrefs::SetString(keys::ItemCounts, R"({"Coin":2})");
        SetGold(9);
        syncRef->skipNextApply = false;
        loads.clear();
        Starter(member, std::string(SceneNameOf(L::FirstLevelScene)))->StartNewGame();
        // A delay of 0 still waits for the next frame.
        EXPECT_FALSE(syncRef->skipNextApply) << member;
        EXPECT_EQ(Gold(), 9) << member;
        skipAtLoad = false;
        Runtime::step();
        EXPECT_TRUE(skipAtLoad) << member;
        EXPECT_EQ(Gold(), 0) << member;  // only the initial database, which has no Gold
        EXPECT_EQ(PlayerPrefs::HasKey(keys::ItemCounts), member == 1) << member;
        EXPECT_EQ(Loaded(), Names({L::FirstLevelScene})) << member;
    }
}

// Member 2 would delete the tally, so its survival shows that an empty FirstScene stops the new
// game before any step. In the second half the delay of 0.5 is on the scaled clock and never runs
// out, even over 30 seconds of frames.
TEST_F(MainMenu, NewGameWithoutAFirstSceneOrWithTimeStoppedDoesNothing) {
    PlayerPrefs::SetString(keys::ItemCounts, R"({"Coin":2})");
    SetGold(9);
    Starter(2, "")->StartNewGame();
    Runtime::step(3);
    EXPECT_TRUE(PlayerPrefs::HasKey(keys::ItemCounts));
    EXPECT_EQ(Gold(), 9);
    EXPECT_TRUE(loads.empty());

    Time::setTimeScale(0.0f);
    Starter(1, std::string(SceneNameOf(L::FirstLevelScene)), 0.5f)->StartNewGame();
    RunFor(30.0f, 0.1f);
    EXPECT_TRUE(loads.empty());
}

TEST_F(MainMenu, SceneButtonAndStartSceneLoader) {
    auto* button = GameObject::Create("Button")->AddComponent<SceneButton>();
    button->Load();  // empty: nothing
    Runtime::step();
    EXPECT_TRUE(loads.empty());
    button->SceneName = std::string(SceneNameOf(L::OptionsScene));
    button->Load();
    Runtime::step();
    EXPECT_EQ(Loaded(), Names({L::OptionsScene}));

    loads.clear();
    // Nothing calls this loader: it loads by itself within a few frames of its start.
    GameObject::Create("Loader")->AddComponent<StartSceneLoader>()->SceneName = std::string(SceneNameOf(L::SceneC));
    Runtime::step(4);
    EXPECT_EQ(Loaded(), Names({L::SceneC}));
}

}  // namespace
}  // namespace game::testing
