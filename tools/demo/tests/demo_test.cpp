// The demo's level played headless, as `./run demo` plays it: the facts of its log, in order, for
// a fresh run, for the run that continues from its save, and for runs that find a broken save.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "tools/demo/OutpostLevel.h"
#include "tools/demo/tests/DemoFixture.h"

namespace demo {
namespace {

const std::string kFirstLine = "subtitle  Warden: \"Halt. Something is loose on the range behind this wall.\"";
const std::string kOtherBranch = "subtitle  Warden: \"You brought it down. The range is clear, and I owe you.\"";

TEST_F(DemoTest, AFreshRunTalksTakesTheQuestFightsPicksUpAndSaves) {
    const Played p = Play(false);
    ExpectPassed(p);
    const std::vector<std::string> events = Events(p);
    // The target dies after exactly the hits its health and the pistol's damage give.
    const int hits = static_cast<int>(OutpostLevel::TargetHealth / OutpostLevel::BulletDamage);
    ASSERT_EQ(hits, 4);
    ExpectInOrder(events, {
        "no saved game: playing from the start",
        "level \"MainMenu\" loaded (build index 0)",
        "click on the button \"New Game\"",
        "level \"Loading\" loaded (build index 1)",
        "level \"Outpost\" loaded (build index 2)",
        "pistol: 6 in the clip, 10 in reserve (HUD: 100 % 6 / 10)",
        "conversation \"Warden\" starts",
        kFirstLine,
        "subtitle  Warden: \"Will you bring the target down for me?\"",
        "response menu: [1] \"I'll take care of it.\" [2] \"Not my problem.\"",
        "click on the button \"I'll take care of it.\"",
        "subtitle  Warden: \"Good. Your pistol has ten rounds in reserve. Make them count.\"",
        "conversation \"Warden\" ends",
        "variable Agreed = true",
        "quest \"Clear the Range\" is active",
        // The hound, come hunting during the talk, is shot first, and the clip filled again.
        "the creature dies after 2 hits",
        "mouse button down: firing",
        "hit 1 on the target: 1 damage, health 3 of 4",
        "hit 4 on the target: 1 damage, health 0 of 4",
        "the target dies after 4 hits",
        "key Escape: the pause menu",
        "click on the button \"Save Game\"",
        "game saved: slot 0 in " + PrefsFile().string(),
    });
    // Frozen mid-stride, the player stands through the talk: no plate beyond the Warden is reached.
    for (long i = IndexOf(events, "conversation \"Warden\" starts"); i < IndexOf(events, "conversation \"Warden\" ends"); ++i)
        EXPECT_NE(events[static_cast<std::size_t>(i)].rfind("the player enters", 0), 0u) << events[static_cast<std::size_t>(i)];
    // A full clip at the range: each of the four shots leaves one fewer, and each hits.
    const long firing = IndexOf(events, "mouse button down: firing");
    std::vector<std::string> shots;
    for (long i = firing; i < static_cast<long>(events.size()) && shots.size() < 4; ++i)
        if (events[static_cast<std::size_t>(i)].rfind("shot ", 0) == 0) shots.push_back(events[static_cast<std::size_t>(i)]);
    ASSERT_EQ(shots.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        const std::string left = ": " + std::to_string(OutpostLevel::ClipCapacity - 1 - k) + " left in the clip";
        EXPECT_EQ(shots[static_cast<std::size_t>(k)].substr(shots[static_cast<std::size_t>(k)].find(':')), left);
    }
    // The reload takes the four rounds from the reserve, the box adds its eight.
    int clip = 0, reserve = 0, health = 0;
    ASSERT_EQ(std::sscanf(Starting(events, "after the fight: ").c_str(), "after the fight: %d in the clip, %d in reserve (HUD: %d",
                          &clip, &reserve, &health),
              3);
    EXPECT_EQ(clip, OutpostLevel::ClipCapacity - hits);
    const std::string hud = std::to_string(health) + " % 6 / ";
    ExpectInOrder(events, {"the target dies after 4 hits",
                           "reloaded: 6 in the clip, " + std::to_string(reserve - hits) + " in reserve (HUD: " + hud +
                               std::to_string(reserve - hits) + ")",
                           "picked up bullets: 6 in the clip, " + std::to_string(reserve - hits + OutpostLevel::BoxOfBullets) +
                               " in reserve (HUD: " + hud + std::to_string(reserve - hits + OutpostLevel::BoxOfBullets) +
                               " Picked up 8 bullets)",
                           "key Escape: the pause menu"});
    // The click on the pause menu fires nothing.
    const long menu = IndexOf(events, "key Escape: the pause menu");
    const long closed = IndexOf(events, "pause menu closed: time scale 1");
    ASSERT_LT(menu, closed);
    for (long i = menu; i < closed + 5 && i < static_cast<long>(events.size()); ++i)
        EXPECT_NE(events[static_cast<std::size_t>(i)].rfind("shot ", 0), 0u) << "the click on the menu fired the pistol";
    // The other branch and the refusal never play in a first run.
    EXPECT_EQ(IndexOf(events, kOtherBranch), -1);
    EXPECT_EQ(IndexOf(events, "subtitle  Warden: \"Then keep out of my way.\""), -1);
    // The save is in the store's file, in the folder the log names.
    EXPECT_NE(p.lines[1].find("demo: saved games in " + PrefsFile().string()), std::string::npos) << p.lines[1];
    EXPECT_NE(Slurp(PrefsFile()).find("Save0"), std::string::npos);
    // The pistol is held where its weapon's offset puts it: low on the right, ahead of the eye
    // (the run ends at the menu: the level is opened again to look).
    engine::SceneManager::LoadScene(OutpostLevel::SceneName);
    engine::Runtime::step(31);
    engine::GameObject* model = engine::GameObject::Find("Pistol Model");
    engine::GameObject* view = engine::GameObject::Find("WeaponCamera");
    ASSERT_TRUE(model && view);
    const engine::Camera* weaponCamera = view->GetComponent<engine::Camera>();
    const engine::Vector3 seen = weaponCamera->WorldToViewportPoint(model->transform()->position());
    EXPECT_GT(seen.x, 0.5f);
    EXPECT_LT(seen.x, 1.0f);
    EXPECT_GT(seen.y, 0.0f);
    EXPECT_LT(seen.y, 0.5f);
    EXPECT_GT(seen.z, weaponCamera->nearClipPlane());
}

TEST_F(DemoTest, TheSecondRunContinuesFromTheSaveAndTakesTheOtherBranch) {
    const Played first = Play(false);
    ExpectPassed(first);
    float savedX = 0.0f, savedZ = 0.0f;
    ASSERT_EQ(std::sscanf(Starting(Events(first), "saved with the player at ").c_str(), "saved with the player at (%f, %f)",
                          &savedX, &savedZ),
              2);
    // The ammunition as it was when saved, after the soldiers.
    int clip = 0, reserve = 0;
    ASSERT_EQ(std::sscanf(Starting(Events(first), "after the soldiers: ").c_str(), "after the soldiers: %d in the clip, %d in reserve",
                          &clip, &reserve),
              2);
    const std::string ammo = "pistol: " + std::to_string(clip) + " in the clip, " + std::to_string(reserve) +
                             " in reserve (HUD: 100 % " + std::to_string(clip) + " / " + std::to_string(reserve) + ")";
    const Played second = Play(false);
    ExpectPassed(second);
    const std::vector<std::string> events = Events(second);
    ExpectInOrder(events, {
        "saved game found in " + PrefsFile().string() + " (slot 0): continuing",
        "level \"MainMenu\" loaded (build index 0)",
        "click on the button \"Continue\"",
        "level \"Outpost\" loaded (build index 2)",
        "Target stays gone (TargetDown)",
        "Box of Bullets stays gone (BulletsTaken)",
        "saved game loaded",
        "variable Agreed = true",
        "quest \"Clear the Range\" is active",
        ammo,
        "conversation \"Warden\" starts",
        kOtherBranch,
        "conversation \"Warden\" ends",
        "quest \"Clear the Range\" is success",
        // The level scripts start afresh; the game plays on to the menu.
        "door \"Hut Door\" opens",
        "level \"Caves\" loaded (build index 3)",
        "level completed: back at the menu",
    });
    // The fallen soldiers stay gone.
    EXPECT_NE(IndexOf(events, "Soldier A stays gone (SoldierADown)"), -1);
    EXPECT_NE(IndexOf(events, "Soldier B stays gone (SoldierBDown)"), -1);
    EXPECT_NE(IndexOf(events, "Range Hound stays gone (HoundDown)"), -1);
    EXPECT_GT(IndexOf(events, "the creature sees the player and hunts"), IndexOf(events, "level \"Caves\" loaded (build index 3)"))
        << "the hound came back";
    EXPECT_EQ(Starting(events, "soldier \""), "");
    // The tally comes back as it was when saved, before the yard's relics.
    ExpectInOrder(events, {"saved game loaded", "tally label: \"0\"", "tally: Relic 1", "tally: Relic 2"});
    // The player stands where the save was made, not at the level's start.
    float x = 0.0f, z = 0.0f;
    ASSERT_EQ(std::sscanf(Starting(events, "player stands at ").c_str(), "player stands at (%f, %f)", &x, &z), 2);
    EXPECT_NEAR(x, savedX, 0.2f);
    EXPECT_NEAR(z, savedZ, 0.2f);
    EXPECT_EQ(IndexOf(events, kFirstLine), -1);
    EXPECT_EQ(Starting(events, "response menu:"), "");
    EXPECT_EQ(Starting(events, "game saved"), "") << "the second run never opens the pause menu";
    EXPECT_EQ(std::count(events.begin(), events.end(), "conversation \"Warden\" starts"), 1)
        << "walking off after the talk starts it again";
}

// Each Continue loads the save made before the cold yard: the yard's relics count again in every
// run, but from the tally that belongs to the save, so the way out stores what the first run
// stored however often the game is continued.
TEST_F(DemoTest, ContinuingAgainAndAgainStoresTheFirstRunsTallyAtTheWayOut) {
    const Played runs[] = {Play(true), Play(false), Play(false)};
    for (const Played& p : runs) {
        ExpectPassed(p);
        const std::vector<std::string> events = Events(p);
        EXPECT_EQ(std::count(events.begin(), events.end(), "tally stored: {\"Relic\":2}"), 1);
        EXPECT_EQ(Starting(events, "tally: Relic 3"), "");
    }
    EXPECT_NE(IndexOf(Events(runs[2]), "saved game loaded"), -1) << "the third run continued";
}

// --new plays from the start past a sound save; two such runs print the same log.
TEST_F(DemoTest, FreshRunsIgnoreTheSaveAndPrintTheSameLog) {
    const Played first = Play(true);
    const Played second = Play(true);
    ExpectPassed(first);
    EXPECT_EQ(first.lines, second.lines);
    EXPECT_NE(IndexOf(Events(second), kFirstLine), -1);
}

// A broken save is reported with its file and reason, kept aside untouched, and the run plays
// from the start and saves anew.
TEST_F(DemoTest, ABrokenSaveIsReportedKeptAsideAndTheRunPlaysFresh) {
    struct Case {
        const char* name;
        std::string content;
        const char* reason;
        const char* keptAs;
    };
    const Case cases[] = {
        {"a file that is no preference file", "not a preference file\n", "it is not a preference file",
         ".unreadable"},
        {"a save text cut short", "coldquest-prefs 1\ns\tSave0\tVariable={Agreed=true\nend\t1\n",
         "the save in Save0 cannot be used: Lua syntax error", ".broken"},
        {"a marked save text cut short", "coldquest-prefs 1\ns\tSave0\tSavedGameFormat=2;Variable={Agreed=true};\nend\t1\n",
         "the save in Save0 cannot be used: saved game is cut short", ".broken"},
        {"a save text that fails as it runs",
         "coldquest-prefs 1\ns\tSave0\tVariable={Agreed=true, TargetDown=true} while true do end\nend\t1\n",
         "the save in Save0 cannot be used: Script stopped", ".broken"},
        // It runs, and sets what would send the Warden down his other branch: the check must
        // leave the fresh run's state untouched.
        {"a save naming a level the game lacks",
         "coldquest-prefs 1\ns\tSave0\tVariable={SavedLevelName=\"Attic\", Agreed=true, TargetDown=true}\nend\t1\n",
         "the level \"Attic\" is not in the build", ".broken"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dataFolder());
        std::filesystem::create_directories(dataFolder());
        std::ofstream(PrefsFile(), std::ios::binary) << c.content;
        const Played p = Play(false);
        ExpectPassed(p);
        const std::vector<std::string> events = Events(p);
        const std::string report = Starting(events, "the saved game in " + PrefsFile().string() + " cannot be used: ");
        EXPECT_NE(report.find(c.reason), std::string::npos) << report;
        std::filesystem::path aside = PrefsFile();
        aside += c.keptAs;
        ExpectInOrder(events, {report, "the broken file is kept aside as " + aside.string(), "playing from the start",
                               kFirstLine, "game saved: slot 0 in " + PrefsFile().string()});
        EXPECT_EQ(Slurp(aside), c.content);
        // Said to be kept aside only once it is: the store's note of the move comes first.
        const auto line = [&](const std::string& part) {
            return std::find_if(p.lines.begin(), p.lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }) -
                   p.lines.begin();
        };
        if (std::string(c.keptAs) == ".unreadable") {
            EXPECT_LT(line("the unreadable file was kept as"), line("the broken file is kept aside as"));
        }
        // The new save is sound: the next run continues from it.
        EXPECT_NE(IndexOf(Events(Play(false)), kOtherBranch), -1);
    }
}

// Saves that cannot be written: a folder under a regular file (its save fails in the pause
// menu), and a folder name the system refuses (its unreadable store cannot be kept aside, so
// nothing is saved over it). Each is reported once, with the folder and why, and the game plays
// on to the menu; the summary and the exit status say the save failed.
TEST_F(DemoTest, ASaveFolderThatCannotBeWrittenIsReportedOnceAndTheGamePlaysOn) {
    struct Case {
        const char* name;
        std::filesystem::path folder;
        const char* reason;
        const char* saving;  // what the save comes to
    } const cases[] = {
        {"a folder under a regular file", dataFolder() / "file" / "saves", "Not a directory",
         "alert: \"The game could not be saved.\""},
        {"a folder name the system refuses", dataFolder() / std::string(300, 'x'), "File name too long",
         "the game is not saved: the broken save could not be kept aside"},
    };
    std::ofstream(dataFolder() / "file") << "x";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saveFolder = c.folder;
        const Played p = Play(false);
        EXPECT_EQ(p.status, 1);
        const std::vector<std::string> events = Events(p);
        ExpectInOrder(events, {"level \"Outpost\" loaded (build index 2)", c.saving,
                               "level \"Caves\" loaded (build index 3)", "level completed: back at the menu"});
        std::vector<std::string> reports;
        for (const std::string& l : p.lines)
            if (l.find(c.folder.string()) != std::string::npos && l.find("demo: saved games in") == std::string::npos)
                reports.push_back(l);
        ASSERT_EQ(reports.size(), 1u) << (reports.empty() ? "" : reports.back());
        EXPECT_NE(reports[0].find(c.reason), std::string::npos) << reports[0];
        EXPECT_EQ(Starting(events, "the broken file is kept aside"), "");
        EXPECT_NE(std::find(p.lines.begin(), p.lines.end(), "  completed: back at the menu"), p.lines.end());
        EXPECT_NE(std::find_if(p.lines.begin(), p.lines.end(), [](const std::string& l) { return l.starts_with("  saved: failed ("); }),
                  p.lines.end());
    }
}

// A subsystem's error fails the run: here the database file, cut short, cannot be read.
TEST_F(DemoTest, AnErrorLoggedByASubsystemFailsTheRun) {
    const std::filesystem::path broken = dataFolder() / "outpost-database.json";
    const std::string text = Slurp(DEMO_DATA_DIR "/outpost-database.json");
    std::ofstream(broken) << text.substr(0, text.size() / 2);
    const Played p = Play(true, broken);
    EXPECT_EQ(p.status, 1);
    ASSERT_FALSE(p.errors.empty());
    EXPECT_NE(p.errors.front().find(broken.string()), std::string::npos) << p.errors.front();
}

}  // namespace
}  // namespace demo
