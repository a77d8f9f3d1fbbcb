/*
 * Turns mouse input into an orbit round a target for two camera components, and counts frames for
 * two on-screen labels. Each camera seeds the yaw and pitch of its Orbit from its own rotation in
 * Start, then calls Step in LateUpdate, which places the camera only during a drag or after the
 * distance has changed. Each label feeds its FrameCounter in Update and draws the last finished
 * count in OnGUI.
 */
#include "effects/packs/DemoSceneScripts.h"

#include <cmath>

#include "effects/packs/SceneTexts.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUIStyle.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/runtime/Time.h"

namespace effects {

using engine::Vector3;

float DemoUiScale() {
    const float dpi = engine::Screen::dpi();
    return dpi < 200.0f ? 1.0f : dpi / 200.0f;
}

// Adds or takes off at most one full turn before clamping: with limits -20 and 80, 370 becomes 10
// and stays there, while -400 becomes -40 and ends at -20.
float Orbit::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return engine::Mathf::Clamp(angle, min, max);
}

// Backs the camera off along its own view axis, so it faces the target at any angle: with yaw and
// pitch 0, distance 10 and the target at the origin, it stands at (0, 0, -10).
void Orbit::Place(engine::Transform* camera, engine::Transform* target, float distance) const {
    const engine::Quaternion rotation = engine::Quaternion::Euler(pitch, yaw, 0);
    camera->setRotation(rotation);
    camera->setPosition(rotation * Vector3(0, 0, -distance) + target->position());
}

void Orbit::Step(engine::Transform* camera, engine::Transform* target, float& distance, float xSpeed, float ySpeed,
                 float minPitch, float maxPitch) {
    using engine::Cursor;
    using engine::Input;
    if (distance < 2.0f) distance = 2.0f;
    distance -= Input::GetAxis(SceneTexts::MouseWheelAxis) * 2.0f;
    const bool held = Input::GetMouseButton(0) || Input::GetMouseButton(1);
    if (!target || !held) {
        Cursor::setVisible(true);
        Cursor::setLockState(engine::CursorLockMode::None);
    } else {
        const float s = DemoUiScale();
        const Vector3 mouse = Input::mousePosition();
        // Mouse y counts from the bottom, hence the subtraction: at scale 1 and height 1080, y =
        // 900 lies 180 below the top, within the menu's 250. Returning here leaves lastDistance
        // alone, so a wheel change made over the menu is placed by a later call.
        if (mouse.x < 380.0f * s && engine::Screen::height() - mouse.y < 250.0f * s) return;  // over the menu
        Cursor::setVisible(false);
        Cursor::setLockState(engine::CursorLockMode::Locked);
        yaw += Input::GetAxis(SceneTexts::MouseXAxis) * xSpeed * 0.02f;
        pitch -= Input::GetAxis(SceneTexts::MouseYAxis) * ySpeed * 0.02f;
        pitch = ClampAngle(pitch, minPitch, maxPitch);
        Place(camera, target, distance);
    }
    // lastDistance starts at 0, so a distance of 10 places the camera on the first call that gets
    // here with a target, even without a drag.
    if (target && std::fabs(distance - lastDistance) > 0.001f) {
        lastDistance = distance;
        Place(camera, target, distance);
    }
}

void FrameCounter::Step(float dt, float period) {
    countdown -= dt;
    ++frames;
    // The countdown restarts from the full period and drops any overshoot. From an initial 0 the
    // first call closes a period of one frame, so shown is 1 until the next period ends.
    if (countdown <= 0.0f) {
        shown = static_cast<float>(frames);
        countdown = period;
        frames = 0;
    }
}

void SmoothMouseOrbit::Describe(engine::reflection::ClassBuilder<SmoothMouseOrbit, engine::MonoBehaviour>& c) {
    c.field("distance", &SmoothMouseOrbit::distance);
    c.field("xSpeed", &SmoothMouseOrbit::xSpeed);
    c.field("ySpeed", &SmoothMouseOrbit::ySpeed);
    c.field("yMinLimit", &SmoothMouseOrbit::yMinLimit);
    c.field("yMaxLimit", &SmoothMouseOrbit::yMaxLimit);
}
void SmoothMouseOrbit::Start() {
    const Vector3 e = transform()->eulerAngles();
    orbit_.value.yaw = e.y;
    orbit_.value.pitch = e.x;
}
void SmoothMouseOrbit::LateUpdate() {
    engine::Transform* t = target ? target->transform() : nullptr;
    orbit_.value.Step(transform(), t, distance, xSpeed, ySpeed, yMinLimit, yMaxLimit);
}

void OrbitCamera::Describe(engine::reflection::ClassBuilder<OrbitCamera, engine::MonoBehaviour>& c) {
    c.field("distance", &OrbitCamera::distance);
    c.field("yawSpeed", &OrbitCamera::yawSpeed);
    c.field("pitchSpeed", &OrbitCamera::pitchSpeed);
    c.field("minPitch", &OrbitCamera::minPitch);
    c.field("maxPitch", &OrbitCamera::maxPitch);
}
void OrbitCamera::Start() {
    const Vector3 e = transform()->eulerAngles();
    orbit_.value.yaw = e.y;
    orbit_.value.pitch = e.x;
}
void OrbitCamera::LateUpdate() {
    orbit_.value.Step(transform(), target.get(), distance, yawSpeed, pitchSpeed, minPitch, maxPitch);
}

void FpsCounter::Describe(engine::reflection::ClassBuilder<FpsCounter, engine::MonoBehaviour>&) {}
std::string FpsCounter::text() const {
    return std::string(SceneTexts::FpsCaption) + std::to_string(static_cast<int>(counter_.value.shown));
}
void FpsCounter::Update() { counter_.value.Step(engine::Time::deltaTime(), 1.0f); }
void FpsCounter::OnGUI() {
    engine::GUIStyle style;
    style.fontSize = 14;
    style.normal.textColor = engine::Color::white;
    engine::GUI::Label(engine::Rect(0, 0, 30, 30), text(), style);
}

void FrameRateLabel::Describe(engine::reflection::ClassBuilder<FrameRateLabel, engine::MonoBehaviour>&) {}
// Without this the first Update would close a period of one frame, and the label would read 2 for
// the next half second.
void FrameRateLabel::Start() { counter_.value.countdown = 0.5f; }
std::string FrameRateLabel::text() const {
    return std::string(SceneTexts::FpsCaption) + std::to_string(static_cast<int>(counter_.value.shown) * 2);
}
void FrameRateLabel::Update() { counter_.value.Step(engine::Time::deltaTime(), 0.5f); }
void FrameRateLabel::OnGUI() { engine::GUI::Label(engine::Rect(0, 0, 30, 30), text()); }

}  // namespace effects
