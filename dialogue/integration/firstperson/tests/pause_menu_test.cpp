// The pause and demo save menus on the built player: Escape and Open, one counted freeze, the
// quest log over the menu, save, load, clear and restart, the shared saved game, a tampered
// text, and the item panel menu beside them.

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/integration/IntegrationTexts.h"
#include "dialogue/integration/SaveMenus.h"
#include "dialogue/integration/firstperson/FirstPersonSceneComponents.h"
#include "dialogue/integration/firstperson/ItemPanelMenu.h"
#include "dialogue/integration/firstperson/SyncLuaPlayerOnLoadLevel.h"
#include "dialogue/integration/firstperson/tests/persistent_player_rig.h"
#include "dialogue/ui/legacy/GUILabel.h"
#include "dialogue/ui/legacy/GUIRoot.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUIDrawList.h"
#include "engine/input/InputInjection.h"
#include "dialogue/quests/PersistentDataManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/tests/test_files.h"

namespace dialogue {
namespace {

// Drives the pause menu, the demo save menu and the item panel menu on a player built by the rig,
// with injected keys and direct calls. The results are read from what the menus share: the freeze
// count, the time scale, the one alert message, the Lua variables and the saved text under this
// key. Menus builds the level and the pause menu, and ItemMenu adds the item panels on top. A
// tapped key counts only after a runtime step, while a direct call such as SaveGame is checked at
// once.
constexpr std::string_view kKey = menu_texts::GameSaverDefaultKey;

using engine::testing::ReadFile;

// Adds nothing of its own to QuestLogWindow: the tests need only a component that can be opened
// and closed.
class TestQuestLog : public QuestLogWindow {
public:
    static void Describe(engine::reflection::ClassBuilder<TestQuestLog, QuestLogWindow>&) {}
};

// Counts the level unload messages sent to its object. The handler is found by the message name
// registered in Describe, so a method that is not registered there would not be counted.
class PersistenceEarProbe : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<PersistenceEarProbe, engine::MonoBehaviour>& c) {
        c.method(PersistentDataManager::LevelWillBeUnloadedMessage, &PersistenceEarProbe::OnUnload);
    }
    void OnUnload() { ++unloads; }
    // Static, so a test can read it without holding the component; it also outlives a test, so a
    // test sets it to 0 first.
    static inline int unloads = 0;
};

class Menus : public testing::PlayerRig {
protected:
    // The level is built and settled before the menus are made, and the quest log is assigned
    // before the first step, so the pause menu has it from its first frame on.
    void SetUp() override {
        PlayerRig::SetUp();
        BuildLevel();
        Settle();
        log = engine::GameObject::Create("Quest Log")->AddComponent<TestQuestLog>();
        pause = engine::GameObject::Create("Pause")->AddComponent<PauseSaveMenu>();
        pause->questLogWindow = log;
        engine::Runtime::step();
    }
    // The step is part of the tap: without it the menus would not have run a frame in which to see
    // the key.
    static void Tap(engine::KeyCode key) {
        engine::InputInjection::TapKey(key);
        engine::Runtime::step();
    }
    std::string Alert() const { return ui->alert.message; }

    QuestLogWindow* log = nullptr;
    PauseSaveMenu* pause = nullptr;
};

// Both ways of opening are tried during the conversation and again after it. The freeze is
// counted, so opening a menu that is already open must not add to it: Escape gives 1, Open leaves
// it at 1, and a single Escape brings it back to 0 and the time scale to 1.
TEST_F(Menus, EscapeAndOpenKeepOneFreezeAndNeitherActsInAConversation) {
    StartConversation("Talk");
    Tap(engine::KeyCode::Escape);
    pause->Open();
    EXPECT_FALSE(pause->isOpen);
    RunConversationToEnd();
    // The conversation must have given back its own freeze, or the counts below would start too
    // high.
    ASSERT_EQ(freeze->FreezeCount(), 0);

    Tap(engine::KeyCode::Escape);
    pause->Open();
    EXPECT_TRUE(pause->isOpen);
    EXPECT_EQ(freeze->FreezeCount(), 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    Tap(engine::KeyCode::Escape);
    EXPECT_FALSE(pause->isOpen);
    EXPECT_EQ(freeze->FreezeCount(), 0);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(Menus, TheWindowIsCentredAtItsSizeOnAnyScreen) {
    // At 800 x 600 the pause window starts at (250, 115) and the demo window, 50 lower in height,
    // at (250, 140). At 1920 x 1080 they start at (810, 355) and (810, 380).
    const struct {
        int width, height;
    } screens[] = {{800, 600}, {1920, 1080}};
    for (const auto& s : screens) {
        engine::Screen::SetResolution(s.width, s.height, false);
        pause->SetOpen(true);
        // Read before any step: opening the menu is what places the window, from the resolution
        // set just above.
        EXPECT_EQ(pause->windowRect, engine::Rect((s.width - 300) / 2.0f, (s.height - 370) / 2.0f, 300, 370));
        engine::Runtime::step();
        EXPECT_TRUE(engine::GUIDrawList::FindText(menu_texts::kRestartButton)) << "drawn while open";
        pause->SetOpen(false);
        auto* demo = engine::GameObject::Create("Demo")->AddComponent<DemoSaveMenu>();
        demo->SetMenuStatus(true);
        EXPECT_EQ(demo->windowRect, engine::Rect((s.width - 300) / 2.0f, (s.height - 320) / 2.0f, 300, 320));
        demo->SetMenuStatus(false);
        engine::Object::Destroy(demo->gameObject());
    }
}

// Hidden is not the same as closed. While the quest log is up the menu draws no button, yet isOpen
// stays true and time stays stopped, so closing the log brings the menu back without opening it
// again.
TEST_F(Menus, TheQuestLogHidesTheMenuWhichShowsAgainWithTimeStillStopped) {
    pause->SetOpen(true);
    pause->OpenQuestLog();
    engine::Runtime::step();
    EXPECT_FALSE(engine::GUIDrawList::FindText(menu_texts::kRestartButton));
    Tap(engine::KeyCode::Escape);
    EXPECT_TRUE(pause->isOpen) << "Escape is the quest log's while it is open";
    log->Close();
    engine::Runtime::step();
    EXPECT_TRUE(pause->isOpen);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(engine::GUIDrawList::FindText(menu_texts::kRestartButton));
}

TEST_F(Menus, SaveClearLoadReportsNoSavedGameAndEitherMenuLoadsTheOthersSave) {
    PauseSaveMenu::SaveGame();
    EXPECT_EQ(Alert(), menu_texts::kSavedAlert);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(kKey));
    PauseSaveMenu::ClearSavedGame();
    EXPECT_EQ(Alert(), menu_texts::kClearedAlert);
    // With the key gone, loading gives its own alert, different from the one for a save that fails
    // to load.
    pause->LoadGame();
    EXPECT_EQ(Alert(), menu_texts::kNoSavedGameAlert);

    Lua::Run("Variable['Keys'] = 3");
    PauseSaveMenu::SaveGame();
    // Zeroed between saving and loading, so that the 3 read below can only come from the saved
    // text. The same is done for the 5 on the way back.
    Lua::Run("Variable['Keys'] = 0");
    DemoSaveMenu::LoadGame();
    EXPECT_EQ(Alert(), menu_texts::kLoadedAlert);
    EXPECT_EQ(DialogueLua::GetVariable("Keys").AsInt(), 3);
    Lua::Run("Variable['Keys'] = 5");
    DemoSaveMenu::SaveGame();
    Lua::Run("Variable['Keys'] = 0");
    pause->LoadGame();
    EXPECT_EQ(DialogueLua::GetVariable("Keys").AsInt(), 5);
}

// A Lua state the save cannot hold (a table in a variable): each save path keeps the stored
// save, in memory and in the file, says it failed and never that the game was saved.
TEST_F(Menus, ASaveThatCannotBeBuiltKeepsTheStoredSaveAndReportsTheFailure) {
    auto* onStart = engine::GameObject::Create("Saver")->AddComponent<SaveOnStart>();
    struct Case {
        const char* path;
        std::function<bool()> save;
        // Whether this way of saving tells the player. Save on start returns false and logs the
        // error but leaves the alert empty.
        bool alerts;
    } cases[] = {
        {"pause menu", [] { return PauseSaveMenu::SaveGame(); }, true},
        {"demo save menu", [] { return DemoSaveMenu::SaveGame(); }, true},
        {"save on start", [onStart] { return onStart->Save(); }, false},
    };
    Lua::Run("Variable['Keys'] = 2");
    ASSERT_TRUE(PauseSaveMenu::SaveGame());
    // Writes the preferences to disk, so that the file read below is a full copy to compare with
    // after each failed save.
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    const std::string stored = engine::PlayerPrefs::GetString(kKey);
    const std::string file = ReadFile(engine::PlayerPrefs::filePath());
    // Makes sure the file really holds the save; otherwise the comparisons in the loop would prove
    // nothing about it.
    ASSERT_NE(file.find("Keys"), std::string::npos);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Keys becomes 8 while the stored save has 2, so a save written in part would differ from
        // the stored text. Bag is the table that cannot be saved.
        Lua::Run("Variable['Keys'] = 8; Variable['Bag'] = {}");
        // The message stays until something replaces it, so an alert from the case before would
        // spoil the check for an empty one.
        ui->alert.message.clear();
        engine::LogCapture log;
        EXPECT_FALSE(c.save());
        EXPECT_TRUE(log.contains(engine::LogType::Error, "Bag")) << "the save service names what it could not hold";
        EXPECT_EQ(engine::PlayerPrefs::GetString(kKey), stored);
        EXPECT_EQ(ReadFile(engine::PlayerPrefs::filePath()), file);
        EXPECT_EQ(Alert(), c.alerts ? menu_texts::kSaveFailedAlert : "");
        // Takes the table away again, so that after the last case Lua holds only what a save can
        // hold.
        Lua::Run("Variable['Bag'] = nil");
    }
    // The stored save still loads.
    pause->LoadGame();
    EXPECT_EQ(Alert(), menu_texts::kLoadedAlert);
    // Lua still had 8 from the loop, so 2 shows that the load took the stored save.
    EXPECT_EQ(DialogueLua::GetVariable("Keys").AsInt(), 2);
}

// A preference file that cannot be written: the save keeps the stored one and says so.
TEST_F(Menus, ASaveThatCannotBeWrittenShowsTheFailure) {
    ASSERT_TRUE(PauseSaveMenu::SaveGame());
    // An ordinary file stands where a folder is needed, so the data folder below it cannot be
    // created and every write there fails.
    const std::filesystem::path blocker = dataFolder() / "file";
    engine::testing::WriteFile(blocker, "x");
    engine::PlayerPrefs::setDataFolder(blocker / "saves");
    Lua::Run("Variable['Keys'] = 6");
    engine::LogCapture log;
    EXPECT_FALSE(PauseSaveMenu::SaveGame());
    EXPECT_EQ(Alert(), menu_texts::kSaveFailedAlert);
    EXPECT_TRUE(log.contains(engine::LogType::Error, (blocker / "saves").string()));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(kKey)) << "the save that was there (none) is put back";
    EXPECT_FALSE(DemoSaveMenu::SaveGame());
    // Two menus failed to save by now, but the log holds one error for both; the player is still
    // alerted by the first.
    EXPECT_EQ(log.count(engine::LogType::Error), 1) << "reported once";
}

TEST_F(Menus, ATamperedSaveShowsTheFailureAndChangesNothing) {
    Lua::Run("Variable['Keys'] = 4");
    // The first text names another format, the second ends in a call. In both the assignment of 9
    // must not take effect, so Keys staying 4 shows that a refused text is not run up to the point
    // where it goes wrong.
    for (const char* text : {"SavedGameFormat=2; Variable['Keys'] = 9", "Variable['Keys'] = 9; os.exit()"}) {
        engine::PlayerPrefs::SetString(kKey, text);
        engine::LogCapture quiet;
        pause->LoadGame();
        EXPECT_EQ(Alert(), menu_texts::kLoadFailedAlert) << text;
        EXPECT_EQ(DialogueLua::GetVariable("Keys").AsInt(), 4) << text;
    }
}

TEST_F(Menus, TheDemoMenuKeyDoesNothingInAConversationOrOverTheQuestLog) {
    auto* demo = engine::GameObject::Create("Demo")->AddComponent<DemoSaveMenu>();
    // Set before the first step, because the hint shown in that step names the key.
    demo->menuKey = engine::KeyCode::M;
    demo->questLogWindow = log;
    engine::Runtime::step();
    EXPECT_EQ(Alert(), "Press M for the menu");
    StartConversation("Talk");
    Tap(engine::KeyCode::M);
    EXPECT_FALSE(demo->isOpen) << "in a conversation";
    RunConversationToEnd();
    log->Open();
    Tap(engine::KeyCode::M);
    EXPECT_FALSE(demo->isOpen) << "over the quest log";
    log->Close();
    Tap(engine::KeyCode::M);
    EXPECT_TRUE(demo->isOpen);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    Tap(engine::KeyCode::M);
    EXPECT_FALSE(demo->isOpen);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(Menus, RestartSkipsTheNextApplyResetsTheDatabaseAndLoadsTheFirstSceneKeepingTheSave) {
    auto* sync = manager->gameObject()->AddComponent<SyncLuaPlayerOnLoadLevel>();
    PersistenceEarProbe::unloads = 0;
    engine::GameObject::Create("Ear")->AddComponent<PersistenceEarProbe>();
    PauseSaveMenu::SaveGame();
    Lua::Run("Variable['Keys'] = 7");
    // Gives the restart a scene to load. The check below asks for the scene at build index 0
    // instead of this name, as that is the one a restart goes to.
    engine::SceneManager::RegisterScene("First", [] { engine::GameObject::Create("First Floor"); });
    PauseSaveMenu::Restart();
    // Checked before the step: the flag, the one unload message and the database reset are all
    // done when Restart returns. The step then lets the scene load finish.
    EXPECT_TRUE(sync->skipNextApply);
    EXPECT_EQ(PersistenceEarProbe::unloads, 1);
    EXPECT_TRUE(DialogueLua::GetVariable("Keys").AsString() == "nil") << "the database was reset";
    engine::Runtime::step();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), engine::SceneManager::GetSceneNameByBuildIndex(0));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(kKey));
}

// ---- the item panel menu ----

class ItemMenu : public Menus {
protected:
    void SetUp() override {
        Menus::SetUp();
        auto* root = engine::GameObject::Create("Items");
        root->SetActive(false);  // Awake runs once its fields are set
        menu = root->AddComponent<ItemPanelMenu>();
        auto* gui = engine::GameObject::Create("Root");
        gui->transform()->SetParent(root->transform(), false);
        gui->AddComponent<GUIRoot>();
        // MedkitPanel is there twice on purpose, to show that panels are shown by name. Labels and
        // panels share their index: 0 and 2 are medkits, 1 the bullets, 3 the pistol clip.
        for (const char* name : {"MedkitPanel", "BulletsPanel", "MedkitPanel", "PistolClipPanel"}) {
            auto* panel = engine::GameObject::Create(name);
            panel->transform()->SetParent(gui->transform(), false);
            // The menu is handed only the panels, so the label has to be a child with this name to
            // be found.
            auto* status = engine::GameObject::Create(std::string(menu_texts::kItemStatusName));
            status->transform()->SetParent(panel->transform(), false);
            labels.push_back(status->AddComponent<GUILabel>());
            menu->panels.emplace_back(panel->transform());
        }
        menu->freezePlayer = freeze;
        menu->inventory = inventory;
        root->SetActive(true);
    }
    ItemPanelMenu* menu = nullptr;
    std::vector<GUILabel*> labels;
};

TEST_F(ItemMenu, OpensOnItsKeyOnlyShowsOwnershipAndLooseUnitsNeverCount) {
    GiveKit();
    Tap(engine::KeyCode::Escape);
    EXPECT_FALSE(menu->IsMenuOpen()) << "Escape while closed";
    // The Escape above went to the pause menu, which is closed here so that the freeze counted
    // next is the item menu's own.
    pause->SetOpen(false);
    Tap(engine::KeyCode::F10);
    ASSERT_TRUE(menu->IsMenuOpen());
    EXPECT_EQ(freeze->FreezeCount(), 1);
    Tap(engine::KeyCode::F10);
    EXPECT_EQ(freeze->FreezeCount(), 1) << "F10 while open";
    // Both panels of that name show; the first panel is shown on opening.
    EXPECT_TRUE(menu->panels[0]->gameObject()->activeSelf());
    EXPECT_TRUE(menu->panels[2]->gameObject()->activeSelf());
    EXPECT_FALSE(menu->panels[1]->gameObject()->activeSelf());
    EXPECT_EQ(labels[0]->text, std::string(menu_texts::kItemStatusPrefix) + std::string(menu_texts::kItemOwnedWord));
    menu->ShowPanel("BulletsPanel");
    // The kit includes loose rounds, but units without the item itself read as not owned.
    EXPECT_EQ(labels[1]->text, std::string(menu_texts::kItemStatusPrefix) + std::string(menu_texts::kItemNotOwnedWord));
    menu->ShowPanel("PistolClipPanel");
    EXPECT_EQ(labels[3]->text, std::string(menu_texts::kItemStatusPrefix) + std::string(menu_texts::kItemOwnedWord));

    // Escape closes the item menu and opens the pause menu in the same frame: one freeze.
    Tap(engine::KeyCode::Escape);
    EXPECT_FALSE(menu->IsMenuOpen());
    EXPECT_TRUE(pause->isOpen);
    // One menu lets go of its freeze and the other takes one, so the count ends at 1, neither 0
    // nor 2.
    EXPECT_EQ(freeze->FreezeCount(), 1);
}

}  // namespace
}  // namespace dialogue
