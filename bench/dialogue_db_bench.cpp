// Loading and merging dialogue databases. A database of N records holds N/4 actors, items,
// locations and variables each, plus N/100 conversations (at least one) of 500 entries with two
// links each. Measured: loading database files of 1, 10 and 50 MB (reading, parsing and making
// the records; goal 150 MB/s each), writing a database back, merging two such databases (half
// their names shared) through the database manager at 1,000, 5,000 and 20,000 records (goal:
// the cost per record at 20,000 at most 1.3 times that at 1,000; each size run five times,
// interleaved with the others, its median taken), reading the same records without merging them
// (for comparison), and adding the conversations of a database one by one (which sorts their
// links).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/FigureReporter.h"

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

void Report(benchmark::State& state) { state.SetItemsProcessed(state.iterations() * state.range(0)); }

constexpr double kLoadGoalMBps = 150.0;
constexpr double kLinearGoal = 1.3;
constexpr int kRepetitions = 5;

// A database file of about `megabytes` MB, written once into the temporary folder.
struct DatabaseFile {
    std::filesystem::path path;
    double megabytes = 0;
};

const DatabaseFile& FileOfSize(int megabytes) {
    static std::map<int, DatabaseFile> files;
    DatabaseFile& file = files[megabytes];
    if (file.path.empty()) {
        const double bytesPerRecord = static_cast<double>(DatabaseText(1000).size()) / 1000.0;
        const int records = static_cast<int>(megabytes * 1e6 / bytesPerRecord);
        const std::string text = DialogueDatabaseFile::Serialize(*MakeDatabase(records, "Main", 0));
        file.path = std::filesystem::temp_directory_path() /
                    ("dialogue_db_bench_" + std::to_string(getpid()) + "_" + std::to_string(megabytes) + ".json");
        std::ofstream(file.path, std::ios::binary) << text;
        file.megabytes = static_cast<double>(text.size()) / 1e6;
    }
    return file;
}

void RemoveFiles() {
    for (int megabytes : {1, 10, 50})
        std::filesystem::remove(std::filesystem::temp_directory_path() /
                                ("dialogue_db_bench_" + std::to_string(getpid()) + "_" +
                                 std::to_string(megabytes) + ".json"));
}

// Loading a database file: reading its bytes, parsing them and making the records.
void BM_LoadDatabaseFile(benchmark::State& state) {
    const DatabaseFile& file = FileOfSize(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(DialogueDatabaseFile::Load(file.path));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.megabytes * 1e6));
    state.counters["MB"] = file.megabytes;
}
BENCHMARK(BM_LoadDatabaseFile)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

// Writing one database as JSON text.
void BM_SaveDatabase(benchmark::State& state) {
    const auto database = DialogueDatabaseFile::Parse(DatabaseText(static_cast<int>(state.range(0))), "bench.json");
    for (auto _ : state) benchmark::DoNotOptimize(DialogueDatabaseFile::Serialize(*database));
    Report(state);
}
BENCHMARK(BM_SaveDatabase)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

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
// Repeated, the sizes' runs interleaved, so that a machine busy with other work weighs on every
// size alike; each size's figure is the median of its runs.
BENCHMARK(BM_MergeDatabases)->Arg(1000)->Arg(5000)->Arg(20000)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);

// For comparison, no goal: reading what the merge reads of the same databases (every field of
// every record and every entry's id) and nothing more. Once the records outgrow the caches this
// alone costs more per record, which bounds how flat the merge itself can be.
template <class T>
std::size_t ReadFields(const std::vector<std::shared_ptr<T>>& records) {
    std::size_t sum = 0;
    for (const auto& record : records)
        for (const Field& field : record->fields)
            sum += field.title.size() + (field.value && !field.value->empty() ? 1 + static_cast<unsigned char>((*field.value)[0]) : 0);
    return sum;
}

std::size_t ReadDatabase(const DialogueDatabase& database) {
    std::size_t sum = ReadFields(database.actors) + ReadFields(database.items) + ReadFields(database.locations) +
                      ReadFields(database.variables) + ReadFields(database.conversations);
    for (const auto& conversation : database.conversations)
        for (const auto& entry : conversation->dialogueEntries) sum += static_cast<std::size_t>(entry->id);
    return sum;
}

void BM_ReadRecords(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    const auto first = MakeDatabase(records, "Main", 0);
    const auto second = MakeDatabase(records / 2, "Main", 0);
    const auto extra = MakeDatabase(records / 2, "Extra", 100000);
    for (auto _ : state) benchmark::DoNotOptimize(ReadDatabase(*first) + ReadDatabase(*second) + ReadDatabase(*extra));
    Report(state);
}
BENCHMARK(BM_ReadRecords)->Arg(1000)->Arg(20000)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);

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
BENCHMARK(BM_AddConversations)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

const bench::FigureReporter::Figure* FigureOf(const bench::FigureReporter& reporter, const std::string& name) {
    for (const auto& figure : reporter.figures)
        if (figure.name == name) return &figure;
    return nullptr;
}

// The median time of a repeated benchmark's runs in nanoseconds; 0 when it did not run.
double MedianOf(const bench::FigureReporter& reporter, const std::string& name) {
    const std::string repeated = name + "/repeats:" + std::to_string(kRepetitions);
    std::vector<double> times;
    for (const auto& figure : reporter.figures)
        if (figure.name == repeated) times.push_back(figure.nanoseconds);
    if (times.empty()) return 0;
    std::sort(times.begin(), times.end());
    const std::size_t middle = times.size() / 2;
    return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Repetitions of different sizes run interleaved unless the command line says otherwise.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    bench::FigureReporter reporter("");
    if (!bench::RunBenchmarks(count, args.data(), reporter)) return 1;

    bench::Verdict verdict;
    for (int megabytes : {1, 10, 50}) {
        const std::string name = "BM_LoadDatabaseFile/" + std::to_string(megabytes);
        if (const auto* figure = FigureOf(reporter, name)) {
            const double mbps = FileOfSize(megabytes).megabytes / (figure->nanoseconds / 1e9);
            std::printf("%s: %.1f MB/s (goal >= %.0f MB/s)\n", name.c_str(), mbps, kLoadGoalMBps);
            verdict.AtLeast(name, mbps, kLoadGoalMBps, "MB/s");
        } else {
            verdict.Missing(name);
        }
    }
    double perRecord1k = 0;
    for (int records : {1000, 5000, 20000}) {
        const std::string name = "BM_MergeDatabases/" + std::to_string(records);
        const double nanoseconds = MedianOf(reporter, name);
        if (nanoseconds <= 0) {
            verdict.Missing(name);
            continue;
        }
        const double perRecord = nanoseconds / 1e3 / records;
        std::printf("%s: %.3f us per record (median of its runs)\n", name.c_str(), perRecord);
        if (records == 1000) perRecord1k = perRecord;
        if (records == 20000 && perRecord1k > 0) {
            std::printf("merging, per record at 20k / at 1k: %.2f (goal <= %.1f)\n", perRecord / perRecord1k,
                        kLinearGoal);
            verdict.AtMost("merging per record at 20k / at 1k", perRecord / perRecord1k, kLinearGoal, "x");
        }
    }
    const double read1k = MedianOf(reporter, "BM_ReadRecords/1000") / 1000;
    const double read20k = MedianOf(reporter, "BM_ReadRecords/20000") / 20000;
    if (read1k > 0 && read20k > 0)
        std::printf("reading the records alone, per record at 20k / at 1k: %.2f (%.3f / %.3f us; no goal)\n",
                    read20k / read1k, read20k / 1e3, read1k / 1e3);
    RemoveFiles();
    verdict.Print();
    return 0;
}
