#pragma once
// The engine's input, read per frame. The state of a frame is fixed at its start (keys, buttons,
// mouse, touches, axes) from what was injected before (InputInjection.h), so a key pressed before a
// frame is "down" in exactly that frame, "held" from that frame until the frame after its release,
// and "up" in the frame after its release. Between frames (in a test, after Runtime::step) the
// queries answer for the frame just run.
//
// Named buttons and axes come from the input set-up (InputSettings.h). GetAxis of a key axis moves
// toward its buttons' value (-1, 0 or 1) by `sensitivity` per second and back to 0 by `gravity`
// per second, in real time; GetAxisRaw is the buttons' value itself. Mouse axes are the mouse's
// movement this frame times `sensitivity`. An undefined axis, button or key name is reported as an
// error in the log and reads as 0 or false, as the engine reports it.
//
// With simulateMouseWithTouches (on by default, as on a phone) the first touch also drives mouse
// button 0 and the mouse position.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool anyKey();
    static bool anyKeyDown();
    // Characters typed since the previous frame.
    static const std::string& inputString();

    // Buttons 0 (left) to 6.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // In pixels from the bottom-left corner of the screen; z is 0.
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    static bool mousePresent();

    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    // Every key, button and axis reads false or 0 for the rest of this frame; smoothed axes restart from 0.
    static void ResetInputAxes();
    static std::vector<std::string> GetJoystickNames() { return {}; }

    // In the order the fingers touched the screen.
    static int touchCount();
    // Raises std::out_of_range for an index outside 0..touchCount-1.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool multiTouchEnabled();
    static void setMultiTouchEnabled(bool value);
    static bool touchSupported();
    static bool simulateMouseWithTouches();
    static void setSimulateMouseWithTouches(bool value);
    // The device's acceleration in g; the tilt.
    static Vector3 acceleration();
};

}  // namespace engine

namespace engine::detail {

// The key codes with a down or an up edge in the current frame, ascending: the GUI makes its key
// events from these rather than asking every key.
const std::vector<std::uint16_t>& KeysWithEdges();

}  // namespace engine::detail
