/*
 * Five independent scripts, each of which writes only the transform of the object it sits on. The
 * free-fly camera adds input to its stored angles in Update; the other four do their work in
 * LateUpdate. The two followers and the limiter keep their own transform from Awake or Start, so
 * those must run first. The limiter also turns its start angle into two limit rotations there, and
 * each later frame is compared with them.
 */
#include "levels/characters/CameraScripts.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Time.h"
#include "levels/LevelNames.h"

namespace game {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;
namespace names = level_names;

void FreeFlyCamera::Describe(engine::reflection::ClassBuilder<FreeFlyCamera, engine::MonoBehaviour>& c) {
    c.field("lookSpeed", &FreeFlyCamera::lookSpeed);
    c.field("flySpeed", &FreeFlyCamera::flySpeed);
    c.field("yaw", &FreeFlyCamera::yaw);
    c.field("pitch", &FreeFlyCamera::pitch);
}

void FreeFlyCamera::Update() {
    yaw += engine::Input::GetAxis(names::kLookXAxis) * lookSpeed;
    pitch += engine::Input::GetAxis(names::kLookYAxis) * lookSpeed;
    // Stops the view at straight up or down instead of tipping over backwards: 85 plus a step of
    // 15 is 100, stored as 90.
    pitch = Mathf::Clamp(pitch, -90.0f, 90.0f);
    engine::Transform* t = transform();
    // Pitch is applied first and yaw then turns the result about up, so the two never add up to a
    // roll.
    t->setLocalRotation(Quaternion::AngleAxis(yaw, Vector3::up) * Quaternion::AngleAxis(pitch, Vector3::left));
    // The forward axis is read after the new rotation is set, so the step already follows this
    // frame's heading.
    t->setPosition(t->position() + t->forward() * flySpeed * engine::Input::GetAxis(names::kVerticalAxis));
    t->setPosition(t->position() + t->right() * flySpeed * engine::Input::GetAxis(names::kHorizontalAxis));
}

void FollowTransform::Describe(engine::reflection::ClassBuilder<FollowTransform, engine::MonoBehaviour>& c) {
    c.field("target", &FollowTransform::target);
    c.field("matchForward", &FollowTransform::matchForward);
    c.field("cachedTransform", &FollowTransform::cachedTransform);
}

void FollowTransform::Awake() { cachedTransform = transform(); }

void FollowTransform::LateUpdate() {
    // The target must be set by now; LookAtTarget, in contrast, skips an empty one.
    cachedTransform->setPosition(target->position());
    // Only the target's forward is taken over; its roll is dropped because up is fixed.
    if (matchForward) cachedTransform->setRotation(Quaternion::LookRotation(target->forward(), Vector3::up));
}

void LookAtTarget::Describe(engine::reflection::ClassBuilder<LookAtTarget, engine::MonoBehaviour>& c) {
    c.field("target", &LookAtTarget::target);
}

void LookAtTarget::LateUpdate() {
    if (target) transform()->LookAt(target.get());
}

void SmoothPlanarFollow::Describe(engine::reflection::ClassBuilder<SmoothPlanarFollow, engine::MonoBehaviour>& c) {
    using C = SmoothPlanarFollow;
    c.field("target", &C::target);
    c.field("smoothTime", &C::smoothTime);
    c.field("cachedTransform", &C::cachedTransform);
    c.field("velocityX", &C::velocityX);
    c.field("velocityY", &C::velocityY);
}

void SmoothPlanarFollow::Awake() { cachedTransform = transform(); }

void SmoothPlanarFollow::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    Vector3 p = cachedTransform->position();
    // SmoothDamp keeps its current speed in velocityX between frames, so x and y each need a field
    // of their own. Infinity leaves the speed uncapped.
    p.x = Mathf::SmoothDamp(p.x, target->position().x, velocityX, smoothTime, Mathf::Infinity, dt);
    cachedTransform->setPosition(p);
    p.y = Mathf::SmoothDamp(p.y, target->position().y, velocityY, smoothTime, Mathf::Infinity, dt);
    cachedTransform->setPosition(p);
}

void RotationLimiter::Describe(engine::reflection::ClassBuilder<RotationLimiter, engine::MonoBehaviour>& c) {
    using C = RotationLimiter;
    c.field("axis", &C::axis);
    c.field("minAngle", &C::minAngle);
    c.field("maxAngle", &C::maxAngle);
    c.field("cachedTransform", &C::cachedTransform);
    c.field("axisVector", &C::axisVector);
    c.field("minRotation", &C::minRotation);
    c.field("maxRotation", &C::maxRotation);
    c.field("range", &C::range);
}

Quaternion RotationLimiter::AboutAxis(float degrees) const { return Quaternion::AngleAxis(degrees, axisVector); }

void RotationLimiter::Start() {
    cachedTransform = transform();
    // The enum can hold any int, so it is checked before it indexes kAxes and the Euler angles.
    if (AxisIndex() < 0 || AxisIndex() > 2) {
        engine::Debug::LogError("RotationLimiter on '" + name() + "': axis " + std::to_string(AxisIndex()) +
                                    " is not 0 (X), 1 (Y) or 2 (Z); the limiter is switched off",
                                this);
        setEnabled(false);
        return;
    }
    static const Vector3 kAxes[] = {Vector3::right, Vector3::up, Vector3::forward};
    axisVector = kAxes[AxisIndex()];
    // Limits are relative to the start angle: a start of 30 with minAngle -20 and maxAngle 40
    // gives rotations at 10 and 70 and a range of 60.
    const Quaternion base = AboutAxis(cachedTransform->localEulerAngles()[AxisIndex()]);
    minRotation = base * AboutAxis(minAngle);
    maxRotation = base * AboutAxis(maxAngle);
    range = maxAngle - minAngle;
}

void RotationLimiter::LateUpdate() {
    Vector3 angles = cachedTransform->localEulerAngles();
    const Quaternion current = AboutAxis(angles[AxisIndex()]);
    const float dMin = Quaternion::Angle(current, minRotation);
    const float dMax = Quaternion::Angle(current, maxRotation);
    // Inside the band neither limit is further away than the band is wide. For 10 to 70, an angle
    // of 40 is 30 from both and stays; 80 is 70 from the minimum, so it is put back to 70.
    if (dMin <= range && dMax <= range) return;
    const Quaternion nearer = dMin > dMax ? maxRotation : minRotation;
    angles[AxisIndex()] = nearer.eulerAngles()[AxisIndex()];
    cachedTransform->setLocalEulerAngles(angles);
}

}  // namespace game
