/*
 * Moves objects and cameras by time, by a target or by the mouse. The followers work in
 * LateUpdate, after targets moved in Update, and do nothing without a target. The mouse rotator
 * keeps a target angle and a smoothed one, both relative to the rotation found in Start. The
 * dragger picks a body in Update and hands it to a coroutine that runs until the button is
 * released. The refocuser is a plain object whose owner calls GetFocusPoint first and
 * SetFocusPoint afterwards.
 */
#include "utilities/scene/MotionComponents.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Value.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "utilities/UtilityNames.h"
#include "utilities/input/VirtualInputManager.h"

namespace utilities {

using engine::Input;
using engine::Mathf;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// ---------------------------------------------------------------------------------------------
// SteadyMoveRotate, FixedOffsetFollower, ChaseCamera

void SteadyMoveRotate::Describe(engine::reflection::ClassBuilder<SteadyMoveRotate, engine::MonoBehaviour>& c) {
    using C = SteadyMoveRotate;
    c.field("moveSpeed", &C::moveSpeed);
    c.field("rotateSpeed", &C::rotateSpeed);
    c.field("ignoreTimeScale", &C::ignoreTimeScale);
}

// Without this starting value, the first unscaled step would cover the whole time since startup.
void SteadyMoveRotate::Start() { lastRealTime_ = engine::Time::realtimeSinceStartup(); }

void SteadyMoveRotate::Update() {
    float dt = engine::Time::deltaTime();
    if (ignoreTimeScale) {
        const float now = engine::Time::realtimeSinceStartup();
        // Real time goes on while the time scale is 0, so movement continues during a pause.
        dt = now - lastRealTime_;
        lastRealTime_ = now;
    }
    transform()->Translate(moveSpeed.value * dt, moveSpeed.space);
    transform()->Rotate(rotateSpeed.value * dt, rotateSpeed.space);
}

void FixedOffsetFollower::Describe(engine::reflection::ClassBuilder<FixedOffsetFollower, engine::MonoBehaviour>& c) {
    c.field("target", &FixedOffsetFollower::target);
    c.field("offset", &FixedOffsetFollower::offset);
}

void FixedOffsetFollower::LateUpdate() {
    // The offset is added in world space, so it does not turn with the target.
    if (const Transform* t = target.get()) transform()->setPosition(t->position() + offset);
}

void ChaseCamera::Describe(engine::reflection::ClassBuilder<ChaseCamera, engine::MonoBehaviour>& c) {
    using C = ChaseCamera;
    c.field("target", &C::target);
    c.field("distance", &C::distance);
    c.field("height", &C::height);
    c.field("rotationDamping", &C::rotationDamping);
    c.field("heightDamping", &C::heightDamping);
}

void ChaseCamera::LateUpdate() {
    const Transform* t = target.get();
    if (!t) return;
    Transform* self = transform();
    const float wantedYaw = t->eulerAngles().y;
    const float wantedHeight = t->position().y + height;
    const float dt = engine::Time::deltaTime();
    // LerpAngle takes the short way round, so 350 to 10 degrees passes through 0. With a damping
    // of 3 and a dt of 0.02, each frame closes 6 percent of the remaining gap.
    const float yaw = Mathf::LerpAngle(self->eulerAngles().y, wantedYaw, rotationDamping * dt);
    const float y = Mathf::Lerp(self->position().y, wantedHeight, heightDamping * dt);
    // Only yaw and height are eased; the distance behind the target is exact in every frame. The y
    // found here is replaced by the eased height.
    Vector3 position = t->position() - (Quaternion::Euler(0.0f, yaw, 0.0f) * Vector3::forward) * distance;
    position.y = y;
    self->setPosition(position);
    // Comes last because the view direction depends on the new position.
    self->LookAt(t);
}

// ---------------------------------------------------------------------------------------------
// LocalMouseRotator

void LocalMouseRotator::Describe(engine::reflection::ClassBuilder<LocalMouseRotator, engine::MonoBehaviour>& c) {
    using C = LocalMouseRotator;
    c.field("rotationRange", &C::rotationRange);
    c.field("rotationSpeed", &C::rotationSpeed);
    c.field("dampingTime", &C::dampingTime);
    c.field("autoZeroVerticalOnMobile", &C::autoZeroVerticalOnMobile);
    c.field("autoZeroHorizontalOnMobile", &C::autoZeroHorizontalOnMobile);
    c.field("relative", &C::relative);
}

void LocalMouseRotator::Start() { startRotation_ = transform()->localRotation(); }

void LocalMouseRotator::Update() {
    Transform* self = transform();
    self->setLocalRotation(startRotation_);
    // The range is the full span, so 70 allows 35 degrees to either side.
    const float halfPitch = rotationRange.x * 0.5f;
    const float halfYaw = rotationRange.y * 0.5f;
    Vector3& t = targetAngles_;
    Vector3& f = followAngles_;
    if (relative) {
        const float h = VirtualInputManager::GetAxis(names::kLookX);
        const float v = VirtualInputManager::GetAxis(names::kLookY);
        // Target and follower shift together, which keeps their difference and spares the
        // smoothing a full turn: 190 and 180 become -170 and -180, still 10 apart.
        if (t.y > 180.0f) {
            t.y -= 360.0f;
            f.y -= 360.0f;
        }
        if (t.x > 180.0f) {
            t.x -= 360.0f;
            f.x -= 360.0f;
        }
        if (t.y < -180.0f) {
            t.y += 360.0f;
            f.y += 360.0f;
        }
        if (t.x < -180.0f) {
            t.x += 360.0f;
            f.x += 360.0f;
        }
        // With auto-zero, the axis value -1..1 maps directly onto the range, so a released stick
        // at 0 returns to the centre. Otherwise the input adds up from frame to frame.
        t.y = autoZeroHorizontalOnMobile ? Mathf::Lerp(-halfYaw, halfYaw, h * 0.5f + 0.5f) : t.y + h * rotationSpeed;
        t.x = autoZeroVerticalOnMobile ? Mathf::Lerp(-halfPitch, halfPitch, v * 0.5f + 0.5f) : t.x + v * rotationSpeed;
        t.y = Mathf::Clamp(t.y, -halfYaw, halfYaw);
        t.x = Mathf::Clamp(t.x, -halfPitch, halfPitch);
    } else {
        const Vector3 mouse = Input::mousePosition();
        // The pointer's place on the screen sets the angle directly: the left edge gives -halfYaw
        // and the middle 0. Lerp limits positions outside the window.
        t.y = Mathf::Lerp(-halfYaw, halfYaw, mouse.x / static_cast<float>(engine::Screen::width()));
        t.x = Mathf::Lerp(-halfPitch, halfPitch, mouse.y / static_cast<float>(engine::Screen::height()));
    }
    // followVelocity_ carries the smoothing speed from one frame to the next, so it must not be
    // reset in between.
    f = Vector3::SmoothDamp(f, t, followVelocity_, dampingTime, Mathf::Infinity, engine::Time::deltaTime());
    // Built from startRotation_ each time, so the angles do not add up over frames.
    self->setLocalRotation(startRotation_ * Quaternion::Euler(-f.x, f.y, 0.0f));
}

// ---------------------------------------------------------------------------------------------
// MouseRigidbodyDragger

void MouseRigidbodyDragger::Describe(
    engine::reflection::ClassBuilder<MouseRigidbodyDragger, engine::MonoBehaviour>& c) {
    c.method("DragObject", &MouseRigidbodyDragger::DragObject);
    c.method("FindCamera", &MouseRigidbodyDragger::FindCamera);
}

engine::Camera* MouseRigidbodyDragger::FindCamera() const {
    // A camera on this object takes precedence over the main camera.
    if (engine::Camera* own = GetComponent<engine::Camera>()) return own;
    return engine::Camera::main();
}

void MouseRigidbodyDragger::Update() {
    if (!Input::GetMouseButtonDown(0)) return;
    const engine::Camera* camera = FindCamera();
    if (!camera) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit, kReach,
                                  engine::Physics::DefaultRaycastLayers))
        return;
    engine::Rigidbody* body = hit.rigidbody();
    // A kinematic body does not react to forces, so the spring could not pull it.
    if (!body || body->isKinematic()) return;
    // The holder is created on the first drag and used again later, or rebuilt if it was
    // destroyed. It is kinematic so that the spring moves the body and not the holder.
    if (!joint_.get()) {
        engine::GameObject* holder = engine::GameObject::Create(std::string(names::kDragJointObject));
        holder->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
        joint_ = holder->AddComponent<engine::SpringJoint>();
    }
    engine::SpringJoint& joint = *joint_;
    // Placed at the hit point before the body is connected, so that the spring takes hold where
    // the user clicked.
    joint.transform()->setPosition(hit.point);
    joint.setAnchor(Vector3::zero);
    joint.setSpring(kSpring);
    joint.setDamper(kDamper);
    joint.setMaxDistance(kMaxDistance);
    joint.setConnectedBody(body);
    // The hit distance is boxed because the coroutine is started by name, which relies on its
    // registration in Describe.
    StartCoroutine("DragObject", engine::reflection::Value(hit.distance));
}

engine::IEnumerator MouseRigidbodyDragger::DragObject(float distance) {
    engine::Ref<engine::Rigidbody> body = joint_.get() ? joint_->connectedBody() : nullptr;
    if (!body) co_return;
    // Kept for the release, since the drag values are raised while the body is held.
    const float oldDrag = body->drag();
    const float oldAngularDrag = body->angularDrag();
    body->setDrag(kDragWhileHeld);
    body->setAngularDrag(kAngularDragWhileHeld);
    engine::Ref<engine::Camera> camera = FindCamera();
    while (Input::GetMouseButton(0)) {
        // Both are fetched again each frame, because either may be destroyed while the coroutine
        // waits.
        engine::SpringJoint* joint = joint_.get();
        const engine::Camera* cam = camera.get();
        if (!joint || !cam) break;
        // The distance along the ray stays that of the click, so the holder keeps its depth while
        // following the pointer.
        joint->transform()->setPosition(cam->ScreenPointToRay(Input::mousePosition()).GetPoint(distance));
        co_await nullptr;
    }
    engine::SpringJoint* joint = joint_.get();
    // The body may be gone by now, in which case there is nothing to restore.
    if (joint && joint->connectedBody()) {
        joint->connectedBody()->setDrag(oldDrag);
        joint->connectedBody()->setAngularDrag(oldAngularDrag);
        // Disconnected last, because the two lines above reach the body through the joint.
        joint->setConnectedBody(nullptr);
    }
}

// ---------------------------------------------------------------------------------------------
// CameraRefocuser

CameraRefocuser::CameraRefocuser(engine::Camera* camera, Transform* parent, Vector3 cameraOffset)
    : camera_(camera), parent_(parent), cameraOffset_(cameraOffset) {}

void CameraRefocuser::ChangeCamera(engine::Camera* camera) { camera_ = camera; }
void CameraRefocuser::ChangeParent(Transform* parent) { parent_ = parent; }

void CameraRefocuser::GetFocusPoint() {
    const Transform* parent = parent_.get();
    engine::RaycastHit hit;
    // The offset is added in world space and not turned with the parent. A miss or a missing
    // parent clears refocus_, so an older lookAt_ is not used.
    if (parent && engine::Physics::Raycast(parent->position() + cameraOffset_, parent->forward(), hit, kReach)) {
        lookAt_ = hit.point;
        refocus_ = true;
    } else {
        refocus_ = false;
    }
}

void CameraRefocuser::SetFocusPoint() {
    // Leaves the camera alone unless the latest GetFocusPoint hit something.
    if (!refocus_) return;
    if (engine::Camera* camera = camera_.get()) camera->transform()->LookAt(lookAt_);
}

}  // namespace utilities
