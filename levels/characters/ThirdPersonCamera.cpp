/*
 * Keeps a camera behind and above the character by easing its yaw and height separately and then
 * aiming it. Awake finds the camera, measures the character and snaps the camera into place. After
 * that LateUpdate runs Follow each frame, which places the camera and calls AimAtTarget.
 * SnapBehind reuses Follow with near-instant smoothing times. The velocities, targetHeight and
 * snapping carry over between frames, and Follow does nothing without a ThirdPersonController.
 */
#include "levels/characters/ThirdPersonCamera.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "levels/LevelNames.h"

namespace game {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;
namespace names = level_names;

void ThirdPersonCamera::Describe(engine::reflection::ClassBuilder<ThirdPersonCamera, engine::MonoBehaviour>& c) {
    using C = ThirdPersonCamera;
    c.field("cameraTransform", &C::cameraTransform);
    c.field("target", &C::target);
    c.field("distance", &C::distance);
    c.field("height", &C::height);
    c.field("yawSmoothTime", &C::yawSmoothTime);
    c.field("yawMaxSpeed", &C::yawMaxSpeed);
    c.field("heightSmoothTime", &C::heightSmoothTime);
    c.field("snapSmoothTime", &C::snapSmoothTime);
    c.field("snapMaxSpeed", &C::snapMaxSpeed);
    c.field("headScreenLimit", &C::headScreenLimit);
    c.field("cameraLockTimeout", &C::cameraLockTimeout);
    c.field("headOffset", &C::headOffset);
    c.field("centerOffset", &C::centerOffset);
    c.field("heightVelocity", &C::heightVelocity);
    c.field("angleVelocity", &C::angleVelocity);
    c.field("snapping", &C::snapping);
    c.field("targetController", &C::targetController);
    c.field("targetHeight", &C::targetHeight);
    c.method("DrawDebugLine", &C::DrawDebugLine);
    c.method("AngleDistance", &C::AngleDistance);
    c.method("ApplyFollow", &C::ApplyFollow);
    c.method("SnapBehind", &C::SnapBehind);
    c.method("AimAtTarget", &C::AimAtTarget);
    c.method("GetCenterOffset", &C::GetCenterOffset);
}

void ThirdPersonCamera::Awake() {
    if (!cameraTransform)
        if (engine::Camera* main = engine::Camera::main()) cameraTransform = main->transform();
    const bool hasCamera = static_cast<bool>(cameraTransform);
    if (!hasCamera) {
        engine::Debug::Log("ThirdPersonCamera: assign a camera to follow the character with", this);
        setEnabled(false);
    }
    // Whatever was set as the target is replaced by this object's own transform.
    target = transform();
    targetController = GetComponent<ThirdPersonController>();
    if (targetController) {
        const engine::Bounds bounds = GetComponent<engine::CharacterController>()->bounds();
        const Vector3 position = target->position();
        // The offsets are measured once from the collider's bounds, so a later change of its size
        // is not followed. The head offset is the centre raised to the top of the bounds.
        centerOffset = bounds.center - position;
        headOffset = centerOffset;
        headOffset.y = bounds.max().y - position.y;
    } else {
        engine::Debug::Log("ThirdPersonCamera: the target needs a ThirdPersonController", this);
    }
    // Must come last, because Follow needs the target, its controller and the offsets.
    if (hasCamera) SnapBehind();
}

void ThirdPersonCamera::DrawDebugLine() {
    const Vector3 from = target->position();
    engine::Debug::DrawLine(from, from + headOffset);
}

float ThirdPersonCamera::AngleDistance(float a, float b) {
    return Mathf::Abs(Mathf::Repeat(a, 360.0f) - Mathf::Repeat(b, 360.0f));
}

void ThirdPersonCamera::LateUpdate() { ApplyFollow(); }

void ThirdPersonCamera::ApplyFollow() { Follow(engine::Time::deltaTime()); }

void ThirdPersonCamera::Follow(float dt) {
    if (!targetController) return;
    const ThirdPersonController& follow = *targetController;
    engine::Transform& camera = *cameraTransform;
    const Vector3 centre = target->position() + centerOffset;

    const float characterYaw = target->eulerAngles().y;
    float yaw = camera.eulerAngles().y;
    float goal = characterYaw;
    if (engine::Input::GetButton(names::kCameraSnapButton)) snapping = true;
    if (snapping) {
        // The flag is cleared before the smoothing, which still uses the snap settings in this
        // frame; normal following starts with the next.
        if (AngleDistance(yaw, characterYaw) < 3.0f) snapping = false;
        yaw = Mathf::SmoothDampAngle(yaw, goal, angleVelocity, snapSmoothTime, snapMaxSpeed, dt);
    } else {
        // While the lock timer is below the timeout the goal is the camera's own yaw, so the
        // camera does not swing round.
        if (follow.GetCameraLockTimer() < cameraLockTimeout) goal = yaw;
        // Keeps the camera from swinging round when the character backs toward it: with the camera
        // at 0 and the character at 180, the goal becomes 360, which is where the camera already
        // is.
        if (AngleDistance(yaw, goal) > 160.0f && follow.IsMovingBackwards()) goal += 180.0f;
        yaw = Mathf::SmoothDampAngle(yaw, goal, angleVelocity, yawSmoothTime, yawMaxSpeed, dt);
    }

    // During a low jump the goal only moves down; a jump more than 5 higher is followed up.
    const float h = centre.y + height;
    if (follow.IsJumping()) {
        // With targetHeight at 3, an h of 4 leaves it at 3, while 8.5 exceeds it by more than 5
        // and becomes the new goal.
        if (h < targetHeight || h - 5.0f > targetHeight) targetHeight = h;
    } else {
        targetHeight = h;
    }
    const float y = Mathf::SmoothDamp(camera.position().y, targetHeight, heightVelocity, heightSmoothTime,
                                      Mathf::Infinity, dt);

    Vector3 position = centre + Quaternion::Euler(0.0f, yaw, 0.0f) * Vector3::back * distance;
    // The height comes from its own smoothing. Sideways the camera sits exactly at distance from
    // the centre, with only the yaw eased.
    position.y = y;
    camera.setPosition(position);
    // Aiming reads the camera's position, so it has to follow the move.
    AimAtTarget(centre);
}

void ThirdPersonCamera::SnapBehind() {
    // Follow reads its smoothing from these fields, so they are swapped for one call and must be
    // put back, or later frames would keep jumping instead of easing.
    const float keptHeightTime = heightSmoothTime, keptSnapTime = snapSmoothTime, keptSnapSpeed = snapMaxSpeed;
    snapMaxSpeed = 10000.0f;
    heightSmoothTime = snapSmoothTime = 0.001f;
    snapping = true;
    // Before the first frame the time delta is 0 and the smoothing would not move the camera.
    Follow(Mathf::Max(engine::Time::deltaTime(), engine::Time::fixedDeltaTime()));
    heightSmoothTime = keptHeightTime;
    snapSmoothTime = keptSnapTime;
    snapMaxSpeed = keptSnapSpeed;
}

void ThirdPersonCamera::AimAtTarget(Vector3 centre) {
    engine::Transform& camera = *cameraTransform;
    const Vector3 o = centre - camera.position();
    // Only the horizontal direction is used here. The pitch comes from distance and height alone
    // (equal values look down 45 degrees), so the lag in height during a jump does not tilt the
    // view.
    const Quaternion base = Quaternion::LookRotation(Vector3(o.x, 0.0f, o.z));
    camera.setRotation(base * Quaternion::LookRotation(Vector3::forward * distance + Vector3::down * height));

    const engine::Ref<engine::Camera> view(camera.GetComponent<engine::Camera>());
    // The rays depend on the rotation just set, so they cannot be taken earlier.
    const engine::Ray centreRay = view->ViewportPointToRay(Vector3(0.5f, 0.5f, 1.0f));
    const engine::Ray limitRay = view->ViewportPointToRay(Vector3(0.5f, headScreenLimit, 1.0f));
    const Vector3 pc = centreRay.GetPoint(distance);
    const Vector3 pt = limitRay.GetPoint(distance);
    const float a = Vector3::Angle(centreRay.direction(), limitRay.direction());
    const float level = pc.y - pt.y;
    // The two points are level when headScreenLimit is 0.5, for example, and the division below
    // would fail.
    if (Mathf::Abs(level) < 1e-6f) return;
    // Estimates in proportion how many degrees the centre lies from the middle ray. With a = 20,
    // pc.y = 5, pt.y = 7 and the centre at 8, e is 20 / -2 * -3 = 30, so the camera tilts up by
    // the 10 beyond the limit. With the centre at 6, e is 10 and the view stays.
    const float e = a / level * (pc.y - centre.y);
    if (e < a) return;
    camera.setRotation(camera.rotation() * Quaternion::Euler(-(e - a), 0.0f, 0.0f));
}

Vector3 ThirdPersonCamera::GetCenterOffset() { return centerOffset; }

}  // namespace game
