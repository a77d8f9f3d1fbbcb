/*
 * Tests how DatabaseManager loads, merges and unloads databases while keeping the Lua tables in
 * step. A fake set of tables records each call in order and holds a simple map, so tests can
 * compare the manager's list, the merged database and the Lua side after each step. Two of the
 * fixture's databases both name an actor "Bob", which makes visible who owns a shared name. The
 * table object is installed statically and so shared by all managers; the fixture has to install
 * it before a test and take it out afterwards.
 */
#include <gtest/gtest.h>

#include <map>

#include "dialogue/core/database/DatabaseManager.h"
#include "dialogue/core/database/Template.h"
#include "engine/testing/EngineTest.h"

namespace dialogue {
namespace {

// Stands in for the Lua bridge: one table of actor names to the database that set them, kept by
// the rules the bridge follows (the first loaded database that brings a name holds it).
class FakeLuaTables : public IDatabaseLuaTables {
public:
    std::map<std::string, std::string> actors;  // name -> value
    std::vector<std::string> calls;

    void InitializeTables() override {
        actors.clear();
        calls.push_back("init");
    }
    // The loaded list is the one from before the new database joins it: the first add reports
    // "after 0", the next "after 1". If the database were already in the list, Contains would find
    // each of its own names and nothing would be set. Names are dereferenced, so the actors used
    // here must have one.
    void AddToTables(const DialogueDatabase& database,
                     const std::vector<engine::Ref<DialogueDatabase>>& loaded) override {
        calls.push_back("add " + database.name() + " after " + std::to_string(loaded.size()));
        for (const auto& actor : database.actors)
            if (!DialogueDatabase::Contains(loaded, actor.get())) actors[*actor->Name()] = database.name();
    }
    // Here the list no longer holds the database being removed. A name that another loaded
    // database also brings is left with its old value, so "Bob" can still read "First" after First
    // is gone.
    void RemoveFromTables(const DialogueDatabase& database,
                          const std::vector<engine::Ref<DialogueDatabase>>& loaded) override {
        calls.push_back("remove " + database.name() + " leaving " + std::to_string(loaded.size()));
        for (const auto& actor : database.actors)
            if (!DialogueDatabase::Contains(loaded, actor.get())) actors.erase(*actor->Name());
    }
};

class DatabaseManagers : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        DatabaseManager::SetLuaTables(&lua);
        first.actors = {t.CreateActor(1, "Bob", false), t.CreateActor(2, "Ann", false)};
        second.actors = {t.CreateActor(5, "Bob", false), t.CreateActor(6, "Cid", false)};
    }
    void TearDown() override {
        // The static pointer refers to a member of this fixture, so it must be cleared before the
        // fixture is destroyed.
        DatabaseManager::SetLuaTables(nullptr);
        EngineTest::TearDown();
    }

    std::vector<std::string> LoadedNames(const DatabaseManager& manager) {
        std::vector<std::string> names;
        for (const auto& db : manager.LoadedDatabases()) names.push_back(db->name());
        return names;
    }

    FakeLuaTables lua;
    Template t = Template::WithDefaultFields();
    DialogueDatabase initial{"Initial"};
    DialogueDatabase first{"First"};
    DialogueDatabase second{"Second"};
};

TEST_F(DatabaseManagers, ReadingTheMergedDatabaseLoadsTheInitialOne) {
    initial.actors = {t.CreateActor(9, "Dan", false)};
    DatabaseManager manager(&initial);
    EXPECT_TRUE(manager.LoadedDatabases().empty());  // the constructor loads nothing
    DialogueDatabase* merged = manager.MergedDatabase();
    EXPECT_EQ(merged->actors.size(), 1u);
    EXPECT_EQ(manager.GetMergedDatabase(), merged);  // never replaced
    // Two reads of the merged database gave a single add, so the second one loaded nothing again.
    EXPECT_EQ(lua.calls, (std::vector<std::string>{"init", "add Initial after 0"}));

    // Without an initial database there is nothing to load on reading, and the merged database is
    // simply empty.
    DatabaseManager none;
    EXPECT_TRUE(none.MergedDatabase()->actors.empty());
    EXPECT_TRUE(none.LoadedDatabases().empty());
}

TEST_F(DatabaseManagers, AddingTwiceChangesNothing) {
    DatabaseManager manager(&initial);
    manager.Add(&first);
    manager.Add(&first);
    manager.Add(nullptr);
    EXPECT_EQ(LoadedNames(manager), (std::vector<std::string>{"First"}));
    EXPECT_EQ(manager.MergedDatabase()->actors.size(), 2u);
    // The two calls are "init" and "add First after 0". Reading the merged database did not bring
    // in the initial one either, because a database was already loaded.
    EXPECT_EQ(lua.calls.size(), 2u);
}

TEST_F(DatabaseManagers, RemovingTheFirstOfTwoKeepsItsSharedNameInBothPlaces) {
    DatabaseManager manager;
    manager.Add(&first);
    manager.Add(&second);
    EXPECT_EQ(lua.actors["Bob"], "First");
    EXPECT_EQ(lua.calls.back(), "add Second after 1");

    manager.Remove(&first);
    EXPECT_EQ(lua.calls.back(), "remove First leaving 1");
    const DialogueDatabase* merged = manager.MergedDatabase();
    // Ann belonged to First alone and goes, Bob stays because Second names him too, and Second's
    // Cid stays, which leaves two.
    ASSERT_EQ(merged->actors.size(), 2u);
    EXPECT_EQ(merged->actors[0], first.actors[0]);  // still the first database's Bob
    EXPECT_EQ(merged->actors[1], second.actors[1]);
    EXPECT_EQ(lua.actors["Bob"], "First");
    EXPECT_EQ(lua.actors.count("Ann"), 0u);
    manager.Remove(nullptr);
}

TEST_F(DatabaseManagers, ReloadAllPutsTheDefaultFirstAndRestoresLuaValues) {
    DatabaseManager manager(&initial);
    manager.Add(&first);
    manager.Add(&second);
    manager.Remove(&initial);  // nothing checks that it was loaded
    // Changes the table behind the manager's back, to show that a reload rebuilds the values from
    // the databases and does not keep what scripts have set.
    lua.actors["Bob"] = "changed by a script";

    manager.Reset(DatabaseResetMode::ReloadAll);
    // The initial database was not loaded before the reset, yet it comes first; the others follow
    // in the order in which they were added.
    EXPECT_EQ(LoadedNames(manager), (std::vector<std::string>{"Initial", "First", "Second"}));
    EXPECT_EQ(lua.actors["Bob"], "First");

    manager.Reset(static_cast<DatabaseResetMode>(5));  // any other mode: nothing
    EXPECT_EQ(LoadedNames(manager), (std::vector<std::string>{"Initial", "First", "Second"}));

    manager.Reset(DatabaseResetMode::DefaultOnly);
    EXPECT_EQ(LoadedNames(manager), (std::vector<std::string>{"Initial"}));
    // The initial database has no actors in this test, so an empty table means that everything
    // from First and Second is gone.
    EXPECT_TRUE(lua.actors.empty());
    EXPECT_TRUE(manager.MergedDatabase()->actors.empty());
}

TEST_F(DatabaseManagers, ClearKeepsTheMergedScriptAndEmphasis) {
    first.globalUserScript = "x = 1";
    first.ResetEmphasisSettings();
    DatabaseManager manager;
    manager.Add(&first);
    manager.Clear();
    EXPECT_TRUE(manager.LoadedDatabases().empty());
    // Clearing sets the Lua tables up afresh instead of removing the databases one by one.
    EXPECT_EQ(lua.calls.back(), "init");
    // MergedDatabase would load the (missing) default; read the lists through a reset instead.
    manager.ResetToDefault();
    const DialogueDatabase* merged = manager.MergedDatabase();
    EXPECT_TRUE(merged->actors.empty());
    EXPECT_EQ(merged->globalUserScript, "x = 1");
    EXPECT_NE(merged->emphasisSettings[0], nullptr);
}

TEST_F(DatabaseManagers, ResetWithoutADefaultReloadsTheOthers) {
    DatabaseManager manager;
    manager.Add(&first);
    manager.ReloadAll();
    // With no default set, a reload must skip it and not add an empty entry to the list.
    EXPECT_EQ(LoadedNames(manager), (std::vector<std::string>{"First"}));
    manager.setDefaultDatabase(&second);  // loads nothing by itself
    EXPECT_EQ(manager.DefaultDatabase(), &second);
    EXPECT_EQ(LoadedNames(manager), (std::vector<std::string>{"First"}));
}

TEST_F(DatabaseManagers, ADestroyedDatabaseCountsAsNone) {
    engine::Ref<DialogueDatabase> asset = engine::Object::Instantiate(&first);
    DatabaseManager manager;
    engine::Object::DestroyImmediate(asset.get());
    // The Ref itself still exists but its object has been destroyed, and Add has to treat that
    // like null.
    manager.Add(asset);
    EXPECT_TRUE(manager.LoadedDatabases().empty());
}

TEST_F(DatabaseManagers, WithoutABridgeNothingReachesLua) {
    DatabaseManager manager;  // installs the real bridge when no seam is installed
    // Cleared after the manager is built, because its constructor would otherwise put a bridge in
    // place. From here on the manager works without tables.
    DatabaseManager::SetLuaTables(nullptr);
    manager.Add(&first);
    manager.Remove(&first);
    manager.Clear();
    // Not even "init" was recorded, so building the manager does not touch the tables.
    EXPECT_TRUE(lua.calls.empty());
}

}  // namespace
}  // namespace dialogue
