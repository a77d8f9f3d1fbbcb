// The dialogue manager. Measured: a bark from a 20-line conversation, from the call to the line
// on the bark UI (the bark runs to its first wait inside the call); and a conversation start of
// the fixture database's "Greeting" with a test UI, up to its first line shown.

#include <benchmark/benchmark.h>

#include "bench/BarkBench.h"
#include "bench/DialogueBenchScene.h"

#include <filesystem>
#include <memory>
#include <string>

#include "dialogue/core/database/DialogueDatabaseFile.h"
#include "dialogue/core/tests/TestDialogueUI.h"

namespace {

using namespace dialogue;
using bench::BenchBarkUI;
using bench::TwentyLines;

void BM_BarkFromTwentyLines(benchmark::State& state) {
    SetUpDialogueBenchScene();
    auto db = TwentyLines();
    DialogueManager::AddDatabase(db.get());
    engine::Transform* guard = engine::GameObject::Create("Guard")->transform();
    auto* ui = guard->gameObject()->AddComponent<BenchBarkUI>();
    auto history = std::make_shared<BarkHistory>(BarkOrder::Sequential);
    for (auto _ : state) {
        DialogueManager::Bark("Barks", guard, history);
        state.PauseTiming();
        engine::Runtime::step();  // the sequence ends and the bark's coroutine with it
        state.ResumeTiming();
    }
    state.counters["lines_shown"] = static_cast<double>(ui->shown);
}
BENCHMARK(BM_BarkFromTwentyLines)->Unit(benchmark::kMicrosecond);

void BM_ConversationStart(benchmark::State& state) {
    SetUpDialogueBenchScene();
    auto db = DialogueDatabaseFile::Load(std::filesystem::path(DIALOGUE_BENCH_DATA_DIR) / "fixture_database.json");
    if (!db) {
        state.SkipWithError("fixture database missing");
        return;
    }
    DialogueManager::AddDatabase(db.get());
    auto* ui = engine::GameObject::Create("UI")->AddComponent<testing::TestDialogueUI>();
    DialogueManager::setDialogueUI(ui);
    engine::Transform* player = engine::GameObject::Create("Player")->transform();
    engine::Transform* guard = engine::GameObject::Create("Guard")->transform();
    for (auto _ : state) {
        DialogueManager::StartConversation("Greeting", player, guard);
        state.PauseTiming();
        DialogueManager::StopConversation();
        engine::Runtime::step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ConversationStart)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
