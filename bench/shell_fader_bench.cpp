// The screen fader's own work in a frame: a scene with one other GUI behaviour and either the
// fader (two GUI calls a frame, its texture drawn in the repaint) or a GUI behaviour that does
// nothing, so that the engine's bookkeeping per GUI behaviour is on both sides. Reports the
// difference in time and in allocations per frame beside the goal: the fader's steps and draw
// take under 1 us a frame and allocate nothing (the draw goes into the draw list's reused storage).

#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/FigureReporter.h"
#include "bench/FrameAllocations.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/gui/GUI.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Runtime.h"
#include "shell/flow/FadeScreen.h"

namespace {

using namespace engine;

// The game's other immediate-mode GUI, so that both scenes run the GUI passes.
struct Backdrop : MonoBehaviour {
    Ref<Texture> texture;
    void OnGUI() override { GUI::DrawTexture(Rect(0, 0, 64, 64), texture.get()); }
};

// A GUI behaviour that does nothing: what the engine spends on any GUI behaviour.
struct EmptyGui : MonoBehaviour {
    void OnGUI() override {}
};

void BM_Frame(benchmark::State& state) {
    Runtime::reset();
    Texture2D* texture = Texture2D::Create(4, 4, TextureFormat::RGBA32, false);
    GameObject::Create("Backdrop")->AddComponent<Backdrop>()->texture = texture;
    if (state.range(0) != 0)
        GameObject::Create("Fader")->AddComponent<game::FadeScreen>()->FadeTexture = texture;
    else
        GameObject::Create("Empty")->AddComponent<EmptyGui>();
    // A fade that never ends within the run: the opacity keeps moving between 0 and 1.
    game::FadeScreen::FadeSpeed = 0.0001f;
    bench::TimeFramesAndCountAllocations(state);
    state.counters["fader"] = static_cast<double>(state.range(0));
    Runtime::reset();
}
BENCHMARK(BM_Frame)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
    bench::FigureReporter reporter("allocations_per_frame");
    if (!bench::RunFrameBenchmarks(argc, argv, reporter)) return 1;
    const bench::FigureReporter::Figure* without = nullptr;
    const bench::FigureReporter::Figure* with = nullptr;
    for (const auto& f : reporter.figures) {
        if (f.name == "BM_Frame/0") without = &f;
        if (f.name == "BM_Frame/1") with = &f;
    }
    if (!without || !with) {
        if (!bench::Filtered())  // a filter that left them out is no miss
            std::printf("the fader's own work: not measured (run both BM_Frame/0 and BM_Frame/1)\n");
        return 0;
    }
    const double nanoseconds = with->nanoseconds - without->nanoseconds;
    const double allocations = with->allocations - without->allocations;
    std::printf("the fader's own work in a frame: %.1f ns (goal < 1000 ns), %.2f allocations (goal 0): %s\n", nanoseconds,
                allocations, nanoseconds < 1000.0 && allocations <= 0.0 ? "met" : "not met");
    return 0;
}
