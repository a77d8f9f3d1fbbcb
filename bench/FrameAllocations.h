#pragma once
// The frame benchmarks' common measure and main: after 100 frames to settle, the allocations of 1,000
// frames counted into "allocations_per_frame", then one frame per timed iteration.

#include <benchmark/benchmark.h>

#include "bench/FigureReporter.h"
#include "engine/runtime/Runtime.h"
#include "framework/tests/counting_allocator.h"

namespace bench {

inline void TimeFramesAndCountAllocations(benchmark::State& state) {
    engine::Runtime::step(100);
    fp::testing::SetCountingAllocations(true);
    engine::Runtime::step(1000);
    fp::testing::SetCountingAllocations(false);
    state.counters["allocations_per_frame"] = static_cast<double>(fp::testing::CountedAllocations()) / 1000.0;
    for (auto _ : state) engine::Runtime::step();
}

// Runs the benchmarks the arguments select, reporting into `reporter` (made with the counter
// "allocations_per_frame"); false when an argument was not understood.
inline bool RunFrameBenchmarks(int argc, char** argv, FigureReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return true;
}

}  // namespace bench
