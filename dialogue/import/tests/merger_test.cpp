/*
 * Exercises merging one dialogue database into another under the Replace, Append and Renumber
 * rules, plus the helpers that rewrite typed id fields and join database texts. The builders at
 * the top make small records, the fixture supplies an empty destination and source for a test to
 * fill, and the checks then look at both: the destination for the result, the source for unwanted
 * changes. Whether a record is shared or copied matters throughout, so several checks compare the
 * shared pointers and not just the contents.
 */
#include <gtest/gtest.h>

#include "dialogue/core/database/DialogueDatabase.h"
#include "dialogue/import/DatabaseMerger.h"
#include "engine/log/Debug.h"
#include "engine/scene/ScriptableObject.h"
#include "engine/testing/EngineTest.h"

namespace dialogue {
namespace {

// Passing nullopt leaves the record without a Name field at all, which is a different state from a
// Name field holding an empty string.
template <class T>
std::shared_ptr<T> Named(int id, std::optional<std::string> name) {
    auto record = std::make_shared<T>();
    record->id = id;
    if (name) record->fields.emplace_back("Name", *name, FieldType::Text);
    return record;
}

std::shared_ptr<Actor> MakeActor(int id, std::string name, bool player = false) {
    auto actor = Named<Actor>(id, std::move(name));
    actor->SetIsPlayer(player);
    return actor;
}

// A conversation with a start entry spoken by `actor` and one link to each (conversation, entry).
std::shared_ptr<Conversation> MakeConversation(int id, std::optional<std::string> title, int actor,
                                               std::vector<std::pair<int, int>> links = {}) {
    auto conversation = std::make_shared<Conversation>();
    conversation->id = id;
    // Without a title the conversation keeps no title value, which the Append test needs for its
    // two untitled conversations.
    if (title) conversation->SetTitle(*title);
    conversation->SetActorID(actor);
    auto entry = std::make_unique<DialogueEntry>();
    entry->conversationID = id;
    entry->SetTitle("START");
    entry->SetActorID(actor);
    entry->conditionPriority = ConditionPriority::High;
    // A link carries two conversation ids, its origin (this conversation, entry 0) and its
    // destination, and a renumbering has to rewrite both.
    for (const auto& [conversationID, entryID] : links) entry->outgoingLinks.emplace_back(id, 0, conversationID, entryID);
    conversation->dialogueEntries.push_back(std::move(entry));
    return conversation;
}

// Keeps the order of the records, so comparing the result checks their positions as well as their
// ids.
template <class T>
std::vector<int> Ids(const std::vector<std::shared_ptr<T>>& records) {
    std::vector<int> ids;
    for (const auto& record : records) ids.push_back(record->id);
    return ids;
}

class Merger : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        destination = engine::ScriptableObject::CreateInstance<DialogueDatabase>();
        source = engine::ScriptableObject::CreateInstance<DialogueDatabase>();
    }
    DialogueDatabase* destination = nullptr;
    DialogueDatabase* source = nullptr;
};

TEST_F(Merger, ReplaceMovesTheSharedSourceRecordToTheEnd) {
    destination->actors = {MakeActor(1, "A"), MakeActor(3, "Old"), MakeActor(5, "C")};
    source->actors = {MakeActor(3, "New"), MakeActor(4, "First four"), MakeActor(4, "Second four")};
    DatabaseMerger::Merge(destination, source, IdConflictRule::Replace);
    // Source 3 removes "Old" and goes to the end, giving 1, 5, 3. The first 4 is then appended,
    // and the second 4 replaces it in turn, so a duplicate id inside the source leaves its last
    // record.
    EXPECT_EQ(Ids(destination->actors), (std::vector<int>{1, 5, 3, 4}));
    EXPECT_EQ(destination->actors[2], source->actors[0]);  // the same object
    EXPECT_EQ(destination->actors[3]->Name(), "Second four");
    // Replace puts the source's own object into the destination, so an edit made through either
    // database shows in the other.
    source->actors[0]->SetName("Seen through both");
    EXPECT_EQ(destination->actors[2]->Name(), "Seen through both");
}

TEST_F(Merger, AppendAddsASuffixedCopyOnATitleClash) {
    destination->actors = {MakeActor(1, "A")};
    destination->conversations = {MakeConversation(1, "Talk", 1)};
    source->actors = {MakeActor(1, "A")};
    auto clashing = MakeConversation(1, "Talk", 1);
    clashing->overrideSettings.useOverrides = true;
    source->conversations = {clashing, MakeConversation(2, "Other", 1), MakeConversation(3, std::nullopt, 1),
                             MakeConversation(4, std::nullopt, 1)};
    DatabaseMerger::Merge(destination, source, IdConflictRule::Append);

    // Actors are appended with no check of id or name: the same actor "A" with id 1 is now there
    // twice.
    EXPECT_EQ(Ids(destination->actors), (std::vector<int>{1, 1}));
    ASSERT_EQ(destination->conversations.size(), 5u);
    // The clash is decided by title, and the copy keeps id 1 even though the destination already
    // has a conversation 1. Only a clashing conversation is copied; "Other" further down is the
    // source's own object.
    const auto& copy = destination->conversations[1];
    EXPECT_NE(copy, clashing);
    EXPECT_EQ(copy->id, 1);
    EXPECT_EQ(copy->Title(), "Talk (copy)");
    EXPECT_TRUE(copy->overrideSettings.useOverrides);
    EXPECT_EQ(copy->dialogueEntries[0]->conditionPriority, ConditionPriority::High);
    EXPECT_EQ(clashing->Title(), "Talk");  // the source is untouched
    EXPECT_EQ(destination->conversations[2], source->conversations[1]);
    // Two missing titles are equal: the second untitled one clashes with the first.
    EXPECT_EQ(destination->conversations[3], source->conversations[2]);
    // The missing title reads as empty text, so the suffix alone becomes the title.
    EXPECT_EQ(destination->conversations[4]->Title(), " (copy)");
}

TEST_F(Merger, RenumberGivesIdsAfterTheLargestInTheDestination) {
    const struct {
        std::vector<int> destinationIds;
        std::vector<int> expected;
    } cases[] = {
        {{1, 2, 7}, {1, 2, 7, 8, 9}},
        {{}, {1, 2}},
        {{-4, -1}, {-4, -1, 1, 2}},
    };
    // New ids count up from the largest destination id, but never from below zero: 7 gives 8 and
    // 9, while an empty list and the largest id -1 both give 1 and 2. Actors and items are filled
    // alike to show that the two kinds follow the same numbering.
    for (const auto& c : cases) {
        destination->actors.clear();
        destination->items.clear();
        for (int id : c.destinationIds) {
            destination->actors.push_back(MakeActor(id, "Own " + std::to_string(id)));
            destination->items.push_back(Named<Item>(id, "Own " + std::to_string(id)));
        }
        // The source ids run downwards (7, then 1), so the expected lists also show that new ids
        // follow source order and not the old numbers. The names differ from the "Own" ones
        // because a record with a matching name would be folded into the existing one.
        source->actors = {MakeActor(7, "New one"), MakeActor(1, "New two")};
        source->items = {Named<Item>(7, "New one"), Named<Item>(1, "New two")};
        DatabaseMerger::Merge(destination, source, IdConflictRule::Renumber);
        EXPECT_EQ(Ids(destination->actors), c.expected);
        EXPECT_EQ(Ids(destination->items), c.expected);
        EXPECT_NE(destination->actors.back(), source->actors.back());  // copies, never shared
        EXPECT_EQ(source->actors[0]->id, 7);
    }
}

TEST_F(Merger, RenumberSkipsASecondPlayerAndASecondAlertVariable) {
    destination->variables = {Named<Variable>(1, "Alert")};
    source->actors = {MakeActor(1, "Hero", true), MakeActor(2, "Guard")};
    source->variables = {Named<Variable>(1, "Alert"), Named<Variable>(2, "Gold")};

    // No player yet: the source's is added with a fresh id.
    DatabaseMerger::Merge(destination, source, IdConflictRule::Renumber);
    EXPECT_EQ(Ids(destination->actors), (std::vector<int>{1, 2}));
    EXPECT_TRUE(destination->actors[0]->IsPlayer());
    // The skipped "Alert" uses up no id: "Gold" gets 2, one more than the destination's own
    // variable.
    EXPECT_EQ(Ids(destination->variables), (std::vector<int>{1, 2}));
    EXPECT_EQ(destination->variables[1]->Name(), "Gold");

    // Now there is one: another player (of another name) is not added.
    source->actors = {MakeActor(5, "Other hero", true)};
    source->variables = {Named<Variable>(9, "Alert")};
    // The hero's name matches nothing in the destination, so it is the player flag that keeps it
    // out.
    DatabaseMerger::Merge(destination, source, IdConflictRule::Renumber);
    EXPECT_EQ(destination->actors.size(), 2u);
    EXPECT_EQ(destination->variables.size(), 2u);
}

TEST_F(Merger, RenumberAddsEveryConversationAndRewritesItsReferences) {
    // The larger id stands first, so that numbering after the last record instead of the largest
    // would give "Smith" 5 and fail.
    destination->actors = {MakeActor(6, "Hero", true), MakeActor(4, "Guard")};
    destination->conversations = {MakeConversation(1, "Talk", 6)};
    // Source actors: its player (folded into the destination's), a Guard (matched by name) and a
    // Smith (new, becomes 7).
    source->actors = {MakeActor(1, "Player", true), MakeActor(2, "Guard"), MakeActor(3, "Smith")};
    source->items = {Named<Item>(1, "Key")};
    // "Talk" links to "Shop", which comes later in the source, and "Shop" links back. Both new
    // conversation ids must therefore be known before the links are rewritten. The link to 9
    // points at no conversation in the source.
    source->conversations = {MakeConversation(1, "Talk", 3, {{2, 0}, {9, 4}}), MakeConversation(2, "Shop", 2, {{1, 1}})};
    source->conversations[0]->SetConversantID(2);
    // Both new fields hold the text "1" and differ only in type, so the rewrite has to choose the
    // id map by field type.
    source->conversations[0]->dialogueEntries[0]->fields.emplace_back("Reward", "1", FieldType::Item);
    source->conversations[0]->dialogueEntries[0]->fields.emplace_back("Listener", "1", FieldType::Actor);
    DatabaseMerger::Merge(destination, source, IdConflictRule::Renumber);

    EXPECT_EQ(Ids(destination->actors), (std::vector<int>{6, 4, 7}));
    EXPECT_EQ(Ids(destination->items), (std::vector<int>{1}));
    ASSERT_EQ(destination->conversations.size(), 3u);
    const Conversation& talk = *destination->conversations[1];
    const Conversation& shop = *destination->conversations[2];
    EXPECT_EQ(talk.id, 2);
    EXPECT_EQ(talk.Title(), "Talk (copy)");  // its title was taken
    EXPECT_EQ(shop.id, 3);
    EXPECT_EQ(shop.Title(), "Shop");
    EXPECT_EQ(talk.ActorID(), 7);       // Smith's new id
    EXPECT_EQ(talk.ConversantID(), 4);  // the destination's Guard
    const DialogueEntry& start = *talk.dialogueEntries[0];
    EXPECT_EQ(start.conversationID, 2);
    EXPECT_EQ(start.ActorID(), 7);  // the entry's own speaker too
    EXPECT_EQ(Field::LookupValue(start.fields, "Listener"), "6");  // the source player is the destination's
    // "Key" entered an empty item list and became 1 again, so the unchanged text is the item's new
    // id, whereas the actor field with the same text turned into 6.
    EXPECT_EQ(Field::LookupValue(start.fields, "Reward"), "1");
    // Links into the source's conversations follow them; others keep their ids.
    EXPECT_EQ(start.outgoingLinks[0].originConversationID, 2);
    EXPECT_EQ(start.outgoingLinks[0].destinationConversationID, 3);
    EXPECT_EQ(start.outgoingLinks[1].destinationConversationID, 9);
    EXPECT_EQ(start.outgoingLinks[1].destinationDialogueID, 4);
    // "Shop" pointed at source conversation 1, which is now 2. Left unrewritten, the link would
    // lead to the destination's own "Talk".
    EXPECT_EQ(shop.dialogueEntries[0]->outgoingLinks[0].destinationConversationID, 2);
    // The source is untouched.
    EXPECT_EQ(source->conversations[0]->id, 1);
    // Still the old speaker id: the entries were copied along with the conversation, since a
    // shared entry would show 7 here.
    EXPECT_EQ(source->conversations[0]->dialogueEntries[0]->ActorID(), 3);
}

TEST_F(Merger, ReferencesToAKindLeftOutKeepTheirNumbersUnlessMatched) {
    destination->actors = {MakeActor(4, "Guard")};
    source->actors = {MakeActor(1, "Guard"), MakeActor(2, "Smith")};
    source->conversations = {MakeConversation(7, "Talk", 1)};
    source->conversations[0]->SetConversantID(2);
    // The second flag leaves actors out. The actors are still compared by name, because
    // conversation references to them have to be resolved either way.
    DatabaseMerger::Merge(destination, source, IdConflictRule::Renumber, true, false, true, true, true, true);
    EXPECT_EQ(destination->actors.size(), 1u);
    ASSERT_EQ(destination->conversations.size(), 1u);
    EXPECT_EQ(destination->conversations[0]->ActorID(), 4);       // matched by name
    // "Smith" has no counterpart in the destination, so there is no new id to write and the old 2
    // stays.
    EXPECT_EQ(destination->conversations[0]->ConversantID(), 2);  // not added, so not renumbered
}

TEST_F(Merger, OnlyWrittenNumbersAreRewritten) {
    IdRenumbering renumbering;
    // Id 3 stands in three maps with three targets, so a lookup in the wrong map gives a wrong
    // number instead of passing unnoticed. Mapping 0 shows that a written zero is an id like
    // others and is not taken for "none".
    renumbering.ActorIds = {{0, 10}, {3, 30}};
    renumbering.ItemIds = {{3, 31}};
    renumbering.LocationIds = {{3, 32}};
    std::vector<Field> fields = {
        {"Empty", "", FieldType::Actor},          {"Word", "None", FieldType::Actor},
        {"Absent", std::nullopt, FieldType::Actor}, {"Zero", "0", FieldType::Actor},
        {"Actor", "3", FieldType::Actor},         {"Item", "3", FieldType::Item},
        {"Location", "3", FieldType::Location},   {"Number", "3", FieldType::Number},
        {"Unmapped", "8", FieldType::Actor},
    };
    DatabaseMerger::RenumberFieldReferences(fields, renumbering);
    // Empty, non-numeric and absent values come through unchanged, as does a number with no entry
    // in the map (8) or in a field of a type that holds no reference.
    const std::vector<std::optional<std::string>> expected = {"", "None", std::nullopt, "10", "30",
                                                              "31", "32", "3", "8"};
    for (std::size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(fields[i].value, expected[i]) << fields[i].title;
}

TEST_F(Merger, DatabaseTextsFillGapsAndScriptsJoinDestinationFirst) {
    const struct {
        std::optional<std::string> own, other, expected;
    } cases[] = {
        {"a()", std::nullopt, "a()"},
        {"a()", "", "a()"},
        {std::nullopt, "b()", "b()"},
        {"", "b()", "b()"},
        {"a()", "b()", "a()\nb()"},
    };
    // Missing and empty scripts count alike as a gap. Only when both sides have text are they
    // joined, with a line break between them, as in the last row.
    for (const auto& c : cases) {
        destination->globalUserScript = c.own;
        source->globalUserScript = c.other;
        DatabaseMerger::MergeProperties(*destination, *source);
        EXPECT_EQ(destination->globalUserScript, c.expected);
    }
    destination->author = "";
    destination->version = "2";
    source->author = "Writer";
    source->version = "1";
    source->description = "About";
    // With the record flags off, only the database texts are merged. The empty author is filled as
    // a gap, while version "2" stays although the source has "1".
    DatabaseMerger::Merge(destination, source, IdConflictRule::Append, true, false, false, false, false, false);
    EXPECT_EQ(destination->author, "Writer");
    EXPECT_EQ(destination->version, "2");
    EXPECT_EQ(destination->description, "About");
}

TEST_F(Merger, AnUnknownRuleOrAMissingDatabaseChangesNothing) {
    destination->actors = {MakeActor(1, "A")};
    source->actors = {MakeActor(1, "B")};
    source->author = "Writer";
    {
        engine::LogCapture log;
        // The rule is checked before anything is merged: the author staying unset shows that not
        // even the database texts were taken over.
        DatabaseMerger::Merge(destination, source, static_cast<IdConflictRule>(5));
        EXPECT_EQ(log.count(engine::LogType::Error), 1);
        EXPECT_TRUE(log.contains(engine::LogType::Error, "Dialogue: DatabaseMerger: unknown IdConflictRule 5"));
    }
    EXPECT_EQ(destination->actors.size(), 1u);
    EXPECT_FALSE(destination->author);

    // A new capture, opened after the first one's scope has closed, so the error logged above is
    // not counted here.
    engine::LogCapture log;
    DatabaseMerger::Merge(nullptr, source, IdConflictRule::Append);
    // The Ref is taken while the source still exists; after the destruction it stands for a
    // missing database, just as nullptr does in the call above.
    const engine::Ref<DialogueDatabase> destroyed(source);
    engine::Object::DestroyImmediate(source);
    DatabaseMerger::Merge(destination, destroyed, IdConflictRule::Append);
    // One warning for the null destination and one for the destroyed source.
    EXPECT_EQ(log.count(engine::LogType::Warning), 2);
    EXPECT_EQ(log.count(engine::LogType::Error), 0);
    EXPECT_EQ(destination->actors.size(), 1u);
}

}  // namespace
}  // namespace dialogue
