#pragma once
// GUIUtility: the GUI's control bookkeeping (which control holds the mouse, which has keyboard
// focus, control ids) and the conversions between GUI and screen coordinates.

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

// Whether a control can take keyboard focus.
enum class FocusType { Native = 0, Keyboard = 1, Passive = 2 };

// Thrown by GUIUtility::ExitGUI to leave the running OnGUI at once; the GUI passes catch it.
class ExitGUIException : public std::exception {
public:
    const char* what() const noexcept override { return "ExitGUIException"; }
};

class GUIUtility {
public:
    // The control holding the mouse (0: none). Mouse events go to it alone while it is set.
    static int hotControl();
    static void setHotControl(int value);
    // The control with keyboard focus (0: none).
    static int keyboardControl();
    static void setKeyboardControl(int value);

    // A new id for the next control of the running OnGUI. Ids are stable from pass to pass
    // while the same controls are made in the same order. 0 outside the GUI passes.
    static int GetControlID(FocusType focus);
    static int GetControlID(int hint, FocusType focus);
    static int GetControlID(FocusType focus, Rect position);
    static int GetControlID(int hint, FocusType focus, Rect position);

    // GUI coordinates (inside the current groups and GUI.matrix) to screen pixels from the top
    // left, and back.
    static Vector2 GUIToScreenPoint(Vector2 guiPoint);
    static Vector2 ScreenToGUIPoint(Vector2 screenPoint);
    static Rect GUIToScreenRect(Rect guiRect);
    static Rect ScreenToGUIRect(Rect screenRect);

    // Changes GUI.matrix to turn (or scale) what follows about a point in GUI coordinates.
    static void RotateAroundPivot(float angle, Vector2 pivotPoint);
    static void ScaleAroundPivot(Vector2 scale, Vector2 pivotPoint);

    static std::string systemCopyBuffer();
    static void setSystemCopyBuffer(std::string_view value);
    static bool hasModalWindow() noexcept { return false; }

    // Leaves the running OnGUI.
    [[noreturn]] static void ExitGUI();
};

}  // namespace engine
