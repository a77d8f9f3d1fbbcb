#pragma once
// Prints the usual console report and keeps each run's wall time per iteration and one
// allocation counter, so that a benchmark can set its figures beside its goal after the run.

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

namespace bench {

class FigureReporter : public benchmark::ConsoleReporter {
public:
    struct Figure {
        std::string name;
        double nanoseconds;
        double allocations;  // -1 when the run has no such counter
    };

    explicit FigureReporter(std::string allocationCounter)
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular),
          allocationCounter_(std::move(allocationCounter)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            const auto found = run.counters.find(allocationCounter_);
            figures.push_back({run.benchmark_name(),
                               run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit),
                               found == run.counters.end() ? -1.0 : found->second.value});
        }
    }

    std::vector<Figure> figures;

    // The figure of a benchmark run by its full name, or null.
    const Figure* find(const std::string& name) const {
        for (const Figure& f : figures)
            if (f.name == name) return &f;
        return nullptr;
    }

private:
    std::string allocationCounter_;
};

// The last line of a benchmark's report: the goals met, or the ones missed.
inline void PrintVerdict(const std::vector<std::string>& missed) {
    if (missed.empty()) {
        std::printf("verdict: goals met\n");
        return;
    }
    std::printf("verdict: goals not met:");
    for (const std::string& m : missed) std::printf(" %s", m.c_str());
    std::printf("\n");
}

}  // namespace bench
