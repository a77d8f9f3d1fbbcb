// The AI agents at speed. Each benchmark reports its figures as counters; main runs them and
// sets every row of the goal table (benchmark, counter, limit, below or at least) beside what
// was measured, with the verdict the figures give.

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "ai/statemachine/StateMachine.h"
#include "ai/statemachine/StateMachineRunner.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "framework/tests/counting_allocator.h"

namespace {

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

// ---------------------------------------------------------------------------------------------

enum class Bound { Below, AtLeast };

struct Goal {
    std::string_view benchmark;
    std::string_view counter;
    double limit;
    Bound bound;
};

constexpr Goal kGoals[] = {
    {"BM_StateMachineRunnerPass", "pass_ms", 1.0, Bound::Below},
    {"BM_StateMachineRunnerPass", "allocations", 1.0, Bound::Below},
    {"BM_StateMachineRunnerSwitchingPass", "pass_ms", 5.0, Bound::Below},
    {"BM_StateMachineRunnerSwitchingPass", "allocations", 1.0, Bound::Below},
};

// The console report, keeping every run's counters by benchmark name.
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

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    CounterReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    int met = 0, missed = 0, absent = 0;
    for (const Goal& goal : kGoals) {
        const auto run = reporter.figures.find(std::string(goal.benchmark));
        const bool measured = run != reporter.figures.end() && run->second.contains(std::string(goal.counter));
        const char* bound = goal.bound == Bound::Below ? "below" : "at least";
        if (!measured) {
            ++absent;
            std::printf("%-36s %-12s not measured (goal %s %g)\n", goal.benchmark.data(), goal.counter.data(), bound,
                        goal.limit);
            continue;
        }
        const double ours = run->second.at(std::string(goal.counter));
        const bool ok = goal.bound == Bound::Below ? ours < goal.limit : ours >= goal.limit;
        ok ? ++met : ++missed;
        std::printf("%-36s %-12s ours %-10.4g goal %s %-8g %s\n", goal.benchmark.data(), goal.counter.data(), ours,
                    bound, goal.limit, ok ? "met" : "NOT MET");
    }
    std::printf("verdict: %d of %zu goals met%s%s\n", met, std::size(kGoals), missed ? ", some missed" : "",
                absent ? ", some not measured (filtered out?)" : "");
    return 0;
}
