// The selector's own cost per simulated frame at 60 frames per second: a main camera among the
// 500 colliders of the physics benchmark, every fifth of them usable, with a selector casting its
// ray and drawing the target's name, hint and reticle with the immediate-mode GUI. Timed and
// counted inside the selector's Update and OnGUI only (the engine's frame around them is not its
// cost): sweeping round (targets change), with every hit looked at, and facing one usable all
// along, with and without its GUI. Goal: under 20 us of selector work per frame (one ray among
// 500 colliders and its labels), and no allocation of its own in the Update of a frame that keeps
// its target: the allocations of the dialogue engine's input check, which every Update makes once,
// are measured alone and set apart.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <tuple>

#include "bench/FigureReporter.h"
#include "bench/PropScene.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/integration/selection/Selector.h"
#include "dialogue/ui/engineui/Usable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Runtime.h"
#include "framework/tests/counting_allocator.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr double kGoalMicroseconds = 20.0;

// What the selector's own calls took, summed while counting is on.
struct Tally {
    double updateNanoseconds = 0.0;
    double guiNanoseconds = 0.0;
    long updateAllocations = 0;
    long guiAllocations = 0;
    bool on = false;
};
Tally tally;

template <class F>
void Measured(double& nanoseconds, long& allocations, F call) {
    if (!tally.on) return call();
    fp::testing::SetCountingAllocations(true);  // from zero
    const auto start = Clock::now();
    call();
    nanoseconds += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    fp::testing::SetCountingAllocations(false);
    allocations += fp::testing::CountedAllocations();
}

class MeasuredSelector : public dialogue::Selector {
public:
    void Update() override { Measured(tally.updateNanoseconds, tally.updateAllocations, [this] { Selector::Update(); }); }
    void OnGUI() override { Measured(tally.guiNanoseconds, tally.guiAllocations, [this] { Selector::OnGUI(); }); }
};

struct Figures {
    double updateMicroseconds = 0.0;
    double guiMicroseconds = 0.0;
    double updateAllocations = 0.0;
    double guiAllocations = 0.0;
    int targetChanges = 0;
    bool measured = false;
};
Figures sweeping, everyHit, holding, holdingNoGui;
// Allocations of one DialogueManager::IsDialogueInputDisabled, measured alone; -1 until measured.
double inputCheckAllocations = -1.0;

// Turns the camera a little before each frame, unless it holds still.
class Sweep : public MonoBehaviour {
public:
    bool still = false;
    void Update() override {
        if (still) return;
        yaw_ += 0.5f;
        transform()->setRotation(Quaternion::Euler(0.0f, yaw_, 0.0f));
    }

private:
    float yaw_ = 0.0f;
};

MeasuredSelector* BuildScene(bool raycastAll, bool still) {
    Runtime::reset();
    bench::BuildPropScene();
    int n = 0;
    for (GameObject* go : Object::FindObjectsOfType<GameObject>())
        if (go->name() == "Prop" && ++n % 5 == 0) go->AddComponent<dialogue::Usable>();
    GameObject* eye = GameObject::Create("Main Camera");
    eye->setTag(Camera::kMainCameraTag);
    eye->transform()->setPosition(Vector3(0.0f, 1.5f, 0.0f));
    eye->AddComponent<Camera>();
    eye->AddComponent<Sweep>()->still = still;
    if (still) {
        GameObject* crate = GameObject::Create("Crate");
        crate->transform()->setPosition(Vector3(0.0f, 1.5f, 2.0f));
        crate->AddComponent<BoxCollider>()->setSize(Vector3(1.0f, 1.0f, 0.2f));
        crate->AddComponent<dialogue::Usable>();
    }
    auto* selector = eye->AddComponent<MeasuredSelector>();
    selector->raycastAll = raycastAll;
    selector->reticle.inRange = Ref<Texture2D>(Texture2D::Create(8, 8));
    selector->reticle.outOfRange = selector->reticle.inRange;
    return selector;
}

void Run(benchmark::State& state, MeasuredSelector* selector, Figures& out) {
    int changes = 0;
    selector->SelectedUsableObject.Add(
        Delegate<void(dialogue::Usable*)>::Lambda([&changes](dialogue::Usable*) { ++changes; }));
    Runtime::step(120);  // warmed up: styles made, the dialogue manager found
    fp::testing::SetCountingAllocations(true);
    dialogue::DialogueManager::IsDialogueInputDisabled();
    fp::testing::SetCountingAllocations(false);
    inputCheckAllocations = static_cast<double>(fp::testing::CountedAllocations());
    tally = Tally{};
    tally.on = true;
    changes = 0;
    for (auto _ : state) Runtime::step();
    tally.on = false;
    const double frames = static_cast<double>(state.iterations());
    out.updateMicroseconds = tally.updateNanoseconds / 1000.0 / frames;
    out.guiMicroseconds = tally.guiNanoseconds / 1000.0 / frames;
    out.updateAllocations = static_cast<double>(tally.updateAllocations) / frames;
    out.guiAllocations = static_cast<double>(tally.guiAllocations) / frames;
    out.targetChanges = changes;
    out.measured = true;
    state.counters["selector_us"] = out.updateMicroseconds + out.guiMicroseconds;
    state.counters["update_allocations"] = out.updateAllocations;
    state.counters["gui_allocations"] = out.guiAllocations;
    state.counters["target_changes"] = changes;
    Runtime::reset();
}

void BM_SelectorSweeping(benchmark::State& state) { Run(state, BuildScene(false, false), sweeping); }
BENCHMARK(BM_SelectorSweeping)->Unit(benchmark::kMicrosecond);

void BM_SelectorEveryHitSweeping(benchmark::State& state) { Run(state, BuildScene(true, false), everyHit); }
BENCHMARK(BM_SelectorEveryHitSweeping)->Unit(benchmark::kMicrosecond);

void BM_SelectorHoldingItsTarget(benchmark::State& state) { Run(state, BuildScene(false, true), holding); }
BENCHMARK(BM_SelectorHoldingItsTarget)->Unit(benchmark::kMicrosecond);

// Its GUI off, as under a selector display: the ray and the use check alone.
void BM_SelectorHoldingItsTargetWithoutGui(benchmark::State& state) {
    MeasuredSelector* selector = BuildScene(false, true);
    selector->useDefaultGUI = false;
    Run(state, selector, holdingNoGui);
}
BENCHMARK(BM_SelectorHoldingItsTargetWithoutGui)->Unit(benchmark::kMicrosecond);

bool Report(const char* what, const Figures& f, bool updateAllocationGoal, bench::Verdict& verdict) {
    const double total = f.updateMicroseconds + f.guiMicroseconds;
    const double own = f.updateAllocations - inputCheckAllocations;
    bool met = total < kGoalMicroseconds;
    if (updateAllocationGoal) met = met && inputCheckAllocations >= 0.0 && own <= 0.0;
    verdict.Below(what, total, kGoalMicroseconds, "us per frame");
    if (updateAllocationGoal) {
        if (inputCheckAllocations >= 0.0)
            verdict.AtMost(what, own, 0.0, "own allocations per frame");
        else
            verdict.Missing(std::string(what) + " allocations of the input check");
    }
    std::printf("%-32s %6.2f us per frame (Update %.2f, OnGUI %.2f; goal < %.0f us); allocations per frame: "
                "Update %.2f, of them its own %.2f%s, OnGUI %.2f (the engine's GUI records); %d target changes: %s\n",
                what, total, f.updateMicroseconds, f.guiMicroseconds, kGoalMicroseconds, f.updateAllocations, own,
                updateAllocationGoal ? " (goal 0)" : "", f.guiAllocations, f.targetChanges, met ? "met" : "NOT met");
    return met;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    {
        // The dialogue manager made on first use finds no default UI or database: said once per run.
        LogCapture quiet;
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    std::printf("\nthe selector's own work per frame among 500 colliders (the dialogue input check alone: %.0f "
                "allocations per call)\n",
                inputCheckAllocations);
    bench::Verdict verdict;
    for (const auto& [what, f, allocationGoal] :
         {std::tuple{"single ray, sweeping", sweeping, false}, std::tuple{"every hit, sweeping", everyHit, false},
          std::tuple{"single ray, holding its target", holding, true},
          std::tuple{"holding its target, GUI off", holdingNoGui, true}}) {
        if (!f.measured) {
            verdict.Missing(what);
            continue;
        }
        Report(what, f, allocationGoal, verdict);
    }
    verdict.Print();
    return 0;
}
