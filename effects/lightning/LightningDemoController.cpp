/*
 * Turns each frame's keys and mouse movement into strikes, camera movement, rotation and quality
 * changes, and keeps a smoothed frame time for display. Start stores the object's rotation, and
 * Update rebuilds the current rotation from it and two clamped angles. Update also refreshes the
 * label text about once a second, and OnGUI draws whatever text was stored last.
 */
#include "effects/lightning/LightningDemoController.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/QualitySettings.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUIStyle.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"

namespace effects {

using engine::Input;
using engine::KeyCode;
using engine::Vector3;

void LightningDemoController::Describe(
    engine::reflection::ClassBuilder<LightningDemoController, engine::MonoBehaviour>& c) {
    c.field("MoveSpeed", &LightningDemoController::MoveSpeed);
    c.field("SensitivityX", &LightningDemoController::SensitivityX);
    c.field("SensitivityY", &LightningDemoController::SensitivityY);
}

// 370 becomes 10, while 800 is still 440 after its single wrap and then clamps to a maximum of
// 360. Exactly 360 or -360 does not wrap.
float LightningDemoController::ClampAngle(float angle, float minimum, float maximum) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return engine::Mathf::Clamp(angle, minimum, maximum);
}

std::string LightningDemoController::FrameText(float frameTime) {
    char text[64];
    // A frame time of 0.02 gives "20.0 ms (50 fps)". Zero shows 0 fps instead of dividing by zero.
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", frameTime * 1000.0f, frameTime > 0.0f ? 1.0f / frameTime : 0.0f);
    return text;
}

void LightningDemoController::Start() {
    // Update multiplies its angles onto this rotation, so it must be stored before the object is
    // first turned.
    startRotation_ = transform()->localRotation();
    if (engine::ParticleSystem* p = Particles.get()) p->main().simulationSpeed = 50.0f;
}

void LightningDemoController::Update() {
    // The three number keys all need the thunder sky reference, the particle toggle included, and
    // the else chain lets one of them act per frame.
    if (ThunderSkyScript* sky = ThunderSky.get()) {
        if (Input::GetKeyDown(KeyCode::Alpha1)) {
            sky->StartStrike();
        } else if (Input::GetKeyDown(KeyCode::Alpha2)) {
            sky->StartIntenseStrike();
        } else if (Input::GetKeyDown(KeyCode::Alpha3)) {
            if (engine::ParticleSystem* p = Particles.get()) {
                float& speed = p->main().simulationSpeed;
                // The exact comparison works because Start and this toggle assign just 1 and 50; a
                // speed other than 1 goes to 1.
                speed = speed == 1.0f ? 50.0f : 1.0f;
            }
        }
    }

    // Movement needs a main camera; without one the keys do nothing.
    if (engine::Camera* camera = engine::Camera::main()) {
        engine::Transform* t = camera->transform();
        // Scaling by the frame's duration makes MoveSpeed units per second: 250 over 0.02 s moves
        // 5 units.
        const float step = MoveSpeed * engine::Time::deltaTime();
        if (Input::GetKey(KeyCode::W)) t->Translate(Vector3::forward * step, engine::Space::Self);
        if (Input::GetKey(KeyCode::S)) t->Translate(Vector3::back * step, engine::Space::Self);
        if (Input::GetKey(KeyCode::A)) t->Translate(Vector3::left * step, engine::Space::Self);
        if (Input::GetKey(KeyCode::D)) t->Translate(Vector3::right * step, engine::Space::Self);
    }

    const float dx = Input::GetAxis(kHorizontalAxis), dy = Input::GetAxis(kVerticalAxis);
    engine::Transform* self = transform();
    switch (Axes) {
        case RotationAxes::Both: {
            rotationX_ = ClampAngle(rotationX_ + dx * SensitivityX, MinimumX, MaximumX);
            rotationY_ = ClampAngle(rotationY_ + dy * SensitivityY, MinimumY, MaximumY);
            // Starting from startRotation_ rather than the current rotation keeps rounding errors
            // and roll from building up. The vertical turn is the right-hand factor, so it acts
            // about the axis already turned sideways.
            self->setLocalRotation(startRotation_ * engine::Quaternion::AngleAxis(rotationX_, Vector3::up) *
                                   engine::Quaternion::AngleAxis(rotationY_, -Vector3::right));
            break;
        }
        case RotationAxes::HorizontalOnly:
            rotationX_ = ClampAngle(rotationX_ + dx * SensitivityX, MinimumX, MaximumX);
            self->setLocalRotation(startRotation_ * engine::Quaternion::AngleAxis(rotationX_, Vector3::up));
            break;
        case RotationAxes::VerticalOnly:
            rotationY_ = ClampAngle(rotationY_ + dy * SensitivityY, MinimumY, MaximumY);
            // A negated angle about right is the same turn as the Both case makes about minus
            // right.
            self->setLocalRotation(startRotation_ * engine::Quaternion::AngleAxis(-rotationY_, Vector3::right));
            break;
    }

    // The position in this array is the quality level passed on, so the order matters.
    const KeyCode levels[] = {KeyCode::F1, KeyCode::F2, KeyCode::F3, KeyCode::F4, KeyCode::F5, KeyCode::F6};
    for (int i = 0; i < 6; ++i)
        if (Input::GetKeyDown(levels[i])) {
            engine::QualitySettings::SetQualityLevel(i, true);
            break;
        }

    // Moves the average a tenth of the way to the new duration. From 0, steady 20 ms frames give
    // 2, then 3.8, and approach 20.
    frameTime_ += (engine::Time::deltaTime() - frameTime_) * 0.1f;
    timer_ += engine::Time::deltaTime();
    if (timer_ > 1.0f) {
        // Subtracting keeps the excess, so 1.02 leaves 0.02 and the refreshes do not drift. Until
        // the first one the text is empty.
        timer_ -= 1.0f;
        text_ = FrameText(frameTime_);
    }
    if (Input::GetKeyDown(KeyCode::Escape)) engine::SceneManager::LoadScene(0);
}

void LightningDemoController::OnGUI() {
    const int h = engine::Screen::height();
    engine::GUIStyle style;
    style.alignment = engine::TextAnchor::UpperLeft;
    style.fontSize = h / 25;
    style.normal.textColor = engine::Color::white;
    engine::GUI::Label(engine::Rect(10.0f, static_cast<float>(h - 50), static_cast<float>(engine::Screen::width()),
                                    static_cast<float>(h / 50)),
                       text_, style);
}

}  // namespace effects
