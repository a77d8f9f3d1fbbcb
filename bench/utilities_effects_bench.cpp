// Per-frame paths of the effect scripts: a frame of 1,000 effect projectiles in flight (each
// with its controller, one ray cast a frame, noise on), relaunched when they land so that every
// frame measured is a flying one; and a physics step of a cone force field over 200 bodies in
// its reach. Goals: the 1,000 flights within a quarter of a 60 Hz frame (4.2 ms); the cone
// field's step within 1 ms.

#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "FigureReporter.h"
#include "effects/controller/EffectController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "utilities/effects/EffectProjectileMover.h"
#include "utilities/effects/ParticlePhysicsEffects.h"

namespace {

using namespace engine;

// Each iteration times one whole Runtime::step with the 1,000 flights in the scene. The search for
// landed movers and their restart run with the clock paused, so neither enters the figure.
void BM_ProjectileFlights(benchmark::State& state) {
    Runtime::reset();
    Runtime::setFrameDelta(1.0f / 60.0f);
    constexpr int kFlights = 1000;
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->setPosition(Vector3(0, 0, 60));
    // The wall is one unit thick, so its near face stands at z = 59.5. That is short of the 80
    // units of moveDistance, so a flight heading down +z meets the wall before its distance runs
    // out.
    wall->AddComponent<BoxCollider>()->setSize(Vector3(400, 400, 1));
    std::vector<utilities::EffectProjectileMover*> movers;
    for (int i = 0; i < kFlights; ++i) {
        GameObject* root = GameObject::Create("Effect");
        // Spreads the roots over a grid of 40 by 25, one unit apart: i = 999 lands at x = 19, y =
        // 12, well inside the 400 x 400 wall.
        root->transform()->setPosition(Vector3(static_cast<float>(i % 40) - 20.0f, static_cast<float>(i / 40) - 12.0f, 0));
        auto* controller = root->AddComponent<effects::EffectController>();
        controller->useMoveVector = true;
        controller->moveSpeed = 30.0f;
        controller->moveDistance = 80.0f;
        GameObject* child = GameObject::Create("Mover");
        child->transform()->SetParent(root->transform());
        auto* mover = child->AddComponent<utilities::EffectProjectileMover>();
        mover->noiseAxes = utilities::NoiseAxes::XY;
        mover->noiseAmplitude = 0.5f;
        mover->noiseFrequency = 3.0f;
        movers.push_back(mover);
    }
    // Start-up work of the new objects is done here, ahead of the timed loop.
    Runtime::step(2);
    long landed = 0;
    for (auto _ : state) {
        Runtime::step();
        state.PauseTiming();
        for (utilities::EffectProjectileMover* m : movers) {
            if (!m->collided()) continue;
            ++landed;
            // The controller's root is moved, not the mover's child object. A root at z = 59 goes
            // back to z = 1 and keeps its x and y. This must come before the enable toggle, which
            // takes the current position as the new launch point.
            m->controller()->transform()->setPosition(m->controller()->transform()->position() - Vector3(0, 0, 58));
            m->setEnabled(false);
            m->setEnabled(true);  // re-launches from where it stands
        }
        state.ResumeTiming();
    }
    // A total over all iterations, not a rate. Zero means the run was too short for any flight to
    // reach the wall.
    state.counters["landed"] = static_cast<double>(landed);
    Runtime::reset();
}
BENCHMARK(BM_ProjectileFlights)->Unit(benchmark::kMicrosecond);

// FixedUpdate is called directly, so the figure holds the field's own work and not the rest of a
// physics step.
void BM_ConeFieldStep(benchmark::State& state) {
    Runtime::reset();
    Physics::setGravity(Vector3::zero);
    GameObject* blower = GameObject::Create("Blower");
    auto* sphere = blower->AddComponent<SphereCollider>();
    sphere->setIsTrigger(true);
    sphere->setRadius(5.0f);
    // With radius 5 the trigger spans z = 0 to 10, starting at the blower's own position.
    sphere->setCenter(Vector3(0, 0, 5));
    auto* cone = blower->AddComponent<utilities::ConeForceField>();
    cone->coneAngle = 30.0f;
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::Create("Body");
        // Four layers of 10 by 5 bodies at z = 1, 3, 5 and 7: i = 137 gives (0.6, 0.15, 5). Even
        // the corner body at (-1.5, -0.75, 1) is about 4.3 from the sphere's centre, inside its
        // radius, and the 0.3 spacing keeps spheres of radius 0.1 apart.
        go->transform()->setPosition(Vector3(static_cast<float>(i % 10) * 0.3f - 1.5f,
                                             static_cast<float>((i / 10) % 5) * 0.3f - 0.75f,
                                             1.0f + static_cast<float>(i / 50) * 2.0f));
        auto* body = go->AddComponent<Rigidbody>();
        body->setUseGravity(false);
        body->setIsKinematic(false);
        go->AddComponent<SphereCollider>()->setRadius(0.1f);
        bodies.push_back(body);
    }
    Runtime::step();
    for (auto _ : state) {
        cone->FixedUpdate();
        state.PauseTiming();
        // Clears the speed gained from the push, so iterations don't build on each other. The loop
        // never steps the runtime, so the bodies also keep their places.
        for (Rigidbody* b : bodies) b->setVelocity(Vector3::zero);
        state.ResumeTiming();
    }
    Runtime::reset();
}
BENCHMARK(BM_ConeFieldStep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    bench::FigureReporter reporter("allocations");
    if (!bench::RunBenchmarks(argc, argv, reporter)) return 1;
    bench::Verdict verdict;
    // Finds a figure by its exact name and divides its nanoseconds by scale, which must match unit
    // and goal: 3,500,000 ns over 1e6 is 3.5 ms against 4.2. The return after a match means
    // Missing is reached only when no figure has that name, as when a filter left the benchmark
    // out.
    auto report = [&](const char* name, const char* what, double scale, const char* unit, double goal) {
        for (const auto& f : reporter.figures) {
            if (f.name != name) continue;
            std::printf("%s: %.2f %s (goal <= %.1f %s)\n", what, f.nanoseconds / scale, unit, goal, unit);
            verdict.AtMost(what, f.nanoseconds / scale, goal, unit);
            return;
        }
        verdict.Missing(what);
    };
    report("BM_ProjectileFlights", "a frame of 1,000 effect projectiles in flight", 1e6, "ms", 4.2);
    report("BM_ConeFieldStep", "a cone force field's step over 200 bodies", 1e3, "us", 1000.0);
    verdict.Print();
    // A missed goal shows in the printed verdict, not in the exit code.
    return 0;
}
