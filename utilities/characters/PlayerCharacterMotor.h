#pragma once
// A character moved through the engine's CharacterController: a wished direction and a held jump
// become a velocity with direction-dependent speed limits, a slope speed curve, acceleration
// limits, capped gravity, a variable-height jump, sliding on too-steep ground and riding moving
// platforms. It reads no device input: a driver writes moveInput and jumpInput each frame. It
// tells its object OnBeganFalling, OnTouchedDown and OnJumpLaunched as they happen.
//
// A step with a time delta of 0 or less is skipped (the actual velocity divides by it).

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "engine/reflection/ClassBuilder.h"
#include "utilities/characters/SlopeCurve.h"

namespace utilities {

enum class PlatformVelocityTransfer : int { Ignore = 0, AddOnce = 1, AddAndKeep = 2, StayAttached = 3 };

struct MotorMoveSettings {
    float forwardSpeedLimit = 10.0f;
    float sidewaysSpeedLimit = 10.0f;
    float backwardSpeedLimit = 10.0f;
    engine::AnimationCurve slopeSpeedCurve = DefaultSlopeCurve();
    float groundAccelerationLimit = 30.0f;
    float airAccelerationLimit = 20.0f;
    float gravityAcceleration = 10.0f;
    float fallSpeedLimit = 20.0f;
    engine::CollisionFlags lastCollisionFlags = engine::CollisionFlags::None;
    engine::Vector3 currentVelocity;
    engine::Vector3 inheritedVelocity;
    engine::Vector3 contactPoint;
    engine::Vector3 previousContactPoint{engine::Mathf::Infinity, 0.0f, 0.0f};
};

struct MotorJumpSettings {
    bool jumpAllowed = true;
    float tapHeight = 1.0f;
    float holdHeight = 4.1f;
    float normalTilt = 0.0f;
    float steepNormalTilt = 0.5f;
    bool underWay = false;
    bool holdingJump = false;
    float takeOffTime = 0.0f;
    float pressTime = -100.0f;
    engine::Vector3 takeOffDirection = engine::Vector3::up;
};

struct MotorPlatformSettings {
    bool followPlatforms = true;
    PlatformVelocityTransfer transfer = PlatformVelocityTransfer::AddAndKeep;
    engine::Ref<engine::Transform> touchedPlatform;
    engine::Ref<engine::Transform> currentPlatform;
    engine::Vector3 footPointLocal;
    engine::Vector3 footPointWorld;
    engine::Quaternion rotationOnPlatform;  // all zero until the first ride
    engine::Quaternion worldRotation;
    engine::Matrix4x4 previousPlatformMatrix;
    engine::Vector3 pointVelocity;
    bool justBoarded = false;
};

struct MotorSlideSettings {
    bool slideAllowed = true;
    float slideSpeed = 15.0f;
    float acrossControl = 1.0f;
    float alongControl = 0.4f;
};

class PlayerCharacterMotor : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<PlayerCharacterMotor, engine::MonoBehaviour>& c);
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

    bool JumpUnderWay() const noexcept { return jump.underWay; }
    bool IsSlidingDown() const { return onGround && slide.slideAllowed && SlopeTooSteep(); }
    bool TouchesCeiling() const noexcept {
        return engine::HasFlag(move.lastCollisionFlags, engine::CollisionFlags::Above);
    }
    bool IsOnGround() const noexcept { return onGround; }
    bool SlopeTooSteep() const;
    engine::Vector3 MoveInputDirection() const noexcept { return moveInput; }
    void SetControlEnabled(bool value) noexcept { controlEnabled = value; }
    // Airborne with this velocity; sends OnVelocityImposed, which some component must answer.
    void ImposeVelocity(engine::Vector3 velocity);

    // The steps, public for the components and tests that reason about them.
    void StepMotor();
    engine::Vector3 SteerVelocity(engine::Vector3 velocity);
    engine::Vector3 ApplyVerticalMotion(engine::Vector3 velocity);
    // The horizontal velocity the character wants this step (slide or walk, plus what it keeps
    // of a platform's velocity), before it is laid onto the floor.
    engine::Vector3 WishedVelocity() const;
    bool RidesPlatform() const;
    engine::Vector3 TargetGroundVelocity() const;
    static engine::Vector3 AlongFloor(engine::Vector3 v, engine::Vector3 n);
    bool NormalCountsAsGround() const noexcept { return floorNormal.y > 0.01f; }
    float AccelerationLimit(bool grounded) const noexcept {
        return grounded ? move.groundAccelerationLimit : move.airAccelerationLimit;
    }
    float LaunchSpeedForHeight(float height) const;
    // d in local space; 0 for a zero direction or a sideways limit of 0 or less.
    float SpeedLimitInDirection(engine::Vector3 d) const;
    engine::IEnumerator CancelLandingPlatformVelocity();

    bool controlEnabled = true;
    bool stepInFixedUpdate = true;
    engine::Vector3 moveInput;
    bool jumpInput = false;
    MotorMoveSettings move;
    MotorJumpSettings jump;
    MotorPlatformSettings platform;
    MotorSlideSettings slide;
    bool onGround = true;
    engine::Vector3 floorNormal;
    engine::Vector3 previousFloorNormal;

private:
    bool TransfersVelocity() const noexcept;

    engine::Ref<engine::Transform> transform_;
    engine::Ref<engine::CharacterController> controller_;
};

}  // namespace utilities
