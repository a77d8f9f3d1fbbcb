// Frames of a 500-object scene at 1280x720: headless (recorded only) beside drawn offscreen on
// the software rasteriser. The fps counter is frames per second of wall time; the scene is the
// same both ways (meshes with lit and unlit materials, three lights, fog, a GUI label).

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUI.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/Rendering.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

namespace {

using namespace engine;

// Keeps all 500 transforms changing, at 45 degrees per simulated second whatever the frame length.
struct Spinner : MonoBehaviour {
    void Update() override { transform()->Rotate(0.0f, 45.0f * Time::deltaTime(), 0.0f); }
};

struct Caption : MonoBehaviour {
    void OnGUI() override { GUI::Label(Rect(10, 10, 400, 24), "500 objects"); }
};

// Expects a freshly reset runtime, as it only adds objects. Both benchmarks call it, so a change
// here alters both figures alike.
void BuildScene() {
    Screen::SetResolution(1280, 720, false);
    GameObject* eye = GameObject::Create("Camera");
    eye->transform()->setPosition(Vector3(0, 12, -30));
    eye->transform()->LookAt(Vector3(0, 0, 5));
    eye->AddComponent<Camera>();
    GameObject::Create("Caption")->AddComponent<Caption>();
    const Color tints[] = {Color::red, Color::green, Color(0.3f, 0.5f, 1.0f, 1.0f), Color::yellow, Color::white};
    Material* materials[5];
    for (int i = 0; i < 5; ++i) {
        // Four lit materials and, as the fifth, an unlit one.
        materials[i] = Material::Create(Shader::Find(i == 4 ? "Unlit/Color" : "Standard"));
        materials[i]->setColor(tints[i]);
    }
    for (int i = 0; i < 500; ++i) {
        GameObject* o = GameObject::CreatePrimitive(i % 3 == 0 ? PrimitiveType::Sphere : PrimitiveType::Cube);
        // Four layers of five rows of 25. Object 499 has column 24, layer 3 and row 4, which puts
        // it at (19.4, 3, 18).
        o->transform()->setPosition(Vector3(static_cast<float>(i % 25) * 1.6f - 19.0f, static_cast<float>(i / 125),
                                            static_cast<float>((i / 25) % 5) * 4.0f + 2.0f));
        // Five materials serve all objects, 100 each. As 25 is a multiple of 5, objects in the
        // same column share a material.
        o->GetComponent<MeshRenderer>()->setSharedMaterial(materials[i % 5]);
        o->AddComponent<Spinner>();
    }
    for (int i = 0; i < 3; ++i) {
        GameObject* l = GameObject::Create("Light");
        auto* light = l->AddComponent<Light>();
        // One directional light and two point lights, these at x = 0 and x = 10. Range matters to
        // the point lights, rotation to the directional one.
        light->setType(i == 0 ? LightType::Directional : LightType::Point);
        light->setRange(15.0f);
        l->transform()->setPosition(Vector3(static_cast<float>(i) * 10.0f - 10.0f, 4.0f, 6.0f));
        l->transform()->setRotation(Quaternion::Euler(50, 30, 0));
    }
    RenderSettings::setFog(true);
}

void RunFrames(benchmark::State& state) {
    // The first frame, with its one-time start-up work, is left untimed.
    Runtime::step();
    for (auto _ : state) Runtime::step();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Scene500Headless(benchmark::State& state) {
    Runtime::reset();
    BuildScene();
    RunFrames(state);
    Runtime::reset();
}
// With real time chosen, the fps rate is divided by wall time instead of CPU time, so work done on
// other threads still counts.
BENCHMARK(BM_Scene500Headless)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Scene500Rendered(benchmark::State& state) {
    Runtime::reset();
    // Switched on before the scene is built. On failure the benchmark is reported as skipped with
    // the reason, and the return comes before any object is made.
    if (!gl::Rendering::EnableOffscreen()) {
        state.SkipWithError(("no offscreen OpenGL: " + gl::Rendering::whyOff()).c_str());
        return;
    }
    BuildScene();
    RunFrames(state);
    // Drawing is a setting outside the scene, so it is turned off here; otherwise later runs in
    // this process could draw too.
    gl::Rendering::Disable();
    Runtime::reset();
}
BENCHMARK(BM_Scene500Rendered)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
