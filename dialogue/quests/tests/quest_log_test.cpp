/*
 * Checks the quest functions from both sides, through the C++ QuestLog calls and through the Lua
 * functions of the same names, with the Item table as the one store they share. The fixture puts a
 * single quest, Rescue, into Item and hangs a listener on the manager's object, so a test can
 * write on one side, read on the other and compare which messages went out and in what order.
 * Warnings are read back from a log capture. Since the messages and the log pile up from SetUp on,
 * a test clears them before the step it wants to judge. The conversions between state and text
 * need no Lua and run without the fixture.
 */
#include <gtest/gtest.h>

#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/tests/ConversationFixture.h"
#include "dialogue/quests/QuestLog.h"

namespace dialogue {
namespace {

// Notes the quest messages under the Dialogue Manager, in order.
class QuestEar : public engine::MonoBehaviour {
public:
    // Messages are found by name through reflection, so a handler not bound here would hear
    // nothing and its test would compare against a list that lacks it.
    static void Describe(engine::reflection::ClassBuilder<QuestEar, engine::MonoBehaviour>& c) {
        c.method(QuestLog::QuestStateChangedMessage, &QuestEar::OnQuest);
        c.method(QuestLog::QuestEntryStateChangedMessage, &QuestEar::OnEntry);
        c.method(TrackerUpdateMessage, &QuestEar::OnTracker);
    }
    void OnQuest(std::string name) { heard.push_back("quest:" + name); }
    void OnEntry(QuestEntryArgs args) { heard.push_back("entry:" + args.questName + ":" + std::to_string(args.entryNumber)); }
    void OnTracker() { heard.push_back("tracker"); }
    std::vector<std::string> heard;
};

class QuestStates : public testing::ConversationFixture {
protected:
    // The order matters: the base makes the manager, the step registers the functions that scripts
    // call, and the ear comes after it, so messages of that first frame are not noted. Rescue is
    // written straight into Lua with neither entries nor descriptions, and later tests count on
    // that bareness.
    void SetUp() override {
        ConversationFixture::SetUp();
        engine::Runtime::step();  // the controller's Start registers the Lua functions
        ear = manager->gameObject()->AddComponent<QuestEar>();
        Lua::Run("Item['Rescue'] = { Name = 'Rescue', State = 'unassigned' }");
    }
    QuestEar* ear = nullptr;
    // Lives as long as the fixture, so it also holds what SetUp logged. A test that expects a
    // warning to be absent has to clear it first.
    engine::LogCapture log;
};

TEST_F(QuestStates, ConversationScriptsSetStatesWithTheirMessagesInOrder) {
    testing::DatabaseBuilder b;
    Conversation* c = b.Conv(1, "Quest");
    DialogueEntry* start = b.Entry(c, 0, 1, "");
    DialogueEntry* line = b.Entry(c, 1, 2, "Go");
    // 2.9 must reach entry 2: the fraction is cut off, not rounded, as rounding would give 3.
    line->script = "SetQuestEntryState('Rescue', 2.9, 'active')";
    testing::DatabaseBuilder::Link(start, line);
    manager->AddDatabase(b.Finish());
    // Written again after AddDatabase, so the conversation starts from a plain unassigned record
    // whatever loading the database did to Item.
    Lua::Run("Item['Rescue'] = { Name = 'Rescue', State = 'unassigned' }");
    DialogueManager::StartConversation("Quest", actor, conversant);
    // The script belongs to the linked entry, not to the start entry, so the conversation needs
    // some time to get there before the messages are compared.
    Run(0.3f);
    // One entry change gives three messages: the quest, then the entry with its number, then the
    // tracker.
    EXPECT_EQ(ear->heard, (std::vector<std::string>{"quest:Rescue", "entry:Rescue:2", "tracker"}));
    EXPECT_EQ(QuestLog::GetQuestEntryState("Rescue", 2), QuestState::Active);

    ear->heard.clear();
    Lua::Run("SetQuestState('Rescue', 'success')");
    // A change of the quest's own state has the opposite order, the tracker before the quest, and
    // no entry message.
    EXPECT_EQ(ear->heard, (std::vector<std::string>{"tracker", "quest:Rescue"}));
    EXPECT_EQ(Lua::Run("return GetQuestStateText('Rescue')").AsString(), "success");
    // Completing the quest leaves its entries alone: entry 2 is still active from the
    // conversation.
    EXPECT_EQ(Lua::Run("return GetQuestEntryStateText('Rescue', 2)").AsString(), "active");
}

TEST_F(QuestStates, TextsWithQuotesAreDataAndMissingQuestsOnlyWarn) {
    // Holds both kinds of quote, a backslash, a line break and the closing long bracket, each of
    // which would end or bend a Lua literal if the text were pasted into a chunk. The second piece
    // is an ordinary literal, so its \n is a real line break and not two characters.
    const std::string tricky = R"(x"; os.exit() --\ ')" "\n]]";
    QuestLog::SetQuestState("Rescue", tricky);
    EXPECT_EQ(QuestLog::GetQuestStateText("Rescue"), tricky);
    // The record keeps the unknown text word for word, yet read as a QuestState it is Unassigned.
    // The text and the enum value of one quest can therefore disagree.
    EXPECT_EQ(QuestLog::GetQuestState("Rescue"), QuestState::Unassigned);

    // The write above went to an existing quest, so its messages must go before silence can be
    // tested.
    ear->heard.clear();
    QuestLog::SetQuestState("Nowhere", QuestState::Active);
    QuestLog::SetQuestEntryState("Nowhere", 1, QuestState::Active);
    EXPECT_TRUE(ear->heard.empty());
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "can't set its state to 'active'"));
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "can't set the state of its entry 1"));
    EXPECT_EQ(QuestLog::GetQuestStateText("Nowhere"), "");
    EXPECT_EQ(QuestLog::GetQuestState("Nowhere"), QuestState::Unassigned);
    // Either no return value or a value that is not a table counts as absent, so a nil result
    // passes.
    EXPECT_FALSE(Lua::Run("return Item['Nowhere']").HasReturnValue() &&
                 Lua::Run("return Item['Nowhere']").IsTable());  // nothing created
}

TEST(QuestStateTexts, ConvertBothWaysAndMasksTestBits) {
    // Only a single known bit has a text of its own. Zero, an unknown bit such as 32, and sums
    // such as 3 (1 + 2) or 12 (4 + 8) all become "unassigned", so a mask can't be stored as a
    // state.
    const struct {
        int state;
        const char* text;
    } toText[] = {{1, "unassigned"}, {2, "active"}, {4, "success"}, {8, "failure"}, {16, "abandoned"},
                  {0, "unassigned"}, {3, "unassigned"}, {32, "unassigned"}, {12, "unassigned"}};
    for (const auto& c : toText) EXPECT_EQ(QuestLog::StateToString(c.state), c.text) << c.state;

    // Matching is by exact case, so "Active" is not active. "completed" is a second spelling of
    // Success, but Success is written as "success", so that text does not survive a round trip.
    const struct {
        OptionalText text;
        QuestState state;
    } toState[] = {{"active", QuestState::Active},       {"success", QuestState::Success},
                   {"completed", QuestState::Success},   {"failure", QuestState::Failure},
                   {"abandoned", QuestState::Abandoned}, {"Active", QuestState::Unassigned},
                   {"", QuestState::Unassigned},         {std::nullopt, QuestState::Unassigned}};
    for (const auto& c : toState) EXPECT_EQ(QuestLog::StringToState(c.text), c.state) << c.text.value_or("(none)");

    // Success and Failure have fields of their own, while Abandoned shares the plain Description.
    // The names are given with a space, though records in Lua spell them with an underscore, as in
    // Failure_Description.
    EXPECT_EQ(QuestLog::GetDescriptionFieldName(QuestState::Success), "Success Description");
    EXPECT_EQ(QuestLog::GetDescriptionFieldName(QuestState::Failure), "Failure Description");
    EXPECT_EQ(QuestLog::GetDescriptionFieldName(QuestState::Abandoned), "Description");
    EXPECT_EQ(QuestLog::GetEntryFieldName(3), "Entry_3");
    EXPECT_EQ(QuestLog::GetEntryStateFieldName(3), "Entry_3_State");

    // The group is compared before the name: "Zed" without a group comes before "Alpha" in Gate. A
    // null record sorts before a real one, hence the 1.
    const QuestGroupRecord a("", "Zed"), b("Gate", "Alpha"), c("Gate", "beta");
    EXPECT_EQ(a.CompareTo(nullptr), 1);
    EXPECT_LT(a.CompareTo(&b), 0);  // the empty group first
    EXPECT_LT(b.CompareTo(&c), 0);  // same group: by name, without case
    EXPECT_GT(c.CompareTo(&b), 0);
}

TEST_F(QuestStates, MasksDescriptionsAndTitles) {
    Lua::Run(R"(Item['Toll'] = { Name = 'Toll', Display_Name = 'Pay the Toll', State = 'success',
                                 Description = 'Pay.', Failure_Description = 'Too late.' })");
    // Walks through the five states. 31 is 1 + 2 + 4 + 8 + 16 and so matches each of them, 0
    // matches none, and Success | Failure is 12, which matches 4 and 8. IsQuestDone gives the same
    // answer as that last mask, so an abandoned quest (16) is not done.
    for (int s : {1, 2, 4, 8, 16}) {
        QuestLog::SetQuestState("Rescue", static_cast<QuestState>(s));
        EXPECT_FALSE(QuestLog::IsQuestInStateMask("Rescue", static_cast<QuestState>(0))) << s;
        EXPECT_TRUE(QuestLog::IsQuestInStateMask("Rescue", static_cast<QuestState>(31))) << s;
        EXPECT_EQ(QuestLog::IsQuestInStateMask("Rescue", QuestState::Success | QuestState::Failure), s == 4 || s == 8);
        EXPECT_EQ(QuestLog::IsQuestDone("Rescue"), s == 4 || s == 8);
    }
    QuestLog::StartQuest("Rescue");
    EXPECT_TRUE(QuestLog::IsQuestActive("Rescue"));
    QuestLog::AbandonQuest("Rescue");
    EXPECT_TRUE(QuestLog::IsQuestAbandoned("Rescue"));

    // Success without its own description shows the general one; Failure has its own.
    EXPECT_EQ(QuestLog::GetQuestDescription("Toll"), "Pay.");
    QuestLog::FailQuest("Toll");
    EXPECT_EQ(QuestLog::GetQuestDescription("Toll"), "Too late.");
    EXPECT_EQ(QuestLog::GetQuestDescription("Rescue"), std::nullopt);  // none at all
    // The quest is Abandoned at this point, but an active quest reads the same plain Description
    // field, so this is the text the next read finds.
    QuestLog::SetQuestDescription("Rescue", QuestState::Active, "nil");
    EXPECT_EQ(QuestLog::GetQuestDescription("Rescue"), std::nullopt);  // the Lua nil text counts as none
    // Written before the quest is completed: the description shown follows the state at the time
    // of reading, so this one appears only after CompleteQuest.
    QuestLog::SetQuestDescription("Rescue", QuestState::Success, "Saved.");
    QuestLog::CompleteQuest("Rescue");
    EXPECT_EQ(QuestLog::GetQuestDescription("Rescue"), "Saved.");

    EXPECT_EQ(QuestLog::GetQuestTitle("Toll"), "Pay the Toll");
    EXPECT_EQ(QuestLog::GetQuestTitle("Rescue"), "Rescue");  // no display name: the name
    QuestLog::SetQuestAbandonSequence("Rescue", "Fade(out)");
    EXPECT_EQ(QuestLog::GetQuestAbandonSequence("Rescue"), "Fade(out)");
}

TEST_F(QuestStates, EntriesAreAppendedSilently) {
    QuestLog::AddQuestEntry("Rescue", "Find the cell");
    QuestLog::AddQuestEntry("Rescue", "Open it");
    // Cleared after two entries, so the silence is judged on the third call alone.
    ear->heard.clear();
    QuestLog::AddQuestEntry("Rescue", "Get out");
    EXPECT_TRUE(ear->heard.empty());
    // The new number comes from the count: with two entries present, the third call writes
    // Entry_3, sets Entry_3_State to unassigned and raises Entry_Count to 3.
    EXPECT_EQ(QuestLog::GetQuestEntryCount("Rescue"), 3);
    EXPECT_EQ(Lua::Run("return Item['Rescue'].Entry_Count").AsInt(), 3);
    EXPECT_EQ(Lua::Run("return Item['Rescue'].Entry_3").AsString(), "Get out");
    EXPECT_EQ(Lua::Run("return Item['Rescue'].Entry_3_State").AsString(), "unassigned");
    QuestLog::SetQuestEntry("Rescue", 2, "Pick the lock");
    EXPECT_EQ(QuestLog::GetQuestEntry("Rescue", 2), "Pick the lock");

    // An entry of a quest not in Item creates its record, as the bridge writes.
    QuestLog::AddQuestEntry("Later", "First step");
    // This differs from SetQuestState and SetQuestEntryState, which warn about a missing quest and
    // leave it missing.
    EXPECT_EQ(QuestLog::GetQuestEntryCount("Later"), 1);
}

TEST_F(QuestStates, TrackingTurnsAvailabilityOnWithItsOwnUpdate) {
    ear->heard.clear();
    EXPECT_FALSE(QuestLog::IsQuestTrackingEnabled("Rescue"));
    QuestLog::SetQuestTracking("Rescue", true);
    // Rescue has no Trackable field yet, so one call makes two changes, available and then
    // tracked, and each sends its own update.
    EXPECT_EQ(ear->heard, (std::vector<std::string>{"tracker", "tracker"}));
    EXPECT_TRUE(QuestLog::IsQuestTrackingAvailable("Rescue"));
    EXPECT_TRUE(QuestLog::IsQuestTrackingEnabled("Rescue"));
    QuestLog::SetQuestTracking("Rescue", false);
    // Switching tracking off keeps it available, so the player can switch it on again.
    EXPECT_TRUE(QuestLog::IsQuestTrackingAvailable("Rescue"));
    EXPECT_FALSE(QuestLog::IsQuestTrackingEnabled("Rescue"));
    // Track alone counts only while tracking is available; text booleans read as the bridge's.
    Lua::Run("Item['Rescue'].Trackable = false; Item['Rescue'].Track = true; Item['Rescue'].Abandonable = 'TRUE'");
    EXPECT_FALSE(QuestLog::IsQuestTrackingEnabled("Rescue"));
    // The text 'TRUE' counts as true whatever its case.
    EXPECT_TRUE(QuestLog::IsQuestAbandonable("Rescue"));
}

// Missing texts read as "", but a missing description is nullopt. A missing quest also answers
// true to IsQuestUnassigned, so that call can't tell whether a quest exists. The last check comes
// after all the reads to show that none of them created the record.
TEST_F(QuestStates, MissingQuestsReadEmpty) {
    EXPECT_EQ(QuestLog::GetQuestTitle("Nowhere"), "");
    EXPECT_EQ(QuestLog::GetQuestDescription("Nowhere"), std::nullopt);
    EXPECT_EQ(QuestLog::GetQuestEntry("Nowhere", 1), "");
    EXPECT_EQ(QuestLog::GetQuestEntryState("Nowhere", 1), QuestState::Unassigned);
    EXPECT_EQ(QuestLog::GetQuestEntryCount("Nowhere"), 0);
    EXPECT_EQ(QuestLog::GetQuestGroup("Nowhere"), "");
    EXPECT_EQ(QuestLog::GetQuestAbandonSequence("Nowhere"), "");
    EXPECT_FALSE(QuestLog::IsQuestTrackingAvailable("Nowhere"));
    EXPECT_FALSE(QuestLog::IsQuestTrackingEnabled("Nowhere"));
    EXPECT_FALSE(QuestLog::IsQuestAbandonable("Nowhere"));
    EXPECT_TRUE(QuestLog::IsQuestUnassigned("Nowhere"));
    EXPECT_FALSE(DialogueLua::DoesTableElementExist(DialogueLua::ItemTable, "Nowhere"));
}

TEST_F(QuestStates, AddAndDeleteKeepEveryTextAsData) {
    const std::string tricky = "a\"b\\c'd\n]]e'); os.exit(1) --";
    // The same text serves as name, description, success description and failure description, so
    // it is tried both as a table key and as a value.
    QuestLog::AddQuest(tricky, tricky, tricky, tricky, QuestState::Active);
    EXPECT_EQ(QuestLog::GetQuestStateText(tricky), "active");
    EXPECT_EQ(QuestLog::GetQuestTitle(tricky), tricky);
    EXPECT_EQ(QuestLog::GetQuestDescription(tricky, QuestState::Success), tricky);
    EXPECT_EQ(QuestLog::GetQuestDescription(tricky, QuestState::Failure), tricky);
    // Called without a mask, the list holds active quests, so the unassigned Rescue is not in it.
    EXPECT_EQ(QuestLog::GetAllQuests(), (std::vector<std::string>{tricky}));

    // The Lua functions take and give the same texts.
    DialogueLua::SetVariable("q", tricky);
    DialogueLua::SetVariable("s", tricky);
    // The text travels in Lua variables and is never part of the chunk, so this tries the
    // registered functions and not the quoting of the test itself.
    Lua::Run("SetQuestState(Variable['q'], Variable['s']); SetQuestEntryState(Variable['q'], 1, Variable['s'])");
    EXPECT_EQ(QuestLog::GetQuestStateText(tricky), tricky);
    EXPECT_EQ(Lua::Run("return GetQuestEntryStateText(Variable['q'], 1)").AsString(), tricky);

    // Adding again replaces the record; the three-argument form writes no special descriptions.
    QuestLog::AddQuest(tricky, "plain", QuestState::Failure);
    EXPECT_TRUE(QuestLog::IsQuestFailed(tricky));
    // An empty entry state shows that the whole record was replaced, not merged with the new
    // values.
    EXPECT_EQ(QuestLog::GetQuestEntryStateText(tricky, 1), "");
    // A failed quest prefers its failure description, so the old tricky text would show here if it
    // had stayed.
    EXPECT_EQ(QuestLog::GetQuestDescription(tricky), "plain");

    QuestLog::AddQuest("  ", "blank names add nothing");
    QuestLog::DeleteQuest(tricky);
    EXPECT_FALSE(DialogueLua::DoesTableElementExist(DialogueLua::ItemTable, tricky));
    // 31 asks for all five states. A record made for the blank name would show up here beside
    // Rescue.
    EXPECT_EQ(QuestLog::GetAllQuestsWithState(static_cast<QuestState>(31)), (std::vector<std::string>{"Rescue"}));
}

TEST_F(QuestStates, ListsByStateAndGroupLeaveItemsAndNamelessRecordsOut) {
    Lua::Run(R"(
        Item['beta'] = { Name = 'beta', State = 'active' }
        Item['Alpha'] = { Name = 'Alpha', State = 'active' }
        Item['Gamma'] = { Name = 'Gamma', State = 'active', Group = 'Gate' }
        Item['Done'] = { Name = 'Done', State = 'completed', Group = 'Gate' }
        Item['Key'] = { Name = 'Key', State = 'active', Is_Item = true }
        Item['Rope'] = { Name = 'Rope', State = 'active', Is_Item = 'True' }
        Item['Odd'] = { Name = 'Odd', State = 'active', Is_Item = 'no' }
        Item['NoName'] = { State = 'active' }
        Item[7] = 'not a record'
    )");
    log.clear();
    // Sorted without regard to case; byte order would put "beta" last. Key and Rope are items, by
    // a boolean and by the text 'True', while 'no' leaves Odd a quest. Done and Rescue are not
    // active, and NoName is skipped with a warning.
    EXPECT_EQ(QuestLog::GetAllQuests(), (std::vector<std::string>{"Alpha", "beta", "Gamma", "Odd"}));
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "has no Name"));
    EXPECT_EQ(QuestLog::GetAllQuestsInGroup(QuestState::Active, true, "Gate"), (std::vector<std::string>{"Gamma"}));
    // An empty group name with the filter on means quests without a group, not quests of every
    // group.
    EXPECT_EQ(QuestLog::GetAllQuestsInGroup(QuestState::Active, true, ""),
              (std::vector<std::string>{"Alpha", "beta", "Odd"}));
    // Done is stored as 'completed' and still matches, since that text reads as Success.
    EXPECT_EQ(QuestLog::GetAllQuestsWithState(QuestState::Success | QuestState::Failure),
              (std::vector<std::string>{"Done"}));
    // Each group is listed once, although three active quests have none.
    EXPECT_EQ(QuestLog::GetAllGroups(), (std::vector<std::string>{"", "Gate"}));
    EXPECT_EQ(QuestLog::GetAllGroups(QuestState::Unassigned), (std::vector<std::string>{""}));  // Rescue

    const std::vector<QuestGroupRecord> rows = QuestLog::GetAllGroupsAndQuests(QuestState::Active);
    std::vector<std::string> flat;
    for (const auto& r : rows) flat.push_back(r.group + "/" + r.name);
    // Here the group decides first, so Gamma moves behind Odd, which it precedes in the plain
    // list.
    EXPECT_EQ(flat, (std::vector<std::string>{"/Alpha", "/beta", "/Odd", "Gate/Gamma"}));

    // Without a table to read, the lists are empty and say so.
    log.clear();
    // This removes the whole table, so it has to stay the last step of the test.
    Lua::Run("Item = nil");
    EXPECT_TRUE(QuestLog::GetAllQuests().empty());
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "can't be read"));
}

TEST_F(QuestStates, ObserversFireOnRealChangesAndLeaveWithTheirWatches) {
    std::vector<std::string> seen;
    // The handler refers to a local list, so its observers must be gone before the test returns.
    auto handler = QuestChangedDelegate::Lambda(
        [&](const std::string& name, QuestState state) { seen.push_back(name + ":" + QuestLog::StateToString(state)); });
    QuestLog::AddQuestStateObserver("Rescue", LuaWatchFrequency::EveryUpdate, handler);
    QuestLog::AddQuestStateObserver("Rescue", 2, LuaWatchFrequency::EveryUpdate, handler);
    engine::Runtime::step(2);  // the dialogue manager takes observers on a frame later
    ASSERT_EQ(manager->luaWatchers.everyUpdateList.items.size(), 2u);

    QuestLog::SetQuestState("Rescue", QuestState::Active);
    engine::Runtime::step();
    EXPECT_EQ(seen, (std::vector<std::string>{"Rescue:active"}));
    QuestLog::SetQuestState("Rescue", QuestState::Active);  // no change of text
    // An entry observer receives the quest's name and the entry's state: "Rescue:success" is entry
    // 2, while the quest itself remains active.
    QuestLog::SetQuestEntryState("Rescue", 2, QuestState::Success);
    engine::Runtime::step(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"Rescue:active", "Rescue:success"}));

    // Removing the quest's observer takes the entry observer of the same handler along.
    QuestLog::RemoveQuestStateObserver("Rescue", LuaWatchFrequency::EveryUpdate, handler);
    EXPECT_TRUE(QuestLog::QuestWatchItems().empty());
    EXPECT_TRUE(manager->luaWatchers.everyUpdateList.items.empty());
    QuestLog::SetQuestState("Rescue", QuestState::Failure);
    engine::Runtime::step();
    EXPECT_EQ(seen.size(), 2u);

    // The overload with an entry number keeps the others; another handler is never touched.
    auto other = QuestChangedDelegate::Lambda([](const std::string&, QuestState) {});
    QuestLog::AddQuestStateObserver("Rescue", LuaWatchFrequency::EveryUpdate, handler);
    QuestLog::AddQuestStateObserver("Rescue", 1, LuaWatchFrequency::EveryUpdate, handler);
    QuestLog::AddQuestStateObserver("Rescue", LuaWatchFrequency::EveryUpdate, other);
    QuestLog::RemoveQuestStateObserver("Rescue", 1, LuaWatchFrequency::EveryUpdate, handler);
    // Three were added and one removed. Left are the quest's own observer with this handler and
    // the one with the other handler.
    EXPECT_EQ(QuestLog::QuestWatchItems().size(), 2u);
    QuestLog::RemoveAllQuestStateObservers();
    EXPECT_TRUE(QuestLog::QuestWatchItems().empty());
}

TEST_F(QuestStates, QuestConditionsTestTheMask) {
    QuestCondition blank;
    // A condition without a quest name holds, unlike a zero mask on a named quest, which fails
    // below.
    EXPECT_TRUE(blank.IsTrue());  // whatever the mask
    QuestCondition active{"Rescue", QuestState::Active};
    EXPECT_FALSE(active.IsTrue());
    QuestLog::StartQuest("Rescue");
    EXPECT_TRUE(active.IsTrue());
    EXPECT_FALSE((QuestCondition{"Rescue", static_cast<QuestState>(0)}.IsTrue()));
}

TEST_F(QuestStates, MissingQuestWarningsFollowTheLogLevel) {
    DialogueManager::setDebugLevel(DebugLevel::Error);
    // The level is set before the clear, so only the call that follows is judged.
    log.clear();
    QuestLog::SetQuestState("Nowhere", QuestState::Active);
    EXPECT_FALSE(log.contains(engine::LogType::Warning, "Nowhere"));
}

}  // namespace
}  // namespace dialogue
