#pragma once
// A walking character moved through the engine's CharacterController. An input controller writes
// `moveInput` (world space, length 0 to 1) and `jumpInput` (held) every frame; the motor turns
// them into motion with acceleration limits, a direction- and slope-dependent speed limit,
// capped gravity, a jump that rises further while held, sliding on too-steep ground and riding
// moving platforms. It tells its object OnFall, OnLand, OnJump and OnExternalVelocity by message.
//
// A step with a time delta of 0 or less is skipped, and the platform's velocity is not measured
// over one: the velocity is rebuilt by dividing by the delta. A speed limit of 0 or less gives
// speed 0 in its direction, with one warning naming it.
// Editor menu: "Character/Character Motor".

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "engine/reflection/ClassBuilder.h"

namespace game {

enum class PlatformTransfer : int { NoTransfer = 0, AddOnce = 1, AddAndKeep = 2, StayAttached = 3 };

struct MotorMovement {
    float maxForwardSpeed = 10.0f;
    float maxSidewaysSpeed = 10.0f;
    float maxBackwardSpeed = 10.0f;
    // Factor on the limit over the velocity's slope in degrees (negative downhill).
    engine::AnimationCurve slopeSpeedCurve{{engine::Keyframe(-90.0f, 1.0f), engine::Keyframe(0.0f, 1.0f),
                                            engine::Keyframe(90.0f, 0.0f)}};
    float maxGroundAcceleration = 30.0f;
    float maxAirAcceleration = 20.0f;
    float gravity = 10.0f;
    float maxFallSpeed = 20.0f;
    engine::CollisionFlags collisionFlags = engine::CollisionFlags::None;
    engine::Vector3 velocity;
    engine::Vector3 frameVelocity;  // platform velocity carried into the air
    engine::Vector3 hitPoint;
    engine::Vector3 lastHitPoint{engine::Mathf::Infinity, 0.0f, 0.0f};
};

struct MotorJumping {
    bool enabled = true;
    float baseHeight = 1.0f;
    float extraHeight = 4.1f;
    float normalInfluence = 0.0f;
    float steepNormalInfluence = 0.5f;
    bool jumping = false;
    bool holdingJump = false;
    float lastStartTime = 0.0f;
    float lastButtonDownTime = -100.0f;  // -100: no press pending
    engine::Vector3 jumpDirection = engine::Vector3::up;
};

struct MotorPlatform {
    bool enabled = true;
    PlatformTransfer transfer = PlatformTransfer::AddAndKeep;
    engine::Ref<engine::Transform> hitPlatform;
    engine::Ref<engine::Transform> activePlatform;
    engine::Vector3 activeLocalPoint;
    engine::Vector3 activeGlobalPoint;
    engine::Quaternion activeLocalRotation;  // all zero until the first ride
    engine::Quaternion activeGlobalRotation;
    engine::Matrix4x4 lastMatrix;
    engine::Vector3 platformVelocity;
    bool newPlatform = false;
};

struct MotorSliding {
    bool enabled = true;  // read by IsSliding only: too-steep ground slides whatever it says
    float slidingSpeed = 15.0f;
    float sidewaysControl = 1.0f;
    float speedControl = 0.4f;
};

class CharacterMotor : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<CharacterMotor, engine::MonoBehaviour>& c);

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

    virtual float GetMaxAcceleration(bool isGrounded) const;
    virtual float JumpSpeedForHeight(float targetJumpHeight) const;
    virtual bool IsJumping() const;
    virtual bool IsSliding() const;
    virtual bool IsTouchingCeiling() const;
    virtual bool IsGrounded() const;
    virtual bool IsTooSteep() const;
    virtual engine::Vector3 GetMoveInput() const;
    virtual void SetControllable(bool controllable);
    // `localDirection` in the character's space; only its direction counts.
    virtual float MaxSpeedInDirection(engine::Vector3 localDirection);
    // Airborne at this velocity; OnExternalVelocity must find a receiver.
    virtual void SetVelocity(engine::Vector3 velocity);

    // The steps, public for tests that drive one of them.
    void StepMovement();
    engine::Vector3 ApplyInput(engine::Vector3 v);
    engine::Vector3 ApplyGravityAndJump(engine::Vector3 v);
    engine::Vector3 DesiredHorizontalVelocity();
    static engine::Vector3 AlignToGroundNormal(engine::Vector3 h, engine::Vector3 n);
    bool HasGroundContact() const noexcept { return groundNormal.y > 0.01f; }
    bool MovesWithPlatform() const;
    engine::IEnumerator SubtractPlatformVelocityOnLanding();

    bool controlEnabled = true;
    bool stepInFixedUpdate = true;
    engine::Vector3 moveInput;
    bool jumpInput = false;
    MotorMovement movement;
    MotorJumping jumping;
    MotorPlatform platform;
    MotorSliding sliding;
    bool grounded = true;
    engine::Vector3 groundNormal;
    engine::Vector3 lastGroundNormal;
    engine::Ref<engine::Transform> cachedTransform;
    engine::Ref<engine::CharacterController> controller;

private:
    bool TransfersVelocity() const noexcept;
    float Limit(float value, int which, const char* name);

    int warnedLimits_ = 0;  // a bit per speed limit already warned about
};

}  // namespace game
