// Conversations. Measured: building the state of an entry with 20 conditioned links (each
// condition a comparison against a Lua variable; half of them true), and a 50-line NPC
// conversation stepped to its end with its default sequences (frames and simulated seconds are
// reported; each line lasts the 2 s minimum).
// Then, against their goals, each the median of several runs: the state of a 50-link menu in a
// 10,000-entry conversation (goal under 0.1 ms), of a hub of 9,999 links (under 20 ms), and the
// markup of a 1 MiB line (under 0.1 s). The verdict follows from those figures.

#include <benchmark/benchmark.h>

#include "bench/DialogueBenchScene.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogue/core/conversation/FormattedText.h"

#include "dialogue/core/conversation/ConversationController.h"
#include "dialogue/core/database/Template.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/manager/DialogueTime.h"
#include "dialogue/sequencer/Sequencer.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"

namespace {

using namespace dialogue;

struct Built {
    std::unique_ptr<DialogueDatabase> db = std::make_unique<DialogueDatabase>("Bench");
    DialogueEntry* start = nullptr;
};

// A start entry with `links` NPC answers; `chain` makes them a line of lines instead.
Built Build(int links, bool chain) {
    const Template t = Template::WithDefaultFields();
    Built b;
    b.db->actors = {t.CreateActor(1, "Player", true), t.CreateActor(2, "NPC", false)};
    auto c = t.CreateConversation(1, "Bench");
    c->SetActorID(1);
    c->SetConversantID(2);
    for (int i = 0; i <= links; ++i) {
        auto e = t.CreateDialogueEntry(i, 1, i == 0 ? "START" : "");
        e->SetActorID(i == 0 ? 1 : 2);
        e->SetConversantID(i == 0 ? 2 : 1);
        e->SetDefaultDialogueText(i == 0 ? "" : "Line number " + std::to_string(i) + " of the benchmark.");
        if (!chain && i > 0) e->condition = "Variable['Level'] >= " + std::to_string(i % 2 ? 1 : 99);
        c->dialogueEntries.push_back(std::move(e));
    }
    for (int i = 1; i <= links; ++i) {
        DialogueEntry* from = c->dialogueEntries[chain ? i - 1 : 0].get();
        from->outgoingLinks.emplace_back(1, from->id, 1, i);
    }
    b.start = c->dialogueEntries[0].get();
    b.db->AddConversation(c);
    return b;
}

void BM_StateWithTwentyConditionedLinks(benchmark::State& state) {
    SetUpDialogueBenchScene();
    Built b = Build(20, false);
    DialogueManager::AddDatabase(b.db.get());
    Lua::Run("Variable['Level'] = 5");
    ConversationModel model(DialogueManager::MergedDatabase(), "Bench", nullptr, nullptr, false, {});
    for (auto _ : state) benchmark::DoNotOptimize(model.GetState(b.start));
}
BENCHMARK(BM_StateWithTwentyConditionedLinks)->Unit(benchmark::kMicrosecond);

void BM_FiftyLineConversation(benchmark::State& state) {
    long frames = 0;
    float seconds = 0.0f;
    for (auto _ : state) {
        state.PauseTiming();
        SetUpDialogueBenchScene();
        Built b = Build(50, true);
        DialogueManagerController* manager = DialogueManager::Instance();
        manager->AddDatabase(b.db.get());
        state.ResumeTiming();
        auto* view = manager->gameObject()->AddComponent<ConversationView>();
        view->Initialize(nullptr, manager->CreateSequencer(), manager->displaySettings, {});
        bool done = false;
        ConversationController controller(
            std::make_unique<ConversationModel>(manager->MergedDatabase(), "Bench", nullptr, nullptr, false,
                                                EntryValidityCallback()),
            view, true, [&](ConversationController&) { done = true; });
        float now = 0.0f;
        frames = 0;
        while (!done && frames < 100000) {
            now += 1.0f / 30.0f;
            DialogueTime::setTime(now);
            engine::Runtime::step();
            ++frames;
        }
        seconds = now;
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["simulated_s"] = seconds;
}
BENCHMARK(BM_FiftyLineConversation)->Unit(benchmark::kMillisecond);

// A conversation of `entries` entries whose start links to `links` player answers spread over it.
Built BuildMenu(int entries, int links) {
    const Template t = Template::WithDefaultFields();
    Built b;
    b.db->actors = {t.CreateActor(1, "Player", true), t.CreateActor(2, "NPC", false)};
    auto c = t.CreateConversation(1, "Menu");
    c->SetActorID(1);
    c->SetConversantID(2);
    for (int i = 0; i < entries; ++i) {
        auto e = t.CreateDialogueEntry(i, 1, i == 0 ? "START" : "");
        e->SetActorID(i == 0 ? 2 : 1);
        e->SetConversantID(i == 0 ? 1 : 2);
        e->SetDefaultDialogueText(i == 0 ? "Choose." : "Answer " + std::to_string(i));
        c->dialogueEntries.push_back(std::move(e));
    }
    const int step = std::max(1, (entries - 1) / links);
    DialogueEntry* start = c->dialogueEntries[0].get();
    for (int k = 0; k < links; ++k) start->outgoingLinks.emplace_back(1, 0, 1, entries - 1 - k * step);
    b.start = start;
    b.db->AddConversation(c);
    return b;
}

double MedianSeconds(int runs, const std::function<void()>& run) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto begin = std::chrono::steady_clock::now();
        run();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double MenuStateSeconds(int entries, int links, int runs) {
    SetUpDialogueBenchScene();
    Built b = BuildMenu(entries, links);
    DialogueManager::AddDatabase(b.db.get());
    ConversationModel model(DialogueManager::MergedDatabase(), "Menu", nullptr, nullptr, false, {});
    model.GetState(b.start);  // the first lookups build the index, as a game's first line would
    return MedianSeconds(runs, [&] { benchmark::DoNotOptimize(model.GetState(b.start)); });
}

double LongLineSeconds(std::size_t bytes, int runs) {
    std::string line;
    while (line.size() < bytes) line += "Voil\xc3\xa0 [em1]une[/em1] ligne tr\xc3\xa8s longue | ";
    return MedianSeconds(runs, [&] { benchmark::DoNotOptimize(FormattedText::Parse(line, EmphasisSettings{})); });
}

bool Report(const char* what, double seconds, double goal, double scale, const char* unit) {
    const bool met = seconds < goal;
    std::printf("%s: %.4f %s (goal under %.4g %s): %s\n", what, seconds * scale, unit, goal * scale, unit,
                met ? "met" : "not met");
    return met;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    engine::LogCapture quiet;
    bool met = Report("50-link menu in a 10,000-entry conversation", MenuStateSeconds(10000, 50, 201), 1e-4, 1e3, "ms");
    met = Report("hub of 9,999 links", MenuStateSeconds(10000, 9999, 11), 20e-3, 1e3, "ms") && met;
    met = Report("markup of a 1 MiB line", LongLineSeconds(std::size_t{1} << 20, 5), 0.1, 1.0, "s") && met;
    std::printf("verdict: %s\n", met ? "goals met" : "goals not met");
    return 0;
}
