/*
 * Moves the camera toward a point behind its target and turns it by a rotation built from two
 * stored values. Start captures the local rotation, and LateUpdate multiplies it by
 * rotationOffset_, which outside code sets through setRotationOffset. The target's transform and a
 * ray cast behind it decide only the position. Without a target LateUpdate leaves both untouched.
 */
#include "dialogue/integration/firstperson/SmoothCameraWithBumper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"

namespace dialogue {

void SmoothCameraWithBumper::Describe(
    engine::reflection::ClassBuilder<SmoothCameraWithBumper, engine::MonoBehaviour>& c) {
    c.field("target", &SmoothCameraWithBumper::target);
    c.field("distance", &SmoothCameraWithBumper::distance);
    c.field("height", &SmoothCameraWithBumper::height);
    c.field("damping", &SmoothCameraWithBumper::damping);
    c.field("bumperDistanceCheck", &SmoothCameraWithBumper::bumperDistanceCheck);
    c.field("bumperCameraHeight", &SmoothCameraWithBumper::bumperCameraHeight);
    c.field("bumperRayOffset", &SmoothCameraWithBumper::bumperRayOffset);
}

void SmoothCameraWithBumper::Awake() {
    // Awake runs before Start, so the local rotation Start reads is already relative to the target
    // and the camera turns along with it.
    if (GetComponent<engine::Camera>() && target) transform()->SetParent(target.get());
    rotationOffset_ = engine::Quaternion::identity;
}

void SmoothCameraWithBumper::Start() { baseRotation_ = transform()->localRotation(); }

void SmoothCameraWithBumper::LateUpdate() {
    engine::Transform* followed = target.get();
    if (!followed) return;
    const float dt = engine::Time::deltaTime();
    engine::Transform* self = transform();
    engine::Vector3 wanted = followed->TransformPoint(engine::Vector3(0.0f, height, -distance));
    engine::RaycastHit hit;
    const engine::Vector3 back = -followed->forward();
    // The ray starts at the target, so a hit on the target's own transform is not taken for a
    // wall.
    if (engine::Physics::Raycast(followed->TransformPoint(bumperRayOffset), back, hit, bumperDistanceCheck) &&
        hit.transform() != followed) {
        wanted.x = hit.point.x;
        wanted.z = hit.point.z;
        // The weight is small, so the height stays near the bumper's: with dt 1/60, damping 5, a
        // hit at 1.0, bumper height 1.0 and wanted.y 2.5, it is 2.0 + 0.083 * 0.5, about 2.04.
        wanted.y = engine::Mathf::Lerp(hit.point.y + bumperCameraHeight, wanted.y, dt * damping);
    }
    // Closes about 8% of the remaining gap in a frame of 1/60 s at damping 5, and none while dt is
    // 0.
    self->setPosition(engine::Vector3::Lerp(self->position(), wanted, dt * damping));
    // Kept from the original follow step: the look-at is worked out, then the offset's rotation
    // replaces it, so only the offset shows.
    const engine::Vector3 lookAt = followed->TransformPoint(targetLookAtOffset);
    engine::Quaternion look = engine::Quaternion::LookRotation(lookAt - self->position(), followed->up());
    if (smoothRotation) look = engine::Quaternion::Slerp(self->rotation(), look, dt * rotationDamping);
    self->setRotation(look);
    self->setLocalRotation(baseRotation_ * rotationOffset_);
}

}  // namespace dialogue
