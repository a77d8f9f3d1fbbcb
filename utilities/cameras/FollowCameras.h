#pragma once
// Follow cameras: a base that finds the player by tag and follows its target in a chosen step,
// a pivot rig (root turns, pivot pitches, camera sits at the pivot's end), and the concrete
// cameras built on them: a chase camera, a free-look orbit, a look-at camera with a limited
// range, a hand-held sway on top of it, and a field-of-view zoom that keeps the target's size.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {
class Camera;
class Rigidbody;
class Transform;
}  // namespace engine

namespace utilities {

enum class FollowUpdateMode : int { FixedStep = 0, AfterUpdate = 1, ManualStep = 2 };

class FollowCameraBase : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<FollowCameraBase, engine::MonoBehaviour>& c);
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    // The follow step for `ManualStep`; the search for the player runs in every mode.
    void ManualUpdate();

    virtual void FollowTarget(float deltaTime) = 0;
    virtual void SetTarget(engine::Transform* newTarget);
    engine::Transform* Target() const noexcept { return target.get(); }

    engine::Ref<engine::Transform> target;
    bool findPlayerByTag = true;
    FollowUpdateMode updateMode = FollowUpdateMode::FixedStep;

protected:
    engine::Ref<engine::Rigidbody> targetBody_;

private:
    void FindPlayer();
    void Step(FollowUpdateMode mode);
};

class CameraPivotRig : public FollowCameraBase {
public:
    static void Describe(engine::reflection::ClassBuilder<CameraPivotRig, FollowCameraBase>& c);
    void Awake() override;

protected:
    engine::Ref<engine::Transform> camera_;
    engine::Ref<engine::Transform> pivot_;
};

class AutoFollowCamera : public CameraPivotRig {
public:
    static void Describe(engine::reflection::ClassBuilder<AutoFollowCamera, CameraPivotRig>& c);
    void FollowTarget(float deltaTime) override;

    // The turn amount a target spinning at `spinSpeed` degrees a second aims at: 1 up to three
    // quarters of the limit, 0 from the limit on, linear between.
    static float SpinTurnAmount(float spinLimit, float spinSpeed);
    float desiredTurnAmount() const noexcept { return desiredTurn_; }
    float turnAmount() const noexcept { return turnAmount_; }

    float followSpeed = 3.0f;
    float turnRate = 1.0f;
    float rollRate = 0.2f;
    bool alignToVelocity = false;
    bool keepTargetTilt = true;
    float spinLimit = 90.0f;
    float minVelocityForHeading = 4.0f;
    float turnSmoothTime = 0.2f;

private:
    float lastFlatAngle_ = 0.0f;
    float turnAmount_ = 0.0f;
    float turnVelocity_ = 0.0f;
    float desiredTurn_ = 1.0f;
    engine::Vector3 rollUp_ = engine::Vector3::up;
};

class FreeLookCamera : public CameraPivotRig {
public:
    static void Describe(engine::reflection::ClassBuilder<FreeLookCamera, CameraPivotRig>& c);
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void FollowTarget(float deltaTime) override;

    float lookAngle() const noexcept { return lookAngle_; }
    float pitchAngle() const noexcept { return pitchAngle_; }

    float followSpeed = 1.0f;
    float turnSpeed = 1.5f;  // 0..10
    float turnSmoothing = 0.0f;
    float maxPitchDown = 75.0f;
    float maxPitchUp = 45.0f;
    bool lockCursor = false;
    bool autoReturnPitch = false;

private:
    void RotationStep();

    float lookAngle_ = 0.0f;
    float pitchAngle_ = 0.0f;
    engine::Vector3 pivotEulers_;
    engine::Quaternion pivotTargetRotation_;
    engine::Quaternion rigTargetRotation_;
};

class LookAtCamera : public FollowCameraBase {
public:
    static void Describe(engine::reflection::ClassBuilder<LookAtCamera, FollowCameraBase>& c);
    void Start() override;
    void FollowTarget(float deltaTime) override;

    engine::Vector3 followAngles() const noexcept { return followAngles_; }

    engine::Vector2 rotationRange;  // total pitch (x) and yaw (y), degrees
    float followTime = 1.0f;

protected:
    engine::Vector3 followAngles_;
    engine::Vector3 followVelocity_;
    engine::Quaternion startRotation_;
};

class HandHeldCamera : public LookAtCamera {
public:
    static void Describe(engine::reflection::ClassBuilder<HandHeldCamera, LookAtCamera>& c);
    void FollowTarget(float deltaTime) override;

    float swaySpeed = 0.5f;
    float baseSway = 0.5f;
    float trackingSway = 0.5f;
    float trackingBias = 0.0f;  // -1..1
};

class FovToTarget : public FollowCameraBase {
public:
    static void Describe(engine::reflection::ClassBuilder<FovToTarget, FollowCameraBase>& c);
    void Start() override;
    void SetTarget(engine::Transform* newTarget) override;
    void FollowTarget(float deltaTime) override;

    // The largest half-extent of the merged bounds of the hierarchy's renderers, particle and
    // trail renderers left out; 0 without any.
    static float MeasureTargetSize(const engine::Transform* root);
    // The field of view it zooms within: the range a camera's view can take (degrees).
    static constexpr float kMinFieldOfView = 1.0f;
    static constexpr float kMaxFieldOfView = 179.0f;
    float targetSize() const noexcept { return size_; }

    float fovSmoothTime = 1.0f;
    float zoomMultiplier = 2.0f;

private:
    float size_ = 0.0f;
    float fovVelocity_ = 0.0f;
    engine::Ref<engine::Camera> camera_;
};

}  // namespace utilities
