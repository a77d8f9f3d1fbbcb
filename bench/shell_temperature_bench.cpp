// The body temperature's work in a frame: a player standing in three nested zones (entered
// shallowest first, so the order is sorted every frame), its frost effect and a thermometer
// listening to every change, beside the same scene without the controller; once with a damage
// curve of 0 (the controller's own step) and once hurting a receiver through the Damage message
// every frame. Reports the differences in time and allocations per frame beside the goal for the
// step, under 2 us a frame and nothing allocated, and what the message adds on top.

#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/FigureReporter.h"
#include "bench/FrameAllocations.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/runtime/Runtime.h"
#include "engine/widgetkit/UIProgressBar.h"
#include "engine/widgetkit/UIWidget.h"
#include "shell/rules/ScreenEffects.h"
#include "shell/rules/TemperatureController.h"
#include "shell/rules/TemperatureZones.h"

namespace {

using namespace engine;

struct DamageSink : MonoBehaviour {
    static void Describe(reflection::ClassBuilder<DamageSink, MonoBehaviour>& c) { c.method("Damage", &DamageSink::Damage); }
    void Damage(float amount) { total += amount; }
    float total = 0.0f;
};

void BM_Frame(benchmark::State& state) {
    Runtime::reset();
    Runtime::setFrameDelta(1.0f / 60.0f);
    GameObject* player = GameObject::Create("Player");
    player->AddComponent<DamageSink>();
    GameObject* hud = GameObject::Create("Thermometer");
    hud->AddComponent<UIProgressBar>();
    auto* display = hud->AddComponent<game::ThermometerDisplay>();
    display->DisplayMin = -20.0f;
    display->DisplayMax = 45.0f;
    display->TintWidget = GameObject::Create("Tint")->AddComponent<UIWidget>();
    if (state.range(0) != 0) {
        auto* c = player->AddComponent<game::TemperatureController>();
        c->ScreenEffect = player->AddComponent<game::FrostEffect>();
        c->DamageCurve = state.range(0) == 2 ? AnimationCurve::Linear(-20.0f, 1.0f, 40.0f, 0.0f)
                                             : AnimationCurve::Constant(-100.0f, 100.0f, 0.0f);
        c->ScreenEffectCurve = AnimationCurve::Linear(-20.0f, 1.0f, 36.0f, 0.0f);
        Transform* parent = nullptr;
        for (float value : {10.0f, 0.0f, -30.0f}) {  // the last is below the clamp: Changed every frame
            GameObject* zone = GameObject::Create("Zone");
            if (parent) zone->transform()->SetParent(parent);
            parent = zone->transform();
            auto* z = zone->AddComponent<game::TemperatureZone>();
            z->Temperature = value;
            c->AddZone(z);
        }
    }
    bench::TimeFramesAndCountAllocations(state);
    state.counters["controller"] = static_cast<double>(state.range(0));
    Runtime::reset();
}
BENCHMARK(BM_Frame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
    bench::FigureReporter reporter("allocations_per_frame");
    if (!bench::RunFrameBenchmarks(argc, argv, reporter)) return 1;
    const bench::FigureReporter::Figure* figures[3] = {};
    for (const auto& f : reporter.figures)
        for (int i = 0; i < 3; ++i)
            if (f.name == "BM_Frame/" + std::to_string(i)) figures[i] = &f;
    if (!figures[0] || !figures[1] || !figures[2]) {
        if (!bench::Filtered())  // a filter that left them out is no miss
            std::printf("the temperature's work: not measured (run BM_Frame/0, /1 and /2)\n");
        return 0;
    }
    const double stepNs = figures[1]->nanoseconds - figures[0]->nanoseconds;
    const double stepAllocations = figures[1]->allocations - figures[0]->allocations;
    const double messageNs = figures[2]->nanoseconds - figures[1]->nanoseconds;
    const double messageAllocations = figures[2]->allocations - figures[1]->allocations;
    std::printf("the temperature's step in a frame: %.1f ns (goal < 2000 ns), %.2f allocations (goal 0): %s\n", stepNs,
                stepAllocations, stepNs < 2000.0 && stepAllocations <= 0.0 ? "met" : "not met");
    std::printf("the Damage message on top, through the engine's delivery by name: %.1f ns, %.2f allocations\n", messageNs,
                messageAllocations);
    return 0;
}
