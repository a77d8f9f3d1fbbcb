// The lighting lookup's full bake: a 128 x 128 texture filled one texel at a time through the
// engine, uploaded once and handed to 20 renderers' materials.
// Goal: a bake within 4 ms (a quarter of a 60 Hz frame), so re-baking in the editor while a value
// is dragged stays smooth.

#include <cstdio>
#include <vector>

#include <benchmark/benchmark.h>

#include "FigureReporter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/log/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Runtime.h"
#include "levels/sequences/LightingLookupBaker.h"

namespace {

constexpr int kRenderers = 20;
constexpr double kGoalMilliseconds = 4.0;

void BM_LightingLookupBake(benchmark::State& state) {
    engine::Runtime::reset();
    engine::Debug::setConsoleEnabled(false);
    engine::Application::setIsEditor(true);
    engine::GameObject* root = engine::GameObject::Create("Lit");
    for (int i = 0; i < kRenderers; ++i) {
        engine::GameObject* child = engine::GameObject::Create("Part");
        child->transform()->SetParent(root->transform());
        child->AddComponent<engine::MeshRenderer>()->setSharedMaterial(
            engine::Material::Create(engine::Shader::Find("Unlit/Color")));
    }
    auto* baker = root->AddComponent<game::LightingLookupBaker>();
    baker->rimIntensity = 0.5f;
    baker->translucency = 0.3f;
    baker->diffuseFalloff = 0.5f;
    engine::Runtime::step();  // the preview bake
    float gloss = baker->gloss;
    for (auto _ : state) {
        // A new value each time, as a dragged slider gives; the size stays, so it refills in place.
        gloss = gloss > 0.5f ? 0.05f : gloss + 0.01f;
        baker->gloss = gloss;
        baker->Bake();
        benchmark::DoNotOptimize(baker->lookupTexture.get());
    }
    state.counters["texel"] = baker->lookupTexture->GetPixel(0, 127).a;
    state.counters["bakes_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    engine::Application::setIsEditor(false);
    engine::Runtime::reset();
}
BENCHMARK(BM_LightingLookupBake)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::FigureReporter reporter("bakes_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto& f : reporter.figures) {
        const double ms = f.nanoseconds / 1e6;
        std::printf("%s: a 128 x 128 bake for %d renderers: %.3f ms (goal <= %.1f ms): %s\n", f.name.c_str(),
                    kRenderers, ms, kGoalMilliseconds, ms <= kGoalMilliseconds ? "met" : "not met");
    }
    return 0;
}
