// Dialogue markup. Measured: FormattedText::Parse of a plain 80-character line (no tag opener:
// no scan runs), of a line with five tags (variable, emphasis pair, portrait, position,
// force-menu), and of one with a Lua tag nested in another. The dialogue manager exists before
// timing starts, as it does in a running game.

#include <benchmark/benchmark.h>

#include <string>

#include "dialogue/core/conversation/FormattedText.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "engine/log/Debug.h"

namespace {

using namespace dialogue;

void Prepare(EmphasisSettings& settings) {
    engine::Debug::setConsoleEnabled(false);
    DialogueManager::Instance();
    settings[0] = std::make_shared<EmphasisSetting>(engine::Color(1, 0, 0, 1), true, false, false);
    Lua::Run("Variable['Who'] = 'Ann'; Variable['Mood'] = 2");
}

void Run(benchmark::State& state, const std::string& line) {
    EmphasisSettings settings{};
    Prepare(settings);
    for (auto _ : state) benchmark::DoNotOptimize(FormattedText::Parse(line, settings));
}

void BM_ParsePlainLine(benchmark::State& state) {
    Run(state, "The road north is closed until the snow melts, so you will have to go round it.");
}
BENCHMARK(BM_ParsePlainLine);

void BM_ParseFiveTags(benchmark::State& state) {
    Run(state, "[pic=Mood]Well, [var=Who], the road is [em1]closed[/em1] until spring.[position=1][f]");
}
BENCHMARK(BM_ParseFiveTags);

void BM_ParseNestedLuaTags(benchmark::State& state) {
    Run(state, "You owe me [lua([lua(Variable['Mood'] * 10)] + 5)] coins.");
}
BENCHMARK(BM_ParseNestedLuaTags);

}  // namespace

BENCHMARK_MAIN();
