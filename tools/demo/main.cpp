// The demo: plays the game from scripted input and prints its log (see Demo.h); `demo --help`
// lists the flags (CommandLine.h). GAME_RENDER=offscreen turns offscreen rendering on as well.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/render/gl/GameWindow.h"
#include "engine/render/gl/Rendering.h"
#include "engine/runtime/Runtime.h"
#include "tools/demo/CommandLine.h"
#include "tools/demo/Demo.h"
#include "tools/demo/DemoLog.h"
#include "tools/demo/showcase/Showcase.h"

using namespace engine;

int main(int argc, char** argv) {
    const demo::CommandLine line = demo::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (line.outcome == demo::CommandLine::Outcome::Help) {
        std::fputs(demo::CommandLine::Usage(), stdout);
        return 0;
    }
    if (line.outcome == demo::CommandLine::Outcome::Refused) {
        std::fprintf(stderr, "%s\n%s", line.error.c_str(), demo::CommandLine::Usage());
        return 2;
    }
    // Checked once, before anything plays: a folder that cannot take the pictures would
    // otherwise fail every one of them.
    if (!line.snapshots.empty()) {
        if (const std::string why = demo::PrepareSnapshotFolder(line.snapshots); !why.empty()) {
            std::fprintf(stderr, "demo: %s\n", why.c_str());
            return 1;
        }
    }
    demo::DemoOptions options;
    options.databaseFile = std::filesystem::path(DEMO_DATA_DIR) / "outpost-database.json";
    options.saveFolder = line.save.empty() ? std::filesystem::path(DEMO_SAVE_DIR) : line.save;
    options.snapshots = line.snapshots;
    options.fresh = line.fresh;
    demo::DemoLog log(true);

    Screen::SetResolution(960, 540, false);
    std::unique_ptr<gl::GameWindow> shown;
    if (line.window) shown = gl::GameWindow::Open("coldquest demo");
    if (!shown && (!options.snapshots.empty() || !line.window)) gl::Rendering::EnableFromEnvironment();
    if (!options.snapshots.empty() && !shown && !gl::Rendering::backend()) gl::Rendering::EnableOffscreen();

    // In a window the script plays at real time, 60 frames a second on the wall clock, until the
    // window closes or --seconds have been played; the person then plays on until the same.
    const auto start = std::chrono::steady_clock::now();
    long frames = 0;
    double played = 0.0;
    const auto timeUp = [&] { return Application::quitCount() > 0 || (line.seconds > 0.0f && played >= line.seconds); };
    std::function<void()> onFrame;
    std::function<bool()> stopRequested;
    if (shown) {
        onFrame = [&] {
            shown->PumpEvents();
            played = static_cast<double>(++frames) / 60.0;
            std::this_thread::sleep_until(start + std::chrono::microseconds(1000000 * frames / 60));
        };
        stopRequested = timeUp;
    }
    int status = 0;
    if (line.showcase) {
        demo::showcase::ShowcaseOptions showcase;
        showcase.snapshots = options.snapshots;
        showcase.onFrame = onFrame;
        showcase.stopRequested = stopRequested;
        status = demo::showcase::Showcase::Run(showcase, log);
    } else {
        options.onFrame = onFrame;
        options.stopRequested = stopRequested;
        status = demo::Demo::Run(options, log);
    }
    if (shown) {
        shown->TakeRealDelta();
        while (!timeUp()) {
            shown->PumpEvents();
            const float delta = shown->TakeRealDelta();
            played += static_cast<double>(delta);
            Runtime::stepFrame(delta);
        }
    }
    return status;
}
