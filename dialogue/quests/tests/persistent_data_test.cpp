#include <gtest/gtest.h>

#include <cmath>

#include "dialogue/quests/QuestLog.h"
#include "dialogue/quests/tests/SaveFixture.h"
#include "engine/device/Application.h"
#include "engine/log/Debug.h"

namespace dialogue {
namespace {

using testing::SaveFixture;

class SaveText : public SaveFixture {};

TEST_F(SaveText, DefaultsWriteVariablesQuestStatesActorsAndTablesInOrder) {
    PersistentDataManager::includeSimStatus = false;
    const std::string text = Save();
    const auto at = [&](std::string_view piece) { return text.find(piece); };
    ASSERT_EQ(at("Variable={"), 0u) << text;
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
    const char* refused[] = {
        "Variable = {} os.exit(1)",                                   // no library
        "Variable = {} ShowAlert('hi')",                              // no registered function
        "Variable = { f = function() return 1 end }",                 // a function is no data
        "Item.Pay_the_Toll.State = 'active' while true do end",       // the step budget
        "local function f(n) return f(n + 1) end Variable = f(1)",    // the depth bound
        "Variable = {} ('x'):rep(10)",                                // strings have no methods here
        "Variable = {} local t = setmetatable({}, {})",
    };
    for (const char* text : refused) {
        engine::LogCapture log;
        EXPECT_FALSE(PersistentDataManager::ApplySaveData(text)) << text;
        EXPECT_TRUE(log.contains(engine::LogType::Error, "could not be applied")) << text;
        EXPECT_EQ(DialogueLua::GetVariable("Keep").AsString(), "me") << text;
        EXPECT_EQ(QuestLog::GetQuestState("Pay the Toll"), QuestState::Success) << text;
    }
    EXPECT_EQ(ear->Count("apply"), 0);
    EXPECT_EQ(Text("type(os)"), "table");  // the dialogue environment keeps its libraries
    EXPECT_EQ(Text("type(string.rep)"), "function");
}

TEST_F(SaveText, TruncatedTextIsRefusedBeforeTheReset) {
    DialogueLua::SetVariable("Keep", "me");
    const std::string text = Save();
    const std::string truncated = text.substr(0, text.size() / 2);
    DialogueLua::SetVariable("Later", 5);
    ear->heard.clear();
    engine::LogCapture log;
    EXPECT_FALSE(PersistentDataManager::ApplySaveData(truncated));
    EXPECT_TRUE(log.contains(engine::LogType::Error, "refused, nothing changed"));
    EXPECT_TRUE(log.contains(engine::LogType::Error, ", column "));
    EXPECT_EQ(DialogueLua::GetVariable("Later").AsInt(), 5);  // not reset
    EXPECT_TRUE(ear->heard.empty() || ear->heard == std::vector<std::string>{"record"});
    EXPECT_EQ(ear->Count("apply"), 0);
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

}  // namespace
}  // namespace dialogue
