/*
 * Implements the registry of named states and the two sources built on it. The touch source turns
 * each button or axis call into a lookup that creates a missing state, so writers and readers meet
 * through the name alone. The hardware source inherits the same maps but answers from
 * engine::Input and throws on button and axis writes. Button edges are not kept as flags: a press
 * or release records the frame number and the queries compare it with the current frame, so
 * nothing has to be cleared between frames.
 */
#include "utilities/input/VirtualInputSource.h"

#include <stdexcept>

#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Time.h"
#include "utilities/UtilityNames.h"
#include "utilities/input/VirtualInputManager.h"

namespace utilities {

// Goes back through the manager, so it acts on the source active now, which may not be the one
// this state was registered with.
void VirtualAxisState::Unregister() const { VirtualInputManager::UnregisterAxis(name_); }

void VirtualButtonState::Press() {
    // A repeated press while held must not move the recorded frame, or IsDown would become true
    // again in the next frame.
    if (held) return;
    held = true;
    lastPressedFrame = engine::Time::frameCount();
}

void VirtualButtonState::Release() {
    // Unlike Press there is no guard, so each further release records the current frame again and
    // gives another up frame.
    held = false;
    releasedFrame = engine::Time::frameCount();
}

// Pressed in frame 10, this is true during frame 11 and false from frame 12 on. The starting value
// -5 could match only frame -4.
bool VirtualButtonState::IsDown() const { return lastPressedFrame + 1 == engine::Time::frameCount(); }
bool VirtualButtonState::IsUp() const { return releasedFrame + 1 == engine::Time::frameCount(); }
void VirtualButtonState::Unregister() const { VirtualInputManager::UnregisterButton(name_); }

bool VirtualInputSource::HasAxis(std::string_view name) const { return axes_.find(name) != axes_.end(); }
bool VirtualInputSource::HasButton(std::string_view name) const { return buttons_.find(name) != buttons_.end(); }

void VirtualInputSource::RegisterAxis(std::shared_ptr<VirtualAxisState> state) {
    if (!state) return;
    // The refused state stays with its caller, but values written by name go to the first one.
    if (HasAxis(state->name())) {
        engine::Debug::LogError(std::string(names::kAxisAlreadyRegistered) + state->name() +
                                std::string(names::kAlreadyRegisteredSuffix));
        return;
    }
    const std::string key = state->name();
    axes_.emplace(key, std::move(state));
}

void VirtualInputSource::RegisterButton(std::shared_ptr<VirtualButtonState> state) {
    if (!state) return;
    if (HasButton(state->name())) {
        engine::Debug::LogError(std::string(names::kButtonAlreadyRegistered) + state->name() +
                                std::string(names::kAlreadyRegisteredSuffix));
        return;
    }
    const std::string key = state->name();
    buttons_.emplace(key, std::move(state));
}

void VirtualInputSource::UnregisterAxis(std::string_view name) {
    // The view may point into the name of the very state being erased, so it is not read after the
    // lookup.
    if (auto it = axes_.find(name); it != axes_.end()) axes_.erase(it);
}

void VirtualInputSource::UnregisterButton(std::string_view name) {
    if (auto it = buttons_.find(name); it != buttons_.end()) buttons_.erase(it);
}

std::shared_ptr<VirtualAxisState> VirtualInputSource::FindAxis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? nullptr : it->second;
}

std::shared_ptr<VirtualButtonState> VirtualInputSource::FindButton(std::string_view name) const {
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : it->second;
}

// --- touch ---

VirtualAxisState& TouchInputSource::Axis(std::string_view name) {
    // A mere query adds the name too, so a control that registers its own state under that name
    // afterwards is refused with an error.
    auto it = axes_.find(name);
    if (it == axes_.end()) it = axes_.emplace(std::string(name), std::make_shared<VirtualAxisState>(std::string(name))).first;
    return *it->second;
}

VirtualButtonState& TouchInputSource::Button(std::string_view name) {
    auto it = buttons_.find(name);
    if (it == buttons_.end())
        it = buttons_.emplace(std::string(name), std::make_shared<VirtualButtonState>(std::string(name))).first;
    return *it->second;
}

// The stored value is returned as written, with no smoothing, so raw and normal reads agree.
float TouchInputSource::GetAxis(std::string_view name, bool) { return Axis(name).value(); }
bool TouchInputSource::GetButton(std::string_view name) { return Button(name).IsHeld(); }
bool TouchInputSource::GetButtonDown(std::string_view name) { return Button(name).IsDown(); }
bool TouchInputSource::GetButtonUp(std::string_view name) { return Button(name).IsUp(); }
void TouchInputSource::PressButton(std::string_view name) { Button(name).Press(); }
void TouchInputSource::ReleaseButton(std::string_view name) { Button(name).Release(); }
void TouchInputSource::SetAxisToPositive(std::string_view name) { Axis(name).SetValue(1.0f); }
void TouchInputSource::SetAxisToNegative(std::string_view name) { Axis(name).SetValue(-1.0f); }
void TouchInputSource::SetAxisToZero(std::string_view name) { Axis(name).SetValue(0.0f); }
void TouchInputSource::SetAxisValue(std::string_view name, float value) { Axis(name).SetValue(value); }

// --- hardware ---

namespace {
[[noreturn]] void RefuseWrite() { throw std::logic_error(std::string(names::kHardwareWrite)); }
}  // namespace

float HardwareInputSource::GetAxis(std::string_view name, bool raw) {
    // States registered with this source are not consulted here; they matter to HasAxis, FindAxis
    // and the duplicate check.
    return raw ? engine::Input::GetAxisRaw(name) : engine::Input::GetAxis(name);
}
bool HardwareInputSource::GetButton(std::string_view name) { return engine::Input::GetButton(name); }
bool HardwareInputSource::GetButtonDown(std::string_view name) { return engine::Input::GetButtonDown(name); }
bool HardwareInputSource::GetButtonUp(std::string_view name) { return engine::Input::GetButtonUp(name); }
void HardwareInputSource::PressButton(std::string_view) { RefuseWrite(); }
void HardwareInputSource::ReleaseButton(std::string_view) { RefuseWrite(); }
void HardwareInputSource::SetAxisToPositive(std::string_view) { RefuseWrite(); }
void HardwareInputSource::SetAxisToNegative(std::string_view) { RefuseWrite(); }
void HardwareInputSource::SetAxisToZero(std::string_view) { RefuseWrite(); }
void HardwareInputSource::SetAxisValue(std::string_view, float) { RefuseWrite(); }
// SetMouseX, SetMouseY and SetMouseZ still store into virtualMousePosition on this source, but
// that value is not what this returns.
engine::Vector3 HardwareInputSource::MousePosition() { return engine::Input::mousePosition(); }

}  // namespace utilities
