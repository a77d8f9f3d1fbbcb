/*
 * Checks how a Conversation splits entries at pipe characters into linked chains, imports Chat
 * Mapper records, copies itself and finds entries by id or title. Apart from the import, the tests
 * start from the fixture's small conversation and adjust it as needed. SplitPipesIntoEntries gives
 * new entries the ids after the highest existing one, so entry 5 with three lines becomes the
 * chain 5, 9, 10. Its flag decides whether the commands of a sequence are spread over that chain.
 */
#include <gtest/gtest.h>

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/database/ChatMapperRecords.h"
#include "dialogue/core/database/Conversation.h"
#include "dialogue/core/database/Localization.h"
#include "engine/log/Debug.h"
#include "engine/testing/EngineTest.h"

#include <limits>

namespace dialogue {
namespace {

// Supplies a fresh conversation on each call, so a test may change or split its own without
// affecting another.
class Conversations : public engine::testing::EngineTest {
protected:
    // Conversation 1: the start entry 0, entries 7 and 8, and entry 5 whose text has three lines
    // and two links (the first of priority Low).
    Conversation MakeThreeLineConversation(std::vector<Field> extraFields = {}) {
        Conversation conversation;
        conversation.id = 1;
        conversation.SetTitle("Talk");
        // The highest id here is 8, which fixes the ids 9 and 10 that the tests expect for split
        // entries.
        for (int id : {0, 7, 8}) {
            auto entry = std::make_unique<DialogueEntry>();
            entry->id = id;
            entry->conversationID = 1;
            entry->SetTitle(id == 0 ? StartEntryTitle : "other");
            conversation.dialogueEntries.push_back(std::move(entry));
        }
        auto entry = std::make_unique<DialogueEntry>();
        entry->id = 5;
        entry->conversationID = 1;
        entry->condition = "x == 1";
        entry->script = "y = 2";
        entry->canvasRect = engine::Rect(100, 50, 160, 30);
        // Title comes first and extra fields are appended after these, so fields[0] is the title
        // "lines", which the copy test relies on. The menu text and audio list have two parts
        // against three lines of text, so the last line has no counterpart in either.
        entry->fields = {Field(FieldTitle::Title, "lines", FieldType::Text),
                         Field(FieldTitle::DialogueText, "One|Two|Three", FieldType::Text),
                         Field(FieldTitle::MenuText, "M0|M1", FieldType::Text),
                         Field(FieldTitle::AudioFiles, "[a.wav;b.wav]", FieldType::Files)};
        for (Field& f : extraFields) entry->fields.push_back(std::move(f));
        entry->outgoingLinks = {Link(1, 5, 1, 7), Link(1, 5, 1, 8)};
        // Only the first link is Low, so a test can tell which link's priority the chain takes
        // over.
        entry->outgoingLinks[0].priority = ConditionPriority::Low;
        // Inserted at index 1, giving the order 0, 5, 7, 8. The vector owns the entry from here
        // on, and the local pointer is empty after the move.
        conversation.dialogueEntries.insert(conversation.dialogueEntries.begin() + 1, std::move(entry));
        return conversation;
    }
};

TEST_F(Conversations, AThreeLineEntryBecomesAChainOfThree) {
    Conversation conversation = MakeThreeLineConversation();
    conversation.SplitPipesIntoEntries(false);
    // Four entries plus one for each of the two further lines.
    ASSERT_EQ(conversation.dialogueEntries.size(), 6u);
    DialogueEntry* first = conversation.GetDialogueEntry(5);
    DialogueEntry* second = conversation.GetDialogueEntry(9);
    DialogueEntry* third = conversation.GetDialogueEntry(10);
    ASSERT_TRUE(first && second && third);

    EXPECT_EQ(first->DialogueText(), "One");
    EXPECT_EQ(second->DialogueText(), "Two");
    EXPECT_EQ(third->DialogueText(), "Three");
    EXPECT_EQ(first->MenuText(), "M0");
    EXPECT_EQ(second->MenuText(), "M1");
    // Missing menu parts become blank and missing audio parts an empty list; the parts already
    // used are not repeated.
    EXPECT_EQ(third->MenuText(), "");
    EXPECT_EQ(first->AudioFiles(), "[a.wav]");
    EXPECT_EQ(second->AudioFiles(), "[b.wav]");
    EXPECT_EQ(third->AudioFiles(), "[]");

    // Each is linked to the next with the priority of the first former link; the last leads on.
    ASSERT_EQ(first->outgoingLinks.size(), 1u);
    // Builds the expected link in place so that the whole link is compared, including its origin
    // 1/5 and destination 1/9.
    EXPECT_EQ(first->outgoingLinks[0], [] {
        Link l(1, 5, 1, 9);
        l.priority = ConditionPriority::Low;
        return l;
    }());
    ASSERT_EQ(second->outgoingLinks.size(), 1u);
    EXPECT_EQ(second->outgoingLinks[0].destinationDialogueID, 10);
    EXPECT_EQ(second->outgoingLinks[0].priority, ConditionPriority::Low);
    ASSERT_EQ(third->outgoingLinks.size(), 2u);
    EXPECT_EQ(third->outgoingLinks[0].destinationDialogueID, 7);
    EXPECT_EQ(third->outgoingLinks[1].destinationDialogueID, 8);

    // Each further entry is shifted by (20, 10) from the one before and keeps the size: 100,50
    // then 120,60 then 140,70.
    EXPECT_EQ(second->canvasRect, engine::Rect(120, 60, 160, 30));
    EXPECT_EQ(third->canvasRect, engine::Rect(140, 70, 160, 30));
    EXPECT_EQ(second->condition, "");  // carried only for pass-through entries
    EXPECT_EQ(second->script, "");
    EXPECT_EQ(second->Title(), "lines");
    EXPECT_EQ(second->conversationID, 1);
}

TEST_F(Conversations, PassThroughEntriesPassTheirConditionAlong) {
    Conversation conversation = MakeThreeLineConversation();
    // With this action a false entry hands evaluation on to its links. Without the condition on
    // entries 9 and 10, those later lines could appear although the first was ruled out.
    conversation.GetDialogueEntry(5)->falseConditionAction = std::string(PassthroughAction);
    conversation.SplitPipesIntoEntries(false);
    EXPECT_EQ(conversation.GetDialogueEntry(9)->condition, "x == 1");
    EXPECT_EQ(conversation.GetDialogueEntry(10)->falseConditionAction, PassthroughAction);
}

TEST_F(Conversations, LocalizedVariantsAreSplitLikeTheText) {
    Conversation conversation = MakeThreeLineConversation(
        {Field("de", "Eins|Zwei|Drei", FieldType::Localization), Field("fr", "Un|Deux", FieldType::Localization)});
    // Splitting happens before a language is chosen, so every variant must be split at once, not
    // just the one currently in use.
    conversation.SplitPipesIntoEntries(false);
    Localization::SetLanguage("de");
    EXPECT_EQ(conversation.GetDialogueEntry(5)->DialogueText(), "Eins");
    EXPECT_EQ(conversation.GetDialogueEntry(10)->DialogueText(), "Drei");
    Localization::SetLanguage("fr");
    EXPECT_EQ(conversation.GetDialogueEntry(5)->DialogueText(), "Un");
    EXPECT_EQ(conversation.GetDialogueEntry(9)->DialogueText(), "Deux");
    EXPECT_EQ(conversation.GetDialogueEntry(10)->DialogueText(), "Un|Deux");  // too few parts: the whole text
}

TEST_F(Conversations, EndCommandsMoveToTheLastEntryOfTheChain) {
    const std::string sequence = "Camera(Closeup); AudioWait(line){{end}} ;Fade(out, {{end}})";
    Conversation conversation = MakeThreeLineConversation({Field(FieldTitle::Sequence, sequence, FieldType::Text)});
    // The copy has to be taken before the split. It owns its own entries, so splitting the other
    // conversation leaves it whole.
    Conversation unspread(conversation);
    conversation.SplitPipesIntoEntries(true);
    // Both commands containing {{end}} leave the first entry, and Delay({{end}}) takes their place
    // so that it still lasts for its line. Camera(Closeup) has no end marker and stays.
    EXPECT_EQ(conversation.GetDialogueEntry(5)->Sequence(), "Camera(Closeup); Delay({{end}})");
    EXPECT_EQ(conversation.GetDialogueEntry(9)->Sequence(), DefaultSequenceText);
    // The moved commands keep their order, are trimmed, and are each followed by "; ", hence the
    // trailing separator and space.
    EXPECT_EQ(conversation.GetDialogueEntry(10)->Sequence(), "AudioWait(line){{end}}; Fade(out, {{end}}); ");

    unspread.SplitPipesIntoEntries(false);  // without the flag each entry plays the whole sequence
    for (int id : {5, 9, 10}) EXPECT_EQ(unspread.GetDialogueEntry(id)->Sequence(), sequence) << id;
}

TEST_F(Conversations, SequencesWithPipesAreSplitInsteadOfSpread) {
    Conversation conversation =
        MakeThreeLineConversation({Field(FieldTitle::Sequence, "A({{end}})|B()|C()", FieldType::Text)});
    // The flag is set, yet the pipes take precedence: A({{end}}) stays with the first entry
    // instead of moving to the last.
    conversation.SplitPipesIntoEntries(true);
    EXPECT_EQ(conversation.GetDialogueEntry(5)->Sequence(), "A({{end}})");
    EXPECT_EQ(conversation.GetDialogueEntry(9)->Sequence(), "B()");
    EXPECT_EQ(conversation.GetDialogueEntry(10)->Sequence(), "C()");
}

TEST_F(Conversations, EntriesWithoutPipesAndTrailingPipes) {
    Conversation conversation = MakeThreeLineConversation();
    // A trailing pipe counts as a separator, so "Only|" has two parts, "Only" and a blank one that
    // still gets entry 9.
    conversation.GetDialogueEntry(5)->SetDefaultDialogueText("Only|");
    conversation.SplitPipesIntoEntries(false);
    ASSERT_EQ(conversation.dialogueEntries.size(), 5u);
    EXPECT_EQ(conversation.GetDialogueEntry(9)->DialogueText(), "");
    // An entry without pipes gains no fields from the split; it still holds just its title.
    EXPECT_EQ(conversation.GetDialogueEntry(0)->fields.size(), 1u);  // untouched
}

TEST_F(Conversations, NoSplitWhenTheNewIdsWouldOverflow) {
    Conversation conversation = MakeThreeLineConversation();
    // Two new ids are needed after max - 1. The first would be max and still fit, but the second
    // would overflow, so the split is refused as a whole and entry 5 keeps its full text.
    conversation.GetDialogueEntry(8)->id = std::numeric_limits<std::int32_t>::max() - 1;
    engine::LogCapture log;
    conversation.SplitPipesIntoEntries(false);
    EXPECT_EQ(conversation.dialogueEntries.size(), 4u);
    EXPECT_EQ(conversation.GetDialogueEntry(5)->DialogueText(), "One|Two|Three");
    EXPECT_EQ(log.count(engine::LogType::Error), 1);
}

TEST_F(Conversations, ImportBuildsEntriesAndSplitsThem) {
    ChatMapperConversation imported;
    imported.ID = 4;
    imported.NodeColor = "Red";
    imported.Fields = {{std::nullopt, "Text", "Title", "Imported"}};
    ChatMapperDialogEntry start;
    start.Fields = {{std::nullopt, "Text", "Title", "START"}};
    start.OutgoingLinks = {{4, 0, 0, 0, 1, false}};
    ChatMapperDialogEntry line;
    line.ID = 1;
    line.Fields = {{std::nullopt, "Text", "Dialogue Text", "a|b"}};
    imported.DialogEntries = {start, line};
    // The constructor splits the imported entries itself; no separate call is needed.
    const Conversation conversation(&imported, true);
    EXPECT_EQ(conversation.Title(), "Imported");
    EXPECT_EQ(conversation.nodeColor, "Red");
    // Two imported entries plus one for "b", which must carry the imported conversation's id as
    // well.
    ASSERT_EQ(conversation.dialogueEntries.size(), 3u);
    EXPECT_EQ(conversation.dialogueEntries[2]->conversationID, 4);
    EXPECT_EQ(conversation.GetFirstDialogueEntry()->outgoingLinks[0].originConversationID, 4);
}

TEST_F(Conversations, ACopyKeepsItsOverridesButNotTheEditorViewState) {
    Conversation conversation = MakeThreeLineConversation();
    ConversationOverrideDisplaySettings& overrides = conversation.overrideSettings;
    overrides.useOverrides = overrides.overrideSubtitleSettings = overrides.overrideSequenceSettings = true;
    overrides.continueButton = 2;
    overrides.defaultSequence = "Camera(Wide)";
    overrides.responseTimeout = 4.0f;
    conversation.canvasScrollPosition = engine::Vector2(5, 6);
    conversation.canvasZoom = 2.0f;
    conversation.nodeColor = "Blue";
    // The copy constructor and the assignment operator are separate paths, so the overrides are
    // checked after each.
    const Conversation copy(conversation);
    EXPECT_EQ(copy.overrideSettings, conversation.overrideSettings);
    Conversation assigned;
    assigned = conversation;
    EXPECT_EQ(assigned.overrideSettings, conversation.overrideSettings);
    EXPECT_EQ(copy.canvasScrollPosition, engine::Vector2(0, 0));
    EXPECT_FLOAT_EQ(copy.canvasZoom, 1.0f);
    EXPECT_EQ(copy.nodeColor, "Blue");
    ASSERT_EQ(copy.dialogueEntries.size(), conversation.dialogueEntries.size());
    // The entries are cloned, not shared: both conversations own their own objects.
    EXPECT_NE(copy.dialogueEntries[1].get(), conversation.dialogueEntries[1].get());
    // This compiles although the copy is const, because a const unique_ptr still gives access to a
    // mutable entry. The original's title must remain "lines".
    copy.dialogueEntries[1]->fields[0].value = "changed";
    EXPECT_EQ(conversation.dialogueEntries[1]->fields[0].value, "lines");
}

TEST_F(Conversations, TheStartEntryIsFoundByItsLocalizedTitle) {
    Conversation conversation = MakeThreeLineConversation();
    EXPECT_EQ(conversation.GetFirstDialogueEntry(), conversation.GetDialogueEntry(0));
    EXPECT_EQ(conversation.GetDialogueEntry("lines"), conversation.GetDialogueEntry(5));
    EXPECT_EQ(conversation.HighestEntryID(), 8);
    // Adds a German title that differs from the start title. Under "de" the search compares
    // "ANFANG" and finds no start entry, so callers must be ready for null.
    conversation.GetDialogueEntry(0)->fields.emplace_back("Title de", "ANFANG", FieldType::Localization);
    Localization::SetLanguage("de");
    EXPECT_EQ(conversation.GetFirstDialogueEntry(), nullptr);
    // An empty conversation reports 0 as its highest id, the same value as one holding only entry
    // 0.
    EXPECT_EQ(Conversation().HighestEntryID(), 0);
}

}  // namespace
}  // namespace dialogue
