// Conversations. Measured: building the state of an entry with 20 conditioned links (each
// condition a comparison against a Lua variable; half of them true), and a 50-line NPC
// conversation stepped to its end with its default sequences (frames and simulated seconds are
// reported; each line lasts the 2 s minimum).

#include <benchmark/benchmark.h>

#include "bench/DialogueBenchScene.h"

#include <memory>
#include <string>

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

}  // namespace

BENCHMARK_MAIN();
