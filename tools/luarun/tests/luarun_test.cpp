// luarun as a user runs it: the built binary on scripts that print, raise and fail to parse,
// with its standard output, standard error and exit code checked.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// Handed to posix_spawn, so the binary under test runs with the same environment as the test
// process.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The exit code stays -1 when the binary could not be started or was ended by a signal, so it
// cannot match the 0, 1 or 2 the tests expect.
struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened reads as an empty string. Binary mode keeps the line ends exactly
// as the program wrote them.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class LuarunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        folder_ = fs::temp_directory_path() / ("luarun_test_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path Script(const std::string& name, const std::string& text) {
        fs::path path = folder_ / name;
        // The temporary stream closes at the end of this statement, so the whole script is on disk
        // before Run starts the binary.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Runs the binary with the arguments, no shell in between.
    Outcome Run(const std::vector<std::string>& arguments) {
        // Output goes to files, not pipes, so a script that prints a lot cannot block on a full
        // pipe while Run waits for it. O_TRUNC lets a second Run in the same test see its own
        // output alone.
        fs::path outPath = folder_ / "stdout.txt", errPath = folder_ / "stderr.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<std::string> all{LUARUN_PATH};
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        // The argv entries point into the strings of "all", so "all" must be complete before this
        // loop and stay unchanged until the spawn. The null entry after them marks the end of the
        // list.
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        Outcome o;
        int spawned = posix_spawn(&pid, LUARUN_PATH, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << LUARUN_PATH;
            return o;
        }
        int status = 0;
        // The files are read only after the child has ended, when its output is complete.
        waitpid(pid, &status, 0);
        o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        o.out = readFile(outPath);
        o.err = readFile(errPath);
        return o;
    }

    fs::path folder_;
};

TEST_F(LuarunTest, PrintsToStandardOutputOneLinePerMessage) {
    Outcome o = Run({Script("print.lua", "print('hello', 1.5)\nlocal t = {} t[1] = 7 print(#t .. 'x')\n").string()});
    EXPECT_EQ(o.exitCode, 0);
    // Each argument of print comes out on its own line, so 'hello' and 1.5 give two lines. The
    // table holds one element, so #t .. 'x' gives 1x.
    EXPECT_EQ(o.out, "hello\n1.5\n1x\n");
    EXPECT_EQ(o.err, "");

    // The unsupported run_file call only warns: the run still counts as a success with exit code
    // 0.
    o = Run({"-e", "print(2 + 3) run_file('x.lua', _G)"});
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_EQ(o.out, "5\n");
    EXPECT_EQ(o.err, "Running Lua from files is not supported\n");  // a warning goes to standard error
}

TEST_F(LuarunTest, ARunErrorExitsOneWithItsMessage) {
    fs::path script = Script("raise.lua", "print('before')\nerror('it broke')\nprint('after')\n");
    Outcome o = Run({script.string()});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_EQ(o.out, "before\n");
    // The message is prefixed with the script's path as given on the command line, or with -e for
    // inline code.
    EXPECT_EQ(o.err, script.string() + ": it broke\n");

    o = Run({"-e", "local t = nil t.x = 1"});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "-e: Attempt to assign a field of a nil value\n");
}

// The first line is valid by itself, so the empty output shows that the whole script is parsed
// before any of it runs.
TEST_F(LuarunTest, AParseErrorExitsOneAndRunsNothing) {
    Outcome o = Run({Script("broken.lua", "print('never')\nx = = 1\n").string()});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_NE(o.err.find("Lua syntax error"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find('2'), std::string::npos) << "the line of the fault: " << o.err;
}

TEST_F(LuarunTest, AStepLimitStopsARunawayScript) {
    Outcome o = Run({"--steps", "1000", "-e", "print('start') while true do end"});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_EQ(o.out, "start\n");
    EXPECT_EQ(o.err, "-e: Script stopped: it ran past its budget of 1000 steps\n");

    // Ten empty loop turns and a print fit in the same budget of 1000, so a limit alone does not
    // fail a script.
    o = Run({"--steps", "1000", Script("short.lua", "for i = 1, 10 do end print('done')\n").string()});
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_EQ(o.out, "done\n");
}

TEST_F(LuarunTest, BadCommandLinesAndMissingFiles) {
    // Exit code 2 stands for a command line that cannot be used, 1 for a usable one whose script
    // cannot be opened. A step count must be a whole positive number, and it does not replace the
    // script: "--steps 5" alone is still a usage error.
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
        const char* errorFragment;
    } cases[] = {
        {{}, 2, "usage"},
        {{"-e"}, 2, "usage"},
        {{"-x", "print(1)"}, 2, "usage"},
        {{"a.lua", "b.lua"}, 2, "usage"},
        {{"--steps", "-e", "print(1)"}, 2, "usage"},
        {{"--steps", "0", "-e", "print(1)"}, 2, "usage"},
        {{"--steps", "12x", "-e", "print(1)"}, 2, "usage"},
        {{"--steps", "5"}, 2, "usage"},
        {{(fs::temp_directory_path() / "luarun_no_such_file.lua").string()}, 1, "cannot open"},
    };
    for (const auto& c : cases) {
        Outcome o = Run(c.arguments);
        EXPECT_EQ(o.exitCode, c.exitCode) << c.errorFragment;
        EXPECT_EQ(o.out, "");
        EXPECT_NE(o.err.find(c.errorFragment), std::string::npos) << o.err;
    }
}

}  // namespace
