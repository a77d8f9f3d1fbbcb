/*
 * Moves a character controller by a velocity that is corrected after each move to what really
 * happened. One step steers the horizontal speed, applies gravity and jumping, carries the
 * character with its platform, moves, and then settles whether it stands or falls. The collider
 * callback is part of that step: it fills in the floor normal and the touched platform during the
 * move, so both are cleared just before and read just after. FixedUpdate also measures the
 * platform's velocity, whichever update runs the step.
 */
#include "utilities/characters/PlayerCharacterMotor.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/runtime/Time.h"
#include "utilities/UtilityNames.h"

namespace utilities {

using engine::Mathf;
using engine::Vector3;

void PlayerCharacterMotor::Describe(engine::reflection::ClassBuilder<PlayerCharacterMotor, engine::MonoBehaviour>& c) {
    using C = PlayerCharacterMotor;
    c.requireComponent<engine::CharacterController>();
    c.field("controlEnabled", &C::controlEnabled);
    c.field("stepInFixedUpdate", &C::stepInFixedUpdate);
    c.field("moveInput", &C::moveInput);
    c.field("jumpInput", &C::jumpInput);
    c.field("move", &C::move);
    c.field("jump", &C::jump);
    c.field("platform", &C::platform);
    c.field("slide", &C::slide);
    c.field("onGround", &C::onGround);
    c.field("floorNormal", &C::floorNormal);
    c.field("previousFloorNormal", &C::previousFloorNormal);
    c.method("JumpUnderWay", &C::JumpUnderWay);
    c.method("IsSlidingDown", &C::IsSlidingDown);
    c.method("TouchesCeiling", &C::TouchesCeiling);
    c.method("IsOnGround", &C::IsOnGround);
    c.method("SlopeTooSteep", &C::SlopeTooSteep);
    c.method("MoveInputDirection", &C::MoveInputDirection);
    c.method("SetControlEnabled", &C::SetControlEnabled);
    c.method("ImposeVelocity", &C::ImposeVelocity);
}

void PlayerCharacterMotor::Awake() {
    transform_ = transform();
    controller_ = GetComponent<engine::CharacterController>();
}

bool PlayerCharacterMotor::SlopeTooSteep() const {
    const engine::CharacterController* controller = controller_.get();
    const float limit = controller ? controller->slopeLimit() : 45.0f;
    // The y of a unit normal is the cosine of the slope. A limit of 45 degrees gives 0.707, so a
    // normal with y 0.6, about 53 degrees, is too steep; a slope exactly at the limit counts as
    // too steep as well.
    return floorNormal.y <= Mathf::Cos(limit * 0.017453292f);
}

bool PlayerCharacterMotor::TransfersVelocity() const noexcept {
    return platform.followPlatforms && (platform.transfer == PlatformVelocityTransfer::AddOnce ||
                                        platform.transfer == PlatformVelocityTransfer::AddAndKeep);
}

bool PlayerCharacterMotor::RidesPlatform() const {
    // With StayAttached the platform carries the character in the air too; the other modes need
    // ground contact.
    return platform.followPlatforms && (onGround || platform.transfer == PlatformVelocityTransfer::StayAttached) &&
           platform.currentPlatform.get() != nullptr;
}

float PlayerCharacterMotor::LaunchSpeedForHeight(float height) const {
    // From v squared = 2gh: a height of 0.8 under an acceleration of 10 needs a speed of 4.
    return Mathf::Sqrt(2.0f * height * move.gravityAcceleration);
}

float PlayerCharacterMotor::SpeedLimitInDirection(Vector3 d) const {
    if (d == Vector3::zero || move.sidewaysSpeedLimit <= 0.0f) return 0.0f;
    // The limits form an ellipse, and e is its z radius over its x radius. With 6 forward and 3
    // sideways e is 2; straight ahead gives 6, sideways 3 and the direction (1, 0, 1) about 3.8.
    const float e = (d.z > 0.0f ? move.forwardSpeedLimit : move.backwardSpeedLimit) / move.sidewaysSpeedLimit;
    // A zero limit along z flattens the ellipse: any direction with a z part gets nothing.
    if (e <= 0.0f) return d.z == 0.0f ? move.sidewaysSpeedLimit : 0.0f;
    const Vector3 t = Vector3(d.x, 0.0f, d.z / e).normalized();
    return Vector3(t.x, 0.0f, t.z * e).magnitude() * move.sidewaysSpeedLimit;
}

Vector3 PlayerCharacterMotor::TargetGroundVelocity() const {
    const engine::Transform* self = transform_.get();
    if (!self) return Vector3::zero;
    const Vector3 d = self->InverseTransformDirection(moveInput);
    float s = SpeedLimitInDirection(d);
    if (onGround) {
        // The y of the unit velocity is the sine of the climb, positive uphill: (0, 3, 4) gives
        // 0.6, about 37 degrees. The clamp keeps rounding from pushing the arcsine out of its
        // range.
        const float rise = Mathf::Clamp(move.currentVelocity.normalized().y, -1.0f, 1.0f);
        s *= move.slopeSpeedCurve.Evaluate(Mathf::Asin(rise) * 57.29578f);
    }
    // The local direction keeps its length, so half input gives half the speed.
    return self->TransformDirection(d * s);
}

// Tilts v into the plane of the floor while keeping its heading and length. For v (0, 0, 4) and a
// normal of (0, 0.8, -0.6) the result is (0, 2.4, 3.2), again of length 4.
Vector3 PlayerCharacterMotor::AlongFloor(Vector3 v, Vector3 n) {
    const Vector3 side = Vector3::Cross(Vector3::up, v);
    return Vector3::Cross(side, n).normalized() * v.magnitude();
}

Vector3 PlayerCharacterMotor::WishedVelocity() const {
    Vector3 wish;
    if (onGround && SlopeTooSteep()) {
        // The level part of the normal points downhill. Input is split into a part along it and a
        // part across it, so that each has its own influence on the slide.
        const Vector3 dir = Vector3(floorNormal.x, 0.0f, floorNormal.z).normalized();
        const Vector3 p = Vector3::Project(moveInput, dir);
        wish = (dir + p * slide.alongControl + (moveInput - p) * slide.acrossControl) * slide.slideSpeed;
    } else {
        wish = TargetGroundVelocity();
    }
    if (platform.followPlatforms && platform.transfer == PlatformVelocityTransfer::AddAndKeep) {
        wish += move.inheritedVelocity;
        wish.y = 0.0f;
    }
    return wish;
}

Vector3 PlayerCharacterMotor::SteerVelocity(Vector3 velocity) {
    // Clears the input field itself, so the slide and ground calculations below both see no input.
    if (!controlEnabled) moveInput = Vector3::zero;
    Vector3 wish = WishedVelocity();
    if (onGround)
        wish = AlongFloor(wish, floorNormal);
    else
        velocity.y = 0.0f;
    const float limit = AccelerationLimit(onGround) * engine::Time::deltaTime();
    Vector3 change = wish - velocity;
    // Caps the change and not the speed: a limit of 30 over 0.02 s allows 0.6 per step. Off the
    // ground without control the change is not applied at all.
    if (change.sqrMagnitude() > limit * limit) change = change.normalized() * limit;
    if (onGround || controlEnabled) velocity += change;
    // Climbing is left to the controller's move, so no upward speed builds up on a slope that
    // would throw the character off its top.
    if (onGround) velocity.y = Mathf::Min(velocity.y, 0.0f);
    return velocity;
}

Vector3 PlayerCharacterMotor::ApplyVerticalMotion(Vector3 velocity) {
    const float now = engine::Time::time();
    const float dt = engine::Time::deltaTime();
    if (!jumpInput || !controlEnabled) {
        jump.holdingJump = false;
        // A negative time means that no press is waiting.
        jump.pressTime = -100.0f;
    }
    // Stamps the start of a press and not its whole length. A press at 3.0 still jumps on a
    // landing at 3.15, but not at 3.25, by the 0.2 s window below.
    if (jumpInput && jump.pressTime < 0.0f && controlEnabled) jump.pressTime = now;

    const float g = move.gravityAcceleration;
    if (onGround) {
        velocity.y = Mathf::Min(0.0f, velocity.y) - g * dt;
    } else {
        velocity.y = move.currentVelocity.y - g * dt;
        // While the button is held, gravity is cancelled along the take-off direction for a
        // limited time. A launch speed of 4 and a hold height of 1 give 0.25 s, in which the
        // unchanged speed covers that extra height.
        if (jump.underWay && jump.holdingJump &&
            now < jump.takeOffTime + jump.holdHeight / LaunchSpeedForHeight(jump.tapHeight))
            velocity += jump.takeOffDirection * g * dt;
        velocity.y = Mathf::Max(velocity.y, -move.fallSpeedLimit);
    }

    if (!onGround) return velocity;
    if (jump.jumpAllowed && controlEnabled && now - jump.pressTime < 0.2f) {
        // Changed before the move, so that the step neither pushes down to the floor nor treats
        // the take-off as walking off an edge.
        onGround = false;
        jump.underWay = true;
        jump.takeOffTime = now;
        jump.pressTime = -100.0f;
        jump.holdingJump = true;
        jump.takeOffDirection =
            Vector3::Slerp(Vector3::up, floorNormal, SlopeTooSteep() ? jump.steepNormalTilt : jump.normalTilt);
        // Drops the ground's downward speed, so the jump starts from the launch speed alone.
        velocity.y = 0.0f;
        velocity += jump.takeOffDirection * LaunchSpeedForHeight(jump.tapHeight);
        if (TransfersVelocity()) {
            // Remembered as well as added, because WishedVelocity needs it in later steps to keep
            // the platform's speed in the air.
            move.inheritedVelocity = platform.pointVelocity;
            velocity += platform.pointVelocity;
        }
        SendMessage(names::kOnJumpLaunched, engine::SendMessageOptions::DontRequireReceiver);
    } else {
        jump.holdingJump = false;
    }
    return velocity;
}

void PlayerCharacterMotor::FixedUpdate() {
    const float dt = engine::Time::deltaTime();
    if (platform.followPlatforms && dt > 0.0f) {
        if (const engine::Transform* p = platform.currentPlatform.get()) {
            const engine::Matrix4x4 now = p->localToWorldMatrix();
            // The matrix stored on boarding need not be a whole step old, so the first pass just
            // records a new one. After that, a foot point that moved 0.1 in 0.02 s gives a
            // velocity of 5.
            if (!platform.justBoarded)
                platform.pointVelocity = (now.MultiplyPoint3x4(platform.footPointLocal) -
                                          platform.previousPlatformMatrix.MultiplyPoint3x4(platform.footPointLocal)) /
                                         dt;
            platform.previousPlatformMatrix = now;
            platform.justBoarded = false;
        } else {
            platform.pointVelocity = Vector3::zero;
        }
    }
    if (stepInFixedUpdate) StepMotor();
}

void PlayerCharacterMotor::Update() {
    if (!stepInFixedUpdate) StepMotor();
}

void PlayerCharacterMotor::StepMotor() {
    const float dt = engine::Time::deltaTime();
    engine::Transform* self = transform_.get();
    engine::CharacterController* controller = controller_.get();
    // The real velocity is found further down by dividing by dt, so a step without time is
    // skipped.
    if (dt <= 0.0f || !self || !controller) return;

    Vector3 velocity = move.currentVelocity;
    velocity = SteerVelocity(velocity);
    velocity = ApplyVerticalMotion(velocity);

    if (RidesPlatform()) {
        const engine::Transform* p = platform.currentPlatform.get();
        // Where the stored foot point is now, less where it was at the end of the last step: the
        // distance the platform has carried it.
        const Vector3 offset = p->TransformPoint(platform.footPointLocal) - platform.footPointWorld;
        if (!(offset == Vector3::zero)) controller->Move(offset);
        const engine::Quaternion q =
            (p->rotation() * platform.rotationOnPlatform) * engine::Quaternion::Inverse(platform.worldRotation);
        // Takes over the yaw of the platform's turn and leaves out its tilt, so the character
        // stays upright.
        const float yaw = q.eulerAngles().y;
        if (yaw != 0.0f) self->Rotate(0.0f, yaw, 0.0f);
    }

    // Taken after the platform's carry, so that the ride does not count as the character's own
    // velocity.
    const Vector3 lastPosition = self->position();
    Vector3 offset = velocity * dt;
    // Reaches down at least one step height, or as far as the level distance, which keeps contact
    // on descents of up to 45 degrees. With a step offset of 0.3 and a level move of 0.1 it is
    // 0.3.
    const float pushDown = Mathf::Max(controller->stepOffset(), Vector3(offset.x, 0.0f, offset.z).magnitude());
    if (onGround) offset -= Vector3::up * pushDown;

    platform.touchedPlatform = nullptr;
    floorNormal = Vector3::zero;
    move.lastCollisionFlags = controller->Move(offset);
    move.previousContactPoint = move.contactPoint;
    // Saved for the next move, where the hit callback compares new contacts with this one.
    previousFloorNormal = floorNormal;

    engine::Transform* touched = platform.touchedPlatform.get();
    if (platform.followPlatforms && touched && platform.currentPlatform.get() != touched) {
        platform.currentPlatform = touched;
        platform.previousPlatformMatrix = touched->localToWorldMatrix();
        platform.justBoarded = true;
    }

    const Vector3 oldH(velocity.x, 0.0f, velocity.z);
    Vector3 actual = (self->position() - lastPosition) / dt;
    if (oldH == Vector3::zero) {
        actual = Vector3(0.0f, actual.y, 0.0f);
    } else {
        const Vector3 newH(actual.x, 0.0f, actual.z);
        // The share of the wanted level speed that was achieved. Wanting (4, 0, 0) and getting (1,
        // 0, 2) gives 0.25 and a velocity of (1, 0, 0), so collisions slow the character but do
        // not store sideways or backward speed.
        const float k = Vector3::Dot(newH, oldH) / oldH.sqrMagnitude();
        actual = oldH * Mathf::Clamp01(k) + Vector3::up * actual.y;
    }
    move.currentVelocity = actual;

    // The move went lower than asked. On a downward move that includes the extra push to the
    // floor, so the asked speed is restored; otherwise something blocked the way up, and holding
    // the jump no longer helps.
    if (move.currentVelocity.y < velocity.y - 0.001f) {
        if (move.currentVelocity.y < 0.0f)
            move.currentVelocity.y = velocity.y;
        else
            jump.holdingJump = false;
    }

    if (onGround && !NormalCountsAsGround()) {
        onGround = false;
        if (TransfersVelocity()) {
            move.inheritedVelocity = platform.pointVelocity;
            move.currentVelocity += platform.pointVelocity;
        }
        SendMessage(names::kOnBeganFalling, engine::SendMessageOptions::DontRequireReceiver);
        // Takes back the downward push that found no floor, so that the fall starts at the height
        // walked from.
        self->setPosition(self->position() + Vector3::up * pushDown);
    } else if (!onGround && NormalCountsAsGround()) {
        onGround = true;
        jump.underWay = false;
        StartCoroutine(CancelLandingPlatformVelocity());
        SendMessage(names::kOnTouchedDown, engine::SendMessageOptions::DontRequireReceiver);
    }

    if (RidesPlatform()) {
        const engine::Transform* p = platform.currentPlatform.get();
        // The centre of the capsule's lower cap: a centre at 1, height 2 and radius 0.5 put it 0.5
        // above the position. Recorded after all movement, as the next step measures the
        // platform's carry from here.
        platform.footPointWorld =
            self->position() +
            Vector3::up * (controller->center().y - controller->height() * 0.5f + controller->radius());
        platform.footPointLocal = p->InverseTransformPoint(platform.footPointWorld);
        platform.worldRotation = self->rotation();
        platform.rotationOnPlatform = engine::Quaternion::Inverse(p->rotation()) * platform.worldRotation;
    }
}

void PlayerCharacterMotor::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    // Keeps the most upward normal among the hits of one move, and ignores walls, ceilings and
    // hits while not moving down.
    if (!(hit.normal.y > 0.0f && hit.normal.y > floorNormal.y && hit.moveDirection.y < 0.0f)) return;
    // A contact within about 0.03 of the last one keeps the old normal, which steadies the slope
    // while standing on an edge. Without an old normal the new one is taken.
    if ((hit.point - move.previousContactPoint).sqrMagnitude() > 0.001f || previousFloorNormal == Vector3::zero)
        floorNormal = hit.normal;
    else
        floorNormal = previousFloorNormal;
    const engine::Collider* collider = hit.collider.get();
    platform.touchedPlatform = collider ? collider->transform() : nullptr;
    move.contactPoint = hit.point;
    move.inheritedVelocity = Vector3::zero;
}

void PlayerCharacterMotor::ImposeVelocity(Vector3 velocity) {
    // Grounded steering would cap an upward velocity at 0, so the character has to leave the
    // ground first.
    onGround = false;
    move.currentVelocity = velocity;
    move.inheritedVelocity = Vector3::zero;
    SendMessage(names::kOnVelocityImposed, engine::SendMessageOptions::RequireReceiver);
}

engine::IEnumerator PlayerCharacterMotor::CancelLandingPlatformVelocity() {
    if (!TransfersVelocity()) co_return;
    // After boarding, the first fixed update records the platform's matrix and a later one can
    // measure its velocity, hence the waits before it is used.
    if (platform.justBoarded) {
        const engine::Ref<engine::Transform> boarded = platform.currentPlatform;
        co_await engine::WaitForFixedUpdate{};
        co_await engine::WaitForFixedUpdate{};
        if (onGround && boarded.get() == platform.currentPlatform.get()) co_await nullptr;
    }
    // Makes the velocity relative to the platform, which from now on carries the character itself;
    // otherwise its motion would count twice.
    move.currentVelocity -= platform.pointVelocity;
}

}  // namespace utilities
