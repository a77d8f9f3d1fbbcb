// Per-frame paths of the demo walkthroughs and the round-robin pool: one frame of a demo page
// (the kit's fades, the header drawn three times over, an eleven-button column) against an
// empty frame of the same world, and a pool spawn from a preloaded prefab. Goals: the page adds
// at most 150 us to a frame (under 1% of a 60 Hz frame); a spawn within 200 ns with no
// allocation, as bullets and shells are spawned several times a frame.

#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "FigureReporter.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/device/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Prefab.h"
#include "framework/tests/counting_allocator.h"
#include "utilities/characters/PoolMember.h"
#include "utilities/characters/RoundRobinPool.h"
#include "utilities/demo/DemoGuiBase.h"

namespace {

using namespace engine;

// A page as the walkthroughs draw it.
class BenchPage : public MonoBehaviour {
public:
    static void Describe(reflection::ClassBuilder<BenchPage, MonoBehaviour>&) {}
    void Update() override { kit.Update(); }
    void OnGUI() override {
        if (!draw) return;
        kit.OnGUI();
        kit.DrawHeader("Examples", "weapons and player states", arrow, arrow, {}, {}, true);
        kit.selectedIndex = kit.ButtonColumn(140, 0, kit.selectedIndex, labels, false, true, arrow, arrow);
    }
    utilities::DemoGuiBase kit;
    Texture2D* arrow = nullptr;
    std::vector<std::string> labels{"Reset", "Crouch", "Walk",   "Zoom",   "Sprint", "Unarmed",
                                    "Stomp", "Turret", "Heavy", "Gloves", "Pistol"};
    bool draw = true;
};

void BM_DemoPageFrame(benchmark::State& state) {
    Runtime::reset();
    Screen::SetResolution(1280, 720, false);
    auto* page = GameObject::Create("Page")->AddComponent<BenchPage>();
    page->arrow = Texture2D::Create(64, 64);
    page->draw = state.range(0) != 0;
    Runtime::step(60);  // past the start fade
    for (auto _ : state) Runtime::step(1);
    Runtime::reset();
}
BENCHMARK(BM_DemoPageFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_PoolSpawn(benchmark::State& state) {
    Runtime::reset();
    GameObject* prefab = Prefab::Create("Bullet", [](GameObject& root) { root.AddComponent<utilities::PoolMember>(); });
    auto* pool = GameObject::Create("Pool")->AddComponent<utilities::RoundRobinPool>();
    pool->prefabs.emplace_back(prefab);
    pool->counts = {32};
    Runtime::step(1);
    long allocations = 0;
    for (auto _ : state) {
        fp::testing::SetCountingAllocations(true);
        benchmark::DoNotOptimize(utilities::RoundRobinPool::Spawn(prefab, true));
        fp::testing::SetCountingAllocations(false);
        allocations += fp::testing::CountedAllocations();
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["allocations"] = static_cast<double>(allocations) / n;
    Runtime::reset();
}
BENCHMARK(BM_PoolSpawn)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
    bench::FigureReporter reporter("allocations");
    if (!bench::RunBenchmarks(argc, argv, reporter)) return 1;
    bench::Verdict verdict;
    const auto* page = reporter.find("BM_DemoPageFrame/1");
    const auto* empty = reporter.find("BM_DemoPageFrame/0");
    const auto* spawn = reporter.find("BM_PoolSpawn");
    if (page && empty) {
        const double added = (page->nanoseconds - empty->nanoseconds) / 1000.0;
        std::printf("demo page in a frame: %.1f us added to an empty frame of %.1f us (goal <= 150 us)\n", added,
                    empty->nanoseconds / 1000.0);
        verdict.AtMost("BM_DemoPageFrame added", added, 150.0, "us");
    } else {
        verdict.Missing("BM_DemoPageFrame");
    }
    if (spawn) {
        std::printf("pool spawn: %.1f ns (goal <= 200 ns), %.2f allocations (goal 0)\n", spawn->nanoseconds,
                    spawn->allocations);
        verdict.AtMost("BM_PoolSpawn", spawn->nanoseconds, 200.0, "ns");
        verdict.AtMost("BM_PoolSpawn allocations", spawn->allocations, 0.0, "");
    } else {
        verdict.Missing("BM_PoolSpawn");
    }
    verdict.Print();
    return 0;
}
