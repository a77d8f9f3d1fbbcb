// The end of the road of one shot, pooled: a bullet taken from the object pool, told its source,
// casting its ray among 500 colliders, sticking to a crate, pushing nothing, sending its damage up
// the crate's hierarchy to the damage handler and handing itself to the decal manager, which fades
// and despawns the oldest marks back into the pool. Ten shots per frame; reports shots per second
// beside the target of at least 20,000.

#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "combat/damage/fp_DamageHandler.h"
#include "combat/impacts/fp_BulletImpact.h"
#include "combat/weapons/fp_WeaponNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflection/Value.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Prefab.h"
#include "framework/utility/fp_PoolManager.h"
#include "framework/utility/fp_Utility.h"

namespace {

using namespace engine;

constexpr int kShotsPerFrame = 10;

void BM_PooledShots(benchmark::State& state) {
    Runtime::reset();
    Runtime::setFrameDelta(1.0f / 60.0f);
    // 500 boxes in a grid beside the line of fire, and the crate on it.
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* go = GameObject::Create("Box");
        go->transform()->setPosition(Vector3(static_cast<float>(i % 25) * 3.0f - 36.0f + 1.5f,
                                             static_cast<float>(i / 25) * 3.0f - 30.0f, 20.0f));
        go->AddComponent<BoxCollider>();
    }
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->setPosition(Vector3(0.0f, 0.0f, 10.0f));
    crate->AddComponent<BoxCollider>();
    auto* health = crate->AddComponent<fp::fp_DamageHandler>();
    health->MaxHealth = health->CurrentHealth = 1e7f;  // whole numbers stay exact in a float
    GameObject* pool = GameObject::Create("Pool");
    pool->AddComponent<fp::fp_PoolManager>()->MaxAmount = 200;
    GameObject* shooter = GameObject::Create("Shooter");
    GameObject* prefab = Prefab::Create("Bullet", [](GameObject& root) {
        root.AddComponent<MeshRenderer>()->setSharedMaterial(DefaultMaterial());
        root.AddComponent<fp::fp_BulletImpact>();
    });
    Runtime::step(2);
    auto shoot = [&] {
        for (int i = 0; i < kShotsPerFrame; ++i) {
            auto* bullet = dynamic_cast<GameObject*>(fp::fp_Utility::Instantiate(prefab, Vector3::zero, Quaternion::identity));
            bullet->SendMessage(fp::weapon_names::kSetSource, reflection::Value(shooter->transform()),
                                SendMessageOptions::DontRequireReceiver);
        }
        Runtime::step(1);
    };
    for (int i = 0; i < 50; ++i) shoot();  // fill the pool and the decal list
    const float before = health->CurrentHealth;
    for (auto _ : state) shoot();
    if (health->CurrentHealth >= before) state.SkipWithError("the shots did not reach the crate");
    state.SetItemsProcessed(state.iterations() * kShotsPerFrame);
    state.counters["colliders"] = static_cast<double>(state.range(0));
    Runtime::reset();
}
BENCHMARK(BM_PooledShots)->Arg(500)->Unit(benchmark::kMicrosecond);

class SummaryReporter : public benchmark::ConsoleReporter {
public:
    std::vector<std::pair<std::string, double>> figures;
    SummaryReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            const auto found = run.counters.find("items_per_second");
            if (found != run.counters.end()) figures.emplace_back(run.benchmark_name(), found->second.value);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto& [name, perSecond] : reporter.figures)
        std::printf("%s: %.0f pooled shots per second (target >= 20000): %s\n", name.c_str(), perSecond,
                    perSecond >= 20000.0 ? "met" : "not met");
    return 0;
}
