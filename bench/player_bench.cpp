// The cost of the first-person player per simulated frame at 60 frames per second: one player
// walking a circle among the 500 colliders of the physics benchmark. Reports simulated frames
// per second of wall time and the allocations made per steady frame by the whole frame; the scene
// alone is timed beside it, so the player's share is the difference.

#include <benchmark/benchmark.h>


#include "bench/PropScene.h"
#include "framework/tests/counting_allocator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CharacterController.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/runtime/Runtime.h"
#include "framework/components/fp_Component.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "player/fp_FirstPersonController.h"

namespace {

using namespace engine;

// Holds the stick forward and turns the body a little each frame: a circle.
class CircleWalker : public fp::fp_Component {
public:
    static void Describe(reflection::ClassBuilder<CircleWalker, fp::fp_Component>& c) {
        c.method("get_Value_InputMoveVector", &CircleWalker::get_Value_InputMoveVector);
    }
    Vector2 get_Value_InputMoveVector() { return Vector2(0.0f, 1.0f); }
    void Update() override {
        fp::fp_Component::Update();
        yaw_ += 1.5f;
        transform()->setRotation(Quaternion::Euler(0.0f, yaw_, 0.0f));
    }

private:
    float yaw_ = 0.0f;
};

void MakePlayer() {
    GameObject* root = GameObject::Create("Player");
    root->SetActive(false);
    root->transform()->setPosition(Vector3(0.0f, 0.1f, 0.0f));
    root->AddComponent<fp::fp_FirstPersonEventHandler>();
    root->AddComponent<CharacterController>()->setHeight(1.8f);
    root->AddComponent<fp::fp_FirstPersonController>();
    root->AddComponent<CircleWalker>();
    root->SetActive(true);
}

// Warms up, counts the allocations of 600 steady frames, then times frames.
void TimeFrames(benchmark::State& state) {
    Runtime::step(120);
    fp::testing::SetCountingAllocations(true);
    Runtime::step(600);
    fp::testing::SetCountingAllocations(false);
    const double perFrame = static_cast<double>(fp::testing::CountedAllocations()) / 600.0;
    for (auto _ : state) Runtime::step();
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocations_per_frame"] = perFrame;
    Runtime::reset();
}

void BM_PlayerWalkingACircle(benchmark::State& state) {
    Runtime::reset();
    bench::BuildPropScene();
    MakePlayer();
    TimeFrames(state);
}
BENCHMARK(BM_PlayerWalkingACircle)->Unit(benchmark::kMicrosecond);

// The same scene without the player: what the engine's frame costs by itself.
void BM_SceneAlone(benchmark::State& state) {
    Runtime::reset();
    bench::BuildPropScene();
    TimeFrames(state);
}
BENCHMARK(BM_SceneAlone)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
