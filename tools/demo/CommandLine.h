#pragma once
// The demo's command line: its flags, their values and the combinations it refuses, read into
// what main runs; and the one check of the snapshot folder before anything plays.

#include <filesystem>
#include <string>
#include <vector>

namespace demo {

struct CommandLine {
    enum class Outcome {
        Run,     // play with the settings below
        Help,    // print the usage to standard output, exit 0
        Refused  // print `error` and the usage to standard error, exit 2
    };
    Outcome outcome = Outcome::Run;
    std::string error;  // why the line was refused, "demo: ..."

    bool fresh = false;          // --new
    bool showcase = false;       // --showcase
    bool window = false;         // --window
    float seconds = 0.0f;        // --seconds N; 0: until the window closes
    std::string snapshots;       // --snapshots DIR, or ""
    std::filesystem::path save;  // --save DIR, or empty for the default

    // `args` without the program's name.
    static CommandLine Parse(const std::vector<std::string>& args);
    static const char* Usage();
};

// Makes the folder for the pictures and writes a file into it once. "" when pictures can be
// written there; otherwise why not, naming the folder.
std::string PrepareSnapshotFolder(const std::filesystem::path& folder);

}  // namespace demo
