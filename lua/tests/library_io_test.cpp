// The io and file-handle libraries over host string streams: open only checks its mode, reads
// by count, line, rest and digits, seek, lines, writes, and no file is ever touched.

#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "lua/libraries/IoLibrary.h"
#include "lua/tests/LuaTestSupport.h"
#include "lua/values/LuaUserdata.h"

namespace lua {
namespace {

using testing::ErrorOf;
using testing::RunShown;

// Drives the io and file functions from Lua chunks, over string streams held in memory. The
// default input and output are static members of IoLibrary that outlive an environment, so a
// stream set by one chunk is still there for the next, and TearDown has to drop both.
// RunWithReader evaluates its code once on a new stream, which matters because reading uses the
// stream up; RunShown evaluates its text twice, so output written there arrives twice.
class IoLibraryTest : public engine::testing::EngineTest {
protected:
    // A default left set would reach the next test, where io.read() and io.write('x') are expected
    // to raise as long as no stream is there.
    void TearDown() override {
        IoLibrary::DefaultInput.reset();
        IoLibrary::DefaultOutput.reset();
        EngineTest::TearDown();
    }
    // A fresh environment with `h` bound to a handle over the text.
    std::string RunWithReader(const std::string& input, const std::string& code) {
        auto env = LuaInterpreter::CreateGlobalEnvironment();
        // The handle must be bound before the code runs, since the chunk finds it as the global h.
        env->SetValue("h",
                      LuaValue::From(LuaUserdata::Make(HostTextReader(std::make_shared<std::istringstream>(input)))));
        return testing::Show(LuaInterpreter::Interpret(code, env));
    }
};

TEST_F(IoLibraryTest, OpenOnlyChecksItsMode) {
    auto dir = std::filesystem::temp_directory_path() / "lualib_io_open";
    // A new.txt left by an interrupted run would make the existence check below fail, so the
    // directory starts empty.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string path = (dir / "new.txt").generic_string();
    // The write and append modes are the telling ones, since really opening the path with them
    // would create the file.
    for (const char* mode : {"r", "rb", "w", "wb", "a", "ab"})
        EXPECT_EQ(RunShown("return io.open('" + path + "', '" + mode + "')"), "<absent>") << mode;
    EXPECT_EQ(RunShown("return io.open('" + path + "')"), "<absent>");
    EXPECT_FALSE(std::filesystem::exists(dir / "new.txt"));
    EXPECT_NE(ErrorOf("io.open('x', 'z+')").find("Invalid file open mode: z+"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST_F(IoLibraryTest, ReadsFromAHandle) {
    // Reading 0 characters gives '' even at the end, where reading 5 gives nil; a count larger
    // than the rest returns what is left, as with 'ef'. '*n' stops at the first character that is
    // no part of the number, leaving 'abc'. A closed handle still reads, and seek with a number in
    // place of the origin's name leaves the position where it was.
    const struct {
        const char* input;
        const char* code;
        const char* result;
    } cases[] = {
        {"", "return file.read(h, 0), file.read(h, 5)", "('', nil)"},
        {"abcdef", "return file.read(h, 4), file.read(h, 5)", "('abcd', 'ef')"},
        {"42abc", "return file.read(h, '*n'), file.read(h, '*a')", "(42, 'abc')"},
        {"one\ntwo", "return file.read(h), file.read(h, '*l'), file.read(h)", "('one', 'two', nil)"},
        {"x", "return file.read(h, '*zz')", "<absent>"},
        {"abc", "file.close(h) return file.read(h, '*a')", "'abc'"},
        {"abc", "file.read(h, 1) file.seek(h, 'end', 0) return file.read(h, '*a')", "''"},
        {"abc", "file.read(h, 2) file.seek(h, 'set', 0) return file.read(h, '*a')", "'abc'"},
        {"abc", "file.read(h, 1) file.seek(h, 5, 1) return file.read(h, '*a')", "'bc'"},
        {"a\nb\nc", "local s = '' for l in file.lines(h) do s = s .. l end return s", "'abc'"},
        {"a\nb\nc", "local f = file.lines(h) return f(), f(), f(), f()", "('a', 'b', 'c', nil)"},
    };
    for (const auto& c : cases) EXPECT_EQ(RunWithReader(c.input, c.code), c.result) << c.code;
    EXPECT_NE(RunWithReader("abc", "return pcall(file.read, h, '*n')"), "");
    // A failed number read uses up nothing: the whole 'abc' is still there afterwards.
    EXPECT_EQ(RunWithReader("abc", "local ok = pcall(file.read, h, '*n') return ok, file.read(h, '*a')"),
              "(false, 'abc')");
}

TEST_F(IoLibraryTest, DefaultsStartEmptyAndForward) {
    EXPECT_EQ(RunShown("return type(io.input())"), "'userdata'");
    EXPECT_NE(ErrorOf("return io.read()"), "");
    EXPECT_NE(ErrorOf("io.write('x')"), "");
    // With nothing to write, the missing output stream does not matter, so no error is raised.
    EXPECT_EQ(ErrorOf("io.write()"), "");
    EXPECT_NE(ErrorOf("io.flush()"), "");
    EXPECT_NE(ErrorOf("file.read()"), "");
    EXPECT_NE(ErrorOf("file.read(5)"), "");
    EXPECT_EQ(RunWithReader("line\n", "io.input(h) return io.read()"), "'line'");
    // The nil comes from a stream at its end; with no default input the call would raise, as it
    // does at the start of this test.
    EXPECT_EQ(RunShown("return io.read()"), "nil");  // the default stays across environments

    auto out = std::make_shared<std::ostringstream>();
    IoLibrary::DefaultOutput = out;
    // The second evaluation still writes to the same stream, so neither io.output with a string
    // nor io.close drops the default. A nil is written as nothing and true as True.
    RunShown("io.write('a', 1, true, nil) io.flush() io.output('not a handle') io.close()");
    EXPECT_EQ(out->str(), "a1Truea1True");  // once per evaluator
}

TEST_F(IoLibraryTest, ResetOfTheStandInClearsTheDefaults) {
    RunWithReader("left over\n", "io.input(h)");
    auto out = std::make_shared<std::ostringstream>();
    RunShown("return nil");  // the library is in use
    IoLibrary::DefaultOutput = out;
    // Resetting the runtime must clear both defaults: the input left by the first chunk and the
    // output assigned just above.
    engine::Runtime::reset();
    EXPECT_FALSE(IoLibrary::DefaultInput);
    EXPECT_FALSE(IoLibrary::DefaultOutput);
    EXPECT_NE(ErrorOf("return io.read()"), "");
    EXPECT_NE(ErrorOf("io.write('x')"), "");
    // The test's own pointer keeps the old stream readable, which shows that the failed write did
    // not reach it.
    EXPECT_EQ(out->str(), "");
}

}  // namespace
}  // namespace lua
