// The cost of the first-person player per simulated frame at 60 frames per second: one player
// walking a circle among the 500 colliders of the physics benchmark. Reports simulated frames
// per second of wall time and the allocations made per steady frame (by the whole frame).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/PropScene.h"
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

std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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

GameObject* MakePlayer() {
    GameObject* root = GameObject::Create("Player");
    root->SetActive(false);
    root->transform()->setPosition(Vector3(0.0f, 0.1f, 0.0f));
    root->AddComponent<fp::fp_FirstPersonEventHandler>();
    root->AddComponent<CharacterController>()->setHeight(1.8f);
    root->AddComponent<fp::fp_FirstPersonController>();
    root->AddComponent<CircleWalker>();
    root->SetActive(true);
    return root;
}

void BM_PlayerWalkingACircle(benchmark::State& state) {
    Runtime::reset();
    bench::BuildPropScene();
    GameObject* player = MakePlayer();
    Runtime::step(120);
    const long before = allocations.load();
    Runtime::step(600);
    const double perFrame = static_cast<double>(allocations.load() - before) / 600.0;
    for (auto _ : state) Runtime::step();
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocations_per_frame"] = perFrame;
    benchmark::DoNotOptimize(player->transform()->position());
    Runtime::reset();
}
BENCHMARK(BM_PlayerWalkingACircle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
