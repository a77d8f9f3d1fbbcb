// The sequencer. Measured: parsing a 1,000-command sequence text (per command: the time / 1000);
// the frame's work of 10 sequencers holding 100 queued commands each, none of them due (each
// sequencer's Update walks its queue); the same for 10 idle sequencers; and the heap allocations
// of that work (counted by the global allocator; both should be 0). The engine's own frame is left
// out: its cost is the same with or without sequencers.

#include <benchmark/benchmark.h>

#include "bench/DialogueBenchScene.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/manager/DialogueTime.h"
#include "dialogue/sequencer/SequenceParser.h"
#include "dialogue/sequencer/Sequencer.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// The counting allocator hands out malloc'd memory, so free is its match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace dialogue;

std::string LongSequence() {
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += "AnimatorPlay(Wave" + std::to_string(i) + ", speaker, 0.2)@" + std::to_string(i % 7) + ".5; ";
    return text;
}

void BM_ParseThousandCommands(benchmark::State& state) {
    engine::Debug::setConsoleEnabled(false);
    const std::string text = LongSequence();
    SequenceParser parser;
    for (auto _ : state) benchmark::DoNotOptimize(parser.Parse(text));
    state.counters["per_command_ns"] =
        benchmark::Counter(1000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ParseThousandCommands)->Unit(benchmark::kMicrosecond);

void RunFrames(benchmark::State& state, const std::string& queued) {
    SetUpDialogueBenchScene();
    std::vector<Sequencer*> sequencers;
    for (int s = 0; s < 10; ++s) {
        sequencers.push_back(DialogueManager::Instance()->CreateSequencer());
        if (!queued.empty()) sequencers.back()->PlaySequence(queued);
    }
    engine::Runtime::step(2);
    long frameAllocations = 0;
    for (auto _ : state) {
        const long before = allocations.load();
        for (Sequencer* s : sequencers) s->Update();
        frameAllocations = allocations.load() - before;
    }
    state.counters["allocations_per_frame"] = static_cast<double>(frameAllocations);
}

void BM_FrameOfTenBusySequencers(benchmark::State& state) {
    std::string queued;
    for (int i = 0; i < 100; ++i) queued += "Delay(1)@Message(Never" + std::to_string(i) + "); ";
    RunFrames(state, queued);
}
BENCHMARK(BM_FrameOfTenBusySequencers)->Unit(benchmark::kMicrosecond);

void BM_FrameOfTenIdleSequencers(benchmark::State& state) { RunFrames(state, ""); }
BENCHMARK(BM_FrameOfTenIdleSequencers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
