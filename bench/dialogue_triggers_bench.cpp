// Scene components that poll or bark. Measured: 500 condition observers checking every second
// over 60 simulated seconds (target: under 2 ms of work per simulated second: the figure
// ms_per_sim_second less that of 500 plain objects, which is the frame loop's own), and one bark of a bark trigger from a 20-line conversation, with its
// lines cached (target: under 50 us) and uncached.

#include <benchmark/benchmark.h>

#include "bench/BarkBench.h"
#include "bench/DialogueBenchScene.h"

#include <chrono>
#include <memory>
#include <string>

#include "dialogue/core/database/DialogueEntry.h"
#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/quests/BarkTrigger.h"
#include "dialogue/quests/ConditionObserver.h"
#include "engine/core/Transform.h"

namespace {

using namespace dialogue;
using bench::BenchBarkUI;

// 500 objects over 60 simulated seconds, with an observer each or with nothing: the difference
// is the observers' own work (their checks and their waits in the coroutine scheduler).
void RunFiveHundred(benchmark::State& state, bool observers) {
    SetUpDialogueBenchScene();
    engine::Runtime::step();
    for (int i = 0; i < 500; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Observer " + std::to_string(i));
        if (!observers) continue;
        auto* observer = go->AddComponent<ConditionObserver>();
        observer->condition.luaConditions = {"Variable['Alarm'] == true"};
        observer->luaCode = "Variable['Raised'] = true";
    }
    engine::Runtime::step();
    double wallMs = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        engine::Runtime::runFor(60.0f);
        wallMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    }
    state.counters["ms_per_sim_second"] = wallMs / (static_cast<double>(state.iterations()) * 60.0);
}

void BM_FiveHundredObservers(benchmark::State& state) {
    RunFiveHundred(state, true);
    state.counters["target_ms"] = 2;
}
BENCHMARK(BM_FiveHundredObservers)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FiveHundredPlainObjects(benchmark::State& state) { RunFiveHundred(state, false); }
BENCHMARK(BM_FiveHundredPlainObjects)->Unit(benchmark::kMillisecond)->Iterations(3);

void BarkBench(benchmark::State& state, bool cached) {
    SetUpDialogueBenchScene();
    auto db = bench::TwentyLines();
    // Conditions to evaluate: what caching saves.
    for (auto& entry : db->GetConversation("Barks")->dialogueEntries)
        if (entry->id > 0) entry->condition = "Variable['Alarm'] ~= true";
    DialogueManager::AddDatabase(db.get());
    engine::Transform* guard = engine::GameObject::Create("Guard")->transform();
    auto* ui = guard->gameObject()->AddComponent<BenchBarkUI>();
    auto* trigger = guard->gameObject()->AddComponent<BarkTrigger>();
    trigger->conversation = "Barks";
    trigger->cacheBarkLines = cached;
    trigger->barkHistory = std::make_shared<BarkHistory>(BarkOrder::Sequential);
    engine::Runtime::step();
    for (auto _ : state) {
        trigger->OnUse();
        state.PauseTiming();
        engine::Runtime::step();
        state.ResumeTiming();
    }
    state.counters["lines_shown"] = static_cast<double>(ui->shown);
}

void BM_CachedBark(benchmark::State& state) {
    BarkBench(state, true);
    state.counters["target_us"] = 50;
}
BENCHMARK(BM_CachedBark)->Unit(benchmark::kMicrosecond);

void BM_UncachedBark(benchmark::State& state) { BarkBench(state, false); }
BENCHMARK(BM_UncachedBark)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
