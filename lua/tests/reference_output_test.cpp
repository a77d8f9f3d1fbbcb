// Small Lua programs beside what the reference interpreter printed for them: every
// reference/<name>.lua runs on both evaluators and must print exactly <name>.expected. To take
// an expected output again (once, then commit it):
//   lua5.1 lua/tests/reference/<name>.lua > lua/tests/reference/<name>.expected
// print here writes one log line per argument, so the programs print one value per call.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/testing/EngineTest.h"
#include "lua/tests/RunRecord.h"

namespace lua {
namespace {

using ReferenceOutputTest = engine::testing::EngineTest;

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What the program prints on the evaluator: the log's plain messages, one line each; any other
// log entry and a run error show as lines of their own, so that they fail the comparison.
std::string printed(const std::string& code, Evaluator evaluator) {
    std::string out;
    int sink = engine::Debug::AddSink([&out](const engine::LogEntry& e) {
        if (e.type != engine::LogType::Log) out += std::string("[") + engine::ToString(e.type) + "] ";
        out += e.message + "\n";
    });
    testing::RunRecord r = testing::RunRecord::Take(code, evaluator);
    engine::Debug::RemoveSink(sink);
    if (!r.error.empty()) out += "[run error] " + r.error + "\n";
    return out;
}

TEST_F(ReferenceOutputTest, ProgramsPrintWhatTheReferenceInterpreterPrinted) {
    std::vector<std::filesystem::path> programs;
    for (const auto& entry : std::filesystem::directory_iterator(LUA_REFERENCE_DIR))
        if (entry.path().extension() == ".lua") programs.push_back(entry.path());
    std::sort(programs.begin(), programs.end());
    ASSERT_FALSE(programs.empty()) << LUA_REFERENCE_DIR;
    for (const std::filesystem::path& program : programs) {
        SCOPED_TRACE(program.filename().string());
        std::filesystem::path expectedPath = program;
        expectedPath.replace_extension(".expected");
        ASSERT_TRUE(std::filesystem::exists(expectedPath)) << expectedPath;
        const std::string code = fileText(program);
        const std::string expected = fileText(expectedPath);
        EXPECT_EQ(printed(code, Evaluator::Resolved), expected);
        EXPECT_EQ(printed(code, Evaluator::Reference), expected);
    }
}

}  // namespace
}  // namespace lua
