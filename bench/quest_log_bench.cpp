// The quest log's lists over 1,000 quest records of the Lua Item table (a fifth of them active,
// ten groups, a few items among them). Measured: GetAllQuestsWithState (active, sorted by name)
// and GetAllGroupsAndQuests (active, sorted by group and name), each walking the whole table and
// reading every record's state again through its name. Reports the time per list beside the
// target (under 5 ms each) and the Lua field reads per record.

#include <benchmark/benchmark.h>

#include <string>

#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/quests/QuestLog.h"

namespace {

using namespace dialogue;

constexpr int kRecords = 1000;

void MakeQuests() {
    DialogueManager::Instance();  // made first: it sets the Lua tables up when it wakes
    DialogueLua::InitializeTables();
    static const char* const states[] = {"active", "unassigned", "success", "failure", "abandoned"};
    for (int i = 0; i < kRecords; ++i) {
        const std::string name = "Quest " + std::to_string(kRecords - i);
        if (i % 50 == 0) {
            DialogueLua::SetItemField(name, QuestLog::NameTitle, name);
            DialogueLua::SetItemField(name, QuestLog::IsItemTitle, true);
            continue;
        }
        QuestLog::AddQuest(name, "Find the thing number " + std::to_string(i), QuestState::Unassigned);
        QuestLog::SetQuestState(name, states[i % 5]);
        DialogueLua::SetQuestField(name, QuestLog::GroupTitle, "Group " + std::to_string(i % 10));
    }
}

template <class List>
void RunList(benchmark::State& state, List list) {
    MakeQuests();
    const std::uint64_t readsBefore = QuestLog::ListFieldReads();
    std::size_t found = 0;
    for (auto _ : state) {
        auto result = list();
        found = result.size();
        benchmark::DoNotOptimize(result);
    }
    const double reads = static_cast<double>(QuestLog::ListFieldReads() - readsBefore);
    state.counters["reads_per_record"] = reads / static_cast<double>(state.iterations()) / kRecords;
    state.counters["listed"] = static_cast<double>(found);
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.SetLabel("target: under 5 ms per list");
}

void BM_GetAllQuestsWithState(benchmark::State& state) {
    RunList(state, [] { return QuestLog::GetAllQuestsWithState(QuestState::Active); });
}
BENCHMARK(BM_GetAllQuestsWithState)->Unit(benchmark::kMillisecond);

void BM_GetAllGroupsAndQuests(benchmark::State& state) {
    RunList(state, [] { return QuestLog::GetAllGroupsAndQuests(QuestState::Active); });
}
BENCHMARK(BM_GetAllGroupsAndQuests)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
