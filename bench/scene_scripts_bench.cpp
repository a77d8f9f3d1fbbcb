// The scene scripts' heaviest work: rebuilding a 10,000-character layered text mesh with shadow
// and outline (6 layers, 60,000 quads), goal under 5 ms; and a frame with a radar over 1,000
// tagged objects (both GUI passes, so an upper bound of one radar pass), goal under 1 ms.

#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "FigureReporter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gui/Font.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Runtime.h"
#include "shell/scene/GuiScripts.h"
#include "shell/scene/LayeredTextMesh.h"

namespace {

using engine::GameObject;

constexpr int kCharacters = 10000;
constexpr int kTagged = 1000;
constexpr double kGoalRebuildMs = 5.0;
constexpr double kGoalRadarMs = 1.0;

void BM_TextRebuild(benchmark::State& state) {
    engine::Runtime::reset();
    engine::Debug::setConsoleEnabled(false);
    GameObject* sign = GameObject::Create("Sign");
    // Inactive while the settings are filled in, so that the component wakes with all of them in
    // place.
    sign->SetActive(false);
    auto* text = sign->AddComponent<game::LayeredTextMesh>();
    // 10,000 characters once the pairs are line breaks: lines of 79 letters.
    std::string body;
    // Each group of 80 ends in a break, written as two characters, a backslash and an n. That
    // makes 125 breaks and 9,875 letters, so the raw string is 10,125 long and the last entry,
    // 9999, is a break.
    for (int i = 0; i < kCharacters; ++i) {
        if (i % 80 == 79)
            body += "\\n";
        else
            body += static_cast<char>('a' + i % 26);
    }
    text->settings.text = body;
    text->settings.font = engine::Font::Create("Mono", 16);
    text->settings.shadowEnabled = true;
    text->settings.outlineEnabled = true;
    text->settings.anchor = 4;
    text->settings.alignment = 2;
    sign->SetActive(true);
    // Lets the sign wake and run its first frame before the timing starts.
    engine::Runtime::step();
    for (auto _ : state) {
        // Called directly rather than through a frame, so the time holds the rebuild without the
        // engine's other work.
        text->Rebuild(true);
        benchmark::DoNotOptimize(text->VertexCount());
    }
    // The same name is given to the reporter in main; change the two together.
    state.counters["vertices"] = text->VertexCount();
    engine::Runtime::reset();
}
BENCHMARK(BM_TextRebuild)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_RadarFrame(benchmark::State& state) {
    engine::Runtime::reset();
    engine::Debug::setConsoleEnabled(false);
    // A fixed seed places the objects alike each time the benchmark function is called, so that
    // runs can be compared.
    engine::Random::InitState(7);
    for (int i = 0; i < kTagged; ++i) {
        GameObject* go = GameObject::Create("Enemy");
        go->setTag("Enemy");
        go->transform()->setPosition(
            engine::Vector3(engine::Random::Range(-150.0f, 150.0f), 0.0f, engine::Random::Range(-150.0f, 150.0f)));
    }
    auto* radar = GameObject::Create("Player")->AddComponent<game::RadarHud>();
    radar->Tags = {"Enemy"};
    radar->BlipTextures = {engine::Texture2D::Create(8, 8)};
    radar->Background = engine::Texture2D::Create(64, 64);
    radar->RotateWithHeading = true;
    engine::Runtime::step();
    // Times the whole engine frame, with the radar as one part of it.
    for (auto _ : state) engine::Runtime::step();
    engine::Runtime::reset();
}
BENCHMARK(BM_RadarFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::FigureReporter reporter("vertices");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto& f : reporter.figures) {
        const double ms = f.nanoseconds / 1e6;
        // Searched for within the name because the library adds the minimum time to it as a
        // suffix. Any benchmark without "Text" in its name is held to the radar's goal and
        // wording, so a rename or a new benchmark needs a change here.
        const bool text = f.name.find("Text") != std::string::npos;
        const double goal = text ? kGoalRebuildMs : kGoalRadarMs;
        // The comparison is strict: a rebuild of 4.9 ms meets its goal of 5, while one of exactly
        // 5.0 does not.
        std::printf("%s: %s: %.3f ms (goal < %.1f ms): %s\n", f.name.c_str(),
                    text ? "10,000 characters, 6 layers" : "a frame with a radar over 1,000 tagged objects", ms,
                    goal, ms < goal ? "met" : "not met");
    }
    // A missed goal shows only in the printed line; the exit code stays 0.
    return 0;
}
