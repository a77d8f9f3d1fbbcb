/*
 * Tests DialogueDatabase in memory: merging and removing databases, looking records up, sorting
 * links, building entry tags, syncing from a source, and copying. Merging compares records by name
 * or title and shares the record objects, whereas syncing compares ids and copies them. Several
 * tests therefore compare pointers to tell a shared record from a copy. Records are made from one
 * template with default fields, except where a test needs a record without a name.
 */
#include <gtest/gtest.h>

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/database/DialogueDatabase.h"
#include "dialogue/core/database/Template.h"
#include "engine/log/Debug.h"
#include "engine/testing/EngineTest.h"

namespace dialogue {
namespace {

class Databases : public engine::testing::EngineTest {
protected:
    Template t = Template::WithDefaultFields();

    std::shared_ptr<Conversation> Talk(int id, std::string_view title) { return t.CreateConversation(id, title); }
};

TEST_F(Databases, MergingKeepsTheFirstRecordOfEachName) {
    DialogueDatabase first("First");
    DialogueDatabase second("Second");
    first.actors = {t.CreateActor(1, "Bob", false)};
    // This Bob has another id and is a player, yet he is left out of the merge, since only the
    // name counts.
    second.actors = {t.CreateActor(7, "Bob", true), t.CreateActor(8, "Ann", false)};
    first.conversations = {Talk(1, "Greeting")};
    second.conversations = {Talk(2, "Greeting"), Talk(3, "Farewell")};
    second.variables = {t.CreateVariable(1, "Gold", "5")};

    DialogueDatabase merged;
    merged.Add(&first);
    merged.Add(&second);
    ASSERT_EQ(merged.actors.size(), 2u);
    EXPECT_EQ(merged.actors[0], first.actors[0]);  // the same object, shared
    EXPECT_EQ(merged.actors[1], second.actors[1]);
    ASSERT_EQ(merged.conversations.size(), 2u);
    EXPECT_EQ(merged.conversations[0]->id, 1);  // the same title with another id is left out
    EXPECT_EQ(merged.conversations[1]->Title(), "Farewell");
    EXPECT_EQ(merged.variables.size(), 1u);

    merged.Add(nullptr);
    EXPECT_EQ(merged.actors.size(), 2u);
}

TEST_F(Databases, MissingNamesEqualOnlyOtherMissingNames) {
    DialogueDatabase a;
    DialogueDatabase b;
    a.items = {std::make_shared<Item>()};
    // The two items without a name count as the same, so the second is dropped. The empty name
    // differs from a missing one, which makes two records out of three.
    b.items = {std::make_shared<Item>(), t.CreateItem(2, "")};
    DialogueDatabase merged;
    merged.Add(&a);
    merged.Add(&b);
    ASSERT_EQ(merged.items.size(), 2u);  // no name twice is one; "" is a name
    EXPECT_EQ(merged.items[1], b.items[1]);
}

TEST_F(Databases, EmphasisSlotsAreFilledFirstComeFirstServed) {
    DialogueDatabase merged;
    DialogueDatabase first;
    DialogueDatabase second;
    first.emphasisSettings[0] = std::make_shared<EmphasisSetting>(engine::Color::red, false, false, false);
    // A slot filled with an empty setting still counts as free, so the second database may take
    // it. Only slot 0 keeps its setting from the first, and slots 1 to 3 end up with the second's.
    first.emphasisSettings[1] = std::make_shared<EmphasisSetting>();  // empty: black, no style
    second.ResetEmphasisSettings();
    merged.Add(&first);
    EXPECT_EQ(merged.emphasisSettings[0], first.emphasisSettings[0]);
    EXPECT_EQ(merged.emphasisSettings[2], nullptr);
    merged.Add(&second);
    EXPECT_EQ(merged.emphasisSettings[0], first.emphasisSettings[0]);
    for (int k = 1; k < 4; ++k) EXPECT_EQ(merged.emphasisSettings[k], second.emphasisSettings[k]) << k;
    EXPECT_EQ(second.emphasisSettings[0]->color, engine::Color::white);
    EXPECT_EQ(second.emphasisSettings[3]->color, engine::Color::blue);
}

TEST_F(Databases, GlobalScriptsAreJoinedEarlierFirst) {
    DialogueDatabase merged;
    DialogueDatabase a;
    DialogueDatabase b;
    DialogueDatabase empty;
    a.globalUserScript = "x = 1 -- first";
    b.globalUserScript = "y = 2";
    empty.globalUserScript = "";
    // An empty script must leave the merged one unset and not turn it into an empty string.
    // Otherwise the next script could be joined to it with a leading line break.
    merged.Add(&empty);
    EXPECT_FALSE(merged.globalUserScript);
    merged.Add(&a);
    EXPECT_EQ(merged.globalUserScript, "x = 1 -- first");
    merged.Add(&b);
    EXPECT_EQ(merged.globalUserScript, "x = 1 -- first\ny = 2");  // the comment ends with its line
    merged.Add(&empty);
    EXPECT_EQ(merged.globalUserScript, "x = 1 -- first\ny = 2");
}

TEST_F(Databases, RemovalKeepsRecordsThatAnotherDatabaseNames) {
    DialogueDatabase* first = new DialogueDatabase("First");
    DialogueDatabase* second = new DialogueDatabase("Second");
    // The unique pointers keep both databases alive to the end of the test, so the pointers handed
    // to Add and Remove stay valid.
    std::unique_ptr<DialogueDatabase> own1(first), own2(second);
    first->actors = {t.CreateActor(1, "Bob", false), t.CreateActor(2, "Cid", false)};
    second->actors = {t.CreateActor(3, "Bob", false)};
    DialogueDatabase merged;
    merged.Add(first);
    merged.Add(second);
    ASSERT_EQ(merged.actors.size(), 2u);

    // The list names the databases that remain. Cid is in none of them and goes; Bob is matched by
    // name, so First's own object stays although its database is being removed.
    merged.Remove(first, {engine::Ref<DialogueDatabase>(second)});
    ASSERT_EQ(merged.actors.size(), 1u);
    EXPECT_EQ(merged.actors[0], first->actors[0]);  // Bob stays, as the other database still names him

    // Without a list of remaining databases nothing protects Bob, so the same call now removes him
    // too.
    merged.Remove(first);
    EXPECT_TRUE(merged.actors.empty());
    merged.Remove(nullptr);
}

TEST_F(Databases, ClearEmptiesOnlyTheRecordLists) {
    DialogueDatabase database;
    database.actors = {t.CreateActor(1, "Bob", false)};
    database.conversations = {Talk(1, "T")};
    database.globalUserScript = "x = 1";
    database.ResetEmphasisSettings();
    // The script and the emphasis settings are not record lists, so clearing must leave them
    // alone.
    database.Clear();
    EXPECT_TRUE(database.actors.empty());
    EXPECT_TRUE(database.conversations.empty());
    EXPECT_EQ(database.globalUserScript, "x = 1");
    EXPECT_NE(database.emphasisSettings[0], nullptr);
}

TEST_F(Databases, ContainsByKindNameAndTitle) {
    DialogueDatabase database;
    database.actors = {t.CreateActor(1, "Bob", false)};
    database.conversations = {Talk(1, "Greeting")};
    EXPECT_TRUE(DialogueDatabase::Contains(&database, t.CreateActor(9, "Bob", false).get()));
    EXPECT_FALSE(DialogueDatabase::Contains(&database, t.CreateItem(9, "Bob").get()));  // another kind
    EXPECT_TRUE(DialogueDatabase::Contains(&database, Talk(5, "Greeting").get()));
    EXPECT_FALSE(DialogueDatabase::Contains(&database, nullptr));
    EXPECT_FALSE(DialogueDatabase::ContainsConversationTitle(nullptr, "Greeting"));
    EXPECT_TRUE(DialogueDatabase::ContainsID(&database.actors, 1));
    // The type has to be spelled out, as the compiler cannot deduce it from a null pointer.
    EXPECT_FALSE(DialogueDatabase::ContainsID<Actor>(nullptr, 1));

    engine::LogCapture log;
    engine::Debug::setIsDebugBuild(false);  // logged in every build
    // A plain Asset belongs to none of the record kinds, so there is no list to search. The answer
    // is false, together with an error that names the type.
    const Asset plain;
    EXPECT_FALSE(DialogueDatabase::Contains(&database, &plain));
    EXPECT_EQ(log.count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.contains(engine::LogType::Error, "Asset"));
}

TEST_F(Databases, LookupsAndThePlayer) {
    DialogueDatabase database;
    // An id of 0 stands for having no player, which is what an empty actor list gives.
    EXPECT_EQ(database.PlayerID(), 0);
    database.actors = {t.CreateActor(1, "Ann", false), t.CreateActor(4, "Hero", true), t.CreateActor(5, "Two", true)};
    database.items = {t.CreateItem(2, "Key")};
    database.locations = {t.CreateLocation(3, "Hall")};
    database.variables = {t.CreateVariable(6, "Gold", "0")};
    // Two actors are marked as players; the first in list order, with id 4, is the one reported.
    EXPECT_EQ(database.PlayerID(), 4);
    EXPECT_TRUE(database.IsPlayer("Hero"));
    EXPECT_FALSE(database.IsPlayer("Nobody"));
    EXPECT_FALSE(database.IsPlayerID(1));
    EXPECT_EQ(database.GetCharacterType(4), CharacterType::PC);
    // An id that belongs to no actor counts as a non-player character and does not raise an error.
    EXPECT_EQ(database.GetCharacterType(99), CharacterType::NPC);
    EXPECT_EQ(database.GetItem("Key"), database.GetItemByID(2));
    EXPECT_EQ(database.GetLocation("Hall")->id, 3);
    EXPECT_EQ(database.GetVariableByID(6)->Name(), "Gold");
    // Names are compared with their case, so "ann" does not find "Ann".
    EXPECT_EQ(database.GetActor("ann"), nullptr);
}

TEST_F(Databases, AddedConversationsSortTheirLinksHighestFirstKeepingAuthoredOrder) {
    DialogueDatabase database;
    auto talk = Talk(1, "Talk");
    // Creates the entries in id order, so the index and the id of an entry are the same number in
    // the lines below.
    for (int id = 0; id <= 5; ++id) talk->dialogueEntries.push_back(t.CreateDialogueEntry(id, 1, id ? "e" : "START"));
    talk->dialogueEntries[1]->conditionPriority = ConditionPriority::Low;
    talk->dialogueEntries[2]->conditionPriority = ConditionPriority::High;
    // entries 3 and 4 stay Normal; the link to entry 9 finds no entry and keeps its priority.
    DialogueEntry& start = *talk->dialogueEntries[0];
    Link missing(1, 0, 1, 9);
    missing.priority = ConditionPriority::Lowest;
    start.outgoingLinks = {Link(1, 0, 1, 1), Link(1, 0, 1, 3), missing, Link(1, 0, 1, 2), Link(1, 0, 1, 4)};
    // The conversation is shared and not copied, so the reference to its start entry sees the
    // sorted links.
    database.AddConversation(talk);
    std::vector<int> order;
    for (const Link& link : start.outgoingLinks) order.push_back(link.destinationDialogueID);
    // High (2) comes first, then the Normal entries 3 and 4 in their authored order, then Low (1),
    // then the unresolved link to 9 with its own Lowest. The sort has to be stable, or 3 and 4
    // could change places.
    EXPECT_EQ(order, (std::vector<int>{2, 3, 4, 1, 9}));
    // The link was created without this priority; it takes it over from its destination entry when
    // the conversation is added.
    EXPECT_EQ(start.outgoingLinks[0].priority, ConditionPriority::High);
    EXPECT_EQ(database.GetLinkText(&start.outgoingLinks[0]), "");
    EXPECT_EQ(database.GetDialogueEntry(&start.outgoingLinks[4]), nullptr);
    EXPECT_EQ(database.GetDialogueEntry(nullptr), nullptr);
}

TEST_F(Databases, LinkTextIsTheDestinationsButtonText) {
    DialogueDatabase database;
    auto talk = Talk(2, "Talk");
    talk->dialogueEntries.push_back(t.CreateDialogueEntry(1, 2, "r"));
    talk->dialogueEntries[0]->SetDefaultDialogueText("Spoken");
    database.AddConversation(talk);
    // The link starts at entry 0, which does not exist in this conversation. Only its destination
    // matters for the text.
    const Link link(2, 0, 2, 1);
    EXPECT_EQ(database.GetLinkText(&link), "Spoken");
    talk->dialogueEntries[0]->SetDefaultMenuText("Menu");
    // The menu text wins as soon as there is one; until then the dialogue text stands in for it.
    EXPECT_EQ(database.GetLinkText(&link), "Menu");
}

TEST_F(Databases, EntrytagFormats) {
    DialogueDatabase database;
    // The space and the apostrophe each become an underscore in a tag, giving "Old_Bob_s".
    // Replacements are not merged: the colon and the space in "Meet: the King" give two
    // underscores in a row.
    database.actors = {t.CreateActor(7, "Old Bob's", false)};
    auto talk = Talk(3, "Meet: the King");
    talk->dialogueEntries.push_back(t.CreateDialogueEntry(12, 3, ""));
    DialogueEntry& entry = *talk->dialogueEntries[0];
    entry.SetActorID(7);
    entry.SetDefaultMenuText("Ask?");
    entry.fields.emplace_back(FieldTitle::EntrytagFile, "custom_tag", FieldType::Text);
    database.conversations = {talk};

    // All tags are for conversation 3 and entry 12. In the line number format these two become
    // 1512, which equals 3 * 500 + 12. The entry field format returns the field's text as it is,
    // and a value outside the listed formats gives the fixed text "entrytag".
    const struct {
        EntrytagFormat format;
        const char* tag;
    } cases[] = {
        {EntrytagFormat::ActorConversationEntry, "Old_Bob_s_3_12"},
        {EntrytagFormat::ConversationTitleEntry, "Meet__the_King_12"},
        {EntrytagFormat::ActorLineNumber, "Old_Bob_s_1512"},
        {EntrytagFormat::ConversationActorEntry, "3_Old_Bob_s_12"},
        {EntrytagFormat::ActorTitleDescriptor, "Old_Bob_s_Meet__the_King_Ask_"},
        {EntrytagFormat::EntryField, "custom_tag"},
        {static_cast<EntrytagFormat>(9), "entrytag"},
    };
    for (const auto& c : cases) EXPECT_EQ(database.GetEntrytag(3, 12, c.format), c.tag) << static_cast<int>(c.format);

    entry.SetActorID(99);  // no such actor: only the title format still works
    for (auto format : {EntrytagFormat::ActorConversationEntry, EntrytagFormat::ActorLineNumber,
                        EntrytagFormat::ConversationActorEntry, EntrytagFormat::ActorTitleDescriptor})
        EXPECT_EQ(database.GetEntrytag(talk.get(), &entry, format), DialogueDatabase::EntrytagFallback);
    EXPECT_EQ(database.GetEntrytag(talk.get(), &entry, EntrytagFormat::ConversationTitleEntry), "Meet__the_King_12");
    // The conversation has no entry 13, so even the format that needs no actor falls back.
    EXPECT_EQ(database.GetEntrytag(3, 13, EntrytagFormat::ConversationTitleEntry), DialogueDatabase::EntrytagFallback);
    EXPECT_EQ(database.GetEntrytag(nullptr, &entry, EntrytagFormat::ConversationTitleEntry),
              DialogueDatabase::EntrytagFallback);
}

TEST_F(Databases, SyncReplacesRecordsOfTheSourcesIdsWithCopies) {
    DialogueDatabase source("Source");
    source.actors = {t.CreateActor(2, "New Two", false), t.CreateActor(3, "Three", false)};
    DialogueDatabase database;
    database.actors = {t.CreateActor(1, "One", false), t.CreateActor(2, "Old Two", false)};
    // A sync that has not been switched on must leave the records alone, even when everything is
    // asked to sync.
    database.SyncAll();  // not enabled
    EXPECT_EQ(database.actors[1]->Name(), "Old Two");

    database.syncSettings.syncActors = true;
    database.syncSettings.syncActorsSource = &source;
    database.SyncActors();
    // Id 1 is unknown to the source and stays, id 2 is replaced by the source's record, and id 3
    // is added, which makes three.
    ASSERT_EQ(database.actors.size(), 3u);
    EXPECT_EQ(database.actors[0]->Name(), "One");
    EXPECT_EQ(database.actors[1]->Name(), "New Two");
    EXPECT_NE(database.actors[1], source.actors[0]);  // a copy
    // Changing the copy must not reach the source, so its fields have to be copied as well and not
    // just the record object.
    database.actors[1]->SetName("Changed");
    EXPECT_EQ(source.actors[0]->Name(), "New Two");

    source.syncSettings.syncActors = true;  // synced from itself: its records stay (as copies)
    source.syncSettings.syncActorsSource = &source;
    // Each id here is also one of the source's ids. If the old records were taken out before the
    // source's were copied, the list would end up empty.
    source.SyncActors();
    ASSERT_EQ(source.actors.size(), 2u);
    EXPECT_EQ(source.actors[1]->Name(), "Three");
}

TEST_F(Databases, ACopyOfTheAssetSharesNoRecords) {
    DialogueDatabase original("Main");
    original.actors = {t.CreateActor(1, "Bob", false)};
    original.ResetEmphasisSettings();
    DialogueDatabase* asset = engine::Object::Instantiate(&original);  // an engine-owned copy
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->name(), "Main(Clone)");
    EXPECT_NE(asset->actors[0], original.actors[0]);
    // The copy constructor has to copy records just as deeply as Instantiate does. With shared
    // records, editing one database would change the other.
    const DialogueDatabase copy(original);
    EXPECT_NE(copy.actors[0], original.actors[0]);
    EXPECT_EQ(copy.actors[0]->Name(), "Bob");
    EXPECT_NE(copy.emphasisSettings[0], original.emphasisSettings[0]);
}

}  // namespace
}  // namespace dialogue
