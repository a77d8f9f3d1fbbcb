#pragma once
// Components that move or turn objects without other code: steady translation and rotation, a
// fixed-offset follower, a chase camera with damped yaw and height, a rotator that turns the
// local rotation within limits from the look axes or the mouse position, a mouse drag of
// rigidbodies on a spring; and a helper that turns a camera toward what lies ahead of its parent.

#include "engine/coroutines/IEnumerator.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {
class Camera;
class SpringJoint;
}  // namespace engine

namespace utilities {

struct VectorInSpace {
    engine::Vector3 value;
    engine::Space space = engine::Space::Self;
};

class SteadyMoveRotate : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<SteadyMoveRotate, engine::MonoBehaviour>& c);
    void Start() override;
    void Update() override;

    VectorInSpace moveSpeed;
    VectorInSpace rotateSpeed;  // degrees per second
    bool ignoreTimeScale = false;

private:
    float lastRealTime_ = 0.0f;
};

class FixedOffsetFollower : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<FixedOffsetFollower, engine::MonoBehaviour>& c);
    void LateUpdate() override;

    engine::Ref<engine::Transform> target;
    engine::Vector3 offset{0.0f, 7.5f, 0.0f};
};

class ChaseCamera : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ChaseCamera, engine::MonoBehaviour>& c);
    void LateUpdate() override;

    engine::Ref<engine::Transform> target;
    float distance = 10.0f;
    float height = 5.0f;
    float rotationDamping = 0.0f;
    float heightDamping = 0.0f;
};

class LocalMouseRotator : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<LocalMouseRotator, engine::MonoBehaviour>& c);
    void Start() override;
    void Update() override;

    // Pitch in x, yaw in y, degrees.
    engine::Vector3 targetAngles() const noexcept { return targetAngles_; }
    engine::Vector3 followAngles() const noexcept { return followAngles_; }

    engine::Vector2 rotationRange{70.0f, 70.0f};
    float rotationSpeed = 10.0f;
    float dampingTime = 0.2f;
    bool autoZeroVerticalOnMobile = true;
    bool autoZeroHorizontalOnMobile = false;
    bool relative = true;

private:
    engine::Vector3 targetAngles_;
    engine::Vector3 followAngles_;
    engine::Vector3 followVelocity_;
    engine::Quaternion startRotation_;
};

class MouseRigidbodyDragger : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<MouseRigidbodyDragger, engine::MonoBehaviour>& c);
    void Update() override;
    engine::IEnumerator DragObject(float distance);
    engine::Camera* FindCamera() const;

    static constexpr float kReach = 100.0f;
    static constexpr float kSpring = 50.0f;
    static constexpr float kDamper = 5.0f;
    static constexpr float kMaxDistance = 0.2f;
    static constexpr float kDragWhileHeld = 10.0f;
    static constexpr float kAngularDragWhileHeld = 5.0f;

    engine::SpringJoint* joint() const noexcept { return joint_.get(); }

private:
    engine::Ref<engine::SpringJoint> joint_;
};

// Not a component: a camera helper kept by whoever moves the camera.
class CameraRefocuser {
public:
    static constexpr float kReach = 100.0f;

    CameraRefocuser(engine::Camera* camera, engine::Transform* parent, engine::Vector3 cameraOffset);
    void ChangeCamera(engine::Camera* camera);
    void ChangeParent(engine::Transform* parent);
    void GetFocusPoint();
    void SetFocusPoint();

    engine::Vector3 lookAtPoint() const noexcept { return lookAt_; }
    bool refocus() const noexcept { return refocus_; }

private:
    engine::Ref<engine::Camera> camera_;
    engine::Vector3 lookAt_;
    engine::Ref<engine::Transform> parent_;
    engine::Vector3 cameraOffset_;
    bool refocus_ = false;
};

}  // namespace utilities
