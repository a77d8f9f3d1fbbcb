#pragma once
// Turns a body about its yaw and its camera about its pitch from the look axes of the virtual
// input, with an optional pitch clamp and smoothing, and keeps the cursor locked while wanted.

#include "engine/math/Quaternion.h"

namespace engine {
class Transform;
}

namespace utilities {

class MouseLookHelper {
public:
    // The targets become the current local rotations.
    void Init(const engine::Transform* body, const engine::Transform* camera);
    void LookRotation(engine::Transform* body, engine::Transform* camera);
    void SetCursorLock(bool value);
    // Escape released unlocks, the left mouse button released locks.
    void UpdateCursorLock();
    // The pitch of q (divided by its w) clamped to min..max degrees.
    static engine::Quaternion ClampRotationAroundXAxis(engine::Quaternion q, float minAngle, float maxAngle);

    float xSensitivity = 2.0f;
    float ySensitivity = 2.0f;
    bool clampPitch = true;
    float minPitchAngle = -90.0f;
    float maxPitchAngle = 90.0f;
    bool smooth = false;
    float smoothRate = 5.0f;
    bool lockCursor = true;

    engine::Quaternion bodyTargetRotation;
    engine::Quaternion cameraTargetRotation;
    bool cursorLocked = true;
};

}  // namespace utilities
