// The stand-in's per-frame cost: frames of the main loop over many behaviours, and the cost
// of following a checked reference.

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"

namespace {

using namespace engine;

struct Spinner : MonoBehaviour {
    void Update() override { transform()->Rotate(0.0f, 1.0f, 0.0f); }
};

// One frame over N active behaviours, each rotating its object.
void BM_FrameOverBehaviours(benchmark::State& state) {
    Runtime::reset();
    for (int i = 0; i < state.range(0); ++i) GameObject::Create<Spinner>("spinner");
    Runtime::step();
    for (auto _ : state) Runtime::step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Runtime::reset();
}
BENCHMARK(BM_FrameOverBehaviours)->Arg(100)->Arg(1000)->Arg(10000);

// Following a Ref: a live-table check, then the pointer.
void BM_RefGet(benchmark::State& state) {
    Runtime::reset();
    Ref<Transform> ref(GameObject::Create("a")->transform());
    for (auto _ : state) benchmark::DoNotOptimize(ref.get());
    Runtime::reset();
}
BENCHMARK(BM_RefGet);

// World position of a transform 8 levels deep, composed through its parents.
void BM_DeepWorldPosition(benchmark::State& state) {
    Runtime::reset();
    Transform* t = GameObject::Create("root")->transform();
    for (int i = 0; i < 8; ++i) {
        Transform* child = GameObject::Create("child")->transform();
        child->SetParent(t, false);
        child->setLocalPosition(Vector3(1, 0, 0));
        t = child;
    }
    for (auto _ : state) benchmark::DoNotOptimize(t->position());
    Runtime::reset();
}
BENCHMARK(BM_DeepWorldPosition);

}  // namespace

BENCHMARK_MAIN();
