// The cost of physics and navigation per simulated frame: a scene of 500 colliders queried by
// 1,000 raycasts and walked by 100 character controllers each frame, and a crowd of 50 agents
// crossing a navigation mesh. Each reports frames of simulation per second of wall time.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "bench/PropScene.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

namespace {

using namespace engine;

using bench::Box;
using bench::BuildPropScene;

// Per frame: 1,000 rays from above the scene and one move of each controller.
struct Driver : MonoBehaviour {
    // Raw pointers to controllers that BM_RaycastsAndControllers adds. The driver does not own
    // them, and Update calls each without a null test, so entries must stay alive for as long as
    // frames run.
    std::vector<CharacterController*> walkers;
    // Rays that hit, summed over all frames. The benchmark reads it at the end so that the
    // raycasts have a used result.
    int hits = 0;
    void Update() override {
        for (int i = 0; i < 1000; ++i) {
            // A grid of 40 columns by 25 rows over the scene: x runs from -50 to 47.5 and z from
            // -50 to 46. Ray 999 has column 39 and row 24, so it starts at (47.5, 10, 46).
            const Vector3 origin(static_cast<float>(i % 40) * 2.5f - 50.0f, 10.0f,
                                 static_cast<float>(i / 40) * 4.0f - 50.0f);
            RaycastHit hit;
            hits += Physics::Raycast(origin, Vector3(0.1f, -1.0f, 0.05f), hit, 30.0f) ? 1 : 0;
        }
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            // Headings lie 0.7 radians apart and turn 0.01 a frame. At 0.1 units a frame, an
            // unhindered walker follows a circle of radius 10 and closes it in about 628 frames.
            // The downward part of the move presses it to the ground.
            const float angle = static_cast<float>(i) * 0.7f + static_cast<float>(Time::frameCount()) * 0.01f;
            walkers[i]->Move(Vector3(std::cos(angle) * 0.1f, -0.1f, std::sin(angle) * 0.1f));
        }
    }
};

void BM_RaycastsAndControllers(benchmark::State& state) {
    Runtime::reset();
    BuildPropScene();
    Driver* driver = GameObject::Create("Driver")->AddComponent<Driver>();
    for (int i = 0; i < 100; ++i) {
        GameObject* go = GameObject::Create("Walker");
        // Ten by ten, 8 units apart, from -40 to 32 on both axes.
        go->transform()->setPosition(
            Vector3(static_cast<float>(i % 10) * 8.0f - 40.0f, 1.5f, static_cast<float>(i / 10) * 8.0f - 40.0f));
        CharacterController* cc = go->AddComponent<CharacterController>();
        cc->setCenter(Vector3(0.0f, 1.0f, 0.0f));
        driver->walkers.push_back(cc);
    }
    // Untimed frames, so that the work of the first ones stays out of the figure.
    Runtime::step(5);
    for (auto _ : state) Runtime::step();
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Must come before the reset, while the driver is still in use.
    benchmark::DoNotOptimize(driver->hits);
    Runtime::reset();
}
BENCHMARK(BM_RaycastsAndControllers)->Unit(benchmark::kMillisecond);

// 50 agents crossing a 60 x 60 floor with pillars, each sent to the far side again on arrival.
struct Shuttle : MonoBehaviour {
    // Must be set before the first frame, since Update uses it unchecked.
    NavMeshAgent* agent = nullptr;
    Vector3 a, b;
    // Starts true because the benchmark sends each agent to b first; the first arrival flips it
    // and sends the agent back to a.
    bool toB = true;
    void Update() override {
        // While a path is pending, the distance may not yet belong to the new destination, and
        // reading it could turn the agent round too early.
        if (!agent->pathPending() && agent->remainingDistance() < 0.5f) {
            toB = !toB;
            agent->SetDestination(toB ? b : a);
        }
    }
};

void BM_Crowd50(benchmark::State& state) {
    Runtime::reset();
    Box(Vector3(0.0f, -0.5f, 0.0f), Vector3(60.0f, 1.0f, 60.0f));
    for (int x = -2; x <= 2; ++x)
        for (int z = -2; z <= 2; ++z) Box(Vector3(x * 10.0f, 1.0f, z * 10.0f + 5.0f), Vector3(2.0f, 2.0f, 2.0f));
    // Built after the floor and pillars, which it has to take in, and before any agent asks for a
    // path.
    NavMeshBuilder::BuildNavMeshFromScene();
    for (int i = 0; i < 50; ++i) {
        GameObject* go = GameObject::Create("Agent");
        const Vector3 a(static_cast<float>(i % 10) * 5.0f - 22.5f, 0.0f, -25.0f - static_cast<float>(i / 10));
        go->transform()->setPosition(a);
        Shuttle* shuttle = go->AddComponent<Shuttle>();
        shuttle->agent = go->AddComponent<NavMeshAgent>();
        shuttle->a = a;
        // The x is mirrored, so that the agents' ways cross in the middle. Agent 0 goes from
        // (-22.5, 0, -25) to (22.5, 0, 25), agent 49 from (22.5, 0, -29) to (-22.5, 0, 21).
        shuttle->b = Vector3(-a.x, 0.0f, 25.0f - static_cast<float>(i / 10));
        shuttle->agent->SetDestination(shuttle->b);
    }
    Runtime::step(5);
    for (auto _ : state) Runtime::step();
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    Runtime::reset();
}
BENCHMARK(BM_Crowd50)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
