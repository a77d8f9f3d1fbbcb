/*
 * Keeps one touch source and one hardware source in a function-local static and forwards named
 * axis and button calls to whichever one the active pointer selects. The pair is built on first
 * use, which is why the accessors go through Get(). Reset only drops the pair, and the next access
 * builds a new one with touch active. Registered states live in the maps of a source, so a reset
 * drops the registrations too.
 */
#include "utilities/input/VirtualInputManager.h"

#include <stdexcept>
#include <string>

#include "engine/runtime/FrameHooks.h"
#include "utilities/UtilityNames.h"

namespace utilities {

namespace {

struct Sources {
    TouchInputSource touch;
    HardwareInputSource hardware;
    // Points into this same object, so a copied or moved Sources would still refer to the old one.
    // Holding it by unique_ptr keeps it at one address.
    VirtualInputSource* active = &touch;
};

std::unique_ptr<Sources>& Holder() {
    static std::unique_ptr<Sources> sources;
    // Runs once, on the first call. The comma expression registers Reset and then yields true,
    // merely to give the static a value.
    static const bool resetAdded = (engine::detail::FrameHooks::AddReset(&VirtualInputManager::Reset), true);
    (void)resetAdded;
    return sources;
}

Sources& Get() {
    auto& sources = Holder();
    if (!sources) sources = std::make_unique<Sources>();
    return *sources;
}

}  // namespace

// References obtained earlier from activeSource(), touchSource() or hardwareSource() dangle after
// this, so fetch them again. A state that a control still holds by shared_ptr survives, but no
// source knows its name.
void VirtualInputManager::Reset() { Holder().reset(); }

VirtualInputSource& VirtualInputManager::activeSource() { return *Get().active; }
TouchInputSource& VirtualInputManager::touchSource() { return Get().touch; }
HardwareInputSource& VirtualInputManager::hardwareSource() { return Get().hardware; }

void VirtualInputManager::UseInputSource(InputSourceKind kind) {
    Sources& s = Get();
    if (kind == InputSourceKind::Touch)
        s.active = &s.touch;
    else if (kind == InputSourceKind::Hardware)
        s.active = &s.hardware;
}

bool VirtualInputManager::HasAxis(std::string_view name) { return activeSource().HasAxis(name); }
bool VirtualInputManager::HasButton(std::string_view name) { return activeSource().HasButton(name); }
void VirtualInputManager::RegisterAxis(std::shared_ptr<VirtualAxisState> state) {
    activeSource().RegisterAxis(std::move(state));
}
void VirtualInputManager::RegisterButton(std::shared_ptr<VirtualButtonState> state) {
    activeSource().RegisterButton(std::move(state));
}

void VirtualInputManager::UnregisterAxis(std::optional<std::string_view> name) {
    // Must come before the dereference below, since reading an empty optional is undefined
    // behaviour.
    if (!name) throw std::invalid_argument(std::string(names::kAxisNameNull));
    activeSource().UnregisterAxis(*name);
}

void VirtualInputManager::UnregisterButton(std::string_view name) { activeSource().UnregisterButton(name); }
std::shared_ptr<VirtualAxisState> VirtualInputManager::FindAxis(std::string_view name) {
    return activeSource().FindAxis(name);
}

void VirtualInputManager::UnregisterOwnAxis(const std::shared_ptr<VirtualAxisState>& state) {
    // Compares pointers, not names: if two states are called "Steer" and the second was refused,
    // FindAxis returns the first and the call for the second does nothing. An unknown name gives
    // null, which never equals a non-null state.
    if (state && FindAxis(state->name()) == state) state->Unregister();
}

// The flag asks for the raw value; the touch source ignores it.
float VirtualInputManager::GetAxis(std::string_view name) { return activeSource().GetAxis(name, false); }
float VirtualInputManager::GetAxisRaw(std::string_view name) { return activeSource().GetAxis(name, true); }
bool VirtualInputManager::GetButton(std::string_view name) { return activeSource().GetButton(name); }
bool VirtualInputManager::GetButtonDown(std::string_view name) { return activeSource().GetButtonDown(name); }
bool VirtualInputManager::GetButtonUp(std::string_view name) { return activeSource().GetButtonUp(name); }
void VirtualInputManager::PressButton(std::string_view name) { activeSource().PressButton(name); }
void VirtualInputManager::ReleaseButton(std::string_view name) { activeSource().ReleaseButton(name); }
void VirtualInputManager::SetAxisToPositive(std::string_view name) { activeSource().SetAxisToPositive(name); }
void VirtualInputManager::SetAxisToNegative(std::string_view name) { activeSource().SetAxisToNegative(name); }
void VirtualInputManager::SetAxisToZero(std::string_view name) { activeSource().SetAxisToZero(name); }
void VirtualInputManager::SetAxisValue(std::string_view name, float value) {
    activeSource().SetAxisValue(name, value);
}
engine::Vector3 VirtualInputManager::MousePosition() { return activeSource().MousePosition(); }
void VirtualInputManager::SetMouseX(float f) { activeSource().SetMouseX(f); }
void VirtualInputManager::SetMouseY(float f) { activeSource().SetMouseY(f); }
void VirtualInputManager::SetMouseZ(float f) { activeSource().SetMouseZ(f); }

}  // namespace utilities
