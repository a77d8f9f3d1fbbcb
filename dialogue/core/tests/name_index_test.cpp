/*
 * Checks that the name indexes a DialogueDatabase keeps for its lists agree with a fresh scan of
 * those lists after merges, removals, direct list edits, renames, syncs and copies. Scan builds
 * the index that a list should have, and ExpectIndexesTrue compares it with the database's own and
 * tries lookups by name. Edits to a list need no extra call, but renaming a record in place has to
 * be followed by RefreshNameIndexes once the index is in use. The last test drives RecordNameIndex
 * alone, with a map of counts kept beside it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "dialogue/core/database/DatabaseManager.h"
#include "dialogue/core/database/Template.h"
#include "dialogue/import/DatabaseMerger.h"
#include "engine/scene/ScriptableObject.h"
#include "engine/testing/EngineTest.h"

namespace dialogue {
namespace {

template <class T>
RecordNameIndex Scan(const std::vector<std::shared_ptr<T>>& list) {
    // A name is added once for each record that has it, so duplicates are counted. That matters on
    // removal, when one of two equal names goes and the other must still be found.
    RecordNameIndex names;
    for (const auto& record : list) {
        // The lists may hold null pointers; they have no name and add nothing to the index.
        if (!record) continue;
        // Conversations are known by title and the other kinds by name. The choice is made at
        // compile time for each record type.
        if constexpr (std::is_same_v<T, Conversation>)
            names.Add(record->Title());
        else
            names.Add(record->Name());
    }
    return names;
}

// Every index of the database against a scan of its list, and Contains against the old scan.
void ExpectIndexesTrue(const DialogueDatabase& database, const std::string& step) {
    EXPECT_TRUE(database.NameIndex(RecordKind::Actors) == Scan(database.actors)) << step;
    EXPECT_TRUE(database.NameIndex(RecordKind::Items) == Scan(database.items)) << step;
    EXPECT_TRUE(database.NameIndex(RecordKind::Locations) == Scan(database.locations)) << step;
    EXPECT_TRUE(database.NameIndex(RecordKind::Variables) == Scan(database.variables)) << step;
    EXPECT_TRUE(database.NameIndex(RecordKind::Conversations) == Scan(database.conversations)) << step;
    // Some of these names come and go between the steps, so Contains is checked for both answers.
    // "Nobody", for one, is absent until a step pushes it.
    for (const char* name : {"Bob", "Ann", "Cid", "Gold", "Talk", "Talk (Copy)", "Nobody"}) {
        // A new record that is in no list, so Contains can find it only by its name and not by
        // identity.
        Actor actor;
        actor.SetName(name);
        EXPECT_EQ(DialogueDatabase::Contains(&database, &actor), DialogueDatabase::ContainsName(&database.actors, name))
            << step << " " << name;
        Conversation conversation;
        conversation.SetTitle(name);
        EXPECT_EQ(DialogueDatabase::Contains(&database, &conversation),
                  DialogueDatabase::ContainsConversationTitle(&database.conversations, name))
            << step << " " << name;
    }
    // An item without any name is looked up as a missing name. The fixture puts one such item into
    // first and one into second.
    Item unnamed;
    EXPECT_EQ(DialogueDatabase::Contains(&database, &unnamed), DialogueDatabase::ContainsName(&database.items, {}))
        << step;
}

class NameIndexes : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        merged = engine::ScriptableObject::CreateInstance<DialogueDatabase>();
        first = engine::ScriptableObject::CreateInstance<DialogueDatabase>();
        second = engine::ScriptableObject::CreateInstance<DialogueDatabase>();
        // The two databases overlap on purpose: both have an actor Bob, a conversation Talk and an
        // unnamed item. Gold is an item in one and a variable in the other, and Cid is both an
        // actor and a location, so an index that mixed up the kinds would be caught.
        first->actors = {t.CreateActor(1, "Bob", true), t.CreateActor(2, "Ann", false)};
        first->items = {std::make_shared<Item>(), t.CreateItem(3, "Gold")};
        first->conversations = {t.CreateConversation(1, "Talk")};
        second->actors = {t.CreateActor(5, "Bob", false), t.CreateActor(6, "Cid", false)};
        second->items = {std::make_shared<Item>()};
        second->variables = {t.CreateVariable(1, "Gold", "5")};
        second->locations = {t.CreateLocation(1, "Cid")};
        second->conversations = {t.CreateConversation(2, "Talk"), t.CreateConversation(3, "Talk (Copy)")};
    }

    Template t = Template::WithDefaultFields();
    DialogueDatabase* merged = nullptr;
    DialogueDatabase* first = nullptr;
    DialogueDatabase* second = nullptr;
};

TEST_F(NameIndexes, StayTrueAcrossAddsRemovesMergesAndResets) {
    // Given to Remove along with second, so that names which first also holds, such as Bob and
    // Talk, stay in merged.
    const std::vector<engine::Ref<DialogueDatabase>> onlyFirst{first};
    // The steps build on one another: each starts from what the one before left in the databases,
    // so moving or dropping one changes what the later ones test.
    const struct {
        const char* step;
        std::function<void()> apply;
    } steps[] = {
        {"add first", [&] { merged->Add(first); }},
        {"add second", [&] { merged->Add(second); }},
        {"add second again", [&] { merged->Add(second); }},
        {"remove second keeping first's names", [&] { merged->Remove(second, onlyFirst); }},
        {"remove first", [&] { merged->Remove(first); }},
        {"add both", [&] { merged->Add(second), merged->Add(first); }},
        {"append merge renames clashing titles",
         [&] { DatabaseMerger::Merge(merged, second, IdConflictRule::Append); }},
        {"replace merge", [&] { DatabaseMerger::Merge(merged, first, IdConflictRule::Replace); }},
        {"renumber merge", [&] { DatabaseMerger::Merge(merged, second, IdConflictRule::Renumber); }},
        {"add a conversation", [&] { merged->AddConversation(t.CreateConversation(9, "Talk")); }},
        {"pushed straight into a list", [&] { merged->actors.push_back(t.CreateActor(40, "Nobody", false)); }},
        {"one dropped, another pushed",
         [&] {
             // One out and one in leaves the list as long as it was, so an index that watched only
             // the length would miss this change. The erase needs at least one actor, which the
             // merges above provide.
             merged->actors.erase(merged->actors.begin());
             merged->actors.push_back(t.CreateActor(41, "Ann", false));
         }},
        {"renamed in place, then refreshed",
         [&] {
             // The record is shared with the database it came from.
             merged->actors.front()->SetName("Cid");
             // A rename leaves the list itself unchanged, so the databases have to be told. All
             // three are refreshed because any of them may hold the renamed record.
             for (const DialogueDatabase* database : {merged, first, second}) database->RefreshNameIndexes();
         }},
        {"synced from another database",
         [&] {
             // The switch and the source have to be set before SyncVariables is called, as the
             // call takes no arguments.
             merged->syncSettings.syncVariables = true;
             merged->syncSettings.syncVariablesSource = second;
             merged->SyncVariables();
         }},
        {"cleared", [&] { merged->Clear(); }},
        {"added after clearing", [&] { merged->Add(second); }},
    };
    // A database with empty lists is checked too, before the first step.
    ExpectIndexesTrue(*merged, "new");
    for (const auto& step : steps) {
        step.apply();
        ExpectIndexesTrue(*merged, step.step);
        // The source databases are checked after every step as well, since merged can share
        // records with them.
        ExpectIndexesTrue(*first, step.step);
        ExpectIndexesTrue(*second, step.step);
    }
}

TEST_F(NameIndexes, AManagerResetLeavesTheMergedIndexesTrue) {
    // first serves as the default database here, the one ResetToDefault goes back to.
    DatabaseManager manager(first);
    manager.Add(first);
    manager.Add(second);
    ExpectIndexesTrue(*manager.MergedDatabase(), "both loaded");
    manager.Remove(first);
    ExpectIndexesTrue(*manager.MergedDatabase(), "first removed");
    manager.ReloadAll();
    ExpectIndexesTrue(*manager.MergedDatabase(), "reloaded");
    manager.ResetToDefault();
    ExpectIndexesTrue(*manager.MergedDatabase(), "reset to the default");
    // The reset leaves as many actors as first has, which is two, whatever was added, removed or
    // reloaded before.
    EXPECT_EQ(manager.MergedDatabase()->actors.size(), first->actors.size());
}

TEST_F(NameIndexes, ACopyBuildsItsOwnIndex) {
    merged->Add(first);
    // Besides checking, this makes merged build its indexes before the copy is taken, so the copy
    // comes from a database whose indexes are in use.
    ExpectIndexesTrue(*merged, "merged");
    const DialogueDatabase copy(*merged);
    // No refresh is needed, because the rename happens before the copy's indexes are first asked
    // for.
    copy.actors.front()->SetName("Renamed");  // a copy's records are its own
    ExpectIndexesTrue(copy, "copy");
    // If the copy shared its records, this scan would find "Renamed" where the index of merged
    // still has the old name.
    ExpectIndexesTrue(*merged, "original");
}


// Many names, long enough that removed ones leave texts to drop: the index against a count kept
// beside it, through growth, removals that close up probe runs, and adding back.
TEST(RecordNameIndex, ManyNamesStayCountedThroughGrowthRemovalsAndCompaction) {
    RecordNameIndex index;
    std::map<std::string, int> counts;
    auto name = [](int i) { return "a record name long enough to be kept out of line " + std::to_string(i); };
    auto add = [&](int i) {
        index.Add(name(i));
        ++counts[name(i)];
    };
    auto remove = [&](int i) {
        index.Remove(name(i));
        // A name is erased when its count reaches 0, so being in the map means being present. A
        // name that was never added is left alone, as the index must do.
        if (auto found = counts.find(name(i)); found != counts.end() && --found->second == 0) counts.erase(found);
    };
    auto expectTrue = [&](const std::string& step) {
        // The rebuilt index gets its names in the map's sorted order and sees no removals.
        // Equality must therefore depend on names and counts, not on how the entries happen to be
        // laid out.
        RecordNameIndex rebuilt;
        for (const auto& [text, count] : counts)
            for (int k = 0; k < count; ++k) rebuilt.Add(text);
        EXPECT_TRUE(index == rebuilt) << step;
        // The loop runs past the 3000 names added at first, so lookups that must fail are covered
        // as well.
        for (int i = 0; i < 3200; ++i) EXPECT_EQ(index.HasText(name(i)), counts.count(name(i)) > 0) << step << " " << i;
    };
    for (int i = 0; i < 3000; ++i) add(i);
    for (int i = 0; i < 3000; i += 7) add(i);  // counted twice
    expectTrue("added");
    // One removal for each number not divisible by 3. Name 4, added once, disappears; name 7,
    // added twice, stays with a count of 1.
    for (int i = 0; i < 3000; ++i)
        if (i % 3 != 0) remove(i);
    remove(3100);  // never added
    expectTrue("removed two in three");
    // Name 4 comes back with a count of 1, name 7 rises to 2 again, and those from 3001 on, 3100
    // among them, are added for the first time.
    for (int i = 1; i < 3200; i += 3) add(i);
    expectTrue("added back");
    // The missing name is not mirrored in the map, so the full comparison has to wait until both
    // sides are cleared.
    index.Add(std::nullopt);
    EXPECT_TRUE(index.Contains(std::nullopt));
    EXPECT_FALSE(index == RecordNameIndex()) << "the missing name counts";
    index.Clear();
    counts.clear();
    expectTrue("cleared");
}

}  // namespace
}  // namespace dialogue
