// The Lua interpreter's speed on workloads that stand for the dialogue engine's use and for
// general code. Each workload is a file in bench/lua/, so the reference interpreter runs the very
// same program (./run bench prints both with their ratio). A run of a workload is one Interpret
// of its whole text in a fresh environment, parsing included; "parse" only parses.

#include <fstream>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "lua/LuaInterpreter.h"

namespace {

enum class Mode { Run, Parse };

struct Workload {
    const char* name;
    Mode mode;
    const char* expected;  // the text of the global `result` after a run
};

constexpr Workload kWorkloads[] = {
    {"fib", Mode::Run, "75025"},       {"loop", Mode::Run, "7999994"},     {"table", Mode::Run, "10000100000"},
    {"concat", Mode::Run, "48894"},    {"pairs", Mode::Run, "50005000"},   {"globals", Mode::Run, "700000"},
    {"parse", Mode::Parse, "Quest 1"}, {"condition", Mode::Run, "100000"},
};

std::string readWorkload(const char* name) {
    std::ifstream in(std::string(LUA_BENCH_DIR) + "/" + name + ".lua", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void runWorkload(benchmark::State& state, const Workload& w) {
    const std::string text = readWorkload(w.name);
    if (text.empty()) {
        state.SkipWithError("workload file missing");
        return;
    }
    // One checked run first: a figure for a program that computes the wrong thing is no figure.
    auto env = lua::LuaInterpreter::CreateGlobalEnvironment();
    lua::LuaInterpreter::Interpret(text, env);
    if (std::string got = env->GetValue("result").ToString(); got != w.expected) {
        state.SkipWithError(("wrong result: " + got).c_str());
        return;
    }
    for (auto _ : state) {
        if (w.mode == Mode::Parse)
            benchmark::DoNotOptimize(lua::LuaInterpreter::Parse(text));
        else
            benchmark::DoNotOptimize(lua::LuaInterpreter::Interpret(text));
    }
}

const bool registered = [] {
    for (const Workload& w : kWorkloads)
        benchmark::RegisterBenchmark((std::string("Lua/") + w.name).c_str(), runWorkload, w)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
