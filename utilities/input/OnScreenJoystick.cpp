/*
 * Turns drags, touches and device tilt into virtual axis values. Each component creates its axis
 * states and registers them with VirtualInputManager when enabled, then writes to those objects
 * directly until it is disabled. The joystick writes from its pointer events, whereas the pad
 * notes the touch on pointer down and does its work in Update, as the tilt input does every frame.
 * Joystick and pad share AxisPair, where a null state stands for an axis not in use.
 */
#include "utilities/input/OnScreenJoystick.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "utilities/input/VirtualInputManager.h"

namespace utilities {

using engine::Vector3;

void AxisPair::Register(AxisSelection selection, const std::string& xName, const std::string& yName) {
    // Each enable makes new states, so no value is carried over from before a disable. An axis
    // outside the selection gets null, which Write skips.
    x = UsesX(selection) ? std::make_shared<VirtualAxisState>(xName) : nullptr;
    y = UsesY(selection) ? std::make_shared<VirtualAxisState>(yName) : nullptr;
    if (x) VirtualInputManager::RegisterAxis(x);
    if (y) VirtualInputManager::RegisterAxis(y);
}

void AxisPair::Unregister() {
    VirtualInputManager::UnregisterOwnAxis(x);
    VirtualInputManager::UnregisterOwnAxis(y);
}

void AxisPair::Write(float xValue, float yValue) const {
    if (x) x->SetValue(xValue);
    if (y) y->SetValue(yValue);
}

// --- joystick ---

void OnScreenJoystick::Describe(engine::reflection::ClassBuilder<OnScreenJoystick, engine::MonoBehaviour>& c) {
    using C = OnScreenJoystick;
    c.field("handleTravel", &C::handleTravel);
    c.field("axisSelection", &C::axisSelection);
    c.field("xAxis", &C::xAxis);
    c.field("yAxis", &C::yAxis);
}

void OnScreenJoystick::OnEnable() { axes_.Register(axisSelection, xAxis, yAxis); }
void OnScreenJoystick::OnDisable() { axes_.Unregister(); }
// The rest position is read once; handle offsets are measured from it, and a release returns the
// handle to it.
void OnScreenJoystick::Start() { start_ = transform()->position(); }

void OnScreenJoystick::UpdateAxes(Vector3 position) {
    const float travel = static_cast<float>(handleTravel);
    // A travel of 0 keeps the handle at its start; the axes then read 0 instead of NaN.
    if (handleTravel == 0) {
        axes_.Write(0.0f, 0.0f);
        return;
    }
    // With a travel of 100, an offset of 50 reads 0.5. A negative travel keeps its sign here and
    // so inverts the axis: the same offset with -100 reads -0.5.
    axes_.Write(engine::Mathf::Clamp((position.x - start_.x) / travel, -1.0f, 1.0f),
                engine::Mathf::Clamp((position.y - start_.y) / travel, -1.0f, 1.0f));
}

void OnScreenJoystick::OnDrag(engine::PointerEventData& eventData) {
    // The absolute value keeps the clamp's lower bound below its upper one when handleTravel is
    // negative.
    const float travel = std::abs(static_cast<float>(handleTravel));
    // Clamped before the truncation, so that an offset too large for an int keeps its side; one
    // that is not finite is no offset.
    auto offset = [travel](float pointer, float start) {
        const float d = pointer - start;
        // With a travel of 100, a start of 200 and a pointer at 250.7, the offset is cut to 50; a
        // pointer at 900 gives 100.
        return !std::isfinite(d) ? 0.0f : std::trunc(engine::Mathf::Clamp(d, -travel, travel));
    };
    // An axis not in use gets offset 0, so the handle slides along a single line.
    const float dx = UsesX(axisSelection) ? offset(eventData.position.x, start_.x) : 0.0f;
    const float dy = UsesY(axisSelection) ? offset(eventData.position.y, start_.y) : 0.0f;
    // Built from start_ and not from the current position, so offsets do not add up over
    // successive drag events.
    transform()->setPosition(start_ + Vector3(dx, dy, 0.0f));
    UpdateAxes(transform()->position());
}

void OnScreenJoystick::OnPointerUp(engine::PointerEventData&) {
    transform()->setPosition(start_);
    UpdateAxes(start_);
}

// A press alone leaves handle and axes as they are; they change with the first drag event.
void OnScreenJoystick::OnPointerDown(engine::PointerEventData&) {}

// --- touch pad ---

void OnScreenTouchPad::Describe(engine::reflection::ClassBuilder<OnScreenTouchPad, engine::MonoBehaviour>& c) {
    using C = OnScreenTouchPad;
    c.field("axisSelection", &C::axisSelection);
    c.field("centreMode", &C::centreMode);
    c.field("xAxis", &C::xAxis);
    c.field("yAxis", &C::yAxis);
    c.field("xScale", &C::xScale);
    c.field("yScale", &C::yScale);
}

void OnScreenTouchPad::OnEnable() { axes_.Register(axisSelection, xAxis, yAxis); }

void OnScreenTouchPad::OnDisable() {
    // The pad unregisters both of its names whether or not it uses them, but only where the
    // registry still maps the name to this pad's own state.
    axes_.Unregister();
}

void OnScreenTouchPad::Start() {
    image_ = GetComponent<engine::Image>();
    // Without an image the centre keeps its earlier value, and in FixedCentre mode directions are
    // measured from there.
    if (engine::Image* image = image_.get()) centre = image->transform()->position();
}

void OnScreenTouchPad::OnPointerDown(engine::PointerEventData& eventData) {
    dragging = true;
    touchIndex = eventData.pointerId;
    if (centreMode != PadCentreMode::FixedCentre) centre = Vector3(eventData.position.x, eventData.position.y, 0.0f);
}

void OnScreenTouchPad::OnPointerUp(engine::PointerEventData&) {
    dragging = false;
    touchIndex = -1;
    axes_.Write(0.0f, 0.0f);
}

void OnScreenTouchPad::Update() {
    // Mouse pointers have ids below -1; they are no touch index either.
    if (!dragging || touchIndex < 0 || engine::Input::touchCount() < touchIndex + 1) return;
    const engine::Vector2 touch = engine::Input::GetTouch(touchIndex).position;
    if (centreMode == PadCentreMode::FollowTouch) {
        // The centre must take the stored position before that is overwritten; the other way
        // round, centre and touch would coincide and the direction would be lost.
        centre = Vector3(previousTouchPosition.x, previousTouchPosition.y, 0.0f);
        previousTouchPosition = touch;
    }
    Vector3 direction = (Vector3(touch.x, touch.y, 0.0f) - centre).normalized();
    direction.x *= xScale;
    direction.y *= yScale;
    direction.z = 0.0f;
    // Normalizing again means the scales bend the direction but not its length: an offset of (30,
    // 40) becomes (0.6, 0.8), xScale 2 makes it (1.2, 0.8), and about (0.83, 0.55) is written. How
    // far the touch is from the centre does not count.
    direction = direction.normalized();
    axes_.Write(direction.x, direction.y);
}

// --- tilt ---

void DeviceTiltInput::Describe(engine::reflection::ClassBuilder<DeviceTiltInput, engine::MonoBehaviour>& c) {
    using C = DeviceTiltInput;
    c.field("output", &C::output);
    c.field("tiltKind", &C::tiltKind);
    c.field("fullScaleAngle", &C::fullScaleAngle);
    c.field("neutralAngle", &C::neutralAngle);
}

void DeviceTiltInput::OnEnable() {
    // For a mouse target no state is made and axis_ stays null; Update checks for that in case the
    // target is switched to Axis while enabled.
    if (output.target != TiltTargetKind::Axis) return;
    axis_ = std::make_shared<VirtualAxisState>(output.axis);
    VirtualInputManager::RegisterAxis(axis_);
}

void DeviceTiltInput::OnDisable() {
    VirtualInputManager::UnregisterOwnAxis(axis_);
    axis_.reset();
}

float DeviceTiltInput::Output() const {
    const Vector3 a = engine::Input::acceleration();
    float angle = 0.0f;
    // A zero acceleration means no reading: the angle stays 0 and neutralAngle is not added.
    if (!(a == Vector3::zero) && (tiltKind == TiltKind::Roll || tiltKind == TiltKind::Pitch)) {
        const float y = tiltKind == TiltKind::Roll ? a.x : a.z;
        // Gravity along -y gives angle 0 before the offset. A roll reading of x 0.259 and y -0.966
        // is 15 degrees, and with a full scale of 25 that is 0.8 of the range, so the output is
        // 0.6.
        angle = engine::Mathf::Atan2(y, -a.y) * 57.29578f + neutralAngle;
    }
    return engine::Mathf::InverseLerp(-fullScaleAngle, fullScaleAngle, angle) * 2.0f - 1.0f;
}

void DeviceTiltInput::Update() {
    const float value = Output();
    // A mouse coordinate is the output times the screen width: 0.5 on a width of 1000 gives 500,
    // and a tilt the other way gives a negative value.
    const float mouse = value * static_cast<float>(engine::Screen::width());
    switch (output.target) {
    case TiltTargetKind::Axis:
        if (axis_) axis_->SetValue(value);
        break;
    case TiltTargetKind::MouseX: VirtualInputManager::SetMouseX(mouse); break;
    case TiltTargetKind::MouseY: VirtualInputManager::SetMouseY(mouse); break;
    case TiltTargetKind::MouseZ: VirtualInputManager::SetMouseZ(mouse); break;
    }
}

}  // namespace utilities
