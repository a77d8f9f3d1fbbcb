// Loading and merging dialogue databases. A database of N records holds N/4 actors, items,
// locations and variables each, plus N/100 conversations (at least one) of 500 entries with two
// links each. Measured: reading the JSON file text into a database, writing it back, merging two
// such databases (half their names shared) through the database manager, and adding the
// conversations of a database one by one (which sorts their links). Each reports its fitted
// complexity over N = 100, 1,000 and 5,000; the cost should grow about linearly.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "dialogue/core/database/DatabaseManager.h"
#include "dialogue/core/database/DialogueDatabaseFile.h"
#include "dialogue/core/database/Template.h"

namespace {

using namespace dialogue;

constexpr int kEntriesPerConversation = 500;

int ConversationCount(int records) { return std::max(1, records / 100); }

// Records named "<prefix> <kind> <i>"; two databases built with the same prefix share every name.
std::unique_ptr<DialogueDatabase> MakeDatabase(int records, const std::string& prefix, int idBase) {
    const Template t = Template::WithDefaultFields();
    auto database = std::make_unique<DialogueDatabase>(prefix);
    database->globalUserScript = "Variable[\"Loaded\"] = true";
    for (int i = 0; i < records / 4; ++i) {
        const std::string n = std::to_string(i);
        database->actors.push_back(t.CreateActor(idBase + i, prefix + " actor " + n, i == 0));
        database->items.push_back(t.CreateItem(idBase + i, prefix + " item " + n));
        database->locations.push_back(t.CreateLocation(idBase + i, prefix + " location " + n));
        database->variables.push_back(t.CreateVariable(idBase + i, prefix + " variable " + n, n));
    }
    Template entryTemplate;  // entries with a handful of fields
    entryTemplate.dialogueEntryFields = {Field(FieldTitle::Title, "", FieldType::Text),
                                         Field(FieldTitle::DialogueText, "", FieldType::Text),
                                         Field(FieldTitle::Sequence, "", FieldType::Text)};
    for (int c = 0; c < ConversationCount(records); ++c) {
        const int id = idBase + c + 1;
        auto conversation = t.CreateConversation(id, prefix + " conversation " + std::to_string(c));
        for (int e = 0; e < kEntriesPerConversation; ++e) {
            auto entry = entryTemplate.CreateDialogueEntry(e, id, e == 0 ? "START" : "line");
            entry->SetActorID(idBase + e % 4);
            entry->SetDefaultDialogueText("Line " + std::to_string(e) + " of the conversation.");
            entry->conditionPriority = static_cast<ConditionPriority>(e % 5);
            entry->condition = e % 3 ? "" : "Variable[\"Gold\"] >= 10";
            for (int k = 1; k <= 2; ++k)
                entry->outgoingLinks.emplace_back(id, e, id, (e + k) % kEntriesPerConversation);
            conversation->dialogueEntries.push_back(std::move(entry));
        }
        database->conversations.push_back(std::move(conversation));
    }
    return database;
}

const std::string& DatabaseText(int records) {
    static std::map<int, std::string> texts;
    auto& text = texts[records];
    if (text.empty()) text = DialogueDatabaseFile::Serialize(*MakeDatabase(records, "Main", 0));
    return text;
}

void Report(benchmark::State& state) {
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Reading the JSON text of one database (the file's bytes) into a new database.
void BM_LoadDatabase(benchmark::State& state) {
    const std::string& text = DatabaseText(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(DialogueDatabaseFile::Parse(text, "bench.json"));
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
    Report(state);
}
BENCHMARK(BM_LoadDatabase)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Writing one database as JSON text.
void BM_SaveDatabase(benchmark::State& state) {
    const auto database = DialogueDatabaseFile::Parse(DatabaseText(static_cast<int>(state.range(0))), "bench.json");
    for (auto _ : state) benchmark::DoNotOptimize(DialogueDatabaseFile::Serialize(*database));
    Report(state);
}
BENCHMARK(BM_SaveDatabase)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Loading two databases into a fresh database manager, which also mirrors them into Lua: the
// second's records merge into the first's, half of them by a name the first already holds.
void BM_MergeDatabases(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    const auto first = MakeDatabase(records, "Main", 0);
    auto second = MakeDatabase(records / 2, "Main", 0);
    const auto extra = MakeDatabase(records / 2, "Extra", 100000);
    auto append = [](auto& into, const auto& from) { into.insert(into.end(), from.begin(), from.end()); };
    append(second->actors, extra->actors);
    append(second->items, extra->items);
    append(second->locations, extra->locations);
    append(second->variables, extra->variables);
    append(second->conversations, extra->conversations);
    for (auto _ : state) {
        DatabaseManager manager(first.get());
        manager.Add(first.get());
        manager.Add(second.get());
        benchmark::DoNotOptimize(manager.MergedDatabase()->actors.size());
    }
    Report(state);
}
BENCHMARK(BM_MergeDatabases)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

// Adding every conversation of a database through AddConversation, which gives each link its
// destination's priority and sorts it.
void BM_AddConversations(benchmark::State& state) {
    const auto source = MakeDatabase(static_cast<int>(state.range(0)), "Main", 0);
    for (auto _ : state) {
        state.PauseTiming();
        DialogueDatabase database;
        std::vector<std::shared_ptr<Conversation>> copies;
        for (const auto& c : source->conversations) copies.push_back(std::make_shared<Conversation>(*c));
        state.ResumeTiming();
        for (auto& c : copies) database.AddConversation(std::move(c));
        benchmark::DoNotOptimize(database.conversations.size());
    }
    Report(state);
}
BENCHMARK(BM_AddConversations)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
