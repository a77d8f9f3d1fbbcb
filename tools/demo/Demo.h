#pragma once
// The demo: plays the Outpost level from a frame-by-frame script of injected input in simulated
// time and writes its log. The engine's loop is stepped at 60 frames per second, so two runs
// print the same log. A run that finds a sound saved game continues from it; one that finds a
// broken save says why, keeps it aside and plays from the start.

#include <filesystem>
#include <functional>
#include <string>

namespace demo {

class DemoLog;

struct DemoOptions {
    std::filesystem::path databaseFile;  // the level's dialogue database
    std::string snapshots;               // folder for the frames that matter, or "" for none
    bool fresh = false;                  // --new: ignore a saved game
    std::filesystem::path saveFolder;    // where the preference store keeps the saves; "" the store's own
    // Called after every frame the script steps (a window paces and pumps its events here), and
    // asked before each: true stops the script where it is (the window closed, its time up).
    std::function<void()> onFrame;
    std::function<bool()> stopRequested;
};

class Demo {
public:
    // Plays the level on a reset stand-in. 0 when every step played, no save failed and no
    // subsystem logged an error; 1 otherwise (the log says which). A save that fails is reported
    // and the game plays on. A script stopped on request answers 0 when nothing went wrong before.
    static int Run(const DemoOptions& options, DemoLog& log);
};

}  // namespace demo
