/*
 * Turns input axes into motion for a set of independent components, which share no state with one
 * another. The smoothed ones keep a wanted value built from input and move the shown one a
 * fraction of the gap toward it each frame, so they ease in and never jump. Components with a
 * target ask their wait helper for it first and leave the frame untouched when it yields null. The
 * walker instead works in the physics step, where a contact flag raised by collisions decides
 * whether the next step may steer or leap.
 */
#include "utilities/cameras/OrbitCameras.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Time.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "utilities/UtilityNames.h"

namespace utilities {

using engine::Input;
using engine::KeyCode;
using engine::Mathf;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// ---------------------------------------------------------------------------------------------
// PivotOrbitCamera

void PivotOrbitCamera::Describe(engine::reflection::ClassBuilder<PivotOrbitCamera, engine::MonoBehaviour>& c) {
    using C = PivotOrbitCamera;
    c.field("initialRotation", &C::initialRotation);
    c.field("initialPivotPosition", &C::initialPivotPosition);
    c.field("follower", &C::follower);
    c.field("followSpeed", &C::followSpeed);
    c.field("rotateSpeed", &C::rotateSpeed);
    c.field("followerPosition", &C::followerPosition);
    c.field("pivot", &C::pivot);
    c.method("ResetView", &C::ResetView);
}

void PivotOrbitCamera::Start() {
    initialRotation = transform()->rotation();
    engine::GameObject* made = engine::GameObject::Create(std::string(names::kOrbitPivotObject));
    // As a child of this object, the pivot swings around it whenever Update rotates this
    // transform.
    made->transform()->SetParent(transform(), true);
    pivot = made;
    // Without a follower the pivot stays where it was made; Update then stops at the follow step.
    if (const engine::GameObject* f = follower.get())
        made->transform()->SetPositionAndRotation(f->transform()->position(), f->transform()->rotation());
    initialPivotPosition = made->transform()->position();
}

bool PivotOrbitCamera::IsDraggingOutsideUi() {
    if (!Input::GetMouseButton(0)) return false;
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return true;
    engine::PointerEventData pointer(events);
    const Vector3 mouse = Input::mousePosition();
    pointer.position = engine::Vector2(mouse.x, mouse.y);
    std::vector<engine::RaycastResult> results;
    events->RaycastAll(pointer, results);
    // Only the first result decides: a hit on another layer in front of a UI element still counts
    // as outside the UI.
    if (results.empty()) return true;
    const engine::GameObject* first = results.front().gameObject.get();
    return !first || first->layer() != kUiLayer;
}

void PivotOrbitCamera::Update() {
    Transform* p = pivot.get() ? pivot->transform() : nullptr;
    const float scroll = Input::GetAxis(names::kScrollWheel);
    // Zoom moves the pivot, not the follower, and works without a follower too. A scroll of 0.1
    // shifts it 0.6 units along its own forward axis.
    if (p && scroll != 0.0f) p->Translate(Vector3::forward * (scroll * kScrollStep), engine::Space::Self);
    engine::GameObject* f = follower.get();
    if (!f || !p) return;
    // Closes a share of the gap to the pivot each frame: at the default speed and a 0.02 s frame,
    // 3 * 0.02 * 0.2 = 1.2 percent.
    followerPosition =
        Vector3::Lerp(f->transform()->position(), p->position(), followSpeed * engine::Time::deltaTime() * 0.2f);
    f->transform()->setPosition(followerPosition);
    if (IsDraggingOutsideUi()) {
        // Yaw turns about the world's up axis and pitch about the object's own side axis, so
        // repeated drags add no roll.
        transform()->Rotate(Vector3::up * (Input::GetAxis(names::kLookX) * rotateSpeed), engine::Space::World);
        transform()->Rotate(Vector3::left * (Input::GetAxis(names::kLookY) * rotateSpeed), engine::Space::Self);
    }
}

// Rotation goes first because turning this object carries the child pivot along; the stored world
// position then puts the pivot exactly back. The follower is not moved here and eases over in
// later updates.
void PivotOrbitCamera::ResetView() {
    transform()->setRotation(initialRotation);
    if (engine::GameObject* p = pivot.get()) p->transform()->setPosition(initialPivotPosition);
}

// ---------------------------------------------------------------------------------------------
// TargetOrbiter and HeightScaledFollower

void TargetOrbiter::Describe(engine::reflection::ClassBuilder<TargetOrbiter, engine::MonoBehaviour>& c) {
    c.field("orbitSpeed", &TargetOrbiter::orbitSpeed);
    c.field("target", &TargetOrbiter::target);
}

void TargetOrbiter::Update() {
    const Transform* t = targetWait_.Follow(target, *this, "target");
    if (!t) return;
    // Degrees per second: at 7.5 a full circle takes 48 seconds.
    transform()->RotateAround(t->position(), Vector3::up, orbitSpeed * engine::Time::deltaTime());
}

void HeightScaledFollower::Describe(engine::reflection::ClassBuilder<HeightScaledFollower, engine::MonoBehaviour>& c) {
    c.field("target", &HeightScaledFollower::target);
    c.field("heightScale", &HeightScaledFollower::heightScale);
}

void HeightScaledFollower::Update() {
    const Transform* followed = targetWait_.Follow(target, *this, "target");
    if (!followed) return;
    const Vector3 t = followed->position();
    // Height scales from world zero: a target at y = 2 with a scale of 0.5 puts this object at y =
    // 1.
    transform()->setPosition(Vector3(t.x, t.y * heightScale, t.z));
}

// ---------------------------------------------------------------------------------------------
// DragOrbitCamera

void DragOrbitCamera::Describe(engine::reflection::ClassBuilder<DragOrbitCamera, engine::MonoBehaviour>& c) {
    using C = DragOrbitCamera;
    c.field("target", &C::target);
    c.field("pivotOffset", &C::pivotOffset);
    c.field("startDistance", &C::startDistance);
    c.field("farLimit", &C::farLimit);
    c.field("nearLimit", &C::nearLimit);
    c.field("yawRate", &C::yawRate);
    c.field("pitchRate", &C::pitchRate);
    c.field("minPitchDeg", &C::minPitchDeg);
    c.field("maxPitchDeg", &C::maxPitchDeg);
    c.field("zoomFactor", &C::zoomFactor);
    c.field("smoothingRate", &C::smoothingRate);
    c.field("idleRotateDelay", &C::idleRotateDelay);
    c.field("idleRotateSpeed", &C::idleRotateSpeed);
}

// Takes off one turn at most before clamping: with limits of -80 and 80, 370 becomes 10, while 95
// is simply held at 80.
float DragOrbitCamera::WrapClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return Mathf::Clamp(angle, min, max);
}

void DragOrbitCamera::Start() { Init(); }
void DragOrbitCamera::OnEnable() { Init(); }

// Runs from both OnEnable and Start, so enabling the component again restarts the orbit from the
// current pose and startDistance. A target made by the first call is found by the next, which
// makes no second one. The target must exist before orbitPosition is worked out from it.
void DragOrbitCamera::Init() {
    Transform* self = transform();
    if (!target.get()) {
        engine::GameObject* made = engine::GameObject::Create(std::string(names::kOrbitTargetObject));
        made->transform()->setPosition(self->position() + self->forward() * startDistance);
        target = made->transform();
    }
    shownDistance = wantedDistance = startDistance;
    orbitPosition = self->position();
    smoothedRotation = frameRotation = wantedRotation = self->rotation();
    // Unsigned angles: a camera yawed either way starts from the same positive angle.
    yawDeg = Vector3::Angle(Vector3::right, self->right());
    pitchDeg = Vector3::Angle(Vector3::up, self->up());
    orbitPosition = target->position() - (smoothedRotation * Vector3::forward * shownDistance + pivotOffset);
}

// One of three modes handles rotation: zoom drag, orbit drag or idle. Scroll zoom and placement
// then follow in every mode. The zoom drag leaves rotation and the idle timer alone, so placement
// reuses the last smoothedRotation.
void DragOrbitCamera::LateUpdate() {
    const Transform* centre = targetWait_.Follow(target, *this, "target");
    if (!centre) return;
    Transform* self = transform();
    if (Input::GetMouseButton(2) && Input::GetKey(KeyCode::LeftAlt) && Input::GetKey(KeyCode::LeftControl)) {
        // The change is proportional to distance, so zoom feels even near and far: with the
        // defaults, one axis unit at distance 5 gives 0.02 * 40 * 0.125 * 5 = 0.5.
        wantedDistance -= Input::GetAxis(names::kLookY) * kStep * static_cast<float>(zoomFactor) * 0.125f *
                          Mathf::Abs(wantedDistance);
    } else if (Input::GetMouseButton(0)) {
        // One axis unit is 200 * 0.02 = 4 degrees at the default rate. Yaw may grow freely; only
        // pitch is limited.
        yawDeg += Input::GetAxis(names::kLookX) * yawRate * kStep;
        pitchDeg -= Input::GetAxis(names::kLookY) * pitchRate * kStep;
        pitchDeg = WrapClampAngle(pitchDeg, static_cast<float>(minPitchDeg), static_cast<float>(maxPitchDeg));
        wantedRotation = Quaternion::Euler(pitchDeg, yawDeg, 0.0f);
        frameRotation = self->rotation();
        smoothedRotation = Quaternion::Lerp(frameRotation, wantedRotation, kStep * smoothingRate);
        self->setRotation(smoothedRotation);
        idleTime = 0.0f;
        idleRamp = 0.0f;
    } else {
        idleTime += kStep;
        // idleTime grows by kStep per frame, so a delay of 1 means about 50 frames at any frame
        // rate. A delay of zero or less turns the idle spin off.
        if (idleTime > idleRotateDelay && idleRotateDelay > 0.0f) {
            // The ramp feeds on itself: the first step adds 0.0001 and later ones grow by half a
            // percent each, reaching 1 after roughly 790 frames. Full spin is then 200 * 0.1 = 20
            // degrees a second.
            idleRamp = Mathf::Clamp(idleRamp + (idleRamp + kStep) * 0.005f, 0.0f, 1.0f);
            yawDeg += yawRate * engine::Time::deltaTime() * idleRamp * idleRotateSpeed;
        }
        pitchDeg = WrapClampAngle(pitchDeg, static_cast<float>(minPitchDeg), static_cast<float>(maxPitchDeg));
        wantedRotation = Quaternion::Euler(pitchDeg, yawDeg, 0.0f);
        frameRotation = self->rotation();
        // Twice the drag branch's share: 0.2 of the remaining turn per frame with the defaults,
        // against 0.1.
        smoothedRotation = Quaternion::Lerp(frameRotation, wantedRotation, smoothingRate * kStep * 2.0f);
        self->setRotation(smoothedRotation);
    }
    wantedDistance -=
        Input::GetAxis(names::kScrollWheel) * kStep * static_cast<float>(zoomFactor) * Mathf::Abs(wantedDistance);
    wantedDistance = Mathf::Clamp(wantedDistance, nearLimit, farLimit);
    shownDistance = Mathf::Lerp(shownDistance, wantedDistance, kStep * smoothingRate);
    // Uses the smoothed rotation and distance together, so the view axis keeps passing through the
    // target less pivotOffset. The offset is in world axes and does not turn with the camera.
    orbitPosition = centre->position() - (smoothedRotation * Vector3::forward * shownDistance + pivotOffset);
    self->setPosition(orbitPosition);
}

// ---------------------------------------------------------------------------------------------
// SmoothedMouseLook

void SmoothedMouseLook::Describe(engine::reflection::ClassBuilder<SmoothedMouseLook, engine::MonoBehaviour>& c) {
    using C = SmoothedMouseLook;
    c.field("xSensitivity", &C::xSensitivity);
    c.field("ySensitivity", &C::ySensitivity);
    c.field("xLimits", &C::xLimits);
    c.field("yLimits", &C::yLimits);
    c.field("smoothing", &C::smoothing);
    c.field("baseRotation", &C::baseRotation);
    c.field("yawAccum", &C::yawAccum);
    c.field("pitchAccum", &C::pitchAccum);
    c.field("axis", &C::axis);
}

// Wrapping lets yaw run on without end under the default limits: 359 + 3 = 362 becomes 2, the same
// heading.
float SmoothedMouseLook::WrapClampAngle(float angle, float min, float max) {
    angle = std::fmod(angle, 360.0f);
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return Mathf::Clamp(angle, min, max);
}

// The accumulated angles are offsets from this pose, so it must be taken before Update first turns
// the object.
void SmoothedMouseLook::Start() { baseRotation = transform()->localRotation(); }

void SmoothedMouseLook::Update() {
    Quaternion q;
    if (axis == 0) {
        yawAccum = WrapClampAngle(yawAccum + Input::GetAxis(names::kLookX) * xSensitivity, xLimits.x, xLimits.y);
        q = Quaternion::AngleAxis(yawAccum, Vector3::up);
    } else {
        pitchAccum = WrapClampAngle(pitchAccum + Input::GetAxis(names::kLookY) * ySensitivity, yLimits.x, yLimits.y);
        q = Quaternion::AngleAxis(-pitchAccum, Vector3::right);
    }
    Transform* self = transform();
    self->setLocalRotation(Quaternion::Lerp(self->localRotation(), baseRotation * q, smoothing * engine::Time::deltaTime()));
}

// ---------------------------------------------------------------------------------------------
// RigidbodyWalker

void RigidbodyWalker::Describe(engine::reflection::ClassBuilder<RigidbodyWalker, engine::MonoBehaviour>& c) {
    using C = RigidbodyWalker;
    c.requireComponent<engine::Rigidbody>();
    c.field("walkSpeed", &C::walkSpeed);
    c.field("runSpeed", &C::runSpeed);
    c.field("leapHeight", &C::leapHeight);
    c.field("fallAccel", &C::fallAccel);
    c.field("touching", &C::touching);
}

// Rotation is frozen so that contacts can't tip the body over, and built-in gravity is off because
// FixedUpdate applies fallAccel itself.
void RigidbodyWalker::Awake() {
    transform_ = transform();
    body_ = GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* body = body_.get()) {
        body->setFreezeRotation(true);
        body->setUseGravity(false);
    }
}

void RigidbodyWalker::FixedUpdate() {
    engine::Rigidbody& body = *body_;
    if (touching) {
        Vector3 wish(Input::GetAxis(names::kHorizontal), 0.0f, Input::GetAxis(names::kVertical));
        wish = transform_->TransformDirection(wish) * (Input::GetKey(KeyCode::LeftShift) ? runSpeed : walkSpeed);
        const Vector3 v = body.velocity();
        Vector3 change = wish - v;
        // Limits the speed gained per step on each axis: from rest, a run at 15 along one axis
        // takes two steps, 8 and then 7. Vertical speed is left to gravity and the leap.
        change.x = Mathf::Clamp(change.x, -kMaxVelocityChange, kMaxVelocityChange);
        change.z = Mathf::Clamp(change.z, -kMaxVelocityChange, kMaxVelocityChange);
        change.y = 0.0f;
        body.AddForce(change, engine::ForceMode::VelocityChange);
        // The take-off speed that peaks at leapHeight: sqrt(2 * 3.25 * 28) is about 13.5.
        if (Input::GetKeyDown(KeyCode::Space))
            body.setVelocity(Vector3(v.x, Mathf::Sqrt(2.0f * leapHeight * fallAccel), v.z));
    }
    // Scaling by mass makes bodies of any mass fall at fallAccel.
    body.AddForce(Vector3(0.0f, -fallAccel * body.mass(), 0.0f), engine::ForceMode::Force);
    // Cleared last, so only a new contact report allows steering in the next step; in the air the
    // body keeps its horizontal speed.
    touching = false;
}

void RigidbodyWalker::OnCollisionStay(const engine::Collision&) { touching = true; }

}  // namespace utilities
