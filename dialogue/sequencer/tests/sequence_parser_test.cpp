/*
 * Gives sequence texts to the two readers, Parse and RegexRecords, and compares the records that
 * come out. A table drives Parse once per culture, since numbers must read the same whatever the
 * decimal mark. The readers treat errors differently: Parse gives up the whole text with one
 * warning, while the regex mode drops only the malformed piece and goes on. The single tests add
 * error positions, reuse of one parser and command names with unusual bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogue/sequencer/SequenceParser.h"
#include "engine/log/Debug.h"
#include "engine/testing/EngineTest.h"
#include "engine/text/Culture.h"

namespace dialogue {
namespace {

// One text and what its first record should hold. The defaults describe a plain command at time 0,
// so a row names only what differs. Where records is 0 or -1 the remaining fields are not looked
// at.
struct ParserCase {
    const char* text;
    int records;  // -1: a syntax error
    const char* command = "";
    std::vector<std::string> parameters = {};
    float startTime = 0.0f;
    const char* waitMessage = "";
    const char* endMessage = "";
    bool required = false;
};

// Some pairs are easy to misread. A last word without parentheses is dropped silently, but the
// same word before another command is an error. An empty last parameter is dropped, an empty first
// one kept. A wait message keeps its trailing blank and sets the start time to 31536000, whereas
// an end message is trimmed and leaves the time alone. Message() with no name waits for nothing
// and starts at 0.
const ParserCase kCases[] = {
    {"", 0},
    {"   \n\t ", 0},
    {"Delay(2)", 1, "Delay", {"2"}},
    {"Delay(2);", 1, "Delay", {"2"}},
    {"Delay(2) ;", 1, "Delay", {"2"}},
    {"MoveCamera(default); Foo", 1, "MoveCamera", {"default"}},
    {"Foo; Delay(1)", -1},
    {"TurnToFace()", 1, "TurnToFace", {}},
    {"TurnToFace( )", 1, "TurnToFace", {""}},
    {"Cmd(a,)", 1, "Cmd", {"a"}},
    {"Cmd(,a)", 1, "Cmd", {"", "a"}},
    {"SendMessage(Go, f(x, y))", 1, "SendMessage", {"Go", "f(x, y)"}},
    {"Delay(1)@-2", -1},
    {"Delay(1)@ 2", 1, "Delay", {"1"}, 2.0f},
    {"AnimatorPlay(Wave, speaker)@1.5", 1, "AnimatorPlay", {"Wave", "speaker"}, 1.5f},
    {"Delay(1)@abc", -1},
    // A start time that never comes would hold its sequence open for ever.
    {"Delay(2)@NaN", -1},
    {"Delay(2)@Infinity", -1},
    // The word of a time ends at '-': a negative exponent is no time; a long fixed one is.
    {"Delay(1)@2.5e-07", -1},
    {"Delay(1)@0.00000025", 1, "Delay", {"1"}, 0.00000025f},
    {"ScreenFade(in)@Message(Ready )", 1, "ScreenFade", {"in"}, 31536000.0f, "Ready "},
    {"Delay(1)@Message()", 1, "Delay", {"1"}, 0.0f},
    {"Delay(1)->Message( Done )", 1, "Delay", {"1"}, 0.0f, "", "Done"},
    {"Delay(1)->Other", 1, "Delay", {"1"}},
    {"Delay(1)->Other(x)", -1},
    {"Delay(1)->Message(A)@2", -1},
    {"Delay(1)-Message(A)", -1},
    {"Delay(1) x", -1},
    {"required MoveCamera(Wide)", 1, "MoveCamera", {"Wide"}, 0.0f, "", "", true},
    {"REQUIRED MoveCamera(Wide)", 1, "MoveCamera", {"Wide"}, 0.0f, "", "", true},
    {"required SetActive(Door, false)@Message(Opened)->Message(Done)", 1, "SetActive", {"Door", "false"},
     31536000.0f, "Opened", "Done", true},
    {"Delay(1); Delay(2); Delay(3)@x", -1},  // the last command's error discards the others
    // Letters whose last byte is 0x85 or 0xA0 keep it; real white space around them goes.
    {"SetVariable(Word, voil\u00e0)", 1, "SetVariable", {"Word", "voil\u00e0"}},
    {"SetVariable(Word, \u0438\u0445 )", 1, "SetVariable", {"Word", "\u0438\u0445"}},
    {"SetVariable(Word,\u3000\u305d\u3046\u3060\u3000)", 1, "SetVariable", {"Word", "\u305d\u3046\u3060"}},
    {"SetVariable(Word, \u00c5\u00a0)", 1, "SetVariable", {"Word", "\u00c5"}},
    // Malformed UTF-8: a lead byte without its tail is one character, and never takes the comma
    // or parenthesis after it; a stray tail byte is no blank. Every byte stays in its parameter.
    {"SetActive(D\xc3\xa9j\xc3\xc2\xa0\xa0,\xc2\xa0true)\xe2\x80\x83;", 1, "SetActive",
     {"D\xc3\xa9j\xc3\xc2\xa0\xa0", "true"}},
    {"Cmd(a\xc3,b)", 1, "Cmd", {"a\xc3", "b"}},
    {"Cmd(\xe2)", 1, "Cmd", {"\xe2"}},
    {"Cmd(\xa0\xa0x)", 1, "Cmd", {"\xa0\xa0x"}},
};

class SequenceParserTest : public engine::testing::EngineTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SequenceParserTest, TheGrammarInEveryCulture) {
    // The culture is set before any text is parsed. Under de-DE the decimal mark is a comma, and
    // @1.5 must still give 1.5.
    engine::CultureInfo::SetCurrentCulture(engine::CultureInfo::GetCultureInfo(GetParam()));
    engine::LogCapture log;
    SequenceParser parser;
    for (const ParserCase& c : kCases) {
        SCOPED_TRACE(c.text);
        // Cleared for each row, so the warning counts below belong to this text alone.
        log.clear();
        const auto records = parser.Parse(c.text);
        if (c.records < 0) {
            // An empty text gives no records either, so only the warning tells an error from
            // nothing to do.
            EXPECT_TRUE(records.empty());
            EXPECT_EQ(log.count(engine::LogType::Warning), 1);
            continue;
        }
        EXPECT_EQ(log.count(engine::LogType::Warning), 0);
        // A wrong count ends the run for this culture, and the later rows are not tried.
        ASSERT_EQ(static_cast<int>(records.size()), c.records);
        if (records.empty()) continue;
        const SequenceCommandRecord& r = records.front();
        EXPECT_EQ(r.command, c.command);
        EXPECT_EQ(r.parameters, c.parameters);
        EXPECT_EQ(r.startTime, c.startTime);
        EXPECT_EQ(r.waitMessage, c.waitMessage);
        EXPECT_EQ(r.endMessage, c.endMessage);
        EXPECT_EQ(r.required, c.required);
    }
}

INSTANTIATE_TEST_SUITE_P(Cultures, SequenceParserTest, ::testing::Values("", "de-DE"));

using SequenceParserUse = engine::testing::EngineTest;

TEST_F(SequenceParserUse, AnErrorNamesWhereAndTheParserGoesOn) {
    engine::LogCapture log;
    SequenceParser parser;
    // The first command is well formed, but the error after it discards that one too. The warning
    // must carry both the line and the offending text.
    EXPECT_TRUE(parser.Parse("Delay(1);\nFoo bar").empty());
    ASSERT_EQ(log.count(engine::LogType::Warning), 1);
    const std::string warning = log.messages(engine::LogType::Warning)[0];
    EXPECT_NE(warning.find("line 2"), std::string::npos) << warning;
    EXPECT_NE(warning.find("Foo bar"), std::string::npos) << warning;
    EXPECT_EQ(parser.Parse("Delay(1); Delay(2)").size(), 2u);
    EXPECT_EQ(parser.line, 1);
}

TEST_F(SequenceParserUse, ACommandNameKeepsItsNulAndStrayBytes) {
    using namespace std::string_literals;
    engine::LogCapture log;
    SequenceParser parser;
    // The s suffix builds the string from the literal's full length, so the NULs do not cut it
    // short. The literal is split after \xA0 because a hex escape would otherwise take the
    // following zeros as more digits.
    const auto records = parser.Parse("Se\0\0\xA0" "00000000000000000Camera(Closener)@0.00000025"s);
    EXPECT_EQ(log.count(engine::LogType::Warning), 0);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].command, "Se\0\0\xA0" "00000000000000000Camera"s);
    EXPECT_EQ(records[0].parameters, (std::vector<std::string>{"Closener"}));
    EXPECT_EQ(records[0].startTime, 0.00000025f);
}

TEST_F(SequenceParserUse, TheRegexModeStartsANonFiniteTimeAtOnce) {
    engine::LogCapture log;
    // Parse rejects the first two times as errors. Here they become 0, so those commands start at
    // once instead of never, and an ordinary 0.5 is kept.
    const auto records = SequenceParser::RegexRecords("Delay(2)@NaN; Delay(3)@Infinity; Delay(4)@0.5");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].startTime, 0.0f);
    EXPECT_EQ(records[1].startTime, 0.0f);
    EXPECT_EQ(records[2].startTime, 0.5f);
}

TEST_F(SequenceParserUse, TheRegexModeSkipsMalformedPiecesWithAWarning) {
    engine::LogCapture log;
    // Five pieces go in. The name made of three words and the Message without parentheses are
    // malformed, which leaves three records and two warnings.
    const auto records = SequenceParser::RegexRecords(
        "Delay(2)@1.5; required Fade(in, 2); a b c(1); Go(x)@Message; Wait(1)@Message(Ready)->Message(Done)");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].command, "Delay");
    EXPECT_EQ(records[0].startTime, 1.5f);
    EXPECT_TRUE(records[1].required);
    EXPECT_EQ(records[1].parameters, (std::vector<std::string>{"in", " 2"}));  // not trimmed
    EXPECT_EQ(records[2].waitMessage, "Ready");
    EXPECT_EQ(records[2].endMessage, "Done");
    EXPECT_EQ(log.count(engine::LogType::Warning), 2);
}

}  // namespace
}  // namespace dialogue
