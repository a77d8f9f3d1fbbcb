// The AI agents' costs beside their goals. Each benchmark reports its figures as counters; the
// goal table below names, per row, a benchmark, one of its counters, the limit and whether our
// figure must stay below it or reach at least it. After the runs every row prints our figure
// beside its goal, and the last line is the verdict computed from those rows. To add a
// benchmark: register it, give it counters, and add its rows to kGoals.
//
// Tactical soldiers: a wave of 200 soldiers registering with the target registry in one frame
// (every registration refreshes every owner's enemies), and one bullet's alert through the
// bullets' hook over 1,000 registered targets, each with the allocations it makes.
//
// State machines: the runner's pass over 10,000 machines, with states that stay and with states
// that switch their machine on every update.
// Soldier senses: one soldier's periodic view scan over 100 hostile candidates (a view-cone test
// and a line of sight each, a wall hiding some), against a frame budget: 500 soldiers scanning
// every 0.5 s at 60 frames a second run about 17 scans a frame, and the senses may take 1 ms of
// it, so a scan must stay below 60 us and allocate nothing. And the projectiles' flight: one
// frame of 1,000 projectiles each casting its path ray, within a 1 ms share of the frame.
// Cover: one scored node search over 1,000 cover nodes behind 50 low walls, under 10 ms a call;
// and one sample search over 100,000 navigation-mesh vertices when cover lies within 15 m, under
// 1 ms a call; each prints the line and ray casts it makes per call.

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "bench/FigureReporter.h"
#include "ai/statemachine/StateMachine.h"
#include "ai/statemachine/StateMachineRunner.h"
#include "ai/tactical/AgentPerception.h"
#include "ai/tactical/AgentProjectile.h"
#include "ai/tactical/AgentTargetRegistry.h"
#include "ai/tactical/CoverFinder.h"
#include "ai/tactical/CoverNode.h"
#include "combat/impacts/fp_AgentHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Runtime.h"
#include "framework/tests/counting_allocator.h"

namespace {

using Clock = std::chrono::steady_clock;

enum class Bound { Below, AtLeast };

struct Goal {
    const char* benchmark;
    const char* counter;
    double limit;
    Bound bound;
    const char* unit;
};

constexpr Goal kGoals[] = {
    {"BM_RegisterWave/200", "ms_per_wave", 10.0, Bound::Below, "ms"},
    {"BM_RegisterWave/200", "allocations_per_wave", 1.0, Bound::Below, ""},
    {"BM_BulletAlert/1000", "us_per_alert", 20.0, Bound::Below, "us"},
    {"BM_BulletAlert/1000", "allocations_per_alert", 1.0, Bound::Below, ""},
    {"BM_StateMachineRunnerPass", "pass_ms", 1.0, Bound::Below, "ms"},
    {"BM_StateMachineRunnerPass", "allocations", 1.0, Bound::Below, ""},
    {"BM_StateMachineRunnerSwitchingPass", "pass_ms", 5.0, Bound::Below, "ms"},
    {"BM_StateMachineRunnerSwitchingPass", "allocations", 1.0, Bound::Below, ""},
    {"BM_SoldierScan/100", "us_per_scan", 60.0, Bound::Below, "us"},
    {"BM_SoldierScan/100", "allocations_per_scan", 1.0, Bound::Below, ""},
    {"BM_ProjectileFrame/1000", "ms_per_frame", 1.0, Bound::Below, "ms"},
    {"BM_FindCover/1000", "ms_per_call", 10.0, Bound::Below, "ms"},
    {"BM_CoverSampleSearch/100000", "ms_per_call", 1.0, Bound::Below, "ms"},
    {"BM_CoverSampleSearch/100000", "found_share", 0.99, Bound::AtLeast, ""},
};

// Keeps every run's counters by benchmark name, after the usual console report.
class CounterReporter : public benchmark::ConsoleReporter {
public:
    CounterReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            for (const auto& [name, counter] : run.counters) figures[run.benchmark_name()][name] = counter.value;
        }
    }
    std::map<std::string, std::map<std::string, double>> figures;
};

// A scene with the registry and `count` targets: the player first (team 2, fighting team 1),
// then soldiers of team 1 fighting team 2, spread over a square kilometre.
struct Scene {
    ai::AgentTargetRegistry* registry = nullptr;
    std::vector<ai::AgentPerception*> targets;
};

Scene MakeScene(int count) {
    engine::Runtime::reset();
    Scene scene;
    scene.registry = engine::GameObject::Create("registry")->AddComponent<ai::AgentTargetRegistry>();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = engine::GameObject::Create(i == 0 ? "player" : "soldier");
        go->SetActive(false);  // registered by hand below, not by its own Awake
        go->transform()->setPosition(engine::Vector3(static_cast<float>((i * 37) % 1000), 0.0f,
                                                     static_cast<float>((i * 91) % 1000)));
        auto* perception = go->AddComponent<ai::AgentPerception>();
        perception->team = i == 0 ? 2 : 1;
        perception->enemyTeams = {i == 0 ? 1 : 2};
        scene.targets.push_back(perception);
    }
    return scene;
}

void RegisterAll(Scene& scene) {
    for (ai::AgentPerception* p : scene.targets) p->registryId = scene.registry->Register(p->team, p->transform(), p);
}

void UnregisterAll(Scene& scene) {
    for (ai::AgentPerception* p : scene.targets) scene.registry->Unregister(p->registryId);
}

void BM_RegisterWave(benchmark::State& state) {
    Scene scene = MakeScene(static_cast<int>(state.range(0)));
    RegisterAll(scene);  // the registry's and owners' buffers grow once, as in a level's first wave
    UnregisterAll(scene);
    double seconds = 0.0;
    long allocations = 0;
    long waves = 0;
    for (auto _ : state) {
        fp::testing::SetCountingAllocations(true);
        const auto start = Clock::now();
        RegisterAll(scene);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        fp::testing::SetCountingAllocations(false);
        allocations += fp::testing::CountedAllocations();
        ++waves;
        state.PauseTiming();
        UnregisterAll(scene);
        state.ResumeTiming();
    }
    state.counters["ms_per_wave"] = seconds * 1e3 / static_cast<double>(waves);
    state.counters["allocations_per_wave"] = static_cast<double>(allocations) / static_cast<double>(waves);
    engine::Runtime::reset();
}
BENCHMARK(BM_RegisterWave)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_BulletAlert(benchmark::State& state) {
    Scene scene = MakeScene(static_cast<int>(state.range(0)));
    RegisterAll(scene);
    const engine::Vector3 hit(500.0f, 0.0f, 500.0f);
    constexpr float kAlertRadius = 40.0f;
    fp::fp_AgentHooks::AlertAgentsInRadius(hit, kAlertRadius);  // the hearers' buffer grows once
    fp::testing::SetCountingAllocations(true);
    constexpr int kCounted = 1000;
    for (int i = 0; i < kCounted; ++i) fp::fp_AgentHooks::AlertAgentsInRadius(hit, kAlertRadius);
    fp::testing::SetCountingAllocations(false);
    const double allocations = static_cast<double>(fp::testing::CountedAllocations()) / kCounted;
    long alerts = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        fp::fp_AgentHooks::AlertAgentsInRadius(hit, kAlertRadius);
        ++alerts;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["us_per_alert"] = seconds * 1e6 / static_cast<double>(alerts);
    state.counters["allocations_per_alert"] = allocations;
    engine::Runtime::reset();
}
BENCHMARK(BM_BulletAlert)->Arg(1000)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------------------------
// State machines: the runner's pass over 10,000 machines, with states that stay and with
// states that switch their machine on every update (exit, history, enter, the runner's sets).

constexpr int kMachines = 10000;
constexpr int kCountedPasses = 50;

long updates = 0;

class Staying : public ai::StateBehaviourBase, public ai::IStateUpdate {
public:
    void OnUpdate() override { ++updates; }
};

class Switching : public ai::StateBehaviourBase, public ai::IStateUpdate, public ai::IStateEnter, public ai::IStateExit {
public:
    void OnUpdate() override { machine->SetState(other); }
    void OnEnter() override { ++updates; }
    void OnExit() override {}
    ai::StateMachine* machine = nullptr;
    Switching* other = nullptr;
};

// Machines whose objects wake together, as a scene's do; answers the runner.
template <class State>
ai::StateMachineRunner* BuildMachines() {
    engine::Runtime::reset();
    for (int i = 0; i < kMachines; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Agent");
        go->SetActive(false);
        State* first = go->AddComponent<State>();
        State* second = go->AddComponent<State>();
        auto* machine = go->AddComponent<ai::StateMachine>();
        if constexpr (std::is_same_v<State, Switching>) {
            first->machine = second->machine = machine;
            first->other = second;
            second->other = first;
        }
        machine->InitialState = machine->CurrentState = first;
        go->SetActive(true);
    }
    return ai::StateMachineRunner::Instance();
}

// Times the runner's pass; counters: pass_ms (mean wall time of one pass) and allocations (over
// kCountedPasses passes after warming up).
void TimePasses(benchmark::State& state, ai::StateMachineRunner* runner) {
    for (int i = 0; i < 20; ++i) runner->Update();
    fp::testing::SetCountingAllocations(true);
    for (int i = 0; i < kCountedPasses; ++i) runner->Update();
    fp::testing::SetCountingAllocations(false);
    const long allocations = fp::testing::CountedAllocations();
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        runner->Update();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["pass_ms"] = seconds * 1e3 / static_cast<double>(state.iterations());
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["machines"] = runner->UpdatingCount();
}

void BM_StateMachineRunnerPass(benchmark::State& state) {
    TimePasses(state, BuildMachines<Staying>());
    engine::Runtime::reset();
}
BENCHMARK(BM_StateMachineRunnerPass)->Unit(benchmark::kMicrosecond);

void BM_StateMachineRunnerSwitchingPass(benchmark::State& state) {
    TimePasses(state, BuildMachines<Switching>());
    engine::Runtime::reset();
}
BENCHMARK(BM_StateMachineRunnerSwitchingPass)->Unit(benchmark::kMicrosecond);
// A soldier at the origin facing +z and `count` enemies ahead of it within its view cone, those
// on the left behind a wall on the sight layer; each registers itself.
void BM_SoldierScan(benchmark::State& state) {
    engine::Runtime::reset();
    constexpr int kWallLayer = 8;
    auto* registry = engine::GameObject::Create("registry")->AddComponent<ai::AgentTargetRegistry>();
    registry->SightLayers = 1 << kWallLayer;
    engine::GameObject* wall = engine::GameObject::Create("wall");
    wall->setLayer(kWallLayer);
    wall->transform()->setPosition(engine::Vector3(-20.0f, 0.0f, 10.0f));
    wall->AddComponent<engine::BoxCollider>()->setSize(engine::Vector3(40.0f, 4.0f, 0.2f));
    auto make = [](int team, engine::Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create("target");
        go->SetActive(false);
        go->transform()->setPosition(at);
        auto* p = go->AddComponent<ai::AgentPerception>();
        p->team = team;
        p->enemyTeams = {team == 1 ? 2 : 1};
        go->SetActive(true);
        return p;
    };
    ai::AgentPerception* soldier = make(1, engine::Vector3::zero);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        make(2, engine::Vector3(static_cast<float>(i % 20 - 10) * 3.0f, 0.0f, 20.0f + static_cast<float>(i / 20) * 5.0f));
    soldier->Scan(false);  // those in sight become known once, as in a fight under way
    fp::testing::SetCountingAllocations(true);
    constexpr int kCounted = 100;
    for (int i = 0; i < kCounted; ++i) soldier->Scan(false);
    fp::testing::SetCountingAllocations(false);
    const double allocations = static_cast<double>(fp::testing::CountedAllocations()) / kCounted;
    long scans = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        soldier->Scan(false);
        ++scans;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["us_per_scan"] = seconds * 1e6 / static_cast<double>(scans);
    state.counters["allocations_per_scan"] = allocations;
    state.counters["known"] = static_cast<double>(soldier->knownTargets.size());
    engine::Runtime::reset();
}
BENCHMARK(BM_SoldierScan)->Arg(100)->Unit(benchmark::kMicrosecond);

// `count` projectiles fired across a field of 100 crates, far too slow to reach them in the
// measured frames, so that every frame casts every path ray.
void BM_ProjectileFrame(benchmark::State& state) {
    engine::Runtime::reset();
    engine::Runtime::setFrameDelta(1.0f / 60.0f);
    for (int i = 0; i < 100; ++i) {
        engine::GameObject* crate = engine::GameObject::Create("crate");
        crate->transform()->setPosition(engine::Vector3(static_cast<float>(i % 10) * 10.0f, 0.5f,
                                                        500.0f + static_cast<float>(i / 10) * 10.0f));
        crate->AddComponent<engine::BoxCollider>();
    }
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = engine::GameObject::Create("projectile");
        go->SetActive(false);
        go->transform()->setPosition(engine::Vector3(static_cast<float>(i % 100), 0.5f, static_cast<float>(i / 100)));
        auto* p = go->AddComponent<ai::AgentProjectile>();
        p->Speed = 1.0f;
        p->Lifetime = 1e6f;
        go->SetActive(true);
    }
    engine::Runtime::step();  // every projectile started
    long frames = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        engine::Runtime::step();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        ++frames;
    }
    state.counters["ms_per_frame"] = seconds * 1e3 / static_cast<double>(frames);
    engine::Runtime::reset();
}
BENCHMARK(BM_ProjectileFrame)->Arg(1000)->Unit(benchmark::kMillisecond);

// The cover benchmarks' scene: a registry whose sight mask is the wall layer, and its walls.
constexpr int kCoverWallLayer = 8;
void MakeCoverRegistry() {
    auto* registry = engine::GameObject::Create("registry")->AddComponent<ai::AgentTargetRegistry>();
    registry->SightLayers = 1 << kCoverWallLayer;
}
void MakeCoverWall(engine::Vector3 at, engine::Vector3 size) {
    engine::GameObject* wall = engine::GameObject::Create("wall");
    wall->setLayer(kCoverWallLayer);
    wall->transform()->setPosition(at);
    wall->AddComponent<engine::BoxCollider>()->setSize(size);
}

// 1,000 nodes on a 40 x 25 grid, each 1 m short of one of 50 low walls across the threat's line,
// so that most pass the cheap tests and take both line casts; the agent at the grid's near edge.
void BM_FindCover(benchmark::State& state) {
    engine::Runtime::reset();
    MakeCoverRegistry();
    for (int w = 0; w < 50; ++w)
        MakeCoverWall(engine::Vector3(static_cast<float>(w % 2) * 40.0f - 20.0f, 0.5f, static_cast<float>(w / 2) * 2.0f + 1.0f),
                      engine::Vector3(40.0f, 1.0f, 0.2f));
    const int count = static_cast<int>(state.range(0));
    std::vector<ai::CoverNode*> nodes;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = engine::GameObject::Create("node");
        go->SetActive(false);
        go->transform()->setPosition(engine::Vector3(static_cast<float>(i % 40) - 20.0f, 0.5f,
                                                     static_cast<float>((i / 40) % 25) * 2.0f + 0.5f));
        auto* node = go->AddComponent<ai::CoverNode>();
        node->ObstacleMask = 1 << kCoverWallLayer;
        node->AutoFacing = false;
        go->SetActive(true);
        node->Refresh();
        nodes.push_back(node);
    }
    engine::Transform* threat = engine::GameObject::Create("threat")->transform();
    threat->setPosition(engine::Vector3(0.0f, 0.5f, 80.0f));
    engine::GameObject* agent = engine::GameObject::Create("agent");
    agent->transform()->setPosition(engine::Vector3(0.0f, 0.0f, -5.0f));
    auto* finder = agent->AddComponent<ai::CoverFinder>();
    finder->UseDynamicCover = false;
    finder->Start();
    finder->CoverNodes.assign(nodes.begin(), nodes.end());
    long calls = 0;
    long found = 0;
    const long long castsBefore = ai::CoverNode::lineCasts;
    const auto start = Clock::now();
    for (auto _ : state) {
        finder->ForgetLastCover();
        found += finder->FindCover(threat).Found ? 1 : 0;
        ++calls;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["ms_per_call"] = seconds * 1e3 / static_cast<double>(calls);
    state.counters["casts_per_call"] =
        static_cast<double>(ai::CoverNode::lineCasts - castsBefore) / static_cast<double>(calls);
    state.counters["found_share"] = static_cast<double>(found) / static_cast<double>(calls);
    engine::Runtime::reset();
}
BENCHMARK(BM_FindCover)->Arg(1000)->Unit(benchmark::kMillisecond);

// `count` vertices on a 1 m grid around the agent, a low wall 8.5 m ahead: cover lies within
// 15 m. The search takes about half the vertices and ends at the first acceptable sample.
void BM_CoverSampleSearch(benchmark::State& state) {
    engine::Runtime::reset();
    MakeCoverRegistry();
    MakeCoverWall(engine::Vector3(0.0f, 0.5f, 8.5f), engine::Vector3(40.0f, 1.0f, 0.2f));
    engine::Transform* threat = engine::GameObject::Create("threat")->transform();
    threat->setPosition(engine::Vector3(0.0f, 0.3f, 30.0f));
    engine::GameObject* agent = engine::GameObject::Create("agent");
    auto* finder = agent->AddComponent<ai::CoverFinder>();
    finder->DynamicMethod = 2;
    finder->Start();
    const int count = static_cast<int>(state.range(0));
    constexpr int kColumns = 400;
    finder->Samples.clear();
    for (int i = 0; i < count; ++i)
        finder->Samples.emplace_back(static_cast<float>(i % kColumns - kColumns / 2), 0.0f,
                                     static_cast<float>(i / kColumns - count / kColumns / 2));
    long calls = 0;
    long found = 0;
    finder->casts = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        found += finder->FindCover(threat).Found ? 1 : 0;
        ++calls;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["ms_per_call"] = seconds * 1e3 / static_cast<double>(calls);
    state.counters["casts_per_call"] = static_cast<double>(finder->casts) / static_cast<double>(calls);
    state.counters["found_share"] = static_cast<double>(found) / static_cast<double>(calls);
    engine::Runtime::reset();
}
BENCHMARK(BM_CoverSampleSearch)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    CounterReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    bench::Verdict verdict;
    std::printf("\n%-36s %-22s %14s   %s\n", "benchmark", "figure", "ours", "goal");
    for (const Goal& goal : kGoals) {
        const auto run = reporter.figures.find(goal.benchmark);
        const bool measured = run != reporter.figures.end() && run->second.count(goal.counter) != 0;
        const double ours = measured ? run->second.at(goal.counter) : 0.0;
        const bool met = measured && (goal.bound == Bound::Below ? ours < goal.limit : ours >= goal.limit);
        char figure[32] = "not measured";
        if (measured) std::snprintf(figure, sizeof figure, "%.3f %s", ours, goal.unit);
        std::printf("%-36s %-22s %14s   %s %g%s%s: %s\n", goal.benchmark, goal.counter, figure,
                    goal.bound == Bound::Below ? "below" : "at least", goal.limit, *goal.unit ? " " : "",
                    goal.unit, met ? "met" : "not met");
        const std::string what = std::string(goal.benchmark) + " " + goal.counter;
        if (!measured)
            verdict.Missing(what);
        else if (goal.bound == Bound::Below)
            verdict.Below(what, ours, goal.limit, goal.unit);
        else
            verdict.AtLeast(what, ours, goal.limit, goal.unit);
    }
    verdict.Print();
    return 0;
}
