// The demo's command line as a newcomer types it: each line and what comes of it; the snapshot
// folder checked once before anything plays; and the log's one line per event.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/log/Debug.h"
#include "engine/testing/EngineTest.h"
#include "tools/demo/CommandLine.h"
#include "tools/demo/DemoLog.h"

namespace demo {
namespace {

using Outcome = CommandLine::Outcome;

// One row of the table below: the arguments as typed, without the program's name, and what parsing
// them must give. The error is compared for each row, so a Run or Help row has to leave it empty.
struct Case {
    std::vector<std::string> args;
    Outcome outcome;
    std::string error;  // the refusal's text, for a refused line
};

// Rows are independent, so a new flag or refusal needs just a new row. The refusal texts are
// matched whole: rewording a message in the parser means changing its row here too.
TEST(CommandLineTest, EachLineRunsHelpsOrIsRefusedWithItsReason) {
    const Case cases[] = {
        {{}, Outcome::Run, ""},
        {{"--new", "--save", "saves", "--snapshots", "shots"}, Outcome::Run, ""},
        {{"--window", "--seconds", "40"}, Outcome::Run, ""},
        {{"--showcase", "--window", "--seconds", "2.5", "--snapshots", "shots"}, Outcome::Run, ""},
        {{"--help"}, Outcome::Help, ""},
        {{"--new", "-h"}, Outcome::Help, ""},
        {{"--bogus-flag"}, Outcome::Refused, "demo: unknown option '--bogus-flag'"},
        {{"-x"}, Outcome::Refused, "demo: unknown option '-x'"},
        {{"shots"}, Outcome::Refused, "demo: unexpected argument 'shots'"},
        // A value never starts with "--": the next flag is not taken for a folder.
        {{"--snapshots", "--new"}, Outcome::Refused, "demo: --snapshots needs a folder"},
        {{"--save", "--new"}, Outcome::Refused, "demo: --save needs a folder"},
        {{"--snapshots"}, Outcome::Refused, "demo: --snapshots needs a folder"},
        {{"--window", "--seconds"}, Outcome::Refused, "demo: --seconds needs a number of seconds"},
        {{"--window", "--seconds", "abc"}, Outcome::Refused, "demo: --seconds needs a number of seconds above 0, not 'abc'"},
        {{"--window", "--seconds", "4x"}, Outcome::Refused, "demo: --seconds needs a number of seconds above 0, not '4x'"},
        {{"--window", "--seconds", "-3"}, Outcome::Refused, "demo: --seconds needs a number of seconds above 0, not '-3'"},
        {{"--window", "--seconds", "0"}, Outcome::Refused, "demo: --seconds needs a number of seconds above 0, not '0'"},
        {{"--seconds", "40"}, Outcome::Refused,
         "demo: --seconds ends a --window run; without a window the script plays to its end"},
        {{"--showcase", "--new"}, Outcome::Refused, "demo: --new is the game's; the showcase keeps no saved game"},
        {{"--save", "saves", "--showcase"}, Outcome::Refused, "demo: --save is the game's; the showcase keeps no saved game"},
    };
    for (const Case& c : cases) {
        // The arguments joined by spaces name the row in a failure report, since the expectations
        // below are shared by the whole table.
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        const CommandLine parsed = CommandLine::Parse(c.args);
        // Expectations rather than assertions, so one wrong row doesn't hide the rows after it.
        EXPECT_EQ(parsed.outcome, c.outcome);
        EXPECT_EQ(parsed.error, c.error);
    }
}

// The table checks only outcome and error, so a value stored in the wrong field would pass there.
// Here each field is read back, once with its flag given and once left at its default.
TEST(CommandLineTest, TheValuesLandWhereTheRunReadsThem) {
    const CommandLine game = CommandLine::Parse({"--new", "--save", "saves", "--snapshots", "shots", "--window", "--seconds", "40"});
    EXPECT_TRUE(game.fresh);
    EXPECT_FALSE(game.showcase);
    EXPECT_EQ(game.save, std::filesystem::path("saves"));
    EXPECT_EQ(game.snapshots, "shots");
    EXPECT_TRUE(game.window);
    EXPECT_FLOAT_EQ(game.seconds, 40.0f);
    const CommandLine showcase = CommandLine::Parse({"--showcase"});
    EXPECT_TRUE(showcase.showcase);
    EXPECT_FALSE(showcase.fresh);
    EXPECT_TRUE(showcase.save.empty());
    // A typed 0 is refused, so 0 seconds in an accepted line means that no limit was given.
    EXPECT_EQ(showcase.seconds, 0.0f);
    // The usage names every flag the parser takes.
    for (const char* flag : {"--new", "--save DIR", "--snapshots DIR", "--window", "--seconds N", "--showcase", "--help"})
        EXPECT_NE(std::string(CommandLine::Usage()).find(flag), std::string::npos) << flag;
}

class SnapshotFolderTest : public engine::testing::EngineTest {};

TEST_F(SnapshotFolderTest, AFolderIsMadeAndWrittenOnceOrSaysWhyNot) {
    // Neither "new" nor "shots" exists yet, so the missing parent has to be made as well.
    const std::filesystem::path fresh = dataFolder() / "new" / "shots";
    EXPECT_EQ(PrepareSnapshotFolder(fresh), "");
    EXPECT_TRUE(std::filesystem::is_directory(fresh));
    EXPECT_TRUE(std::filesystem::is_empty(fresh)) << "the check leaves nothing behind";

    const std::filesystem::path file = dataFolder() / "a-file";
    { std::ofstream(file) << "x"; }
    // An existing path that is a regular file. Only the start of the message is matched, because
    // the reason after the colon is left open.
    const std::string notAFolder = PrepareSnapshotFolder(file);
    EXPECT_NE(notAFolder.find("'" + file.string() + "' cannot be written: "), std::string::npos) << notAFolder;

    // Here the parent is the regular file, so the folder can't even be created.
    const std::filesystem::path under = file / "shots";
    const std::string underAFile = PrepareSnapshotFolder(under);
    EXPECT_NE(underAFile.find("'" + under.string() + "' cannot be written: "), std::string::npos) << underAFile;

    if (geteuid() != 0) {  // root writes into a read-only folder
        const std::filesystem::path locked = dataFolder() / "locked";
        std::filesystem::create_directories(locked);
        // Mode 0555 leaves reading and entering but no writing. The folder already exists, so
        // making it is no obstacle and the refusal has to come from trying to write.
        chmod(locked.c_str(), 0555);
        const std::string why = PrepareSnapshotFolder(locked);
        // Write permission comes back before the result is checked, so a failed expectation
        // doesn't leave a read-only folder behind.
        chmod(locked.c_str(), 0755);
        EXPECT_EQ(why, "the snapshot folder '" + locked.string() + "' cannot be written: Permission denied");
    }
}

class DemoLogTest : public engine::testing::EngineTest {};

TEST_F(DemoLogTest, OneEventOneLineWarningsAndErrorsWithTheirTime) {
    // The log has to exist before the Debug calls below: they aren't handed it, yet their messages
    // must land in it.
    DemoLog log(false);
    // The inner line break becomes " / " and the last one is dropped, which keeps one event on one
    // line.
    log.Event("status: first\nsecond\n");
    engine::Debug::LogWarning("a warning");
    engine::Debug::LogError("an error\nwith its detail");
    // An assertion, because the lines are indexed next and a shorter log would be read past its
    // end.
    ASSERT_EQ(log.lines().size(), 3u);
    // The time is padded to seven characters, so the "s" stands at index 7 and the text starts at
    // index 10. The fixtures that strip the stamps look for "s  " no further than index 8, so a
    // wider stamp would break them.
    EXPECT_EQ(log.lines()[0], "   0.00s  status: first / second");
    EXPECT_EQ(log.lines()[1], "   0.00s  warning a warning");
    EXPECT_EQ(log.lines()[2], "   0.00s  ERROR an error / with its detail");
    // The warning isn't counted as an error, and the error with two lines counts once.
    EXPECT_EQ(log.errors().size(), 1u);
}

}  // namespace
}  // namespace demo
