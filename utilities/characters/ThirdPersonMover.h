#pragma once
// An animated third-person character moved by its Animator's root motion on a Rigidbody with a
// capsule. Move turns a world-space wish (plus crouch and jump) into turning, jumping, crouching,
// extra gravity and Animator parameters; two drivers feed it, the player's virtual input
// relative to the main camera, and a navigation agent following a target.

#include "engine/animation/Animator.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {
class Transform;
}

namespace utilities {

class ThirdPersonMover : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ThirdPersonMover, engine::MonoBehaviour>& c);
    void Start() override;
    void OnAnimatorMove() override;
    // Once per physics step by a driver.
    void Move(engine::Vector3 move, bool crouch, bool jump);

    bool grounded() const noexcept { return grounded_; }
    bool crouching() const noexcept { return crouching_; }
    float forwardAmount() const noexcept { return forwardAmount_; }
    float turnAmount() const noexcept { return turnAmount_; }

    float movingTurnSpeed = 360.0f;
    float stationaryTurnSpeed = 180.0f;
    float jumpPower = 12.0f;
    float gravityMultiplier = 2.0f;  // 1..4
    float runCycleLegOffset = 0.2f;
    float moveSpeedMultiplier = 1.0f;
    float animSpeedMultiplier = 1.0f;
    float groundCheckDistance = 0.1f;

private:
    void CheckGroundStatus();
    void HandleGroundedMovement(bool crouch, bool jump);
    void HandleAirborneMovement();
    void ScaleCapsuleForCrouching(bool crouch);
    void PreventStandingInLowHeadroom();
    bool HeadBlocked() const;
    void UpdateAnimator(engine::Vector3 move);

    engine::Ref<engine::Rigidbody> body_;
    engine::Ref<engine::Animator> animator_;
    bool grounded_ = false;
    float origGroundCheckDistance_ = 0.0f;
    float turnAmount_ = 0.0f;
    float forwardAmount_ = 0.0f;
    engine::Vector3 groundNormal_;
    float capsuleHeight_ = 0.0f;
    engine::Vector3 capsuleCenter_;
    engine::Ref<engine::CapsuleCollider> capsule_;
    bool crouching_ = false;
};

class ThirdPersonUserInput : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ThirdPersonUserInput, engine::MonoBehaviour>& c);
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    engine::Vector3 moveVector() const noexcept { return move_; }

private:
    engine::Ref<ThirdPersonMover> character_;
    engine::Ref<engine::Transform> camera_;
    engine::Vector3 camForward_;
    engine::Vector3 move_;
    bool jump_ = false;
};

// Without a target, or within the agent's stopping distance, the character is moved by zero.
class ThirdPersonAgentDriver : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ThirdPersonAgentDriver, engine::MonoBehaviour>& c);
    void Start() override;
    void Update() override;
    void SetTarget(engine::Transform* value) {
        target = value;
        requested_ = false;
    }

    engine::NavMeshAgent* agent() const noexcept { return agent_.get(); }
    ThirdPersonMover* character() const noexcept { return character_.get(); }

    engine::Ref<engine::Transform> target;

private:
    engine::Ref<engine::NavMeshAgent> agent_;
    engine::Ref<ThirdPersonMover> character_;
    engine::Vector3 lastRequested_;
    bool requested_ = false;
};

}  // namespace utilities
