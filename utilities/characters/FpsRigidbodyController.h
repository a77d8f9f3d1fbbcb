#pragma once
// A first-person walker that moves a Rigidbody with impulses: speeds by direction, a slope speed
// curve, ground checks by sphere cast, sticking to the ground over bumps, optional air control,
// and the mouse look on the body and its camera. Input comes through the virtual input layer.
// FpsRigidbodyHeadBob gives it a stepping camera.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/ClassBuilder.h"
#include "utilities/characters/SlopeCurve.h"
#include "utilities/characters/CameraBob.h"
#include "utilities/characters/MouseLookHelper.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace utilities {

struct FpsMovementSettings {
    float forwardSpeed = 8.0f;
    float backwardSpeed = 4.0f;
    float strafeSpeed = 4.0f;
    float jumpForce = 30.0f;
    engine::AnimationCurve slopeCurve = DefaultSlopeCurve();
    float currentTargetSpeed = 8.0f;
};

struct FpsAdvancedSettings {
    float groundCheckDistance = 0.01f;
    float stickToGroundDistance = 0.5f;
    bool airControl = false;
    float shellOffset = 0.0f;  // "set it to 0.1 or more if you get stuck in wall"
};

class FpsRigidbodyController : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<FpsRigidbodyController, engine::MonoBehaviour>& c);
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    engine::Vector3 Velocity() const;
    bool Grounded() const noexcept { return grounded_; }
    bool Jumping() const noexcept { return jumping_; }
    bool Running() const noexcept { return false; }
    engine::Vector3 groundContactNormal() const noexcept { return groundContactNormal_; }
    // The slope curve at the angle between the ground normal and world up.
    float SlopeMultiplier() const;

    engine::Ref<engine::Camera> cam;
    FpsMovementSettings movement;
    MouseLookHelper mouseLook;
    FpsAdvancedSettings advanced;

private:
    engine::Vector2 ReadInput();
    void RotateView();
    void GroundCheck();
    void StickToGround();
    float ProbeRadius() const;
    float ProbeReach() const;

    engine::Ref<engine::Rigidbody> body_;
    engine::Ref<engine::CapsuleCollider> capsule_;
    engine::Vector3 groundContactNormal_ = engine::Vector3::up;
    bool jump_ = false;
    bool previouslyGrounded_ = false;
    bool jumping_ = false;
    bool grounded_ = false;
};

class FpsRigidbodyHeadBob : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<FpsRigidbodyHeadBob, engine::MonoBehaviour>& c);
    void Start() override;
    void Update() override;

    engine::Ref<engine::Transform> cameraTransform;
    CurveHeadBob motionBob;
    LandingBob landingBob;
    engine::Ref<FpsRigidbodyController> controller;
    float strideInterval = 0.0f;

private:
    bool previouslyGrounded_ = false;
    engine::Vector3 originalCameraPosition_;
};

}  // namespace utilities
