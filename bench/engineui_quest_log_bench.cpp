// The engine-UI quest log window. Measured: the rebuild after one quest of 200 (10 groups of 20,
// each quest with two entries) has left the active list: the window's ShowQuests, which reads the
// list and every quest's texts from the quest table and then rebuilds its table of rows, reusing
// the row of every quest whose heading is unchanged. The table sits under no canvas, so no
// layout is counted. The target is under 5 ms a rebuild in a release build, with no new copy of
// a template and the one row destroyed; the summary prints ours beside it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "bench/FigureReporter.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/quests/QuestLog.h"
#include "dialogue/ui/engineui/UnityUIQuestLogWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace dialogue;

constexpr int Quests = 200;
constexpr int Groups = 10;
constexpr double TargetMilliseconds = 5.0;

std::string QuestName(int i) { return "Quest " + std::to_string(i); }

engine::GameObject* Child(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<engine::RectTransform>();
    go->transform()->SetParent(parent->transform(), false);
    return go;
}
engine::Text* TextUnder(const std::string& name, engine::GameObject* parent) {
    return Child(name, parent)->AddComponent<engine::Text>();
}
engine::Button* ButtonUnder(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* go = Child(name, parent);
    go->AddComponent<engine::Image>();
    TextUnder("Text", go)->setText(name);
    return go->AddComponent<engine::Button>();
}

struct Stage {
    UnityUIQuestLogWindow* window = nullptr;
};

Stage Prepare() {
    engine::Runtime::reset();
    engine::Debug::setConsoleEnabled(false);
    DialogueManager::Instance();
    engine::Runtime::step();
    std::string lua;
    for (int i = 0; i < Quests; ++i) {
        const std::string name = QuestName(i);
        lua += "Item['Quest_" + std::to_string(i) + "'] = { Name = '" + name + "', Group = 'Group " +
               std::to_string(i % Groups) + "', State = 'active', Description = 'What to do about " + name +
               ".', Trackable = true, Abandonable = true, Entry_Count = 2, Entry_1 = 'First step', Entry_1_State = "
               "'active', Entry_2 = 'Second step', Entry_2_State = 'unassigned' }\n";
    }
    Lua::Run(lua);
    engine::GameObject* go = engine::GameObject::Create("Quest Log Window");
    go->SetActive(false);
    Stage stage;
    stage.window = go->AddComponent<UnityUIQuestLogWindow>();
    UnityUIQuestLogWindow* w = stage.window;
    w->useGroups = true;
    w->pauseWhileOpen = false;
    w->unlockCursorWhileOpen = false;
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    panel->AddComponent<engine::RectTransform>();
    w->mainPanel = engine::Ref<engine::Graphic>(panel->AddComponent<engine::Image>());
    w->questTable = engine::Ref(Child("Table", panel)->GetComponent<engine::RectTransform>());
    engine::GameObject* group = Child("Group Template", panel);
    auto* groupTemplate = group->AddComponent<UnityUIQuestGroupTemplate>();
    groupTemplate->heading = engine::Ref(TextUnder("Heading", group));
    w->questGroupTemplate = engine::Ref(groupTemplate);
    engine::GameObject* quest = Child("Quest Template", panel);
    auto* questTemplate = quest->AddComponent<UnityUIQuestTemplate>();
    questTemplate->heading = engine::Ref(ButtonUnder("Heading", quest));
    questTemplate->description = engine::Ref(TextUnder("Description", quest));
    questTemplate->entryDescription = engine::Ref(TextUnder("Entry", quest));
    questTemplate->trackButton = engine::Ref(ButtonUnder("Track", quest));
    questTemplate->abandonButton = engine::Ref(ButtonUnder("Abandon", quest));
    w->questTemplate = engine::Ref(questTemplate);
    go->SetActive(true);
    engine::Runtime::step();
    w->Open();
    engine::Runtime::step(2);
    w->setSelectedQuest(QuestName(7));  // one row expanded, as a player leaves it
    w->ShowQuests(QuestState::Active);
    engine::Runtime::step();
    return stage;
}

std::set<int> RowIds(const UnityUIQuestLogWindow& w) {
    std::set<int> ids;
    for (const auto& g : w.groupInstances()) ids.insert(g->gameObject()->GetInstanceID());
    for (const auto& q : w.questInstances()) ids.insert(q->gameObject()->GetInstanceID());
    return ids;
}

// The quest leaves the list; the list is then timed: ShowQuests reads it and rebuilds the table.
double TimedRebuild(Stage& stage, int quest, int& made, int& destroyed) {
    const std::set<int> before = RowIds(*stage.window);
    QuestLog::SetQuestState(QuestName(quest), QuestState::Success);
    const auto start = std::chrono::steady_clock::now();
    stage.window->ShowQuests(QuestState::Active);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const std::set<int> after = RowIds(*stage.window);
    made = static_cast<int>(std::count_if(after.begin(), after.end(), [&](int id) { return !before.count(id); }));
    destroyed = static_cast<int>(std::count_if(before.begin(), before.end(), [&](int id) { return !after.count(id); }));
    return ms;
}

void Restore(Stage& stage, int quest) {
    QuestLog::SetQuestState(QuestName(quest), QuestState::Active);
    stage.window->ShowQuests(QuestState::Active);
    engine::Runtime::step();  // the destroyed rows go at the end of the frame
}

void BM_RebuildAfterOneQuestLeaves200(benchmark::State& state) {
    Stage stage = Prepare();
    int quest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int q = (quest++ * 37 + 11) % Quests;
        QuestLog::SetQuestState(QuestName(q), QuestState::Success);
        state.ResumeTiming();
        stage.window->ShowQuests(QuestState::Active);
        state.PauseTiming();
        Restore(stage, q);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RebuildAfterOneQuestLeaves200)->Unit(benchmark::kMillisecond);

// Twenty rebuilds, each after another quest has left: the best time, and the copies made and
// rows destroyed by the worst of them.
void Summary() {
    Stage stage = Prepare();
    double best = 1e30;
    int mostMade = 0, mostDestroyed = 0, leastDestroyed = 1 << 30;
    for (int run = 0; run < 20; ++run) {
        const int quest = (run * 37 + 11) % Quests;
        int made = 0, destroyed = 0;
        best = std::min(best, TimedRebuild(stage, quest, made, destroyed));
        mostMade = std::max(mostMade, made);
        mostDestroyed = std::max(mostDestroyed, destroyed);
        leastDestroyed = std::min(leastDestroyed, destroyed);
        Restore(stage, quest);
    }
    const bool met = best < TargetMilliseconds && mostMade == 0 && mostDestroyed == 1 && leastDestroyed == 1;
    std::printf(
        "quest log rebuild, %d quests in %d groups, one leaves the active list: ours %.3f ms, %d new copies, %d "
        "destroyed; target under %.0f ms, no new copy, one destroyed: %s\n",
        Quests, Groups, best, mostMade, mostDestroyed, TargetMilliseconds, met ? "met" : "not met");
    bench::Verdict verdict;
    verdict.Below("quest log rebuild", best, TargetMilliseconds, "ms");
    verdict.AtMost("new copies", mostMade, 0, "copies");
    verdict.AtLeast("fewest rows destroyed", leastDestroyed, 1, "rows");
    verdict.AtMost("most rows destroyed", mostDestroyed, 1, "rows");
    verdict.Print();
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Summary();
    return 0;
}
