#include <gtest/gtest.h>

#include <cmath>

#include "dialogue/core/database/Field.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/quests/QuestLog.h"
#include "dialogue/quests/tests/SaveFixture.h"
#include "engine/device/Application.h"
#include "engine/log/Debug.h"
#include "engine/testing/EngineTest.h"

namespace dialogue {
namespace {

using testing::SaveFixture;

class SaveText : public SaveFixture {};

TEST_F(SaveText, DefaultsWriteVariablesQuestStatesActorsAndTablesInOrder) {
    PersistentDataManager::includeSimStatus = false;
    const std::string text = Save();
    const auto at = [&](std::string_view piece) { return text.find(piece); };
    ASSERT_EQ(at(Lua::SavedTextOpening), 0u) << text;
    ASSERT_EQ(at("Variable={"), Lua::SavedTextOpening.size()) << text;
    EXPECT_TRUE(text.ends_with(Lua::SavedTextClosing)) << text;
    EXPECT_LT(at("Variable={"), at("Item.Find_the_Key.State=\"unassigned\";"));
    EXPECT_LT(at("Item.Find_the_Key.State="), at("Item.Pay_the_Toll.State=\"active\";"));
    EXPECT_LT(at("Item.Pay_the_Toll.State="), at("Actor={"));
    EXPECT_LT(at("Actor={"), at("StatusTableText"));
    EXPECT_LT(at("StatusTableText"), at("RelationshipTableText"));
    EXPECT_EQ(at("Location"), std::string::npos);
    EXPECT_EQ(at("Dialog"), std::string::npos);
    // State form: only State-suffixed fields and Track, none of a database item's other fields.
    EXPECT_EQ(at("Success_Description"), std::string::npos);
    EXPECT_EQ(at("Item.Sword"), std::string::npos);  // an item has no state field
}

TEST_F(SaveText, KeysFollowTheTableKeyRuleAndRunTimeItemsAreWrittenWhole) {
    struct Case {
        const char* key;
        const char* written;
    } cases[] = {
        {"My Var", "My_Var=1"}, {"a-b", "a_b=1"}, {"1st", "[\"1st\"]=1"},
        {"end", "[\"end\"]=1"},  {"d\u00e9j\u00e0", "[\"d\u00e9j\u00e0\"]=1"}, {"_ok9", "_ok9=1"},
    };
    for (const Case& c : cases) DialogueLua::SetVariable(c.key, 1);
    Lua::Run("Item['Added'] = { Name = 'Added', State = 'active', Count = 3 }");
    const std::string text = Save();
    for (const Case& c : cases) EXPECT_NE(text.find(c.written), std::string::npos) << c.key << "\n" << text;
    EXPECT_NE(text.find("Item.Added={Name=\"Added\", State=\"active\", Count=3, };"), std::string::npos) << text;

    PersistentDataManager::includeAllItemData = true;
    EXPECT_NE(Save().find("Item.Find_the_Key={Name=\"Find the Key\""), std::string::npos);
}

// Save, reset, apply, save again: the same text, byte for byte, and the values themselves.
TEST_F(SaveText, RoundTripIsExact) {
    const std::string tricky = "say \"hi\" \\ back\nslash ]] [[ d\u00e9j\u00e0 \u2603 '";
    DialogueLua::SetVariable("Quoted", tricky);
    DialogueLua::SetVariable("Tenth", 0.1);
    DialogueLua::SetVariable("Tiny", 1e-7);
    DialogueLua::SetVariable("Big", 9007199254740992.0);
    DialogueLua::SetVariable("Yes", true);
    Lua::Run("Variable['Gone'] = nil; Variable['Inf'] = 1/0; Variable['NegInf'] = -1/0; Variable['NaN'] = 0/0");
    QuestLog::SetQuestState("Find the Key", "odd \"state\"\n");
    Lua::Run("Item['Find_the_Key'].Entry1State = 'success'; Item['Find_the_Key'].Track = true");
    DialogueLua::SetActorField("Guard", "Mood", tricky);
    Lua::Run("SetStatus(Actor['Player'], Actor['Guard'], 'wary; \"very\"')");
    Lua::Run("SetRelationship(Actor['Player'], Actor['Guard'], 'Trust', -2.5)");
    DialogueLua::MarkDialogueEntryDisplayed(fixture->GetConversation("Greeting")->GetDialogueEntry(1));
    DialogueLua::MarkDialogueEntryOffered(fixture->GetConversation("Greeting")->GetDialogueEntry(2));
    PersistentDataManager::includeSimStatus = true;
    PersistentDataManager::includeLocationData = true;

    const std::string first = Save();
    ASSERT_FALSE(first.empty());
    DialogueManager::ResetDatabase(DatabaseResetMode::ReloadAll);
    ASSERT_EQ(Text("Variable['Quoted']"), "nil");
    ASSERT_TRUE(PersistentDataManager::ApplySaveData(first));
    EXPECT_EQ(Save(), first);

    EXPECT_EQ(DialogueLua::GetVariable("Quoted").AsString(), tricky);
    EXPECT_EQ(Lua::Run("return Variable['Tenth'] == 0.1 and Variable['Tiny'] == 1e-7 and Variable['Big'] == 2^53")
                  .AsBool(),
              true);
    EXPECT_TRUE(std::isnan(Lua::Run("return Variable['NaN']").luaValue.Number()));
    EXPECT_EQ(Text("Variable['NegInf'] == -1/0"), "true");
    EXPECT_EQ(Text("Variable['Yes']"), "true");
    EXPECT_EQ(QuestLog::GetQuestStateText("Find the Key"), "odd \"state\"\n");
    EXPECT_EQ(Text("Item['Find_the_Key'].Entry1State"), "success");
    EXPECT_EQ(Text("Item['Find_the_Key'].Track"), "true");
    EXPECT_EQ(DialogueLua::GetActorField("Guard", "Mood").AsString(), tricky);
    EXPECT_EQ(Text("GetStatus(Actor['Player'], Actor['Guard'])"), "wary; \"very\"");
    EXPECT_EQ(Text("GetRelationship(Actor['Player'], Actor['Guard'], 'Trust')"), "-2.5");
    EXPECT_EQ(Text("Dialog[1].SimStatus[1]"), "Displayed");
    EXPECT_EQ(Text("Dialog[1].SimStatus[2]"), "Offered");
    EXPECT_EQ(Text("Dialog[1].SimStatus[3]"), "Unseen");
    EXPECT_EQ(Text("Dialog[1].SimX"), "nil");  // the compact form is gone once expanded
}

TEST_F(SaveText, SimStatusIsCompactByIdAndByField) {
    const std::string text = Save();
    EXPECT_NE(text.find("Dialog[2].SimX=\"0;u;1;u;2;u;3;u\";"), std::string::npos) << text;

    // By field: keys holding the string's separators survive the trip.
    PersistentDataManager::saveConversationSimStatusWithField = "Title";
    PersistentDataManager::saveDialogueEntrySimStatusWithField = "Title";
    Conversation* toll = fixture->GetConversation("Toll");
    Field::SetValueText(toll->GetDialogueEntry(1)->fields, "Title", "a;b%3B");
    Field::SetValueText(toll->GetDialogueEntry(2)->fields, "Title", "plain");
    DialogueLua::MarkDialogueEntryDisplayed(toll->GetDialogueEntry(1));
    DialogueLua::MarkDialogueEntryOffered(toll->GetDialogueEntry(2));
    const std::string byField = Save();
    EXPECT_NE(byField.find("a%3Bb%253B;d;plain;o"), std::string::npos) << byField;
    DialogueManager::ResetDatabase(DatabaseResetMode::ReloadAll);
    ASSERT_TRUE(PersistentDataManager::ApplySaveData(byField));
    EXPECT_EQ(Text("Dialog[2].SimStatus[1]"), "Displayed");
    EXPECT_EQ(Text("Dialog[2].SimStatus[2]"), "Offered");
    EXPECT_EQ(Save(), byField);
}

// Whatever a saved text holds, it is data: applied as such or refused with the state kept.
TEST_F(SaveText, SavedTextStaysData) {
    QuestLog::SetQuestState("Find the Key", "x\"; os.exit() --");
    const std::string text = Save();
    DialogueManager::ResetDatabase(DatabaseResetMode::ReloadAll);
    ASSERT_TRUE(PersistentDataManager::ApplySaveData(text));
    EXPECT_EQ(QuestLog::GetQuestStateText("Find the Key"), "x\"; os.exit() --");

    // A crafted compact string: only well-formed id pairs are taken, as data.
    ASSERT_TRUE(PersistentDataManager::ApplySaveData(
        "Dialog[1].SimX = \"1;d;os.exit();d;2;;3;o;x\"; Dialog[2].SimX = \"]] os.exit() --;d\""));
    EXPECT_EQ(Text("Dialog[1].SimStatus[1]"), "Displayed");
    EXPECT_EQ(Text("Dialog[1].SimStatus[2]"), "Unseen");
    EXPECT_EQ(Text("Dialog[1].SimStatus[3]"), "Offered");
    EXPECT_EQ(Text("Dialog[2].SimStatus[1]"), "Unseen");

    DialogueLua::SetVariable("Keep", "me");
    QuestLog::SetQuestState("Pay the Toll", QuestState::Success);
    ear->heard.clear();
    // Room in the step budget for the deep loops: the budget grows with the text.
    const std::string room = "--" + std::string(30000, '.') + "\n";
    const std::string refused[] = {
        "Variable = {} os.exit(1)",                                   // no library
        "Variable = {} ShowAlert('hi')",                              // no registered function
        "Variable = { f = function() return 1 end }",                 // a function is no data
        "Item.Pay_the_Toll.State = 'active' while true do end",       // the step budget
        "local function f(n) return f(n + 1) end Variable = f(1)",    // the depth bound
        "Variable = {} ('x'):rep(10)",                                // strings have no methods here
        "Variable = {} local t = setmetatable({}, {})",
        // Tables nested past the bound, built as the text runs: refused, no stack overflow.
        room + "local t = {} for i = 1, 20000 do t = {t} end Variable.Deep = t",
        room + "local t = {} for i = 1, 20000 do t = {t} end Custom = { t }",
        // Strings past the text's byte budget: doubling, and quadratic growth.
        "local s = 'x' for i = 1, 23 do s = s .. s end Variable.S = s",
        "local s = '' for i = 1, 4000 do s = s .. 'x' end Variable.S = s",
        // Custom globals are values, and never over the game's own functions or libraries.
        "Variable = {} Hook = function() end",
        "Variable = {} Custom = { f = function() end }",
        "Variable = {} string = 'gone'",
        "Variable = {} SetStatus = 1",
        // An operation on nil gives the interpreter's no-value, which no table may keep.
        "Variable = { Small = Variable.Nothing < 3 }",
        // A marked text whose closing mark never ran.
        "SavedGameFormat=2;\nVariable = {} --SavedGameComplete=true;",
        // What no save can write again: taken, it would make every later save fail.
        "lovedGameFormat=2;\nVariable do t = {t} end Variable.Deep = t",
        "Actor.Guard.Notes = { 'a' } Left = 1",
    };
    for (const std::string& text : refused) {
        engine::LogCapture log;
        std::string checkError;
        EXPECT_FALSE(PersistentDataManager::CheckSaveData(text, DatabaseResetMode::ReloadAll, checkError)) << text;
        EXPECT_FALSE(PersistentDataManager::ApplySaveData(text)) << text;
        EXPECT_TRUE(log.contains(engine::LogType::Error, "could not be applied")) << text;
        EXPECT_EQ(DialogueLua::GetVariable("Keep").AsString(), "me") << text;
        EXPECT_EQ(QuestLog::GetQuestState("Pay the Toll"), QuestState::Success) << text;
    }
    EXPECT_EQ(ear->Count("apply"), 0);
    EXPECT_EQ(Text("type(os)"), "table");  // the dialogue environment keeps its libraries
    EXPECT_EQ(Text("type(string.rep)"), "function");
    EXPECT_EQ(Text("type(SetStatus)"), "function");
    EXPECT_EQ(Text("Hook"), "nil");
    EXPECT_EQ(Text("Left"), "nil");  // a refused run's custom globals do not stay
    EXPECT_FALSE(Save().empty());

    // The refusals say why, with the place and the bound.
    std::string error;
    EXPECT_FALSE(Lua::RunSavedText(refused[7], error));
    EXPECT_NE(error.find("nests tables 20002 deep at Variable[\"Deep\"][1]"), std::string::npos) << error;
    EXPECT_NE(error.find("deeper than the 100"), std::string::npos) << error;
    EXPECT_FALSE(Lua::RunSavedText(refused[9], error));
    EXPECT_NE(error.find("budget of " + std::to_string(Lua::SavedTextStringBudget(refused[9].size())) + " bytes"),
              std::string::npos)
        << error;
    EXPECT_FALSE(Lua::RunSavedText("Variable = {} string = 'gone'", error));
    EXPECT_NE(error.find("sets string, which holds the game's own functions"), std::string::npos) << error;
}

// Every prefix of a real save is refused as cut short, before the reset; the save without its
// marks (as saves were written before them) loads as it always did.
TEST_F(SaveText, EveryPrefixOfARealSaveIsRefusedAsCutShort) {
    DialogueLua::SetVariable("Keep", "me");
    QuestLog::SetQuestState("Find the Key", QuestState::Active);
    DialogueLua::MarkDialogueEntryDisplayed(fixture->GetConversation("Greeting")->GetDialogueEntry(1));
    Lua::Run("SetStatus(Actor['Player'], Actor['Guard'], 'wary')");
    PersistentDataManager::GetCustomSaveData = [] { return std::string("Custom = { level = 3 }"); };
    const std::string text = Save();
    ASSERT_GT(text.size(), 200u);
    DialogueLua::SetVariable("Later", 5);
    ear->heard.clear();
    std::size_t refused = 0;
    // All but the last line break, which is no part of the statement.
    for (std::size_t n = 1; n + 1 < text.size(); ++n) {
        const std::string prefix = text.substr(0, n);
        std::string error;
        EXPECT_FALSE(PersistentDataManager::CheckSaveData(prefix, DatabaseResetMode::ReloadAll, error)) << n;
        EXPECT_EQ(error, Lua::CutShortError) << n << ": " << prefix;
        refused += error == Lua::CutShortError ? 1 : 0;
    }
    EXPECT_EQ(refused, text.size() - 2);
    for (std::size_t n : {std::size_t{1}, text.size() / 3, text.size() - 2}) {
        engine::LogCapture log;
        EXPECT_FALSE(PersistentDataManager::ApplySaveData(text.substr(0, n)));
        EXPECT_TRUE(log.contains(engine::LogType::Error, "saved game is cut short"));
    }
    EXPECT_EQ(DialogueLua::GetVariable("Later").AsInt(), 5);  // not reset
    EXPECT_EQ(ear->Count("apply"), 0);

    // Trailing line breaks are no part of the text; the mark must run, not only stand there.
    EXPECT_TRUE(PersistentDataManager::ApplySaveData(text + "\n\r\n"));
    std::string commented = text.substr(0, text.size() - Lua::SavedTextClosing.size()) + "--" +
                            std::string(Lua::SavedTextClosing);
    EXPECT_FALSE(PersistentDataManager::ApplySaveData(commented));

    // The unmarked save of the same state loads as before.
    std::string unmarked = text.substr(Lua::SavedTextOpening.size());
    unmarked.resize(unmarked.size() - Lua::SavedTextClosing.size());
    DialogueLua::SetVariable("Keep", "other");
    ASSERT_TRUE(PersistentDataManager::ApplySaveData(unmarked));
    EXPECT_EQ(DialogueLua::GetVariable("Keep").AsString(), "me");
    EXPECT_EQ(QuestLog::GetQuestState("Find the Key"), QuestState::Active);
}

TEST_F(SaveText, UnwritableValueFailsTheWholeSave) {
    Lua::Run("Variable['Callback'] = function() end");
    engine::LogCapture log;
    std::string text = "old";
    std::string error;
    EXPECT_FALSE(PersistentDataManager::TryGetSaveData(text, error));
    EXPECT_EQ(text, "");
    EXPECT_NE(error.find("Variable.Callback holds a function"), std::string::npos) << error;
    EXPECT_TRUE(log.contains(engine::LogType::Error, "Variable.Callback"));
    EXPECT_EQ(Save(), "");

    auto operation = PersistentDataManager::GetSaveDataAsync();
    for (int i = 0; i < 20 && !operation->isDone; ++i) engine::Runtime::step();
    EXPECT_TRUE(operation->isDone);
    EXPECT_TRUE(operation->failed);
    EXPECT_EQ(operation->content, "");
}

TEST_F(SaveText, AsyncBuildGivesTheSameTextOverFrames) {
    PersistentDataManager::recordSimStatusEntriesPerFrame = 4;  // 11 entries: two pauses
    const std::string sync = Save();
    auto operation = PersistentDataManager::GetSaveDataAsync();
    int frames = 0;
    while (!operation->isDone && frames < 50) {
        engine::Runtime::step();
        ++frames;
    }
    ASSERT_TRUE(operation->isDone);
    EXPECT_FALSE(operation->failed);
    EXPECT_EQ(operation->content, sync);
    EXPECT_GE(frames, 7);
}

// Every kind of value, through the whole save: save, load, save again gives the same bytes, and
// the values come back as they were, kinds of keys included.
TEST_F(SaveText, EveryKindOfValueComesBackExactly) {
    std::string big(1 << 20, 'a');
    for (std::size_t i = 0; i < big.size(); i += 997) big[i] = "\"\\\n\r\t'"[i % 6];
    const std::string withNul = std::string("a\0b", 3) + "\"q\" \\ \n d\u00e9j\u00e0 \U0001F600";
    lua::LuaTable& variables = *Lua::Environment().GetValue("Variable").AsTable();
    variables.SetValue("WithNul", lua::LuaValue::FromString(withNul));
    variables.SetValue("Big", lua::LuaValue::FromString(big));
    Lua::Run(R"(
        Variable.NegZero = -0.0; Variable.Inf = 1/0; Variable.NegInf = -1/0; Variable.NaN = 0/0
        Variable.Huge = 1e308; Variable.Sub = 5e-324; Variable.Sub2 = 2.2250738585072e-309
        Variable.Past53 = 2^53 + 2; Variable.Yes = true; Variable.No = false
        Variable[1] = 'one'; Variable[2] = 'two'; Variable[2.5] = 'half'; Variable[-3] = 'neg'
        Variable[true] = 'yes key'; Variable[false] = 'no key'; Variable[1e300] = 'far'
        Actor.Guard[7] = 'seven'; Actor.Guard[true] = 1
        Item.Loose = { [1] = 'a', [2] = 'b', flag = true }
    )");
    const std::string first = Save();
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first.find("NegZero=-0,"), std::string::npos);
    EXPECT_NE(first.find("[2.5]=\"half\""), std::string::npos);
    EXPECT_NE(first.find("[true]=\"yes key\""), std::string::npos);
    DialogueManager::ResetDatabase(DatabaseResetMode::ReloadAll);
    ASSERT_TRUE(PersistentDataManager::ApplySaveData(first));
    EXPECT_EQ(Save(), first);

    EXPECT_EQ(DialogueLua::GetVariable("WithNul").AsString(), withNul);
    EXPECT_EQ(DialogueLua::GetVariable("Big").AsString(), big);
    const auto number = [](const char* expression) { return Lua::Run(std::string("return ") + expression).luaValue.Number(); };
    EXPECT_TRUE(std::signbit(number("Variable.NegZero")));
    EXPECT_EQ(number("Variable.NegZero"), 0.0);
    EXPECT_EQ(number("Variable.Inf"), HUGE_VAL);
    EXPECT_EQ(number("Variable.NegInf"), -HUGE_VAL);
    EXPECT_TRUE(std::isnan(number("Variable.NaN")));
    EXPECT_EQ(number("Variable.Huge"), 1e308);
    EXPECT_EQ(number("Variable.Sub"), 5e-324);
    EXPECT_EQ(number("Variable.Sub2"), 2.2250738585072e-309);
    EXPECT_EQ(number("Variable.Past53"), 9007199254740994.0);
    EXPECT_EQ(Text("Variable.Yes == true and Variable.No == false"), "true");
    // Keys keep their kinds: numbers and booleans, not their texts.
    EXPECT_EQ(Text("Variable[1] .. Variable[2] .. Variable[2.5] .. Variable[-3] .. Variable[1e300]"), "onetwohalfnegfar");
    EXPECT_EQ(Text("Variable[true] .. Variable[false]"), "yes keyno key");
    EXPECT_EQ(Text("Variable['1']"), "nil");
    EXPECT_EQ(Text("Actor.Guard[7] .. Actor.Guard[true]"), "seven1");
    EXPECT_EQ(Text("Item.Loose[1] .. Item.Loose[2] .. tostring(Item.Loose.flag)"), "abtrue");
}

// A save made while a further database was loaded loads whole where only the default one is:
// the records it lacks are made from the save, said once in the log, and saved again; loaded
// later where that database is, they join its records rather than replacing them.
TEST_F(SaveText, RecordsOfADatabaseNotLoadedAreKeptFromTheSave) {
    testing::DatabaseBuilder extra;
    extra.Lines(9, "Extra", 2);
    auto relic = extra.t.CreateItem(50, "Relic Hunt");
    relic->SetIsItem(false);
    Field::SetValueText(relic->fields, "State", "unassigned");
    extra.db->items.push_back(relic);
    manager->AddDatabase(extra.Finish());
    QuestLog::SetQuestState("Relic Hunt", QuestState::Active);
    QuestLog::SetQuestTracking("Relic Hunt", true);
    DialogueLua::MarkDialogueEntryDisplayed(manager->MergedDatabase()->GetConversation("Extra")->GetDialogueEntry(2));
    const std::string withExtra = Save();
    ASSERT_NE(withExtra.find("Item.Relic_Hunt.State=\"active\";"), std::string::npos) << withExtra;
    ASSERT_NE(withExtra.find("Dialog[9].SimX=\"0;u;1;u;2;d\";"), std::string::npos) << withExtra;

    // A new session with the default database alone.
    DialogueManager::ResetDatabase(DatabaseResetMode::DefaultOnly);
    QuestLog::SetQuestState("Find the Key", QuestState::Failure);
    DialogueDebug::setLevel(DebugLevel::Info);
    engine::LogCapture log;
    ASSERT_TRUE(PersistentDataManager::ApplySaveData(withExtra)) << log.messages(engine::LogType::Error).front();
    EXPECT_EQ(QuestLog::GetQuestState("Find the Key"), QuestState::Unassigned);
    EXPECT_EQ(QuestLog::GetQuestState("Relic Hunt"), QuestState::Active);
    int said = 0;
    for (const auto& entry : log.entries())
        if (entry.message.find("records no loaded database has (Item.Relic_Hunt, Dialog[9])") != std::string::npos) ++said;
    EXPECT_EQ(said, DialogueDebug::LogInfo() ? 1 : 0);  // a release build logs no information
    DialogueDebug::setLevel(DebugLevel::Warning);
    const std::string without = Save();
    EXPECT_NE(without.find("Item.Relic_Hunt.State=\"active\";"), std::string::npos) << without;
    EXPECT_NE(without.find("Item.Relic_Hunt.Track=true;"), std::string::npos) << without;
    EXPECT_NE(without.find("Dialog[9].SimX=\"0;u;1;u;2;d\";"), std::string::npos) << without;

    // Back where the database is: the record keeps its own fields and takes the saved state.
    manager->AddDatabase(extra.db.get());
    ASSERT_TRUE(PersistentDataManager::ApplySaveData(without));
    EXPECT_EQ(QuestLog::GetQuestState("Relic Hunt"), QuestState::Active);
    EXPECT_EQ(DialogueLua::GetQuestField("Relic Hunt", "Name").AsString(), "Relic Hunt");
    EXPECT_EQ(Text("Dialog[9].SimStatus[2]"), "Displayed");
    EXPECT_EQ(Save(), withExtra);
}

// What GetCustomSaveData writes is applied on load, as values, after the sandboxed run.
TEST_F(SaveText, CustomSaveDataComesBack) {
    PersistentDataManager::GetCustomSaveData = [] {
        return std::string("Custom = { gold = 40, name = \"Ann \\\"A\\\"\", flags = { true, false } }; CustomLevel = 3");
    };
    const std::string text = Save();
    Lua::Run("Custom = nil; CustomLevel = 9");
    ASSERT_TRUE(PersistentDataManager::ApplySaveData(text));
    EXPECT_EQ(Text("Custom.gold"), "40");
    EXPECT_EQ(Text("Custom.name"), "Ann \"A\"");
    EXPECT_EQ(Text("tostring(Custom.flags[1]) .. tostring(Custom.flags[2])"), "truefalse");
    EXPECT_EQ(Text("CustomLevel"), "3");
    EXPECT_EQ(Text("SavedGameFormat"), "nil");  // the marks stay in the sandbox
    EXPECT_EQ(Text("SavedGameComplete"), "nil");
    EXPECT_EQ(Save(), text);
    ASSERT_TRUE(PersistentDataManager::ApplySaveData("Variable = {} local hidden = 1 for i = 1, 2 do end"));
    EXPECT_EQ(Text("hidden"), "nil");  // locals are no globals
    EXPECT_EQ(Text("i"), "nil");
}

// A reset starts a new game: the statuses and relationships go, and a later load sets exactly
// what its save holds.
TEST_F(SaveText, ResetsAndLoadsSetExactlyTheSavedStatusesAndRelationships) {
    const auto pairs = [] {
        return Text("GetStatus(Actor['Player'], Actor['Guard']) .. '|' .. GetRelationship(Actor['Player'], Actor['Guard'], 'Trust')");
    };
    Lua::Run("SetStatus(Actor['Player'], Actor['Guard'], 'wary'); SetRelationship(Actor['Player'], Actor['Guard'], 'Trust', 3)");
    const std::string withPairs = Save();
    PersistentDataManager::includeRelationshipAndStatusData = false;
    const std::string withoutPairs = Save();
    PersistentDataManager::includeRelationshipAndStatusData = true;

    for (DatabaseResetMode mode : {DatabaseResetMode::ReloadAll, DatabaseResetMode::DefaultOnly}) {
        ASSERT_TRUE(PersistentDataManager::ApplySaveData(withPairs));
        ASSERT_EQ(pairs(), "wary|3");
        DialogueManager::ResetDatabase(mode);
        EXPECT_EQ(pairs(), "|0");
        EXPECT_EQ(Text("StatusTableText"), "nil");
    }
    ASSERT_TRUE(PersistentDataManager::ApplySaveData(withPairs));
    ASSERT_TRUE(PersistentDataManager::ApplySaveData(withoutPairs));
    EXPECT_EQ(pairs(), "|0");
    // A refused load leaves them as they were.
    ASSERT_TRUE(PersistentDataManager::ApplySaveData(withPairs));
    EXPECT_FALSE(PersistentDataManager::ApplySaveData("Variable = {} while true do end"));
    EXPECT_EQ(pairs(), "wary|3");
}

// Tracking turned on by code makes the quest trackable too: both come back.
TEST_F(SaveText, TrackingTurnedOnByCodeComesBack) {
    ASSERT_FALSE(QuestLog::IsQuestTrackingAvailable("Find the Key"));
    QuestLog::SetQuestTracking("Find the Key", true);
    ASSERT_TRUE(QuestLog::IsQuestTrackingEnabled("Find the Key"));
    const std::string text = Save();
    DialogueManager::ResetDatabase(DatabaseResetMode::ReloadAll);
    ASSERT_FALSE(QuestLog::IsQuestTrackingEnabled("Find the Key"));
    ASSERT_TRUE(PersistentDataManager::ApplySaveData(text));
    EXPECT_TRUE(QuestLog::IsQuestTrackingEnabled("Find the Key"));
    // A save without the field (as written before) loads as it did.
    ASSERT_TRUE(PersistentDataManager::ApplySaveData("Item.Find_the_Key.Track=true;"));
    EXPECT_FALSE(QuestLog::IsQuestTrackingEnabled("Find the Key"));
    EXPECT_EQ(Text("Item.Find_the_Key.Track"), "true");
}

// What the load's reset would bring back from the database stays gone: a deleted quest, a quest
// state cleared by a script, and a record a script replaced by a plain value.
TEST_F(SaveText, DeletedQuestsAndClearedStatesStayGone) {
    for (const bool allItemData : {false, true}) {
        SCOPED_TRACE(allItemData ? "every item whole" : "quest states only");
        PersistentDataManager::includeAllItemData = allItemData;
        DialogueManager::ResetDatabase(DatabaseResetMode::ReloadAll);
        QuestLog::DeleteQuest("Find the Key");
        Lua::Run("Item.Pay_the_Toll.State = nil; Item.Sword = 5");
        const std::string first = Save();
        DialogueManager::ResetDatabase(DatabaseResetMode::ReloadAll);
        ASSERT_EQ(Text("Item.Find_the_Key.State"), "unassigned");
        ASSERT_TRUE(PersistentDataManager::ApplySaveData(first)) << first;
        EXPECT_EQ(Text("Item.Find_the_Key"), "nil") << first;
        EXPECT_EQ(Text("Item.Pay_the_Toll.State"), "nil") << first;
        EXPECT_EQ(Text("Item.Pay_the_Toll.Name"), "Pay the Toll") << first;
        EXPECT_EQ(Text("Item.Sword"), "nil") << first;
        EXPECT_EQ(Save(), first);
    }
}

// A batched save whose dialogue manager goes away ends, as failed.
TEST_F(SaveText, BatchedSaveEndsWhenItsDialogueManagerIsDestroyed) {
    PersistentDataManager::recordSimStatusEntriesPerFrame = 1;
    auto operation = PersistentDataManager::GetSaveDataAsync();
    engine::Runtime::step();
    ASSERT_FALSE(operation->isDone);
    engine::LogCapture log;
    engine::Object::DestroyImmediate(manager->gameObject());
    for (int i = 0; i < 5 && !operation->isDone; ++i) engine::Runtime::step();
    EXPECT_TRUE(operation->isDone);
    EXPECT_TRUE(operation->failed);
    EXPECT_EQ(operation->content, "");
    EXPECT_NE(operation->error.find("destroyed"), std::string::npos) << operation->error;
    EXPECT_TRUE(log.contains(engine::LogType::Error, "The game was not saved"));
}

class Notifications : public SaveFixture {};

TEST_F(Notifications, ModesChooseWhoHears) {
    auto* registeredEar = engine::GameObject::Create("Registered")->AddComponent<testing::PersistenceEar>();
    auto* goneEar = engine::GameObject::Create("Gone")->AddComponent<testing::PersistenceEar>();
    PersistentDataManager::RegisterPersistentData(registeredEar->gameObject());
    PersistentDataManager::RegisterPersistentData(registeredEar->gameObject());
    PersistentDataManager::RegisterPersistentData(goneEar->gameObject());
    engine::Object::DestroyImmediate(goneEar->gameObject());
    engine::Application::setIsPlaying(false);
    auto* editEar = engine::GameObject::Create("Edit")->AddComponent<testing::PersistenceEar>();
    PersistentDataManager::RegisterPersistentData(editEar->gameObject());
    engine::Application::setIsPlaying(true);
    ASSERT_EQ(PersistentDataManager::RegisteredGameObjects(), std::vector<engine::GameObject*>{registeredEar->gameObject()});

    PersistentDataManager::recordPersistentDataOn = PersistentDataNotificationMode::OnlyRegisteredGameObjects;
    ASSERT_TRUE(PersistentDataManager::ApplySaveData("Variable = { Seen = 1 }"));
    EXPECT_EQ(registeredEar->heard, std::vector<std::string>{"apply"});
    EXPECT_TRUE(ear->heard.empty());

    PersistentDataManager::recordPersistentDataOn = PersistentDataNotificationMode::NoGameObjects;
    ASSERT_TRUE(PersistentDataManager::ApplySaveData("Variable = { Seen = 2 }"));
    EXPECT_EQ(registeredEar->heard.size(), 1u);
    EXPECT_EQ(DialogueLua::GetVariable("Seen").AsInt(), 2);

    PersistentDataManager::recordPersistentDataOn = PersistentDataNotificationMode::AllGameObjects;
    Save();
    EXPECT_EQ(ear->heard, std::vector<std::string>{"record"});
    EXPECT_EQ(editEar->heard, std::vector<std::string>{"record"});
}

// A component that writes into Lua when the save service records.
class RecordingWriter : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<RecordingWriter, engine::MonoBehaviour>& c) {
        c.method(PersistentDataManager::RecordMessage, &RecordingWriter::OnRecord);
    }
    void OnRecord() { DialogueLua::SetVariable("Recorded", 7); }
};

class SaveWithoutAManager : public engine::testing::EngineTest {};

// The first save of a scene without a dialogue manager makes one; what the record wrote before
// that stays in the text, and the text is built over tables that stay put.
TEST_F(SaveWithoutAManager, WhatTheRecordWritesIsSaved) {
    engine::GameObject::Create("Writer")->AddComponent<RecordingWriter>();
    ASSERT_FALSE(DialogueManager::HasInstance());
    const std::string text = PersistentDataManager::GetSaveData();
    EXPECT_NE(text.find("Recorded=7"), std::string::npos) << text;
}

}  // namespace
}  // namespace dialogue
