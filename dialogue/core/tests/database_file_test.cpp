/*
 * Checks how dialogue databases pass to and from JSON through DialogueDatabaseFile: what survives
 * a save and a load, how bad input is refused, and how the engine's resource system reaches the
 * files. Tests work on two fixtures under the test data directory or on files written into a
 * scratch directory that lives as long as one test. Most refusals go through one helper that
 * parses a text and returns the place the error names. That place is a line and column when the
 * text cannot be read as JSON, and a slash-separated path with zero-based indexes when the JSON is
 * readable but its content is wrong.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "dialogue/core/database/DialogueDatabaseFile.h"
#include "dialogue/core/database/Localization.h"
#include "dialogue/core/database/Template.h"
#include "engine/log/Debug.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TextAsset.h"
#include "engine/testing/EngineTest.h"
#include "engine/text/Culture.h"

namespace dialogue {
namespace {

const std::filesystem::path kData = DIALOGUE_TEST_DATA_DIR;

// Reads in binary mode so that line endings arrive unchanged, which the byte-for-byte comparisons
// depend on. A file that cannot be opened gives an empty string rather than an error, so a caller
// that needs content has to check for it.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class DatabaseFiles : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The test's own name is part of the directory name, so tests of one run do not find each
        // other's files.
        directory = std::filesystem::temp_directory_path() /
                    ("dialogue_db_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(directory);
    }
    void TearDown() override {
        // remove_all deletes symbolic links themselves and not what they point to, so it also
        // clears up after the test that creates links.
        std::filesystem::remove_all(directory);
        EngineTest::TearDown();
    }

    // The place a rejected text names, or "accepted".
    static std::string PlaceOfError(std::string_view json, const DatabaseFileAssets& assets = {}) {
        // Only DatabaseFileError is caught; another exception type escapes and fails the test. The
        // two expectations in the handler run for each refused text, so every case in the tables
        // below also checks the reported file name and the "test.json: " part of the message.
        try {
            DialogueDatabaseFile::Parse(json, "test.json", assets);
        } catch (const DatabaseFileError& error) {
            EXPECT_EQ(error.file(), "test.json");
            EXPECT_NE(std::string(error.what()).find("test.json: "), std::string::npos);
            return error.place();
        }
        return "accepted";
    }

    std::filesystem::path directory;
};

TEST_F(DatabaseFiles, TheFixtureRoundTripsByteForByte) {
    const std::string text = ReadFile(kData / "fixture_database.json");
    // ReadFile returns an empty string for a missing fixture, so this stops the test before a
    // comparison that would explain little.
    ASSERT_FALSE(text.empty());
    const auto database = DialogueDatabaseFile::Load(kData / "fixture_database.json");
    // This holds only while the fixture is laid out exactly as Serialize writes it, including
    // member order, indentation and number format. A fixture edited by hand has to keep that
    // layout.
    EXPECT_EQ(DialogueDatabaseFile::Serialize(*database), text);

    // What the fixture holds, read back through the records.
    EXPECT_EQ(database->name(), "Fixture");
    EXPECT_EQ(database->actors.size(), 3u);
    EXPECT_EQ(database->PlayerID(), 1);
    int quests = 0;
    // Quests share the items list with real items, and IsItem tells them apart: each record for
    // which it is false adds one.
    for (const auto& item : database->items) quests += item->IsItem() ? 0 : 1;
    EXPECT_EQ(quests, 2);
    ASSERT_EQ(database->conversations.size(), 2u);
    const Conversation* greeting = database->GetConversation("Greeting");
    ASSERT_NE(greeting, nullptr);
    const DialogueEntry* start = greeting->GetFirstDialogueEntry();
    ASSERT_NE(start, nullptr);
    // An assertion rather than an expectation, since the next step indexes the first link and must
    // not run on an empty list.
    ASSERT_EQ(start->outgoingLinks.size(), 1u);
    const DialogueEntry* question = database->GetDialogueEntry(&start->outgoingLinks[0]);
    ASSERT_NE(question, nullptr);
    EXPECT_GE(question->outgoingLinks.size(), 2u);  // branching
    // The language is chosen after loading, so the German text has to be picked when DialogueText
    // is called and not while the file is parsed.
    Localization::SetLanguage("de");
    EXPECT_EQ(question->DialogueText(), "Wohin des Weges, Fremder?");
    EXPECT_FLOAT_EQ(database->GetVariable("Gold")->InitialFloatValue(), 12.5f);
    EXPECT_TRUE(database->GetVariable("MetGuard")->InitialValue());
    EXPECT_EQ(database->emphasisSettings[0]->color, engine::Color::red);
    // A slot without a setting loads as a null pointer, not as a default setting.
    EXPECT_FALSE(database->emphasisSettings[3]);
}

TEST_F(DatabaseFiles, SavedDatabasesLoadBackAsTheyWere) {
    const Template t = Template::WithDefaultFields();
    DialogueDatabase database("Built");
    // The script holds quotes, a backslash followed by the letter n, a real line break and
    // non-ASCII letters. The backslash pair and the line break must stay different after escaping
    // and reading back.
    database.globalUserScript = "x = \"quoted\\n\"\n-- ünïcode";
    database.actors = {t.CreateActor(1, "Bob", true)};
    // A field without a value must come back without one and not as an empty string. Its type
    // string is free text, which must survive next to the FieldType.
    database.actors[0]->fields.emplace_back("Absent", std::nullopt, FieldType::Text, "free type");
    database.variables = {t.CreateVariable(2, "Ratio", "0")};
    // 0.1 has no exact binary form, so the written text needs enough digits to lead back to the
    // same float.
    database.variables[0]->SetInitialFloatValue(0.1f);
    auto talk = t.CreateConversation(3, "Talk");
    talk->overrideSettings.useOverrides = true;
    talk->overrideSettings.responseTimeout = 2.5f;
    talk->overrideSettings.defaultSequence = "Camera(Wide)";
    talk->canvasZoom = 0.3f;
    talk->dialogueEntries.push_back(t.CreateDialogueEntry(0, 3, "START"));
    talk->dialogueEntries[0]->canvasRect = engine::Rect(1.1f, -2, 160, 30);
    // The link leads to entry 1 of conversation 4, which this database does not hold. Saving and
    // loading must carry such a link along without resolving it.
    talk->dialogueEntries[0]->outgoingLinks.emplace_back(3, 0, 4, 1);
    database.conversations = {talk};
    database.emphasisSettings[2] =
        std::make_shared<EmphasisSetting>(engine::Color(0.2f, 0.4f, 0.6f, 1), true, false, true);

    const std::filesystem::path file = directory / "built.json";
    DialogueDatabaseFile::Save(database, file);
    // The temporary neighbour, named by adding ".tmp" to the file name, must not remain after a
    // successful save.
    EXPECT_FALSE(std::filesystem::exists(directory / "built.json.tmp"));
    const auto loaded = DialogueDatabaseFile::Load(file);
    // Writing the loaded database again must give the same bytes. This also covers members that
    // have no expectation of their own below.
    EXPECT_EQ(DialogueDatabaseFile::Serialize(*loaded), ReadFile(file));
    EXPECT_EQ(loaded->globalUserScript, database.globalUserScript);
    // The field without a value was appended after the template's fields, so it is the last one,
    // provided the file keeps the field order.
    EXPECT_FALSE(loaded->actors[0]->fields.back().value);
    EXPECT_EQ(loaded->actors[0]->fields.back().typeString, "free type");
    EXPECT_FLOAT_EQ(loaded->variables[0]->InitialFloatValue(), 0.1f);
    EXPECT_EQ(loaded->conversations[0]->overrideSettings, talk->overrideSettings);
    EXPECT_FLOAT_EQ(loaded->conversations[0]->canvasZoom, 0.3f);
    EXPECT_EQ(loaded->conversations[0]->dialogueEntries[0]->canvasRect, engine::Rect(1.1f, -2, 160, 30));
    EXPECT_EQ(loaded->conversations[0]->dialogueEntries[0]->outgoingLinks, talk->dialogueEntries[0]->outgoingLinks);
    EXPECT_EQ(loaded->emphasisSettings[2]->color, engine::Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_FALSE(loaded->emphasisSettings[0]);
}

TEST_F(DatabaseFiles, NumbersAreWrittenInvariantly) {
    // German number format uses a decimal comma, so code that formatted by the current culture
    // would give "2,5" instead of "2.5".
    engine::CultureInfo::SetCurrentCulture(engine::CultureInfo::GetCultureInfo("de-DE"));
    Variable variable;
    variable.SetInitialFloatValue(2.5f);
    EXPECT_EQ(variable.InitialValue(), "2.5");
    EXPECT_FLOAT_EQ(variable.InitialFloatValue(), 2.5f);
    DialogueDatabase database("Comma");
    auto talk = std::make_shared<Conversation>();
    talk->canvasZoom = 1.5f;
    database.conversations = {talk};
    // With a comma the text would read 1,5, which JSON takes as the number 1 followed by a
    // separator, so the file could not be read back.
    EXPECT_NE(DialogueDatabaseFile::Serialize(database).find("\"canvasZoom\": 1.5"), std::string::npos);
}

TEST_F(DatabaseFiles, ATruncatedCopyIsRejectedWithItsLine) {
    const std::string text = ReadFile(kData / "fixture_database.json");
    const std::string truncated = text.substr(0, text.size() / 2);
    std::size_t lines = 1;
    for (char c : truncated) lines += c == '\n';
    const std::string place = PlaceOfError(truncated);
    // rfind with start position 0 can match only at the beginning, so this is a prefix test. The
    // column is left open because it depends on where the fixture is cut.
    EXPECT_EQ(place.rfind("line " + std::to_string(lines) + ", column ", 0), 0u) << place;

    EXPECT_EQ(PlaceOfError(""), "line 1, column 1");
    EXPECT_EQ(PlaceOfError("{\n  \"format\": \"dialogue-database\",\n  \"formatVersion\": 1,\n}"), "line 4, column 1");
}

TEST_F(DatabaseFiles, TheWrongFieldTypeFixtureIsRejectedAtThatField) {
    std::ostringstream place;
    try {
        DialogueDatabaseFile::Load(kData / "fixture_wrong_field_type.json");
        // Reached only if Load does not throw, so a fixture that is wrongly accepted fails here.
        FAIL() << "accepted";
    } catch (const DatabaseFileError& error) {
        // Indexes count from zero: this is the second conversation, its third entry and that
        // entry's second field. The message must also contain the file name and the type text that
        // was refused.
        EXPECT_EQ(error.place(), "/conversations/1/dialogueEntries/2/fields/1/type");
        EXPECT_NE(std::string(error.what()).find("fixture_wrong_field_type.json"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("Numeric"), std::string::npos);
    }
}

TEST_F(DatabaseFiles, ContentErrorsNameTheirPlace) {
    // The outer object is left open, so each case that uses it has to add its own closing brace.
    const std::string head = R"({"format": "dialogue-database", "formatVersion": 1, )";
    // These texts are valid JSON, so errors are paths. A missing member is reported at the object
    // that lacks it ("/actors/0" without an id), a wrong or unknown one at the member itself.
    // 4294967296 is 2 to the power 32, one more than 32 bits can hold, and 1e300 fits a double but
    // not a float. "face" and "Other" are refused because PlaceOfError passes no asset lookups
    // here.
    const struct {
        std::string json;
        std::string place;
    } cases[] = {
        {R"({"format": "other", "formatVersion": 1})", "/format"},
        {R"({"format": "dialogue-database", "formatVersion": 2})", "/formatVersion"},
        {R"({"formatVersion": 1})", "/"},
        {R"([1, 2])", "/"},
        {head + R"("actors": {}})", "/actors"},
        {head + R"("actors": [{"fields": []}]})", "/actors/0"},
        {head + R"("actors": [{"id": "7"}]})", "/actors/0/id"},
        {head + R"("actors": [{"id": 4294967296}]})", "/actors/0/id"},
        {head + R"("items": [{"id": 1, "fields": [{"title": 3}]}]})", "/items/0/fields/0/title"},
        {head + R"("items": [{"id": 1, "fields": [{"title": "a", "value": 5}]}]})", "/items/0/fields/0/value"},
        {head + R"("items": [{"id": 1, "colour": 5}]})", "/items/0/colour"},
        {head + R"("emphasisSettings": [null, null, null]})", "/emphasisSettings"},
        {head + R"("emphasisSettings": [null, null, null, {"color": [1, 0, "x", 1]}]})", "/emphasisSettings/3/color/2"},
        {head + R"("conversations": [{"id": 1, "dialogueEntries": [{"id": 0, "conditionPriority": 7}]}]})",
         "/conversations/0/dialogueEntries/0/conditionPriority"},
        {head + R"("conversations": [{"id": 1, "dialogueEntries": [{"id": 0, "outgoingLinks": [{}]}]}]})",
         "/conversations/0/dialogueEntries/0/outgoingLinks/0"},
        {head + R"("conversations": [{"id": 1, "canvasZoom": 1e300}]})", "/conversations/0/canvasZoom"},
        {head + R"("actors": [{"id": 1, "portrait": "face"}]})", "/actors/0/portrait"},
        {head + R"("syncSettings": {"syncActorsSource": "Other"}})", "/syncSettings/syncActorsSource"},
        {head + R"("version": null, "conversations": []})", "accepted"},
    };
    // The expectation lets the loop go on after a failure, and the streamed JSON shows which case
    // failed.
    for (const auto& c : cases) EXPECT_EQ(PlaceOfError(c.json), c.place) << c.json;
}

TEST_F(DatabaseFiles, NumbersOutOfRangeAndRepeatedMembersAreRefusedWithTheirPlace) {
    const std::string head = "{\"format\": \"dialogue-database\", \"formatVersion\": 1,\n";
    // 1e400 is too large even for a double, so it is refused while the text is being read and gets
    // a line and column instead of a path. The column is that of the number's last character: in
    // the first case 1e400 fills columns 43 to 47. A repeated member is refused at its path even
    // when both values are equal, as the two titles "a" show.
    const struct {
        std::string json;
        std::string place;
    } cases[] = {
        {head + R"("conversations": [{"id": 1, "canvasZoom": 1e400}]})", "line 2, column 47"},
        {head + "\"actors\": [\n  {\"id\": 1e400}]}", "line 3, column 14"},
        {head + R"("actors": [{"id": -1e400}]})", "line 2, column 24"},
        {head + R"("name": "a", "name": "b"})", "/name"},
        {head + R"("actors": [{"id": 1, "id": 2}]})", "/actors/0/id"},
        {head + R"("items": [{"id": 1, "fields": [{"title": "a", "title": "a"}]}]})", "/items/0/fields/0/title"},
    };
    for (const auto& c : cases) EXPECT_EQ(PlaceOfError(c.json), c.place) << c.json;

    const std::filesystem::path file = directory / "huge.json";
    // The unnamed stream is destroyed at the end of the statement, which writes out and closes the
    // file before Load opens it.
    std::ofstream(file) << head << R"("actors": [{"id": 1e400}]})";
    EXPECT_THROW(DialogueDatabaseFile::Load(file), DatabaseFileError);
}

TEST_F(DatabaseFiles, SavingNeverFollowsAPlantedLink) {
    const std::filesystem::path file = directory / "db.json";
    const std::filesystem::path victim = directory / "victim.txt";
    std::ofstream(victim) << "precious";
    // Both names that a save uses, the temporary one and the final one, already exist as links to
    // the other file. Writing through either would replace "precious".
    std::filesystem::create_symlink(victim, file.string() + ".tmp");
    std::filesystem::create_symlink(victim, file);

    DialogueDatabaseFile::Save(DialogueDatabase("Saved"), file);
    EXPECT_EQ(ReadFile(victim), "precious");
    // symlink_status looks at the directory entry itself. Plain status would follow a link and
    // report a regular file in either case, so it could not show that the link was replaced.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
    EXPECT_EQ(DialogueDatabaseFile::Load(file)->name(), "Saved");
}

TEST_F(DatabaseFiles, AssetReferencesAreResolvedByName) {
    engine::Texture2D* face = engine::Texture2D::Create(1, 1);
    face->setName("face");
    DialogueDatabase other("Other");
    DatabaseFileAssets assets;
    // Both lookups capture local variables by reference and return null for a name they do not
    // know. They are valid only while this test's locals live.
    assets.findTexture = [&](std::string_view name) { return name == "face" ? face : nullptr; };
    assets.findDatabase = [&](std::string_view name) { return name == "Other" ? &other : nullptr; };
    const auto database = DialogueDatabaseFile::Parse(
        R"({"format": "dialogue-database", "formatVersion": 1,
            "actors": [{"id": 1, "portrait": "face", "alternatePortraits": [null, "face"]}],
            "syncSettings": {"syncActors": true, "syncActorsSource": "Other"}})",
        "refs.json", assets);
    // Portrait numbers start at 1 for the main portrait, and the alternates follow from 2. The
    // null at alternate index 0 is therefore portrait 2, and "face" at index 1 is portrait 3. A
    // null alternate has to keep its position, or later numbers would shift.
    EXPECT_EQ(database->actors[0]->GetPortraitTexture(1), face);
    EXPECT_EQ(database->actors[0]->GetPortraitTexture(2), nullptr);
    EXPECT_EQ(database->actors[0]->GetPortraitTexture(3), face);
    EXPECT_EQ(database->syncSettings.syncActorsSource.get(), &other);
    // The source is written as the database's name, the same text that findDatabase received on
    // reading.
    EXPECT_NE(DialogueDatabaseFile::Serialize(*database).find("\"syncActorsSource\": \"Other\""), std::string::npos);
}

TEST_F(DatabaseFiles, DatabasesLoadThroughTheEngineResources) {
    DialogueDatabaseFile::RegisterResource("Dialogue/Main", kData / "fixture_database.json");
    auto* database = engine::Resources::Load<DialogueDatabase>("Dialogue/Main");
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(database->name(), "Main");  // named by its resource path, as assets are
    EXPECT_EQ(database->conversations.size(), 2u);
    EXPECT_EQ(engine::Resources::Load<DialogueDatabase>("Dialogue/Main"), database);  // one instance

    DialogueDatabaseFile::RegisterResource("Dialogue/Broken", kData / "fixture_wrong_field_type.json");
    // The capture has to exist before the load, because a refused file shows up here as a null
    // result and a log entry, not as an exception.
    engine::LogCapture log;
    EXPECT_EQ(engine::Resources::Load<DialogueDatabase>("Dialogue/Broken"), nullptr);
    bool named = false;
    for (const auto& entry : log.entries())
        named |=
            entry.message.find("fixture_wrong_field_type.json: /conversations/1/dialogueEntries/2/fields/1/type") !=
            std::string::npos;
    EXPECT_TRUE(named);

    // Sync sources are other database assets; one naming itself is refused, not loaded forever.
    std::ofstream(directory / "self.json")
        << R"({"format": "dialogue-database", "formatVersion": 1, "syncSettings": {"syncActorsSource": "Dialogue/Self"}})";
    std::ofstream(directory / "user.json")
        << R"({"format": "dialogue-database", "formatVersion": 1, "syncSettings": {"syncActorsSource": "Dialogue/Main"}})";
    DialogueDatabaseFile::RegisterResource("Dialogue/Self", directory / "self.json");
    DialogueDatabaseFile::RegisterResource("Dialogue/User", directory / "user.json");
    // Loading this asset asks for its own path as the sync source while the load is still under
    // way, so the request has to be detected and end in null.
    EXPECT_EQ(engine::Resources::Load<DialogueDatabase>("Dialogue/Self"), nullptr);
    auto* user = engine::Resources::Load<DialogueDatabase>("Dialogue/User");
    ASSERT_NE(user, nullptr);
    // The reference must lead to the instance loaded above, not to a second copy of the same file.
    EXPECT_EQ(user->syncSettings.syncActorsSource.get(), database);

    engine::TextAsset* text = engine::TextAsset::Create(ReadFile(kData / "fixture_database.json"), "FromText");
    // The text itself names the database "Fixture", but a database read from a text asset takes
    // the asset's name.
    EXPECT_EQ(DialogueDatabaseFile::Load(*text)->name(), "FromText");
}

TEST_F(DatabaseFiles, WhatJsonCannotHoldIsRefusedOnSaving) {
    DialogueDatabase database("Bad");
    database.actors = {std::make_shared<Actor>()};
    // The bytes FF and FE never occur in UTF-8, so this name cannot be written as JSON text.
    database.actors[0]->SetName("\xFF\xFE");
    EXPECT_THROW(DialogueDatabaseFile::Serialize(database), DatabaseFileError);
    // Replaces the whole list, so the null record is now the only thing wrong, and the error has
    // to give its index.
    database.actors = {nullptr};
    try {
        DialogueDatabaseFile::Serialize(database, "bad.json");
        FAIL();
    } catch (const DatabaseFileError& error) {
        EXPECT_EQ(error.place(), "/actors/0");
    }
    const std::filesystem::path file = directory / "kept.json";
    // A good file has to be there first, so that the failing save below has something it could
    // damage. The database with the null actor is then saved to the same path.
    DialogueDatabaseFile::Save(DialogueDatabase("Kept"), file);
    const std::string before = ReadFile(file);
    EXPECT_THROW(DialogueDatabaseFile::Save(database, file), DatabaseFileError);
    EXPECT_EQ(ReadFile(file), before);  // a failed save leaves the old file whole
    EXPECT_THROW(DialogueDatabaseFile::Load(directory / "missing.json"), DatabaseFileError);
}

}  // namespace
}  // namespace dialogue
