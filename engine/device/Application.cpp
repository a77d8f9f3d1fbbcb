/*
 * Holds the program's settings and its recorded quit and URL requests in one process-wide state
 * that the static methods read and write. Setters only store their value. Quit() leaves a request
 * that TakeQuitRequest() hands over once, and Reset() puts the whole state back to its defaults.
 */
#include "engine/device/Application.h"

namespace engine {
namespace {

struct AppState {
    bool isPlaying = true;
    bool isEditor = false;
    RuntimePlatform platform = RuntimePlatform::IPhonePlayer;
    int targetFrameRate = -1;
    SystemLanguage language = SystemLanguage::English;
    int quitCount = 0;
    bool quitPending = false;
    std::vector<std::string> urls;
};

// Built on the first call, so it is ready even for callers that run during static initialization.
AppState& app() {
    static AppState s;
    return s;
}

}  // namespace

bool Application::isPlaying() { return app().isPlaying; }
void Application::setIsPlaying(bool value) { app().isPlaying = value; }
bool Application::isEditor() { return app().isEditor; }
void Application::setIsEditor(bool value) { app().isEditor = value; }

// Follows the platform alone; isEditor is a separate setting that setPlatform() leaves as it was.
bool Application::isMobilePlatform() {
    return app().platform == RuntimePlatform::IPhonePlayer || app().platform == RuntimePlatform::Android;
}

RuntimePlatform Application::platform() { return app().platform; }
void Application::setPlatform(RuntimePlatform value) { app().platform = value; }
int Application::targetFrameRate() { return app().targetFrameRate; }
void Application::setTargetFrameRate(int value) { app().targetFrameRate = value; }
SystemLanguage Application::systemLanguage() { return app().language; }
void Application::setSystemLanguage(SystemLanguage value) { app().language = value; }

const std::string& Application::version() {
    static const std::string v = "1.0";
    return v;
}

void Application::Quit() {
    ++app().quitCount;
    app().quitPending = true;
}

int Application::quitCount() { return app().quitCount; }
void Application::OpenURL(const std::string& url) { app().urls.push_back(url); }
const std::vector<std::string>& Application::openedURLs() { return app().urls; }

// Reading clears the request: two Quit() calls before it give one true, while quitCount() says 2.
bool Application::TakeQuitRequest() {
    bool pending = app().quitPending;
    app().quitPending = false;
    return pending;
}

void Application::Reset() { app() = AppState(); }

}  // namespace engine
