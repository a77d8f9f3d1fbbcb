/*
 * Checks the statuses and relationship values that DialogueLua keeps for ordered pairs of actors,
 * through the C++ calls, through the Lua functions that reach the same tables, and through the
 * text used to save them. Saving turns each table into Lua text; running that text sets
 * StatusTableText and RelationshipTableText, and the two Refresh calls read those globals back
 * into the tables. A refresh therefore has to follow a run of saved text, and a refresh with the
 * globals unset empties the table. The rows used here carry just a name, because the keys are
 * built from names.
 */
#include <gtest/gtest.h>

#include <string>

#include "dialogue/core/database/Template.h"
#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/lua/Lua.h"
#include "engine/log/Debug.h"
#include "engine/testing/EngineTest.h"
#include "engine/text/Culture.h"

namespace dialogue {
namespace {

using engine::LogType;

class StatusTables : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        DialogueLua::InitializeTables();
    }

    // An actor row as Lua text hands it to the status functions.
    DialogueLua::Row Row(std::string_view name) {
        DialogueLua::Row row = lua::LuaTable::Make();
        // Name is the one field the key builders need, so a test can use actors that no database
        // holds.
        row->SetValue(FieldTitle::Name, lua::LuaValue::FromString(name));
        return row;
    }

    // Saves both tables, forgets them, runs the saved text and reads the tables back.
    void SaveAndLoad() {
        // The two texts run as one chunk, so the status text has to end where another Lua
        // statement can begin.
        const std::string saved = DialogueLua::GetStatusTableAsLua() + DialogueLua::GetRelationshipTableAsLua();
        engine::LogCapture errors;
        // Clearing the globals and refreshing empties the tables first. Without this, the later
        // comparisons would pass on the old contents even if the saved text restored nothing.
        Lua::Run("StatusTableText = nil; RelationshipTableText = nil");
        DialogueLua::RefreshStatusTableFromLua();
        DialogueLua::RefreshRelationshipTableFromLua();
        // A failed ASSERT returns from this helper only. The calling test carries on with the
        // tables as they are, so its own checks may fail as well.
        ASSERT_TRUE(DialogueLua::StatusTable().empty());
        Lua::Run(saved);
        EXPECT_EQ(errors.count(LogType::Error), 0) << saved;
        DialogueLua::RefreshStatusTableFromLua();
        DialogueLua::RefreshRelationshipTableFromLua();
    }
};

TEST_F(StatusTables, PairsAreOrderedAndEmptyPairsStartFromNothing) {
    const auto ann = Row("Ann"), bob = Row("Bob");
    DialogueLua::SetStatus(ann, bob, std::string("friends"));
    EXPECT_EQ(DialogueLua::GetStatus(ann, bob), "friends");
    EXPECT_EQ(DialogueLua::GetStatus(bob, ann), "");
    DialogueLua::SetStatus(bob, ann, std::nullopt);
    EXPECT_EQ(DialogueLua::GetStatus(bob, ann), "");
    // Two entries: Ann,Bob with "friends" and Bob,Ann with the empty status. A status of nullopt
    // is kept as empty text, not as a missing entry.
    EXPECT_EQ(DialogueLua::StatusTable().size(), 2u);

    DialogueLua::IncreaseRelationship(ann, bob, std::string("Trust"), 5);
    // Neither direction has a Trust value yet, so both changes start from 0: Ann to Bob becomes 0
    // + 5 = 5 and Bob to Ann 0 - 5 = -5. The later 2.5 adds to the stored 5 and gives 7.5.
    DialogueLua::DecreaseRelationship(bob, ann, std::string("Trust"), 5);
    EXPECT_FLOAT_EQ(DialogueLua::GetRelationship(ann, bob, std::string("Trust")), 5);
    EXPECT_FLOAT_EQ(DialogueLua::GetRelationship(bob, ann, std::string("Trust")), -5);
    DialogueLua::IncreaseRelationship(ann, bob, std::string("Trust"), 2.5f);
    EXPECT_FLOAT_EQ(DialogueLua::GetRelationship(ann, bob, std::string("Trust")), 7.5f);
    EXPECT_FLOAT_EQ(DialogueLua::GetRelationship(ann, bob, std::string("Fear")), 0);

    // Types differing only in separator characters share one value.
    DialogueLua::SetRelationship(ann, bob, std::string("Love,Hate"), 1);
    EXPECT_FLOAT_EQ(DialogueLua::GetRelationship(ann, bob, std::string("Love;Hate")), 1);
}

TEST_F(StatusTables, LuaTextReachesTheTablesThroughTheSixFunctions) {
    Template t = Template::WithDefaultFields();
    DialogueDatabase db("Pairs");
    db.actors = {t.CreateActor(1, "Ann", true), t.CreateActor(2, "Bob Smith", false)};
    // This makes the actors reachable from Lua. The space in "Bob Smith" becomes an underscore, so
    // the script has to write Actor.Bob_Smith.
    DialogueLua::AddToTables(&db, {});
    Lua::Run(
        "SetStatus(Actor.Ann, Actor.Bob_Smith, 'rivals')\n"
        "IncRelationship(Actor.Ann, Actor.Bob_Smith, 'Respect', 3)\n"
        "DecRelationship(Actor.Ann, Actor.Bob_Smith, 'Respect', 1)\n"
        "SetRelationship(Actor.Bob_Smith, Actor.Ann, 'Respect', 10)");
    EXPECT_EQ(Lua::Run("return GetStatus(Actor.Ann, Actor.Bob_Smith)").AsString(), "rivals");
    EXPECT_EQ(Lua::Run("return GetStatus(Actor.Bob_Smith, Actor.Ann)").AsString(), "");
    // 0 + 3 - 1 = 2 for Ann to Bob Smith, untouched by the 10 set for the opposite direction.
    EXPECT_EQ(Lua::Run("return GetRelationship(Actor.Ann, Actor.Bob_Smith, 'Respect')").AsInt(), 2);
    EXPECT_EQ(Lua::Run("return GetRelationship(Actor.Bob_Smith, Actor.Ann, 'Respect')").AsInt(), 10);
    // The rows hold the plain names, and the key builder replaces the space itself. The order
    // within a key is first actor, second actor, then the type.
    EXPECT_EQ(DialogueLua::GetStatusKey(Row("Ann"), Row("Bob Smith")), "Ann,Bob_Smith");
    EXPECT_EQ(DialogueLua::GetRelationshipKey(Row("Ann"), Row("Bob Smith"), "Respect"), "Ann,Bob_Smith,Respect");
}

TEST_F(StatusTables, AMissingRowGivesTheFailureKeyWithAWarning) {
    engine::LogCapture log;
    EXPECT_EQ(DialogueLua::GetStatusKey(nullptr, Row("Bob")), DialogueLua::KeyFailureText);
    // A missing type fails in the same way as a missing row, with one warning for each failed key,
    // hence two in the log.
    EXPECT_EQ(DialogueLua::GetRelationshipKey(Row("Ann"), Row("Bob"), OptionalText()), DialogueLua::KeyFailureText);
    EXPECT_EQ(log.count(LogType::Warning), 2);
    // From Lua, a nil row reaches the same key.
    Lua::Run("SetStatus(nil, nil, 'lost')");
    // All failed pairs share one key, so a status stored under it is read back by any other failed
    // lookup. Row("x") is present here, but the null first row is enough to end up at that key.
    EXPECT_EQ(DialogueLua::GetStatus(nullptr, Row("x")), "lost");
}

TEST_F(StatusTables, ASaveRunAndRefreshRestoresAwkwardNamesAndValuesExactly) {
    engine::CultureInfo::SetCurrentCulture(
        engine::CultureInfo::GetCultureInfo("de-DE"));  // a comma decimal separator must not leak in
    // These hold characters that mean something to the save format or to Lua: separators, quotes,
    // a backslash, a line break and a closing long bracket. "%2C" looks like an escaped comma but
    // must come back as those three characters.
    const std::string names[] = {"Ann",         "Bob, Jr.", "semi;colon", "say \"hi\"", "back\\slash",
                                 "line\nbreak", "it's",     "ends]]",     "100%",       "%2C"};
    const std::string values[] = {"friends", "a,b;c", "\"quoted\"", "x\\y", "two\nlines", "", "]]", "'", "%3B", "ok"};
    float number = 0.25f;
    for (std::size_t i = 0; i < std::size(names); ++i) {
        // Each name is paired with the next, and the last wraps round to the first, so the ten
        // names give ten different keys and each name stands once on either side.
        const auto a = Row(names[i]), b = Row(names[(i + 1) % std::size(names)]);
        DialogueLua::SetStatus(a, b, values[i]);
        DialogueLua::SetRelationship(a, b, std::string("Type ") + values[i], number);
        // The sign alternates and the size grows: 0.25, then -0.775, then 2.8125 and so on, which
        // gives the save text fractions of both signs.
        number = number * -3.5f + 0.1f;
    }
    const auto statuses = DialogueLua::StatusTable();
    const auto relationships = DialogueLua::RelationshipTable();
    ASSERT_EQ(statuses.size(), std::size(names));  // no two names collided

    SaveAndLoad();
    EXPECT_EQ(DialogueLua::StatusTable(), statuses);
    // The lists are compared with ==, not within a tolerance, so a float that lost precision in
    // the saved text would fail here. Order counts too.
    EXPECT_EQ(DialogueLua::RelationshipTable(), relationships);
    for (std::size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(DialogueLua::GetStatus(Row(names[i]), Row(names[(i + 1) % std::size(names)])), values[i]);
    EXPECT_EQ(Lua::Run("return x").AsString(), "nil");
}

TEST_F(StatusTables, TheSaveTextHasNoLengthCap) {
    const std::string longValue(100000, 'v');
    DialogueLua::SetStatus(Row("Ann"), Row("Bob"), longValue);
    for (int i = 0; i < 3000; ++i) DialogueLua::SetRelationship(Row("Ann"), Row("N" + std::to_string(i)), "T", 1.5f);
    // The one long status takes this text past 65536 by itself. The 3000 relationships put the
    // other text to the test by number of entries.
    EXPECT_GT(DialogueLua::GetStatusTableAsLua().size(), 65536u);
    SaveAndLoad();
    EXPECT_EQ(DialogueLua::GetStatus(Row("Ann"), Row("Bob")), longValue);
    EXPECT_EQ(DialogueLua::RelationshipTable().size(), 3000u);
    EXPECT_FLOAT_EQ(DialogueLua::GetRelationship(Row("Ann"), Row("N2999"), std::string("T")), 1.5f);
}

TEST_F(StatusTables, RefreshSkipsMalformedEntriesAndEmptiesWithoutSavedText) {
    DialogueLua::SetStatus(Row("Ann"), Row("Bob"), std::string("old"));
    DialogueLua::SetRelationship(Row("Ann"), Row("Bob"), std::string("T"), 1);
    DialogueLua::RefreshStatusTableFromLua();  // nothing saved: the tables empty
    DialogueLua::RefreshRelationshipTableFromLua();
    EXPECT_TRUE(DialogueLua::StatusTable().empty());
    EXPECT_TRUE(DialogueLua::RelationshipTable().empty());

    // Semicolons end entries and commas split their parts. 'A,B' has no third part and is skipped;
    // x without quotes and the empty part after 'E,F,' are both kept as an empty status.
    Lua::Run("StatusTableText = 'A,B,\"ok\";A,B;C,D,x;E,F,;'");
    // A relationship needs four parts, so 'A,B,V' is skipped, while 'notanumber' keeps its entry
    // with the value 0.
    Lua::Run("RelationshipTableText = 'A,B,T,2.5;A,B,U,notanumber;A,B,V;'");
    DialogueLua::RefreshStatusTableFromLua();
    DialogueLua::RefreshRelationshipTableFromLua();
    EXPECT_EQ(DialogueLua::StatusTable(),
              (std::vector<std::pair<std::string, std::string>>{{"A,B", "ok"}, {"C,D", ""}, {"E,F", ""}}));
    EXPECT_EQ(DialogueLua::RelationshipTable(),
              (std::vector<std::pair<std::string, float>>{{"A,B,T", 2.5f}, {"A,B,U", 0.0f}}));
}

}  // namespace
}  // namespace dialogue
