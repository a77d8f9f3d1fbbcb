// Character motors at work: 100 characters on a floor with a moving platform, each walking its own
// way through an FPS input controller, turning and jumping now and then, plus a third-person
// character followed by its camera. A physics step runs every frame.
// Goal: a physics step of the 100 motors within 2 ms (an eighth of a 60 Hz frame), that is at
// most 20 microseconds a motor step.

#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "FigureReporter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjection.h"
#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "levels/characters/CharacterMotor.h"
#include "levels/characters/FPSInputController.h"
#include "levels/characters/ThirdPersonCamera.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kCharacters = 100;
constexpr int kFrames = 250;  // 5 s of game time
constexpr double kGoalMicrosecondsPerMotorStep = 20.0;

engine::BoxCollider* Box(Vector3 centre, Vector3 size) {
    GameObject* go = GameObject::Create("Box");
    go->transform()->setPosition(centre);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->setSize(size);
    return box;
}

struct Crowd {
    std::vector<game::CharacterMotor*> motors;
};

Crowd BuildLevel() {
    Crowd crowd;
    Box(Vector3(0, -0.5f, 0), Vector3(400, 1, 400));
    Box(Vector3(0, 0.25f, 0), Vector3(30, 0.5f, 30));  // a low dais to step onto and off
    GameObject* camera = GameObject::Create("Main Camera");
    camera->setTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    for (int i = 0; i < kCharacters; ++i) {
        GameObject* go = GameObject::Create("Walker");
        go->transform()->SetPositionAndRotation(Vector3(static_cast<float>(i % 10) * 6 - 27, 1.2f, static_cast<float>(i / 10) * 6 - 27),
                                               engine::Quaternion::Euler(0, static_cast<float>(i) * 37.0f, 0));
        go->AddComponent<game::FPSInputController>();
        crowd.motors.push_back(go->GetComponent<game::CharacterMotor>());
    }
    GameObject* hero = GameObject::Create("Hero");
    hero->transform()->setPosition(Vector3(60, 1, 0));
    hero->AddComponent<game::ThirdPersonController>();
    hero->AddComponent<game::ThirdPersonCamera>();
    return crowd;
}

void BM_CharacterMotors(benchmark::State& state) {
    engine::Runtime::reset();
    engine::Debug::setConsoleEnabled(false);
    engine::Runtime::setFrameDelta(engine::Time::fixedDeltaTime());
    Crowd crowd = BuildLevel();
    engine::InputInjection::SetAxisRaw("Vertical", 1);
    engine::InputInjection::SetAxisRaw("Horizontal", 0.3f);
    engine::Runtime::step();
    std::vector<Vector3> starts;
    for (game::CharacterMotor* m : crowd.motors) starts.push_back(m->transform()->position());
    int frame = 0;
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f, ++frame) {
            // Each character turns round every 2 s, and one in ten jumps every second.
            for (std::size_t i = 0; i < crowd.motors.size(); ++i) {
                if ((frame + static_cast<int>(i)) % 100 == 0) crowd.motors[i]->transform()->Rotate(0, 180, 0);
            }
            if (frame % 50 == 0) engine::InputInjection::PressButton("Jump");
            if (frame % 50 == 10) engine::InputInjection::ReleaseButton("Jump");
            engine::Runtime::step();
        }
    }
    // That the crowd really walks: the mean distance a character ended from where it began.
    double walked = 0.0;
    for (std::size_t i = 0; i < crowd.motors.size(); ++i)
        walked += (crowd.motors[i]->transform()->position() - starts[i]).magnitude();
    state.counters["mean_distance"] = walked / static_cast<double>(crowd.motors.size());
    state.counters["motor_steps_per_second"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kFrames * kCharacters, benchmark::Counter::kIsRate);
    engine::Runtime::reset();
}
BENCHMARK(BM_CharacterMotors)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::FigureReporter reporter("motor_steps_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto& f : reporter.figures) {
        // The whole frame counts against the motors: input controllers, the hero and its camera too.
        const double perStep = f.nanoseconds / 1000.0 / (static_cast<double>(kFrames) * kCharacters);
        std::printf("%s: %d characters, %d frames: %.2f us a motor step, %.2f ms a physics step (goal <= %.0f us, "
                    "%.1f ms): %s\n",
                    f.name.c_str(), kCharacters, kFrames, perStep, perStep * kCharacters / 1000.0,
                    kGoalMicrosecondsPerMotorStep, kGoalMicrosecondsPerMotorStep * kCharacters / 1000.0,
                    perStep <= kGoalMicrosecondsPerMotorStep ? "met" : "not met");
    }
    return 0;
}
