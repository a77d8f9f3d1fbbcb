// A smoothed physics trail line's frame: a new point, turbulence, drift and ageing of every
// point, the Bézier control points and adaptive flattening, and the positions handed to the
// line, for trails that hold about 50, 200 and 500 points behind an object moving along a
// winding path (measured in the steady state, where points expire as fast as they come). Goals: 500 points within 100 us a frame, and no allocation in a frame after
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

// Where the mover is at frame i: a winding path, 2.5 point spacings a frame.
Vector3 PathAt(int i, float spacing) {
    const float s = static_cast<float>(i) * 2.5f * spacing;
    return Vector3(s, 0.3f * std::sin(s * 3.0f), 0.2f * std::cos(s * 2.0f));
}

void BM_SmoothedTrailFrame(benchmark::State& state) {
    Runtime::reset();
    const int wanted = static_cast<int>(state.range(0));
    // The default spacing (0.01) keeps every segment below the 0.1 chord, so smoothing adds no
    // point; a spacing of 0.1 makes the flattening split the segments.
    const float spacing = static_cast<float>(state.range(1)) / 1000.0f;
    GameObject* go = GameObject::Create("Trail");
    auto* line = go->AddComponent<LineRenderer>();
    auto* trail = go->AddComponent<effects::PhysicsTrailLine>();
    trail->smooth = true;
    trail->minVertexDistance = spacing;
    trail->emitTime = 0.0f;  // always emitting
    // The points' life is tuned until the steady trail holds about `wanted` points.
    const float dt = 1.0f / 60.0f;
    trail->pointLifetime = static_cast<float>(wanted) * dt;
    Runtime::stepFrame(dt);
    int frame = 0;
    for (int pass = 0; pass < 4; ++pass) {
        for (int i = 0; i < wanted * 3; ++i, ++frame) {  // to the steady state, buffers at their largest
            go->transform()->setPosition(PathAt(frame, spacing));
            trail->Step();
        }
        const float held = static_cast<float>(std::max<std::size_t>(trail->points().size(), 1));
        trail->pointLifetime *= static_cast<float>(wanted) / held;
    }
    for (int i = 0; i < wanted * 3; ++i, ++frame) {
        go->transform()->setPosition(PathAt(frame, spacing));
        trail->Step();
    }
    long allocations = 0;
    double points = 0.0, drawn = 0.0;
    for (auto _ : state) {
        go->transform()->setPosition(PathAt(frame++, spacing));
        fp::testing::SetCountingAllocations(true);
        trail->Step();
        fp::testing::SetCountingAllocations(false);
        allocations += fp::testing::CountedAllocations();
        points += static_cast<double>(trail->points().size());
        drawn += static_cast<double>(line->positionCount());
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["points"] = points / n;
    state.counters["drawn"] = drawn / n;
    state.counters["allocations"] = static_cast<double>(allocations) / n;
    Runtime::reset();
}
BENCHMARK(BM_SmoothedTrailFrame)
    ->Args({50, 10})
    ->Args({200, 10})
    ->Args({500, 10})
    ->Args({500, 100})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::FigureReporter reporter("allocations");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bench::Verdict verdict;
    bool measured = false;
    for (const auto& f : reporter.figures) {
        const double us = f.nanoseconds / 1000.0;
        const bool goal = f.name == "BM_SmoothedTrailFrame/500/10";
        measured = measured || goal;
        if (goal)
            std::printf("smoothed trail of 500 points at the default spacing: %.1f us a frame (goal <= 100 us), %.2f allocations a frame (goal 0)\n",
                        us, f.allocations);
        else
            std::printf("%s (points/spacing in thousandths): %.1f us a frame, %.2f allocations a frame (goal 0)\n",
                        f.name.c_str(), us, f.allocations);
        if (goal) verdict.AtMost(f.name, us, 100.0, "us");
        verdict.AtMost(f.name, f.allocations, 0.0, "allocations");
    }
    if (!measured) verdict.Missing("BM_SmoothedTrailFrame/500/10");
    verdict.Print();
    return 0;
}
