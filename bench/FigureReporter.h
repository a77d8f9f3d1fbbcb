#pragma once
// Prints the usual console report and keeps each run's wall time per iteration and one
// allocation counter, so that a benchmark can set its figures beside its goal after the run.

#include <cstdio>
#include <regex>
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

// Runs the benchmarks the command line selects into `reporter`; false for an unknown argument.
inline bool RunBenchmarks(int& argc, char** argv, FigureReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return true;
}

// Whether the command line filters the benchmarks (--benchmark_filter, read by
// benchmark::Initialize).
inline bool Filtered() {
    const std::string filter = benchmark::GetBenchmarkFilter();
    return !(filter.empty() || filter == "all" || filter == "." || filter == ".*");
}

// Whether the filter keeps a benchmark of this name; without one every name. A leading '-'
// excludes what matches, as the library reads it.
inline bool Selected(const std::string& name) {
    if (!Filtered()) return true;
    std::string filter = benchmark::GetBenchmarkFilter();
    const bool exclude = filter.front() == '-';
    if (exclude) filter.erase(0, 1);
    try {
        return std::regex_search(name, std::regex(filter)) != exclude;
    } catch (const std::regex_error&) {
        return true;  // the library reports a bad filter itself
    }
}

// For a program that measures its figures by hand under one name: reads the benchmark flags
// and answers whether the filter keeps that name. One left out prints nothing at all.
inline bool RunsByHand(int& argc, char** argv, const std::string& name) {
    benchmark::Initialize(&argc, argv);
    return Selected(name);
}

// The one verdict line a benchmark with goals prints last: "verdict: met" when every goal was
// measured and met, else each miss with our figure beside the goal; a goal without a figure is
// a miss, and a run that measured nothing says so. Under a filter a goal without a figure was
// left out, not missed: a program whose every goal the filter left out prints no verdict.
class Verdict {
public:
    // A figure that must stay at or below the goal (a time, a ratio), or at or above it (a rate).
    void AtMost(std::string what, double ours, double goal, std::string unit) {
        Add(std::move(what), ours, goal, std::move(unit), ours <= goal, "<=");
    }
    void Below(std::string what, double ours, double goal, std::string unit) {
        Add(std::move(what), ours, goal, std::move(unit), ours < goal, "<");
    }
    void AtLeast(std::string what, double ours, double goal, std::string unit) {
        Add(std::move(what), ours, goal, std::move(unit), ours >= goal, ">=");
    }
    // A goal whose figure the run did not produce.
    void Missing(std::string what) {
        if (Filtered()) {
            ++leftOut_;
            return;
        }
        misses_.push_back(std::move(what) + " not measured");
    }

    // A run the filter left wholly out is no miss either.
    bool Met() const { return misses_.empty() && (checked_ > 0 || leftOut_ > 0 || Filtered()); }

    // Prints the line; the process's exit status stays the caller's.
    void Print() const {
        if (checked_ == 0 && misses_.empty() && Filtered()) return;
        if (checked_ == 0 && misses_.empty()) {
            std::printf("verdict: nothing measured, not met\n");
            return;
        }
        if (Met()) {
            std::printf("verdict: met (%d goal%s)\n", checked_, checked_ == 1 ? "" : "s");
            return;
        }
        std::string line = "verdict: not met:";
        for (std::size_t i = 0; i < misses_.size(); ++i) line += (i ? "; " : " ") + misses_[i];
        std::printf("%s\n", line.c_str());
    }

private:
    void Add(std::string what, double ours, double goal, std::string unit, bool met, const char* relation) {
        ++checked_;
        if (met) return;
        char text[160];
        std::snprintf(text, sizeof text, " %.4g %s (goal %s %.4g %s)", ours, unit.c_str(), relation, goal,
                      unit.c_str());
        misses_.push_back(std::move(what) + text);
    }

    int checked_ = 0;
    int leftOut_ = 0;
    std::vector<std::string> misses_;
};

}  // namespace bench
