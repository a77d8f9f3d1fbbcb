// The touch UI per frame: ten fingers moving over twenty controls (18 buttons of every mode, a
// joystick and a look pad; eight fingers on Hold and Press buttons, one on each stick) on a 1334 x 750 screen; the same frame with the UI camera alone, so the
// touch share is the difference; and one tween update over 1,000 kept handles, half fading a
// colour and half growing a scale. Target for the touch share and the tween update: under 50
// microseconds each, no allocation per steady frame. Prints each figure beside its target.
// The baseline keeps the UI camera and what it draws, so the touch share counts controls and fingers.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/input/InputInjection.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Runtime.h"
#include "framework/tests/counting_allocator.h"
#include "player/input/fp_InputManager.h"
#include "player/input/fp_MobileInputManager.h"
#include "player/touch/fp_TouchButton.h"
#include "player/touch/fp_TouchCameraSortMode.h"
#include "player/touch/fp_TouchJoystick.h"
#include "player/touch/fp_TouchLookPad.h"
#include "player/touch/fp_TouchUIManager.h"
#include "player/touch/fp_UITweenManager.h"

namespace {

using namespace engine;
using M = fp::fp_UITweenManager;

constexpr double kTargetMicroseconds = 50.0;

struct Figure {
    double microseconds = 0.0;
    double allocations = 0.0;
    bool measured = false;  // a filter may leave a benchmark out
};
Figure touchFrame, bareFrame, tweenUpdate;

GameObject* Child(GameObject* parent, const char* name, Vector3 at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform());
    go->transform()->setPosition(at);
    return go;
}

Vector2 ScreenPoint(Vector3 at) {
    return Vector2(667.0f + at.x / (1334.0f / 750.0f) * 667.0f, 375.0f + at.y * 375.0f);
}

Material* Paint(GameObject* go) {
    Material* m = Material::Create(Shader::Find("Standard"));
    go->AddComponent<MeshRenderer>()->setMaterial(m);
    return m;
}

void BaseScene() {
    Runtime::reset();
    fp::fp_InputManager::AddEngineLookAxes();
    Screen::SetResolution(1334, 750, false);
    GameObject::Create("Mobile")->AddComponent<fp::fp_MobileInputManager>();
}

void UICamera(GameObject* ui) {
    GameObject* eye = Child(ui, "UICamera", Vector3(0, 0, -10));
    auto* camera = eye->AddComponent<Camera>();
    camera->setOrthographic(true);
    camera->setOrthographicSize(1.0f);
    eye->AddComponent<fp::fp_TouchCameraSortMode>();
}

// Where the ten fingers rest: four Hold and four Press buttons, the joystick and the look pad.
std::vector<Vector3> BuildTouchUI() {
    GameObject* ui = GameObject::Create("TouchUI");
    ui->SetActive(false);
    ui->AddComponent<fp::fp_TouchUIManager>();
    UICamera(ui);

    std::vector<Vector3> rests;
    for (int i = 0; i < 18; ++i) {
        const Vector3 at(-0.6f + 0.3f * static_cast<float>(i % 6), -0.2f + 0.3f * static_cast<float>(i / 6), 0);
        GameObject* go = Child(ui, "Button", at);
        auto* button = go->AddComponent<fp::fp_TouchButton>();
        go->GetComponent<BoxCollider>()->setSize(Vector3(0.25f, 0.25f, 0.1f));
        button->Mode = i % 5;
        button->Action = "Action" + std::to_string(i);
        if (i % 5 == fp::fp_TouchButton::Hold || i % 5 == fp::fp_TouchButton::Press) rests.push_back(at);
    }

    const Vector3 stickAt(-1.2f, -0.5f, 0);
    GameObject* stickGo = Child(ui, "Joystick", stickAt);
    stickGo->AddComponent<BoxCollider>()->setSize(Vector3(0.8f, 0.8f, 0.1f));
    GameObject* base = Child(stickGo, "Base", stickAt);
    GameObject* knob = Child(base, "Knob", stickAt);
    knob->transform()->setLocalScale(Vector3(0.6f, 0.6f, 1));
    knob->AddComponent<BoxCollider>();
    Paint(knob);
    GameObject* background = Child(stickGo, "Background", stickAt);
    Paint(background);
    auto* stick = stickGo->AddComponent<fp::fp_TouchJoystick>();
    stick->Knob = knob->transform();
    stick->Background = background->transform();
    stick->setMode(fp::fp_TouchJoystick::Floating);
    rests.push_back(stickAt);

    const Vector3 padAt(1.3f, 0.0f, 0);
    GameObject* pad = Child(ui, "LookPad", padAt);
    pad->AddComponent<BoxCollider>()->setSize(Vector3(0.8f, 1.5f, 0.1f));
    pad->AddComponent<fp::fp_TouchLookPad>();
    rests.push_back(padAt);

    ui->SetActive(true);
    return rests;
}

std::vector<Vector3> fingers;
int frameNumber = 0;

// Each finger circles a little around its rest point, staying on its control.
void Frame() {
    ++frameNumber;
    for (std::size_t f = 0; f < fingers.size(); ++f) {
        const float a = 0.2f * static_cast<float>(frameNumber + 7 * static_cast<int>(f));
        const Vector3 at = fingers[f] + Vector3(0.05f * std::cos(a), 0.05f * std::sin(a), 0);
        InputInjection::MoveTouch(static_cast<int>(f), ScreenPoint(at));
    }
    Runtime::step();
}

// Warms up, counts the allocations of 600 steady runs, then times the runs.
template <class Run>
void Measure(benchmark::State& state, Figure& figure, Run run) {
    for (int i = 0; i < 120; ++i) run();
    fp::testing::SetCountingAllocations(true);
    for (int i = 0; i < 600; ++i) run();
    fp::testing::SetCountingAllocations(false);
    figure.allocations = static_cast<double>(fp::testing::CountedAllocations()) / 600.0;
    figure.measured = true;
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) run();
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - begin;
    figure.microseconds = spent.count() / static_cast<double>(state.iterations());
    state.counters["allocations_per_run"] = figure.allocations;
}

void BM_TenTouchesOverTwentyControls(benchmark::State& state) {
    BaseScene();
    fingers = BuildTouchUI();
    Runtime::step();
    for (std::size_t f = 0; f < fingers.size(); ++f)
        InputInjection::BeginTouch(static_cast<int>(f), ScreenPoint(fingers[f]));
    Runtime::step();
    Measure(state, touchFrame, Frame);
    for (std::size_t f = 0; f < fingers.size(); ++f) InputInjection::EndTouch(static_cast<int>(f));
    fingers.clear();
    Runtime::reset();
}
BENCHMARK(BM_TenTouchesOverTwentyControls)->Unit(benchmark::kMicrosecond);

// The same frame with the UI camera and the joystick's two drawn parts, no controls and no
// fingers: the engine's own share (its render step allocates per camera and drawn object).
void BM_FrameWithoutControls(benchmark::State& state) {
    BaseScene();
    GameObject* ui = GameObject::Create("TouchUI");
    UICamera(ui);
    Paint(Child(ui, "Knob", Vector3(-1.2f, -0.5f, 0)))->setColor(Color::white);
    Paint(Child(ui, "Background", Vector3(-1.2f, -0.5f, 0)));
    Runtime::step();
    Measure(state, bareFrame, Frame);
    Runtime::reset();
}
BENCHMARK(BM_FrameWithoutControls)->Unit(benchmark::kMicrosecond);

// 500 colour fades and 500 scale tweens, each long enough to run through the whole measure.
void BM_TweenUpdateOverAThousandHandles(benchmark::State& state) {
    BaseScene();
    std::vector<std::unique_ptr<M::Handle>> handles;
    for (int i = 0; i < 1000; ++i) {
        GameObject* go = GameObject::Create("Widget");
        handles.push_back(std::make_unique<M::Handle>());
        M::Handle* h = handles.back().get();
        if (i % 2 == 0) {
            Paint(go)->setColor(Color::white);
            M::ColorToWithHandle(go, Color::red, 1.0e6f, h);
        } else {
            M::ScaleTo(go, M::Hash({std::string(M::kScale), Vector3(3, 3, 3), std::string(M::kDuration), 1.0e6f,
                                    std::string(M::kHandle), h}));
        }
    }
    Runtime::step();
    M* manager = M::Instance();
    Measure(state, tweenUpdate, [manager] { manager->UpdateTweens(); });
    state.counters["tweens"] = static_cast<double>(manager->Tweens.size());
    handles.clear();
    Runtime::reset();
}
BENCHMARK(BM_TweenUpdateOverAThousandHandles)->Unit(benchmark::kMicrosecond);

void Report(const char* what, double ours, double allocations) {
    const bool met = ours < kTargetMicroseconds && allocations == 0.0;
    std::printf("%-44s %9.2f us (target < %.0f us), %.2f allocations per frame (target 0): %s\n", what, ours,
                kTargetMicroseconds, allocations, met ? "met" : "NOT met");
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n");
    if (touchFrame.measured && bareFrame.measured) {
        std::printf("%-44s %9.2f us, %.2f allocations per frame\n", "whole frame with 10 touches over 20 controls",
                    touchFrame.microseconds, touchFrame.allocations);
        std::printf("%-44s %9.2f us, %.2f allocations per frame\n", "whole frame, UI camera and drawn parts only",
                    bareFrame.microseconds, bareFrame.allocations);
        Report("touch share (difference)", touchFrame.microseconds - bareFrame.microseconds,
               touchFrame.allocations - bareFrame.allocations);
    }
    if (tweenUpdate.measured)
        Report("tween update, 1,000 kept handles", tweenUpdate.microseconds, tweenUpdate.allocations);
    return 0;
}
