#pragma once
// A character seen from behind: the raw axes give a direction relative to the main camera's view on
// the ground, the character turns toward it and speeds up through walking, trotting (after
// trotDelay seconds of walking) and running (while Shift is held), jumps with a short press
// buffer, falls under its own gravity with a little air control, and cross-fades legacy clips to
// match. It sends OnJumpStarted (received by itself), OnJumpApex and OnLanding to its object.
// Without every clip it needs it logs one message per missing clip and moves unanimated.

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "engine/reflection/ClassBuilder.h"

namespace game {

enum class MoveState : int { Idle = 0, Walking = 1, Trotting = 2, Running = 3, Jumping = 4 };

class ThirdPersonController : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ThirdPersonController, engine::MonoBehaviour>& c);

    void Awake() override;
    virtual void UpdateMoveDirection();
    virtual void ApplyJump();
    virtual void ApplyGravity();
    virtual float JumpSpeedForHeight(float targetJumpHeight) const;
    virtual void OnJumpStarted();
    void Update() override;

    virtual float GetSpeed() const { return moveSpeed; }
    virtual bool IsJumping() const { return jumping; }
    virtual bool IsGrounded() const { return engine::HasFlag(collisionFlags, engine::CollisionFlags::Below); }
    virtual engine::Vector3 GetDirection() const { return moveDirection; }
    virtual bool IsMovingBackwards() const { return movingBack; }
    virtual float GetCameraLockTimer() const { return cameraLockTimer; }
    // Reads the raw axes now.
    virtual bool IsMoving() const;
    virtual bool HasJumpReachedApex() const { return jumpApexReached; }
    virtual bool IsGroundedWithTimeout() const;
    // Runs in Awake, before other objects look for the player by its tag.
    virtual void TagAsPlayer();

    engine::Ref<engine::AnimationClip> idleClip;
    engine::Ref<engine::AnimationClip> walkClip;
    engine::Ref<engine::AnimationClip> runClip;
    engine::Ref<engine::AnimationClip> jumpClip;
    float walkAnimSpeedLimit = 0.75f;
    float trotAnimSpeedLimit = 1.0f;
    float runAnimSpeedLimit = 1.0f;
    float jumpAnimSpeed = 1.15f;
    float landAnimSpeed = 1.0f;
    engine::Ref<engine::Animation> animationComponent;
    MoveState moveState = MoveState::Idle;
    float walkSpeed = 2.0f;
    float trotSpeed = 4.0f;
    float runSpeed = 6.0f;
    float airControlAcceleration = 3.0f;
    float jumpHeight = 0.5f;
    float gravity = 20.0f;
    float speedSmoothing = 10.0f;
    float turnSpeed = 500.0f;
    float trotDelay = 3.0f;
    bool canJump = true;
    float jumpRepeatTime = 0.05f;
    float jumpBufferTime = 0.15f;
    float groundedGraceTime = 0.25f;
    float cameraLockTimer = 0.0f;
    engine::Vector3 moveDirection;
    float verticalSpeed = 0.0f;
    float moveSpeed = 0.0f;
    engine::CollisionFlags collisionFlags = engine::CollisionFlags::None;
    bool jumping = false;
    bool jumpApexReached = false;
    bool movingBack = false;
    bool isMoving = false;
    float walkStartTime = 0.0f;
    float lastJumpPressTime = -10.0f;  // -10: none pending
    float lastJumpTime = -1.0f;
    engine::Vector3 airVelocity;
    float lastGroundedTime = 0.0f;
    bool isControllable = true;

private:
    void Animate();
    // Speed clamped into [0, limit] on the clip's state, then a cross-fade to it.
    void PlayAtSpeed(const engine::AnimationClip& clip, float limit);

    engine::Ref<engine::CharacterController> controller_;
};

}  // namespace game
