// The Lua interpreter's speed on workloads that stand for the dialogue engine's use and for
// general code. Each workload is a file in bench/lua/, so the reference interpreter runs the very
// same program (./run bench prints both with their ratio). A run of a workload is one Interpret
// of its whole text in a fresh environment, parsing included; "parse" only parses; "savegame"
// loads a 1.8 MB saved-game text (made by bench/lua/savegame_text.lua). Each also reports the
// peak memory of one run, measured in a child process.
//
// The machine may be shared, so one batch's mean moves with the load: each workload is timed in
// kBatches batches of at least kBatchSeconds, interleaved in random order with the other
// workloads' batches so that a burst of load reaches few of each, and reported as their median
// (the CSV's "Lua/<name>_median" rows), as compare.lua times the reference interpreter.

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "lua/LuaInterpreter.h"
#include "lua/values/GcObject.h"

namespace {

// compare.lua times the reference in as many batches of the same length.
constexpr int kBatches = 9;
constexpr double kBatchSeconds = 0.1;

enum class Mode { Run, Parse, Load };

struct Workload {
    const char* name;
    Mode mode;
    const char* expected;  // the text of the global `result` after a run
};

constexpr Workload kWorkloads[] = {
    {"fib", Mode::Run, "75025"},       {"loop", Mode::Run, "7999994"},     {"table", Mode::Run, "10000100000"},
    {"concat", Mode::Run, "48894"},    {"pairs", Mode::Run, "50005000"},   {"globals", Mode::Run, "700000"},
    {"parse", Mode::Parse, "Quest 1"}, {"condition", Mode::Run, "100000"},  {"savegame", Mode::Load, "5149"},
    {"condloop", Mode::Run, "100000"}, {"condfunction", Mode::Run, "100000"}, {"chain", Mode::Run, "1000000"},
    {"records", Mode::Run, "6700"},
};

std::string readWorkload(const char* name) {
    std::ifstream in(std::string(LUA_BENCH_DIR) + "/" + name + ".lua", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A figure of /proc/self/status in KiB (VmRSS, VmHWM), or -1.
long statusKb(const std::string& field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    return -1;
}

// Peak memory of parsing and running the text once in a fresh environment, in MiB: measured in
// a child that first frees what earlier runs left as cyclic garbage, hands its free heap back and
// resets its high-water mark, so that neither this process's own memory nor earlier runs count.
double peakLoadMiB(const std::string& text) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        lua::Gc::Collect();
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        long before = statusKb("VmRSS");
        {
            auto env = lua::LuaInterpreter::CreateGlobalEnvironment();
            lua::LuaInterpreter::Interpret(text, env);
        }
        double mib = static_cast<double>(statusKb("VmHWM") - before) / 1024.0;
        ssize_t written = write(fds[1], &mib, sizeof mib);
        _exit(written == sizeof mib ? 0 : 1);
    }
    close(fds[1]);
    double mib = -1;
    if (pid < 0 || read(fds[0], &mib, sizeof mib) != sizeof mib) mib = -1;
    close(fds[0]);
    if (pid > 0) waitpid(pid, nullptr, 0);
    return mib;
}

// The text a workload runs: its file, or for a load the text its generator makes.
std::string workloadText(const Workload& w) {
    if (w.mode != Mode::Load) return readWorkload(w.name);
    std::string generator = readWorkload("savegame_text");
    if (generator.empty()) return {};
    auto env = lua::LuaInterpreter::CreateGlobalEnvironment();
    lua::LuaInterpreter::Interpret(generator, env);
    return env->GetValue("text").Text();
}

// What every batch of a workload shares, prepared for all before any is timed (so that each peak
// is taken in the same state of the heap, whatever order the batches run in): the text, the check
// of one run and the peak of one run.
struct Prepared {
    std::string text;
    std::string error;  // why there is no figure
    double peakMiB = 0;
};

const Prepared& prepare(const Workload& w) {
    static std::map<std::string, Prepared> prepared;
    auto [it, fresh] = prepared.try_emplace(w.name);
    Prepared& p = it->second;
    if (!fresh) return p;
    p.text = workloadText(w);
    if (p.text.empty()) {
        p.error = "workload file missing";
        return p;
    }
    {
        // A figure for a program that computes the wrong thing is no figure. Its environment is
        // let go before anything is timed.
        auto env = lua::LuaInterpreter::CreateGlobalEnvironment();
        lua::LuaInterpreter::Interpret(p.text, env);
        if (std::string got = env->GetValue("result").ToString(); got != w.expected) p.error = "wrong result: " + got;
    }
    if (p.error.empty() && w.mode != Mode::Parse) p.peakMiB = peakLoadMiB(p.text);
    return p;
}

void runWorkload(benchmark::State& state, const Workload& w) {
    const Prepared& p = prepare(w);
    if (!p.error.empty()) {
        state.SkipWithError(p.error.c_str());
        return;
    }
    const std::string& text = p.text;
    for (auto _ : state) {
        if (w.mode == Mode::Parse)
            benchmark::DoNotOptimize(lua::LuaInterpreter::Parse(text));
        else
            benchmark::DoNotOptimize(lua::LuaInterpreter::Interpret(text));
    }
    // Every batch reports it (the CSV wants the same columns in each row); parse only parses.
    state.counters["peak_MiB"] = p.peakMiB;
}

const bool registered = [] {
    for (const Workload& w : kWorkloads)
        benchmark::RegisterBenchmark((std::string("Lua/") + w.name).c_str(), runWorkload, w)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

// The batches are defaults set as flags (so that the rows are named "Lua/<name>_median"); flags
// on the command line come after them and win.
int main(int argc, char** argv) {
    std::string batches = "--benchmark_repetitions=" + std::to_string(kBatches);
    std::string seconds = "--benchmark_min_time=" + std::to_string(kBatchSeconds);
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    std::string interleaved = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args{argv[0], batches.data(), seconds.data(), aggregates.data(), interleaved.data()};
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    for (const Workload& w : kWorkloads) prepare(w);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
