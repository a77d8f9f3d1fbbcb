// PersistentPlayerData with the save service, scene by scene: the position record and its
// reading, and SyncLuaPlayerOnLoadLevel with DontApplyLuaNextLoadLevel over scene loads.

#include <gtest/gtest.h>

#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/integration/ChangeLevelTrigger.h"
#include "dialogue/integration/firstperson/DontApplyLuaNextLoadLevel.h"
#include "dialogue/integration/firstperson/SyncLuaPlayerOnLoadLevel.h"
#include "dialogue/integration/firstperson/tests/persistent_player_rig.h"
#include "dialogue/quests/PersistentDataManager.h"
#include "dialogue/quests/PersistentPositionData.h"
#include "engine/log/Debug.h"
#include "engine/math/Vector2.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Culture.h"

namespace dialogue {
namespace {

using engine::SceneManager;
using engine::Vector2;
using engine::Vector3;

// Carries a player's place, view, health and items through scene loads and saved games, with Lua
// as the only store between them. Each registered scene builds the same level anew, so a loaded
// player starts from its defaults until something applies the recorded data. The tests record or
// write Lua fields, load a scene, then apply, either directly through PersistentDataManager or
// through SyncLuaPlayerOnLoadLevel on the manager. The rig's pointers must be used afresh after a
// load, since they then stand for the new level's objects.
class PersistentPlayerTest : public testing::PlayerRig {
protected:
    void SetUp() override {
        PlayerRig::SetUp();
        SceneManager::RegisterScene("Alpha", [this] { BuildLevel(); });
        SceneManager::RegisterScene("Bravo", [this] { BuildLevel(); });
        SceneManager::RegisterScene("Alpha Two", [this] {
            BuildLevel();
            engine::GameObject::Create("Fresh start")->AddComponent<DontApplyLuaNextLoadLevel>();
        });
    }
    // Five steps leave room for the load and for an apply that comes a frame after it. A failed
    // ASSERT here leaves only this helper, and the calling test goes on.
    void Load(const char* scene) {
        SceneManager::LoadScene(scene);
        engine::Runtime::step(5);
        ASSERT_EQ(SceneManager::GetActiveScene().name(), scene);
    }
    // Stands the player there, turned to `yaw`, and lets the camera turn the body.
    void Place(Vector3 position, float yaw) {
        ctrl->SetPosition(position);
        // Pitch comes first and yaw second, so this looks level in the direction of yaw.
        camera->SetRotation(Vector2(0, yaw));
        engine::Runtime::step(3);
    }
    // Each scene has its own field on the player's actor: for Alpha it is Position_Alpha.
    static std::string Record(const char* scene) {
        return DialogueLua::GetActorField("Player", std::string("Position_") + scene).AsString();
    }
};

TEST_F(PersistentPlayerTest, EachSceneKeepsItsOwnPlaceAndViewAcrossScenes) {
    Load("Alpha");
    Place(Vector3(4, 0.1f, -3), 90);
    const Vector3 alphaPlace = player->transform()->position();
    PersistentDataManager::Record();
    const std::string alpha = Record("Alpha");
    ASSERT_FALSE(alpha.empty());
    // The scene name is the last part of the record, after the last comma.
    EXPECT_EQ(alpha.substr(alpha.rfind(',') + 1), "Alpha");

    Load("Bravo");
    EXPECT_NE(player->transform()->position(), alphaPlace);  // Bravo's own spawn
    Place(Vector3(-7, 0.1f, 2), 180);
    PersistentDataManager::Record();
    // Recording in Bravo writes Bravo's field and must leave Alpha's as it was.
    EXPECT_EQ(Record("Alpha"), alpha);
    EXPECT_NE(Record("Bravo"), alpha);

    Load("Alpha");
    // Applied while Alpha is active, so Alpha's record is taken although Bravo's is the newer one.
    PersistentDataManager::Apply();
    EXPECT_LT((player->transform()->position() - alphaPlace).magnitude(), 1e-3f);
    EXPECT_NEAR(camera->Yaw(), 90.0f, 1e-2f);
    EXPECT_NEAR(camera->Pitch(), 0.0f, 1e-2f);
}

// A record is three numbers for the position, four for the rotation and then an optional scene
// name. The rotation 0,0,0,1 means not turned. Only the first seven parts must be numbers, so a
// name split by a comma into a ninth part does no harm, while an empty seventh part or NaN refuses
// the whole record.
TEST_F(PersistentPlayerTest, RecordsOfSevenOrEightNumbersApplyAndOthersLeaveThePlayerPut) {
    Load("Alpha");
    const Vector3 spawn(9, 0.1f, 9);
    const Vector3 recorded(1.5f, 2, 3);
    struct Case {
        const char* text;
        bool moves;
    } cases[] = {
        {"1.5,2,3,0,0,0,1,Alpha", true},
        {"1.5,2,3,0,0,0,1", true},                 // no scene name
        {"1.5,2,3,0,0,0,1,Al,pha", true},          // a name holding a comma
        {"1.5, 2 ,3,0,0,0,1,Alpha", true},
        {"1.5,2,3,0,0,0", false},                  // a part short
        {"1.5,2,x,0,0,0,1,Alpha", false},          // not a number
        {"1.5,2,3,0,0,0,,Alpha", false},
        {"1.5,2,NaN,0,0,0,1,Alpha", false},
        {"1.5;2;3;0;0;0;1;Alpha", false},
        {"", false},
        {"nil", false},
    };
    for (const Case& c : cases) {
        // Back to the start for each case, so that a refused record is told apart from one that
        // moved the player earlier.
        ctrl->SetPosition(spawn);
        DialogueLua::SetActorField("Player", PersistentPlayerData::PositionFieldName(), std::string(c.text));
        persistent->OnApplyPersistentData();
        EXPECT_EQ(player->transform()->position(), c.moves ? recorded : spawn) << c.text;
    }
}

TEST_F(PersistentPlayerTest, TheRecordUsesPointsUnderADecimalCommaCulture) {
    Load("Alpha");
    engine::CultureInfo::SetCurrentCulture(engine::CultureInfo::GetCultureInfo("de-DE"));
    player->transform()->setPosition(Vector3(1.25f, 0.5f, -3.75f));
    const std::string text = persistent->GetPositionRecord();
    // The position ends where the rotation's first number, a plain 0, begins. The search does not
    // stop at ",0.5", as a point follows that 0 and not a comma.
    EXPECT_EQ(text.substr(0, text.find(",0,")), "1.25,0.5,-3.75") << text;
    // Eight parts need seven commas. Decimal commas in the three fractions would make it ten.
    EXPECT_EQ(std::count(text.begin(), text.end(), ','), 7) << text;
    // Moved away first, so that the position below can only come from reading the text, still
    // under the German culture.
    ctrl->SetPosition(Vector3::zero);
    EXPECT_TRUE(persistent->ApplyPositionRecord(text));
    EXPECT_EQ(player->transform()->position(), Vector3(1.25f, 0.5f, -3.75f));
}

// Alpha Two sets the flag, the first load of Bravo uses it up without applying, and the second
// load applies. The medkit count therefore goes 0, 0, 5.
TEST_F(PersistentPlayerTest, OneDontApplyLuaNextLoadLevelPassesOverOnlyTheNextLoad) {
    auto* levelSync = manager->gameObject()->AddComponent<SyncLuaPlayerOnLoadLevel>();
    Load("Alpha Two");
    EXPECT_TRUE(levelSync->skipNextApply);
    EXPECT_EQ(inventory->GetItemCount(medkit), 0);
    // Written straight into Lua as the value an apply would hand to the player. Loading a scene
    // this way does not record the player, so the 5 is still there for the second load.
    DialogueLua::SetVariable("Medkit", 5);

    Load("Bravo");
    EXPECT_FALSE(levelSync->skipNextApply);
    EXPECT_EQ(inventory->GetItemCount(medkit), 0);  // passed over
    EXPECT_FLOAT_EQ(hub->Health->Get(), 100.0f);

    Load("Bravo");
    EXPECT_EQ(inventory->GetItemCount(medkit), 5);  // applied, one frame after the load
    EXPECT_FLOAT_EQ(hub->Health->Get(), 100.0f);    // no health recorded: untouched
}

TEST_F(PersistentPlayerTest, AppliesFromASavedGameAndRequiresItsBridge) {
    Load("Alpha");
    GiveKit();
    Place(Vector3(3, 0.1f, 3), 45);
    const Vector3 saved = player->transform()->position();
    hub->Health->Set(64.0f);
    const std::string text = PersistentDataManager::GetSaveData();
    ASSERT_NE(text.find("Position_Alpha"), std::string::npos) << text;

    Load("Alpha");
    // The fresh level has no medkits, so the items found after applying must come from the text.
    ASSERT_EQ(inventory->GetItemCount(medkit), 0);
    ASSERT_TRUE(PersistentDataManager::ApplySaveData(text));
    Settle();
    EXPECT_FLOAT_EQ(hub->Health->Get(), 64.0f);
    EXPECT_EQ(inventory->GetItemCount(medkit), 2);
    EXPECT_EQ(inventory->GetUnitCount(bullets), 20);
    EXPECT_EQ(handler->CurrentWeaponIndex(), 1);
    EXPECT_LT((player->transform()->position() - saved).magnitude(), 1e-3f);
    EXPECT_NEAR(camera->Yaw(), 45.0f, 1e-2f);

    // Adding the data component to an empty object must bring the bridge along with it.
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    bare->AddComponent<PersistentPlayerData>();
    EXPECT_NE(bare->GetComponent<PlayerLuaBridge>(), nullptr);
}

// A Lua without its Actor table at level exits: the player's and a guard's position components
// pass over what they cannot write, each exit names the table once as its warning (no exception
// per component), and the player's item counts still go into Lua for the next level.
TEST_F(PersistentPlayerTest, LevelExitsWithoutTheActorTableNameItOnceAndStillRecordTheItems) {
    Load("Alpha");
    GiveKit();
    auto* guard = engine::GameObject::Create("Guard")->AddComponent<PersistentPositionData>();
    Lua::Run("Actor = nil");
    // Calls the trigger directly with the player's collider. No step follows, so the active scene
    // is still Alpha at every exit, whatever levelName says.
    const auto takeAnExit = [&] {
        auto* exit = engine::GameObject::Create("Exit")->AddComponent<ChangeLevelTrigger>();
        exit->levelName = "Bravo";
        exit->OnTriggerEnter(player->GetComponent<engine::Collider>());
    };
    engine::LogCapture log;
    for (int exit = 0; exit < 3; ++exit) takeAnExit();
    EXPECT_EQ(log.count(engine::LogType::Exception), 0);
    EXPECT_EQ(log.count(engine::LogType::Error), 0);
    // One warning in all for the three exits, not one for each component or each exit.
    ASSERT_EQ(log.count(engine::LogType::Warning), 1);
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "Lua table does not exist: Actor"));
    EXPECT_EQ(DialogueLua::GetVariable("Medkit").AsInt(), 2);
    EXPECT_EQ(DialogueLua::GetVariable("PistolClip_Ammo").AsInt(), 7);
    // Starts the counts anew, so the warning check at the end covers only what follows.
    log.clear();
    std::string text, error;
    // The save still succeeds without the table, but the gap is logged as an error where an exit
    // gives a warning.
    EXPECT_TRUE(PersistentDataManager::TryGetSaveData(text, error));
    EXPECT_EQ(log.count(engine::LogType::Exception), 0);
    EXPECT_EQ(log.count(engine::LogType::Error), 1) << "a save names it as its error";

    Lua::Run("Actor = {}");
    takeAnExit();
    EXPECT_NE(Record("Alpha"), "") << "recorded again once the table is back";
    EXPECT_NE(DialogueLua::GetActorField("Guard", guard->PositionFieldName()).AsString(), "");
    EXPECT_EQ(log.count(engine::LogType::Warning), 0);
}

}  // namespace
}  // namespace dialogue
