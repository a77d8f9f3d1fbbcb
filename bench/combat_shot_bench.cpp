// The road of a shot and of a blast among 500 colliders, pooled.
// - Pooled shots: a bullet taken from the object pool, told its source, casting its ray, sticking
//   to a crate, sending its damage up the crate's hierarchy to the damage handler and handing
//   itself to the decal manager, which fades and despawns the oldest marks back into the pool.
//   Ten shots per frame.
// - Spread volley: a shooter with a held trigger fires a volley of ten pellets a frame, each with
//   its seeded spread drawn from the spread's own generator, down the same road.
// - Blast: a frame with one explosion among 100 crates in its radius, each crate two colliders
//   and a damage handler: the overlap, one shake and one push per crate, damage once per handler.
// Each reports its rate beside its goal: at least 20,000 shots or pellets a second, and at least
// 2,000 frames with a blast a second (half a millisecond each, 3 % of a 60 fps frame). The verdict
// is computed from the measured rates.

#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/FigureReporter.h"
#include "combat/damage/fp_DamageHandler.h"
#include "combat/impacts/fp_BulletImpact.h"
#include "combat/impacts/fp_Explosion.h"
#include "combat/weapons/fp_Shooter.h"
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
constexpr int kCratesInTheBlast = 100;
// Goals: shots and pellets per second of wall time, frames with a blast per second.
constexpr double kGoalShotsPerSecond = 20000.0;
constexpr double kGoalBlastsPerSecond = 2000.0;

// 500 boxes in a grid beside the line of fire, a crate on it that never dies, and the pool.
fp::fp_DamageHandler* BuildRange() {
    Runtime::reset();
    Runtime::setFrameDelta(1.0f / 60.0f);
    for (int i = 0; i < 500; ++i) {
        GameObject* go = GameObject::Create("Box");
        go->transform()->setPosition(Vector3(static_cast<float>(i % 25) * 3.0f - 36.0f + 1.5f,
                                             static_cast<float>(i / 25) * 3.0f - 30.0f, 20.0f));
        go->AddComponent<BoxCollider>();
    }
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->setPosition(Vector3(0.0f, 0.0f, 10.0f));
    crate->AddComponent<BoxCollider>()->setSize(Vector3(4.0f, 4.0f, 1.0f));
    auto* health = crate->AddComponent<fp::fp_DamageHandler>();
    health->MaxHealth = health->CurrentHealth = 1e7f;  // whole numbers stay exact in a float
    GameObject* pool = GameObject::Create("Pool");
    pool->AddComponent<fp::fp_PoolManager>()->MaxAmount = 200;
    return health;
}

GameObject* BulletPrefab() {
    return Prefab::Create("Bullet", [](GameObject& root) {
        root.AddComponent<MeshRenderer>()->setSharedMaterial(DefaultMaterial());
        root.AddComponent<fp::fp_BulletImpact>();
    });
}

void BM_PooledShots(benchmark::State& state) {
    fp::fp_DamageHandler* health = BuildRange();
    GameObject* shooter = GameObject::Create("Shooter");
    GameObject* prefab = BulletPrefab();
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
    Runtime::reset();
}
BENCHMARK(BM_PooledShots)->Unit(benchmark::kMicrosecond);

void BM_SpreadVolley(benchmark::State& state) {
    fp::fp_DamageHandler* health = BuildRange();
    GameObject* go = GameObject::Create("Shotgun");
    go->SetActive(false);
    auto* shooter = go->AddComponent<fp::fp_Shooter>();
    shooter->ProjectilePrefab = BulletPrefab();
    shooter->ProjectileCount = kShotsPerFrame;
    shooter->ProjectileSpread = 2.0f;
    // Half a frame: due in every frame, now carried over, now restarted from the frame.
    shooter->FireInterval = 0.5f / 60.0f;
    go->SetActive(true);
    Runtime::step(2);
    int fired = 0;
    auto frame = [&] {
        fired += shooter->TryFire() ? 1 : 0;
        Runtime::step(1);
    };
    for (int i = 0; i < 50; ++i) frame();
    fired = 0;
    const float before = health->CurrentHealth;
    for (auto _ : state) frame();
    if (health->CurrentHealth >= before) state.SkipWithError("the pellets did not reach the crate");
    if (fired < static_cast<int>(state.iterations()) - 1) state.SkipWithError("the held trigger missed frames");
    state.SetItemsProcessed(static_cast<std::int64_t>(fired) * kShotsPerFrame);
    Runtime::reset();
}
BENCHMARK(BM_SpreadVolley)->Unit(benchmark::kMicrosecond);

void BM_Blast(benchmark::State& state) {
    Runtime::reset();
    Runtime::setFrameDelta(1.0f / 60.0f);
    for (int i = 0; i < kCratesInTheBlast; ++i) {
        GameObject* crate = GameObject::Create("Crate");
        crate->transform()->setPosition(
            Vector3(static_cast<float>(i % 10) * 2.0f - 9.0f, 0.0f, static_cast<float>(i / 10) * 2.0f - 9.0f));
        crate->AddComponent<BoxCollider>();
        crate->AddComponent<BoxCollider>()->setCenter(Vector3(0.0f, 0.5f, 0.0f));
        auto* health = crate->AddComponent<fp::fp_DamageHandler>();
        health->MaxHealth = health->CurrentHealth = 1e6f;  // the farthest crate's 1.5 still counts
    }
    fp::fp_DamageHandler* probe = GameObject::Find("Crate")->GetComponent<fp::fp_DamageHandler>();
    GameObject* prefab = Prefab::Create("Explosion", [](GameObject& root) { root.AddComponent<fp::fp_Explosion>(); });
    Runtime::step(2);
    auto blast = [&] {
        Object::Instantiate(prefab, Vector3(0.0f, 0.5f, 0.0f), Quaternion::identity);
        Runtime::step(1);  // it blows, and the one before it (silent) despawns
    };
    for (int i = 0; i < 10; ++i) blast();
    const float before = probe->CurrentHealth;
    for (auto _ : state) blast();
    if (probe->CurrentHealth >= before) state.SkipWithError("the blasts did not reach the crates");
    state.SetItemsProcessed(state.iterations());
    state.counters["crates"] = kCratesInTheBlast;
    Runtime::reset();
}
BENCHMARK(BM_Blast)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::FigureReporter reporter("");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bench::Verdict verdict;
    std::size_t reported = 0;
    for (const auto& figure : reporter.figures) {
        if (figure.nanoseconds <= 0.0) continue;
        const double framesPerSecond = 1e9 / figure.nanoseconds;
        const bool blast = figure.name.find("Blast") != std::string::npos;
        const bool volley = figure.name.find("Volley") != std::string::npos;
        const double rate = blast ? framesPerSecond : framesPerSecond * kShotsPerFrame;
        const double goal = blast ? kGoalBlastsPerSecond : kGoalShotsPerSecond;
        const bool met = rate >= goal;
        verdict.AtLeast(figure.name, rate, goal, blast ? "blasts/s" : "shots/s");
        ++reported;
        std::printf("%s: %.0f %s per second (goal at least %.0f): %s\n", figure.name.c_str(), rate,
                    blast    ? "blasts among 100 crates"
                    : volley ? "spread pellets"
                             : "pooled shots",
                    goal, met ? "met" : "NOT met");
    }
    if (reported < 3) verdict.Missing(std::to_string(3 - reported) + " of the 3 benchmarks");
    verdict.Print();
    return 0;
}
