#pragma once
// Static access to named virtual axes and buttons. Every question goes to the one active source:
// the touch source (active from the start) or the hardware source. Registration goes to the
// source active at that moment; switching later does not move the states. Main thread only.

#include <memory>
#include <optional>
#include <string_view>

#include "engine/math/Vector3.h"
#include "utilities/input/VirtualInputSource.h"

namespace utilities {

enum class InputSourceKind : int { Hardware = 0, Touch = 1 };

class VirtualInputManager {
public:
    // Any value other than the two kinds changes nothing.
    static void UseInputSource(InputSourceKind kind);

    static bool HasAxis(std::string_view name);
    static bool HasButton(std::string_view name);
    static void RegisterAxis(std::shared_ptr<VirtualAxisState> state);
    static void RegisterButton(std::shared_ptr<VirtualButtonState> state);
    // A null name throws std::invalid_argument.
    static void UnregisterAxis(std::optional<std::string_view> name);
    static void UnregisterButton(std::string_view name);
    static std::shared_ptr<VirtualAxisState> FindAxis(std::string_view name);

    // Unregisters the state's name only while the active source still maps it to this state, so a
    // control whose registration was refused never takes away the axis another control feeds.
    static void UnregisterOwnAxis(const std::shared_ptr<VirtualAxisState>& state);

    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static void PressButton(std::string_view name);
    static void ReleaseButton(std::string_view name);
    static void SetAxisToPositive(std::string_view name);
    static void SetAxisToNegative(std::string_view name);
    static void SetAxisToZero(std::string_view name);
    static void SetAxisValue(std::string_view name, float value);
    static engine::Vector3 MousePosition();
    static void SetMouseX(float f);
    static void SetMouseY(float f);
    static void SetMouseZ(float f);

    static VirtualInputSource& activeSource();
    static TouchInputSource& touchSource();
    static HardwareInputSource& hardwareSource();
    // Fresh sources, the touch one active (also run by the stand-in's reset).
    static void Reset();
};

}  // namespace utilities
