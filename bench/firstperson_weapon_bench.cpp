// One wielded first-person weapon's fixed step: zoom, sway, bob, ground shake, footsteps, idle
// shake, the six springs and the look-down pose, with every step switched on; argument 1 adds
// the retraction's line cast (off by default, as the weapon ships), argument 0 leaves it off.
// Reports the time of one step and the allocations it makes, beside the target: under 2 us, no
// allocation.

#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/FigureReporter.h"

#include "combat/firstperson/fp_FirstPersonWeapon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "framework/tests/counting_allocator.h"

namespace {

using namespace engine;

void BM_WeaponFixedStep(benchmark::State& state) {
    Runtime::reset();
    Runtime::setFrameDelta(1.0f / 60.0f);
    GameObject* root = GameObject::Create("Player");
    root->SetActive(false);
    root->AddComponent<fp::fp_FirstPersonEventHandler>();
    root->AddComponent<CharacterController>();
    GameObject* eye = GameObject::Create("Camera");
    eye->transform()->SetParent(root->transform());
    eye->AddComponent<Camera>();
    GameObject* weaponCamera = GameObject::Create("WeaponCamera");
    weaponCamera->transform()->SetParent(eye->transform());
    weaponCamera->AddComponent<Camera>();
    GameObject* rifle = GameObject::Create("Rifle");
    rifle->transform()->SetParent(eye->transform());
    rifle->transform()->setLocalPosition(Vector3(0.2f, -0.3f, 0.4f));
    rifle->AddComponent<MeshRenderer>();
    auto* weapon = rifle->AddComponent<fp::fp_FirstPersonWeapon>();
    weapon->StepMinVelocity = -1.0f;  // footsteps on
    weapon->BobRequireGroundContact = false;
    weapon->RetractionDistance = state.range(0) ? 0.5f : 0.0f;
    weapon->LookDownEnabled = true;
    root->SetActive(true);
    Runtime::step(5);
    for (int i = 0; i < 1000; ++i) weapon->FixedUpdate();
    fp::testing::SetCountingAllocations(true);
    for (int i = 0; i < 1000; ++i) weapon->FixedUpdate();
    fp::testing::SetCountingAllocations(false);
    const double perStep = static_cast<double>(fp::testing::CountedAllocations()) / 1000.0;
    for (auto _ : state) weapon->FixedUpdate();
    state.counters["allocations_per_step"] = perStep;
    Runtime::reset();
}
BENCHMARK(BM_WeaponFixedStep)->Arg(1)->Arg(0)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::FigureReporter reporter("allocations_per_step");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto& f : reporter.figures)
        std::printf("%s: one fixed step %.1f ns (target < 2000 ns), %.2f allocations (target 0): %s\n", f.name.c_str(),
                    f.nanoseconds, f.allocations, f.nanoseconds < 2000.0 && f.allocations == 0.0 ? "met" : "not met");
    bench::Verdict verdict;
    for (const auto& f : reporter.figures) {
        verdict.Below(f.name, f.nanoseconds, 2000.0, "ns");
        verdict.AtMost(f.name, f.allocations, 0.0, "allocations");
    }
    verdict.Print();
    return 0;
}
