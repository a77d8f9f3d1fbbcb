/*
 * Builds up a yaw target and a pitch target from the look axes and brings the transforms to them,
 * at once or smoothly. The targets are kept apart from the transforms, so Init must copy the
 * starting rotations before the first look. Cursor state is refreshed at the end of every look and
 * can also be refreshed alone.
 */
#include "utilities/characters/MouseLookHelper.h"

#include "engine/core/Transform.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Time.h"
#include "utilities/UtilityNames.h"
#include "utilities/input/VirtualInputManager.h"

namespace utilities {

using engine::Quaternion;

void MouseLookHelper::Init(const engine::Transform* body, const engine::Transform* camera) {
    if (body) bodyTargetRotation = body->localRotation();
    if (camera) cameraTargetRotation = camera->localRotation();
}

void MouseLookHelper::LookRotation(engine::Transform* body, engine::Transform* camera) {
    const float yaw = VirtualInputManager::GetAxis(names::kLookX) * xSensitivity;
    const float pitch = VirtualInputManager::GetAxis(names::kLookY) * ySensitivity;
    // Multiplying on the right turns about the target's own axis, so yaw and pitch add up from
    // call to call.
    bodyTargetRotation = bodyTargetRotation * Quaternion::Euler(0.0f, yaw, 0.0f);
    cameraTargetRotation = cameraTargetRotation * Quaternion::Euler(-pitch, 0.0f, 0.0f);
    // Clamping the stored target, and not just the result, keeps excess input from piling up: the
    // view turns back as soon as the axis reverses.
    if (clampPitch) cameraTargetRotation = ClampRotationAroundXAxis(cameraTargetRotation, minPitchAngle, maxPitchAngle);
    // The clamped target is not of unit length; a transform takes only unit rotations.
    const Quaternion bodyTarget = Quaternion::Normalize(bodyTargetRotation);
    const Quaternion cameraTarget = Quaternion::Normalize(cameraTargetRotation);
    if (smooth) {
        // The share of the remaining turn covered in this call: a rate of 5 at 0.02 s gives 0.1.
        const float t = smoothRate * engine::Time::deltaTime();
        if (body) body->setLocalRotation(Quaternion::Slerp(body->localRotation(), bodyTarget, t));
        if (camera) camera->setLocalRotation(Quaternion::Slerp(camera->localRotation(), cameraTarget, t));
    } else {
        if (body) body->setLocalRotation(bodyTarget);
        if (camera) camera->setLocalRotation(cameraTarget);
    }
    UpdateCursorLock();
}

void MouseLookHelper::SetCursorLock(bool value) {
    lockCursor = value;
    if (!lockCursor) {
        // Released here directly, because UpdateCursorLock returns early once locking is off.
        // Turning locking on takes effect at its next call.
        engine::Cursor::setLockState(engine::CursorLockMode::None);
        engine::Cursor::setVisible(true);
    }
}

void MouseLookHelper::UpdateCursorLock() {
    if (!lockCursor) return;
    // Escape is tested first and wins when both are released in the same frame. With neither, the
    // last state is applied again.
    if (engine::Input::GetKeyUp(engine::KeyCode::Escape))
        cursorLocked = false;
    else if (engine::Input::GetMouseButtonUp(0))
        cursorLocked = true;
    engine::Cursor::setLockState(cursorLocked ? engine::CursorLockMode::Locked : engine::CursorLockMode::None);
    engine::Cursor::setVisible(!cursorLocked);
}

Quaternion MouseLookHelper::ClampRotationAroundXAxis(Quaternion q, float minAngle, float maxAngle) {
    if (q.w == 0.0f) return q;  // a half turn has no pitch to clamp
    // Dividing by w turns x into the tangent of half the pitch and makes the length of q
    // irrelevant.
    q.x /= q.w;
    q.y /= q.w;
    q.z /= q.w;
    q.w = 1.0f;
    // For a pure pitch of 100 degrees x is tan 50, about 1.19; the angle comes back as 100, is
    // clamped to 90, and x becomes tan 45, which is 1.
    const float angle = engine::Mathf::Clamp(114.59156f * engine::Mathf::Atan(q.x), minAngle, maxAngle);
    q.x = engine::Mathf::Tan(0.008726646f * angle);
    return q;
}

}  // namespace utilities
