/*
 * Turns input into a velocity, moves the controller by it and rebuilds the velocity from the
 * distance really covered. StepMovement runs from FixedUpdate or Update and passes the velocity
 * through ApplyInput, then ApplyGravityAndJump, then the controller's Move. During Move,
 * OnControllerColliderHit fills in groundNormal and hitPlatform, from which the step decides on
 * landing or falling. Platform velocity is measured in FixedUpdate in either mode, and the contact
 * point stored at the end of one step carries the character at the start of the next.
 */
#include "levels/characters/CharacterMotor.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/runtime/Time.h"
#include "levels/LevelNames.h"

namespace game {

using engine::Mathf;
using engine::Vector3;
namespace names = level_names;

void CharacterMotor::Describe(engine::reflection::ClassBuilder<CharacterMotor, engine::MonoBehaviour>& c) {
    using C = CharacterMotor;
    c.requireComponent<engine::CharacterController>();
    c.field("controlEnabled", &C::controlEnabled);
    c.field("stepInFixedUpdate", &C::stepInFixedUpdate);
    c.field("moveInput", &C::moveInput);
    c.field("jumpInput", &C::jumpInput);
    c.field("movement", &C::movement);
    c.field("jumping", &C::jumping);
    c.field("platform", &C::platform);
    c.field("sliding", &C::sliding);
    c.field("grounded", &C::grounded);
    c.field("groundNormal", &C::groundNormal);
    c.field("lastGroundNormal", &C::lastGroundNormal);
    c.field("cachedTransform", &C::cachedTransform);
    c.field("controller", &C::controller);
    c.method("GetMaxAcceleration", &C::GetMaxAcceleration);
    c.method("JumpSpeedForHeight", &C::JumpSpeedForHeight);
    c.method("IsJumping", &C::IsJumping);
    c.method("IsSliding", &C::IsSliding);
    c.method("IsTouchingCeiling", &C::IsTouchingCeiling);
    c.method("IsGrounded", &C::IsGrounded);
    c.method("IsTooSteep", &C::IsTooSteep);
    c.method("GetMoveInput", &C::GetMoveInput);
    c.method("SetControllable", &C::SetControllable);
    c.method("MaxSpeedInDirection", &C::MaxSpeedInDirection);
    c.method("SetVelocity", &C::SetVelocity);
}

void CharacterMotor::Awake() {
    controller = GetComponent<engine::CharacterController>();
    cachedTransform = transform();
}

float CharacterMotor::GetMaxAcceleration(bool isGrounded) const {
    return isGrounded ? movement.maxGroundAcceleration : movement.maxAirAcceleration;
}

float CharacterMotor::JumpSpeedForHeight(float targetJumpHeight) const {
    // Launch speed from v = sqrt(2 * g * h): a height of 1 at gravity 10 needs about 4.47.
    return Mathf::Sqrt(2.0f * targetJumpHeight * movement.gravity);
}

bool CharacterMotor::IsJumping() const { return jumping.jumping; }
bool CharacterMotor::IsSliding() const { return grounded && sliding.enabled && IsTooSteep(); }
bool CharacterMotor::IsTouchingCeiling() const {
    return engine::HasFlag(movement.collisionFlags, engine::CollisionFlags::Above);
}
bool CharacterMotor::IsGrounded() const { return grounded; }
bool CharacterMotor::IsTooSteep() const {
    // The y of a unit normal is the cosine of the slope, so a limit of 45 degrees means 0.707 or
    // less is too steep. A zero normal counts as steep too, so callers here test grounded first.
    return groundNormal.y <= Mathf::Cos(controller->slopeLimit() * Mathf::Deg2Rad);
}
Vector3 CharacterMotor::GetMoveInput() const { return moveInput; }
void CharacterMotor::SetControllable(bool controllable) { controlEnabled = controllable; }

bool CharacterMotor::TransfersVelocity() const noexcept {
    return platform.enabled &&
           (platform.transfer == PlatformTransfer::AddOnce || platform.transfer == PlatformTransfer::AddAndKeep);
}

bool CharacterMotor::MovesWithPlatform() const {
    // StayAttached rides along in the air as well; the other modes only while grounded.
    return platform.enabled && (grounded || platform.transfer == PlatformTransfer::StayAttached) &&
           platform.activePlatform.get() != nullptr;
}

// A limit of 0 or less would divide; it reads as 0 and is reported once per motor.
float CharacterMotor::Limit(float value, int which, const char* name) {
    // Written as a positive test so that NaN also ends up as 0.
    if (value > 0.0f) return value;
    if (!(warnedLimits_ & which)) {
        warnedLimits_ |= which;
        engine::Debug::LogWarning(std::string("CharacterMotor: ") + name + " is " + std::to_string(value) +
                                      "; the speed in that direction is 0",
                                  this);
    }
    return 0.0f;
}

float CharacterMotor::MaxSpeedInDirection(Vector3 d) {
    if (d == Vector3::zero) return 0.0f;
    const float side = Limit(movement.maxSidewaysSpeed, 1, "movement.maxSidewaysSpeed");
    const float along = d.z > 0.0f ? Limit(movement.maxForwardSpeed, 2, "movement.maxForwardSpeed")
                                   : Limit(movement.maxBackwardSpeed, 4, "movement.maxBackwardSpeed");
    // A zero semi-axis flattens the ellipse: any part along it gives nothing.
    if (side <= 0.0f) return d.x == 0.0f ? along : 0.0f;
    if (along <= 0.0f) return d.z == 0.0f ? side : 0.0f;
    // The limits form an ellipse, which is scaled to a circle to find the direction and then
    // stretched back. With side 5 and along 10, m is 2; the diagonal (1, 0, 1) becomes (0.894, 0,
    // 0.447), stretches to length 1.265 and gives 6.32.
    const float m = along / side;
    const Vector3 t = Vector3(d.x, 0.0f, d.z / m).normalized();
    return Vector3(t.x, 0.0f, t.z * m).magnitude() * side;
}

void CharacterMotor::SetVelocity(Vector3 velocity) {
    // Off the ground, the next step neither caps upward speed at 0 nor presses the character down.
    grounded = false;
    movement.velocity = velocity;
    movement.frameVelocity = Vector3::zero;
    SendMessage(names::kOnExternalVelocity, engine::SendMessageOptions::RequireReceiver);
}

void CharacterMotor::FixedUpdate() {
    const float dt = engine::Time::deltaTime();
    if (platform.enabled && dt > 0.0f) {
        if (const engine::Transform* p = platform.activePlatform.get()) {
            const engine::Matrix4x4 now = p->localToWorldMatrix();
            // Follows the contact point from the last matrix to this one, so a turning platform
            // counts too: 0.1 units in 0.02 s is 5 per second. Right after a change of platform
            // there is no earlier fixed-step matrix to compare with, so this pass only stores one.
            if (!platform.newPlatform)
                platform.platformVelocity = (now.MultiplyPoint3x4(platform.activeLocalPoint) -
                                             platform.lastMatrix.MultiplyPoint3x4(platform.activeLocalPoint)) /
                                            dt;
            platform.lastMatrix = now;
            platform.newPlatform = false;
        } else {
            platform.platformVelocity = Vector3::zero;
        }
    }
    if (stepInFixedUpdate) StepMovement();
}

void CharacterMotor::Update() {
    if (!stepInFixedUpdate) StepMovement();
}

Vector3 CharacterMotor::DesiredHorizontalVelocity() {
    const Vector3 local = cachedTransform->InverseTransformDirection(moveInput);
    float limit = MaxSpeedInDirection(local);
    if (grounded) {
        // The y of the unit velocity is the sine of the climb angle. The clamp keeps rounding from
        // pushing Asin outside its domain.
        const float rise = Mathf::Clamp(movement.velocity.normalized().y, -1.0f, 1.0f);
        limit *= movement.slopeSpeedCurve.Evaluate(Mathf::Asin(rise) * Mathf::Rad2Deg);
    }
    // The limit is multiplied by the input's own length, so half a stick gives half the speed.
    return cachedTransform->TransformDirection(local * limit);
}

Vector3 CharacterMotor::AlignToGroundNormal(Vector3 h, Vector3 n) {
    // Two cross products tilt h into the ground plane without changing its heading, and its length
    // is put back after. With h (3, 0, 0) and normal (-0.6, 0.8, 0) the result is (2.4, 1.8, 0),
    // still 3 long.
    const Vector3 side = Vector3::Cross(Vector3::up, h);
    return Vector3::Cross(side, n).normalized() * h.magnitude();
}

Vector3 CharacterMotor::ApplyInput(Vector3 v) {
    // A non-finite input would make the step's offset NaN, which the controller refuses and the
    // walk-off adds to the position for good: it counts as no input.
    const bool finite = std::isfinite(moveInput.x) && std::isfinite(moveInput.y) && std::isfinite(moveInput.z);
    // The field itself is cleared, so GetMoveInput also reports zero until new input is written.
    if (!controlEnabled || !finite) moveInput = Vector3::zero;
    Vector3 d;
    if (grounded && IsTooSteep()) {
        // The flattened normal points downhill. Input is split into q along it and the rest across
        // it: with the default settings, full input uphill slows the slide from 15 to 9, since 1 -
        // 0.4 is 0.6.
        const Vector3 s = Vector3(groundNormal.x, 0.0f, groundNormal.z).normalized();
        const Vector3 q = Vector3::Project(moveInput, s);
        d = (s + q * sliding.speedControl + (moveInput - q) * sliding.sidewaysControl) * sliding.slidingSpeed;
    } else {
        d = DesiredHorizontalVelocity();
    }
    if (platform.enabled && platform.transfer == PlatformTransfer::AddAndKeep) {
        // The carried platform velocity is part of the goal; otherwise the acceleration below
        // would brake it away in the air.
        d += movement.frameVelocity;
        d.y = 0.0f;
    }
    if (grounded)
        d = AlignToGroundNormal(d, groundNormal);
    else
        v.y = 0.0f;
    // Largest change in this step: 30 per second squared over 0.02 s allows 0.6.
    const float most = GetMaxAcceleration(grounded) * engine::Time::deltaTime();
    Vector3 change = d - v;
    if (change.sqrMagnitude() > most * most) change = change.normalized() * most;
    // Without control, a grounded character brakes to a stop, while an airborne one keeps its
    // horizontal velocity.
    if (grounded || controlEnabled) v += change;
    if (grounded) v.y = Mathf::Min(v.y, 0.0f);
    return v;
}

Vector3 CharacterMotor::ApplyGravityAndJump(Vector3 v) {
    const float now = engine::Time::time();
    const float dt = engine::Time::deltaTime();
    if (!jumpInput || !controlEnabled) {
        jumping.holdingJump = false;
        jumping.lastButtonDownTime = -100.0f;
    }
    // Stamps the time of the press only once while the button is held. The jump test below accepts
    // it for 0.2 s, so a press at 3.0 still jumps on landing at 3.15, but not at 3.3.
    if (jumpInput && jumping.lastButtonDownTime < 0.0f && controlEnabled) jumping.lastButtonDownTime = now;

    if (grounded) {
        v.y = Mathf::Min(0.0f, v.y) - movement.gravity * dt;
    } else {
        v.y = movement.velocity.y - movement.gravity * dt;
        // While held, this cancels gravity along the jump direction for extraHeight divided by
        // launch speed. With the defaults that is 4.1 / 4.47, about 0.92 s at constant speed,
        // which adds roughly 4.1 units of height.
        if (jumping.jumping && jumping.holdingJump &&
            now < jumping.lastStartTime + jumping.extraHeight / JumpSpeedForHeight(jumping.baseHeight))
            v += jumping.jumpDirection * movement.gravity * dt;
        v.y = Mathf::Max(v.y, -movement.maxFallSpeed);
    }

    if (!grounded) return v;
    if (jumping.enabled && controlEnabled && now - jumping.lastButtonDownTime < 0.2f) {
        // Cleared before the move, so StepMovement leaves out the downward push that would hold
        // the jump on the ground.
        grounded = false;
        jumping.jumping = true;
        jumping.lastStartTime = now;
        jumping.lastButtonDownTime = -100.0f;
        jumping.holdingJump = true;
        jumping.jumpDirection = Vector3::Slerp(Vector3::up, groundNormal,
                                               IsTooSteep() ? jumping.steepNormalInfluence : jumping.normalInfluence);
        // Drops the fall speed gathered on the ground, so the launch does not depend on it.
        v.y = 0.0f;
        v += jumping.jumpDirection * JumpSpeedForHeight(jumping.baseHeight);
        if (TransfersVelocity()) {
            // Remembered as well as added, because AddAndKeep needs it in ApplyInput on later
            // steps.
            movement.frameVelocity = platform.platformVelocity;
            v += platform.platformVelocity;
        }
        SendMessage(names::kOnJump, engine::SendMessageOptions::DontRequireReceiver);
    } else {
        jumping.holdingJump = false;
    }
    return v;
}

void CharacterMotor::StepMovement() {
    const float dt = engine::Time::deltaTime();
    if (dt <= 0.0f) return;

    Vector3 v = movement.velocity;
    v = ApplyInput(v);
    v = ApplyGravityAndJump(v);

    engine::Transform& self = *cachedTransform;
    // Carrying comes before p0 is read, so the platform's motion is not mistaken for the
    // character's own velocity.
    if (MovesWithPlatform()) {
        const engine::Transform* p = platform.activePlatform.get();
        const Vector3 foot = p->TransformPoint(platform.activeLocalPoint);
        const Vector3 carried = foot - platform.activeGlobalPoint;
        if (carried != Vector3::zero) controller->Move(carried);
        const engine::Quaternion turn = (p->rotation() * platform.activeLocalRotation) *
                                        engine::Quaternion::Inverse(platform.activeGlobalRotation);
        // Only the turn about the vertical is passed on; a tilting platform leaves the character
        // upright.
        const float yaw = turn.eulerAngles().y;
        if (yaw != 0.0f) self.Rotate(0.0f, yaw, 0.0f);
    }

    const Vector3 p0 = self.position();
    Vector3 offset = v * dt;
    // Presses down by at least the horizontal distance, enough to stay in contact on a 45 degree
    // descent, or by the step height if that is larger.
    const float pushDown = Mathf::Max(controller->stepOffset(), Vector3(offset.x, 0.0f, offset.z).magnitude());
    if (grounded) offset -= Vector3::up * pushDown;

    // Both are cleared before Move, whose collision callbacks set them again; a value left over
    // from the last step would pass for contact.
    platform.hitPlatform = nullptr;
    groundNormal = Vector3::zero;
    movement.collisionFlags = controller->Move(offset);
    // Updated only after Move, because the callback compares new hits with the previous step's
    // point.
    movement.lastHitPoint = movement.hitPoint;
    lastGroundNormal = groundNormal;

    engine::Transform* hit = platform.hitPlatform.get();
    if (platform.enabled && hit && platform.activePlatform.get() != hit) {
        platform.activePlatform = hit;
        platform.lastMatrix = hit->localToWorldMatrix();
        platform.newPlatform = true;
    }

    // Collisions may take speed away along the wished direction, never add any.
    const Vector3 h(v.x, 0.0f, v.z);
    Vector3 actual = (self.position() - p0) / dt;
    if (h == Vector3::zero) {
        actual = Vector3(0.0f, actual.y, 0.0f);
    } else {
        // The part of the wished horizontal motion that was achieved. Wishing for 4 and getting 1
        // along the same line gives 0.25; motion sideways along a wall is not counted.
        const float share = Vector3::Dot(Vector3(actual.x, 0.0f, actual.z), h) / h.sqrMagnitude();
        actual = h * Mathf::Clamp01(share) + Vector3::up * actual.y;
    }
    movement.velocity = actual;

    // Ending lower than asked while going down comes from the push or a drop, so the intended
    // speed is restored to keep the push out of the velocity.
    if (movement.velocity.y < v.y - 0.001f) {
        if (movement.velocity.y < 0.0f)
            movement.velocity.y = v.y;
        else
            jumping.holdingJump = false;  // a ceiling
    }

    if (grounded && !HasGroundContact()) {
        grounded = false;
        if (TransfersVelocity()) {
            movement.frameVelocity = platform.platformVelocity;
            movement.velocity += platform.platformVelocity;
        }
        SendMessage(names::kOnFall, engine::SendMessageOptions::DontRequireReceiver);
        // No ground was found, so the downward push is taken back and the fall starts at the
        // height of the ledge.
        self.setPosition(self.position() + Vector3::up * pushDown);
    } else if (!grounded && HasGroundContact()) {
        grounded = true;
        jumping.jumping = false;
        // Started after activePlatform and newPlatform are updated above, since the coroutine
        // reads both.
        StartCoroutine(SubtractPlatformVelocityOnLanding());
        SendMessage(names::kOnLand, engine::SendMessageOptions::DontRequireReceiver);
    }

    if (MovesWithPlatform()) {
        const engine::Transform* p = platform.activePlatform.get();
        // Centre of the capsule's lower sphere: centre 0, height 2 and radius 0.5 give -0.5. It is
        // stored after every position change of this step, or the next carry would include them.
        platform.activeGlobalPoint =
            self.position() +
            Vector3::up * (controller->center().y - controller->height() * 0.5f + controller->radius());
        platform.activeLocalPoint = p->InverseTransformPoint(platform.activeGlobalPoint);
        platform.activeGlobalRotation = self.rotation();
        platform.activeLocalRotation = engine::Quaternion::Inverse(p->rotation()) * platform.activeGlobalRotation;
    }
}

void CharacterMotor::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    // Accepts only upward-facing surfaces hit while moving down; of several in one Move, the
    // flattest wins.
    if (!(hit.normal.y > 0.0f && hit.normal.y > groundNormal.y && hit.moveDirection.y < 0.0f)) return;
    // A hit within about 0.03 units of the previous one keeps the old normal, so the ground
    // direction does not flicker on an edge.
    if ((hit.point - movement.lastHitPoint).sqrMagnitude() > 0.001f || lastGroundNormal == Vector3::zero)
        groundNormal = hit.normal;
    else
        groundNormal = lastGroundNormal;
    const engine::Collider* collider = hit.collider.get();
    platform.hitPlatform = collider ? collider->transform() : nullptr;
    movement.hitPoint = hit.point;
    movement.frameVelocity = Vector3::zero;
}

engine::IEnumerator CharacterMotor::SubtractPlatformVelocityOnLanding() {
    if (!TransfersVelocity()) co_return;
    // The velocity of a platform just touched has not been measured yet, so the subtraction is put
    // off by two fixed updates, and by one more resume if the character still stands on it.
    if (platform.newPlatform) {
        const engine::Ref<engine::Transform> landedOn = platform.activePlatform;
        co_await engine::WaitForFixedUpdate{};
        co_await engine::WaitForFixedUpdate{};
        if (grounded && landedOn.get() == platform.activePlatform.get()) co_await nullptr;
    }
    // From here the velocity is relative to the platform, whose motion StepMovement adds through
    // its own Move.
    movement.velocity -= platform.platformVelocity;
}

}  // namespace game
