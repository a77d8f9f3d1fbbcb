#pragma once
// Turning the drawing backend on and off for a process. Off is the default: tests and the demo
// stay headless and deterministic. Nothing fails for lack of a display or a GL driver: the
// reason is logged once as a warning and the run goes on headless.
//
// The process setting: the environment variable GAME_RENDER=offscreen turns offscreen rendering
// on (EnableFromEnvironment); programs may also offer a flag of their own.

#include <string>

namespace engine::gl {

class GLRenderBackend;

class Rendering {
public:
    static constexpr const char* kEnvironmentVariable = "GAME_RENDER";

    // Offscreen on Mesa's software rasteriser; false (warned once) when no context can be had.
    static bool EnableOffscreen();
    // Offscreen when GAME_RENDER is "offscreen" (or "1"); any other value but "off" or empty is
    // warned about once.
    static bool EnableFromEnvironment();
    static void Disable();
    // The installed GL backend, or null.
    static GLRenderBackend* backend();
    // Why the last attempt found no context ("" after a success).
    static const std::string& whyOff();

    // Logs `why` once per process as the reason rendering is off.
    static void ReportOff(const std::string& why);

    // For its lifetime, a run that only reads some frames (snapshots) has them drawn on demand,
    // when a backend is on and no window shows every frame; the old mode comes back after.
    class DrawOnDemandScope {
    public:
        explicit DrawOnDemandScope(bool wanted);
        ~DrawOnDemandScope();
        DrawOnDemandScope(const DrawOnDemandScope&) = delete;
        DrawOnDemandScope& operator=(const DrawOnDemandScope&) = delete;

    private:
        GLRenderBackend* backend_ = nullptr;
        bool before_ = false;
    };
};

}  // namespace engine::gl
