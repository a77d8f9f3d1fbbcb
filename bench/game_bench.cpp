// The game played by its script headless, as `./run demo --new` plays it, timed on the wall
// clock: the simulated frames per second while the Outpost is the level, and for the whole run
// from the menu back to the menu, against the goal of 1,000 frames per second for the Outpost.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "FigureReporter.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "tools/demo/Demo.h"
#include "tools/demo/DemoLog.h"
#include "tools/demo/OutpostLevel.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
    if (!bench::RunsByHand(argc, argv, "GameOutpost")) return 0;
    const std::filesystem::path saves = std::filesystem::temp_directory_path() / "coldquest-game-bench";
    std::filesystem::remove_all(saves);
    demo::DemoOptions options;
    options.databaseFile = std::filesystem::path(DEMO_DATA_DIR) / "outpost-database.json";
    options.saveFolder = saves;
    options.fresh = true;
    demo::DemoLog log(false);

    // The Outpost's span: from the frame it loads to the frame the next level does.
    Clock::time_point outpostStart{}, outpostEnd{};
    int outpostFirstFrame = 0, outpostLastFrame = 0;
    bool inOutpost = false;
    const int listener = engine::SceneManager::sceneLoaded().AddListener([&](engine::Scene scene, engine::LoadSceneMode) {
        const bool outpost = scene.name() == demo::OutpostLevel::SceneName;
        if (outpost && !inOutpost) {
            outpostStart = Clock::now();
            outpostFirstFrame = engine::Time::frameCount();
        } else if (!outpost && inOutpost) {
            outpostEnd = Clock::now();
            outpostLastFrame = engine::Time::frameCount();
        }
        inOutpost = outpost;
    });
    const Clock::time_point start = Clock::now();
    const int status = demo::Demo::Run(options, log);
    const double whole = Seconds(Clock::now() - start);
    engine::SceneManager::sceneLoaded().RemoveListener(listener);
    std::filesystem::remove_all(saves);

    const int frames = engine::Time::frameCount();
    std::printf("the whole game: %d frames in %.3f s: %.0f frames per second\n", frames, whole,
                whole > 0.0 ? frames / whole : 0.0);
    bench::Verdict verdict;
    if (status != 0) {
        std::printf("the run failed (%zu errors): %s\n", log.errors().size(),
                    log.lines().empty() ? "" : log.lines().back().c_str());
        verdict.Missing("the Outpost played through");
    } else if (outpostLastFrame > outpostFirstFrame) {
        const int played = outpostLastFrame - outpostFirstFrame;
        const double seconds = Seconds(outpostEnd - outpostStart);
        const double rate = seconds > 0.0 ? played / seconds : 0.0;
        std::printf("Outpost: %d frames in %.3f s: %.0f frames per second (goal at least 1000)\n", played, seconds, rate);
        verdict.AtLeast("Outpost frames per second", rate, 1000.0, "frames/s");
    } else {
        verdict.Missing("Outpost frames per second");
    }
    verdict.Print();
    return verdict.Met() ? 0 : 1;
}
