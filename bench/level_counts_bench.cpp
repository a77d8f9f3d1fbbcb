// The counted and animated level scripts at work in a scene of 10,000 objects: five collect items
// looking the collector up by name every frame (with the controller), the step countdown and the
// triple gate polling their counts, 40 clip loops and 20 three-part cutscenes kept running.
// Goal: at least 2,000 simulated frames a second, as for the level's other scene scripts.

#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "FigureReporter.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Runtime.h"
#include "levels/LevelNames.h"
#include "levels/sequences/AnimatedSequences.h"
#include "levels/sequences/AnimationLoops.h"
#include "levels/sequences/CountPickups.h"
#include "levels/sequences/CountedSequences.h"

namespace {

using engine::GameObject;

// These counts set the size of the scene BuildLevel makes, and main prints them beside the result,
// so changing one changes the workload and the printed description together. kFrames is the number
// of frames in one benchmark iteration, not in the whole run.
constexpr int kObjects = 10000;
constexpr int kItems = 5;
constexpr int kLoops = 40;
constexpr int kCutscenes = 20;
constexpr int kFrames = 600;
constexpr double kGoalFramesPerSecond = 2000.0;

// Every actor carries both an Animation and an AudioSource, so the scripts below can be handed any
// of them. The items rely on this when they fetch their AudioSource back with GetComponent.
GameObject* Actor(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<engine::Animation>();
    go->AddComponent<engine::AudioSource>();
    return go;
}

// Fills the scene and returns just the cutscenes, because they are what the timed loop has to
// start by hand. The clip loops are started here, once their actors and clips are assigned.
std::vector<game::ThreePartCutscene*> BuildLevel() {
    // The names repeat after 500, so 10,000 props share 500 names, 20 objects to each. None of
    // them is a bare "Prop", since the number is always appended.
    for (int i = 0; i < kObjects; ++i) GameObject::Create("Prop" + std::to_string(i % 500));
    // The collector stays out of reach: the items keep searching for it every frame.
    GameObject::Create(std::string(game::level_names::kCollectorName))
        ->transform()
        ->setPosition(engine::Vector3(0, -1000, 0));
    GameObject::Create(std::string(game::level_names::kCollectBarrierName));
    engine::AudioClip* pickup = engine::AudioClip::Create("pickup", 0.5f);
    for (int i = 0; i < kItems; ++i) {
        GameObject* go = Actor("Item");
        auto* item = go->AddComponent<game::CollectFiveItem>();
        // The item refers to its own object, and its sound source is the one Actor put on that
        // same object. All five items share a single clip.
        item->item = go;
        item->pickupClip = pickup;
        item->pickupSource = go->GetComponent<engine::AudioSource>();
    }
    GameObject* controllerObject = Actor("Controller");
    auto* controller = controllerObject->AddComponent<game::CollectFiveController>();
    controller->marker = GameObject::Create("Marker");
    controller->secondPlace = GameObject::Create("Second")->transform();

    GameObject* countdownObject = Actor("Countdown");
    // The object is switched off before the component is added and switched on again after both
    // references are set, so nothing that runs on activation can find introShow or introHide still
    // unassigned.
    countdownObject->SetActive(false);
    auto* countdown = countdownObject->AddComponent<game::StepCountdownSequence>();
    countdown->introShow = GameObject::Create("IntroShow");
    countdown->introHide = GameObject::Create("IntroHide");
    countdownObject->SetActive(true);
    GameObject::Create("Gate")->AddComponent<game::TripleCountGate>()->heldHidden = GameObject::Create("Held");

    engine::AnimationClip* shortClip = engine::AnimationClip::Create("short", 1.0f);
    engine::AnimationClip* longClip = engine::AnimationClip::Create("long", 3.0f);
    // Each pass adds two loops, one alternating and one cycling, so half of kLoops passes give all
    // 40. An odd kLoops would come out one loop short of the printed number. A pass also makes
    // three actors, 60 over the 20 passes.
    for (int i = 0; i < kLoops / 2; ++i) {
        auto* alternating = GameObject::Create("Alternating")->AddComponent<game::AlternatingClipLoop>();
        alternating->firstActor = Actor("First");
        alternating->secondActor = Actor("Second");
        alternating->firstClip = shortClip;
        alternating->secondClip = longClip;
        // Operate comes last, after the actors and clips are in place, and the same holds for the
        // cycle below.
        alternating->Operate();
        auto* cycle = GameObject::Create("Cycle")->AddComponent<game::ThreeClipCycle>();
        cycle->actor = Actor("Cycler");
        cycle->clip1 = shortClip;
        cycle->clip2 = longClip;
        cycle->clip3 = shortClip;
        cycle->Operate();
    }
    std::vector<game::ThreePartCutscene*> cutscenes;
    for (int i = 0; i < kCutscenes; ++i) {
        auto* c = GameObject::Create("Cutscene")->AddComponent<game::ThreePartCutscene>();
        c->actorA = Actor("A");
        c->actorB = Actor("B");
        c->actorC = Actor("C");
        c->clipA = longClip;
        c->clipB1 = shortClip;
        c->clipB2 = shortClip;
        c->clipC = longClip;
        // The list holds the addresses of the cutscene's ten reference fields, so assigning
        // through the pointer fills the field itself. Each field gets an object of its own, which
        // makes 200 shots for 20 cutscenes.
        for (engine::Ref<GameObject>* ref :
             {&c->partOneShow, &c->partTwoShowA, &c->partTwoShowB, &c->endShowA, &c->partOneHide, &c->endShowC,
              &c->partOneExtra, &c->partTwoExtraA, &c->partTwoExtraB, &c->endShowB})
            *ref = GameObject::Create("Shot");
        cutscenes.push_back(c);
    }
    return cutscenes;
}

// Builds the level and runs one frame outside the timed loop, so neither the construction nor the
// first step counts towards the figure.
void BM_CountedLevelFrames(benchmark::State& state) {
    engine::Runtime::reset();
    engine::Debug::setConsoleEnabled(false);
    std::vector<game::ThreePartCutscene*> cutscenes = BuildLevel();
    engine::Runtime::step();
    // The frame number runs on from one iteration to the next. Within a single iteration of 600
    // frames, cutscenes start at frames 0, 90 and so on to 540, which reaches only the first
    // seven. The eighth starts at frame 630, in the second iteration, and the first comes round
    // again at frame 1800.
    int frame = 0;
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f, ++frame) {
            // A cutscene started every 3 s of game time, in turn, so about 20 always run.
            if (frame % 90 == 0) cutscenes[static_cast<std::size_t>(frame / 90) % kCutscenes]->Operate();
            // A pickup every 5 s: the countdown steps through its values and on below them.
            if (frame % 150 == 0) --game::StepCountdownSequence::Count;
            engine::Runtime::step();
        }
    }
    // The total is iterations times 600, and kIsRate divides it by the measured time, which turns
    // it into frames a second rather than iterations a second.
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrames, benchmark::Counter::kIsRate);
    engine::Runtime::reset();
}
BENCHMARK(BM_CountedLevelFrames)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

// Turns the time of one iteration into a frame rate, prints it and passes it to the verdict. If
// RunBenchmarks reports failure, it leaves with 1 before any figure is read.
int main(int argc, char** argv) {
    bench::FigureReporter reporter("frames_per_second");
    if (!bench::RunBenchmarks(argc, argv, reporter)) return 1;
    bench::Verdict verdict;
    bool measured = false;
    for (const auto& f : reporter.figures) {
        // Comparing from position 0 makes this a prefix test. Google Benchmark appends settings
        // such as the minimum time to the name, so a test for equality would miss the figure.
        if (f.name.rfind("BM_CountedLevelFrames", 0) != 0) continue;
        measured = true;
        // The time covers a whole iteration of 600 frames. An iteration of 300,000,000 ns is 0.3
        // s, and 600 / 0.3 gives 2,000 frames/s, just at the goal.
        const double framesPerSecond = kFrames / (f.nanoseconds / 1e9);
        std::printf(
            "%d objects, %d collect items searching by name, %d clip loops, %d cutscenes: %.0f frames/s "
            "(goal >= %.0f)\n",
            kObjects, kItems, kLoops, kCutscenes, framesPerSecond, kGoalFramesPerSecond);
        verdict.AtLeast("counted level frames", framesPerSecond, kGoalFramesPerSecond, "frames/s");
    }
    // With no matching figure, for example when a filter on the command line left the benchmark
    // out, the goal is recorded as missing instead of being passed over in silence.
    if (!measured) verdict.Missing("counted level frames");
    verdict.Print();
    return 0;
}
