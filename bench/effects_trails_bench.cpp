// A smoothed physics trail line's frame: turbulence, drift and ageing of every point, the
// Bézier control points and adaptive flattening, and the positions handed to the line, for
// trails of 50, 200 and 500 points laid along a winding path (the object then stands still, so
// the count holds). Goals: 500 points within 100 us a frame, and no allocation in a frame after
// the first.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "FigureReporter.h"
#include "effects/packs/TrailLines.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/runtime/Runtime.h"
#include "framework/tests/counting_allocator.h"

namespace {

using namespace engine;

void BM_SmoothedTrailFrame(benchmark::State& state) {
    Runtime::reset();
    const int wanted = static_cast<int>(state.range(0));
    GameObject* go = GameObject::Create("Trail");
    auto* line = go->AddComponent<LineRenderer>();
    auto* trail = go->AddComponent<effects::PhysicsTrailLine>();
    trail->smooth = true;
    trail->pointLifetime = 1.0e6f;
    trail->emitTime = 0.0f;  // always emitting
    Runtime::stepFrame(1.0f / 60.0f);
    // One point a frame (a step of 2.5 spacings adds the point half way), along a winding path.
    for (int i = 0; static_cast<int>(trail->points().size()) < wanted && i < wanted * 4; ++i) {
        const float s = static_cast<float>(i) * 0.025f;
        go->transform()->setPosition(Vector3(s, 0.3f * std::sin(s * 3.0f), 0.2f * std::cos(s * 2.0f)));
        Runtime::stepFrame(1.0f / 60.0f);
    }
    trail->Step();  // the first frame of the measured trail may size its buffers
    long allocations = 0;
    for (auto _ : state) {
        fp::testing::SetCountingAllocations(true);
        trail->Step();
        fp::testing::SetCountingAllocations(false);
        allocations += fp::testing::CountedAllocations();
        benchmark::DoNotOptimize(line->positionCount());
    }
    state.counters["points"] = static_cast<double>(trail->points().size());
    state.counters["drawn"] = static_cast<double>(line->positionCount());
    state.counters["allocations"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    Runtime::reset();
}
BENCHMARK(BM_SmoothedTrailFrame)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::FigureReporter reporter("allocations");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::vector<std::string> missed;
    bool measured = false;
    for (const auto& f : reporter.figures) {
        const double us = f.nanoseconds / 1000.0;
        const bool goal = f.name == "BM_SmoothedTrailFrame/500";
        measured = measured || goal;
        if (goal)
            std::printf("smoothed trail of 500 points: %.1f us a frame (goal <= 100 us), %.2f allocations a frame (goal 0)\n",
                        us, f.allocations);
        else
            std::printf("%s: %.1f us a frame, %.2f allocations a frame (goal 0)\n", f.name.c_str(), us, f.allocations);
        if ((goal && us > 100.0) || f.allocations != 0.0) missed.push_back(f.name);
    }
    if (!measured) missed.push_back("BM_SmoothedTrailFrame/500 (no figure)");
    if (missed.empty()) {
        std::printf("verdict: goals met\n");
    } else {
        std::printf("verdict: goals not met:");
        for (const auto& m : missed) std::printf(" %s", m.c_str());
        std::printf("\n");
    }
    return 0;
}
