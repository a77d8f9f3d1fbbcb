// Reading generated articy:draft 2.4 exports of 20,000 and 40,000 dialogue fragments into the
// import model (parse, records, conversion), and the whole import into a database. Every fragment
// has two pins, a connection to the next, a speaker and features whose enumeration value and
// named reference are resolved by name; entities have preview images. The whole import is timed
// for one dialogue holding every fragment and for dialogues of ten fragments each, whose output
// pins are reached by their last fragment (connected) or by nothing (unconnected: the open output
// entries are removed at the end). The look-ups are indexed once per conversion and the open
// entries removed in one sweep, so the time should grow with the size of the export and no faster.
// Each round times the two sizes one after the other in processor time; the fastest of eleven
// rounds stands for each. Goal: each import of 40,000 fragments within 2.2 times the time of 20,000.
// Also measured: the peak memory of importing a 50 MB export from its file into a database file,
// as dbimport does, in a child process (goal: under 10 times the export's size).

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bench/ChildFigure.h"
#include "bench/FigureReporter.h"
#include "dialogue/core/database/DialogueDatabase.h"
#include "dialogue/core/database/DialogueDatabaseFile.h"
#include "dialogue/core/database/EncodingType.h"
#include "dialogue/import/articy/Articy24Loader.h"
#include "dialogue/import/articy/ArticyImport.h"
#include "dialogue/import/articy/ArticyModel.h"
#include "engine/core/Object.h"
#include "engine/log/Debug.h"

namespace {

constexpr double kTimeGoal = 2.2;
constexpr double kMemoryGoal = 10.0;

std::string Numbered(std::string_view prefix, int number) {
    std::string text(prefix);
    text += std::to_string(number);
    return text;
}

void Append(std::string& xml, std::initializer_list<std::string_view> pieces) {
    for (std::string_view piece : pieces) xml.append(piece);
}

enum class Outputs { OneDialogue, Connected, Unconnected };
constexpr const char* kOutputNames[] = {"one dialogue", "outputs connected", "outputs unconnected"};

// `fragments` in one dialogue, or in dialogues of ten whose outputs are connected or not.
std::string GeneratedExport(int fragments, Outputs outputs = Outputs::OneDialogue) {
    const int entities = 200;
    const int perDialogue = outputs == Outputs::OneDialogue ? fragments : 10;
    std::string xml;
    Append(xml,
           {"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Export ",
            "xmlns=\"http://maker.example/schemas/articydraft/2.4/XmlContentExport_FullProject.xsd\" ",
            "CreatorTool=\"Bench\" CreatorVersion=\"1\" CreatedOn=\"2015-01-02T03:04:05\">\n<Content>\n",
            "<Project Name=\"Bench\"/>\n<EnumerationPropertyDefinition><TechnicalName>Mood</TechnicalName><Values>"});
    for (int v = 0; v < 8; ++v) {
        const std::string value = std::to_string(v);
        Append(xml, {"<EnumValue Value=\"", value, "\" DisplayName=\"Mood ", value, "\"/>"});
    }
    xml += "</Values></EnumerationPropertyDefinition>\n";
    for (int e = 0; e < entities; ++e) {
        const std::string id = Numbered("e", e);
        Append(xml, {"<Asset Id=\"a", id, "\"><OriginalSource>", id, ".psd</OriginalSource><AssetFilename>", id,
                     ".png</AssetFilename></Asset>\n<Entity Id=\"", id,
                     "\"><DisplayName><LocalizedString Language=\"\">Actor ", id,
                     "</LocalizedString></DisplayName><PreviewImage AssetId=\"a", id, "\"/></Entity>\n"});
    }
    std::string nodes = "<Node Id=\"root\" Type=\"Project\">";
    for (int first = 0; first < fragments; first += perDialogue) {
        const int last = std::min(fragments, first + perDialogue) - 1;
        const std::string d = Numbered("d", first);
        Append(xml, {"<Dialogue Id=\"", d, "\"><Pins><Pin Id=\"", d, "-in\" Semantic=\"Input\"/><Pin Id=\"", d,
                     "-out\" Semantic=\"Output\"/></Pins></Dialogue>\n<Connection Id=\"c", d, "\"><Source ObjectId=\"",
                     d, "\" PinId=\"", d, "-in\"/><Target ObjectId=\"", Numbered("f", first), "\" PinId=\"",
                     Numbered("f", first), "-in\"/></Connection>\n"});
        Append(nodes, {"<Node Id=\"", d, "\" Type=\"Dialogue\">"});
        for (int f = first; f <= last; ++f) {
            const std::string id = Numbered("f", f);
            const std::string speaker = Numbered("e", f % entities);
            const std::string partner = Numbered("e", (f * 7) % entities);
            const std::string number = std::to_string(f);
            const std::string mood = std::to_string(f % 8);
            Append(xml, {"<DialogueFragment Id=\"",
                         id,
                         "\"><DisplayName>Line ",
                         id,
                         "</DisplayName><Text><LocalizedString Language=\"\">Text of ",
                         id,
                         "</LocalizedString><LocalizedString Language=\"de\">Text von ",
                         id,
                         "</LocalizedString></Text><Features><Feature><Properties><Enum Name=\"Mood\">",
                         mood,
                         "</Enum><NamedReference Name=\"Partner\" TargetId=\"",
                         partner,
                         "\"/><Number Name=\"Weight\">",
                         number,
                         "</Number></Properties></Feature></Features><Pins><Pin Id=\"",
                         id,
                         "-in\" Semantic=\"Input\"/><Pin Id=\"",
                         id,
                         "-out\" Semantic=\"Output\"/></Pins><Position X=\"",
                         number,
                         "\" Y=\"1\"/><Speaker ObjectId=\"",
                         speaker,
                         "\"/></DialogueFragment>\n"});
            Append(nodes, {"<Node Id=\"", id, "\" Type=\"DialogueFragment\"/>"});
            if (f == last && outputs == Outputs::Unconnected) continue;
            const std::string to = f == last ? d : Numbered("f", f + 1);
            const std::string toPin = f == last ? d + "-out" : to + "-in";
            Append(xml, {"<Connection Id=\"c", id, "\"><Source ObjectId=\"", id, "\" PinId=\"", id,
                         "-out\"/><Target ObjectId=\"", to, "\" PinId=\"", toPin, "\"/></Connection>\n"});
        }
        nodes += "</Node>";
    }
    Append(xml, {"</Content>\n<Hierarchy>", nodes, "</Node></Hierarchy>\n</Export>\n"});
    return xml;
}

// The processor time this process spends on `work`: on a shared machine the wall clock also counts
// the time others take.
template <class Work>
double ProcessorSeconds(Work&& work) {
    timespec start{}, end{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start);
    work();
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &end);
    return static_cast<double>(end.tv_sec - start.tv_sec) + static_cast<double>(end.tv_nsec - start.tv_nsec) * 1e-9;
}

// The fastest processor time of each size, per kind of run; the sizes alternate within each
// iteration, so that both meet the same load of the machine.
struct Pair {
    double small = 1e30;
    double large = 1e30;
};
std::map<std::string, Pair>& Pairs() {
    static std::map<std::string, Pair> pairs;
    return pairs;
}

constexpr int kSmall = 20000;
constexpr int kLarge = 40000;
constexpr int kRounds = 11;

template <class Work>
void TimePair(benchmark::State& state, const std::string& kind, const std::string& small, const std::string& large,
              Work&& work) {
    Pair& pair = Pairs()[kind];
    for (auto _ : state) {
        const double a = ProcessorSeconds([&] { work(small); });
        const double b = ProcessorSeconds([&] { work(large); });
        pair.small = std::min(pair.small, a);
        pair.large = std::min(pair.large, b);
        state.SetIterationTime(a + b);
    }
    state.counters["ms_20k"] = pair.small * 1e3;
    state.counters["ms_40k"] = pair.large * 1e3;
    state.counters["ratio"] = pair.large / pair.small;
    state.counters["MB_40k"] = static_cast<double>(large.size()) / 1e6;
}

void BM_LoadModel(benchmark::State& state) {
    const dialogue::TextEncoding encoding = dialogue::EncodingTypeTools::GetEncoding(dialogue::EncodingType::UTF8);
    TimePair(state, "BM_LoadModel", GeneratedExport(kSmall), GeneratedExport(kLarge), [&](const std::string& xml) {
        const auto model = dialogue::Articy24Loader::Load(xml, encoding, true, nullptr);
        benchmark::DoNotOptimize(model->DialogueFragments.size());
    });
}
BENCHMARK(BM_LoadModel)->UseManualTime()->Iterations(kRounds)->Unit(benchmark::kMillisecond);

void BM_ImportDatabase(benchmark::State& state) {
    const auto outputs = static_cast<Outputs>(state.range(0));
    TimePair(state, std::string("BM_ImportDatabase, ") + kOutputNames[state.range(0)],
             GeneratedExport(kSmall, outputs), GeneratedExport(kLarge, outputs), [](const std::string& xml) {
                 dialogue::DialogueDatabase* database = dialogue::ArticyImport::ConvertToDatabase(xml, nullptr, nullptr);
                 benchmark::DoNotOptimize(database);
                 engine::Object::DestroyImmediate(database);
             });
}
BENCHMARK(BM_ImportDatabase)->DenseRange(0, 2)->UseManualTime()->Iterations(kRounds)->Unit(benchmark::kMillisecond);

// A figure of /proc/self/status in KiB (VmRSS, VmHWM), or -1.
long StatusKb(std::string_view field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':')
            return std::stol(line.substr(field.size() + 1));
    return -1;
}

// The peak memory, in MB, of importing the export file into a database file, measured in a child
// that first hands its free heap back and resets its high-water mark; -1 when it fails.
double ImportPeakMB(const std::filesystem::path& in, const std::filesystem::path& out) {
    return bench::InChild([&] {
        // The allocator as dbimport has it: large blocks mapped apart, free memory handed back.
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        mallopt(M_TRIM_THRESHOLD, 128 * 1024);
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = StatusKb("VmRSS");
        dialogue::DialogueDatabase* database = dialogue::ArticyImport::ConvertFileToDatabase(in, nullptr, nullptr);
        if (!database) return -1.0;
        dialogue::DialogueDatabaseFile::Save(*database, out);
        engine::Object::DestroyImmediate(database);
        return static_cast<double>(StatusKb("VmHWM") - before) * 1024.0 / 1e6;
    });
}

}  // namespace

int main(int argc, char** argv) {
    // A filter picks runs to look at; the goal needs them all, and the memory figure is left out.
    bool filtered = false;
    for (int i = 1; i < argc; ++i) filtered = filtered || std::string_view(argv[i]).starts_with("--benchmark_filter");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    engine::Debug::setConsoleEnabled(false);
    // The heap is kept between rounds rather than handed back, so that a round after the first
    // times the import and not the kernel mapping fresh pages (on a busy machine).
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    bench::Verdict verdict;
    for (const auto& [kind, pair] : Pairs()) {
        const double ratio = pair.large / pair.small;
        std::printf("%s: 20k %.1f ms, 40k %.1f ms (processor time, fastest of %d alternating), ratio %.2f "
                    "(goal <= %.1f): %s\n",
                    kind.c_str(), pair.small * 1e3, pair.large * 1e3, kRounds, ratio, kTimeGoal,
                    ratio <= kTimeGoal ? "met" : "not met");
        verdict.AtMost(kind + " 40k / 20k", ratio, kTimeGoal, "x");
    }
    // The model load and three imports.
    if (Pairs().size() != 4) verdict.Missing(std::to_string(4 - Pairs().size()) + " of the 4 time ratios");

    if (filtered) {
        verdict.Missing("peak memory (a filter left it out)");
        verdict.Print();
        return 0;
    }
    // A 50 MB export: about 740 bytes per fragment.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("articy_loader_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    double exportMB = 0;
    {
        const std::string xml = GeneratedExport(68000, Outputs::Unconnected);
        exportMB = static_cast<double>(xml.size()) / 1e6;
        std::ofstream(folder / "export.xml", std::ios::binary) << xml;
    }
    const double peakMB = ImportPeakMB(folder / "export.xml", folder / "export.json");
    const double jsonMB = std::filesystem::exists(folder / "export.json")
                              ? static_cast<double>(std::filesystem::file_size(folder / "export.json")) / 1e6
                              : 0.0;
    std::filesystem::remove_all(folder);
    const bool memoryMet = peakMB > 0 && peakMB <= kMemoryGoal * exportMB;
    std::printf("peak memory of a %.1f MB export into a %.1f MB database file: %.0f MB, %.1f times the export "
                "(goal <= %.0f times): %s\n",
                exportMB, jsonMB, peakMB, peakMB / exportMB, kMemoryGoal, memoryMet ? "met" : "not met");

    if (peakMB > 0)
        verdict.AtMost("peak memory / export size", peakMB / exportMB, kMemoryGoal, "x");
    else
        verdict.Missing("peak memory");
    verdict.Print();
    return 0;
}
