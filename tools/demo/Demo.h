#pragma once
// The demo: plays the Outpost level from a frame-by-frame script of injected input in simulated
// time and writes its log. The engine's loop is stepped at 60 frames per second, so two runs
// print the same log.

#include <filesystem>
#include <string>

namespace demo {

class DemoLog;

struct DemoOptions {
    std::filesystem::path databaseFile;  // the level's dialogue database
    std::string snapshots;               // folder for the frames that matter, or "" for none
    bool fresh = false;                  // --new: ignore a saved game
};

class Demo {
public:
    // Plays the level on a reset stand-in. 0 when every step played and no subsystem logged an
    // error; 1 otherwise (the log says which).
    static int Run(const DemoOptions& options, DemoLog& log);
};

}  // namespace demo
