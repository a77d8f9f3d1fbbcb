#pragma once
// The display. Defaults to a landscape phone screen; tests set what they need.

#include <vector>

namespace engine {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;
};

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static void setDpi(float value);
    static bool fullScreen();
    static void setFullScreen(bool value);
    static Resolution currentResolution();
    static std::vector<Resolution> resolutions();
    // Takes effect at once here; the device would apply it at the end of the frame.
    static void SetResolution(int width, int height, bool fullscreen, int preferredRefreshRate = 0);
    static int sleepTimeout();
    static void setSleepTimeout(int value);
    // Setting it locks and hides the cursor; clearing it frees and shows the cursor again. Reads
    // the cursor's own lock state, so a lock set through Cursor reads back here as well.
    static bool lockCursor();
    static void setLockCursor(bool value);

    static void Reset();
};

}  // namespace engine
