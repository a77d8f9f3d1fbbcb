/*
 * Turns UI events into writes to the virtual input. The axis button holds a shared axis state and
 * steps its value, while the relay and the scrollbar feed keep no state and address
 * VirtualInputManager by name on each call. The controls root writes no input: it activates its
 * children when enabled and supplies an event system at start if none is found.
 */
#include "utilities/input/OnScreenControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/StandaloneInputModule.h"
#include "utilities/input/VirtualInputManager.h"

namespace utilities {

void OnScreenAxisButton::Describe(engine::reflection::ClassBuilder<OnScreenAxisButton, engine::MonoBehaviour>& c) {
    using C = OnScreenAxisButton;
    c.field("targetAxis", &C::targetAxis);
    c.field("pushValue", &C::pushValue);
    c.field("stepSpeed", &C::stepSpeed);
    c.field("releaseSpeed", &C::releaseSpeed);
}

void OnScreenAxisButton::OnEnable() {
    if (VirtualInputManager::HasAxis(targetAxis)) {
        // Taking over the registered state lets a positive and a negative button push the same
        // value; a second state would split the axis.
        axis_ = VirtualInputManager::FindAxis(targetAxis);
    } else {
        axis_ = std::make_shared<VirtualAxisState>(targetAxis);
        VirtualInputManager::RegisterAxis(axis_);
    }
}

void OnScreenAxisButton::OnDisable() { VirtualInputManager::UnregisterOwnAxis(axis_); }

// From 0 toward 1 at stepSpeed 3 and a 0.02 s frame, one press gives 0.06. MoveTowards stops at
// pushValue, so repeated presses do not overshoot it.
void OnScreenAxisButton::OnPointerDown(engine::PointerEventData&) {
    if (axis_)
        axis_->SetValue(engine::Mathf::MoveTowards(axis_->value(), pushValue, stepSpeed * engine::Time::deltaTime()));
}

void OnScreenAxisButton::OnPointerUp(engine::PointerEventData&) {
    // The way back to 0 uses stepSpeed too, so one release takes off a single step and may leave
    // the axis above or below 0.
    if (axis_) axis_->SetValue(engine::Mathf::MoveTowards(axis_->value(), 0.0f, stepSpeed * engine::Time::deltaTime()));
}

void VirtualButtonRelay::Describe(engine::reflection::ClassBuilder<VirtualButtonRelay, engine::MonoBehaviour>& c) {
    using C = VirtualButtonRelay;
    c.field("targetName", &C::targetName);
    c.method("PressButton", &C::PressButton);
    c.method("ReleaseButton", &C::ReleaseButton);
    c.method("DriveAxisPositive", &C::DriveAxisPositive);
    c.method("DriveAxisZero", &C::DriveAxisZero);
    c.method("DriveAxisNegative", &C::DriveAxisNegative);
}

// The name is read on each call, so changing targetName between press and release sends the
// release to the new name.
void VirtualButtonRelay::PressButton() { VirtualInputManager::PressButton(targetName); }
void VirtualButtonRelay::ReleaseButton() { VirtualInputManager::ReleaseButton(targetName); }
void VirtualButtonRelay::DriveAxisPositive() { VirtualInputManager::SetAxisToPositive(targetName); }
void VirtualButtonRelay::DriveAxisZero() { VirtualInputManager::SetAxisToZero(targetName); }
void VirtualButtonRelay::DriveAxisNegative() { VirtualInputManager::SetAxisToNegative(targetName); }

void ScrollbarAxisInput::Describe(engine::reflection::ClassBuilder<ScrollbarAxisInput, engine::MonoBehaviour>& c) {
    c.field("targetAxis", &ScrollbarAxisInput::targetAxis);
    c.method("ApplyScrollbarValue", &ScrollbarAxisInput::ApplyScrollbarValue);
}

void ScrollbarAxisInput::ApplyScrollbarValue(float value) {
    // 0 becomes -1, 0.5 becomes 0 and 0.75 becomes 0.5. Nothing is clamped here, so the caller has
    // to keep the value within 0..1.
    VirtualInputManager::SetAxisValue(targetAxis, value * 2.0f - 1.0f);
}

void TouchControlsRoot::Describe(engine::reflection::ClassBuilder<TouchControlsRoot, engine::MonoBehaviour>&) {}

void TouchControlsRoot::OnEnable() {
    // A copy: activating a child may run code that changes the hierarchy.
    const std::vector<engine::Transform*> children = transform()->children();
    // Direct children alone are switched on; deeper objects keep their own active flag.
    for (engine::Transform* child : children)
        if (child) child->gameObject()->SetActive(true);
}

void TouchControlsRoot::Start() {
    // An event system already in the scene is kept, so the scene's own setup wins.
    if (engine::Object::FindObjectOfType<engine::EventSystem>()) return;
    engine::GameObject* go = engine::GameObject::Create(std::string(names::kEventSystemObject));
    go->AddComponent<engine::EventSystem>();
    go->AddComponent<engine::StandaloneInputModule>();
}

}  // namespace utilities
