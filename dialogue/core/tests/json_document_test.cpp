/*
 * Checks the strict JSON reader and the database files read from JSON. For the reader,
 * nlohmann::json serves as the independent reference that decides which texts are valid. For
 * database files the check goes both ways: good files are loaded, serialized and compared with
 * their source through Covers, and broken texts must be refused with an error that gives file,
 * place and reason.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "dialogue/core/database/DialogueDatabaseFile.h"
#include "dialogue/core/database/JsonDocument.h"
#include "engine/testing/EngineTest.h"

namespace dialogue {
namespace {

// Only a SyntaxError counts as a refusal. Any other exception leaves the function and fails the
// calling test, so a crash of another kind cannot pass as a correct "not accepted".
bool Accepted(std::string_view text) {
    try {
        json::Document document(text);
        return true;
    } catch (const json::SyntaxError&) {
        return false;
    }
}

// The reader accepts exactly what a standard strict reader accepts (repeated members aside).
TEST(JsonDocuments, AcceptExactlyStrictJson) {
    // Many entries sit right at a limit. 18446744073709551616 is one past the largest unsigned
    // 64-bit number, and 1e400 is too large for a double while 1e-400 is merely too small. The
    // UTF-8 cases include an overlong form (C0 80), an encoded surrogate (ED A0 80) and a code
    // point above U+10FFFF (F4 90 80 80).
    const char* texts[] = {
        "{}", "[]", " [1, -0, 0.5, 1e3, 1E-3, -1.5e+2] ", "\xEF\xBB\xBF{}", "[\"\\u00e9\\ud83d\\ude00\\n\\/\"]",
        "\"caf\xC3\xA9 \xF0\x9F\x98\x80\"", "18446744073709551615", "18446744073709551616", "-9223372036854775809",
        "1e-400", "[1,]", "{\"a\":1,}", "01", "1.", ".5", "-", "+1", "1e", "NaN", "[1 2]", "{\"a\" 1}", "{1: 2}",
        "tru", "nul", "\"a\nb\"", "\"\\x\"", "\"\\u12\"", "\"\\ud800\"", "\"\\udc00\"", "\"\\ud800\\u0041\"",
        "\"\xC3\"", "\"\xC0\x80\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"", "\"\xFF\"", "\"\xE2\x82\"", "[", "",
        "  ", "{} {}", "[[[]]]", "1e400", "-1e400", "\"\t\"", "\xEF\xBB{}",
    };
    // The expected verdict is computed, so a new text can be added without stating whether it is
    // valid.
    for (const char* text : texts)
        EXPECT_EQ(Accepted(text), nlohmann::json::accept(std::string_view(text))) << text;
}

TEST(JsonDocuments, ANulByteIsRefusedNotTakenForTheEnd) {
    // The explicit length is needed: a view made from the bare literal would stop at the NUL and
    // hold just "{}", which is valid.
    EXPECT_FALSE(Accepted(std::string_view("{}\0garbage", 10)));
    EXPECT_FALSE(Accepted(std::string_view("[1,\0", 4)));
}

TEST(JsonDocuments, NumbersKeepTheirKind) {
    const json::Document document("[7, -7, 18446744073709551615, 1e2, 99999999999999999999, -0]");
    const json::Value& list = document.Root();
    ASSERT_EQ(list.count, 6u);
    // A whole number without a sign is Unsigned and one with a minus is Integer, even -0. The
    // exponent makes 1e2 a Float although its value is whole, and 99999999999999999999 becomes a
    // Float because it does not fit in 64 bits.
    EXPECT_EQ(document.Element(list, 0).kind, json::Kind::Unsigned);
    EXPECT_EQ(document.Element(list, 1).kind, json::Kind::Integer);
    EXPECT_EQ(document.Element(list, 1).integer, -7);
    // The member to read depends on the kind: whole for Unsigned, integer for Integer.
    EXPECT_EQ(document.Element(list, 2).whole, 18446744073709551615u);
    EXPECT_EQ(document.Element(list, 3).kind, json::Kind::Float);
    EXPECT_EQ(document.Element(list, 4).kind, json::Kind::Float);
    EXPECT_EQ(document.Element(list, 5).kind, json::Kind::Integer);
}

TEST(JsonDocuments, DeepNestingAndLargeObjectsAreReadWithoutRecursion) {
    // At 200000 levels a reader that called itself for each level would be likely to run out of
    // stack.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    EXPECT_TRUE(Accepted(deep));
    std::string wide = "{";
    // Builds {"k0":0,"k1":1 and so on up to k4999. The closing brace is left off so that the text
    // can be finished in two ways below.
    for (int i = 0; i < 5000; ++i) wide += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    EXPECT_TRUE(Accepted(wide + "}"));
    try {
        json::Document repeated(wide + ",\"k4321\":0}");
        FAIL() << "accepted";
    } catch (const json::SyntaxError& error) {
        EXPECT_EQ(error.repeatedMember, "/k4321");
    }
}

class DatabaseFileErrors : public engine::testing::EngineTest {};

// Whether every member the file gives is in the written text with the same value.
bool Covers(const nlohmann::json& file, const nlohmann::json& written, const std::string& at, std::string& miss) {
    if (file.is_object() && written.is_object()) {
        for (const auto& [key, value] : file.items())
            if (!written.contains(key) || !Covers(value, written[key], at + "/" + key, miss)) return false;
        return true;
    }
    // Arrays of different length fall through to the plain comparison below, which fails and
    // reports the array itself as the place.
    if (file.is_array() && written.is_array() && file.size() == written.size()) {
        for (std::size_t i = 0; i < file.size(); ++i)
            if (!Covers(file[i], written[i], at + "/" + std::to_string(i), miss)) return false;
        return true;
    }
    // Numbers are compared as doubles whichever kind each side was parsed as, so 1 matches 1.0.
    const bool same = file.is_number() && written.is_number() ? file.get<double>() == written.get<double>()
                                                               : file == written;
    if (!same) miss = at;
    return same;
}

// The records read from every database file the project ships hold all the file says: written
// back, each gives what its file gave (the fixture, written by us, to the byte).
TEST_F(DatabaseFileErrors, ShippedFilesReadBackAsTheyAre) {
    const std::filesystem::path data = DIALOGUE_TEST_DATA_DIR;
    for (const std::filesystem::path& file :
         {data / "fixture_database.json", data / "../../../../tools/demo/data/outpost-database.json"}) {
        // Binary mode keeps line ends as they are on disk, which the byte comparison below depends
        // on.
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // A file that cannot be opened gives an empty text, so a wrong path stops here with the
        // path in the message.
        ASSERT_FALSE(text.str().empty()) << file;
        const auto database = DialogueDatabaseFile::Load(file);
        const std::string written = DialogueDatabaseFile::Serialize(*database);
        if (file.filename() == "fixture_database.json") {
            EXPECT_EQ(written, text.str());
        }
        std::string miss;
        EXPECT_TRUE(Covers(nlohmann::json::parse(text.str()), nlohmann::json::parse(written), "", miss))
            << file << " differs at " << miss;
    }
}

// Each error names the file and the place: line and column for the text, a pointer for content.
TEST_F(DatabaseFileErrors, NameTheFileAndThePlace) {
    const std::string head = "{\"format\": \"dialogue-database\", \"formatVersion\": 1,\n";
    // The id cases lie one step outside the 32-bit range on either side. 1e39 fits in a double but
    // not in a float, whose largest value is about 3.4e38.
    const struct {
        std::string json;
        std::string place;
        std::string reason;
    } cases[] = {
        {head + "\"actors\": [{\"id\": 1, \"fi", "line 2, column 25", "ends inside a string"},
        {head + "\"actors\": [{\"id\": 1}", "line 2, column 21", "expected ','"},
        {head + "\"actors\": [{\"id\": true}]}", "/actors/0/id", "expected a whole number, found a boolean"},
        {head + "\"actors\": [{\"id\": 2147483648}]}", "/actors/0/id", "out of the 32-bit range"},
        {head + "\"actors\": [{\"id\": -2147483649}]}", "/actors/0/id", "out of the 32-bit range"},
        {head + "\"actors\": [{\"id\": 1.5}]}", "/actors/0/id", "found a fractional number"},
        {head + "\"conversations\": [{\"id\": 1, \"canvasZoom\": 1e39}]}", "/conversations/0/canvasZoom",
         "too large"},
        {head + "\"name\": \"caf\xC3(\"}", "line 2, column 14", "invalid UTF-8"},
        {head + "\"name\": \"\xED\xA0\x80\"}", "line 2, column 11", "invalid UTF-8"},
        {head + "\"name\": \"\\ud800\"}", "line 2, column 16", "surrogate"},
        {head + "\"items\": [{\"id\": 1, \"fields\": [{\"title\": \"a\", \"type\": \"Colour\"}]}]}",
         "/items/0/fields/0/type", "unknown field type"},
    };
    for (const auto& c : cases) {
        try {
            DialogueDatabaseFile::Parse(c.json, "errors.json");
            // ADD_FAILURE does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const DatabaseFileError& error) {
            EXPECT_EQ(error.file(), "errors.json");
            EXPECT_EQ(error.place(), c.place) << c.json;
            EXPECT_NE(std::string(error.what()).find("errors.json: " + c.place + ": "), std::string::npos);
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace dialogue
