/*
 * Turns stick input in the plane of the screen into movement on the character's ground plane,
 * hands it to the motor and optionally turns the character that way. Each Update reads the main
 * camera afresh, so a change of camera takes effect at once. ConstantSlerp limits the turn and
 * ProjectOntoPlane then keeps it level.
 */
#include "levels/characters/PlatformInputController.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "levels/LevelNames.h"
#include "levels/characters/FPSInputController.h"

namespace game {

using engine::Input;
using engine::Quaternion;
using engine::Vector3;
namespace names = level_names;

void PlatformInputController::Describe(
    engine::reflection::ClassBuilder<PlatformInputController, engine::MonoBehaviour>& c) {
    using C = PlatformInputController;
    c.requireComponent<CharacterMotor>();
    c.field("autoRotate", &C::autoRotate);
    c.field("maxRotationSpeed", &C::maxRotationSpeed);
    c.field("motor", &C::motor);
    c.method("ProjectOntoPlane", &C::ProjectOntoPlane);
    c.method("ConstantSlerp", &C::ConstantSlerp);
}

void PlatformInputController::Awake() { motor = GetComponent<CharacterMotor>(); }

Vector3 PlatformInputController::ProjectOntoPlane(Vector3 v, Vector3 normal) {
    // Subtracting the part along the normal leaves the part that lies in the plane.
    return v - Vector3::Project(v, normal);
}

Vector3 PlatformInputController::ConstantSlerp(Vector3 from, Vector3 to, float angle) {
    const float between = Vector3::Angle(from, to);
    // A zero angle would be divided by. With 90 degrees between the vectors and 7.2 allowed (360 a
    // second over 0.02 s), the fraction is 0.08.
    const float fraction = between == 0.0f ? 1.0f : engine::Mathf::Min(1.0f, angle / between);
    return Vector3::Slerp(from, to, fraction);
}

void PlatformInputController::Update() {
    Vector3 dir =
        ShapeMoveInput(Vector3(Input::GetAxis(names::kHorizontalAxis), Input::GetAxis(names::kVerticalAxis), 0.0f));
    // A missing main camera is the engine's null-reference error, as any unset reference.
    const engine::Ref<engine::Camera> view(engine::Camera::main());
    const engine::Transform& camera = *view->transform();
    dir = camera.rotation() * dir;
    engine::Transform& self = *transform();
    // The input is at right angles to the view direction. The rotation that carries the reversed
    // view direction onto the character's up therefore lays the input flat on the ground plane.
    dir = Quaternion::FromToRotation(-camera.forward(), self.up()) * dir;

    motor->moveInput = dir;
    motor->jumpInput = Input::GetButton(names::kJumpButton);

    // The input is already shaped here: a length of 0.1 takes a stick deflection of about 0.32.
    if (autoRotate && dir.sqrMagnitude() > 0.01f) {
        Vector3 forward = ConstantSlerp(self.forward(), dir, maxRotationSpeed * engine::Time::deltaTime());
        // The facing must stay at right angles to up, or the character would lean as it turns.
        forward = ProjectOntoPlane(forward, self.up());
        self.setRotation(Quaternion::LookRotation(forward, self.up()));
    }
}

}  // namespace game
