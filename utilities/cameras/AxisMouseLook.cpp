/*
 * Turns its own transform by the mouse axes each frame, with lookAxes choosing yaw, pitch or both.
 * Yaw builds on the transform's current angle, while pitch is accumulated in pitch_ and written
 * back whole.
 */
#include "utilities/cameras/AxisMouseLook.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "utilities/UtilityNames.h"

namespace utilities {

void AxisMouseLook::Describe(engine::reflection::ClassBuilder<AxisMouseLook, engine::MonoBehaviour>& c) {
    using C = AxisMouseLook;
    c.field("lookAxes", &C::lookAxes);
    c.field("xSensitivity", &C::xSensitivity);
    c.field("ySensitivity", &C::ySensitivity);
    c.field("minPitch", &C::minPitch);
    c.field("maxPitch", &C::maxPitch);
}

void AxisMouseLook::Start() {
    // Keeps physics from turning the body against the rotation set in Update.
    if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) body->setFreezeRotation(true);
}

void AxisMouseLook::Update() {
    engine::Transform* self = transform();
    const float x = engine::Input::GetAxis(names::kLookX);
    const float y = engine::Input::GetAxis(names::kLookY);
    switch (lookAxes) {
        case AxisSelection::XOnly:
            self->Rotate(0.0f, x * xSensitivity, 0.0f);
            break;
        case AxisSelection::XAndY: {
            const float yaw = self->localEulerAngles().y + x * xSensitivity;
            // The clamp works on pitch_ because an angle read back from the transform may come
            // wrapped, -10 as 350, and would then hit maxPitch. Positive pitch looks up, hence the
            // minus sign below.
            pitch_ = engine::Mathf::Clamp(pitch_ + y * ySensitivity, minPitch, maxPitch);
            self->setLocalEulerAngles(engine::Vector3(-pitch_, yaw, 0.0f));
            break;
        }
        case AxisSelection::YOnly:
            pitch_ = engine::Mathf::Clamp(pitch_ + y * ySensitivity, minPitch, maxPitch);
            self->setLocalEulerAngles(engine::Vector3(-pitch_, self->localEulerAngles().y, 0.0f));
            break;
    }
}

}  // namespace utilities
