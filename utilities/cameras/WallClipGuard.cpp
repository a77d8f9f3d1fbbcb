/*
 * Each late update measures how far behind the pivot the camera may sit, then eases it to that
 * distance. Start records the camera, its parent as pivot and the rest distance; without both
 * transforms the update does nothing. The smoothed distance and its velocity carry over between
 * frames.
 */
#include "utilities/cameras/WallClipGuard.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"

namespace utilities {

using engine::Mathf;
using engine::Transform;
using engine::Vector3;

void WallClipGuard::Describe(engine::reflection::ClassBuilder<WallClipGuard, engine::MonoBehaviour>& c) {
    using C = WallClipGuard;
    c.field("clipMoveTime", &C::clipMoveTime);
    c.field("returnTime", &C::returnTime);
    c.field("probeRadius", &C::probeRadius);
    c.field("closestDistance", &C::closestDistance);
    c.property("isProtecting", &C::isProtecting);
    c.field("ignoreTag", &C::ignoreTag);
}

// The rest distance is the full offset length, yet LateUpdate places the camera straight behind
// the pivot: (0, 3, -4) becomes (0, 0, -5).
void WallClipGuard::Start() {
    if (engine::Camera* camera = GetComponentInChildren<engine::Camera>()) {
        camera_ = camera->transform();
        pivot_ = camera->transform()->parent();
        restDistance_ = camera->transform()->localPosition().magnitude();
        currentDistance_ = restDistance_;
    }
    comparer_ = HitDistanceComparer{};
}

// The tag is read from the attached body, so its child colliders are ignored too; solid colliders
// without a body always count.
bool WallClipGuard::Counts(const engine::Collider* collider) const {
    if (!collider || collider->isTrigger()) return false;
    const engine::Rigidbody* body = collider->attachedRigidbody();
    return !body || !body->CompareTag(ignoreTag);
}

void WallClipGuard::LateUpdate() {
    Transform* camera = camera_.get();
    Transform* pivot = pivot_.get();
    if (!camera || !pivot) return;
    float targetDistance = restDistance_;
    probe_ = engine::Ray(pivot->position() + pivot->forward() * probeRadius, -pivot->forward());

    bool inside = false;
    for (const engine::Collider* c : engine::Physics::OverlapSphere(probe_.origin, probeRadius))
        if (Counts(c)) {
            inside = true;
            break;
        }
    if (inside) {
        probe_ = engine::Ray(probe_.origin + pivot->forward() * probeRadius, probe_.direction());
        hits_ = engine::Physics::RaycastAll(probe_, restDistance_ - probeRadius);
    } else {
        // Starting one radius ahead and travelling restDistance_ + probeRadius, the sphere's
        // centre ends exactly at the rest position.
        hits_ = engine::Physics::SphereCastAll(probe_, probeRadius, restDistance_ + probeRadius);
    }
    std::sort(hits_.begin(), hits_.end(), comparer_);

    bool hitSomething = false;
    float nearest = Mathf::Infinity;
    for (const engine::RaycastHit& hit : hits_) {
        if (hit.distance < nearest && Counts(hit.collider.get())) {
            nearest = hit.distance;
            // Depth behind the pivot, not hit.distance, which starts at the probe's origin. A
            // point ahead of the pivot gives a negative value, which the clamp below lifts to
            // closestDistance.
            targetDistance = -pivot->InverseTransformPoint(hit.point).z;
            hitSomething = true;
        }
    }
    isProtecting_ = hitSomething;
    if (hitSomething)
        engine::Debug::DrawRay(probe_.origin, -pivot->forward() * (targetDistance + probeRadius), engine::Color::red);

    const float time = currentDistance_ > targetDistance ? clipMoveTime : returnTime;
    currentDistance_ = Mathf::SmoothDamp(currentDistance_, targetDistance, distanceVelocity_, time, Mathf::Infinity,
                                         engine::Time::deltaTime());
    // closestDistance wins over the wall: a hit at 0.2 still leaves the camera at 0.5.
    currentDistance_ = Mathf::Clamp(currentDistance_, closestDistance, restDistance_);
    camera->setLocalPosition(Vector3(0.0f, 0.0f, -currentDistance_));
}

}  // namespace utilities
