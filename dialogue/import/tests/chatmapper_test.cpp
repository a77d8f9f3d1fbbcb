/*
 * Follows Chat Mapper projects through the whole import: XML text is parsed into project records,
 * these are converted to a dialogue database, and the database is saved as JSON and loaded again.
 * One group of tests uses a sample project from the test data folder and compares many details of
 * the result; the others build small projects with the Make helpers, or parse short texts, to
 * isolate one rule or fault. Parsing faults surface as ImportError exceptions, whereas conversion
 * faults give a null database and a logged error, so the tests watch the log as well as the
 * results. Files go to a folder that each test has to itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dialogue/core/database/DialogueDatabase.h"
#include "dialogue/core/database/DialogueDatabaseFile.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/import/ImportError.h"
#include "dialogue/import/XmlDocument.h"
#include "dialogue/import/chatmapper/ChatMapperImporter.h"
#include "dialogue/import/chatmapper/ChatMapperProject.h"
#include "engine/core/Object.h"
#include "engine/log/Debug.h"
#include "engine/testing/EngineTest.h"

namespace dialogue {
namespace {

// The folder comes from a macro that the build must define; it has to contain sample_project.xml.
const std::filesystem::path kData = DIALOGUE_IMPORT_TEST_DATA_DIR;

// The type is given as text, as it stands in the project, and falls back to "Text" when left out.
ChatMapperField MakeField(std::string title, std::string value, std::string type = "Text") {
    ChatMapperField field;
    field.Title = std::move(title);
    field.Value = std::move(value);
    field.Type = std::move(type);
    return field;
}

// All five parameters are plain ints, so swapped arguments still compile: the order is owner, then
// origin conversation and entry, then destination conversation and entry. A conversation id of 0
// in the origin or destination is resolved to the owning conversation during the import.
ChatMapperLink MakeLink(int conversation, int originConversation, int originEntry, int destinationConversation,
                        int destinationEntry) {
    ChatMapperLink link;
    link.ConversationID = conversation;
    link.OriginConvoID = originConversation;
    link.OriginDialogID = originEntry;
    link.DestinationConvoID = destinationConversation;
    link.DestinationDialogID = destinationEntry;
    return link;
}

// Speaker and listener aren't members of the record but fields whose values are actor ids written
// as text, so MakeEntry(0, "START", 1, 2) has an Actor field of "1" and a Conversant field of "2".
ChatMapperDialogEntry MakeEntry(int id, std::string title, int actor, int conversant) {
    ChatMapperDialogEntry entry;
    entry.ID = id;
    entry.Fields = {MakeField("Title", std::move(title)), MakeField("Actor", std::to_string(actor), "Actor"),
                    MakeField("Conversant", std::to_string(conversant), "Actor")};
    return entry;
}

// A project of conversations whose start entries are spoken by actor 1 to actor 2.
ChatMapperProject ProjectWithConversations(std::vector<ChatMapperConversation> conversations) {
    ChatMapperProject project;
    project.Title = "Test";
    // The four colours are filled in because a missing one leaves its emphasis slot empty in the
    // database; tests of that case clear single colours again.
    for (auto* color : {&project.EmphasisColor1, &project.EmphasisColor2, &project.EmphasisColor3,
                        &project.EmphasisColor4})
        *color = "#000000";
    // The conversion refuses a project that has no Assets, so they are created even when there are
    // no conversations to hold.
    project.Assets.emplace();
    project.Assets->Conversations = std::move(conversations);
    return project;
}

// The title is derived from the id, so conversation 3 is called "C3"; the tests look for that name
// in warnings.
ChatMapperConversation MakeConversation(int id, std::vector<ChatMapperDialogEntry> entries) {
    ChatMapperConversation conversation;
    conversation.ID = id;
    conversation.Fields = {MakeField("Title", "C" + std::to_string(id))};
    conversation.DialogEntries = std::move(entries);
    return conversation;
}

// Gives each test a scratch folder of its own and removes it afterwards, with whatever the test
// wrote there.
class ChatMapperImport : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The test's name is part of the path, so two tests of the same run never share a folder
        // and can use the same file names.
        directory = std::filesystem::temp_directory_path() /
                    ("chatmapper_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(directory);
    }
    void TearDown() override {
        // The folder goes first and the base class last, the reverse of the order in SetUp.
        std::filesystem::remove_all(directory);
        EngineTest::TearDown();
    }

    // Runs loading and conversion in one go. A failed conversion gives null, so callers assert on
    // the pointer before using it.
    static DialogueDatabase* ImportSample() {
        return ChatMapperImporter::ConvertToDatabase(ChatMapperProject::Load(kData / "sample_project.xml"));
    }

    std::filesystem::path directory;
};

TEST_F(ChatMapperImport, TheSampleReadsWritesAndReadsBackTheSameRecords) {
    const ChatMapperProject project = ChatMapperProject::Load(kData / "sample_project.xml");
    EXPECT_EQ(project.Title, "Outpost");
    EXPECT_EQ(project.EmphasisColor4Label, "");
    EXPECT_EQ(project.Description, "Talk at the outpost gate.");
    ASSERT_TRUE(project.Assets);
    const ChatMapperAssets& assets = *project.Assets;
    ASSERT_EQ(assets.Actors.size(), 2u);
    EXPECT_EQ(assets.Actors[1].ID, 7);
    EXPECT_EQ(assets.Actors[0].Fields[0].Hint, "The actor's name");
    // Leading, trailing and doubled spaces in a value are kept as they stand.
    EXPECT_EQ(assets.Items[0].Fields[2].Value, "  Oil for  a night.  ");
    EXPECT_EQ(assets.Locations[0].Fields[0].Value, "Outpost & Gate");
    ASSERT_EQ(assets.Conversations.size(), 2u);
    EXPECT_TRUE(assets.Conversations[1].LockedMode);
    const ChatMapperDialogEntry& welcome = assets.Conversations[0].DialogEntries[1];
    EXPECT_TRUE(welcome.DelaySimStatus);
    EXPECT_EQ(welcome.FalseCondtionAction, "Passthrough");
    EXPECT_EQ(welcome.ConditionPriority, "High");
    // An element that is present but empty reads as an empty string, while one that is absent
    // leaves the optional unset, as the entry at index 2 shows. The two must stay apart, or
    // writing the project would add or lose elements.
    EXPECT_EQ(welcome.ConditionsText, "");
    EXPECT_EQ(welcome.ScriptText, "Variable[\"Met\"] = true");
    EXPECT_FALSE(assets.Conversations[0].DialogEntries[2].ConditionsText);  // no element
    EXPECT_EQ(assets.Conversations[0].DialogEntries[3].ConditionsText, "Variable[\"Coins\"] > 5");
    EXPECT_EQ(assets.UserVariables.size(), 3u);

    project.Save(directory / "written.xml");
    const ChatMapperProject back = ChatMapperProject::Load(directory / "written.xml");
    // Equality covers the records, and comparing the XML text as well catches differences in what
    // is written.
    EXPECT_TRUE(back == project);
    EXPECT_EQ(back.ToXml(), project.ToXml());
}

TEST_F(ChatMapperImport, ADocumentWithoutAssetsHasNoneAndConvertsToNullWithOneError) {
    const ChatMapperProject project =
        ChatMapperProject::Parse("<ChatMapperProject Title=\"Bare\"><Description/></ChatMapperProject>", "bare.xml");
    EXPECT_FALSE(project.Assets);
    EXPECT_EQ(project.Description, "");
    EXPECT_EQ(project.EmphasisColor1Label, "");
    // Capturing starts after the parse, so the single error counted below comes from the
    // conversion: the parser accepts a document without Assets and leaves the refusal to the
    // importer.
    engine::LogCapture log;
    EXPECT_EQ(ChatMapperImporter::ConvertToDatabase(project), nullptr);
    EXPECT_EQ(log.count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.contains(engine::LogType::Error, "'Bare' has no Assets"));
}

TEST_F(ChatMapperImport, MalformedProjectsNameTheFileTheLineAndTheReason) {
    const struct {
        std::string_view text;
        std::string_view expected;
    } cases[] = {
        {"<ChatMapperProject>\n<Assets>\n<Actors>\n", "bad.xml: line 3: Start-end tags mismatch"},
        {"<Project/>", "bad.xml: line 1: the root element is Project, not ChatMapperProject"},
        {"<ChatMapperProject xmlns=\"urn:x\"/>", "bad.xml: line 1: the root element ChatMapperProject is in the namespace"},
        {"<ChatMapperProject>\n<Assets><Actors>\n<Actor ID=\"x\"/></Actors></Assets></ChatMapperProject>",
         "bad.xml: line 3: attribute ID of Actor: 'x' is not a 32-bit integer"},
        {"<ChatMapperProject><Assets><Conversations><Conversation ID=\"1\"><DialogEntries>\n"
         "<DialogEntry ID=\"0\" IsRoot=\"maybe\"/></DialogEntries></Conversation></Conversations></Assets>"
         "</ChatMapperProject>",
         "bad.xml: line 2: attribute IsRoot of DialogEntry: 'maybe' is not true, false, 1 or 0"},
    };
    // Only the beginning of each message is compared, so the cases can leave out the wording that
    // follows. Every expected text starts with the name passed to Parse, which shows that the name
    // is used for messages and no file needs to exist.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ChatMapperProject::Parse(c.text, "bad.xml");
            // Reached only if Parse accepted the text. The failure isn't fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const ImportError& error) {
            EXPECT_EQ(std::string(error.what()).substr(0, c.expected.size()), c.expected) << error.what();
        }
    }
}

TEST_F(ChatMapperImport, TheSampleBecomesADatabase) {
    // Set before the import, because the summary line expected below is an informational message.
    DialogueDebug::setLevel(DebugLevel::Info);
    engine::LogCapture log;
    DialogueDatabase* database = ImportSample();
    ASSERT_NE(database, nullptr);
    EXPECT_TRUE(log.contains(engine::LogType::Log,
                             "Imported Chat Mapper project 'Outpost': 2 actors, 2 conversations, 1 items, 3 "
                             "variables, 1 locations."));
    EXPECT_EQ(log.count(engine::LogType::Warning), 0);

    EXPECT_EQ(database->version, "1.2");
    EXPECT_EQ(database->author, "Level Team");
    EXPECT_EQ(database->description, "Talk at the outpost gate.");
    // Emphasis: colour and the b, i, u letters by position.
    const struct {
        engine::Color color;
        bool bold, italic, underline;
    } emphasis[] = {{engine::Color(1, 0, 0, 1), true, false, false},
                    {engine::Color(0, 1, 0, 1), false, true, false},
                    {engine::Color(0, 0, 1, 1), true, true, true},
                    {engine::Color32(128, 128, 128, 255), false, false, false}};
    // Each slot can be empty, so its presence is asserted before the colour and the styles are
    // read through it.
    for (std::size_t k = 0; k < 4; ++k) {
        ASSERT_TRUE(database->emphasisSettings[k]);
        EXPECT_EQ(database->emphasisSettings[k]->color, emphasis[k].color) << k;
        EXPECT_EQ(database->emphasisSettings[k]->bold, emphasis[k].bold) << k;
        EXPECT_EQ(database->emphasisSettings[k]->italic, emphasis[k].italic) << k;
        EXPECT_EQ(database->emphasisSettings[k]->underline, emphasis[k].underline) << k;
    }

    ASSERT_EQ(database->actors.size(), 2u);
    EXPECT_EQ(database->actors[0]->id, 1);
    EXPECT_EQ(database->actors[1]->id, 7);
    EXPECT_TRUE(database->actors[0]->IsPlayer());
    // The picture list stays in its field as text, brackets included; the import itself loads no
    // portraits from it.
    EXPECT_EQ(database->actors[0]->LookupValue("Pictures"), "[Portraits/Player.png]");
    EXPECT_TRUE(database->actors[0]->alternatePortraits.empty());
    EXPECT_EQ(database->items[0]->id, 3);
    EXPECT_EQ(database->locations[0]->Name(), "Outpost & Gate");

    // Variables are numbered from 0 whatever the project says; a Number holding True is Boolean.
    ASSERT_EQ(database->variables.size(), 3u);
    // Matching id and position for all three shows that the numbering has no gaps and follows the
    // list order.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(database->variables[k]->id, k);
    EXPECT_EQ(database->variables[1]->Type(), FieldType::Boolean);
    EXPECT_EQ(database->variables[2]->Type(), FieldType::Number);

    const Conversation* greeting = database->GetConversationByID(1);
    const Conversation* work = database->GetConversationByID(2);
    // Both pointers are dereferenced from here on, and a failed lookup would be null.
    ASSERT_TRUE(greeting && work);
    EXPECT_EQ(greeting->nodeColor, "Red");

    // Start entries: an empty sequence becomes the no-action one, a set one stays.
    const DialogueEntry* greetingStart = greeting->GetFirstDialogueEntry();
    EXPECT_EQ(greetingStart->Sequence(), "None()");
    EXPECT_EQ(work->GetFirstDialogueEntry()->Sequence(), "Camera(Wide)");
    // Audio: the first file below the resource folder, no extension, before the old sequence.
    EXPECT_EQ(greeting->GetDialogueEntry(1)->Sequence(), "Audio(Sub/x); ");
    EXPECT_EQ(greeting->GetDialogueEntry(3)->Sequence(), "Delay(2)");  // "[]" adds nothing
    // The dot in the folder name "Voice.v2" isn't taken for the start of an extension; only the
    // file name is shortened.
    EXPECT_EQ(work->GetDialogueEntry(1)->Sequence(), "Audio(Voice.v2/fetch); SetActive(Door, true)");
    // A group entry plays nothing.
    EXPECT_TRUE(greeting->GetDialogueEntry(2)->isGroup);
    EXPECT_EQ(greeting->GetDialogueEntry(2)->Sequence(), "None()");
    // Priorities by name, the entry's flags and texts.
    EXPECT_EQ(greeting->GetDialogueEntry(1)->conditionPriority, ConditionPriority::Highest);
    EXPECT_EQ(greeting->GetDialogueEntry(2)->conditionPriority, ConditionPriority::Lowest);
    EXPECT_EQ(greeting->GetDialogueEntry(3)->conditionPriority, ConditionPriority::Low);
    EXPECT_EQ(greeting->GetDialogueEntry(4)->conditionPriority, ConditionPriority::High);
    EXPECT_TRUE(greeting->GetDialogueEntry(1)->delaySimStatus);
    EXPECT_EQ(greeting->GetDialogueEntry(1)->falseConditionAction, "Passthrough");
    EXPECT_EQ(greeting->GetDialogueEntry(3)->condition, "Variable[\"Coins\"] > 5");
    // The piped line became a chain of two linked entries.
    EXPECT_EQ(greeting->GetDialogueEntry(4)->DialogueText(), "Goodbye.");
    // Ids 0 to 4 come from the project, and the text after the pipe is appended as a sixth entry.
    // The size is asserted first because index 5 is read next.
    ASSERT_EQ(greeting->dialogueEntries.size(), 6u);
    EXPECT_EQ(greeting->dialogueEntries[5]->DialogueText(), "Stay warm.");

    // Link conversation ids of 0 are the owning conversation's; others stay.
    const Link& first = greetingStart->outgoingLinks.at(0);
    EXPECT_EQ(first.originConversationID, 1);
    EXPECT_EQ(first.destinationConversationID, 1);
    EXPECT_EQ(greeting->GetDialogueEntry(3)->outgoingLinks.at(0).destinationConversationID, 2);

    // Start entries entered from another conversation: speaker and listener swapped, once however
    // many links lead there.
    EXPECT_EQ(greetingStart->ActorID(), 7);
    EXPECT_EQ(greetingStart->ConversantID(), 1);
    EXPECT_EQ(work->GetFirstDialogueEntry()->ActorID(), 7);
    EXPECT_EQ(work->GetFirstDialogueEntry()->ConversantID(), 1);
    EXPECT_EQ(greeting->GetDialogueEntry(1)->ActorID(), 7);  // other entries untouched
}

TEST_F(ChatMapperImport, TheImportSavedAsJsonLoadsAsTheSameDatabase) {
    DialogueDatabase* database = ImportSample();
    ASSERT_NE(database, nullptr);
    const std::filesystem::path file = directory / "outpost.json";
    DialogueDatabaseFile::Save(*database, file);
    const std::string saved = XmlDocument::ReadFile(file);
    const auto loaded = DialogueDatabaseFile::Load(file);
    // Serializing the loaded copy must reproduce the file exactly. This alone can't reveal a
    // member that the writer leaves out, since it would be absent from both texts; the comparison
    // of records below covers that.
    EXPECT_EQ(DialogueDatabaseFile::Serialize(*loaded), saved);

    // Record for record.
    ASSERT_EQ(loaded->conversations.size(), database->conversations.size());
    for (std::size_t c = 0; c < database->conversations.size(); ++c) {
        const Conversation& a = *database->conversations[c];
        const Conversation& b = *loaded->conversations[c];
        EXPECT_EQ(a.id, b.id);
        ASSERT_EQ(a.dialogueEntries.size(), b.dialogueEntries.size());
        for (std::size_t e = 0; e < a.dialogueEntries.size(); ++e) {
            const DialogueEntry& x = *a.dialogueEntries[e];
            const DialogueEntry& y = *b.dialogueEntries[e];
            EXPECT_EQ(x.id, y.id);
            EXPECT_EQ(x.fields.size(), y.fields.size());
            // The differing sizes are reported by a check that lets the test go on, so the loop is
            // bounded by both vectors to stay in range.
            for (std::size_t f = 0; f < x.fields.size() && f < y.fields.size(); ++f) {
                EXPECT_EQ(x.fields[f].title, y.fields[f].title);
                EXPECT_EQ(x.fields[f].value, y.fields[f].value);
                EXPECT_EQ(x.fields[f].type, y.fields[f].type);
            }
            EXPECT_EQ(x.outgoingLinks, y.outgoingLinks);
            EXPECT_EQ(x.conditionPriority, y.conditionPriority);
            EXPECT_EQ(x.condition, y.condition);
            EXPECT_EQ(x.script, y.script);
            EXPECT_EQ(x.isGroup, y.isGroup);
        }
    }
    ASSERT_EQ(loaded->variables.size(), 3u);
    EXPECT_EQ(loaded->variables[1]->Type(), FieldType::Boolean);
    EXPECT_EQ(loaded->actors[1]->id, 7);
    EXPECT_EQ(loaded->author, database->author);
    EXPECT_EQ(loaded->emphasisSettings[2]->underline, true);
}

TEST_F(ChatMapperImport, TwoActorsAndNoConversations) {
    ChatMapperProject project = ProjectWithConversations({});
    ChatMapperActor a;
    a.ID = 5;
    a.Fields = {MakeField("Name", "A")};
    // The second actor has no fields at all, not even a name, and is still imported under its id.
    ChatMapperActor b;
    b.ID = 9;
    project.Assets->Actors = {a, b};
    // Goes through the project's own method rather than the importer class; both turn a project
    // into a database.
    DialogueDatabase* database = project.ToDialogueDatabase();
    ASSERT_NE(database, nullptr);
    ASSERT_EQ(database->actors.size(), 2u);
    EXPECT_EQ(database->actors[0]->id, 5);
    EXPECT_EQ(database->actors[0]->Name(), "A");
    EXPECT_EQ(database->actors[1]->id, 9);
    EXPECT_TRUE(database->conversations.empty());
    // The helper set all four colours, so each slot is filled.
    for (const auto& setting : database->emphasisSettings) EXPECT_TRUE(setting);
}

TEST_F(ChatMapperImport, ABadEmphasisColourIsAnErrorNamingIt) {
    ChatMapperProject project = ProjectWithConversations({});
    project.EmphasisColor3 = "#zz0000";
    engine::LogCapture log;
    EXPECT_EQ(ChatMapperImporter::ConvertToDatabase(project), nullptr);
    EXPECT_TRUE(log.contains(engine::LogType::Error, "EmphasisColor3 '#zz0000' is not a web colour"));
}

TEST_F(ChatMapperImport, StartEntriesAreSwappedOnlyWhenAnotherConversationEntersThem) {
    // 1 leads into 2's start twice and into 3's start; 3 leads into 2's start; 4 loops to its own start.
    auto entries = [](int conversation, std::vector<ChatMapperLink> links) {
        ChatMapperDialogEntry start = MakeEntry(0, "START", 1, 2);
        ChatMapperDialogEntry line = MakeEntry(1, "Line", 2, 1);
        line.OutgoingLinks = std::move(links);
        return MakeConversation(conversation, {start, line});
    };
    ChatMapperProject project = ProjectWithConversations({
        entries(1, {MakeLink(1, 1, 1, 2, 0), MakeLink(1, 1, 1, 2, 0), MakeLink(1, 1, 1, 3, 0)}),
        entries(2, {}),
        entries(3, {MakeLink(3, 3, 1, 2, 0)}),
        entries(4, {MakeLink(4, 0, 1, 0, 0)}),
    });
    DialogueDatabase* database = ChatMapperImporter::ConvertToDatabase(project);
    ASSERT_NE(database, nullptr);
    // Conversation 2 is entered by three links from two conversations and swapped just once, 3 is
    // entered by one link, and nothing enters 1. The zeros in the link of 4 resolve to 4 itself,
    // so its loop doesn't count as another conversation.
    const struct {
        int conversation;
        int actor;
        int conversant;
    } expected[] = {{1, 1, 2}, {2, 2, 1}, {3, 2, 1}, {4, 1, 2}};
    for (const auto& e : expected) {
        const DialogueEntry* start = database->GetConversationByID(e.conversation)->GetFirstDialogueEntry();
        EXPECT_EQ(start->ActorID(), e.actor) << e.conversation;
        EXPECT_EQ(start->ConversantID(), e.conversant) << e.conversation;
    }

    // With the flag, canvas rectangles go back to their default on the way.
    database->conversations[0]->dialogueEntries[0]->canvasRect = engine::Rect(5, 6, 7, 8);
    ChatMapperImporter::SwapLinkedStartParticipants(*database, true);
    EXPECT_EQ(database->conversations[0]->dialogueEntries[0]->canvasRect, engine::Rect(0, 0, 160, 30));
}

TEST_F(ChatMapperImport, AudioCommandsAreAddedOnceAndOnlyForPlainClipNames) {
    // An unset sequence means that the entry has no Sequence field, which differs from an empty
    // one. In the first case the brackets go, the first of two files is taken, and the Resources
    // folder and the extension are dropped: "[Resources/Sub/x.wav;y.wav]" becomes "Sub/x". The
    // file name is cut at its first dot, so "a.b.wav" gives "a". Names with parentheses, commas or
    // double braces are refused, as they would be read as part of the sequence's own syntax.
    const struct {
        std::string_view files;
        std::optional<std::string_view> sequence;
        std::optional<std::string_view> expected;
    } cases[] = {
        {"[Resources/Sub/x.wav;y.wav]", "", "Audio(Sub/x); "},
        {"[RESOURCES/Loud.mp3]", "Delay(1)", "Audio(Loud); Delay(1)"},
        {"[Voice/line]", "", "Audio(Voice/line); "},
        {"[Voice.v2/a.b.wav]", "", "Audio(Voice.v2/a); "},
        {"[Sub/x.wav]", "Audio(Sub/x)", "Audio(Sub/x)"},
        {"[Sub/x.wav]", std::nullopt, std::nullopt},  // no sequence field: left alone
        {"[]", "", ""},
        {"", "", ""},
        {"[Bad(1).wav]", "", ""},
        {"[a,b.wav]", "", ""},
        {"[{{end}}.wav]", "", ""},
    };
    int refused = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.files));
        Conversation conversation;
        auto entry = std::make_unique<DialogueEntry>();
        entry->fields.emplace_back("Audio Files", c.files, FieldType::Files);
        // The field is added only when the case has one, so that an absent field can be told from
        // an empty one after the run.
        if (c.sequence) entry->fields.emplace_back("Sequence", *c.sequence, FieldType::Text);
        conversation.dialogueEntries.push_back(std::move(entry));
        engine::LogCapture log;
        ChatMapperImporter::AddAudioFileSequences(conversation);
        ChatMapperImporter::AddAudioFileSequences(conversation);  // a second run changes nothing
        // For the entry without the field this compares two unset values, which shows that no
        // Sequence field was created.
        EXPECT_EQ(conversation.dialogueEntries[0]->Sequence(), c.expected);
        refused += log.count(engine::LogType::Warning);
    }
    // Three names times two runs gives 6. The total also shows that empty file lists and accepted
    // names cause no warning.
    EXPECT_EQ(refused, 6);  // one warning per run for each of the three refused names
}

TEST_F(ChatMapperImport, AConversationWithoutAStartEntryWarnsAndIsStillAdded) {
    // The only entry has id 1 and the title "Line", so nothing in this conversation can serve as
    // its start.
    ChatMapperProject project = ProjectWithConversations({MakeConversation(3, {MakeEntry(1, "Line", 1, 2)})});
    engine::LogCapture log;
    DialogueDatabase* database = ChatMapperImporter::ConvertToDatabase(project);
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(database->conversations.size(), 1u);
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "Conversation 'C3' has no start entry"));
}

}  // namespace
}  // namespace dialogue

namespace dialogue {
namespace {

TEST_F(ChatMapperImport, ErrorsOfAProjectReadFromAFileNameTheFileAndTheLine) {
    const struct {
        const char* xml;
        const char* error;
    } cases[] = {
        {"<?xml version=\"1.0\"?>\n<ChatMapperProject Title=\"T\">\n</ChatMapperProject>",
         "bad.xml: line 2: Chat Mapper project 'T' has no Assets element"},
        {"<ChatMapperProject Title=\"T\"\n  EmphasisColor1=\"#ff0000\"\n  EmphasisColor3=\"#zz0000\"><Assets/></ChatMapperProject>",
         "bad.xml: line 3: Chat Mapper project 'T': EmphasisColor3 '#zz0000' is not a web colour"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        engine::LogCapture log;
        const std::filesystem::path file = directory / "bad.xml";
        // The temporary stream is closed at the end of this statement, so the text is complete on
        // disk before Load opens it. Binary mode keeps the line ends as written.
        std::ofstream(file, std::ios::binary) << c.xml;
        EXPECT_EQ(ChatMapperImporter::ConvertToDatabase(ChatMapperProject::Load(file)), nullptr);
        // The expected texts begin with "bad.xml", while a loaded file is reported by its full
        // path. Moving the pointer 7 characters on skips the short name, and the real path is put
        // in its place.
        const std::string expected = file.string() + (c.error + std::string_view("bad.xml").size());
        EXPECT_TRUE(log.contains(engine::LogType::Error, expected))
            << (log.entries().empty() ? std::string("no log") : log.entries().back().message);
    }
}

TEST_F(ChatMapperImport, AMissingEmphasisColourIsNoEmphasis) {
    ChatMapperProject project = ProjectWithConversations({});
    // An unset colour and an empty one are treated alike: both leave the slot empty and neither is
    // an error. The style "biu" has no effect without a colour to go with it.
    project.EmphasisColor2.reset();
    project.EmphasisStyle2 = "biu";
    project.EmphasisColor4 = "";
    DialogueDatabase* database = ChatMapperImporter::ConvertToDatabase(project);
    ASSERT_TRUE(database);
    ASSERT_EQ(database->emphasisSettings.size(), 4u);
    EXPECT_TRUE(database->emphasisSettings[0]);
    EXPECT_FALSE(database->emphasisSettings[1]);
    EXPECT_TRUE(database->emphasisSettings[2]);
    EXPECT_FALSE(database->emphasisSettings[3]);
    // The empty slots are written and read back as they are.
    const std::string json = DialogueDatabaseFile::Serialize(*database);
    // The database is parsed from text and serialized again; slots that were dropped or filled
    // with defaults on the way would change the text.
    EXPECT_EQ(DialogueDatabaseFile::Serialize(*DialogueDatabaseFile::Parse(json, "no-emphasis.json")), json);
    engine::Object::DestroyImmediate(database);
}

TEST_F(ChatMapperImport, RepeatedEntryIdsAndLinksToMissingEntriesWarnOnceEach) {
    ChatMapperDialogEntry start = MakeEntry(0, "START", 1, 2);
    // The zeros stand for conversation 1. The first link is good, the second points to an entry
    // that isn't there, and the third to a conversation that doesn't exist.
    start.OutgoingLinks = {MakeLink(1, 0, 0, 0, 1), MakeLink(1, 0, 0, 0, 7), MakeLink(1, 0, 0, 9, 0)};
    ChatMapperProject project =
        ProjectWithConversations({MakeConversation(1, {start, MakeEntry(1, "A", 1, 2), MakeEntry(1, "B", 1, 2)})});
    engine::LogCapture log;
    DialogueDatabase* database = ChatMapperImporter::ConvertToDatabase(project);
    ASSERT_TRUE(database);
    EXPECT_EQ(database->conversations.at(0)->dialogueEntries.size(), 3u);  // imported as they are
    // One warning for the doubled id 1 and one for each of the two broken links. The good link
    // leads to that doubled id and adds none.
    EXPECT_EQ(log.count(engine::LogType::Warning), 3);
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "conversation 1 'C1' has more than one entry with id 1"));
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "links to entry 7 of conversation 1, which does not exist"));
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "links to entry 0 of conversation 9, which does not exist"));
    engine::Object::DestroyImmediate(database);
}

}  // namespace
}  // namespace dialogue

namespace dialogue {
namespace {

// The database file is written as it is made; a fault found part way leaves the old file whole.
TEST_F(ChatMapperImport, ADatabaseFileWrittenInPiecesIsStillAllOrNothing) {
    DialogueDatabase* database = ImportSample();
    ASSERT_TRUE(database);
    const std::filesystem::path file = directory / "outpost.json";
    DialogueDatabaseFile::Save(*database, file);
    const std::string saved = XmlDocument::ReadFile(file);
    EXPECT_EQ(saved, DialogueDatabaseFile::Serialize(*database));  // the pieces make the same text
    // A lone E9 byte is no valid UTF-8, so the title can't be written. It sits in the last entry
    // of the last conversation, which means that much of the text has been produced before the
    // fault is met.
    database->conversations.back()->dialogueEntries.back()->SetTitle("caf\xE9");
    EXPECT_THROW(DialogueDatabaseFile::Save(*database, file), DatabaseFileError);
    EXPECT_EQ(XmlDocument::ReadFile(file), saved);
    // Only outpost.json may be left in the folder: a failed save must not leave a partial or
    // temporary file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory), std::filesystem::directory_iterator()), 1);
    engine::Object::DestroyImmediate(database);
}

}  // namespace
}  // namespace dialogue
