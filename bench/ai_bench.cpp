// The AI agents' costs beside their goals. Each benchmark reports its figures as counters; the
// goal table below names, per row, a benchmark, one of its counters, the limit and whether our
// figure must stay below, at most or at least it. After the runs every row prints our figure
// beside its goal, and the last line is the verdict computed from those rows; a goal whose
// benchmark the filter left out is neither printed nor judged, and a run that judged nothing
// prints no verdict. To add a benchmark: register it, give it counters, and add its rows to kGoals.
//
// Tactical soldiers: a wave of 200 soldiers registering with the target registry in one frame
// (every registration brings every owner's enemies up to date), and one bullet's alert through
// the bullets' hook over 1,000 registered targets, each with the allocations it makes.
// Battles at scale: the squad fight (two teams on a 200 m floor, 20 covers, the navigation mesh)
// at 10, 100 and 400 soldiers: the frame, the frame per soldier, one soldier joining or leaving
// the running fight at 400 (at most 0.3 ms each), five deaths in one frame; a wave of 400 woken in
// one frame (at most 15 ms); and the frame per soldier at 400 at most 1.4 times that at 100, from
// fights of the two sizes played in turn.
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
// The fight level: 50 agents on a 60 x 60 floor with its navigation mesh (20 soldiers in two
// teams firing at each other across low covers, 15 creatures and 15 melee agents hunting a player
// who walks a circle, every health refilled each second), at least 1,000 simulated frames a
// second; it prints the frames per second, the scene casts per frame and the worst frame.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "bench/FigureReporter.h"
#include "ai/tests/SquadFight.h"
#include "ai/creature/CreatureNavAi.h"
#include "ai/creature/CreatureSensors.h"
#include "ai/statemachine/Damageable.h"
#include "ai/statemachine/HitReactionState.h"
#include "ai/statemachine/MeleeChaseState.h"
#include "ai/statemachine/PatrolState.h"
#include "ai/statemachine/PercentHealth.h"
#include "ai/statemachine/RaycastSensor.h"
#include "ai/statemachine/SensorTarget.h"
#include "ai/tactical/AgentAimController.h"
#include "ai/tactical/AgentCore.h"
#include "ai/tactical/AgentGun.h"
#include "ai/tactical/AgentHealth.h"
#include "ai/tactical/AgentNames.h"
#include "ai/tactical/NavMeshAgentMover.h"
#include "combat/damage/fp_PlayerDamageHandler.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/math/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Prefab.h"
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

enum class Bound { Below, AtMost, AtLeast };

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
    {"BM_FightLevel/50/iterations:1", "frames_per_second", 1000.0, Bound::AtLeast, "fps"},
    {"BM_SquadFight/400/iterations:1", "join_ms", 0.3, Bound::AtMost, "ms"},
    {"BM_SquadFight/400/iterations:1", "leave_ms", 0.3, Bound::AtMost, "ms"},
    {"BM_SquadWave/400/iterations:1", "ms_per_wave", 15.0, Bound::AtMost, "ms"},
    {"BM_SquadScale/iterations:1", "per_soldier_ratio", 1.4, Bound::AtMost, "x"},
};

// Figures printed beside no goal.
struct Shown {
    const char* benchmark;
    const char* counter;
};
constexpr Shown kShown[] = {
    {"BM_FightLevel/50/iterations:1", "casts_per_frame"},
    {"BM_FightLevel/50/iterations:1", "worst_frame_ms"},
    {"BM_SquadFight/10/iterations:1", "ms_per_frame"},
    {"BM_SquadFight/100/iterations:1", "ms_per_frame"},
    {"BM_SquadFight/400/iterations:1", "ms_per_frame"},
    {"BM_SquadFight/100/iterations:1", "us_per_soldier_frame"},
    {"BM_SquadFight/400/iterations:1", "us_per_soldier_frame"},
    {"BM_SquadFight/400/iterations:1", "worst_frame_ms"},
    {"BM_SquadFight/100/iterations:1", "contact_ms_per_frame"},
    {"BM_SquadFight/400/iterations:1", "contact_ms_per_frame"},
    {"BM_SquadFight/400/iterations:1", "contact_worst_frame_ms"},
    {"BM_SquadFight/100/iterations:1", "join_ms"},
    {"BM_SquadFight/100/iterations:1", "leave_ms"},
    {"BM_SquadFight/400/iterations:1", "grenade_frame_ms"},
    {"BM_SquadWave/400/iterations:1", "worst_wave_ms"},
    {"BM_SquadScale/iterations:1", "us_per_soldier_at_100"},
    {"BM_SquadScale/iterations:1", "us_per_soldier_at_400"},
};

// Keeps every run's counters by benchmark name, after the usual console report.
class CounterReporter : public benchmark::ConsoleReporter {
public:
    CounterReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            ran.insert(run.benchmark_name());
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            for (const auto& [name, counter] : run.counters) figures[run.benchmark_name()][name] = counter.value;
        }
    }
    // The figure, when the run produced it.
    const double* find(const std::string& benchmark, const std::string& counter) const {
        const auto run = figures.find(benchmark);
        if (run == figures.end()) return nullptr;
        const auto found = run->second.find(counter);
        return found == run->second.end() ? nullptr : &found->second;
    }
    std::map<std::string, std::map<std::string, double>> figures;
    // Every benchmark the filter let run, failed or not: a goal of one left out is not judged.
    std::set<std::string> ran;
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

// ---------------------------------------------------------------------------------------------
// The fight level. Scene casts are counted by wrapping the engine's query entry points at link
// time (see bench/CMakeLists.txt), so the game code measured is the code that ships.

long long sceneCasts = 0;

}  // namespace

#define GAME_COUNTED_QUERY(Ret, Wrapped, Real, Mangled, Params, Args) \
    Ret Real Params asm("__real_" Mangled);                          \
    Ret Wrapped Params asm("__wrap_" Mangled);                       \
    Ret Wrapped Params {                                             \
        ++sceneCasts;                                                \
        return Real Args;                                            \
    }

using engine::QueryTriggerInteraction;
using engine::Ray;
using engine::RaycastHit;
using engine::Vector3;
GAME_COUNTED_QUERY(bool, WrapRay1, RealRay1, "_ZN6engine7Physics7RaycastENS_7Vector3ES1_RNS_10RaycastHitEfiNS_23QueryTriggerInteractionE",
                   (Vector3 o, Vector3 d, RaycastHit& h, float m, int l, QueryTriggerInteraction q), (o, d, h, m, l, q))
GAME_COUNTED_QUERY(bool, WrapRay2, RealRay2, "_ZN6engine7Physics7RaycastENS_7Vector3ES1_fiNS_23QueryTriggerInteractionE",
                   (Vector3 o, Vector3 d, float m, int l, QueryTriggerInteraction q), (o, d, m, l, q))
GAME_COUNTED_QUERY(bool, WrapRay3, RealRay3, "_ZN6engine7Physics7RaycastERKNS_3RayERNS_10RaycastHitEfiNS_23QueryTriggerInteractionE",
                   (const Ray& r, RaycastHit& h, float m, int l, QueryTriggerInteraction q), (r, h, m, l, q))
GAME_COUNTED_QUERY(bool, WrapRay4, RealRay4, "_ZN6engine7Physics7RaycastERKNS_3RayEfiNS_23QueryTriggerInteractionE",
                   (const Ray& r, float m, int l, QueryTriggerInteraction q), (r, m, l, q))
GAME_COUNTED_QUERY(bool, WrapLine1, RealLine1, "_ZN6engine7Physics8LinecastENS_7Vector3ES1_RNS_10RaycastHitEiNS_23QueryTriggerInteractionE",
                   (Vector3 a, Vector3 b, RaycastHit& h, int l, QueryTriggerInteraction q), (a, b, h, l, q))
GAME_COUNTED_QUERY(bool, WrapLine2, RealLine2, "_ZN6engine7Physics8LinecastENS_7Vector3ES1_iNS_23QueryTriggerInteractionE",
                   (Vector3 a, Vector3 b, int l, QueryTriggerInteraction q), (a, b, l, q))
GAME_COUNTED_QUERY(bool, WrapSphere1, RealSphere1, "_ZN6engine7Physics10SphereCastENS_7Vector3EfS1_RNS_10RaycastHitEfiNS_23QueryTriggerInteractionE",
                   (Vector3 o, float r, Vector3 d, RaycastHit& h, float m, int l, QueryTriggerInteraction q), (o, r, d, h, m, l, q))
GAME_COUNTED_QUERY(bool, WrapSphere2, RealSphere2, "_ZN6engine7Physics10SphereCastERKNS_3RayEfRNS_10RaycastHitEfiNS_23QueryTriggerInteractionE",
                   (const Ray& ray, float r, RaycastHit& h, float m, int l, QueryTriggerInteraction q), (ray, r, h, m, l, q))
GAME_COUNTED_QUERY(bool, WrapSphere3, RealSphere3, "_ZN6engine7Physics10SphereCastERKNS_3RayEffiNS_23QueryTriggerInteractionE",
                   (const Ray& ray, float r, float m, int l, QueryTriggerInteraction q), (ray, r, m, l, q))
GAME_COUNTED_QUERY(std::vector<engine::Collider*>, WrapOverlapSphere, RealOverlapSphere,
                   "_ZN6engine7Physics13OverlapSphereENS_7Vector3EfiNS_23QueryTriggerInteractionE",
                   (Vector3 c, float r, int l, QueryTriggerInteraction q), (c, r, l, q))
GAME_COUNTED_QUERY(std::vector<engine::Collider*>, WrapOverlapBox, RealOverlapBox,
                   "_ZN6engine7Physics10OverlapBoxENS_7Vector3ES1_NS_10QuaternionEiNS_23QueryTriggerInteractionE",
                   (Vector3 c, Vector3 e, engine::Quaternion o, int l, QueryTriggerInteraction q), (c, e, o, l, q))
GAME_COUNTED_QUERY(std::vector<RaycastHit>, WrapRayAll1, RealRayAll1, "_ZN6engine7Physics10RaycastAllENS_7Vector3ES1_fiNS_23QueryTriggerInteractionE",
                   (Vector3 o, Vector3 d, float m, int l, QueryTriggerInteraction q), (o, d, m, l, q))
GAME_COUNTED_QUERY(std::vector<RaycastHit>, WrapRayAll2, RealRayAll2, "_ZN6engine7Physics10RaycastAllERKNS_3RayEfiNS_23QueryTriggerInteractionE",
                   (const Ray& r, float m, int l, QueryTriggerInteraction q), (r, m, l, q))
#undef GAME_COUNTED_QUERY

namespace {

constexpr int kFightWallLayer = ai::squad::kWallLayer;
using ai::squad::Child;
using ai::squad::OnMesh;

ai::AgentHealth* FightSoldier(Vector3 at, float yaw, int team, int enemy, engine::GameObject* shot) {
    ai::AgentHealth* health = ai::squad::Soldier("soldier", at, yaw, team, enemy, shot);
    health->gameObject()->SetActive(true);
    return health;
}

struct FightLevel {
    engine::GameObject* player = nullptr;
    fp::fp_PlayerDamageHandler* playerHealth = nullptr;
    // Held by reference: an agent killed between two refills is gone, not dangling.
    std::vector<engine::Ref<ai::AgentHealth>> soldiers;
    std::vector<engine::Ref<ai::PercentHealth>> creatures;
    std::vector<engine::Ref<ai::Damageable>> melee;
};

FightLevel MakeFightLevel() {
    engine::Runtime::reset();
    engine::Random::InitState(61);
    engine::Runtime::setFrameDelta(1.0f / 60.0f);
    FightLevel level;
    engine::GameObject* floor = engine::GameObject::Create("floor");
    floor->transform()->setPosition(Vector3(0, -0.5f, 0));
    floor->AddComponent<engine::BoxCollider>()->setSize(Vector3(60, 1, 60));
    // Two rows of low covers facing each other across the middle.
    for (int i = 0; i < 10; ++i) {
        const float x = -22.5f + static_cast<float>(i) * 5.0f;
        ai::squad::Cover(Vector3(x, 0, -16), 1.0f);
        ai::squad::Cover(Vector3(x, 0, 16), -1.0f);
    }
    engine::NavMeshBuilder::BuildNavMeshFromScene();
    for (const Vector3 p : {Vector3(-20, 0, -20), Vector3(20, 0, -20), Vector3(20, 0, 20), Vector3(-20, 0, 20)}) {
        engine::GameObject* w = engine::GameObject::Create("waypoint");
        w->transform()->setPosition(p);
        w->AddComponent<ai::CreatureWaypoint>();
    }
    engine::GameObject::Create("registry")->AddComponent<ai::AgentTargetRegistry>()->SightLayers = 1 << kFightWallLayer;

    // The player: a capsule from its feet to 1.8, seen and aimed at its chest.
    level.player = engine::GameObject::Create("Player");
    level.player->SetActive(false);
    level.player->setTag("Player");
    level.player->transform()->setPosition(Vector3(8, 0.05f, 0));
    auto* capsule = level.player->AddComponent<engine::CharacterController>();
    capsule->setHeight(1.8f);
    capsule->setCenter(Vector3(0, 0.9f, 0));
    level.playerHealth = level.player->AddComponent<fp::fp_PlayerDamageHandler>();
    level.playerHealth->MaxHealth = 100.0f;
    level.player->AddComponent<ai::VisionTarget>()->Points = {Vector3(0, 1.4f, 0)};
    level.player->AddComponent<ai::SensorTarget>()->AimPoint = Child(level.player, "chest", Vector3(0, 1.4f, 0));
    level.player->SetActive(true);

    engine::GameObject* shot = ai::squad::ShotPrefab();
    for (int i = 0; i < 10; ++i) {
        const float x = -22.5f + static_cast<float>(i) * 5.0f;
        level.soldiers.push_back(FightSoldier(Vector3(x, 0, -24), 0.0f, 1, 2, shot));
        level.soldiers.push_back(FightSoldier(Vector3(x, 0, 24), 180.0f, 2, 1, shot));
    }
    auto* playerCollider = level.player->GetComponent<engine::CharacterController>();
    for (int i = 0; i < 15; ++i) {
        const float angle = static_cast<float>(i) * 0.4189f;  // 24 degrees apart
        const Vector3 ring(std::cos(angle) * 14.0f, 0, std::sin(angle) * 10.0f);
        engine::GameObject* creature = engine::GameObject::Create("creature");
        creature->SetActive(false);
        creature->transform()->setPosition(OnMesh(ring));
        creature->AddComponent<engine::NavMeshAgent>();
        creature->AddComponent<engine::BoxCollider>()->setSize(Vector3(0.8f, 1.2f, 0.8f));
        creature->GetComponent<engine::BoxCollider>()->setCenter(Vector3(0, 0.6f, 0));
        level.creatures.push_back(creature->AddComponent<ai::PercentHealth>());
        auto* eyes = Child(creature, "eye", Vector3(0, 0.8f, 0))->gameObject()->AddComponent<ai::VisionSensor>();
        creature->AddComponent<ai::CreatureNavAi>()->AttackDamage = 10.0f;
        creature->SetActive(true);
        eyes->OnTriggerEnter(playerCollider);  // the player starts inside every sight trigger

        engine::GameObject* melee = engine::GameObject::Create("melee");
        melee->SetActive(false);
        melee->transform()->setPosition(OnMesh(ring * 0.8f));
        melee->AddComponent<engine::NavMeshAgent>();
        auto* sensor = melee->AddComponent<ai::RaycastSensor>();
        sensor->Eye = Child(melee, "eye", Vector3(0, 1.6f, 0));
        sensor->ObstacleMask = 1 << kFightWallLayer;
        auto* patrol = melee->AddComponent<ai::PatrolState>();
        melee->AddComponent<ai::HitReactionState>();
        melee->AddComponent<ai::MeleeChaseState>();
        auto* damageable = melee->AddComponent<ai::Damageable>();
        damageable->MaxHealth = 100.0f;
        level.melee.push_back(damageable);
        auto* machine = melee->AddComponent<ai::StateMachine>();
        machine->InitialState = machine->CurrentState = patrol;
        melee->SetActive(true);
        sensor->OnTriggerEnter(playerCollider);
    }
    return level;
}

void RefillHealth(FightLevel& level) {
    level.playerHealth->CurrentHealth = level.playerHealth->MaxHealth;
    for (const auto& h : level.soldiers)
        if (h) h->health = 100.0f;
    for (const auto& h : level.creatures)
        if (h) h->SetCurrent(h->Max);
    for (const auto& h : level.melee)
        if (h) h->Health = h->MaxHealth;
}

// Frames of the fight after two simulated seconds of warm-up; the player walks a circle of 8 m
// at about 3 m/s. Counters: frames_per_second, casts_per_frame, worst_frame_ms, and what the
// fight did (the damage the player and the soldiers took, soldiers alerted, agents still up).
void BM_FightLevel(benchmark::State& state) {
    FightLevel level = MakeFightLevel();
    const int agents = static_cast<int>(level.soldiers.size() + level.creatures.size() + level.melee.size());
    constexpr int kWarmFrames = 120;
    constexpr int kFrames = 1800;
    float lastRefill = 0.0f;
    double playerDamage = 0.0;
    double soldierDamage = 0.0;
    auto frame = [&](int f) {
        const float angle = static_cast<float>(f) * (3.0f / 8.0f) / 60.0f;
        level.player->transform()->setPosition(Vector3(std::cos(angle) * 8.0f, 0.05f, std::sin(angle) * 8.0f));
        engine::Runtime::step();
        if (engine::Time::time() - lastRefill >= 1.0f) {
            playerDamage += level.playerHealth->MaxHealth - level.playerHealth->CurrentHealth;
            for (const auto& h : level.soldiers)
                if (h) soldierDamage += 100.0f - h->health;
            RefillHealth(level);
            lastRefill = engine::Time::time();
        }
    };
    for (int f = 0; f < kWarmFrames; ++f) frame(f);
    playerDamage = soldierDamage = 0.0;
    double seconds = 0.0;
    double worst = 0.0;
    long long casts = 0;
    long frames = 0;
    for (auto _ : state) {
        const long long castsBefore = sceneCasts;
        for (int f = 0; f < kFrames; ++f) {
            const auto start = Clock::now();
            frame(kWarmFrames + f);
            const double took = std::chrono::duration<double>(Clock::now() - start).count();
            seconds += took;
            worst = std::max(worst, took);
        }
        casts += sceneCasts - castsBefore;
        frames += kFrames;
    }
    int alerted = 0;
    int up = 0;
    for (const auto& h : level.soldiers)
        if (h) {
            ++up;
            if (h->agent && h->agent->Alerted) ++alerted;
        }
    for (const auto& h : level.creatures)
        if (h && h->isActiveAndEnabled()) ++up;
    for (const auto& h : level.melee)
        if (h) ++up;
    state.counters["agents"] = agents;
    state.counters["frames_per_second"] = static_cast<double>(frames) / seconds;
    state.counters["casts_per_frame"] = static_cast<double>(casts) / static_cast<double>(frames);
    state.counters["worst_frame_ms"] = worst * 1e3;
    state.counters["player_damage_per_s"] = playerDamage / (static_cast<double>(frames) / 60.0);
    state.counters["soldier_damage_per_s"] = soldierDamage / (static_cast<double>(frames) / 60.0);
    state.counters["soldiers_alerted"] = alerted;
    state.counters["agents_up"] = up;
    engine::Runtime::reset();
}
BENCHMARK(BM_FightLevel)->Arg(50)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------------------------
// Battles at scale: the squad fight (two teams on a 200 m floor, 20 covers, the navigation mesh)
// with `count` soldiers, every health refilled each second so the roster stays full. Counters:
// contact_ms_per_frame and contact_worst_frame_ms over the first two simulated seconds (the
// first contact); ms_per_frame, us_per_soldier_frame and worst_frame_ms over the ten after; then, in the running fight, join_ms (one soldier more woken) and leave_ms (one
// destroyed), each the mean of ten; and grenade_frame_ms, the frame in which five soldiers of one
// rank die together. Times are the thread's CPU time, each figure the median of three fights.

// The CPU time of this thread: on a shared machine the time others' work takes from the run is
// left out, so the figures of one size stay comparable with another's.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void RefillSquad(ai::squad::Fight& fight) {
    for (const ai::squad::Fight::Member& m : fight.members)
        if (ai::AgentHealth* h = m.health.get()) h->health = 100.0f;
}

// One squad fight of `soldiers`, its figures by counter name (seconds).
std::map<std::string, double> PlaySquadFight(int soldiers) {
    engine::Runtime::reset();
    ai::squad::Fight fight;
    fight.Add(soldiers);
    fight.Wake();
    // The first two seconds, when the soldiers sight their enemies and alert their allies, are
    // timed apart: the fight's frame is the one after.
    constexpr int kContactFrames = 120;
    constexpr int kFrames = 600;
    // `count` frames timed into `total` and `worst`, every health refilled each simulated second.
    auto play = [&fight](int count, double& total, double& worst) {
        for (int f = 0; f < count; ++f) {
            const double start = ThreadSeconds();
            engine::Runtime::step();
            const double took = ThreadSeconds() - start;
            total += took;
            worst = std::max(worst, took);
            if (f % 60 == 59) RefillSquad(fight);
        }
    };
    double contact = 0.0;
    double contactWorst = 0.0;
    play(kContactFrames, contact, contactWorst);
    double seconds = 0.0;
    double worst = 0.0;
    play(kFrames, seconds, worst);
    constexpr int kChanges = 10;
    const std::size_t first = fight.members.size();
    fight.Add(kChanges);
    double joins = 0.0;
    for (int i = 0; i < kChanges; ++i) {
        engine::GameObject* go = fight.members[first + static_cast<std::size_t>(i)].object.get();
        const double start = ThreadSeconds();
        go->SetActive(true);
        joins += ThreadSeconds() - start;
        engine::Runtime::step();
    }
    double leaves = 0.0;
    int left = 0;
    for (std::size_t i = 1; i < fight.members.size() && left < kChanges; i += 7) {
        engine::GameObject* go = fight.members[i].object.get();
        if (!go) continue;
        const double start = ThreadSeconds();
        engine::Object::DestroyImmediate(go);
        leaves += ThreadSeconds() - start;
        ++left;
        engine::Runtime::step();
    }
    // Five neighbours of team 1's front rank (every other member is of team 1).
    RefillSquad(fight);
    const double blast = ThreadSeconds();
    int deaths = 0;
    for (std::size_t i = 0; i < fight.members.size() && deaths < 5; i += 2)
        if (ai::AgentHealth* h = fight.members[i].health.get()) {
            h->ApplyDamage(1000.0f);
            ++deaths;
        }
    engine::Runtime::step();
    std::map<std::string, double> figures;
    figures["ms_per_frame"] = seconds * 1e3 / kFrames;
    figures["us_per_soldier_frame"] = seconds * 1e6 / kFrames / soldiers;
    figures["worst_frame_ms"] = worst * 1e3;
    figures["contact_ms_per_frame"] = contact * 1e3 / kContactFrames;
    figures["contact_worst_frame_ms"] = contactWorst * 1e3;
    figures["join_ms"] = joins * 1e3 / kChanges;
    figures["leave_ms"] = left ? leaves * 1e3 / left : 0.0;
    figures["grenade_frame_ms"] = (ThreadSeconds() - blast) * 1e3;
    figures["alive"] = fight.Alive();
    engine::Runtime::reset();
    return figures;
}

// Three fights of each size, each figure the median of the three: one fight's figures move with
// what else the shared machine runs.
void BM_SquadFight(benchmark::State& state) {
    const int soldiers = static_cast<int>(state.range(0));
    constexpr int kFights = 3;
    std::map<std::string, std::vector<double>> runs;
    for (auto _ : state)
        for (int f = 0; f < kFights; ++f)
            for (const auto& [name, value] : PlaySquadFight(soldiers)) runs[name].push_back(value);
    state.counters["soldiers"] = soldiers;
    for (auto& [name, values] : runs) {
        std::sort(values.begin(), values.end());
        state.counters[name] = values[values.size() / 2];
    }
}
BENCHMARK(BM_SquadFight)->Arg(10)->Arg(100)->Arg(400)->Iterations(1)->Unit(benchmark::kMillisecond);

// The frame per soldier at 400 beside that at 100, the goal's ratio: fights of the two sizes
// played in turn, five of each, and each size's figure the least of its five. Another program on
// the shared machine only ever adds time, and more to the larger fight, whose soldiers fill more
// of the caches the two share: the least figure is the one it disturbed least.
void BM_SquadScale(benchmark::State& state) {
    constexpr int kPairs = 5;
    double small = 0.0, large = 0.0;
    for (auto _ : state)
        for (int p = 0; p < kPairs; ++p) {
            const double a = PlaySquadFight(100)["us_per_soldier_frame"];
            const double b = PlaySquadFight(400)["us_per_soldier_frame"];
            small = p == 0 ? a : std::min(small, a);
            large = p == 0 ? b : std::min(large, b);
        }
    state.counters["per_soldier_ratio"] = small > 0.0 ? large / small : 0.0;
    state.counters["us_per_soldier_at_100"] = small;
    state.counters["us_per_soldier_at_400"] = large;
}
BENCHMARK(BM_SquadScale)->Iterations(1)->Unit(benchmark::kMillisecond);

// A wave of `count` soldiers (the teams alternating) woken in one frame on the squad fight's
// floor, five times over; counters: ms_per_wave (the mean) and worst_wave_ms, in CPU time.
void BM_SquadWave(benchmark::State& state) {
    engine::Runtime::reset();
    const int count = static_cast<int>(state.range(0));
    ai::squad::Fight fight;
    constexpr int kWaves = 5;
    double seconds = 0.0;
    double worst = 0.0;
    for (auto _ : state) {
        for (int w = 0; w < kWaves; ++w) {
            fight.Add(count);
            const double start = ThreadSeconds();
            fight.Wake();
            const double took = ThreadSeconds() - start;
            seconds += took;
            worst = std::max(worst, took);
            engine::Runtime::step();
            for (const ai::squad::Fight::Member& m : fight.members)
                if (engine::GameObject* go = m.object.get()) engine::Object::DestroyImmediate(go);
            fight.members.clear();
            engine::Runtime::step();
        }
    }
    state.counters["ms_per_wave"] = seconds * 1e3 / kWaves;
    state.counters["worst_wave_ms"] = worst * 1e3;
    engine::Runtime::reset();
}
BENCHMARK(BM_SquadWave)->Arg(400)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    CounterReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    bench::Verdict verdict;
    const char* const relation[] = {"below", "at most", "at least"};
    bool headed = false;
    auto header = [&] {
        if (!headed) std::printf("\n%-36s %-22s %14s   %s\n", "benchmark", "figure", "ours", "goal");
        headed = true;
    };
    auto row = [&](const std::string& benchmark, const std::string& counter, const double* ours, double limit,
                   Bound bound, const char* unit) {
        header();
        const bool met = ours && (bound == Bound::Below    ? *ours < limit
                                  : bound == Bound::AtMost ? *ours <= limit
                                                           : *ours >= limit);
        char figure[32] = "not measured";
        if (ours) std::snprintf(figure, sizeof figure, "%.3f %s", *ours, unit);
        std::printf("%-36s %-22s %14s   %s %g%s%s: %s\n", benchmark.c_str(), counter.c_str(), figure,
                    relation[static_cast<int>(bound)], limit, *unit ? " " : "", unit, met ? "met" : "not met");
        const std::string what = benchmark + " " + counter;
        if (!ours)
            verdict.Missing(what);
        else if (bound == Bound::Below)
            verdict.Below(what, *ours, limit, unit);
        else if (bound == Bound::AtMost)
            verdict.AtMost(what, *ours, limit, unit);
        else
            verdict.AtLeast(what, *ours, limit, unit);
    };
    bool judged = false;
    for (const Goal& goal : kGoals) {
        if (!reporter.ran.count(goal.benchmark)) continue;
        judged = true;
        row(goal.benchmark, goal.counter, reporter.find(goal.benchmark, goal.counter), goal.limit, goal.bound,
            goal.unit);
    }
    for (const Shown& shown : kShown) {
        const double* figure = reporter.find(shown.benchmark, shown.counter);
        if (!figure) continue;
        header();
        std::printf("%-36s %-22s %14.3f   (printed, no goal)\n", shown.benchmark, shown.counter, *figure);
    }
    // A run whose filter left out every benchmark with a goal has nothing to judge.
    if (judged) verdict.Print();
    return 0;
}
