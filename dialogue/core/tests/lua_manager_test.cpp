/*
 * Runs DatabaseManager against the real Lua tables and checks through Lua expressions what
 * loading, removing and resetting databases leaves there. The two databases share some names and
 * differ in others, which shows who supplied a value. Tests often change a value in Lua first, so
 * that an unwanted rewrite, or a missing one, becomes visible.
 */
#include <gtest/gtest.h>

#include <string>

#include "dialogue/core/database/DatabaseManager.h"
#include "dialogue/core/database/Template.h"
#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/lua/Lua.h"
#include "engine/log/Debug.h"
#include "engine/testing/EngineTest.h"

namespace dialogue {
namespace {

// The database manager keeping the real Lua tables in step.
class LuaDatabaseManager : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        DialogueLua::InitializeTables();  // installs the bridge
        Fill(initial, 1, "Initial", "10");
        Fill(other, 100, "Other", "20");
    }

    // Bob and Gold occur in both databases, while the names built from the tag are unique to one.
    // Bob's Home holds the tag and so tells which database his row came from.
    void Fill(DialogueDatabase& db, int id, const std::string& tag, const std::string& gold) {
        auto bob = t.CreateActor(id, "Bob", false);
        Field::SetValueText(bob->fields, "Home", tag);
        db.actors = {bob, t.CreateActor(id + 1, tag + " Only", false)};
        db.variables = {t.CreateVariable(id, "Gold", gold), t.CreateVariable(id + 1, tag + "Flag", "x")};
        // Makes Gold a number field, so its text is stored in Lua as a numeric value.
        db.variables[0]->SetType(FieldType::Number);
        auto conversation = t.CreateConversation(id, tag + " Talk");
        conversation->dialogueEntries.push_back(t.CreateDialogueEntry(0, id, "START"));
        db.conversations = {conversation};
    }

    // Everything is compared as text, so a missing entry reads as "nil"; indexing into a missing
    // table would fail and give an empty string instead.
    static std::string Read(const std::string& expression) { return Lua::Run("return " + expression).AsString(); }

    Template t = Template::WithDefaultFields();
    DialogueDatabase initial{"Initial"};
    DialogueDatabase other{"Other"};
};

TEST_F(LuaDatabaseManager, TheFirstDatabaseThatBringsANameHoldsItInLua) {
    DatabaseManager manager(&initial);
    EXPECT_EQ(manager.MergedDatabase()->actors.size(), 2u);  // the first read loads the initial database
    manager.Add(&other);
    EXPECT_EQ(Read("Actor.Bob.Home"), "Initial");
    EXPECT_EQ(Read("Variable.Gold"), "10");
    EXPECT_EQ(Read("Actor.Other_Only.Name"), "Other Only");
    EXPECT_EQ(Read("Dialog[100].Title"), "Other Talk");

    // 99 serves as a marker: had adding a loaded database again rewritten the variables, Gold
    // would be back at 10.
    Lua::Run("Variable.Gold = 99");
    manager.Add(&other);  // already loaded: nothing changes
    manager.Add(&initial);
    EXPECT_EQ(Read("Variable.Gold"), "99");

    // Removing the first leaves the shared names to the other database's holder in Lua.
    manager.Remove(&initial);
    EXPECT_EQ(Read("Actor.Bob.Home"), "Initial");
    // The merged database likewise keeps the first Bob, although the database he came from has
    // been removed.
    EXPECT_EQ(manager.MergedDatabase()->GetActor("Bob"), initial.actors[0].get());
    EXPECT_EQ(Read("Actor.Initial_Only"), "nil");
    EXPECT_EQ(Read("Variable.InitialFlag"), "nil");
    EXPECT_EQ(Read("Dialog[1]"), "nil");  // its SimStatus goes with it
    EXPECT_EQ(Read("Dialog[100].SimStatus[0]"), DialogueLua::UnseenStatus);
}

TEST_F(LuaDatabaseManager, ResetsRebuildTheTablesFromTheStoredValues) {
    DatabaseManager manager(&initial);
    manager.Add(&initial);
    manager.Add(&other);
    // With the initial database gone, the full reload below has to bring it back and put it ahead
    // of the other one.
    manager.Remove(&initial);
    // Three probes: a variable, a field of a record and a global that belongs to no database. The
    // first two must be restored, the third must survive.
    Lua::Run("Variable.Gold = 1; Actor.Other_Only.Name = 'changed'; Extra = 'kept'");
    DialogueLua::SetStatus(lua::LuaTable::Make(), lua::LuaTable::Make(), std::string("kept"));

    // The value 5 is not acted on as a reset, so the changed Gold stays at 1.
    manager.Reset(static_cast<DatabaseResetMode>(5));
    EXPECT_EQ(Read("Variable.Gold"), "1");

    manager.Reset(DatabaseResetMode::ReloadAll);
    ASSERT_EQ(manager.LoadedDatabases().size(), 2u);
    EXPECT_EQ(manager.LoadedDatabases()[0].get(), &initial);  // the default first again
    EXPECT_EQ(Read("Variable.Gold"), "10");
    EXPECT_EQ(Read("Actor.Other_Only.Name"), "Other Only");
    EXPECT_EQ(Read("Extra"), "kept");  // other globals are not touched
    EXPECT_TRUE(DialogueLua::StatusTable().empty());  // a reset is a new game: no old statuses

    Lua::Run("Variable.Gold = 2");
    manager.Reset(DatabaseResetMode::DefaultOnly);
    EXPECT_EQ(manager.LoadedDatabases().size(), 1u);
    EXPECT_EQ(Read("Variable.Gold"), "10");
    EXPECT_EQ(Read("Actor.Other_Only"), "nil");
}

TEST_F(LuaDatabaseManager, AManagerReachesLuaEvenWhenNothingHasInstalledTheBridge) {
    // SetUp has already installed the bridge, so it is taken away here to make the manager obtain
    // it by itself.
    DatabaseManager::SetLuaTables(nullptr);  // as in a program that has not touched the bridge yet
    DatabaseManager manager(&initial);
    manager.MergedDatabase();
    EXPECT_EQ(Read("Actor.Bob.Home"), "Initial");
    EXPECT_EQ(Read("Dialog[1].SimStatus[0]"), DialogueLua::UnseenStatus);
}

TEST_F(LuaDatabaseManager, AFailingGlobalScriptIsLoggedAndLoadingGoesOn) {
    engine::LogCapture log;
    // Gold goes from 10 to 11, then the error ends the script, so the final assignment of 0 is not
    // reached.
    initial.globalUserScript = "Variable.Gold = Variable.Gold + 1; error('broken'); Variable.Gold = 0";
    DatabaseManager manager(&initial);
    manager.MergedDatabase();
    manager.Add(&other);
    // Still one error after the second database was added, so the failed script was not run again.
    EXPECT_EQ(log.count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.contains(engine::LogType::Error, "broken"));
    EXPECT_EQ(Read("Variable.Gold"), "11");  // what ran before the error stays
    EXPECT_EQ(manager.LoadedDatabases().size(), 2u);
    EXPECT_EQ(Read("Actor.Other_Only.Name"), "Other Only");
}

TEST_F(LuaDatabaseManager, WithoutAnInitialDatabaseEverythingIsEmpty) {
    DatabaseManager manager;
    manager.Add(&other);
    // With no default to return to, this reset drops the other database as well. The Actor table
    // itself must remain, so that scripts indexing it read nil instead of failing.
    manager.Reset(DatabaseResetMode::DefaultOnly);
    EXPECT_TRUE(manager.MergedDatabase()->actors.empty());
    EXPECT_EQ(Read("type(Actor)"), "table");
    EXPECT_EQ(Read("Actor.Bob"), "nil");
    EXPECT_EQ(Read("Variable.Gold"), "nil");
}

}  // namespace
}  // namespace dialogue
