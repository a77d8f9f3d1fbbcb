// A dialogue track's mixer over a long cutscene: 100 clip inputs, 1,000 evaluated frames, each
// input's weight rising over the threshold and falling back every 10 frames (so every frame
// fires and re-arms clips). The clips set nothing, so the figure is the mixer's own: the weight
// reads, the fired-set lookups and the behaviour fetched for each firing, plus the weights the
// director writes. Goal: the 1,000 frames under 1 ms in all, no allocation.

#include <cstdio>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/FigureReporter.h"
#include "dialogue/integration/timeline/QuestStateTrack.h"
#include "engine/device/Application.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ScriptableObject.h"
#include "engine/timeline/PlayableGraph.h"
#include "engine/timeline/ScriptPlayable.h"
#include "framework/tests/counting_allocator.h"

namespace {

constexpr int kInputs = 100;
constexpr int kFrames = 1000;

void BM_MixerThousandFrames(benchmark::State& state) {
    engine::Runtime::reset();
    engine::Application::setIsPlaying(true);
    engine::PlayableGraph graph = engine::PlayableGraph::Create("bench");
    auto* clip = engine::ScriptableObject::CreateInstance<dialogue::QuestStateClip>();
    clip->template_.questName = "Bench";
    // The weights of the 20 frames of one cycle are laid out beforehand, one mixer playable per
    // frame of the cycle, so that the timed loop is the mixer's work alone: one mixer behaviour
    // (with its fired set) reads frame f from playable f % 20.
    constexpr int kCycle = 20;
    std::vector<engine::ScriptPlayable<dialogue::QuestStateMixerBehaviour>> phases;
    for (int p = 0; p < kCycle; ++p) {
        auto mixer = engine::ScriptPlayable<dialogue::QuestStateMixerBehaviour>::Create(graph, kInputs);
        for (int i = 0; i < kInputs; ++i) {
            graph.Connect(clip->CreatePlayable(graph, nullptr), 0, mixer, i);
            mixer.SetInputWeight(i, (p + i) % kCycle < kCycle / 2 ? 1.0f : 0.0f);
        }
        phases.push_back(mixer);
    }
    dialogue::QuestStateMixerBehaviour* behaviour = phases[0].GetBehaviour();
    const engine::FrameData frame;
    auto run = [&] {
        for (int f = 0; f < kFrames; ++f) behaviour->ProcessFrame(phases[static_cast<std::size_t>(f % kCycle)], frame, nullptr);
    };
    run();
    fp::testing::SetCountingAllocations(true);
    run();
    fp::testing::SetCountingAllocations(false);
    const double allocations = static_cast<double>(fp::testing::CountedAllocations());
    for (auto _ : state) {
        run();
        benchmark::ClobberMemory();
    }
    state.counters["allocations_per_1000_frames"] = allocations;
    graph.Destroy();
    engine::Runtime::reset();
}
BENCHMARK(BM_MixerThousandFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::FigureReporter reporter("allocations_per_1000_frames");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto& f : reporter.figures)
        std::printf("%s: 100 inputs over 1,000 frames %.1f us (target < 1000 us), %.0f allocations (target 0): %s\n",
                    f.name.c_str(), f.nanoseconds / 1000.0, f.allocations,
                    f.nanoseconds < 1e6 && f.allocations == 0.0 ? "met" : "not met");
    bench::Verdict verdict;
    for (const auto& f : reporter.figures) {
        verdict.Below(f.name, f.nanoseconds / 1000.0, 1000.0, "us");
        verdict.AtMost(f.name, f.allocations, 0.0, "allocations");
    }
    verdict.Print();
    return 0;
}
