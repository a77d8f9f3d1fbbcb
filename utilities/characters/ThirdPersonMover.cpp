/*
 * Movement is a loop through the animator: Move probes the ground, turns the character, handles a
 * jump or fall, fits the capsule and then sets the animator's parameters, and the resulting root
 * motion comes back through OnAnimatorMove as the body's horizontal velocity. grounded_ links the
 * two halves, because in the air OnAnimatorMove leaves the velocity to physics. Start has to run
 * first, since Move returns at once without the cached components. Both drivers hand Move a
 * world-space vector and leave limiting its length to it.
 */
#include "utilities/characters/ThirdPersonMover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "utilities/UtilityNames.h"
#include "utilities/input/VirtualInputManager.h"

namespace utilities {

using engine::Mathf;
using engine::Vector3;

void ThirdPersonMover::Describe(engine::reflection::ClassBuilder<ThirdPersonMover, engine::MonoBehaviour>& c) {
    using C = ThirdPersonMover;
    c.requireComponent<engine::Rigidbody>();
    c.requireComponent<engine::CapsuleCollider>();
    c.requireComponent<engine::Animator>();
    c.field("movingTurnSpeed", &C::movingTurnSpeed);
    c.field("stationaryTurnSpeed", &C::stationaryTurnSpeed);
    c.field("jumpPower", &C::jumpPower);
    c.field("gravityMultiplier", &C::gravityMultiplier);
    c.field("runCycleLegOffset", &C::runCycleLegOffset);
    c.field("moveSpeedMultiplier", &C::moveSpeedMultiplier);
    c.field("animSpeedMultiplier", &C::animSpeedMultiplier);
    c.field("groundCheckDistance", &C::groundCheckDistance);
    c.method("Move", &C::Move);
}

void ThirdPersonMover::Start() {
    animator_ = GetComponent<engine::Animator>();
    body_ = GetComponent<engine::Rigidbody>();
    capsule_ = GetComponent<engine::CapsuleCollider>();
    // The standing size is kept because crouching halves the live values, while standing up and
    // the headroom test need the full ones.
    if (const engine::CapsuleCollider* capsule = capsule_.get()) {
        capsuleHeight_ = capsule->height();
        capsuleCenter_ = capsule->center();
    }
    if (engine::Rigidbody* body = body_.get())
        body->setConstraints(engine::RigidbodyConstraints::FreezeRotationX | engine::RigidbodyConstraints::FreezeRotationY |
                             engine::RigidbodyConstraints::FreezeRotationZ);
    // Jumping and rising overwrite groundCheckDistance, so the configured value is saved here for
    // falling to restore.
    origGroundCheckDistance_ = groundCheckDistance;
}

void ThirdPersonMover::Move(Vector3 move, bool crouch, bool jump) {
    if (!body_.get() || !capsule_.get() || !animator_.get()) return;
    // Shorter wishes keep their length, so a half-pushed stick stays slow; a diagonal (1, 0, 1) of
    // length 1.41 is cut to 1.
    if (move.magnitude() > 1.0f) move = move.normalized();
    move = transform()->InverseTransformDirection(move);
    // Comes before the projection, which needs the ground normal found here, and before the branch
    // on grounded_.
    CheckGroundStatus();
    move = Vector3::ProjectOnPlane(move, groundNormal_);
    // The angle in radians from the character's own forward: a wish straight to the right gives
    // about 1.57, a zero wish gives 0. With the default speeds and forwardAmount_ at 0, that right
    // turn runs at 1.57 * 180, about 283 degrees per second, and slows as the angle closes.
    turnAmount_ = Mathf::Atan2(move.x, move.z);
    forwardAmount_ = move.z;

    const float turnSpeed = Mathf::Lerp(stationaryTurnSpeed, movingTurnSpeed, forwardAmount_);
    transform()->Rotate(0.0f, turnAmount_ * turnSpeed * engine::Time::deltaTime(), 0.0f);

    if (grounded_)
        HandleGroundedMovement(crouch, jump);
    else
        HandleAirborneMovement();
    ScaleCapsuleForCrouching(crouch);
    PreventStandingInLowHeadroom();
    UpdateAnimator(move);
}

void ThirdPersonMover::CheckGroundStatus() {
    engine::RaycastHit hit;
    engine::Animator* animator = animator_.get();
    // The ray starts 0.1 above the pivot, so a distance of 0.1 reaches just down to the pivot, and
    // the 0.01 used while rising stops 0.09 above it.
    if (engine::Physics::Raycast(transform()->position() + Vector3::up * 0.1f, Vector3::down, hit, groundCheckDistance)) {
        groundNormal_ = hit.normal;
        grounded_ = true;
        animator->setApplyRootMotion(true);
    } else {
        grounded_ = false;
        groundNormal_ = Vector3::up;
        animator->setApplyRootMotion(false);
    }
}

void ThirdPersonMover::HandleGroundedMovement(bool crouch, bool jump) {
    engine::Animator* animator = animator_.get();
    // The animator must also be in its grounded state, so a jump asked for while it is in another
    // state is ignored.
    if (!jump || crouch || !animator->GetCurrentAnimatorStateInfo(0).IsName(names::kAnimGroundedState)) return;
    engine::Rigidbody* body = body_.get();
    const Vector3 v = body->velocity();
    body->setVelocity(Vector3(v.x, jumpPower, v.z));
    // Cleared now so that the rest of this Move, and OnAnimatorMove, treat the character as
    // airborne without waiting for the next ground probe.
    grounded_ = false;
    animator->setApplyRootMotion(false);
    groundCheckDistance = 0.1f;
}

void ThirdPersonMover::HandleAirborneMovement() {
    engine::Rigidbody* body = body_.get();
    const Vector3 g = engine::Physics::gravity();
    // One share of gravity is taken off because physics applies it already: a multiplier of 2 adds
    // one more g, and 1 adds nothing.
    body->AddForce(g * gravityMultiplier - g);
    // The short probe while rising keeps the floor just left behind from counting as ground and
    // ending the jump.
    groundCheckDistance = body->velocity().y < 0.0f ? origGroundCheckDistance_ : 0.01f;
}

// Sweeps a sphere of half the capsule's radius up to the standing height, even while the capsule
// is halved. With radius 0.3 and height 1.6 its centre goes from 0.15 to 1.6 above the body's
// position.
bool ThirdPersonMover::HeadBlocked() const {
    const engine::CapsuleCollider* capsule = capsule_.get();
    const float half = capsule->radius() * 0.5f;
    const engine::Ray ray(body_.get()->position() + Vector3::up * half, Vector3::up);
    return engine::Physics::SphereCast(ray, half, capsuleHeight_ - half, engine::Physics::AllLayers,
                                       engine::QueryTriggerInteraction::Ignore);
}

void ThirdPersonMover::ScaleCapsuleForCrouching(bool crouch) {
    engine::CapsuleCollider* capsule = capsule_.get();
    if (grounded_ && crouch) {
        // Without this return the capsule would be halved again on each call while crouch is held.
        if (crouching_) return;
        capsule->setHeight(capsule->height() / 2.0f);
        // Halving the centre with the height keeps the feet in place: height 1.6 and centre 0.8
        // become 0.8 and 0.4, with the bottom still at 0.
        capsule->setCenter(capsule->center() / 2.0f);
        crouching_ = true;
        return;
    }
    if (HeadBlocked()) {
        crouching_ = true;
        return;
    }
    capsule->setHeight(capsuleHeight_);
    capsule->setCenter(capsuleCenter_);
    crouching_ = false;
}

void ThirdPersonMover::PreventStandingInLowHeadroom() {
    if (!crouching_ && HeadBlocked()) crouching_ = true;
}

void ThirdPersonMover::UpdateAnimator(Vector3 move) {
    engine::Animator* animator = animator_.get();
    const float dt = engine::Time::deltaTime();
    animator->SetFloat(names::kAnimForward, forwardAmount_, 0.1f, dt);
    animator->SetFloat(names::kAnimTurn, turnAmount_, 0.1f, dt);
    animator->SetBool(names::kAnimCrouch, crouching_);
    animator->SetBool(names::kAnimOnGround, grounded_);
    if (!grounded_) animator->SetFloat(names::kAnimVertical, body_.get()->velocity().y);
    // Picks the leg from the fraction of the current cycle: a normalized time of 3.4 plus the
    // offset 0.2 repeats to 0.6, which gives the negative side. It is sent on the ground only, so
    // the choice made at take-off holds through the jump.
    const float runCycle =
        Mathf::Repeat(animator->GetCurrentAnimatorStateInfo(0).normalizedTime + runCycleLegOffset, 1.0f);
    const float jumpLeg = (runCycle < 0.5f ? 1.0f : -1.0f) * forwardAmount_;
    if (grounded_) animator->SetFloat(names::kAnimJumpLeg, jumpLeg);
    animator->setSpeed(grounded_ && move.magnitude() > 0.0f ? animSpeedMultiplier : 1.0f);
}

void ThirdPersonMover::OnAnimatorMove() {
    const float dt = engine::Time::deltaTime();
    engine::Animator* animator = animator_.get();
    engine::Rigidbody* body = body_.get();
    if (!grounded_ || dt <= 0.0f || !animator || !body) return;
    // Turns the animation's step into a speed, so 0.1 units in 0.02 s become 5 units per second; a
    // zero delta time was turned away above because of this division. The vertical speed stays the
    // body's own.
    Vector3 v = animator->deltaPosition() * moveSpeedMultiplier / dt;
    v.y = body->velocity().y;
    body->setVelocity(v);
}

// --- user input ---

void ThirdPersonUserInput::Describe(engine::reflection::ClassBuilder<ThirdPersonUserInput, engine::MonoBehaviour>& c) {
    c.requireComponent<ThirdPersonMover>();
}

void ThirdPersonUserInput::Start() {
    if (engine::Camera* camera = engine::Camera::main())
        camera_ = camera->transform();
    else
        engine::Debug::LogWarning(std::string("ThirdPersonUserInput: ") + std::string(names::kNoMainCamera), gameObject());
    character_ = GetComponent<ThirdPersonMover>();
}

void ThirdPersonUserInput::Update() {
    // A press is held until FixedUpdate has used it, because a frame may pass without a physics
    // step and the press would be lost.
    if (!jump_) jump_ = VirtualInputManager::GetButtonDown(names::kJump);
}

void ThirdPersonUserInput::FixedUpdate() {
    const float h = VirtualInputManager::GetAxis(names::kHorizontal);
    const float v = VirtualInputManager::GetAxis(names::kVertical);
    const bool crouch = engine::Input::GetKey(names::kCrouchKey);
    if (const engine::Transform* cam = camera_.get()) {
        // Flattened and normalised so that looking up or down does not slow the walk.
        camForward_ = Vector3::Scale(cam->forward(), Vector3(1, 0, 1)).normalized();
        move_ = camForward_ * v + cam->right() * h;
    } else {
        move_ = Vector3::forward * v + Vector3::right * h;
    }
    if (ThirdPersonMover* character = character_.get()) character->Move(move_, crouch, jump_);
    jump_ = false;
}

// --- agent driver ---

void ThirdPersonAgentDriver::Describe(engine::reflection::ClassBuilder<ThirdPersonAgentDriver, engine::MonoBehaviour>& c) {
    c.field("target", &ThirdPersonAgentDriver::target);
    c.method("SetTarget", &ThirdPersonAgentDriver::SetTarget);
}

void ThirdPersonAgentDriver::Start() {
    agent_ = GetComponentInChildren<engine::NavMeshAgent>();
    character_ = GetComponent<ThirdPersonMover>();
    if (engine::NavMeshAgent* agent = agent_.get()) {
        // Move turns the character itself, so the agent must not rotate it too.
        agent->setUpdateRotation(false);
        agent->setUpdatePosition(true);
    }
}

void ThirdPersonAgentDriver::Update() {
    engine::NavMeshAgent* agent = agent_.get();
    ThirdPersonMover* character = character_.get();
    if (!agent || !character) return;
    const engine::Transform* goal = target.get();
    if (!goal) {
        character->Move(Vector3::zero, false, false);
        return;
    }
    // Asking again for the same point would restart the path request, and the remaining
    // distance reads as unknown (infinite) until it is answered: ask only when the target moved.
    const Vector3 wanted = goal->position();
    if (!requested_ || !(wanted == lastRequested_)) {
        // A refused request leaves requested_ false, so the next frame asks again even if the
        // target has not moved.
        requested_ = agent->SetDestination(wanted);
        lastRequested_ = wanted;
    }
    // Move cuts a desired velocity of length 3.5 to 1, so beyond that length it gives a direction
    // and not a speed.
    if (agent->remainingDistance() > agent->stoppingDistance())
        character->Move(agent->desiredVelocity(), false, false);
    else
        character->Move(Vector3::zero, false, false);
}

}  // namespace utilities
