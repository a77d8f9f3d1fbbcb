// The cost of the first-person player per simulated frame at 60 frames per second: one player,
// on the player's layer as in the game, walking a circle among the 500 colliders of the physics
// benchmark. Reports simulated frames per second of wall time and the allocations made per
// steady frame by the whole frame; then the whole player (input, controller, camera,
// interaction) walking and turning among them; the scene alone is timed beside them, so the
// player's share is the difference. The verdict sets the circle's rate beside its goal.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>


#include "bench/FigureReporter.h"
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
#include "engine/input/InputInjection.h"
#include "engine/render/Camera.h"
#include "framework/utility/fp_Utility.h"
#include "player/fp_FirstPersonCamera.h"
#include "player/fp_FirstPersonController.h"
#include "player/fp_InteractManager.h"
#include "player/fp_PlayerNames.h"
#include "player/input/fp_FirstPersonInput.h"
#include "player/input/fp_InputManager.h"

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

// The player's body, inactive so that more may be added before it wakes. It stands on the
// player's layer, where the first-person camera puts it in the game: the controller's casts leave
// that layer out, so they do not meet its own body.
GameObject* MakeBody() {
    GameObject* root = GameObject::Create("Player");
    root->SetActive(false);
    root->setLayer(fp::layers::kLocalPlayer);
    root->transform()->setPosition(Vector3(0.0f, 0.1f, 0.0f));
    root->AddComponent<fp::fp_FirstPersonEventHandler>();
    root->AddComponent<CharacterController>()->setHeight(1.8f);
    root->AddComponent<fp::fp_FirstPersonController>();
    return root;
}

void MakePlayer() {
    GameObject* root = MakeBody();
    root->AddComponent<CircleWalker>();
    root->SetActive(true);
}

// Moves the mouse a little before each frame, turning the view, while set.
bool driveMouse = false;

void Frame() {
    if (driveMouse) InputInjection::MoveMouse(Vector2(2.0f, 0.0f));
    Runtime::step();
}

// The figures set beside the goal after the run.
double circleFramesPerSecond = 0.0;
double circleAllocations = 0.0;
double wholeFramesPerSecond = 0.0;
double sceneFramesPerSecond = 0.0;
constexpr double kGoalFramesPerSecond = 10000.0;

// Warms up, counts the allocations of 600 steady frames, then times frames.
void TimeFrames(benchmark::State& state, double* framesPerSecond = nullptr, double* allocations = nullptr) {
    for (int i = 0; i < 120; ++i) Frame();
    fp::testing::SetCountingAllocations(true);
    for (int i = 0; i < 600; ++i) Frame();
    fp::testing::SetCountingAllocations(false);
    const double perFrame = static_cast<double>(fp::testing::CountedAllocations()) / 600.0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) Frame();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (framesPerSecond && seconds > 0.0) *framesPerSecond = static_cast<double>(state.iterations()) / seconds;
    if (allocations) *allocations = perFrame;
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocations_per_frame"] = perFrame;
    Runtime::reset();
}

void BM_PlayerWalkingACircle(benchmark::State& state) {
    Runtime::reset();
    bench::BuildPropScene();
    MakePlayer();
    TimeFrames(state, &circleFramesPerSecond, &circleAllocations);
}
BENCHMARK(BM_PlayerWalkingACircle)->Unit(benchmark::kMicrosecond);

// The whole player: input through the default bindings (W held, the mouse turning the view),
// controller, camera with its weapon camera and the interaction manager.
void BM_WholePlayer(benchmark::State& state) {
    Runtime::reset();
    fp::fp_InputManager::AddEngineLookAxes();
    bench::BuildPropScene();
    GameObject* root = MakeBody();
    root->AddComponent<fp::fp_FirstPersonInput>();
    GameObject* eye = GameObject::Create("Camera");
    eye->transform()->SetParent(root->transform());
    eye->AddComponent<Camera>();
    GameObject* weapon = GameObject::Create("WeaponCamera");
    weapon->transform()->SetParent(eye->transform());
    weapon->AddComponent<Camera>();
    eye->AddComponent<fp::fp_FirstPersonCamera>();
    root->AddComponent<fp::fp_InteractManager>();
    root->SetActive(true);
    // The default bindings as they are: the one action they leave unbound is reported once.
    fp::fp_Utility::setLockCursor(true);
    InputInjection::PressKey(KeyCode::W);
    driveMouse = true;
    TimeFrames(state, &wholeFramesPerSecond);
    driveMouse = false;
}
BENCHMARK(BM_WholePlayer)->Unit(benchmark::kMicrosecond);

// The same scene without the player: what the engine's frame costs by itself.
void BM_SceneAlone(benchmark::State& state) {
    Runtime::reset();
    bench::BuildPropScene();
    TimeFrames(state, &sceneFramesPerSecond);
}
BENCHMARK(BM_SceneAlone)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (circleFramesPerSecond > 0.0) {
        std::printf(
            "\nplayer walking a circle among 500 colliders: %.0f frames/s (goal at least %.0f): %s; "
            "%.1f allocations per steady frame\n",
            circleFramesPerSecond, kGoalFramesPerSecond,
            circleFramesPerSecond >= kGoalFramesPerSecond ? "met" : "NOT met", circleAllocations);
        // The player's share: its frame less the same scene's frame without it.
        if (sceneFramesPerSecond > 0.0)
            std::printf("the walking player's share of a frame: %.2f us (%.2f us with it, %.2f us without)\n",
                        1e6 / circleFramesPerSecond - 1e6 / sceneFramesPerSecond, 1e6 / circleFramesPerSecond,
                        1e6 / sceneFramesPerSecond);
    }
    if (wholeFramesPerSecond > 0.0)
        std::printf("the whole player (input, controller, camera, interaction): %.0f frames/s\n", wholeFramesPerSecond);
    bench::Verdict verdict;
    if (circleFramesPerSecond > 0.0)
        verdict.AtLeast("player walking a circle among 500 colliders", circleFramesPerSecond, kGoalFramesPerSecond,
                        "frames/s");
    else
        verdict.Missing("player walking a circle among 500 colliders");
    verdict.Print();
    return 0;
}
