#pragma once
// Sets the input the next frame reads: what a test or the demo driver does in place of a person.
// Everything injected takes effect at the start of the next frame (see Input.h). Keys and buttons
// stay held until released; a press and a release before the same frame give a down and an up in
// that frame. Mouse movement, scrolling and typed text count for the next frame only. An injected
// axis value stays until changed, as a stick does.

#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class InputInjection {
public:
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    // Pressed and released before the next frame.
    static void TapKey(KeyCode key);
    static void PressMouseButton(int button);
    static void ReleaseMouseButton(int button);
    static void SetMousePosition(const Vector3& position);
    static void MoveMouse(const Vector2& delta);
    static void ScrollMouse(const Vector2& delta);
    static void TypeText(std::string_view text);
    // A named button of the input set-up, pressed without its keys (a touch button, say).
    static void PressButton(std::string_view name);
    static void ReleaseButton(std::string_view name);
    // The raw value an axis of the set-up reads besides its buttons (a stick's position).
    static void SetAxisRaw(std::string_view name, float value);

    // Touches by finger id; a finger that is already down (or not down) is refused with a warning.
    static void BeginTouch(int fingerId, const Vector2& position, int tapCount = 1);
    static void MoveTouch(int fingerId, const Vector2& position);
    static void EndTouch(int fingerId);
    static void CancelTouch(int fingerId);

    // The platform taking focus away or giving it back, pausing or resuming the application:
    // OnApplicationFocus / OnApplicationPause reach the behaviours at the start of the next
    // frame. Losing focus or pausing drops every finger without an end, as a platform does.
    static void SetApplicationFocus(bool focused);
    static void SetApplicationPause(bool paused);

    static void SetAcceleration(const Vector3& acceleration);
    static void SetTouchSupported(bool value);
    static void SetMousePresent(bool value);
    // Lets go of every key, button and finger.
    static void ReleaseAll();
};

}  // namespace engine
