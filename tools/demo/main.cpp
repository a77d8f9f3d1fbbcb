// The demo: plays the Outpost level from scripted input and prints its log (see Demo.h).
//   demo [--new]             headless; continues from the saved game, or --new starts fresh
//   demo --save DIR          keeps the saved games in DIR (default: demo-save in the build folder)
//   demo --snapshots DIR     draws offscreen and writes the frames that matter into DIR
//   demo --showcase          plays the demo scenes, the fracture demos and the Courtyard instead
//   demo --window            plays the script in a window at real time, then gives the game to
//                            the person until the window is closed (or --seconds N of game time)
// GAME_RENDER=offscreen turns offscreen rendering on as well.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/render/gl/GameWindow.h"
#include "engine/render/gl/Rendering.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "tools/demo/Demo.h"
#include "tools/demo/DemoLog.h"
#include "tools/demo/showcase/Showcase.h"

using namespace engine;

int main(int argc, char** argv) {
    demo::DemoOptions options;
    options.databaseFile = std::filesystem::path(DEMO_DATA_DIR) / "outpost-database.json";
    options.saveFolder = DEMO_SAVE_DIR;
    bool window = false;
    bool showcase = false;
    float seconds = 0.0f;  // 0: until the window is closed
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--snapshots") == 0 && i + 1 < argc) {
            options.snapshots = argv[++i];
        } else if (std::strcmp(argv[i], "--window") == 0) {
            window = true;
        } else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = std::strtof(argv[++i], nullptr);
        } else if (std::strcmp(argv[i], "--save") == 0 && i + 1 < argc) {
            options.saveFolder = argv[++i];
        } else if (std::strcmp(argv[i], "--showcase") == 0) {
            showcase = true;
        } else if (std::strcmp(argv[i], "--new") == 0) {
            options.fresh = true;
        } else {
            std::fprintf(stderr, "usage: demo [--new | --showcase] [--save DIR] [--snapshots DIR] [--window [--seconds N]]\n");
            return 2;
        }
    }
    demo::DemoLog log(true);

    Screen::SetResolution(960, 540, false);
    std::unique_ptr<gl::GameWindow> shown;
    if (window) shown = gl::GameWindow::Open("coldquest demo");
    if (!shown && (!options.snapshots.empty() || !window)) gl::Rendering::EnableFromEnvironment();
    if (!options.snapshots.empty() && !shown && !gl::Rendering::backend()) gl::Rendering::EnableOffscreen();
    if (!options.snapshots.empty() && gl::Rendering::backend()) {
        std::error_code ec;
        std::filesystem::create_directories(options.snapshots, ec);
    }

    // The script plays at real time, 60 frames a second on the wall clock, until the window
    // closes or --seconds of game time have passed.
    const auto start = std::chrono::steady_clock::now();
    long frames = 0;
    if (shown) {
        options.onFrame = [&] {
            shown->PumpEvents();
            std::this_thread::sleep_until(start + std::chrono::microseconds(1000000 * ++frames / 60));
        };
        options.stopRequested = [&] { return Application::quitCount() > 0 || (seconds > 0.0f && Time::time() >= seconds); };
    }
    const int status = showcase ? demo::showcase::Showcase::Run({options.snapshots}, log) : demo::Demo::Run(options, log);
    if (shown) {
        shown->TakeRealDelta();
        while (Application::quitCount() == 0 && (seconds <= 0.0f || Time::time() < seconds)) {
            shown->PumpEvents();
            Runtime::stepFrame(shown->TakeRealDelta());
        }
    }
    return status;
}
