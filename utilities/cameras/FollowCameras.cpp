/*
 * Moves and turns cameras after a target. FixedUpdate, LateUpdate and ManualUpdate all go through
 * Step, which calls FollowTarget only for the entry point that matches updateMode, so a camera
 * follows at one point of the frame. The derived cameras differ mainly in FollowTarget: they trail
 * the target, turn towards it, or fit the field of view to it. Smoothing velocities and angles are
 * kept in members from step to step, and HandHeldCamera reads the velocity that LookAtCamera has
 * just updated.
 */
#include "utilities/cameras/FollowCameras.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/runtime/Time.h"
#include "utilities/UtilityNames.h"
#include "utilities/input/VirtualInputManager.h"

namespace utilities {

using engine::Mathf;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// ---------------------------------------------------------------------------------------------
// FollowCameraBase

void FollowCameraBase::Describe(engine::reflection::ClassBuilder<FollowCameraBase, engine::MonoBehaviour>& c) {
    using C = FollowCameraBase;
    c.field("target", &C::target);
    c.field("findPlayerByTag", &C::findPlayerByTag);
    c.field("updateMode", &C::updateMode);
    c.method("ManualUpdate", &C::ManualUpdate);
    c.method("SetTarget", &C::SetTarget);
    c.property("Target", &C::Target);
}

void FollowCameraBase::Start() {
    // The player is looked up first, so that the body fetched next belongs to the target found
    // here.
    if (findPlayerByTag) FindPlayer();
    if (Transform* t = target.get()) targetBody_ = t->GetComponent<engine::Rigidbody>();
}

void FollowCameraBase::FindPlayer() {
    if (engine::GameObject* player = engine::GameObject::FindWithTag(names::kPlayerTag))
        SetTarget(player->transform());
}

void FollowCameraBase::SetTarget(Transform* newTarget) { target = newTarget; }

void FollowCameraBase::Step(FollowUpdateMode mode) {
    const Transform* t = target.get();
    // A target that is gone or inactive is looked up again before following. This runs from each
    // of the three entry points, even those that do not match updateMode. If no tagged player is
    // found, the old target stays.
    if (findPlayerByTag && (!t || !t->gameObject()->activeSelf())) FindPlayer();
    if (updateMode == mode) FollowTarget(engine::Time::deltaTime());
}

void FollowCameraBase::FixedUpdate() { Step(FollowUpdateMode::FixedStep); }
void FollowCameraBase::LateUpdate() { Step(FollowUpdateMode::AfterUpdate); }
void FollowCameraBase::ManualUpdate() { Step(FollowUpdateMode::ManualStep); }

// ---------------------------------------------------------------------------------------------
// CameraPivotRig

void CameraPivotRig::Describe(engine::reflection::ClassBuilder<CameraPivotRig, FollowCameraBase>&) {}

// Expects the camera below a pivot object: the camera's parent becomes the pivot. Without a camera
// in the children both references stay unset, so users of pivot_ have to check it.
void CameraPivotRig::Awake() {
    if (engine::Camera* camera = GetComponentInChildren<engine::Camera>()) {
        camera_ = camera->transform();
        pivot_ = camera->transform()->parent();
    }
}

// ---------------------------------------------------------------------------------------------
// AutoFollowCamera

void AutoFollowCamera::Describe(engine::reflection::ClassBuilder<AutoFollowCamera, CameraPivotRig>& c) {
    using C = AutoFollowCamera;
    c.field("followSpeed", &C::followSpeed);
    c.field("turnRate", &C::turnRate);
    c.field("rollRate", &C::rollRate);
    c.field("alignToVelocity", &C::alignToVelocity);
    c.field("keepTargetTilt", &C::keepTargetTilt);
    c.field("spinLimit", &C::spinLimit);
    c.field("minVelocityForHeading", &C::minVelocityForHeading);
    c.field("turnSmoothTime", &C::turnSmoothTime);
}

// Tells how much of the turn rate to keep while the target spins, falling from 1 at three quarters
// of the limit to 0 at the limit. With a limit of 90 degrees per second, 67.5 gives 1, 78.75 gives
// 0.5 and 90 gives 0.
float AutoFollowCamera::SpinTurnAmount(float limit, float spinSpeed) {
    return Mathf::InverseLerp(limit, limit * 0.75f, spinSpeed);
}

void AutoFollowCamera::FollowTarget(float dt) {
    Transform* t = target.get();
    // The spin speed below is divided by dt, so a step of no length is skipped. Written this way
    // the test turns away a NaN as well.
    if (!t || !(dt > 0.0f)) return;
    Transform* self = transform();
    Vector3 forward = t->forward();
    Vector3 up = t->up();
    if (alignToVelocity && engine::Application::isPlaying()) {
        // Without a body the target reads as standing still.
        const engine::Rigidbody* body = targetBody_.get();
        // Below the minimum speed the direction of travel means little, so the heading falls back
        // to the target's own forward.
        if (body && body->velocity().magnitude() > minVelocityForHeading) forward = body->velocity().normalized();
        up = Vector3::up;
        turnAmount_ = Mathf::SmoothDamp(turnAmount_, 1.0f, turnVelocity_, turnSmoothTime, Mathf::Infinity, dt);
    } else {
        // The heading on the ground plane, in degrees from the z axis. DeltaAngle measures across
        // the wrap: from 179 to -179 is 2 degrees, which at a dt of 0.02 is 100 degrees per
        // second.
        const float flatAngle = Mathf::Atan2(forward.x, forward.z) * Mathf::Rad2Deg;
        if (spinLimit > 0.0f) {
            const float spinSpeed = Mathf::Abs(Mathf::DeltaAngle(lastFlatAngle_, flatAngle)) / dt;
            desiredTurn_ = SpinTurnAmount(spinLimit, spinSpeed);
            // The camera lets go of a spinning target quickly and picks up its turning again
            // slowly. Outside play mode the amount is set at once, with no smoothing.
            const float time = turnAmount_ > desiredTurn_ ? 0.1f : 1.0f;
            if (engine::Application::isPlaying())
                turnAmount_ = Mathf::SmoothDamp(turnAmount_, desiredTurn_, turnVelocity_, time, Mathf::Infinity, dt);
            else
                turnAmount_ = desiredTurn_;
        } else {
            desiredTurn_ = 1.0f;
            turnAmount_ = 1.0f;
        }
        // Stored on each pass through this branch, with or without a spin limit, so that the next
        // step compares against the latest heading.
        lastFlatAngle_ = flatAngle;
    }
    // Covers a share of the remaining gap each step: a dt of 0.02 and a followSpeed of 5 close a
    // tenth of it.
    self->setPosition(Vector3::Lerp(self->position(), t->position(), dt * followSpeed));
    if (!keepTargetTilt) {
        forward.y = 0.0f;
        // A target pointing straight up or down has no heading left once it is flattened. The
        // camera's own forward stands in, as LookRotation needs a direction of some length.
        if (forward.sqrMagnitude() < Mathf::Epsilon) forward = self->forward();
    }
    // Uses the up vector left by the previous step; the one computed on the next line takes effect
    // a step later.
    const Quaternion wanted = Quaternion::LookRotation(forward, rollUp_);
    rollUp_ = rollRate > 0.0f ? Vector3::Slerp(rollUp_, up, rollRate * dt) : Vector3::up;
    // turnAmount_ scales the turn rate, so at 0 the camera keeps its rotation while its position
    // still follows.
    self->setRotation(Quaternion::Lerp(self->rotation(), wanted, turnRate * turnAmount_ * dt));
}

// ---------------------------------------------------------------------------------------------
// FreeLookCamera

void FreeLookCamera::Describe(engine::reflection::ClassBuilder<FreeLookCamera, CameraPivotRig>& c) {
    using C = FreeLookCamera;
    c.field("followSpeed", &C::followSpeed);
    c.field("turnSpeed", &C::turnSpeed);
    c.field("turnSmoothing", &C::turnSmoothing);
    c.field("maxPitchDown", &C::maxPitchDown);
    c.field("maxPitchUp", &C::maxPitchUp);
    c.field("lockCursor", &C::lockCursor);
    c.field("autoReturnPitch", &C::autoReturnPitch);
}

void FreeLookCamera::Awake() {
    // The base Awake has to run first, since it finds the pivot whose angles are read below.
    CameraPivotRig::Awake();
    engine::Cursor::setLockState(lockCursor ? engine::CursorLockMode::Locked : engine::CursorLockMode::None);
    engine::Cursor::setVisible(!lockCursor);
    if (const Transform* pivot = pivot_.get()) {
        pivotEulers_ = pivot->eulerAngles();
        pivotTargetRotation_ = pivot->localRotation();
    }
    rigTargetRotation_ = transform()->localRotation();
}

void FreeLookCamera::Update() {
    RotationStep();
    // Letting go of the left mouse button captures the cursor again after it has been released,
    // for instance to reach another window.
    if (lockCursor && engine::Input::GetMouseButtonUp(0)) {
        engine::Cursor::setLockState(engine::CursorLockMode::Locked);
        engine::Cursor::setVisible(false);
    }
}

// Frees the cursor whatever lockCursor says, so it is not left hidden and locked when the camera
// is switched off.
void FreeLookCamera::OnDisable() {
    engine::Cursor::setLockState(engine::CursorLockMode::None);
    engine::Cursor::setVisible(true);
}

void FreeLookCamera::RotationStep() {
    // While the game is paused, mouse movement must not turn the view.
    if (engine::Time::timeScale() < Mathf::Epsilon) return;
    const float x = VirtualInputManager::GetAxis(names::kLookX);
    const float y = VirtualInputManager::GetAxis(names::kLookY);
    lookAngle_ += x * turnSpeed;
    rigTargetRotation_ = Quaternion::Euler(0.0f, lookAngle_, 0.0f);
    if (autoReturnPitch) {
        // Here the axis value sets the pitch directly instead of adding to it, so the view levels
        // out when the input returns to 0. Negative angles look up: with maxPitchUp at 45, an
        // input of 0.5 gives -22.5.
        pitchAngle_ = y > 0.0f ? Mathf::Lerp(0.0f, -maxPitchUp, y) : Mathf::Lerp(0.0f, maxPitchDown, -y);
    } else {
        pitchAngle_ -= y * turnSpeed;
        // The limits are given as positive amounts, so the upward one is negated to form the lower
        // bound.
        pitchAngle_ = Mathf::Clamp(pitchAngle_, -maxPitchUp, maxPitchDown);
    }
    // Yaw goes to the rig and pitch to the pivot below it, so that looking up or down does not
    // tilt the axis the rig turns about. The pivot keeps the other two angles it had in Awake.
    pivotTargetRotation_ = Quaternion::Euler(pitchAngle_, pivotEulers_.y, pivotEulers_.z);
    Transform* pivot = pivot_.get();
    Transform* self = transform();
    if (turnSmoothing > 0.0f) {
        const float t = turnSmoothing * engine::Time::deltaTime();
        if (pivot) pivot->setLocalRotation(Quaternion::Slerp(pivot->localRotation(), pivotTargetRotation_, t));
        self->setLocalRotation(Quaternion::Slerp(self->localRotation(), rigTargetRotation_, t));
    } else {
        if (pivot) pivot->setLocalRotation(pivotTargetRotation_);
        self->setLocalRotation(rigTargetRotation_);
    }
}

// Only the position is followed here; the rotation comes from the input in RotationStep.
void FreeLookCamera::FollowTarget(float dt) {
    const Transform* t = target.get();
    if (!t) return;
    Transform* self = transform();
    self->setPosition(Vector3::Lerp(self->position(), t->position(), dt * followSpeed));
}

// ---------------------------------------------------------------------------------------------
// LookAtCamera and HandHeldCamera

void LookAtCamera::Describe(engine::reflection::ClassBuilder<LookAtCamera, FollowCameraBase>& c) {
    using C = LookAtCamera;
    c.field("rotationRange", &C::rotationRange);
    c.field("followTime", &C::followTime);
}

void LookAtCamera::Start() {
    FollowCameraBase::Start();
    // The rest pose from which FollowTarget measures its angles and limits.
    startRotation_ = transform()->localRotation();
}

void LookAtCamera::FollowTarget(float dt) {
    const Transform* t = target.get();
    if (!t) return;
    Transform* self = transform();
    // Back to the rest pose first, so that the angle to the target is measured from there and not
    // from last step's smoothed rotation.
    self->setLocalRotation(startRotation_);
    Vector3 local = self->InverseTransformPoint(t->position());
    // rotationRange holds full ranges, with x for pitch and y for yaw. A y of 60 allows 30 degrees
    // to either side.
    const float yaw = Mathf::Clamp(Mathf::Atan2(local.x, local.z) * Mathf::Rad2Deg, -rotationRange.y * 0.5f,
                                   rotationRange.y * 0.5f);
    // The yaw is applied for a moment so that the pitch is then measured with the camera already
    // facing the target's side. The rotation at the end of the method replaces it.
    self->setLocalRotation(startRotation_ * Quaternion::Euler(0.0f, yaw, 0.0f));
    local = self->InverseTransformPoint(t->position());
    const float pitch = Mathf::Clamp(Mathf::Atan2(local.y, local.z) * Mathf::Rad2Deg, -rotationRange.x * 0.5f,
                                     rotationRange.x * 0.5f);
    // DeltaAngle places the wanted angle on the short way round from the current one. From 170
    // towards -170 it gives 190, so the damping moves 20 degrees and not 340.
    const Vector3 wanted(followAngles_.x + Mathf::DeltaAngle(followAngles_.x, pitch),
                         followAngles_.y + Mathf::DeltaAngle(followAngles_.y, yaw), 0.0f);
    followAngles_ = Vector3::SmoothDamp(followAngles_, wanted, followVelocity_, followTime, Mathf::Infinity, dt);
    // A positive followAngles_.x means the target is higher, while a positive rotation about x
    // looks down, hence the minus sign.
    self->setLocalRotation(startRotation_ * Quaternion::Euler(-followAngles_.x, followAngles_.y, 0.0f));
}

void HandHeldCamera::Describe(engine::reflection::ClassBuilder<HandHeldCamera, LookAtCamera>& c) {
    using C = HandHeldCamera;
    c.field("swaySpeed", &C::swaySpeed);
    c.field("baseSway", &C::baseSway);
    c.field("trackingSway", &C::trackingSway);
    c.field("trackingBias", &C::trackingBias);
}

void HandHeldCamera::FollowTarget(float dt) {
    if (!target.get()) return;
    // Sets the rotation afresh from the rest pose, so the sway added below does not pile up over
    // the steps. It also updates followVelocity_, which the tracking sway needs.
    LookAtCamera::FollowTarget(dt);
    const float t = engine::Time::time() * swaySpeed;
    // Perlin noise runs from about 0 to 1, so taking off a half centres the sway. The offset of
    // 100 on the next line reads another stretch of the noise, so the two axes do not move
    // together.
    const float nx = Mathf::PerlinNoise(0.0f, t) - 0.5f;
    const float ny = Mathf::PerlinNoise(0.0f, t + 100.0f) - 0.5f;
    // The base sway is there even at rest, and the tracking part grows with the speed of the turn.
    // With nx 0.2, baseSway 0.5, trackingSway 0.5, no bias and a velocity of 10, x is 0.1 - 1 =
    // -0.9.
    const float x = nx * baseSway - (nx + trackingBias) * (trackingSway * followVelocity_.x);
    const float y = ny * baseSway + (ny + trackingBias) * (trackingSway * followVelocity_.y);
    transform()->Rotate(Vector3(x, y, 0.0f), engine::Space::Self);
}

// ---------------------------------------------------------------------------------------------
// FovToTarget

void FovToTarget::Describe(engine::reflection::ClassBuilder<FovToTarget, FollowCameraBase>& c) {
    using C = FovToTarget;
    c.field("fovSmoothTime", &C::fovSmoothTime);
    c.field("zoomMultiplier", &C::zoomMultiplier);
}

// Returns the largest half-extent of the box around the target's renderers, or 0 for a null root
// or one with nothing to measure.
float FovToTarget::MeasureTargetSize(const Transform* root) {
    if (!root) return 0.0f;
    bool any = false;
    engine::Bounds merged;
    for (const engine::Renderer* r : root->GetComponentsInChildren<engine::Renderer>()) {
        // Particles and trails can spread far beyond the object and would make it count as larger
        // than it is.
        if (dynamic_cast<const engine::ParticleSystemRenderer*>(r) || dynamic_cast<const engine::TrailRenderer*>(r))
            continue;
        // The first renderer's box replaces the default one, which would otherwise be merged in as
        // if it were part of the target.
        if (!any) {
            merged = r->bounds();
            any = true;
        } else {
            merged.Encapsulate(r->bounds());
        }
    }
    if (!any) return 0.0f;
    return Mathf::Max({merged.extents.x, merged.extents.y, merged.extents.z});
}

void FovToTarget::Start() {
    FollowCameraBase::Start();
    // A target assigned through the field has not passed through SetTarget, so its size is
    // measured here.
    if (const Transform* t = target.get()) size_ = MeasureTargetSize(t);
    camera_ = GetComponentInChildren<engine::Camera>();
}

void FovToTarget::SetTarget(Transform* newTarget) {
    target = newTarget;
    // The size is measured once per target, not per step, so later changes in its shape or scale
    // do not alter the view.
    size_ = MeasureTargetSize(newTarget);
}

void FovToTarget::FollowTarget(float dt) {
    const Transform* t = target.get();
    engine::Camera* camera = camera_.get();
    if (!t || !camera) return;
    const float distance = (t->position() - camera->transform()->position()).magnitude();
    // A target of no size, or one at the camera, would take the view to 0 or past a half turn.
    const float required = Mathf::Clamp(Mathf::Atan2(size_, distance) * Mathf::Rad2Deg * zoomMultiplier,
                                        kMinFieldOfView, kMaxFieldOfView);
    // Eases towards the angle the target fills. A size of 2 at a distance of 10 is about 11.3
    // degrees, and a zoomMultiplier of 2 makes that about 22.6, before the limits apply.
    camera->setFieldOfView(
        Mathf::SmoothDamp(camera->fieldOfView(), required, fovVelocity_, fovSmoothTime, Mathf::Infinity, dt));
}

}  // namespace utilities
