/*
 * Moves the player's capsule. Each physics step turns move input, jumping, gravity, slides and
 * outside forces into one MoveDirection, sends it through the hub's Move, then compares the
 * position reached with PredictedPosition to detect landings, ceilings and walls. Throttle holds
 * the player's own motion, ExternalForce the pushes and FallSpeed the fall; the stages of
 * FixedUpdate share them as fields, so their order matters. Between physics steps, Update advances
 * a separate SmoothPosition for display and leaves the real position where it was. Hub handlers
 * and queries let other components start jumps, add forces and read the ground.
 */
#include "player/fp_FirstPersonController.h"

#include <cmath>
#include <map>

#include "combat/impacts/fp_SurfaceSounds.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/math/Ray.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainData.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "framework/motion/fp_Gameplay.h"
#include "framework/time/fp_TimeUtility.h"
#include "framework/utility/fp_3DUtility.h"
#include "framework/utility/fp_Exceptions.h"
#include "framework/utility/fp_MathUtility.h"
#include "player/fp_PlayerNames.h"

namespace fp {

using engine::Mathf;
using engine::Time;
using engine::Vector2;
using engine::Vector3;

namespace {

Vector3 NaNSafe(Vector3 v) { return fp_MathUtility::NaNSafeVector3(v, Vector3::zero); }

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The test is exact, because a zero vector serves as a marker here: an unused soft-force slot, or
// no recorded offset on a platform.
bool IsZero(Vector3 v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

}  // namespace

// The strings are separate from the members they name, so renaming a member does not rename its
// entry. An inspector field added here also needs a line in the copy constructor, or copies keep
// its default.
void fp_FirstPersonController::Describe(
    engine::reflection::ClassBuilder<fp_FirstPersonController, fp_CharacterController>& c) {
    using C = fp_FirstPersonController;
    c.field("IsFirstPerson", &C::IsFirstPerson);
    c.field("CreateTrigger", &C::CreateTrigger);
    c.field("Acceleration", &C::Acceleration);
    c.field("Damping", &C::Damping);
    c.field("BackwardSpeed", &C::BackwardSpeed);
    c.field("AirSpeed", &C::AirSpeed);
    c.field("SlopeSpeedUp", &C::SlopeSpeedUp);
    c.field("SlopeSpeedDown", &C::SlopeSpeedDown);
    c.field("JumpForce", &C::JumpForce);
    c.field("JumpDamping", &C::JumpDamping);
    c.field("JumpHoldForce", &C::JumpHoldForce);
    c.field("JumpHoldDamping", &C::JumpHoldDamping);
    c.field("ForceDamping", &C::ForceDamping);
    c.field("SlideLimit", &C::SlideLimit);
    c.field("Slidiness", &C::Slidiness);
    c.field("WallBounce", &C::WallBounce);
    c.field("WallFriction", &C::WallFriction);
    // AddForce is overloaded, so the cast picks the vector version.
    c.method("AddForce", static_cast<void (C::*)(Vector3)>(&C::AddForce));
    c.method("AllowStart_Jump", &C::AllowStart_Jump);
    c.method("Started_Jump", &C::Started_Jump);
    c.method("Stopped_Jump", &C::Stopped_Jump);
    c.method("AllowStart_Run", &C::AllowStart_Run);
    c.method("AllowStop_Crouch", &C::AllowStop_Crouch);
    c.method("Receive_ForceImpact", &C::Receive_ForceImpact);
    c.method("get_Value_MotorThrottle", &C::get_Value_MotorThrottle);
    c.method("set_Value_MotorThrottle", &C::set_Value_MotorThrottle);
    c.method("get_Value_GroundTexture", &C::get_Value_GroundTexture);
    c.method("get_Value_SurfaceType", &C::get_Value_SurfaceType);
    c.method("get_Value_IsFirstPerson", &C::get_Value_IsFirstPerson);
    c.method("set_Value_IsFirstPerson", &C::set_Value_IsFirstPerson);
    c.method("Started_Climb", &C::Started_Climb);
    c.method("Stopped_Dead", &C::Stopped_Dead);
    c.method("ClearPlatform", &C::ClearPlatform);
    c.method("EndOutOfControl", &C::EndOutOfControl);
}

// A copy takes the inspector values; its trigger, contacts and motion are its own.
fp_FirstPersonController::fp_FirstPersonController(const fp_FirstPersonController& other)
    : fp_CharacterController(other) {
    IsFirstPerson = other.IsFirstPerson;
    CreateTrigger = other.CreateTrigger;
    Acceleration = other.Acceleration;
    Damping = other.Damping;
    BackwardSpeed = other.BackwardSpeed;
    AirSpeed = other.AirSpeed;
    SlopeSpeedUp = other.SlopeSpeedUp;
    SlopeSpeedDown = other.SlopeSpeedDown;
    JumpForce = other.JumpForce;
    JumpDamping = other.JumpDamping;
    JumpHoldForce = other.JumpHoldForce;
    JumpHoldDamping = other.JumpHoldDamping;
    ForceDamping = other.ForceDamping;
    SlideLimit = other.SlideLimit;
    Slidiness = other.Slidiness;
    WallBounce = other.WallBounce;
    WallFriction = other.WallFriction;
}

Vector3 fp_FirstPersonController::Velocity() {
    engine::CharacterController* cc = CharacterController();
    return cc ? cc->velocity() : Vector3::zero;
}

// In degrees from the last ground hit: 0 is level floor, 90 a vertical wall.
float fp_FirstPersonController::GroundAngle() const { return Vector3::Angle(GroundHit.normal, Vector3::up); }

// ---------------------------------------------------------------------------------------------
// Engine messages

void fp_FirstPersonController::OnEnable() {
    fp_CharacterController::OnEnable();
    // The callback is kept in a member so that OnDisable can unregister the very one registered
    // here.
    forceCallback_ = fp_TargetEvent<Vector3>::Callback::Method(this, static_cast<void (fp_FirstPersonController::*)(Vector3)>(
                                                                         &fp_FirstPersonController::AddForce));
    fp_TargetEvent<Vector3>::Register(Root(), names::kForceEvent, forceCallback_);
}

void fp_FirstPersonController::OnDisable() {
    fp_CharacterController::OnDisable();
    if (!forceCallback_.empty()) fp_TargetEvent<Vector3>::Unregister(Root(), names::kForceEvent, forceCallback_);
}

void fp_FirstPersonController::Start() {
    fp_CharacterController::Start();
    // Sets SmoothPosition as well; without it the first SmoothMove would start from a stale point.
    SetPosition(transform()->position());
    if (CreateTrigger) BuildTrigger();
}

void fp_FirstPersonController::Update() {
    fp_CharacterController::Update();
    SmoothMove();
}

void fp_FirstPersonController::FixedUpdate() {
    // At time scale 0 no step runs, and the stages below use the hub without checking it for null.
    if (Time::timeScale() == 0.0f || !Player()) return;
    // The stages up to UpdateOutOfControl only change throttle, forces and fall speed; FixedMove
    // spends them. UpdateFallImpact has to follow it, since it compares the position reached with
    // the one FixedMove predicted.
    UpdateMotor();
    UpdateJump();
    UpdateGravity();
    UpdateSliding();
    UpdateOutOfControl();
    FixedMove();
    UpdateFallImpact();
    StorePlatformPosition();
    UpdateVelocity();
}

// ---------------------------------------------------------------------------------------------
// Trigger capsule

void fp_FirstPersonController::BuildTrigger() {
    engine::GameObject* object = engine::GameObject::Create(std::string(names::kTriggerObjectName));
    TriggerObject = object;
    object->transform()->SetParent(transform());
    object->setLayer(layers::kLocalPlayer);
    object->transform()->setLocalPosition(Vector3::zero);
    engine::CapsuleCollider* capsule = object->AddComponent<engine::CapsuleCollider>();
    capsule->setIsTrigger(true);
    // FitTrigger returns early while Trigger is unset, so this assignment comes before the call.
    Trigger = capsule;
    FitTrigger();
}

void fp_FirstPersonController::FitTrigger() {
    engine::CapsuleCollider* trigger = Trigger.get();
    engine::CharacterController* cc = CharacterController();
    if (!trigger || !cc) return;
    // The trigger wraps the controller with its skin: one skin width on the radius and two on the
    // height, for top and bottom. Radius 0.4, height 1.8 and skin 0.08 give 0.48 and 1.96.
    trigger->setRadius(cc->radius() + SkinWidth());
    trigger->setHeight(cc->height() + SkinWidth() * 2.0f);
    trigger->setCenter(cc->center());
}

void fp_FirstPersonController::RefreshCollider() {
    fp_CharacterController::RefreshCollider();
    // The trigger copies the controller's size, so it is fitted again once the base has refreshed
    // the collider.
    FitTrigger();
}

void fp_FirstPersonController::EnableCollider(bool enabled) {
    // Only the character controller is switched; the trigger capsule stays as it is.
    if (engine::CharacterController* cc = CharacterController()) cc->setEnabled(enabled);
}

// ---------------------------------------------------------------------------------------------
// Motor

void fp_FirstPersonController::UpdateMotor() {
    if (FreeFly)
        UpdateThrottleFree();
    else
        UpdateThrottleWalk();
    // A non-finite throttle (from a written MotorThrottle) would never damp back: it counts as 0.
    Throttle = fp_MathUtility::SnapToZero(fp_MathUtility::FiniteOrZero(Throttle));
}

void fp_FirstPersonController::UpdateThrottleWalk() {
    // Runs before input is added, so the slope is judged by the throttle left from the previous
    // step.
    UpdateSlopeFactor();
    // Scales both the acceleration and the damping below. In the air the throttle therefore heads
    // for the same top value, Acceleration * 0.1 / Damping at scale 1 and slope factor 1, but
    // takes longer to gain or lose speed.
    AirFactor = Grounded ? 1.0f : AirSpeed;
    // Input from any source: a non-finite axis counts as 0.
    const Vector2 input = fp_MathUtility::FiniteOrZero(Player()->InputMoveVector->Get());
    engine::Transform* t = transform();
    float forward = input.y;
    // Only backward input is slowed; strafing keeps its full rate.
    if (!(forward > 0.0f)) forward *= BackwardSpeed;
    Throttle += forward * (t->TransformDirection(Vector3::forward * (Acceleration * 0.1f) * AirFactor) * SlopeFactor);
    Throttle += input.x * (t->TransformDirection(Vector3::right * (Acceleration * 0.1f) * AirFactor) * SlopeFactor);
    const float scale = Time::timeScale();
    // Dividing by 1 + damping shrinks the throttle without flipping its sign. Y is left out
    // because UpdateJump damps it with JumpDamping.
    Throttle.x /= 1.0f + Damping * AirFactor * scale;
    Throttle.z /= 1.0f + Damping * AirFactor * scale;
}

void fp_FirstPersonController::UpdateThrottleFree() {
    auto* hub = dynamic_cast<fp_FirstPersonEventHandler*>(Player());
    // The look direction used below exists on the first-person hub only, so free flight cannot go
    // on with another class of hub.
    if (!hub) throw InvalidCastException("fp_FirstPersonController: free flight needs a first-person hub.");
    const Vector2 input = fp_MathUtility::FiniteOrZero(hub->InputMoveVector->Get());
    // Forward follows the view, pitch included, so looking up while moving forward climbs. Slope,
    // air and backward factors play no part in free flight.
    Throttle += input.y * hub->CameraLookDirection->Get() * (Acceleration * 0.1f);
    Throttle += input.x * transform()->TransformDirection(Vector3::right * (Acceleration * 0.1f));
    const float scale = Time::timeScale();
    Throttle.x /= 1.0f + Damping * scale;
    Throttle.z /= 1.0f + Damping * scale;
}

void fp_FirstPersonController::UpdateSlopeFactor() {
    if (!Grounded) {
        SlopeFactor = 1.0f;
        return;
    }
    // The angle between ground normal and throttle is 90 on level ground, giving 1. With a
    // horizontal throttle on a 30 degree slope, uphill makes 120 degrees and 0.67, downhill 60
    // degrees and 1.33.
    SlopeFactor = 2.0f - Vector3::Angle(GroundNormal(), Throttle) / 90.0f;
    if (Mathf::Abs(1.0f - SlopeFactor) < 0.01f) {
        SlopeFactor = 1.0f;
        return;
    }
    if (SlopeFactor > 1.0f) {
        // A setting of exactly 1 selects a built-in curve instead of a multiplier: 1.33 downhill
        // becomes 1.2 / 1.33 = 0.9. Any other value multiplies the factor.
        SlopeFactor = SlopeSpeedDown == 1.0f ? 1.2f / SlopeFactor : SlopeFactor * SlopeSpeedDown;
        return;
    }
    // Uphill, a setting of 1 stands for 1.2, so 0.67 becomes 0.8.
    SlopeFactor *= SlopeSpeedUp == 1.0f ? 1.2f : SlopeSpeedUp;
    // Ground steeper than the hub's limit gives no uphill drive at all. Downhill has already
    // returned, so the player can still walk off such a slope.
    if (GroundAngle() > Player()->SlopeLimit->Get()) SlopeFactor = 0.0f;
}

// ---------------------------------------------------------------------------------------------
// Jump

void fp_FirstPersonController::UpdateJump() {
    // HeadContact comes from the previous step's FixedMove, so a jump ends one step after the
    // ceiling is met.
    if (HeadContact) Player()->Jump->Stop(1.0f);
    if (FreeFly)
        UpdateJumpForceFree();
    else
        UpdateJumpForceWalk();
    const float scale = Time::timeScale();
    // The hold force reaches the throttle through its own damped accumulator, so extra lift fades
    // after the button is released instead of stopping at once. Free flight uses the same path for
    // going up and down.
    Throttle.y += JumpHoldAccumulated * scale;
    JumpHoldAccumulated /= 1.0f + JumpHoldDamping * scale;
    Throttle.y /= 1.0f + JumpDamping * scale;
}

void fp_FirstPersonController::UpdateJumpForceWalk() {
    fp_PlayerEventHandler* p = Player();
    if (!p->Jump->Active() || Grounded) return;
    // The first three airborne steps of a jump add no hold force, so a short tap gets the impulse
    // alone. Landing sets the counter back to 0.
    if (JumpHoldFrames < 3) {
        ++JumpHoldFrames;
        return;
    }
    // Holding jump adds nothing once the player is falling.
    if (p->Velocity->Get().y >= 0.0f) JumpHoldAccumulated += JumpHoldForce;
}

void fp_FirstPersonController::UpdateJumpForceFree() {
    fp_PlayerEventHandler* p = Player();
    const bool jump = p->Jump->Active();
    const bool crouch = p->Crouch->Active();
    // Up and down together cancel out.
    if (jump && crouch) return;
    if (jump) {
        JumpHoldAccumulated += JumpHoldForce;
    } else if (crouch) {
        JumpHoldAccumulated -= JumpHoldForce;
        engine::CharacterController* cc = CharacterController();
        // Crouching while free flying on the ground shrinks the capsule directly. The height test
        // skips this when the capsule is no longer at its normal height.
        if (Grounded && cc && cc->height() == NormalHeight) {
            cc->setHeight(CrouchHeight);
            cc->setCenter(CrouchCenter);
        }
    }
}

bool fp_FirstPersonController::AllowStart_Jump() {
    if (FreeFly) return true;
    // JumpReady is cleared when a jump starts and set again when it stops, so one activation
    // cannot jump twice. Free flight ignores both the ground and this flag.
    return Grounded && JumpReady && GroundAngle() <= Player()->SlopeLimit->Get();
}

void fp_FirstPersonController::Started_Jump() {
    JumpReady = false;
    // Already airborne in free flight, the lift comes from UpdateJumpForceFree and no impulse is
    // given.
    if (FreeFly && !Grounded) return;
    // Without game time there is no step to give the impulse to.
    const float scale = Time::timeScale();
    // FixedMove multiplies the move by the time scale, so the impulse is divided by it first. A
    // JumpForce of 0.2 at scale 0.5 becomes 0.4, which moves the player as far in a step as 0.2 at
    // full speed, before damping.
    if (scale != 0.0f) Throttle.y = JumpForce / scale;
    // Starts the smoothed rise from the real height, not from a lagging one.
    SmoothPosition.y = transform()->position().y;
}

void fp_FirstPersonController::Stopped_Jump() { JumpReady = true; }

bool fp_FirstPersonController::AllowStart_Run() { return !Player()->Crouch->Active(); }

bool fp_FirstPersonController::AllowStop_Crouch() {
    fp_PlayerEventHandler* p = Player();
    const float r = p->Radius->Get();
    engine::RaycastHit hit;
    // Sweeps a sphere from the feet to just above standing height. With NormalHeight 1.8 and
    // radius 0.4 it travels 1.41, so its top ends at 1.81. Anything hit means there is no room to
    // stand up.
    if (!engine::Physics::SphereCast(engine::Ray(transform()->position(), Vector3::up), r, hit,
                                     NormalHeight - r + 0.01f, kPhysicsMask))
        return true;
    // A refused attempt sets the next permitted stop one second ahead.
    p->Crouch->NextAllowedStopTime = Time::time() + 1.0f;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Movement

void fp_FirstPersonController::FixedMove() {
    fp_PlayerEventHandler* p = Player();
    const float k = Delta() * Time::timeScale();
    MoveDirection = ExternalForce + Throttle;
    MoveDirection.y += FallSpeed;

    StepDown = 0.0f;
    // Presses a grounded player down so that slopes and steps do not leave them hovering. Taking
    // at least the horizontal length of the move covers descents up to 45 degrees. A rising
    // throttle skips it, or a jump would be held to the floor.
    if (Grounded && Throttle.y <= 0.001f) {
        StepDown = Mathf::Max(p->StepOffset->Get(), Vector3(MoveDirection.x, 0.0f, MoveDirection.z).magnitude());
        MoveDirection += StepDown * Vector3::down;
    }
    engine::Transform* t = transform();
    // Where the step would end if nothing blocked it, taken before any move is sent.
    // UpdateFallImpact reads a difference from it as a collision.
    PredictedPosition = t->position() + NaNSafe(MoveDirection * k);

    // Carries the player with the platform first, by the gap between the stored local point, taken
    // back to world space, and the current position. The player's own move then comes on top.
    if (engine::Transform* platform = Platform.get(); platform && !IsZero(PositionOnPlatform))
        p->Move->Send(NaNSafe(platform->TransformPoint(PositionOnPlatform) - t->position()));

    p->Move->Send(NaNSafe(MoveDirection * k));

    // A dead player still falls and is still carried, but input is cleared and the contact checks
    // below are skipped.
    if (p->Dead->Active()) {
        p->InputMoveVector->Set(Vector2::zero);
        return;
    }

    // Ground is probed after the move, so the checks below describe the new position.
    UpdateGround();

    if (Grounded) {
        HeadContact = false;
    } else if (p->Velocity->Get().y > 0.0f) {
        const float r = p->Radius->Get();
        // The sphere's top reaches the body height plus the skin and 0.01. With height 1.8, radius
        // 0.4 and skin 0.08 it travels 1.49 and ends at 1.89. CeilingHit is kept for OnHeadImpact.
        HeadContact = engine::Physics::SphereCast(engine::Ray(t->position(), Vector3::up), r, CeilingHit,
                                                  p->Height->Get() - (r - SkinWidth()) + 0.01f, kPhysicsMask) &&
                      CeilingHit.collider;
    } else {
        HeadContact = false;
    }

    // True on the step in which the ground was lost.
    if (!GroundHitTransform && LastGroundHitTransform) {
        if (engine::Transform* platform = Platform.get(); platform && !IsZero(PositionOnPlatform)) {
            // The platform's movement since it was last stored becomes a force, so the player
            // leaves with its momentum.
            AddForce(platform->position() - LastPlatformPosition);
            Platform = nullptr;
        }
        // There was no ground to press onto, so the step-down is taken back; otherwise walking off
        // an edge would begin with a sudden drop. PredictedPosition and MoveDirection are
        // corrected too, since the impact checks and SmoothMove read them.
        if (StepDown != 0.0f) {
            const Vector3 back = NaNSafe(StepDown * Vector3::up) * k;
            p->Move->Send(back);
            PredictedPosition += back;
            MoveDirection += StepDown * Vector3::up;
        }
    }
}

void fp_FirstPersonController::SmoothMove() {
    if (Time::timeScale() == 0.0f) return;
    fp_PlayerEventHandler* p = Player();
    if (!p) return;
    engine::Transform* t = transform();
    // The transform is borrowed: it is put at the smoothed point, moved through the hub so that
    // collisions still apply, read, and put back. The order matters, as the real position must be
    // saved first and restored last.
    FixedPosition = t->position();
    t->setPosition(SmoothPosition);
    p->Move->Send(NaNSafe(MoveDirection * Delta() * Time::timeScale()));
    SmoothPosition = t->position();
    t->setPosition(FixedPosition);
    const engine::Transform* platform = Platform.get();
    // Smoothing gives up and snaps to the real position once it is more than a radius away, or
    // when the platform has moved since it was stored.
    if (Vector3::Distance(t->position(), SmoothPosition) > p->Radius->Get() ||
        (platform && LastPlatformPosition != platform->position()))
        SmoothPosition = t->position();
    // Closes a small part of the remaining gap each frame: 2 percent at a frame time of 0.02
    // seconds.
    SmoothPosition = Vector3::Lerp(SmoothPosition, t->position(), Time::deltaTime());
}

void fp_FirstPersonController::StorePlatformPosition() {
    fp_CharacterController::StorePlatformPosition();
    // On a platform the smoothed position is tied to the real one each step, so the view does not
    // trail behind the ride.
    if (Platform) SmoothPosition = transform()->position();
}

void fp_FirstPersonController::UpdatePlatformRotation() {
    if (Platform) fp_CharacterController::UpdatePlatformRotation();
}

void fp_FirstPersonController::SetPosition(Vector3 position) {
    fp_CharacterController::SetPosition(position);
    // A teleport has to move both positions, or the view would start from the old place.
    SmoothPosition = position;
}

void fp_FirstPersonController::Stop() {
    fp_CharacterController::Stop();
    Throttle = Vector3::zero;
    // Clearing the motion also rearms jumping, so a jump cut short does not block the next one.
    JumpReady = true;
    JumpHoldAccumulated = 0.0f;
    ExternalForce = Vector3::zero;
    StopSoftForce();
    SmoothPosition = transform()->position();
}

// ---------------------------------------------------------------------------------------------
// Forces

void fp_FirstPersonController::AddForceInternal(Vector3 force) {
    // A non-finite force would end up in the move.
    if (!Finite(force)) return;
    // Forces add up here until FixedMove spends them; UpdateGravity then damps what remains step
    // by step.
    ExternalForce += force;
}

void fp_FirstPersonController::AddForce(float x, float y, float z) { AddForce(Vector3(x, y, z)); }

void fp_FirstPersonController::AddForce(Vector3 force) {
    // Below normal speed the force goes through AddSoftForce with a single frame, which divides it
    // by the time scale and applies it whole.
    if (Time::timeScale() >= 1.0f)
        AddForceInternal(force);
    else
        AddSoftForce(force, 1.0f);
}

void fp_FirstPersonController::AddSoftForce(Vector3 force, float frames) {
    const float scale = Time::timeScale();
    if (scale == 0.0f) return;  // no step would take it, and dividing by the scale has no finite result
    // Makes up for FixedMove multiplying the move by the scale. A force of 1 over 4 frames at
    // scale 0.5 becomes 2, split into portions of 0.5.
    force = force / scale;
    frames = Mathf::Clamp(frames, 1.0f, static_cast<float>(kSoftForceFrames));
    const Vector3 portion = force / frames;
    if (!Finite(portion)) return;
    AddForceInternal(portion);
    // One portion is applied now and the rest wait in slots from 0 up: 4 frames fill slots 0 to 2.
    // The clamp above keeps the index inside the array. Portions add to what is already queued, so
    // overlapping forces combine.
    const int queued = Mathf::RoundToInt(frames) - 1;
    for (int i = 0; i < queued; ++i) SoftForceFrames[static_cast<std::size_t>(i)] += portion;
}

void fp_FirstPersonController::StopSoftForce() {
    for (Vector3& slot : SoftForceFrames) {
        // The queue is read as ending at its first zero slot.
        if (IsZero(slot)) break;
        slot = Vector3::zero;
    }
}

void fp_FirstPersonController::UpdateGravity() {
    fp_CharacterController::UpdateGravity();
    // Takes the front portion and moves the others one slot forward, with zero entering at the
    // end. The added portion is damped below in the same step, before the move.
    if (!IsZero(SoftForceFrames[0])) {
        AddForceInternal(SoftForceFrames[0]);
        for (int i = 0; i < kSoftForceFrames; ++i) {
            const auto slot = static_cast<std::size_t>(i);
            SoftForceFrames[slot] = i + 1 < kSoftForceFrames ? SoftForceFrames[slot + 1] : Vector3::zero;
            if (IsZero(SoftForceFrames[slot])) break;
        }
    }
    ExternalForce /= 1.0f + ForceDamping * fp_TimeUtility::AdjustedTimeScale();
}

void fp_FirstPersonController::Receive_ForceImpact(Vector3 force) { AddForce(force); }

// ---------------------------------------------------------------------------------------------
// Sliding and control

void fp_FirstPersonController::UpdateSliding() {
    fp_PlayerEventHandler* p = Player();
    const bool wasSliding = Sliding;
    const bool wasFast = SlidingFast;
    const float adjusted = fp_TimeUtility::AdjustedTimeScale();
    Sliding = false;
    if (!Grounded) {
        // Leaving the ground ends the steep timer but keeps SlideSpeed; only ground within
        // SlideLimit resets it.
        SteepGroundSince = 0.0f;
        SlidingFast = false;
    } else if (GroundAngle() <= SlideLimit) {
        SlidingFast = false;
        SteepGroundSince = 0.0f;
        SlideSpeed = 0.0f;
    } else {
        Sliding = true;
        if (GroundAngle() > p->SlopeLimit->Get()) {
            // Uses the speed built up in earlier steps, so a slide counts as fast only after it
            // has gathered some pace.
            if (SlideSpeed > 0.01f) SlidingFast = true;
            if (SteepGroundSince == 0.0f) SteepGroundSince = Time::time();
            // Acceleration grows with the time spent on steep ground. After 8 seconds the time
            // term is 1, so a step adds Slidiness * 0.01 at normal speed. A start time of 0 means
            // the timer is not running.
            SlideSpeed += Slidiness * 0.01f * ((Time::time() - SteepGroundSince) * 0.125f) * adjusted;
            SlideSpeed = Mathf::Max(Slidiness * 0.01f, SlideSpeed);
        } else {
            // Between SlideLimit and the hub's SlopeLimit the slide does not build up: it starts
            // at Slidiness * 0.01 or above and loses about 5 percent a step at normal speed.
            SlideSpeed = Mathf::Max(SlideSpeed, Slidiness * 0.01f);
            SteepGroundSince = 0.0f;
            SlidingFast = false;
            if (Mathf::Abs(SlideSpeed) < 0.0001f)
                SlideSpeed = 0.0f;
            else
                SlideSpeed /= 1.0f + adjusted * 0.05f;
        }
        const Vector3 n = GroundNormal();
        // The double cross product is the part of straight down that lies along the slope. Its
        // length is the sine of the slope angle, 0.5 at 30 degrees, so steeper ground pushes
        // harder.
        AddForce(Vector3::Cross(Vector3::Cross(n, Vector3::down), n) * SlideSpeed * adjusted);
    }
    // Any throttle hides the slide state, but the slide force above has already been added.
    if (!IsZero(Throttle)) Sliding = false;
    // While sliding fast the height is recorded each step. On leaving the ground, the drop since
    // the last record becomes the fall speed, so the fall carries on from the slide: 0.1 lower
    // gives -0.1.
    if (SlidingFast)
        SlideFallStartY = transform()->position().y;
    else if (wasFast && !Grounded)
        FallSpeed = transform()->position().y - SlideFallStartY;
    if (Sliding != wasSliding) p->SetState(names::kSlideState, Sliding, true, false);
}

void fp_FirstPersonController::UpdateOutOfControl() {
    fp_Activity<>& outOfControl = *Player()->OutOfControl;
    // Start is requested on every step in which one of these holds, while Stop is called only on
    // an active state.
    if (ExternalForce.magnitude() > 0.2f || FallSpeed < -0.2f || SlidingFast)
        outOfControl.Start();
    else if (outOfControl.Active())
        outOfControl.Stop();
}

void fp_FirstPersonController::EndOutOfControl() { Player()->OutOfControl->Stop(); }

void fp_FirstPersonController::Stopped_Dead() { EndOutOfControl(); }

// FixedMove carries the player by Platform, so clearing it releases the player from the ride, for
// instance when a climb starts.
void fp_FirstPersonController::ClearPlatform() { Platform = nullptr; }

void fp_FirstPersonController::Started_Climb() { ClearPlatform(); }

// ---------------------------------------------------------------------------------------------
// Contacts

void fp_FirstPersonController::UpdateFallImpact() {
    fp_CharacterController::UpdateFallImpact();
    const Vector3 position = transform()->position();
    if (GroundChanged) {
        if (JustLanded) {
            OnLanding();
            // Brings the smoothed height to the real one so the view does not sink on after
            // touchdown.
            SmoothPosition.y = position.y;
            Throttle.y = 0.0f;
            // Rearms the delay before hold force for the next jump.
            JumpHoldFrames = 0;
            JumpHoldAccumulated = 0.0f;
        }
        engine::Transform* ground = GroundHitTransform.get();
        const engine::Collider* groundCollider = GroundHit.collider.get();
        // Only ground on the moving-platform layer carries the player; any other ground drops the
        // platform. Its yaw is stored as the starting angle for following its rotation.
        if (ground && groundCollider && groundCollider->gameObject()->layer() == layers::kMovingPlatform) {
            Platform = ground;
            LastPlatformAngle = ground->eulerAngles().y;
        } else {
            Platform = nullptr;
        }
        // The components are looked up only when the ground changes, and the texture and surface
        // queries read these cached results.
        GroundTerrain = ground ? ground->GetComponent<engine::Terrain>() : nullptr;
        GroundSurface = ground ? ground->GetComponent<fp_SurfaceType>() : nullptr;
    }
    // Ending lower than predicted while being pushed up means that something overhead stopped the
    // move.
    if (PredictedPosition.y > position.y && (ExternalForce.y > 0.0f || Throttle.y > 0.0f)) OnHeadImpact();
    // A horizontal shortfall counts only with an outside force at work, so simply walking into a
    // wall is not an impact.
    if ((PredictedPosition.x != position.x || PredictedPosition.z != position.z) && !IsZero(ExternalForce))
        OnWallImpact();
}

void fp_FirstPersonController::OnLanding() {
    // Landing on a slope turns the fall into slide speed: an impact of 0.4 at scale 1 starts the
    // slide at 0.1.
    if (GroundAngle() > SlideLimit) SlideSpeed = LastFallImpact * (Time::timeScale() * 0.25f);
    // A nearly vertical face is no footing: the impact pushes the player away horizontally and the
    // landing is withdrawn.
    if (GroundAngle() > 85.0f) {
        Throttle += fp_3DUtility::HorizontalVector(GroundNormal() * LastFallImpact);
        Grounded = false;
    }
}

void fp_FirstPersonController::OnHeadImpact() {
    if (!HeadContact) return;
    const Vector3 n = CeilingHit.normal;
    // The part of straight up that lies along the ceiling. It is zero under a level ceiling, so
    // only a sloped one deflects the player.
    NewDirection = Vector3::Cross(Vector3::Cross(n, Vector3::up), n);
    ForceLost = Throttle.y + ExternalForce.y;
    const Vector3 v = NewDirection * ForceLost * (1.0f - WallFriction);
    // What deflection does not keep is reported as the impact. Rising at 0.3 into a ceiling tilted
    // 30 degrees without friction keeps 0.15 and loses 0.15.
    ForceLost -= v.magnitude();
    AddForce(v * Time::timeScale());
    Throttle.y = 0.0f;
    // Cleared after the deflection was added, so only its horizontal part survives.
    ExternalForce.y = 0.0f;
    FallSpeed = 0.0f;
    NewDirection.x = transform()->InverseTransformDirection(NewDirection).x;
    // The sign of the impact tells on which side the head was hit; with no sideways part, it is
    // drawn at random.
    const bool negative = NewDirection.x < 0.0f || (NewDirection.x == 0.0f && engine::Random::value() < 0.5f);
    Player()->HeadImpact->Send(negative ? -ForceLost : ForceLost);
}

void fp_FirstPersonController::OnWallImpact() {
    fp_PlayerEventHandler* p = Player();
    const Vector3 position = transform()->position();
    // Both points are levelled to the current height so that the sweep is purely horizontal.
    // PrevPosition is changed in place.
    PredictedPosition.y = position.y;
    PrevPosition.y = position.y;
    PrevDirection = (PredictedPosition - PrevPosition).normalized();
    const float r = p->Radius->Get();
    // The capsule's two sphere centres, measured from the feet: height 1.8 and radius 0.4 put them
    // at 0.4 and 1.4.
    CapsuleBottom = PrevPosition + Vector3::up * r;
    CapsuleTop = CapsuleBottom + Vector3::up * (p->Height->Get() - r * 2.0f);
    if (!engine::Physics::CapsuleCast(CapsuleBottom, CapsuleTop, r, PrevDirection, WallHit,
                                      Vector3::Distance(PrevPosition, PredictedPosition), kPhysicsMask))
        return;
    const Vector3 n = WallHit.normal;
    // A horizontal direction along the wall. The check below flips it according to the side on
    // which the contact lies, so the force slides onward.
    NewDirection = Vector3::Cross(n, Vector3::up).normalized();
    if (Vector3::Dot(Vector3::Cross(WallHit.point - position, PrevPosition - position), Vector3::up) > 0.0f)
        NewDirection = -NewDirection;
    // The share of the force kept: 0 head-on and 1 when grazing, less friction. Meeting the wall
    // at 60 degrees with friction 0.2 keeps 0.5 * 0.8 = 0.4.
    ImpactFactor = Mathf::Abs(Vector3::Dot(PrevDirection, NewDirection)) * (1.0f - WallFriction);
    if (WallBounce > 0.0f) {
        // Bounce blends from sliding along the wall to reflecting off it. At bounce 1 and friction
        // 0 the whole force is kept.
        NewDirection = Vector3::Lerp(NewDirection, Vector3::Reflect(PrevDirection, n), WallBounce);
        ImpactFactor = Mathf::Lerp(ImpactFactor, 1.0f, WallBounce * (1.0f - WallFriction));
    }
    // Set aside so that a wall redirects only the horizontal push and leaves lift or downward
    // force alone.
    const float vertical = ExternalForce.y;
    ExternalForce.y = 0.0f;
    ForceLost = ExternalForce.magnitude();
    ExternalForce = NewDirection * ForceLost * ImpactFactor;
    ForceLost -= ExternalForce.magnitude();
    ExternalForce.y = vertical;
    // Portions still queued are turned as well, or the coming steps would push into the wall
    // again.
    for (Vector3& slot : SoftForceFrames) {
        if (IsZero(slot)) break;
        slot = NewDirection * slot.magnitude() * ImpactFactor;
    }
}

void fp_FirstPersonController::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    engine::GameObject* object = hit.gameObject();
    if (!object || object->isStatic() || object->layer() == layers::kNoPush) return;
    engine::Collider* collider = hit.collider.get();
    engine::Rigidbody* body = collider ? collider->attachedRigidbody() : nullptr;
    if (!body) return;
    if (fp_Gameplay::IsMaster() && body->isKinematic()) return;
    // The interval is shared by all bodies, so touching several at once still gives one push per
    // PushInterval.
    if (Time::time() < NextPushTime) return;
    NextPushTime = Time::time() + PushInterval;
    // In multiplayer the push is sent to the body as an event instead of being applied here.
    if (fp_Gameplay::IsMultiplayer)
        fp_TargetEvent<Vector3, Vector3>::Send(body, names::kPushEvent, hit.moveDirection, hit.point,
                                               fp_TargetSendOptions::ReceiverOptional);
    else
        PushRigidbody(body, hit.moveDirection, hit.point);
}

// ---------------------------------------------------------------------------------------------
// Queries

engine::Texture* fp_FirstPersonController::get_Value_GroundTexture() {
    engine::Transform* ground = GroundHitTransform.get();
    if (!ground) return nullptr;
    engine::Renderer* renderer = ground->GetComponent<engine::Renderer>();
    engine::Terrain* terrain = GroundTerrain.get();
    if (!renderer && !terrain) return nullptr;
    if (terrain) {
        const engine::TerrainData* data = terrain->terrainData();
        if (!data) return nullptr;
        // Terrain has several painted textures, so the one at the player's position is looked up.
        // An index past the end of the list gives null.
        const int i = fp_SurfaceSounds::GetTerrainTextureIndex(Player()->Position->Get(), terrain);
        const auto& prototypes = data->splatPrototypes();
        if (i > static_cast<int>(prototypes.size()) - 1) return nullptr;
        return prototypes[static_cast<std::size_t>(i)].texture.get();
    }
    // Read only: the renderer's own copy would be made for this query and never freed.
    engine::Material* material = renderer->sharedMaterial();
    return material ? material->mainTexture() : nullptr;
}

fp_SurfaceType* fp_FirstPersonController::get_Value_SurfaceType() { return GroundSurface.get(); }

Vector3 fp_FirstPersonController::get_Value_MotorThrottle() { return Throttle; }
void fp_FirstPersonController::set_Value_MotorThrottle(Vector3 value) { Throttle = value; }
bool fp_FirstPersonController::get_Value_IsFirstPerson() { return IsFirstPerson; }
void fp_FirstPersonController::set_Value_IsFirstPerson(bool value) { IsFirstPerson = value; }

float fp_FirstPersonController::CalculateMaxSpeed(std::string_view stateName) {
    const bool isDefault = stateName == fp_StateManager::kDefaultStateName;
    bool known = isDefault;
    for (const auto& state : States)
        if (state && state->Name == stateName) known = true;
    // An unknown name returns before any state has been touched.
    if (!known) {
        engine::Debug::LogError("fp_FirstPersonController on '" + gameObject()->name() +
                                "': CalculateMaxSpeed has no state named '" + std::string(stateName) + "'.");
        return 0.0f;
    }
    // Current states are remembered and switched off so that the named one is measured alone, on
    // top of the defaults.
    std::map<fp_State*, bool> remembered;
    for (const auto& state : States)
        if (state) {
            remembered[state.get()] = state->Enabled();
            state->setEnabled(false);
        }
    StateManager()->Reset();
    if (!isDefault) SetState(stateName, true, false, false);
    float speed = 0.0f;
    // Repeats the walking formula on level ground until it settles at Acceleration * 6 / Damping.
    // Acceleration 0.2 and Damping 0.3 give 4. Very low damping may not have settled after 300
    // rounds.
    for (int i = 0; i < 300; ++i) speed = (speed + Acceleration * 0.1f * 60.0f) / (Damping + 1.0f);
    // The flags must be back before CombineStates, which works from the states in force.
    for (const auto& [state, enabled] : remembered) state->setEnabled(enabled);
    // The named state's preset must not outlive the states it came from.
    StateManager()->CombineStates();
    Refresh();
    return speed;
}

}  // namespace fp
