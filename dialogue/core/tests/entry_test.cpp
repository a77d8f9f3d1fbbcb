/*
 * Checks how a DialogueEntry reads and writes its texts through a list of titled fields, and how
 * imported entries, links and priority words are converted. The current language decides whether
 * an accessor uses the plain field or a localized one, so the order of SetLanguage and accessor
 * calls determines each result. The remaining tests cover the canvas position, which is taken out
 * of the fields and turned into a rectangle, and what a copied entry keeps.
 */
#include <gtest/gtest.h>

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/database/ChatMapperRecords.h"
#include "dialogue/core/database/DialogueEntry.h"
#include "dialogue/core/database/LinkTools.h"
#include "dialogue/core/database/Localization.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineTest.h"

namespace dialogue {
namespace {

using Entries = engine::testing::EngineTest;

// Filling the list directly bypasses the setters, so a test can start from states such as an empty
// variant or an unusual field type.
DialogueEntry EntryWith(std::initializer_list<Field> fields) {
    DialogueEntry entry;
    entry.fields = fields;
    return entry;
}

TEST_F(Entries, DialogueTextVariantIsTitledByTheBareLanguageCode) {
    DialogueEntry entry =
        EntryWith({Field(FieldTitle::DialogueText, "Hello", FieldType::Text), Field("de", "", FieldType::Localization),
                   Field("fr", "Bonjour", FieldType::Localization)});
    EXPECT_EQ(entry.DialogueText(), "Hello");
    Localization::SetLanguage("de");  // an empty variant
    EXPECT_EQ(entry.DialogueText(), "Hello");
    EXPECT_EQ(entry.LocalizedDialogueText(), "");
    Localization::SetLanguage("fr");
    EXPECT_EQ(entry.DialogueText(), "Bonjour");
    EXPECT_EQ(entry.DefaultDialogueText(), "Hello");
    // With "fr" current this replaces "Bonjour" in the "fr" field. The plain "Hello" must survive,
    // or changing one translation would damage the default text.
    entry.SetDialogueText("Salut");  // writes the current field
    EXPECT_EQ(entry.LocalizedDialogueText(), "Salut");
    EXPECT_EQ(entry.DefaultDialogueText(), "Hello");
}

TEST_F(Entries, CurrentLanguageSettersNeverAddAField) {
    DialogueEntry entry;
    // There is no field to write to, so both calls do nothing. SetSequence differs: in the default
    // language it adds the field it needs.
    entry.SetDialogueText("x");
    entry.SetMenuText("y");
    EXPECT_TRUE(entry.fields.empty());
    // A missing field reads as no value at all, not as an empty text.
    EXPECT_FALSE(entry.DialogueText());
}

TEST_F(Entries, MenuTextAndSequencesUseLocalizedTitles) {
    DialogueEntry entry = EntryWith(
        {Field(FieldTitle::MenuText, "Menu", FieldType::Text), Field("Menu Text es", "Menú", FieldType::Localization),
         Field(FieldTitle::Sequence, "A()", FieldType::Text), Field("Sequence es", "", FieldType::Localization)});
    Localization::SetLanguage("es");
    EXPECT_EQ(entry.MenuText(), "Menú");
    EXPECT_EQ(entry.LocalizedMenuText(), "Menú");
    EXPECT_EQ(entry.DefaultMenuText(), "Menu");
    EXPECT_EQ(entry.Sequence(), "A()");  // empty variant: the default
    // The "es" variant exists but is empty, and the write changes the plain sequence from A() to
    // B(). Once SetLocalizedSequence has filled the variant with C(), that is what Sequence()
    // returns.
    entry.SetSequence("B()");
    EXPECT_EQ(entry.DefaultSequence(), "B()");
    entry.SetLocalizedSequence("C()");
    EXPECT_EQ(entry.Sequence(), "C()");
    EXPECT_EQ(Field::Lookup(entry.fields, "Sequence es")->type, FieldType::Localization);  // field set keeps the type
}

TEST_F(Entries, SetSequenceAddsAFieldOnlyInTheDefaultLanguage) {
    DialogueEntry entry;
    Localization::SetLanguage("de");
    // Under "de" with no field present, neither setter creates one, so a default sequence is never
    // invented from a translated one.
    entry.SetSequence("A()");
    entry.SetResponseMenuSequence("B()");
    EXPECT_TRUE(entry.fields.empty());

    // No language means the default one, where the same call does append a Text field.
    Localization::SetLanguage(std::nullopt);
    entry.SetSequence("A()");
    ASSERT_EQ(entry.fields.size(), 1u);
    EXPECT_EQ(entry.fields[0].title, FieldTitle::Sequence);
    EXPECT_EQ(entry.fields[0].type, FieldType::Text);
    EXPECT_FALSE(entry.HasResponseMenuSequence());
    entry.SetResponseMenuSequence("B()");
    EXPECT_TRUE(entry.HasResponseMenuSequence());
    EXPECT_EQ(entry.ResponseMenuSequence(), "B()");
    EXPECT_EQ(entry.Sequence(), "A()");  // untouched
}

TEST_F(Entries, FieldSetKeepsTypeWhileTextSetRetypes) {
    DialogueEntry entry = EntryWith({Field(FieldTitle::Sequence, "old", FieldType::Localization),
                                     Field(FieldTitle::AudioFiles, "[a.wav]", FieldType::Files)});
    entry.SetDefaultSequence("new");
    entry.SetAudioFiles("[b.wav]");
    // The sequence setter replaces only the value and keeps the odd Localization type, whereas the
    // audio setter turns Files into Text.
    EXPECT_EQ(entry.fields[0].type, FieldType::Localization);
    EXPECT_EQ(entry.fields[1].type, FieldType::Text);
}

TEST_F(Entries, SubtitleAndButtonTextFallBackToEachOther) {
    DialogueEntry line = EntryWith(
        {Field(FieldTitle::DialogueText, "", FieldType::Text), Field(FieldTitle::MenuText, "menu", FieldType::Text)});
    // An empty text counts as missing, so the subtitle takes the menu text. The second entry shows
    // the button doing the reverse.
    EXPECT_EQ(line.SubtitleText(), "menu");
    DialogueEntry response = EntryWith(
        {Field(FieldTitle::DialogueText, "spoken", FieldType::Text), Field(FieldTitle::MenuText, "", FieldType::Text)});
    EXPECT_EQ(response.ResponseButtonText(), "spoken");
    EXPECT_EQ(response.SubtitleText(), "spoken");
}

TEST_F(Entries, ActorIdsAreActorTypedFields) {
    DialogueEntry entry;
    // An absent field reads as 0, so 0 cannot be told apart from an actor that was never set.
    EXPECT_EQ(entry.ActorID(), 0);
    entry.SetActorID(4);
    // A negative id comes back unchanged, so ids are not clamped.
    entry.SetConversantID(-2);
    EXPECT_EQ(entry.ActorID(), 4);
    EXPECT_EQ(entry.ConversantID(), -2);
    EXPECT_EQ(entry.fields[0].type, FieldType::Actor);
}

TEST_F(Entries, PriorityWordsOfImportedProjects) {
    // The imported scale is one step off by name: "High" becomes Highest and "AboveNormal" becomes
    // High, with "Low" and "BelowNormal" mirrored below. The comparison is exact, so "high" falls
    // back to Normal, as a missing word does.
    EXPECT_EQ(ConditionPriorityTools::ParsePriority("High"), ConditionPriority::Highest);
    EXPECT_EQ(ConditionPriorityTools::ParsePriority("AboveNormal"), ConditionPriority::High);
    EXPECT_EQ(ConditionPriorityTools::ParsePriority("BelowNormal"), ConditionPriority::Low);
    EXPECT_EQ(ConditionPriorityTools::ParsePriority("Low"), ConditionPriority::Lowest);
    EXPECT_EQ(ConditionPriorityTools::ParsePriority("Normal"), ConditionPriority::Normal);
    EXPECT_EQ(ConditionPriorityTools::ParsePriority("high"), ConditionPriority::Normal);
    EXPECT_EQ(ConditionPriorityTools::ParsePriority(std::nullopt), ConditionPriority::Normal);
}

TEST_F(Entries, ImportedLinksTakeTheirConversationWhenTheyCarryNone) {
    // The link belongs to conversation 5 and gives 0 for its two ends, so both ends become 5.
    ChatMapperLink inside{5, 0, 0, 3, 4, false};
    const Link a(&inside);
    EXPECT_EQ(a.originConversationID, 5);
    EXPECT_EQ(a.destinationConversationID, 5);
    EXPECT_EQ(a.priority, ConditionPriority::Normal);
    // There is no conversation to inherit here: the origin stays 0, and the destination keeps the
    // 7 it came with.
    ChatMapperLink orphan{0, 0, 7, 3, 4, true};
    const Link b(&orphan);
    EXPECT_EQ(b.originConversationID, 0);
    EXPECT_EQ(b.destinationConversationID, 7);
    EXPECT_TRUE(b.isConnector);
}

TEST_F(Entries, ImportedEntry) {
    ChatMapperDialogEntry imported;
    imported.ID = 3;
    imported.IsGroup = true;
    imported.FalseCondtionAction = "Passthrough";
    imported.ConditionPriority = "AboveNormal";
    imported.ConditionsText = "x == 1";
    imported.ScriptText = "y = 2";
    // The import has a title and a position but no sequence field. The sequence checked below
    // comes from the entry being a group.
    imported.Fields = {{std::nullopt, "Text", "Title", "Group"}, {std::nullopt, "Text", "Canvas Position", "200;120"}};
    imported.OutgoingLinks = {{2, 0, 0, 3, 4, false}};
    const DialogueEntry entry(&imported);
    EXPECT_EQ(entry.id, 3);
    EXPECT_TRUE(entry.isGroup);
    EXPECT_EQ(entry.Sequence(), NoActionSequence);
    EXPECT_TRUE(LinkTools::IsPassthroughOnFalse(entry));
    EXPECT_EQ(entry.conditionPriority, ConditionPriority::High);
    EXPECT_EQ(entry.condition, "x == 1");
    EXPECT_EQ(entry.script, "y = 2");
    ASSERT_EQ(entry.outgoingLinks.size(), 1u);
    // The origin 2 is the link's own conversation, filled in because its ends are 0.
    EXPECT_EQ(entry.outgoingLinks[0].originConversationID, 2);
    EXPECT_EQ(entry.canvasRect, engine::Rect(200, 120, 160, 30));
    // The position now lives in canvasRect, so the field is removed and cannot disagree with it
    // later.
    EXPECT_FALSE(Field::FieldExists(entry.fields, FieldTitle::CanvasPosition));
}

TEST_F(Entries, CanvasPositionMovesTheNodeOnlyWhenBothPartsArePositive) {
    const struct {
        const char* position;
        engine::Rect rect;
        // Whether the field is used up, which is separate from whether the node moves. "0;120" and
        // "abc;5" leave the rectangle at its default and still lose the field; only the empty text
        // keeps it.
        bool removed;
    } cases[] = {{"0;120", {0, 0, 160, 30}, true},
                 {"200;120", {200, 120, 160, 30}, true},
                 {"abc;5", {0, 0, 160, 30}, true},
                 {"12.5;7", {12.5f, 7, 160, 30}, true},
                 {"", {0, 0, 160, 30}, false}};
    for (const auto& c : cases) {
        DialogueEntry entry = EntryWith({Field(FieldTitle::CanvasPosition, c.position, FieldType::Text)});
        entry.ApplyCanvasPositionField();
        // The position is streamed into the message so that a failure names its case.
        EXPECT_EQ(entry.canvasRect, c.rect) << c.position;
        EXPECT_EQ(entry.fields.empty(), c.removed) << c.position;
    }
}

TEST_F(Entries, ACopyKeepsPrioritiesButNotListeners) {
    DialogueEntry entry;
    entry.conditionPriority = ConditionPriority::Low;
    entry.outgoingLinks.emplace_back(1, 0, 1, 2);
    entry.outgoingLinks[0].priority = ConditionPriority::Highest;
    int calls = 0;
    entry.executeEvent.AddListener(EntryEvent::Listener::Lambda([&] { ++calls; }));
    engine::GameObject* listener = engine::GameObject::Create("listener");
    // This listener is tied to a game object and adds 10, the free one adds 1, so the total tells
    // which of them ran.
    entry.executeEvent.AddListener(EntryEvent::Listener::Lambda(listener, [&] { calls += 10; }));
    const DialogueEntry copy(entry);
    EXPECT_EQ(copy.conditionPriority, ConditionPriority::Low);
    EXPECT_EQ(copy.outgoingLinks, entry.outgoingLinks);
    EXPECT_EQ(copy.executeEvent.GetListenerCount(), 0);
    // Adds nothing, since the copy has no listeners. The entry's own call then adds 1 and 10,
    // which gives 11.
    copy.executeEvent.Invoke();
    entry.executeEvent.Invoke();
    EXPECT_EQ(calls, 11);
    engine::Object::DestroyImmediate(listener);
    entry.executeEvent.Invoke();  // the destroyed listener is skipped
    // Only the free listener is left to run, so the total goes from 11 to 12.
    EXPECT_EQ(calls, 12);
}

}  // namespace
}  // namespace dialogue
