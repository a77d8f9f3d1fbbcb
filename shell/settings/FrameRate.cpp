/*
 * Applies the stored frame-rate choice once at start and draws a smoothed frame time on screen.
 * For the display, Update keeps the running average and OnGUI only formats and draws it.
 */
#include "shell/settings/FrameRate.h"

#include <cstdio>

#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUIStyle.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Time.h"
#include "shell/settings/PreferenceKeys.h"

namespace game {

using namespace engine;
namespace keys = PreferenceKeys;

void FrameRateApplier::Start() {
    if (PlayerPrefs::GetInt(keys::FrameRate) == frame_rate::kStoredLow) Application::setTargetFrameRate(frame_rate::kLowRate);
    if (PlayerPrefs::GetInt(keys::FrameRate) == frame_rate::kStoredHigh) Application::setTargetFrameRate(frame_rate::kHighRate);
}

// Multiplying before dividing keeps the whole-number maths from reaching zero; fractions are
// dropped, so a height of 1080 gives font 54 and label 21.
FrameTimeDisplay::Layout FrameTimeDisplay::LayoutFor(int screenHeight) {
    return {screenHeight * 5 / 100, screenHeight * 2 / 100};
}

// 0.02 s reads "20.0 ms (50 fps)".
std::string FrameTimeDisplay::TextFor(float smoothedDeltaTime) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", static_cast<double>(smoothedDeltaTime * 1000.0f),
                  static_cast<double>(1.0f / smoothedDeltaTime));
    return text;
}

void FrameTimeDisplay::Describe(reflection::ClassBuilder<FrameTimeDisplay, MonoBehaviour>& c) {
    c.field("smoothedDeltaTime", &FrameTimeDisplay::smoothedDeltaTime);
}

void FrameTimeDisplay::Update() { smoothedDeltaTime += (Time::deltaTime() - smoothedDeltaTime) * kSmoothing; }

void FrameTimeDisplay::OnGUI() {
    const int w = Screen::width();
    const Layout layout = LayoutFor(Screen::height());
    GUIStyle style;
    style.alignment = TextAnchor::UpperLeft;
    style.fontSize = layout.fontSize;
    // Over-bright components clamp: the text renders white.
    style.normal.textColor = Color(10.0f, 10.0f, 10.5f, 10.0f);
    GUI::Label(Rect(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(layout.labelHeight)),
               TextFor(smoothedDeltaTime), style);
}

}  // namespace game
