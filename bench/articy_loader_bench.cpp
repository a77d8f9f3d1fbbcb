// Reading generated articy:draft 2.4 exports of 20,000 and 40,000 dialogue fragments into the
// import model (parse, records, conversion), and the whole import into a database. Every fragment
// has two pins, a connection to the next, a speaker and features whose enumeration value and
// named reference are resolved by name; entities have preview images. The look-ups over the
// content list are indexed once per conversion, so the time should grow with the size of the
// export and no faster. Goal: the larger export within 2.5 times the smaller's time.

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "dialogue/core/database/DialogueDatabase.h"
#include "dialogue/core/database/EncodingType.h"
#include "dialogue/import/articy/Articy24Loader.h"
#include "dialogue/import/articy/ArticyImport.h"
#include "dialogue/import/articy/ArticyModel.h"
#include "engine/core/Object.h"
#include "engine/log/Debug.h"

namespace {

std::string Numbered(std::string_view prefix, int number) {
    std::string text(prefix);
    text += std::to_string(number);
    return text;
}

void Append(std::string& xml, std::initializer_list<std::string_view> pieces) {
    for (std::string_view piece : pieces) xml.append(piece);
}

std::string GeneratedExport(int fragments) {
    const int entities = 200;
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
    xml +=
        "<Dialogue Id=\"d\"><Pins><Pin Id=\"d-in\" Semantic=\"Input\"/><Pin Id=\"d-out\" Semantic=\"Output\"/>"
        "</Pins></Dialogue>\n";
    std::string nodes;
    for (int f = 0; f < fragments; ++f) {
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
        const bool last = f + 1 == fragments;
        const std::string to = last ? std::string("d") : Numbered("f", f + 1);
        const std::string toPin = last ? std::string("d-out") : to + "-in";
        Append(xml, {"<Connection Id=\"c", id, "\"><Source ObjectId=\"", id, "\" PinId=\"", id,
                     "-out\"/><Target ObjectId=\"", to, "\" PinId=\"", toPin, "\"/></Connection>\n"});
        Append(nodes, {"<Node Id=\"", id, "\" Type=\"DialogueFragment\"/>"});
    }
    Append(xml, {"<Connection Id=\"start\"><Source ObjectId=\"d\" PinId=\"d-in\"/><Target ObjectId=\"f0\" ",
                 "PinId=\"f0-in\"/></Connection>\n</Content>\n<Hierarchy><Node Id=\"root\" Type=\"Project\">",
                 "<Node Id=\"d\" Type=\"Dialogue\">", nodes, "</Node></Node></Hierarchy>\n</Export>\n"});
    return xml;
}

void BM_LoadModel(benchmark::State& state) {
    const std::string xml = GeneratedExport(static_cast<int>(state.range(0)));
    const dialogue::TextEncoding encoding = dialogue::EncodingTypeTools::GetEncoding(dialogue::EncodingType::UTF8);
    for (auto _ : state) {
        const auto model = dialogue::Articy24Loader::Load(xml, encoding, true, nullptr);
        benchmark::DoNotOptimize(model->DialogueFragments.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["MB"] = static_cast<double>(xml.size()) / 1e6;
}
BENCHMARK(BM_LoadModel)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_ImportDatabase(benchmark::State& state) {
    const std::string xml = GeneratedExport(static_cast<int>(state.range(0)));
    engine::Debug::setConsoleEnabled(false);
    for (auto _ : state) {
        dialogue::DialogueDatabase* database = dialogue::ArticyImport::ConvertToDatabase(xml, nullptr, nullptr);
        benchmark::DoNotOptimize(database);
        engine::Object::DestroyImmediate(database);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ImportDatabase)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
