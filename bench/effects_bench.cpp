// Effects at the moments they cost most: recolouring a whole effect tree by hue (a slider move:
// every renderer's material, projector copies, lights and particles), and a collision on a
// controller with full lists (200 timers scheduled, then every part switched).
// Goals: a recolour of a 100-part effect within 1 ms, with no material made after the first
// recolour; a collision with both lists full, scheduled and switched, within 0.5 ms.

#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "FigureReporter.h"
#include "effects/controller/EffectController.h"
#include "effects/packs/ColorHueUtility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Projector.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Runtime.h"

namespace {

using namespace engine;

int MaterialCount() { return static_cast<int>(Object::FindObjectsOfType<Material>().size()); }

// An effect of `parts` renderers, one in ten also with a projector, a light and particles.
GameObject* Effect(int parts) {
    GameObject* root = GameObject::Create("Effect");
    Material* tint = Material::Create(Shader::Find("Particles/Additive"));
    tint->SetColor("_TintColor", Color(1.0f, 0.3f, 0.1f, 0.5f));
    for (int i = 0; i < parts; ++i) {
        GameObject* part = GameObject::CreatePrimitive(PrimitiveType::Quad);
        part->transform()->SetParent(root->transform());
        part->GetComponent<MeshRenderer>()->setSharedMaterial(tint);
        if (i % 10 == 0) {
            part->AddComponent<Projector>()->setMaterial(tint);
            part->AddComponent<Light>()->setColor(Color(1, 0.5f, 0, 1));
            part->AddComponent<ParticleSystem>()->main().startColor = MinMaxGradient(Color(1, 0, 0, 1));
        }
    }
    return root;
}

void BM_RecolourTree(benchmark::State& state) {
    Runtime::reset();
    GameObject* root = Effect(static_cast<int>(state.range(0)));
    effects::ColorHueUtility::ChangeObjectHue(root, 0.1f);  // the first recolour makes the instances
    const int materials = MaterialCount();
    float hue = 0.0f;
    for (auto _ : state) {
        hue = hue >= 0.99f ? 0.0f : hue + 0.01f;
        effects::ColorHueUtility::ChangeObjectHue(root, hue);
    }
    state.counters["materials_made"] = static_cast<double>(MaterialCount() - materials);
    state.counters["parts"] = static_cast<double>(state.range(0));
    Runtime::reset();
}
BENCHMARK(BM_RecolourTree)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FullListsCollision(benchmark::State& state) {
    Runtime::reset();
    Runtime::setFrameDelta(0.1f);
    GameObject* root = GameObject::Create("Effect");
    auto* controller = root->AddComponent<effects::EffectController>();
    for (int i = 0; i < effects::EffectController::kListCapacity; ++i) {
        GameObject* off = GameObject::Create("Off");
        off->transform()->SetParent(root->transform());
        controller->AddDeactivateOnCollision(off, 0.05f * static_cast<float>(i % 3));
        GameObject* on = GameObject::Create("On");
        on->transform()->SetParent(root->transform());
        controller->AddActivateOnCollision(on, 0.05f * static_cast<float>(i % 3));
    }
    Runtime::step();
    for (auto _ : state) {
        controller->HandleCollision(effects::CollisionInfo());
        Runtime::step(2);  // every timer fires
        state.PauseTiming();
        root->SetActive(false);  // restore for the next collision
        root->SetActive(true);
        state.ResumeTiming();
    }
    if (controller->pendingSwitches() != 0) state.SkipWithError("timers were left pending");
    Runtime::reset();
}
BENCHMARK(BM_FullListsCollision)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::FigureReporter reporter("materials_made");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bench::Verdict verdict;
    bool measured = false;
    for (const auto& f : reporter.figures) {
        const double us = f.nanoseconds / 1000.0;
        if (f.name == "BM_RecolourTree/100") {
            measured = true;
            std::printf("recolour of a 100-part effect: %.1f us (goal <= 1000 us), %.0f materials made after the first (goal 0)\n",
                        us, f.allocations);
            verdict.AtMost(f.name, us, 1000.0, "us");
            verdict.AtMost(f.name, f.allocations, 0.0, "materials");
        } else if (f.name == "BM_FullListsCollision") {
            std::printf("collision with both lists full, scheduled and switched: %.1f us (goal <= 500 us)\n", us);
            verdict.AtMost(f.name, us, 500.0, "us");
        } else {
            std::printf("%s: %.1f us, %.0f materials made after the first\n", f.name.c_str(), us, f.allocations);
            verdict.AtMost(f.name, f.allocations, 0.0, "materials");
        }
    }
    if (!measured) verdict.Missing("BM_RecolourTree/100");
    verdict.Print();
    return 0;
}
