/*
 * Keeps one process-wide list of axes and buttons together with a change counter. The list starts
 * as Defaults(), and each editing call changes it and then raises the counter, so a reader that
 * remembers revision() can tell when what it derived from axes() is stale. A reset through
 * FrameHooks takes the same two steps.
 */
#include "engine/input/InputSettings.h"

#include <algorithm>

#include "engine/runtime/FrameHooks.h"

namespace engine {
namespace {

InputAxis KeyAxis(const char* name, const char* negative, const char* positive, const char* altNegative,
                  const char* altPositive, float gravity, float sensitivity, bool snap) {
    InputAxis a;
    a.name = name;
    a.negativeButton = negative;
    a.positiveButton = positive;
    a.altNegativeButton = altNegative;
    a.altPositiveButton = altPositive;
    a.gravity = gravity;
    a.dead = 0.001f;
    a.sensitivity = sensitivity;
    a.snap = snap;
    return a;
}

// A mouse movement of 20 in a frame reads as 2 with this sensitivity.
InputAxis MouseAxis(const char* name, int axis) {
    InputAxis a;
    a.name = name;
    a.sensitivity = 0.1f;
    a.type = AxisType::MouseMovement;
    a.axis = axis;
    return a;
}

struct SettingsState {
    std::vector<InputAxis> axes = InputSettings::Defaults();
    int revision = 0;
};

SettingsState& state() {
    static SettingsState s;
    static bool registered = false;
    if (!registered) {
        registered = true;
        // Registered on the first use of the set-up, and once only.
        detail::FrameHooks::AddReset([] {
            s.axes = InputSettings::Defaults();
            // The counter keeps rising over a reset; starting again at 0 could bring back a number
            // a reader already remembers.
            ++s.revision;
        });
    }
    return s;
}

}  // namespace

std::vector<InputAxis> InputSettings::Defaults() {
    // "Submit" has two entries on purpose: names need not be unique.
    return {
        KeyAxis("Horizontal", "left", "right", "a", "d", 3.0f, 3.0f, true),
        KeyAxis("Vertical", "down", "up", "s", "w", 3.0f, 3.0f, true),
        KeyAxis("Fire1", "", "left ctrl", "", "mouse 0", 1000.0f, 1000.0f, false),
        KeyAxis("Fire2", "", "left alt", "", "mouse 1", 1000.0f, 1000.0f, false),
        KeyAxis("Fire3", "", "left shift", "", "mouse 2", 1000.0f, 1000.0f, false),
        KeyAxis("Jump", "", "space", "", "", 1000.0f, 1000.0f, false),
        MouseAxis("Mouse X", 0),
        MouseAxis("Mouse Y", 1),
        MouseAxis("Mouse ScrollWheel", 2),
        KeyAxis("Submit", "", "return", "", "joystick button 0", 1000.0f, 1000.0f, false),
        KeyAxis("Submit", "", "enter", "", "space", 1000.0f, 1000.0f, false),
        KeyAxis("Cancel", "", "escape", "", "joystick button 1", 1000.0f, 1000.0f, false),
    };
}

const std::vector<InputAxis>& InputSettings::axes() { return state().axes; }

// Growing the list may move its entries, so references into axes() must not be kept across this
// call.
void InputSettings::AddAxis(InputAxis axis) {
    state().axes.push_back(std::move(axis));
    ++state().revision;
}

// Counts as a change even when no entry matched.
void InputSettings::RemoveAxes(std::string_view name) {
    std::erase_if(state().axes, [name](const InputAxis& a) { return a.name == name; });
    ++state().revision;
}

void InputSettings::Clear() {
    state().axes.clear();
    ++state().revision;
}

void InputSettings::ResetToDefaults() {
    state().axes = Defaults();
    ++state().revision;
}

int InputSettings::revision() { return state().revision; }

}  // namespace engine
