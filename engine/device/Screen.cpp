#include "engine/device/Screen.h"

#include "engine/input/Cursor.h"
#include "engine/log/Debug.h"

namespace engine {
namespace {

struct ScreenState {
    int width = 1334;
    int height = 750;
    float dpi = 326.0f;
    bool fullScreen = true;
    int refreshRate = 60;
    int sleepTimeout = -2;  // the engine's "system setting"
};

ScreenState& screen() {
    static ScreenState s;
    return s;
}

}  // namespace

int Screen::width() { return screen().width; }
int Screen::height() { return screen().height; }
float Screen::dpi() { return screen().dpi; }
void Screen::setDpi(float value) { screen().dpi = value; }
bool Screen::fullScreen() { return screen().fullScreen; }
void Screen::setFullScreen(bool value) { screen().fullScreen = value; }
Resolution Screen::currentResolution() { return {screen().width, screen().height, screen().refreshRate}; }
std::vector<Resolution> Screen::resolutions() { return {currentResolution()}; }

void Screen::SetResolution(int width, int height, bool fullscreen, int preferredRefreshRate) {
    if (width <= 0 || height <= 0) {
        Debug::LogError("Screen.SetResolution: width and height must be positive.");
        return;
    }
    ScreenState& s = screen();
    s.width = width;
    s.height = height;
    s.fullScreen = fullscreen;
    if (preferredRefreshRate > 0) s.refreshRate = preferredRefreshRate;
}

int Screen::sleepTimeout() { return screen().sleepTimeout; }
void Screen::setSleepTimeout(int value) { screen().sleepTimeout = value; }

bool Screen::lockCursor() { return Cursor::lockState() == CursorLockMode::Locked; }

void Screen::setLockCursor(bool value) {
    Cursor::setLockState(value ? CursorLockMode::Locked : CursorLockMode::None);
    Cursor::setVisible(!value);
}

void Screen::Reset() { screen() = ScreenState(); }

}  // namespace engine
