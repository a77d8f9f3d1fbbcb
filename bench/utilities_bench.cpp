// Per-frame paths of the utility characters and input: one step of the player character motor
// walking on flat ground (steering, gravity, the controller's move with its contacts, the
// actual velocity), and a virtual axis read by name from the touch source, as every walker
// does several times a frame. Goals: a motor step within 20 us (a hundred characters in 2 ms of
// a 60 Hz frame) allocating no more than the controller's move alone (/0: the engine's share);
// an axis read within 100 ns with no allocation.
//
// Also a frame of 1,000 waypoint-loop trackers on loops of 1,000 waypoints each (ten loops, a
// hundred trackers on each, every car nudged toward its target first): at least 1,000 simulated
// frames a second.
//
// Also the shader replacer's one pass at Start over 1,000 renderers of two slots each, drawn from
// ten materials on the replaced shader: within one 60 Hz frame (16.7 ms), log lines included.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "FigureReporter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "framework/tests/counting_allocator.h"
#include "utilities/characters/PlayerCharacterMotor.h"
#include "utilities/input/VirtualInputManager.h"
#include "utilities/scene/WaypointLoop.h"
#include "engine/log/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "utilities/effects/DisplayTuning.h"

namespace {

using namespace engine;

void BM_MotorStep(benchmark::State& state) {
    Runtime::reset();
    Runtime::setFrameDelta(Time::fixedDeltaTime());
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->setPosition(Vector3(0, -0.5f, 0));
    floor->AddComponent<BoxCollider>()->setSize(Vector3(400, 1, 400));
    GameObject* go = GameObject::Create("Character");
    go->transform()->setPosition(Vector3(0, 1, 0));
    go->AddComponent<CharacterController>();
    auto* motor = go->AddComponent<utilities::PlayerCharacterMotor>();
    motor->stepInFixedUpdate = false;  // the benchmark steps it
    motor->moveInput = Vector3::forward;
    Runtime::step(10);
    long allocations = 0;
    int steps = 0;
    for (auto _ : state) {
        if (++steps % 500 == 0) go->transform()->setPosition(Vector3(0, 1, 0));  // stay on the floor
        fp::testing::SetCountingAllocations(true);
        if (state.range(0))
            motor->StepMotor();
        else
            go->GetComponent<CharacterController>()->Move(Vector3(0, -0.3f, 0.2f));
        fp::testing::SetCountingAllocations(false);
        allocations += fp::testing::CountedAllocations();
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["allocations"] = static_cast<double>(allocations) / n;
    state.counters["grounded"] = motor->IsOnGround() ? 1 : 0;
    Runtime::reset();
}
BENCHMARK(BM_MotorStep)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_VirtualAxisRead(benchmark::State& state) {
    Runtime::reset();
    for (const char* name : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Jump", "Fire1", "Fire2", "Fire3"})
        utilities::VirtualInputManager::SetAxisValue(name, 0.5f);
    const std::string name = "Mouse Y";
    long allocations = 0;
    float sum = 0.0f;
    for (auto _ : state) {
        fp::testing::SetCountingAllocations(true);
        sum += utilities::VirtualInputManager::GetAxis(name);
        fp::testing::SetCountingAllocations(false);
        allocations += fp::testing::CountedAllocations();
    }
    benchmark::DoNotOptimize(sum);
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["allocations"] = static_cast<double>(allocations) / n;
    Runtime::reset();
}
BENCHMARK(BM_VirtualAxisRead)->Unit(benchmark::kNanosecond);

void BM_LoopTrackers(benchmark::State& state) {
    Runtime::reset();
    Runtime::setFrameDelta(1.0f / 60.0f);
    constexpr int kLoops = 10, kWaypoints = 1000, kTrackersPerLoop = 100;
    std::vector<utilities::WaypointLoopTracker*> trackers;
    for (int l = 0; l < kLoops; ++l) {
        GameObject* loopObject = GameObject::Create("Loop");
        loopObject->SetActive(false);
        auto* loop = loopObject->AddComponent<utilities::WaypointLoop>();
        const float radius = 100.0f + 10.0f * static_cast<float>(l);
        for (int w = 0; w < kWaypoints; ++w) {
            const float a = 6.2831853f * static_cast<float>(w) / kWaypoints;
            GameObject* waypoint = GameObject::Create("Waypoint");
            // A wobbly ring, so the curve has something to bend around.
            waypoint->transform()->setPosition(
                Vector3(radius * std::cos(a), 2.0f * std::sin(7.0f * a), radius * std::sin(a)));
            loop->loopList.waypoints.emplace_back(waypoint->transform());
        }
        loopObject->SetActive(true);
        for (int t = 0; t < kTrackersPerLoop; ++t) {
            GameObject* car = GameObject::Create("Car");
            car->transform()->setPosition(Vector3(radius, 0, 0));
            auto* tracker = car->AddComponent<utilities::WaypointLoopTracker>();
            tracker->loop = loop;
            trackers.push_back(tracker);
        }
    }
    Runtime::step();
    for (auto _ : state) {
        for (std::size_t i = 0; i < trackers.size(); ++i) {
            Transform* car = trackers[i]->transform();
            const float pace = 0.05f * static_cast<float>(i % 7 + 1);  // cars at several speeds
            car->setPosition(Vector3::Lerp(car->position(), trackers[i]->target->position(), pace));
        }
        Runtime::step();
    }
    float progress = 0.0f;
    for (const utilities::WaypointLoopTracker* t : trackers) progress += t->progressDistance();
    state.counters["mean_progress"] = progress / static_cast<float>(trackers.size());
    Runtime::reset();
}
BENCHMARK(BM_LoopTrackers)->Unit(benchmark::kMicrosecond);

void BM_ShaderReplacement(benchmark::State& state) {
    Runtime::reset();
    Debug::setConsoleEnabled(false);
    Shader* costly = Shader::Find("Standard");
    std::vector<Material*> materials;
    for (int i = 0; i < 10; ++i) materials.push_back(Material::Create(costly));
    std::vector<MeshRenderer*> renderers;
    for (int i = 0; i < 1000; ++i) {
        renderers.push_back(GameObject::Create("Prop")->AddComponent<MeshRenderer>());
    }
    auto* replacer = GameObject::Create("Replacer")->AddComponent<utilities::MobileShaderReplacer>();
    replacer->replacements.items.push_back({Ref<Shader>(costly), Ref<Shader>(Shader::Find("Unlit/Color"))});
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t i = 0; i < renderers.size(); ++i)
            renderers[i]->setSharedMaterials({materials[i % 10], materials[(i + 3) % 10]});
        state.ResumeTiming();
        replacer->Start();
        benchmark::DoNotOptimize(replacer->slotsReplaced());
    }
    if (replacer->slotsReplaced() != 2000 || replacer->materialsReplaced() != 10) state.SkipWithError("wrong counts");
    Debug::setConsoleEnabled(true);
    Runtime::reset();
}
BENCHMARK(BM_ShaderReplacement)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    bench::FigureReporter reporter("allocations");
    if (!bench::RunBenchmarks(argc, argv, reporter)) return 1;
    bench::Verdict verdict;
    const auto* step = reporter.find("BM_MotorStep/1");
    const auto* move = reporter.find("BM_MotorStep/0");
    const auto* axis = reporter.find("BM_VirtualAxisRead");
    if (step && move) {
        std::printf("motor step on flat ground: %.1f us (goal <= 20 us), %.2f allocations (goal <= %.2f, the controller's move alone, %.1f us)\n",
                    step->nanoseconds / 1000.0, step->allocations, move->allocations, move->nanoseconds / 1000.0);
        verdict.AtMost("BM_MotorStep/1", step->nanoseconds / 1000.0, 20.0, "us");
        verdict.AtMost("BM_MotorStep/1 allocations", step->allocations, move->allocations, "");
    } else {
        verdict.Missing("BM_MotorStep");
    }
    if (axis) {
        std::printf("virtual axis read by name: %.1f ns (goal <= 100 ns), %.2f allocations (goal 0)\n",
                    axis->nanoseconds, axis->allocations);
        verdict.AtMost("BM_VirtualAxisRead", axis->nanoseconds, 100.0, "ns");
        verdict.AtMost("BM_VirtualAxisRead allocations", axis->allocations, 0.0, "");
    } else {
        verdict.Missing("BM_VirtualAxisRead");
    }
    if (const auto* loops = reporter.find("BM_LoopTrackers")) {
        const double fps = 1e9 / loops->nanoseconds;
        std::printf("1,000 loop trackers on 1,000-waypoint loops: %.0f frames/s, %.1f us a frame (goal >= 1,000 frames/s)\n",
                    fps, loops->nanoseconds / 1000.0);
        verdict.AtLeast("BM_LoopTrackers", fps, 1000.0, "frames/s");
    } else {
        verdict.Missing("BM_LoopTrackers");
    }
    if (const auto* replace = reporter.find("BM_ShaderReplacement/iterations:30")) {
        std::printf("shader replacement over 1,000 renderers, 2,000 slots: %.2f ms (goal <= 16.7 ms)\n",
                    replace->nanoseconds / 1e6);
        verdict.AtMost("BM_ShaderReplacement", replace->nanoseconds / 1e6, 16.7, "ms");
    } else {
        verdict.Missing("BM_ShaderReplacement");
    }
    verdict.Print();
    return 0;
}
