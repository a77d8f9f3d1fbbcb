// The engine-UI typewriter. Measured: one frame of the engine loop in which the typewriter types
// one character of a 2,000-character line carrying 50 tag pairs (bold, italic, colour, size) and
// writes the label's whole text again: the typed part with its open tags closed, then the untyped
// rest in a transparent colour. The label sits on a bare object, so no canvas lays it out: the
// figure is the typewriter's. The target is under 50 us a step in a release build; the summary
// prints ours beside it with the bytes each step builds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "bench/FigureReporter.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/manager/DialogueTime.h"
#include "dialogue/ui/engineui/UnityUITypewriterEffect.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Text.h"

namespace {

using namespace dialogue;

constexpr int LineCharacters = 2000;
constexpr int TagPairs = 50;
constexpr float CharactersPerSecond = 50.0f;
constexpr double TargetMicroseconds = 50.0;

std::string Line() {
    static constexpr const char* Opens[] = {"<b>", "<i>", "<color=#ff0000ff>", "<size=20>"};
    static constexpr const char* Closes[] = {"</b>", "</i>", "</color>", "</size>"};
    const std::string words = "The road north is closed until the snow melts. ";
    std::string line;
    int characters = 0;
    for (int pair = 0; pair < TagPairs; ++pair) {
        const int span = LineCharacters / TagPairs;  // 40 characters each, 10 inside the tags
        for (int i = 0; i < span; ++i, ++characters) {
            if (i == 15) line += Opens[pair % 4];
            line += words[static_cast<std::size_t>(characters) % words.size()];
            if (i == 24) line += Closes[pair % 4];
        }
    }
    return line;
}

struct Stage {
    engine::Text* label = nullptr;
    UnityUITypewriterEffect* effect = nullptr;
    float now = 0.0f;
    int typed = 0;
};

Stage Prepare() {
    engine::Runtime::reset();
    engine::Debug::setConsoleEnabled(false);
    DialogueManager::Instance();
    DialogueTime::setMode(TimeMode::Custom);
    Stage stage;
    DialogueTime::setTime(stage.now);
    auto* go = engine::GameObject::Create("Subtitle");
    stage.label = go->AddComponent<engine::Text>();
    stage.label->setText(Line());
    stage.effect = go->AddComponent<UnityUITypewriterEffect>();
    stage.effect->charactersPerSecond = CharactersPerSecond;
    engine::Runtime::step();  // Start: the first write, nothing typed yet
    return stage;
}

// Starts the line over once it is whole: disabling finishes it, enabling types it again.
void Restart(Stage& stage) {
    stage.effect->setEnabled(false);
    stage.effect->setEnabled(true);
}

// One frame, a character's worth of dialogue time later (a little over, so float rounding never
// skips the character).
void Step(Stage& stage) {
    stage.now += 1.0001f / CharactersPerSecond;
    DialogueTime::setTime(stage.now);
    engine::Runtime::step();
}

void BM_TypingStep2000CharacterLine(benchmark::State& state) {
    Stage stage = Prepare();
    stage.effect->onCharacter.AddListener(engine::UnityEvent<>::Action::Lambda([&stage] { ++stage.typed; }));
    double bytes = 0.0;
    std::int64_t steps = 0;
    for (auto _ : state) {
        if (!stage.effect->IsPlaying()) {
            state.PauseTiming();
            Restart(stage);
            state.ResumeTiming();
        }
        Step(stage);
        bytes += static_cast<double>(stage.label->text().size());
        ++steps;
    }
    state.counters["bytes_built"] = bytes / static_cast<double>(std::max<std::int64_t>(steps, 1));
    state.counters["characters_per_step"] =
        static_cast<double>(stage.typed) / static_cast<double>(std::max<std::int64_t>(steps, 1));
}
BENCHMARK(BM_TypingStep2000CharacterLine)->Unit(benchmark::kMicrosecond);

// The whole line typed step by step, best of five runs: the mean step and the mean bytes built.
void Summary() {
    Stage stage = Prepare();
    double best = 1e30, bytesPerStep = 0.0;
    for (int run = 0; run < 5; ++run) {
        Restart(stage);
        double bytes = 0.0;
        int steps = 0;
        const auto start = std::chrono::steady_clock::now();
        while (stage.effect->IsPlaying()) {
            Step(stage);
            bytes += static_cast<double>(stage.label->text().size());
            ++steps;
        }
        const double micro =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / steps;
        if (micro < best) best = micro, bytesPerStep = bytes / steps;
    }
    std::printf(
        "typing step, %d-character line with %d tag pairs: ours %.2f us a step, %.0f bytes built a step; target "
        "under %.0f us: %s\n",
        LineCharacters, TagPairs, best, bytesPerStep, TargetMicroseconds, best < TargetMicroseconds ? "met" : "not met");
    bench::Verdict verdict;
    if (best < 1e30)
        verdict.Below("typing step", best, TargetMicroseconds, "us");
    else
        verdict.Missing("typing step");
    verdict.Print();
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Summary();
    return 0;
}
