#pragma once
// A demo follow camera: it eases toward a point behind and above its target and, when a wall is
// within its check distance behind the target, stops at the wall and rises above the hit. Its
// rotation is its starting local rotation times an offset the controller sets (the pitch).

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace dialogue {

class SmoothCameraWithBumper : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<SmoothCameraWithBumper, engine::MonoBehaviour>& c);

    engine::Ref<engine::Transform> target;
    float distance = 3.0f;
    float height = 1.0f;
    float damping = 5.0f;
    float bumperDistanceCheck = 2.5f;
    float bumperCameraHeight = 1.0f;
    engine::Vector3 bumperRayOffset;  // in the target's local space
    // The look-at the follow step computes before its rotation is set from the offset.
    engine::Vector3 targetLookAtOffset;
    bool smoothRotation = true;
    float rotationDamping = 10.0f;

    engine::Quaternion rotationOffset() const { return rotationOffset_; }
    void setRotationOffset(const engine::Quaternion& value) { rotationOffset_ = value; }

    void Awake() override;
    void Start() override;
    // After the character has moved in its Update.
    void LateUpdate() override;

private:
    engine::Quaternion rotationOffset_ = engine::Quaternion::identity;
    engine::Quaternion baseRotation_ = engine::Quaternion::identity;
};

}  // namespace dialogue
