#pragma once
// The showcase (`demo --showcase`): the demo scenes of the utilities, the fracture demos and the
// Courtyard of the level characters and cameras, played by scripted input in simulated time at
// 60 frames a second. Each family has a build list of its own (its scenes load build indexes
// among themselves), played on a reset stand-in; a summary follows each family and the run.

#include <functional>
#include <string>
#include <vector>

namespace demo {

class DemoLog;

namespace showcase {

class ShowcaseScript;

struct ShowcaseOptions {
    std::string snapshots;  // folder for one frame per scene, or "" for none
    // Called after every frame the showcase steps (a window paces and pumps its events here),
    // and asked before each: true stops the run where it is (the window closed, its time up).
    std::function<void()> onFrame;
    std::function<bool()> stopRequested;
};

// One scene of a family: its name in the build list, its builder and the script that plays it.
struct ShowcaseScene {
    std::string name;
    std::function<void()> build;
    // Plays the scene from the moment the script reaches it; false at the first failed check.
    std::function<bool(ShowcaseScript&)> play;
};

struct ShowcaseFamily {
    std::string name;
    // In build order; scripts play in this order too unless `playOrder` says otherwise.
    std::vector<ShowcaseScene> scenes;
    std::vector<int> playOrder;
};

ShowcaseFamily UtilityDemoScenes();
ShowcaseFamily FractureDemos();
ShowcaseFamily CourtyardScenes();

class Showcase {
public:
    // Plays every family; 0 when every scene played and no subsystem logged an error. A run
    // stopped on request answers 0 when nothing went wrong before.
    static int Run(const ShowcaseOptions& options, DemoLog& log);
    // Plays these families in turn, each on a reset stand-in with its own build list, and ends
    // with the summary; the same exit status.
    static int Play(const std::vector<ShowcaseFamily>& families, const ShowcaseOptions& options, DemoLog& log);
};

}  // namespace showcase
}  // namespace demo
