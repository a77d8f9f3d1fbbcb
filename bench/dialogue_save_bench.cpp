// The save service on a large state: 1,000 variables, 300 quests with three entries each and
// 10,000 dialogue entries (100 conversations of 100) with their statuses saved. Measured:
// GetSaveData (goal: under 50 ms), ApplySaveData of that text (parse, reset, sandboxed run,
// status expansion; goal: under 100 ms), CheckSaveData, the level manager's check before a load
// (the same run on the reset database, the state put back; goal: under 100 ms), the text's size,
// and the frames the batched build takes at the default batch sizes (goal: no more than one per
// batch of statuses and one per piece). The last lines set each figure beside its goal and give
// the verdict those figures make.

#include <benchmark/benchmark.h>

#include "bench/DialogueBenchScene.h"
#include "bench/FigureReporter.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "dialogue/core/database/Field.h"
#include "dialogue/core/database/Template.h"
#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/quests/PersistentDataManager.h"

namespace {

using namespace dialogue;

std::unique_ptr<DialogueDatabase> LargeState() {
    const Template t = Template::WithDefaultFields();
    auto db = std::make_unique<DialogueDatabase>("Large");
    db->actors = {t.CreateActor(1, "Player", true), t.CreateActor(2, "Guard", false)};
    for (int i = 0; i < 300; ++i) {
        auto quest = t.CreateItem(i + 1, "Quest " + std::to_string(i));
        quest->SetIsItem(false);
        Field::SetValueText(quest->fields, "State", "unassigned");
        db->items.push_back(quest);
    }
    for (int c = 1; c <= 100; ++c) {
        auto conversation = t.CreateConversation(c, "Conversation " + std::to_string(c));
        conversation->SetActorID(2);
        conversation->SetConversantID(1);
        for (int e = 0; e < 100; ++e) {
            auto entry = t.CreateDialogueEntry(e, c, e == 0 ? "START" : "");
            entry->SetDefaultDialogueText("Line " + std::to_string(e));
            conversation->dialogueEntries.push_back(std::move(entry));
        }
        db->AddConversation(conversation);
    }
    return db;
}

struct Setup {
    std::unique_ptr<DialogueDatabase> db;
};

Setup Prepare() {
    SetUpDialogueBenchScene();
    DialogueManagerController* manager = DialogueManager::Instance();
    manager->includeSimStatus = true;
    DialogueLua::setIncludeSimStatus(true);
    PersistentDataManager::includeSimStatus = true;
    Setup s{LargeState()};
    manager->GetDatabaseManager()->setDefaultDatabase(s.db.get());
    DialogueManager::AddDatabase(s.db.get());
    Lua::Run(R"(
        for i = 1, 1000 do Variable["Var" .. i] = (i % 3 == 0) and ("text \"" .. i .. "\"") or i * 0.5 end
        for i = 0, 299 do
            local q = Item["Quest_" .. i]
            q.State = "active"
            for n = 1, 3 do q["Entry" .. n .. "State"] = "success" end
            q.Track = (i % 2 == 0)
        end
        for c = 1, 100 do
            local s = Dialog[c].SimStatus
            for e = 0, 99, 3 do s[e] = "Displayed" end
        end
    )");
    PersistentDataManager::recordPersistentDataOn = PersistentDataNotificationMode::NoGameObjects;
    return s;
}

void BM_GetSaveData(benchmark::State& state) {
    Setup s = Prepare();
    std::string text;
    for (auto _ : state) {
        text = PersistentDataManager::GetSaveData();
        benchmark::DoNotOptimize(text.data());
    }
    if (text.empty()) state.SkipWithError("the save failed");
    state.counters["text_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_GetSaveData)->Unit(benchmark::kMillisecond);

void BM_ApplySaveData(benchmark::State& state) {
    Setup s = Prepare();
    const std::string text = PersistentDataManager::GetSaveData();
    bool ok = true;
    for (auto _ : state) ok = PersistentDataManager::ApplySaveData(text) && ok;
    if (!ok) state.SkipWithError("the apply failed");
    state.counters["text_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ApplySaveData)->Unit(benchmark::kMillisecond);

void BM_CheckSaveData(benchmark::State& state) {
    Setup s = Prepare();
    const std::string text = PersistentDataManager::GetSaveData();
    bool ok = true;
    std::string error;
    for (auto _ : state) ok = PersistentDataManager::CheckSaveData(text, DatabaseResetMode::ReloadAll, error) && ok;
    if (!ok) state.SkipWithError(("the check refused the save: " + error).c_str());
}
BENCHMARK(BM_CheckSaveData)->Unit(benchmark::kMillisecond);

void BM_GetSaveDataAsync(benchmark::State& state) {
    Setup s = Prepare();
    int frames = 0;
    for (auto _ : state) {
        auto operation = PersistentDataManager::GetSaveDataAsync();
        frames = 0;
        while (!operation->isDone && frames < 10000) {
            engine::Runtime::step();
            ++frames;
        }
        if (operation->failed) state.SkipWithError("the batched save failed");
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_GetSaveDataAsync)->Unit(benchmark::kMillisecond);

// 10,000 statuses at 100 a frame, and a frame for each of the six other steps and the record.
constexpr double kFramesGoal = 10000.0 / 100.0 + 7.0;

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::FigureReporter reporter("frames");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const std::map<std::string, double> goalsMs = {
        {"BM_GetSaveData", 50.0}, {"BM_ApplySaveData", 100.0}, {"BM_CheckSaveData", 100.0}};
    bench::Verdict verdict;
    int measured = 0;
    for (const auto& f : reporter.figures) {
        ++measured;
        if (const auto goal = goalsMs.find(f.name); goal != goalsMs.end()) {
            const double ms = f.nanoseconds / 1e6;
            const bool ok = ms < goal->second;
            verdict.Below(f.name, ms, goal->second, "ms");
            std::printf("%s: %.2f ms (goal < %.0f ms): %s\n", f.name.c_str(), ms, goal->second, ok ? "met" : "not met");
        } else if (f.name == "BM_GetSaveDataAsync") {
            const bool ok = f.allocations >= 0 && f.allocations <= kFramesGoal;
            if (f.allocations >= 0)
                verdict.AtMost(f.name, f.allocations, kFramesGoal, "frames");
            else
                verdict.Missing(f.name + " frames");
            std::printf("%s: %.0f frames, %.2f ms (goal <= %.0f frames): %s\n", f.name.c_str(), f.allocations,
                        f.nanoseconds / 1e6, kFramesGoal, ok ? "met" : "not met");
        }
    }
    // A run that failed or was filtered out proves nothing.
    if (measured < 4) verdict.Missing(std::to_string(4 - measured) + " of the 4 figures");
    verdict.Print();
    return 0;
}
