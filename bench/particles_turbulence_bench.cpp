// Turbulence passes over 1,000 and 10,000 live particles: particle updates a second, where a pass
// touches half of them (two slices), beside the goal of 2 million a second.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/FigureReporter.h"
#include "effects/packs/ParticleTurbulence.h"
#include "engine/core/GameObject.h"
#include "engine/device/QualitySettings.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/Runtime.h"

namespace {

using engine::Vector3;

void BM_TurbulencePass(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::GameObject* go = engine::GameObject::Create("Smoke");
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main().maxParticles = count;
    ps->main().playOnAwake = false;
    ps->Stop();
    std::vector<engine::Particle> particles(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        particles[i].position = Vector3(0.013f * i, 0.007f * (i % 97), 0.011f * (i % 53));
        particles[i].startLifetime = particles[i].remainingLifetime = 100.0f;
    }
    ps->SetParticles(particles);
    engine::QualitySettings::setVSyncCount(3);  // passes only when the benchmark runs them
    auto* t = go->AddComponent<effects::ParticleTurbulence>();
    engine::Runtime::step();
    double touched = 0.0;
    for (auto _ : state) {
        t->Pass(1.0f / 60.0f);
        touched += count / 2.0;
    }
    state.counters["updates_per_s"] = benchmark::Counter(touched, benchmark::Counter::kIsRate);
    engine::Runtime::reset();
}
BENCHMARK(BM_TurbulencePass)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::FigureReporter reporter("updates_per_s");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    constexpr double kGoal = 2.0e6;
    bench::Verdict verdict;
    int measured = 0;
    for (const auto& f : reporter.figures) {
        ++measured;
        // A pass touches half the particles; the figure from the run's own time per pass.
        const std::string n = f.name.substr(f.name.find('/') + 1);
        const double perPass = std::stod(n) / 2.0;
        const double rate = perPass / (f.nanoseconds * 1e-9);
        std::printf("turbulence over %s particles: %.2f million particle updates a second (goal >= 2)\n", n.c_str(),
                    rate / 1e6);
        verdict.AtLeast(f.name, rate / 1e6, kGoal / 1e6, "million updates/s");
    }
    if (measured < 2) verdict.Missing(std::to_string(2 - measured) + " of the 2 sizes");
    verdict.Print();
    return 0;
}
