/*
 * Extracts six inward-facing frustum planes from a view-projection matrix and tests boxes against
 * them.
 */
#include "engine/render/GeometryUtility.h"

#include <cmath>

#include "engine/render/Camera.h"

namespace engine {
namespace {

// Scales the row to a unit normal so distances come out in world units: (0, 0, 2, 6) gives normal
// (0, 0, 1) and distance 3. A zero normal leaves the plane at its defaults.
Plane fromRow(Vector4 r) {
    const Vector3 n(r.x, r.y, r.z);
    const float length = n.magnitude();
    Plane p;
    if (length > 0.0f) {
        p.normal = n / length;
        p.distance = r.w / length;
    }
    return p;
}

}  // namespace

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Camera* camera) {
    // Uses the camera's actual projection, not cullingMatrix, so an oblique near plane counts
    // here.
    return CalculateFrustumPlanes(camera->projectionMatrix() * camera->worldToCameraMatrix());
}

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m) {
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    // A point is inside when -w <= x <= w in clip space, so w + x >= 0 is row 3 plus row 0. Order:
    // left, right, bottom, top, near, far.
    return {fromRow(r3 + r0), fromRow(r3 - r0), fromRow(r3 + r1), fromRow(r3 - r1), fromRow(r3 + r2), fromRow(r3 - r2)};
}

bool GeometryUtility::TestPlanesAABB(std::span<const Plane> planes, const Bounds& b) {
    for (const Plane& p : planes) {
        // The box's corner furthest along the normal.
        const Vector3 e = b.extents;
        const float reach = std::fabs(p.normal.x) * e.x + std::fabs(p.normal.y) * e.y + std::fabs(p.normal.z) * e.z;
        // With normal (1, 0, 0), distance 0 and centre x = -2, an extent of 1 gives -1 and rejects
        // the box; 3 gives 1 and keeps it. Touching counts as inside.
        if (p.GetDistanceToPoint(b.center) + reach < 0.0f) return false;
    }
    // No single plane excludes the box, though one near a frustum corner can pass while lying
    // outside.
    return true;
}

}  // namespace engine
