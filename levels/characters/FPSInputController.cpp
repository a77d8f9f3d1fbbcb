/*
 * Turns the move axes and jump button into motor input each frame, relative to the character's
 * rotation. PlatformInputController calls ShapeMoveInput too, so a change to the curve alters
 * both.
 */
#include "levels/characters/FPSInputController.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "levels/LevelNames.h"

namespace game {

using engine::Input;
using engine::Vector3;
namespace names = level_names;

Vector3 ShapeMoveInput(Vector3 raw) {
    // Zero has no direction, and dividing by its length would fail. (0.3, 0, 0.4) has length 0.5
    // and comes out as (0.15, 0, 0.2).
    if (raw == Vector3::zero) return raw;
    float length = raw.magnitude();
    raw = raw / length;
    length = engine::Mathf::Min(1.0f, length);
    return raw * (length * length);
}

void FPSInputController::Describe(engine::reflection::ClassBuilder<FPSInputController, engine::MonoBehaviour>& c) {
    c.requireComponent<CharacterMotor>();
    c.field("motor", &FPSInputController::motor);
}

// Update uses motor unchecked, so it relies on this lookup having found one.
void FPSInputController::Awake() { motor = GetComponent<CharacterMotor>(); }

void FPSInputController::Update() {
    const Vector3 dir =
        ShapeMoveInput(Vector3(Input::GetAxis(names::kHorizontalAxis), 0.0f, Input::GetAxis(names::kVerticalAxis)));
    motor->moveInput = transform()->rotation() * dir;
    motor->jumpInput = Input::GetButton(names::kJumpButton);
}

}  // namespace game
