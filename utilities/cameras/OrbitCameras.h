#pragma once
// Orbit and follow components for demo scenes, all on the engine's input axes: a rig that
// swings a follower around its object by mouse drag outside the UI, a constant orbiter, a mouse
// orbit camera with zoom, smoothing and idle spin, a follower with scaled height, a smoothed
// single-axis mouse look, and a walker for a Rigidbody capsule with its own gravity. Those that
// follow a target wait while it is gone (unset or destroyed), saying so once.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"
#include "utilities/TargetWait.h"

namespace engine {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace utilities {

class PivotOrbitCamera : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<PivotOrbitCamera, engine::MonoBehaviour>& c);
    void Start() override;
    void Update() override;
    void ResetView();
    // Mouse button 0 held and the pointer not over the UI (layer 5); a scene without an event
    // system has no UI in the way.
    static bool IsDraggingOutsideUi();

    static constexpr int kUiLayer = 5;
    static constexpr float kScrollStep = 6.0f;

    engine::Quaternion initialRotation;
    engine::Vector3 initialPivotPosition;
    engine::Ref<engine::GameObject> follower;
    float followSpeed = 3.0f;
    float rotateSpeed = 6.0f;
    engine::Vector3 followerPosition;
    engine::Ref<engine::GameObject> pivot;
};

class TargetOrbiter : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<TargetOrbiter, engine::MonoBehaviour>& c);
    void Update() override;

    float orbitSpeed = 7.5f;
    engine::Ref<engine::Transform> target;

private:
    TargetWait targetWait_;
};

class DragOrbitCamera : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<DragOrbitCamera, engine::MonoBehaviour>& c);
    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;
    static float WrapClampAngle(float angle, float min, float max);

    // The fixed step the orbit uses whatever the frame time.
    static constexpr float kStep = 0.02f;

    engine::Ref<engine::Transform> target;
    engine::Vector3 pivotOffset;
    float startDistance = 5.0f;
    float farLimit = 20.0f;
    float nearLimit = 0.6f;
    float yawRate = 200.0f;
    float pitchRate = 200.0f;
    int minPitchDeg = -80;
    int maxPitchDeg = 80;
    int zoomFactor = 40;
    float smoothingRate = 5.0f;
    float idleRotateDelay = 1.0f;
    float idleRotateSpeed = 0.1f;

    float yawDeg = 0.0f;
    float pitchDeg = 0.0f;
    float shownDistance = 0.0f;
    float wantedDistance = 0.0f;
    engine::Quaternion frameRotation;
    engine::Quaternion wantedRotation;
    engine::Quaternion smoothedRotation;
    engine::Vector3 orbitPosition;
    float idleTime = 0.0f;
    float idleRamp = 0.0f;

private:
    void Init();
    TargetWait targetWait_;
};

class HeightScaledFollower : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<HeightScaledFollower, engine::MonoBehaviour>& c);
    void Update() override;

    engine::Ref<engine::Transform> target;
    float heightScale = 1.0f;

private:
    TargetWait targetWait_;
};

class SmoothedMouseLook : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<SmoothedMouseLook, engine::MonoBehaviour>& c);
    void Start() override;
    void Update() override;
    // The remainder by 360 (sign kept), one more turn toward zero past +-360, then clamped.
    static float WrapClampAngle(float angle, float min, float max);

    float xSensitivity = 3.0f;
    float ySensitivity = 3.0f;
    engine::Vector2 xLimits{-360.0f, 360.0f};
    engine::Vector2 yLimits{-60.0f, 60.0f};
    float smoothing = 8.0f;
    engine::Quaternion baseRotation;
    float yawAccum = 0.0f;
    float pitchAccum = 0.0f;
    int axis = 0;  // 0: yaw on the horizontal mouse axis; otherwise pitch on the vertical one
};

class RigidbodyWalker : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<RigidbodyWalker, engine::MonoBehaviour>& c);
    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionStay(const engine::Collision& collision) override;

    static constexpr float kMaxVelocityChange = 8.0f;

    float walkSpeed = 8.0f;
    float runSpeed = 15.0f;
    float leapHeight = 3.25f;
    float fallAccel = 28.0f;
    bool touching = false;

private:
    engine::Ref<engine::Transform> transform_;
    engine::Ref<engine::Rigidbody> body_;
};

}  // namespace utilities
