/*
 * Checks how Template turns its field lists into new records. A record gets its own copy of the
 * matching list, with the given id and values filled in, and fields it cannot do without are added
 * where the template lacks them. The tests go from an empty template, through the default lists,
 * to the independence of records from the template and from each other.
 */
#include <gtest/gtest.h>

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/database/Template.h"
#include "engine/testing/EngineTest.h"

namespace dialogue {
namespace {

using Templates = engine::testing::EngineTest;

// Order is kept, so comparing the result checks the order of the fields as well as their presence.
std::vector<std::string> Titles(const std::vector<Field>& fields) {
    std::vector<std::string> titles;
    for (const Field& f : fields) titles.push_back(f.title);
    return titles;
}

TEST_F(Templates, AnEmptyTemplateStillNamesItsRecords) {
    const Template empty;
    const auto actor = empty.CreateActor(3, "Bob", true);
    // The template has no fields at all, so both of these were added by CreateActor.
    EXPECT_EQ(Titles(actor->fields), (std::vector<std::string>{"Name", "IsPlayer"}));
    EXPECT_EQ(actor->id, 3);
    const auto variable = empty.CreateVariable(1, "Gold", "12");
    EXPECT_EQ(Titles(variable->fields), (std::vector<std::string>{"Name", "Initial Value"}));
    EXPECT_EQ(variable->Type(), FieldType::Text);  // a number-like value stays Text
}

TEST_F(Templates, DefaultListsOfEachKind) {
    const Template t = Template::WithDefaultFields();
    const auto actor = t.CreateActor(1, "Hero", true);
    ASSERT_EQ(actor->fields.size(), 4u);
    EXPECT_TRUE(actor->IsPlayer());
    EXPECT_EQ(Field::Lookup(actor->fields, FieldTitle::IsPlayer)->type, FieldType::Boolean);
    EXPECT_EQ(actor->LookupValue(FieldTitle::Pictures), EmptyFileList);

    EXPECT_EQ(t.CreateItem(1, "Key")->fields.size(), 4u);
    EXPECT_TRUE(t.CreateItem(1, "Key")->IsItem());
    EXPECT_EQ(t.questFields.size(), 7u);
    // Quests have a field list of their own, which is checked directly here, starting state
    // included.
    EXPECT_EQ(Field::LookupValue(t.questFields, FieldTitle::State), UnassignedQuestState);
    EXPECT_EQ(t.CreateLocation(1, "Hall")->fields.size(), 3u);
    EXPECT_EQ(t.CreateVariable(1, "V", "1")->fields.size(), 3u);

    const auto conversation = t.CreateConversation(2, "Talk");
    EXPECT_EQ(conversation->fields.size(), 5u);
    EXPECT_EQ(conversation->Title(), "Talk");
    EXPECT_EQ(conversation->ActorID(), 0);

    // The entry's own id comes first, then that of its conversation: 4 and 2 here.
    const auto entry = t.CreateDialogueEntry(4, 2, StartEntryTitle);
    EXPECT_EQ(Titles(entry->fields),
              (std::vector<std::string>{"Title", "Pictures", "Description", "Actor", "Conversant", "Menu Text",
                                        "Dialogue Text", "Parenthetical", "Audio Files", "Video File", "Sequence"}));
    EXPECT_EQ(entry->conversationID, 2);
    EXPECT_EQ(entry->Title(), StartEntryTitle);
    EXPECT_EQ(entry->canvasRect, engine::Rect(0, 0, 160, 30));
    EXPECT_EQ(entry->conditionPriority, ConditionPriority::Normal);
}

TEST_F(Templates, RecordsShareNoFieldsWithTheTemplateOrEachOther) {
    Template t = Template::WithDefaultFields();
    const auto a = t.CreateActor(1, "A", false);
    const auto b = t.CreateActor(2, "B", false);
    // The edit goes to one record; the checks below look for it in the other record and in the
    // template's list.
    Field::SetValueText(a->fields, FieldTitle::Description, "changed");
    EXPECT_EQ(b->LookupValue(FieldTitle::Description), "");
    EXPECT_EQ(Field::LookupValue(t.actorFields, FieldTitle::Description), "");
    // Creating A and B filled in the name of each record and left the template's own Name field
    // empty.
    EXPECT_EQ(Field::LookupValue(t.actorFields, FieldTitle::Name), "");
    // A change to the template reaches records made afterwards, and typeString is copied along
    // with the rest of the field.
    t.actorFields[0].typeString = "kept";
    EXPECT_EQ(t.CreateActor(3, "C", false)->fields[0].typeString, "kept");
}

}  // namespace
}  // namespace dialogue
