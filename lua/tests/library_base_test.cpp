// The base library: types and conversion, raw access, iteration order, select, errors and
// protected calls, loadstring, unpack, print's log messages and run_file touching no file.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/testing/EngineTest.h"
#include "lua/LuaTexts.h"
#include "lua/tests/LuaTestSupport.h"

namespace lua {
namespace {

using testing::ErrorOf;
using testing::RunShown;
using BaseLibraryTest = engine::testing::EngineTest;

// Runs short Lua chunks through the interpreter and compares what comes back as text. RunShown
// gives the printed form of the results, with strings in single quotes and several values in
// parentheses, while ErrorOf gives the message of a raised error. The helpers evaluate a text more
// than once, so the chunks set up their own tables, and the print test calls the interpreter
// directly to get a single set of messages. The last test needs a real file on disk, to show that
// run_file leaves it unread.
struct Case {
    const char* code;
    const char* result;
};

TEST_F(BaseLibraryTest, Results) {
    // In base 36, 'Zz' is 35 * 36 + 35 = 1295. A number given with a base is read through its
    // digits, so tonumber(10, 16) is 16, while base 10 still accepts the fraction in '1.5'. For
    // select, a position one past the last value gives an empty list, and 0 hands back the
    // selector itself along with the values.
    const Case cases[] = {
        {"return type(nil), type(1), type('a'), type({}), type(print), type(true)",
         "('nil', 'number', 'string', 'table', 'function', 'boolean')"},
        {"return tonumber('12') + 1", "13"},
        {"return tonumber(' -1.5e2 ')", "-150"},
        {"return tonumber(5), tonumber({})", "(5, nil)"},
        // Text that is no number gives nil; a comma ends a number; a base reads whole numbers.
        {"return tonumber('x'), tonumber('1,5'), tonumber('12a'), tonumber(''), tonumber('x') or 0",
         "(nil, nil, nil, nil, 0)"},
        {"return tonumber('0x1F'), tonumber('.5'), tonumber('5.'), tonumber('1e')", "(31, 0.5, 5, nil)"},
        {"return tonumber('10', 2), tonumber('ff', 16), tonumber('Zz', 36), tonumber('8', 8), tonumber(' 11 ', 2)",
         "(2, 255, 1295, nil, 3)"},
        {"return tonumber('1.5', 10), tonumber(10, 16), tonumber('0x10', 16), tonumber('-ff', 16)",
         "(1.5, 16, 16, -255)"},
        {"return tostring(12), tostring(nil)", "('12', 'nil')"},
        {"local t = {} setmetatable(t, {}) setmetatable(t, nil) return getmetatable(t)", "nil"},
        {"local t = {10} return rawget(t, 1), t[1]", "(10, 10)"},
        {"local t = {} t.x = 1 return rawget(t, 'x')", "1"},
        {"local t = setmetatable({}, {__newindex = function() error('no') end}) rawset(t, 'k', 2) return t.k", "2"},
        {"local t = {10, 20} t.x = 1 local s = '' for k in pairs(t) do s = s .. k end return s", "'12x'"},
        {"local t = {10, 20} t.x = 1 local s = '' for k in ipairs(t) do s = s .. k end return s", "'12'"},
        {"return next({})", "nil"},
        {"local t = {1} t.k = 2 return next(t, 'k')", "nil"},
        {"return next({5})", "(1, 5)"},
        {"return select('#', 'a', 'b', 'c')", "3"},
        {"return select(2, 'a', 'b', 'c')", "('b', 'c')"},
        {"return select(4, 'a', 'b', 'c')", "()"},
        {"return select(0, 'a')", "(0, 'a')"},
        {"return select('x', 1)", "nil"},
        {"return pcall(error, 'boom')", "(false, 'boom')"},
        {"return pcall(function() return 1, 2 end)", "(true, 1, 2)"},
        {"local ok, m = pcall(nil) return ok, type(m)", "(false, 'string')"},
        {"local n = 0 local ok = pcall(function() n = 1 error('x') end) return ok, n", "(false, 1)"},
        {"return pcall(raise_with_message, true, 'custom')", "(false, 'custom')"},
        {"local t = {} local f = loadstring('y = 1', t) f() return t.y, y", "(1, nil)"},
        {"local t = {} local f = loadstring('local z = 3', t) f() return t.z", "3"},
        {"return loadstring('return 5', {})()", "5"},
        {"local t = {n = 0} local f = loadstring('n = n + 1', t) f() f() return t.n", "2"},
        {"return unpack({1, 2, 3, 4, 5}, 2, 3)", "(2, 3)"},
        {"return unpack({1, 2, 3})", "(1, 2, 3)"},
        {"return unpack({1, 2, 3}, 2)", "(2, 3)"},
        {"return unpack({1}, 1, 3)", "(1, nil, nil)"},
        {"return unpack({1}, 1, 0)", "()"},
        {"return unpack({1}, 1, -1)", "()"},
        {"return run_file('x.lua', {})", "nil"},
    };
    // The rows share this one assertion, so the chunk is added to the message to tell which row
    // failed.
    for (const Case& c : cases) EXPECT_EQ(RunShown(c.code), c.result) << c.code;
}

TEST_F(BaseLibraryTest, Errors) {
    EXPECT_NE(ErrorOf("return type()").find("type needs an argument"), std::string::npos);
    // Bases 1 and 37 lie just outside the accepted range, whose upper end 36 is used in the
    // results above.
    EXPECT_EQ(ErrorOf("return tonumber('10', 1)"), texts::kBaseRangeMessage);
    EXPECT_EQ(ErrorOf("return tonumber('10', 37)"), texts::kBaseRangeMessage);
    EXPECT_NE(ErrorOf("return tonumber({}, 16)"), "");
    EXPECT_EQ(ErrorOf("error('plain')"), "plain");
    // A value that is not a string is not carried in the message: a fixed text takes its place.
    EXPECT_EQ(ErrorOf("error(42)"), "An error was raised (the message was not a string)");
    EXPECT_EQ(ErrorOf("raise_with_message(1)"), "An error was raised");
    EXPECT_NE(ErrorOf("loadstring('x =', {})").find("syntax error"), std::string::npos);
    // The error may come from loadstring or from calling its result; the check accepts both. The
    // successful rows pass a table as the environment.
    EXPECT_NE(ErrorOf("loadstring('y = 1')()"), "");
    EXPECT_NE(ErrorOf("return select(5, 1, 2)"), "");
    EXPECT_NE(ErrorOf("return select(-1, 1)"), "");
    EXPECT_NE(ErrorOf("return select({}, 1)"), "");
    // A short range past the end is filled with nil, as unpack({1}, 1, 3) shows, so it is the
    // width of ten million values that is refused here.
    EXPECT_NE(ErrorOf("return unpack({}, 1, 1e7)"), "");
    EXPECT_NE(ErrorOf("return rawget(5, 1)"), "");
    // With no argument pcall itself raises, whereas pcall(nil) catches the failed call and returns
    // false with a message.
    EXPECT_NE(ErrorOf("return pcall()"), "");
}

TEST_F(BaseLibraryTest, PrintLogsEachArgument) {
    // The capture has to exist before the chunk runs, or the messages would be logged with nothing
    // collecting them.
    engine::LogCapture capture;
    LuaInterpreter::Interpret("print('a', 1, nil)");  // once: the helpers run each text twice
    EXPECT_EQ(capture.messages(engine::LogType::Log), (std::vector<std::string>{"a", "1", "nil"}));
}

TEST_F(BaseLibraryTest, RunFileReadsNothing) {
    auto dir = std::filesystem::temp_directory_path() / "lualib_run_file";
    std::filesystem::create_directories(dir);
    auto file = dir / "script.lua";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the script names it.
    std::ofstream(file) << "marker = 1";
    // The generic form uses forward slashes, so a path on Windows puts no backslash escapes into
    // the Lua string.
    std::string code = "run_file('" + file.generic_string() + "', _G) return marker";
    // Had the file been run in _G, marker would be 1.
    EXPECT_EQ(RunShown(code), "nil");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lua
