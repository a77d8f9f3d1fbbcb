// The dialogue database in Lua. Measured: loading a 1,000-record database (250 actors, items,
// locations and variables, ten conversations of 500 entries) into fresh Lua record tables, and
// evaluating 100,000 typical link conditions (100 distinct texts) against them, with the parse
// cache of the Lua facade off and on, and, as the baseline without any cache, with every text
// made distinct so that each evaluation parses. (The interpreter may cache parses of short texts
// itself; then the facade's switch alone changes little, and the last case shows the parse cost.)
// A script of about 4 KB, longer than such a cache takes, is run with the facade's cache off and on.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "dialogue/core/database/DialogueDatabase.h"
#include "dialogue/core/database/Template.h"
#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/lua/Lua.h"

namespace {

using namespace dialogue;

constexpr int kRecords = 1000;
constexpr int kConversations = 10;
constexpr int kEntriesPerConversation = 500;
constexpr int kConditions = 100000;

std::unique_ptr<DialogueDatabase> MakeDatabase() {
    const Template t = Template::WithDefaultFields();
    auto database = std::make_unique<DialogueDatabase>("Bench");
    database->globalUserScript = "Variable[\"Loaded\"] = true";
    for (int i = 0; i < kRecords / 4; ++i) {
        const std::string n = std::to_string(i);
        database->actors.push_back(t.CreateActor(i + 1, "Actor " + n, i == 0));
        database->items.push_back(t.CreateItem(i + 1, "Item " + n));
        database->locations.push_back(t.CreateLocation(i + 1, "Location " + n));
        auto variable = t.CreateVariable(i + 1, "Variable " + n, n);
        variable->SetType(FieldType::Number);
        database->variables.push_back(variable);
    }
    auto gold = t.CreateVariable(kRecords, "Gold", "15");
    gold->SetType(FieldType::Number);
    database->variables.push_back(gold);
    for (int c = 1; c <= kConversations; ++c) {
        auto conversation = t.CreateConversation(c, "Conversation " + std::to_string(c));
        for (int e = 0; e < kEntriesPerConversation; ++e)
            conversation->dialogueEntries.push_back(t.CreateDialogueEntry(e, c, e == 0 ? "START" : "line"));
        database->conversations.push_back(std::move(conversation));
    }
    return database;
}

void LoadIntoLua(const DialogueDatabase& database) {
    DialogueLua::InitializeTables();
    DialogueLua::AddToTables(&database, {});
}

void BM_LoadDatabaseIntoLua(benchmark::State& state) {
    Lua::setUseParseCache(state.range(0) != 0);
    const auto database = MakeDatabase();
    for (auto _ : state) LoadIntoLua(*database);
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.SetLabel(state.range(0) ? "parse cache on" : "parse cache off");
}
BENCHMARK(BM_LoadDatabaseIntoLua)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Conditions as a conversation's links carry them: variable tests, record fields, entry statuses.
const std::vector<std::string>& Conditions() {
    static const std::vector<std::string> conditions = [] {
        std::vector<std::string> list;
        for (int i = 0; i < 20; ++i) {
            const std::string n = std::to_string(i);
            list.push_back("Variable[\"Gold\"] >= " + n);
            list.push_back("Actor[\"Actor_" + n + "\"].IsPlayer == false");
            list.push_back("Dialog[" + std::to_string(i % kConversations + 1) + "].SimStatus[" + n + "] ~= \"" +
                           std::string(DialogueLua::DisplayedStatus) + "\"");
            list.push_back("Variable[\"Variable_" + n + "\"] == " + n + " and (Item[\"Item_" + n + "\"].Name ~= \"\")");
            list.push_back("(Variable[\"Gold\"] > 3) or (Location[\"Location_" + n + "\"] == nil)");
        }
        return list;
    }();
    return conditions;
}

void BM_EvaluateLinkConditions(benchmark::State& state) {
    Lua::setUseParseCache(state.range(0) != 0);
    const auto database = MakeDatabase();
    LoadIntoLua(*database);
    const std::vector<std::string>& conditions = Conditions();
    int trues = 0;
    for (auto _ : state) {
        for (int i = 0; i < kConditions; ++i)
            trues += Lua::IsTrue(conditions[static_cast<std::size_t>(i) % conditions.size()]);
    }
    benchmark::DoNotOptimize(trues);
    state.SetItemsProcessed(state.iterations() * kConditions);
    state.SetLabel(state.range(0) ? "parse cache on" : "parse cache off");
}
BENCHMARK(BM_EvaluateLinkConditions)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A script longer than the interpreter caches by itself (a few kilobytes, as a global user script
// or an entry's script may be), run again and again: here only the facade's cache can help.
void BM_RunLongScript(benchmark::State& state) {
    Lua::setUseParseCache(state.range(0) != 0);
    const auto database = MakeDatabase();
    LoadIntoLua(*database);
    std::string script;
    for (int i = 0; script.size() < 4096; ++i) {
        const std::string n = std::to_string(i % 200);
        script += "if Variable[\"Variable_" + n + "\"] ~= nil then Variable[\"Gold\"] = Variable[\"Gold\"] + 1 end\n";
    }
    for (auto _ : state) benchmark::DoNotOptimize(Lua::Run(script));
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(state.range(0) ? "parse cache on" : "parse cache off");
}
BENCHMARK(BM_RunLongScript)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same conditions, each made a text of its own by a trailing comment, so that no cache can
// serve it and every evaluation parses: the baseline without any parse cache.
void BM_EvaluateLinkConditionsParsedEachTime(benchmark::State& state) {
    Lua::setUseParseCache(false);
    const auto database = MakeDatabase();
    LoadIntoLua(*database);
    const std::vector<std::string>& conditions = Conditions();
    std::vector<std::string> unique;
    unique.reserve(kConditions);
    for (int i = 0; i < kConditions; ++i)
        unique.push_back(conditions[static_cast<std::size_t>(i) % conditions.size()] + " --" + std::to_string(i));
    int trues = 0;
    long run = 0;
    for (auto _ : state) {
        // A new comment per run as well, so a second run cannot hit what the first parsed.
        state.PauseTiming();
        const std::string runNumber = std::to_string(run++);
        std::vector<std::string> texts = unique;
        for (std::string& text : texts) {
            text += '.';
            text += runNumber;
        }
        state.ResumeTiming();
        for (const std::string& text : texts) trues += Lua::IsTrue(text);
    }
    benchmark::DoNotOptimize(trues);
    state.SetItemsProcessed(state.iterations() * kConditions);
    state.SetLabel("every text parsed");
}
BENCHMARK(BM_EvaluateLinkConditionsParsedEachTime)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
