// A level's scene scripts at work: 10,000 objects, 100 light flickers, 20 tagged spawners
// searching the scene by tag every frame, and 20 camera takeover sequences kept running.
// Goal: at least 2,000 simulated frames a second (60 frames of game time a second each).

#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "FigureReporter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Prefab.h"
#include "levels/sequences/ActivationSequences.h"
#include "levels/sequences/AmbientEvents.h"

namespace {

using engine::GameObject;

// The scene's make-up and the length of an iteration. main repeats the counts in its printed line
// and divides kFrames by the iteration's time, so both follow a change made here.
constexpr int kObjects = 10000;
constexpr int kFlickers = 100;
constexpr int kSpawners = 20;
constexpr int kSequences = 20;
constexpr int kFrames = 600;
constexpr double kGoalFramesPerSecond = 2000.0;

// Keeps the sequences at hand so that the benchmark can start them again while it runs; the props,
// lamps and spawners need no further calls from it.
struct Level {
    std::vector<game::CameraTakeoverSequence*> sequences;
};

Level BuildLevel() {
    Level level;
    const char* tags[] = {"Untagged", "Enemy", "Pickup", "Respawn"};
    for (int i = 0; i < kObjects; ++i) {
        // Names repeat every 500 objects and tags every four, so each tag lands on 2,500 props.
        // None of the four is "Bat", so a search for that tag matches no prop.
        GameObject* go = GameObject::Create("Prop" + std::to_string(i % 500));
        go->setTag(tags[i % 4]);
    }
    for (int i = 0; i < kFlickers; ++i) {
        GameObject* lamp = GameObject::Create("Lamp");
        lamp->AddComponent<engine::Light>();
        auto* flicker = lamp->AddComponent<game::LightFlicker>();
        flicker->companion = GameObject::Create("Glow");
    }
    // All 20 spawners share this one prefab, whose root is given the "Bat" tag by the function
    // passed in.
    GameObject* bat = engine::Prefab::Create("Bat", [](GameObject& root) { root.setTag("Bat"); });
    for (int i = 0; i < kSpawners; ++i) {
        auto* spawner = GameObject::Create("Spawner")->AddComponent<game::TaggedPrefabSpawner>();
        spawner->prefab = bat;
        spawner->maxCount = 60;
        spawner->interval = 1.0f;
        spawner->range = 5;
    }
    for (int i = 0; i < kSequences; ++i) {
        auto* s = GameObject::Create("Takeover")->AddComponent<game::CameraTakeoverSequence>();
        game::CameraTakeoverSequence* r = s;
        // Seventeen of the twenty references take a plain object each. Numbers 3, 4 and 6 are left
        // out because they need cameras: 3 and 4 hold the Camera component itself, while 6 holds
        // the object that carries one.
        for (engine::Ref<GameObject>* ref :
             {&r->reference1, &r->reference2, &r->reference5, &r->reference7, &r->reference8, &r->reference9,
              &r->reference10, &r->reference11, &r->reference12, &r->reference13, &r->reference14, &r->reference15,
              &r->reference16, &r->reference17, &r->reference18, &r->reference19, &r->reference20})
            *ref = GameObject::Create("Shot");
        r->reference3 = GameObject::Create("Cam")->AddComponent<engine::Camera>();
        r->reference4 = GameObject::Create("Cam")->AddComponent<engine::Camera>();
        GameObject* six = GameObject::Create("Cam");
        six->AddComponent<engine::Camera>();
        r->reference6 = six;
        level.sequences.push_back(s);
    }
    return level;
}

// Measures frames of the finished level. The level is built, stepped once and has all its
// sequences started before timing begins, so the first timed frame already has them under way.
void BM_LevelFrames(benchmark::State& state) {
    engine::Runtime::reset();
    engine::Debug::setConsoleEnabled(false);
    Level level = BuildLevel();
    engine::Runtime::step();
    for (game::CameraTakeoverSequence* s : level.sequences) s->Operate();
    // The count continues across iterations. Restarting it each time would reach only sequences 0
    // to 6, at frames 0 to 540. As it is, sequence 7 follows at frame 630, and a full round of 20
    // takes 1,800 frames, or three iterations.
    int frame = 0;
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f, ++frame) {
            // A new run every 30 s of game time per sequence, staggered, so 20 always run.
            if (frame % 90 == 0) level.sequences[static_cast<std::size_t>(frame / 90) % kSequences]->Operate();
            engine::Runtime::step();
        }
    }
    // An iteration stands for 600 frames, so the iterations are multiplied by kFrames before
    // kIsRate divides by the measured time.
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrames, benchmark::Counter::kIsRate);
    engine::Runtime::reset();
}
BENCHMARK(BM_LevelFrames)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    // Initialize takes the benchmark flags it knows out of argv, so whatever is left afterwards is
    // a mistake on the command line and ends the program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::FigureReporter reporter("frames_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Figures are not filtered by name. Each is read as the time of 600 frames, which holds as
    // long as BM_LevelFrames is the only benchmark registered here; one with another iteration
    // length would need its own conversion.
    for (const auto& f : reporter.figures) {
        const double framesPerSecond = kFrames / (f.nanoseconds / 1e9);
        std::printf("%s: %d objects, %d flickers, %d spawners, %d sequences: %.0f frames/s (goal >= %.0f): %s\n",
                    f.name.c_str(), kObjects, kFlickers, kSpawners, kSequences, framesPerSecond,
                    kGoalFramesPerSecond, framesPerSecond >= kGoalFramesPerSecond ? "met" : "not met");
    }
    return 0;
}
