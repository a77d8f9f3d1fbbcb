// Procedural lightning at the moment it costs most: generating and meshing one bolt (the
// subdivision, its forks, timing and the quads' vertex streams) and returning it to the pools,
// for 1 to 8 generations with the emitters' defaults, after the pools are warm.
// Goals: 6 generations within 50 µs, 8 within 300 µs, and no allocation per bolt once warm.

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/FigureReporter.h"
#include "effects/lightning/LightningBoltScript.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Runtime.h"
#include "framework/tests/counting_allocator.h"

namespace {

using Clock = std::chrono::steady_clock;

// The results for one generation count. Apart from the count itself, the values are averages per
// bolt, not totals over the run.
struct Figures {
    int generations = 0;
    double microseconds = 0.0;
    double allocations = 0.0;
    double vertices = 0.0;
};

// Runs the same bolt in three rounds: 300 to warm the pools, 300 with allocations counted, then a
// longer timed round. Counting and timing are kept apart so that the counter's bookkeeping does
// not add to the time.
Figures Measure(effects::LightningBoltScript& script, int generations) {
    // One generator serves every bolt of this call, so successive bolts draw on from its state
    // instead of repeating one shape. The averages therefore cover a range of bolts.
    auto random = std::make_shared<engine::SystemRandom>(generations);
    std::vector<effects::LightningBoltParameters> records(1);
    // Resets the record to its defaults before setting the fields, so nothing left from the
    // previous bolt carries over. Setup gets a pointer to this vector and could change it. The
    // single record is reused, which spares the loop a new vector per bolt.
    auto fill = [&] {
        effects::LightningBoltParameters& p = records[0];
        p = effects::LightningBoltParameters();
        p.Start = engine::Vector3(0, 0, 0);
        p.End = engine::Vector3(0, 50, 0);
        p.Generations = generations;
        p.ChaosFactor = 0.075f;
        p.Forkedness = 0.25f;
        p.TrunkWidth = 0.2f;
        p.GlowIntensity = 0.1f;
        p.GlowWidthMultiplier = 4.0f;
        p.FadePercent = 0.15f;
        p.LifeTime = 0.15f;
        p.Random = random;
    };
    effects::LightningMeshRenderer& renderer = *script.meshRenderer();
    double vertices = 0.0;
    auto one = [&](bool count) {
        fill();
        effects::LightningBolt* bolt = effects::LightningBolt::GetOrCreate();
        bolt->Setup(true, effects::LightningQualitySetting::Unlimited, &renderer, script.gameObject(), &script, nullptr,
                    nullptr, &records);
        // The vertices must be read before Cleanup, which gives the bolt back. Only the timed
        // round asks for them, so its time includes this short walk over the mesh objects.
        if (count)
            for (const auto& o : *renderer.MeshObjectsOf(*bolt)) vertices += static_cast<double>(o->positions.size());
        bolt->Cleanup();
    };
    for (int i = 0; i < 300; ++i) one(false);  // the pools and their lists grow to size

    constexpr int kCounted = 300;
    fp::testing::SetCountingAllocations(true);
    for (int i = 0; i < kCounted; ++i) one(false);
    fp::testing::SetCountingAllocations(false);
    // The conversion to double comes before the division, so rare allocations still show: 30 over
    // 300 bolts gives 0.10, where integer division would give 0.
    const double allocations = static_cast<double>(fp::testing::CountedAllocations()) / kCounted;

    // Large bolts get fewer runs to keep the program short. At the goal times, 10,000 bolts of 50
    // us take 0.5 s and 2,000 bolts of 300 us take 0.6 s.
    const int runs = generations >= 7 ? 2000 : 10000;
    const auto start = Clock::now();
    for (int i = 0; i < runs; ++i) one(true);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    benchmark::DoNotOptimize(vertices);
    // Seconds become microseconds per bolt: 0.5 s over 10,000 runs is 50 us. The vertex total is
    // divided by the same number because only those runs added to it.
    return {generations, seconds * 1e6 / runs, allocations, vertices / runs};
}

}  // namespace

// Does its own timing instead of registering benchmarks, so RunsByHand decides from the arguments
// whether to go on. When it says no, the program ends with 0 and measures nothing.
int main(int argc, char** argv) {
    if (!bench::RunsByHand(argc, argv, "LightningBolt")) return 0;
    engine::Runtime::reset();
    // Comes before the two Shader::Find calls below, which look up the lightning shaders by name.
    effects::LightningShaders::Ensure();
    auto* script = engine::GameObject::Create("Bolts")->AddComponent<effects::LightningBoltScript>();
    script->LightningMaterial = engine::Ref<engine::Material>(
        engine::Material::Create(engine::Shader::Find(effects::LightningShaders::Glow)));
    script->LightningMaterialNoGlow = engine::Ref<engine::Material>(
        engine::Material::Create(engine::Shader::Find(effects::LightningShaders::NoGlow)));
    engine::Runtime::step();

    std::vector<Figures> figures;
    std::printf("%-12s %14s %18s %18s\n", "generations", "us per bolt", "allocations/bolt", "vertices/bolt");
    for (int g = 1; g <= 8; ++g) {
        figures.push_back(Measure(*script, g));
        // The reference points into the vector and is good only until the next push_back, so it is
        // used within this pass alone.
        const Figures& f = figures.back();
        std::printf("%-12d %14.2f %18.2f %18.0f\n", f.generations, f.microseconds, f.allocations, f.vertices);
    }

    struct Goal {
        const char* what;
        double ours;
        double limit;
        const char* unit;
    };
    // Takes the highest average of all eight generation counts, so one count that still allocates
    // cannot be hidden by the others.
    double worstAllocations = 0.0;
    for (const Figures& f : figures) worstAllocations = std::max(worstAllocations, f.allocations);
    // Results are stored from one generation upwards, so index 5 holds 6 generations and index 7
    // holds 8. The loop above must keep that order and reach 8. The allocation limit of 0.5
    // tolerates a few stray allocations: 149 in 300 bolts pass, 150 do not.
    const Goal goals[] = {
        {"6 generations", figures[5].microseconds, 50.0, "us"},
        {"8 generations", figures[7].microseconds, 300.0, "us"},
        {"allocations per warm bolt (worst)", worstAllocations, 0.5, ""},
    };
    std::printf("\n%-36s %12s   %s\n", "figure", "ours", "goal");
    bench::Verdict verdict;
    for (const Goal& g : goals) {
        // The comparison is strict, so a figure exactly at its limit counts as not met.
        const bool met = g.ours < g.limit;
        std::printf("%-36s %9.2f %-2s   below %g %s: %s\n", g.what, g.ours, g.unit, g.limit, g.unit, met ? "met" : "not met");
        verdict.Below(g.what, g.ours, g.limit, *g.unit ? g.unit : "allocations");
    }
    verdict.Print();
    engine::Runtime::reset();
    return 0;
}
