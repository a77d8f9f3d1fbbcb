// Turning articy:draft expressions into Lua. Each run converts 10,000 expressions of about 60
// characters (operators, a string literal, an increment, three variable references) against
// 1,000 or 10,000 known variable names; the names are indexed once per conversion and each
// expression is scanned once, so the time should hardly grow with the number of names. Goal for
// 10,000 expressions and 1,000 names: under 0.5 s. Also measured: indexing the names alone.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/FigureReporter.h"

#include "dialogue/import/articy/ArticyDatabaseConverter.h"

namespace {

using dialogue::ArticyDatabaseConverter;
using dialogue::ArticyVariableIndex;

std::vector<std::string> Names(int count) {
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) names.push_back("Set" + std::to_string(i % 37) + ".Var" + std::to_string(i));
    return names;
}

std::vector<std::string> Expressions(int count, int names) {
    std::vector<std::string> expressions;
    expressions.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int a = (i * 7) % names, b = (i * 13) % names, c = (i * 31) % names;
        expressions.push_back("Set" + std::to_string(a % 37) + ".Var" + std::to_string(a) + " != 3 && !Set" +
                              std::to_string(b % 37) + ".Var" + std::to_string(b) + " || x == \"a && b\"\nSet" +
                              std::to_string(c % 37) + ".Var" + std::to_string(c) + " += 2 // done");
    }
    return expressions;
}

void BM_ConvertExpressions(benchmark::State& state) {
    const int names = static_cast<int>(state.range(0));
    const std::vector<std::string> variableNames = Names(names);
    const std::vector<std::string> expressions = Expressions(10000, names);
    for (auto _ : state) {
        const ArticyVariableIndex index(variableNames);
        std::size_t total = 0;
        for (const std::string& expression : expressions)
            total += ArticyDatabaseConverter::ConvertExpression(expression, index).size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ConvertExpressions)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_IndexNames(benchmark::State& state) {
    const std::vector<std::string> variableNames = Names(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const ArticyVariableIndex index(variableNames);
        benchmark::DoNotOptimize(index.LongestName());
    }
}
BENCHMARK(BM_IndexNames)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::FigureReporter reporter("");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    constexpr double kGoalMs = 500.0;
    bench::Verdict verdict;
    bool judged = false;
    for (const auto& figure : reporter.figures) {
        if (figure.name != "BM_ConvertExpressions/1000") continue;
        const double ms = figure.nanoseconds / 1e6;
        std::printf("%s: 10,000 expressions in %.1f ms (goal < %.0f ms): %s\n", figure.name.c_str(), ms, kGoalMs,
                    ms < kGoalMs ? "met" : "not met");
        judged = true;
        verdict.Below(figure.name, ms, kGoalMs, "ms");
    }
    if (!judged) verdict.Missing("BM_ConvertExpressions/1000");
    verdict.Print();
    return 0;
}
