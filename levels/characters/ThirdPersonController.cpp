/*
 * Turns each frame's input into one CharacterController move and reports jump events to the
 * object. Update sets direction and speed, applies gravity, starts a jump if one is due, then sums
 * moveDirection, verticalSpeed and airVelocity into a single Move. IsGrounded reads the flags that
 * Move returns, so steps before the move see the previous frame's contact and steps after it see
 * the new one. A jump starts through a message that comes back to OnJumpStarted, which sets the
 * state that gravity, animation and landing read.
 */
#include "levels/characters/ThirdPersonController.h"

#include "engine/animation/AnimationState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "levels/LevelNames.h"

namespace game {

using engine::Input;
using engine::Mathf;
using engine::Vector3;
namespace names = level_names;

void ThirdPersonController::Describe(
    engine::reflection::ClassBuilder<ThirdPersonController, engine::MonoBehaviour>& c) {
    using C = ThirdPersonController;
    // Update calls Move on this component without a null check, so it must exist when Awake
    // fetches it.
    c.requireComponent<engine::CharacterController>();
    c.field("idleClip", &C::idleClip);
    c.field("walkClip", &C::walkClip);
    c.field("runClip", &C::runClip);
    c.field("jumpClip", &C::jumpClip);
    c.field("walkAnimSpeedLimit", &C::walkAnimSpeedLimit);
    c.field("trotAnimSpeedLimit", &C::trotAnimSpeedLimit);
    c.field("runAnimSpeedLimit", &C::runAnimSpeedLimit);
    c.field("jumpAnimSpeed", &C::jumpAnimSpeed);
    c.field("landAnimSpeed", &C::landAnimSpeed);
    c.field("animationComponent", &C::animationComponent);
    c.field("moveState", &C::moveState);
    c.field("walkSpeed", &C::walkSpeed);
    c.field("trotSpeed", &C::trotSpeed);
    c.field("runSpeed", &C::runSpeed);
    c.field("airControlAcceleration", &C::airControlAcceleration);
    c.field("jumpHeight", &C::jumpHeight);
    c.field("gravity", &C::gravity);
    c.field("speedSmoothing", &C::speedSmoothing);
    c.field("turnSpeed", &C::turnSpeed);
    c.field("trotDelay", &C::trotDelay);
    c.field("canJump", &C::canJump);
    c.field("jumpRepeatTime", &C::jumpRepeatTime);
    c.field("jumpBufferTime", &C::jumpBufferTime);
    c.field("groundedGraceTime", &C::groundedGraceTime);
    c.field("cameraLockTimer", &C::cameraLockTimer);
    c.field("moveDirection", &C::moveDirection);
    c.field("verticalSpeed", &C::verticalSpeed);
    c.field("moveSpeed", &C::moveSpeed);
    c.field("collisionFlags", &C::collisionFlags);
    c.field("jumping", &C::jumping);
    c.field("jumpApexReached", &C::jumpApexReached);
    c.field("movingBack", &C::movingBack);
    c.field("isMoving", &C::isMoving);
    c.field("walkStartTime", &C::walkStartTime);
    c.field("lastJumpPressTime", &C::lastJumpPressTime);
    c.field("lastJumpTime", &C::lastJumpTime);
    c.field("airVelocity", &C::airVelocity);
    c.field("lastGroundedTime", &C::lastGroundedTime);
    c.field("isControllable", &C::isControllable);
    c.method("JumpSpeedForHeight", &C::JumpSpeedForHeight);
    // Registered under the same constant that ApplyJump passes to SendMessage; the two must stay
    // matched.
    c.method(names::kOnJumpStarted, &C::OnJumpStarted);
    c.method("GetSpeed", &C::GetSpeed);
    c.method("IsJumping", &C::IsJumping);
    c.method("IsGrounded", &C::IsGrounded);
    c.method("GetDirection", &C::GetDirection);
    c.method("IsMovingBackwards", &C::IsMovingBackwards);
    c.method("GetCameraLockTimer", &C::GetCameraLockTimer);
    c.method("IsMoving", &C::IsMoving);
    c.method("HasJumpReachedApex", &C::HasJumpReachedApex);
    c.method("IsGroundedWithTimeout", &C::IsGroundedWithTimeout);
    c.method("TagAsPlayer", &C::TagAsPlayer);
}

void ThirdPersonController::Awake() {
    TagAsPlayer();
    controller_ = GetComponent<engine::CharacterController>();
    // Starts as the facing direction, so LookRotation has a usable direction before the first
    // input.
    moveDirection = transform()->TransformDirection(Vector3::forward);
    animationComponent = GetComponent<engine::Animation>();
    if (!animationComponent) engine::Debug::Log("ThirdPersonController: no Animation; the character has no animations", this);
    // Animate dereferences clips unchecked, so one missing clip clears animationComponent, which
    // Update tests first. jumpClip counts only if canJump is set at this moment.
    const struct {
        const engine::Ref<engine::AnimationClip>& clip;
        const char* name;
        bool needed;
    } clips[] = {{idleClip, "idleClip", true},
                 {walkClip, "walkClip", true},
                 {runClip, "runClip", true},
                 {jumpClip, "jumpClip", canJump}};
    for (const auto& c : clips)
        if (c.needed && !c.clip) {
            animationComponent = nullptr;
            engine::Debug::Log(std::string("ThirdPersonController: no ") + c.name + "; animations turned off", this);
        }
}

void ThirdPersonController::TagAsPlayer() { gameObject()->setTag(std::string(names::kPlayerTag)); }

void ThirdPersonController::UpdateMoveDirection() {
    const float dt = engine::Time::deltaTime();
    const engine::Ref<engine::Camera> view(engine::Camera::main());
    Vector3 forward = view->transform()->TransformDirection(Vector3::forward);
    forward.y = 0.0f;
    forward = forward.normalized();
    // A quarter turn on the ground: forward (0, 0, 1) gives right (1, 0, 0).
    const Vector3 right(forward.z, 0.0f, -forward.x);

    const float v = Input::GetAxisRaw(names::kVerticalAxis);
    const float h = Input::GetAxisRaw(names::kHorizontalAxis);
    movingBack = v < -0.2f;
    const bool wasMoving = isMoving;
    isMoving = Mathf::Abs(h) > 0.1f || Mathf::Abs(v) > 0.1f;
    const Vector3 t = right * h + forward * v;

    // The early return keeps moveDirection, moveSpeed and moveState at their take-off values;
    // input only adds to airVelocity, by 0.06 in a 0.02 s frame at the default 3. Walking off a
    // ledge, unlike a jump, leaves the camera timer as it was.
    if (!IsGrounded()) {
        if (jumping) cameraLockTimer = 0.0f;
        if (isMoving) airVelocity += t.normalized() * dt * airControlAcceleration;
        return;
    }
    cameraLockTimer = isMoving != wasMoving ? 0.0f : cameraLockTimer + dt;
    if (t != Vector3::zero) {
        // Below 90% of walkSpeed (1.8 by default) the character takes the new direction at once;
        // above it the turn is limited, to 10 degrees in a 0.02 s frame. Without input the old
        // direction stays, so the character slows down along it.
        if (moveSpeed < walkSpeed * 0.9f)
            moveDirection = t.normalized();
        else
            moveDirection = Vector3::RotateTowards(moveDirection, t, turnSpeed * Mathf::Deg2Rad * dt, 1000.0f).normalized();
    }
    // Both axes at 1 give a length of 1.41; the cap keeps diagonals from being faster.
    float targetSpeed = Mathf::Min(t.magnitude(), 1.0f);
    const float now = engine::Time::time();
    if (Input::GetKey(engine::KeyCode::LeftShift) || Input::GetKey(engine::KeyCode::RightShift)) {
        targetSpeed *= runSpeed;
        moveState = MoveState::Running;
    } else if (now - trotDelay > walkStartTime) {
        targetSpeed *= trotSpeed;
        moveState = MoveState::Trotting;
    } else {
        targetSpeed *= walkSpeed;
        moveState = MoveState::Walking;
    }
    // Closes part of the gap each frame: at 0.02 s and the defaults a fifth, so from rest toward 2
    // the speed goes 0.4, then 0.72.
    moveSpeed = Mathf::Lerp(moveSpeed, targetSpeed, speedSmoothing * dt);
    // Trotting is timed from the last grounded frame slower than 30% of walkSpeed, so slowing
    // below that restarts the wait.
    if (moveSpeed < walkSpeed * 0.3f) walkStartTime = now;
}

// A press at 1.00 s still jumps on ground reached before 1.15 s. This must run after ApplyGravity,
// which would set the new vertical speed back to 0 on the ground.
void ThirdPersonController::ApplyJump() {
    const float now = engine::Time::time();
    if (now < lastJumpTime + jumpRepeatTime) return;
    if (IsGrounded() && canJump && now < lastJumpPressTime + jumpBufferTime) {
        verticalSpeed = JumpSpeedForHeight(jumpHeight);
        SendMessage(names::kOnJumpStarted, engine::SendMessageOptions::DontRequireReceiver);
    }
}

void ThirdPersonController::ApplyGravity() {
    if (!isControllable) return;
    // Tests the speed left by the previous frame, before this frame's gravity. The flag limits the
    // message to one per jump.
    if (jumping && !jumpApexReached && verticalSpeed <= 0.0f) {
        jumpApexReached = true;
        SendMessage(names::kOnJumpApex, engine::SendMessageOptions::DontRequireReceiver);
    }
    verticalSpeed = IsGrounded() ? 0.0f : verticalSpeed - gravity * engine::Time::deltaTime();
}

float ThirdPersonController::JumpSpeedForHeight(float targetJumpHeight) const {
    // From v * v = 2 * g * h: height 0.5 and gravity 20 give about 4.47.
    return Mathf::Sqrt(2.0f * targetJumpHeight * gravity);
}

void ThirdPersonController::OnJumpStarted() {
    jumping = true;
    jumpApexReached = false;
    lastJumpTime = engine::Time::time();
    // Uses up the buffered press, so it cannot start a second jump.
    lastJumpPressTime = -10.0f;
    // Lasts until UpdateMoveDirection next runs on the ground and picks a gait.
    moveState = MoveState::Jumping;
}

void ThirdPersonController::Update() {
    // Must come before any input is read, so a character without control gets no movement or jump
    // from it.
    if (!isControllable) Input::ResetInputAxes();
    if (Input::GetButtonDown(names::kJumpButton)) lastJumpPressTime = engine::Time::time();
    UpdateMoveDirection();
    ApplyGravity();
    ApplyJump();

    const Vector3 motion =
        (moveDirection * moveSpeed + Vector3(0.0f, verticalSpeed, 0.0f) + airVelocity) * engine::Time::deltaTime();
    collisionFlags = controller_->Move(motion);

    if (animationComponent) Animate();

    engine::Transform& self = *transform();
    if (IsGrounded()) {
        self.setRotation(engine::Quaternion::LookRotation(moveDirection));
    } else {
        const Vector3 flat(motion.x, 0.0f, motion.z);
        // motion is a distance per frame, so the limit is about 0.032 units, or 1.6 units a second
        // at 0.02 s. Slower drift keeps the old facing, and LookRotation gets no zero vector.
        if (flat.sqrMagnitude() > 0.001f) self.setRotation(engine::Quaternion::LookRotation(flat));
    }

    if (IsGrounded()) {
        lastGroundedTime = engine::Time::time();
        airVelocity = Vector3::zero;
        if (jumping) {
            // Cleared before the message goes out, so a receiver that asks IsJumping gets false.
            jumping = false;
            SendMessage(names::kOnLanding, engine::SendMessageOptions::DontRequireReceiver);
        }
    }
}

void ThirdPersonController::PlayAtSpeed(const engine::AnimationClip& clip, float limit) {
    // With a limit of 0.75, moving at 2 plays at 0.75 and moving at 0.5 plays at 0.5.
    if (engine::AnimationState* state = animationComponent->GetState(clip.name()))
        state->setSpeed(Mathf::Clamp(controller_->velocity().magnitude(), 0.0f, limit));
    animationComponent->CrossFade(clip.name());
}

void ThirdPersonController::Animate() {
    engine::Animation& animation = *animationComponent;
    // Tested before the idle case, because a jump on the spot is almost still at its apex.
    if (moveState == MoveState::Jumping) {
        if (engine::AnimationState* state = animation.GetState(jumpClip->name())) {
            // A negative speed plays the same clip backwards on the way down; ClampForever holds
            // the end pose instead of looping.
            state->setSpeed(jumpApexReached ? -landAnimSpeed : jumpAnimSpeed);
            state->setWrapMode(engine::WrapMode::ClampForever);
        }
        animation.CrossFade(jumpClip->name());
    } else if (controller_->velocity().sqrMagnitude() < 0.1f) {
        animation.CrossFade(idleClip->name());
    } else if (moveState == MoveState::Running) {
        PlayAtSpeed(*runClip, runAnimSpeedLimit);
    } else if (moveState == MoveState::Trotting) {
        PlayAtSpeed(*walkClip, trotAnimSpeedLimit);
    } else if (moveState == MoveState::Walking) {
        PlayAtSpeed(*walkClip, walkAnimSpeedLimit);
    }
}

bool ThirdPersonController::IsMoving() const {
    // Sums the axes, unlike the isMoving field: 0.3 and 0.3 pass here, while 0.4 alone sets the
    // field but fails here.
    return Mathf::Abs(Input::GetAxisRaw(names::kVerticalAxis)) + Mathf::Abs(Input::GetAxisRaw(names::kHorizontalAxis)) >
           0.5f;
}

bool ThirdPersonController::IsGroundedWithTimeout() const {
    // Also true just after a jump begins, since only time since the last grounded frame counts.
    return engine::Time::time() < lastGroundedTime + groundedGraceTime;
}

}  // namespace game
