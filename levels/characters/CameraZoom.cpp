/*
 * Each LateUpdate works out a wanted zoom, shortens the way to the camera if a line from origin
 * hits something, and moves currentZoom toward the result. Zoom is a signed distance along the
 * camera's forward from the position stored in Start, so a larger value lies further forward. The
 * transform needs a parent, since offsets are converted through it.
 */
#include "levels/characters/CameraZoom.h"

#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Time.h"

namespace game {

using engine::Mathf;
using engine::Vector3;

void CameraZoom::Describe(engine::reflection::ClassBuilder<CameraZoom, engine::MonoBehaviour>& c) {
    using C = CameraZoom;
    c.field("origin", &C::origin);
    c.field("zoom", &C::zoom);
    c.field("zoomMin", &C::zoomMin);
    c.field("zoomMax", &C::zoomMax);
    c.field("seekTime", &C::seekTime);
    c.field("smoothZoomIn", &C::smoothZoomIn);
    c.field("defaultLocalPosition", &C::defaultLocalPosition);
    c.field("cachedTransform", &C::cachedTransform);
    c.field("currentZoom", &C::currentZoom);
    c.field("targetZoom", &C::targetZoom);
    c.field("zoomVelocity", &C::zoomVelocity);
}

void CameraZoom::Start() {
    cachedTransform = transform();
    defaultLocalPosition = cachedTransform->localPosition();
    currentZoom = zoom;
}

void CameraZoom::LateUpdate() {
    zoom = Mathf::Clamp(zoom, zoomMin, zoomMax);
    const engine::Ref<engine::Transform> parent(cachedTransform->parent());
    const Vector3 forward = cachedTransform->forward();
    const Vector3 wanted = parent->TransformPoint(defaultLocalPosition + parent->InverseTransformDirection(forward * zoom));

    engine::RaycastHit hit;
    // With the stored position 10 units behind origin and a wall 6 behind it, one unit forward of
    // the hit is 5 behind, so targetZoom becomes 5.
    if (engine::Physics::Linecast(origin->position(), wanted, hit, kObstacleMask))
        targetZoom = Vector3::Distance(hit.point + forward, parent->TransformPoint(defaultLocalPosition));
    else
        targetZoom = zoom;
    targetZoom = Mathf::Clamp(targetZoom, zoomMin, zoomMax);

    // A larger target means moving forward, past an obstacle, so it is taken without easing unless
    // smoothZoomIn is set.
    if (!smoothZoomIn && targetZoom > currentZoom)
        currentZoom = targetZoom;
    else
        currentZoom = Mathf::SmoothDamp(currentZoom, targetZoom, zoomVelocity, seekTime, Mathf::Infinity,
                                        engine::Time::deltaTime());
    cachedTransform->setLocalPosition(defaultLocalPosition + parent->InverseTransformDirection(forward * currentZoom));
}

}  // namespace game
