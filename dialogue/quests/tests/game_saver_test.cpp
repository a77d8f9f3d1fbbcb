#include <gtest/gtest.h>

#include <fstream>

#include "dialogue/quests/GameSaver.h"
#include "dialogue/quests/LevelManager.h"
#include "dialogue/quests/PersistentActiveData.h"
#include "dialogue/quests/PersistentPositionData.h"
#include "dialogue/quests/QuestLog.h"
#include "dialogue/quests/tests/SaveFixture.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Culture.h"

namespace dialogue {
namespace {

using engine::Quaternion;
using engine::SceneManager;
using engine::Vector3;

class Saving : public testing::SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        engine::Object::DontDestroyOnLoad(ear->gameObject());
        town = SceneManager::RegisterScene("Town", [] { engine::GameObject::Create("Well"); });
        forest = SceneManager::RegisterScene("Forest", [] {
            engine::GameObject::Create("Gate Spawn")->transform()->setPosition(Vector3(7, 0, 7));
        });
        Go("Town");
    }

    // Steps frames until the predicate holds (at most 60).
    template <class F>
    static bool StepUntil(F done) {
        for (int i = 0; i < 60; ++i) {
            if (done()) return true;
            engine::Runtime::step();
        }
        return done();
    }

    // A scene load takes effect in the next frame.
    static void Go(const std::string& scene) {
        SceneManager::LoadScene(scene);
        engine::Runtime::step();
    }

    static std::string ActiveScene() { return SceneManager::GetActiveScene().name(); }

    LevelManager* MakeLevelManager() {
        engine::GameObject* go = engine::GameObject::Create("Levels");
        engine::Object::DontDestroyOnLoad(go);
        auto* levels = go->AddComponent<LevelManager>();
        levels->defaultStartingLevel = "Town";
        return levels;
    }

    int town = -1;
    int forest = -1;
};

TEST_F(Saving, GameSaverSlotsWithoutLevelManager) {
    auto* saver = engine::GameObject::Create("Saver")->AddComponent<GameSaver>();
    saver->playerPrefsKeyBase = "B";
    DialogueLua::SetVariable("Gold", 40);
    ASSERT_TRUE(saver->SaveGame(0));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("B0"));

    DialogueLua::SetVariable("Gold", 1);
    ear->heard.clear();
    EXPECT_TRUE(saver->LoadGame("0"));  // the text "0" is slot 0
    EXPECT_EQ(DialogueLua::GetVariable("Gold").AsInt(), 40);
    EXPECT_EQ(ear->heard, std::vector<std::string>{"apply"});  // at once, in this scene

    // A slot never saved: a warning naming the key, nothing changed.
    DialogueLua::SetVariable("Gold", 2);
    engine::LogCapture log;
    EXPECT_FALSE(saver->LoadGame(7));
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "B7"));
    EXPECT_EQ(DialogueLua::GetVariable("Gold").AsInt(), 2);
    EXPECT_EQ(GameSaver::StringToInt("x"), 0);
    EXPECT_EQ(GameSaver::StringToInt("12"), 12);
}

TEST_F(Saving, FailedSaveKeepsTheOldSlotAndAFailedWriteIsReported) {
    auto* saver = engine::GameObject::Create("Saver")->AddComponent<GameSaver>();
    saver->playerPrefsKeyBase = "B";
    ASSERT_TRUE(saver->SaveGame(1));
    const std::string old = engine::PlayerPrefs::GetString("B1");

    Lua::Run("Variable['Hook'] = function() end");
    {
        engine::LogCapture log;
        EXPECT_FALSE(saver->SaveGame(1));
        EXPECT_TRUE(log.contains(engine::LogType::Error, "Variable.Hook holds a function"));
    }
    EXPECT_EQ(engine::PlayerPrefs::GetString("B1"), old);
    Lua::Run("Variable['Hook'] = nil");

    // The store's folder is a file: the write fails and the save says so.
    const std::filesystem::path blocker = dataFolder() / "not-a-folder";
    std::ofstream(blocker) << "x";
    engine::PlayerPrefs::setDataFolder(blocker);
    engine::LogCapture log;
    EXPECT_FALSE(saver->SaveGame(2));
    EXPECT_TRUE(log.contains(engine::LogType::Error, "slot 2 was not written"));
}

// A slot is a number, holds a text, and keeps its save until a new one is on disk.
TEST_F(Saving, SlotsRefuseWhatIsNoSaveAndKeepTheirTextThroughAFailedWrite) {
    auto* saver = engine::GameObject::Create("Saver")->AddComponent<GameSaver>();
    saver->playerPrefsKeyBase = "B";
    DialogueLua::SetVariable("Gold", 40);
    ASSERT_TRUE(saver->SaveGame(0));
    const std::string zero = engine::PlayerPrefs::GetString("B0");

    // Slot names that are no numbers: refused, slot 0 untouched.
    DialogueLua::SetVariable("Gold", 3);
    for (const char* name : {"slot2", "", "1.5", "2x"}) {
        engine::LogCapture log;
        EXPECT_FALSE(saver->SaveGame(std::string_view(name))) << name;
        EXPECT_FALSE(saver->LoadGame(std::string_view(name))) << name;
        EXPECT_TRUE(log.contains(engine::LogType::Error, "is no slot number")) << name;
    }
    EXPECT_EQ(engine::PlayerPrefs::GetString("B0"), zero);
    EXPECT_EQ(DialogueLua::GetVariable("Gold").AsInt(), 3);

    // Slot values that hold no save: an error, nothing changed.
    engine::PlayerPrefs::SetString("B4", "");
    engine::PlayerPrefs::SetString("B5", " \n");
    engine::PlayerPrefs::SetInt("B6", 7);
    engine::PlayerPrefs::SetFloat("B8", 0.5f);
    ear->heard.clear();
    for (int slotNumber : {4, 5, 6, 8}) {
        engine::LogCapture log;
        EXPECT_FALSE(saver->LoadGame(slotNumber)) << slotNumber;
        EXPECT_TRUE(log.contains(engine::LogType::Error, "holds no saved game")) << slotNumber;
    }
    EXPECT_EQ(DialogueLua::GetVariable("Gold").AsInt(), 3);
    EXPECT_TRUE(ear->heard.empty());

    // A write that fails leaves the slot's old value, in memory as on disk, of whatever kind.
    // (The preference file's place is taken by a folder that is not empty.)
    const std::filesystem::path file = engine::PlayerPrefs::filePath();
    std::filesystem::remove(file);
    std::filesystem::create_directories(file / "blocked");
    for (int slotNumber : {0, 6, 8, 9}) EXPECT_FALSE(saver->SaveGame(slotNumber)) << slotNumber;
    EXPECT_EQ(engine::PlayerPrefs::GetString("B0"), zero);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("B6"), 7);
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("B8"), 0.5f);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("B9"));
    EXPECT_TRUE(saver->LoadGame(0));
    EXPECT_EQ(DialogueLua::GetVariable("Gold").AsInt(), 40);
}

// The level manager checks the whole text before it leaves the scene: a text that would fail on
// the reset database, or names a level the build lacks, changes neither scene nor state.
TEST_F(Saving, LevelManagerChecksTheWholeSaveBeforeTheSceneChanges) {
    LevelManager* levels = MakeLevelManager();
    Lua::Run("Variable.Later = { x = 1 }");
    DialogueLua::SetVariable("Gold", 9);
    struct Case {
        const char* text;
        const char* reason;
    } cases[] = {
        // Runs on today's state, fails on the reset one (Later is no database variable).
        {"Variable = { SavedLevelName = 'Forest', Gold = 1, Copy = Variable.Later.x }", "not a table (key 'x')"},
        {"Variable = { SavedLevelName = 'Attic', Gold = 1 }", "the level \"Attic\" is not in the build"},
        {"SavedGameFormat=2;\nVariable = { SavedLevelName = 'Forest', Gold = 1 };\n", "saved game is cut short"},
    };
    for (const Case& c : cases) {
        ear->heard.clear();
        engine::LogCapture log;
        EXPECT_FALSE(levels->LoadGame(c.text)) << c.text;
        for (int i = 0; i < 10; ++i) engine::Runtime::step();
        EXPECT_EQ(ActiveScene(), "Town") << c.text;
        EXPECT_TRUE(ear->heard.empty()) << c.text;
        EXPECT_EQ(DialogueLua::GetVariable("Gold").AsInt(), 9) << c.text;
        EXPECT_EQ(DialogueLua::GetVariable("Copy").AsString(), "nil") << c.text;
        EXPECT_TRUE(log.contains(engine::LogType::Error, "no level loaded")) << c.text;
        EXPECT_TRUE(log.contains(engine::LogType::Error, c.reason)) << c.text;
    }

    // Through the game saver the answer is the level manager's.
    auto* saver = levels->gameObject()->AddComponent<GameSaver>();
    engine::PlayerPrefs::SetString(saver->SlotKey(3), cases[1].text);
    EXPECT_FALSE(saver->LoadGame(3));
    EXPECT_EQ(ActiveScene(), "Town");
}

// Should the apply still fail once the level is loaded (here the game has meanwhile put a
// function where the text sets a value), the previous level comes back with the state as it was.
TEST_F(Saving, AnApplyThatFailsAfterTheLoadGoesBackToThePreviousLevel) {
    LevelManager* levels = MakeLevelManager();
    DialogueLua::SetVariable("Gold", 9);
    ASSERT_TRUE(levels->LoadGame("Variable = { SavedLevelName = 'Forest', Gold = 1 } Hook = 1"));
    Lua::Run("Hook = function() end");
    engine::LogCapture log;
    ASSERT_TRUE(StepUntil([&] { return log.contains(engine::LogType::Error, "back to level Town"); })) << ActiveScene();
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "Town" && !levels->isLoading() && ear->Count("apply") == 1; }));
    EXPECT_EQ(DialogueLua::GetVariable("Gold").AsInt(), 9);
    EXPECT_EQ(Text("type(Hook)"), "function");
}

// A save made with a further database loaded, loaded through the level manager where only the
// default database is: its level loads and all of it applies.
TEST_F(Saving, ASaveWithRecordsOfAnotherDatabaseLoadsItsLevel) {
    LevelManager* levels = MakeLevelManager();
    const std::string text =
        "Variable={SavedLevelName=\"Forest\", Gold=5};\nItem.Relic_Hunt.State=\"active\";\nDialog[9].SimX=\"1;d\";\n";
    ASSERT_TRUE(levels->LoadGame(text));
    ASSERT_TRUE(StepUntil([&] { return ear->Count("apply") == 1; }));
    EXPECT_EQ(ActiveScene(), "Forest");
    EXPECT_EQ(DialogueLua::GetVariable("Gold").AsInt(), 5);
    EXPECT_EQ(QuestLog::GetQuestState("Relic Hunt"), QuestState::Active);
}

// Every way back to a new game forgets the last game's statuses and relationships.
TEST_F(Saving, RestartsForgetStatusesAndRelationships) {
    const auto pairs = [] {
        return Text("GetStatus(Actor['Player'], Actor['Guard']) .. '|' .. GetRelationship(Actor['Player'], Actor['Guard'], 'Trust')");
    };
    const auto set = [] { Lua::Run("SetStatus(Actor['Player'], Actor['Guard'], 'wary'); SetRelationship(Actor['Player'], Actor['Guard'], 'Trust', 3)"); };
    auto* saver = engine::GameObject::Create("Saver")->AddComponent<GameSaver>();
    set();
    saver->Restart();  // no level manager
    engine::Runtime::step();
    EXPECT_EQ(pairs(), "|0");

    LevelManager* levels = MakeLevelManager();
    set();
    levels->RestartGame();
    ASSERT_TRUE(StepUntil([&] { return !levels->isLoading() && ear->Count("unload") == 1; }));
    EXPECT_EQ(pairs(), "|0");
}

TEST_F(Saving, LevelChangeCarriesStateAndPassesOverThePlayersStoredPosition) {
    LevelManager* levels = MakeLevelManager();
    engine::GameObject* player = engine::GameObject::Create("Player");
    player->setTag("Player");
    engine::Object::DontDestroyOnLoad(player);
    auto* position = player->AddComponent<PersistentPositionData>();
    position->recordCurrentLevel = false;
    engine::Runtime::step();
    player->transform()->setPosition(Vector3(1, 2, 3));

    ear->heard.clear();
    levels->LoadLevel(forest);  // by index, no name
    EXPECT_EQ(ear->heard, (std::vector<std::string>{"record", "unload"}));
    EXPECT_TRUE(levels->isLoading());
    player->transform()->setPosition(Vector3(5, 5, 5));  // moved after the record
    ASSERT_TRUE(StepUntil([&] { return ear->Count("apply") == 1; }));
    EXPECT_EQ(ActiveScene(), "Forest");
    EXPECT_FALSE(levels->isLoading());
    EXPECT_EQ(player->transform()->position(), Vector3(5, 5, 5));  // the stored one was passed over
    EXPECT_TRUE(position->restoreCurrentLevelPosition);
    EXPECT_EQ(DialogueLua::GetVariable(LevelManager::SavedLevelNameVariable).AsString(), "Town");
}

TEST_F(Saving, LoadingASavedGameLoadsItsLevelThenApplies) {
    LevelManager* levels = MakeLevelManager();
    Go("Forest");
    QuestLog::SetQuestState("Find the Key", QuestState::Active);
    const std::string inForest = Save();
    ASSERT_NE(inForest.find("SavedLevelName=\"Forest\""), std::string::npos);
    Go("Town");
    QuestLog::SetQuestState("Find the Key", QuestState::Failure);

    ear->heard.clear();
    levels->LoadGame(inForest);
    ASSERT_TRUE(StepUntil([&] { return ear->Count("apply") == 1; }));
    EXPECT_EQ(ActiveScene(), "Forest");
    EXPECT_EQ(QuestLog::GetQuestState("Find the Key"), QuestState::Active);
    EXPECT_EQ(ear->Count("record"), 0);  // loading a game records nothing first
    EXPECT_EQ(ear->Count("unload"), 1);

    // A text naming no level (nil) loads the default one and is still applied.
    Go("Forest");
    ear->heard.clear();
    levels->LoadGame("Variable = { SavedLevelName = nil, Gold = 3 }");
    ASSERT_TRUE(StepUntil([&] { return ear->Count("apply") == 1; }));
    EXPECT_EQ(ActiveScene(), "Town");
    EXPECT_EQ(DialogueLua::GetVariable("Gold").AsInt(), 3);
}

TEST_F(Saving, RefusedSavedGameLoadsNoLevel) {
    LevelManager* levels = MakeLevelManager();
    DialogueLua::SetVariable("Gold", 9);
    const char* bad[] = {"Variable = { SavedLevelName = 'Forest', Gold = 1 ", "Variable = { SavedLevelName = 'Forest' } os.exit()"};
    for (const char* text : bad) {
        ear->heard.clear();
        engine::LogCapture log;
        levels->LoadGame(text);
        for (int i = 0; i < 10; ++i) engine::Runtime::step();
        EXPECT_EQ(ActiveScene(), "Town") << text;
        EXPECT_FALSE(levels->isLoading());
        EXPECT_TRUE(ear->heard.empty()) << text;
        EXPECT_EQ(DialogueLua::GetVariable("Gold").AsInt(), 9) << text;
        EXPECT_TRUE(log.contains(engine::LogType::Error, "no level loaded")) << text;
    }
}

TEST_F(Saving, RestartResetsToTheDefaultDatabaseAndLevel) {
    LevelManager* levels = MakeLevelManager();
    testing::DatabaseBuilder extra;
    extra.Conv(9, "Extra");
    manager->AddDatabase(extra.Finish());
    DialogueLua::SetVariable("Gold", 99);
    Go("Forest");
    ASSERT_NE(manager->MergedDatabase()->GetConversation("Extra"), nullptr);

    auto* saver = levels->gameObject()->AddComponent<GameSaver>();
    saver->Restart();  // goes through the level manager
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "Town" && !levels->isLoading(); }));
    EXPECT_EQ(manager->MergedDatabase()->GetConversation("Extra"), nullptr);
    EXPECT_FLOAT_EQ(DialogueLua::GetVariable("Gold").AsFloat(), 12.5f);
}

TEST_F(Saving, ActiveDataFollowsItsConditionAfterALoad) {
    engine::GameObject* key = engine::GameObject::Create("Key on the floor");
    auto* keeper = engine::GameObject::Create("Keeper")->AddComponent<PersistentActiveData>();
    keeper->target = key;
    keeper->condition.questConditions = {{"Find the Key", QuestState::Success}};
    QuestLog::SetQuestState("Find the Key", QuestState::Active);
    const std::string active = Save();
    QuestLog::SetQuestState("Find the Key", QuestState::Success);
    const std::string found = Save();

    ASSERT_TRUE(PersistentDataManager::ApplySaveData(active));
    EXPECT_FALSE(key->activeSelf());
    ASSERT_TRUE(PersistentDataManager::ApplySaveData(found));
    EXPECT_TRUE(key->activeSelf());

    // Only the registered set hears in that mode: the keeper registered itself.
    PersistentDataManager::recordPersistentDataOn = PersistentDataNotificationMode::OnlyRegisteredGameObjects;
    ASSERT_TRUE(PersistentDataManager::ApplySaveData(active));
    EXPECT_FALSE(key->activeSelf());
}

class Positions : public Saving {
protected:
    PersistentPositionData* Make(const char* name) {
        auto* p = engine::GameObject::Create(name)->AddComponent<PersistentPositionData>();
        engine::Runtime::step();
        return p;
    }
};

// Written invariant: a decimal-comma culture changes nothing, and scene names may hold commas and
// quotes; the trip goes through the whole save text.
TEST_F(Positions, RoundTripUnderADecimalCommaCulture) {
    engine::CultureInfo::SetCurrentCulture(engine::CultureInfo::GetCultureInfo("de-DE"));
    SceneManager::RegisterScene("Hall, \"North\", 2", [] {});
    Go("Hall, \"North\", 2");
    PersistentPositionData* guard = Make("Guard");
    const Vector3 where(1.5f, -2.25f, 1e-7f);
    const Quaternion turn = Quaternion::Euler(10.5f, 33.3f, -7.25f);
    guard->transform()->SetPositionAndRotation(where, turn);
    const std::string text = Save();
    ASSERT_NE(text.find("[\"Position_Hall,__North_,_2\"]="), std::string::npos) << text;

    guard->transform()->SetPositionAndRotation(Vector3::zero, Quaternion::identity);
    ASSERT_TRUE(PersistentDataManager::ApplySaveData(text));
    EXPECT_EQ(guard->transform()->position().x, where.x);
    EXPECT_EQ(guard->transform()->position().y, where.y);
    EXPECT_EQ(guard->transform()->position().z, where.z);
    EXPECT_EQ(guard->transform()->rotation().y, turn.y);
    EXPECT_EQ(guard->transform()->rotation().w, turn.w);
}

TEST_F(Positions, SceneChecksSpawnPointsAndMalformedStrings) {
    PersistentPositionData* guard = Make("Guard");
    guard->transform()->setPosition(Vector3(1, 1, 1));
    PersistentDataManager::Record();
    SceneManager::RegisterScene("Keep", [] {});

    // Recorded in Town: another scene has its own field, and the string names Town.
    const std::string townString = guard->GetPositionString();
    EXPECT_EQ(townString, "1,1,1,0,0,0,1,Town");
    Go("Keep");
    guard = Make("Guard");
    guard->transform()->setPosition(Vector3(4, 4, 4));
    PersistentDataManager::Apply();
    EXPECT_EQ(guard->transform()->position(), Vector3(4, 4, 4));
    guard->ApplyPositionString(townString);
    EXPECT_EQ(guard->transform()->position(), Vector3(4, 4, 4));

    // A spawn point wins once, then the stored position is used again.
    Go("Forest");
    guard = Make("Guard");
    guard->transform()->setPosition(Vector3(2, 2, 2));
    PersistentDataManager::Record();
    DialogueLua::SetActorField("Guard", PersistentPositionData::SpawnpointField, std::string("Gate Spawn"));
    PersistentDataManager::Apply();
    EXPECT_EQ(guard->transform()->position(), Vector3(7, 0, 7));
    EXPECT_EQ(DialogueLua::GetActorField("Guard", PersistentPositionData::SpawnpointField).AsString(), "");
    PersistentDataManager::Apply();
    EXPECT_EQ(guard->transform()->position(), Vector3(2, 2, 2));

    struct Case {
        const char* text;
        bool recordCurrentLevel;
        bool applied;
    } cases[] = {
        {"3,3,3,0,0,0,1", true, true},          // seven parts: no scene check
        {"3,3,3,0,0,0,1,Forest", true, true},
        {"3,3,3,0,0,0,1,Town", true, false},     // another scene
        {"3,3,3,0,0,0,1,Town", false, true},     // the eighth part ignored
        {"3,3,3,0,0,0", true, false},            // six parts
        {"3,3,x,0,0,0,1", true, false},          // a part that does not parse
        {"3,3,3,0,0,0,", true, false},
        {"nil", true, false},
        {"", true, false},
    };
    for (const Case& c : cases) {
        guard->transform()->SetPositionAndRotation(Vector3(2, 2, 2), Quaternion::identity);
        guard->recordCurrentLevel = c.recordCurrentLevel;
        guard->ApplyPositionString(c.text);
        EXPECT_EQ(guard->transform()->position() == Vector3(3, 3, 3), c.applied) << c.text;
    }
}

}  // namespace
}  // namespace dialogue
