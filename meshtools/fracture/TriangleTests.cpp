/*
 * Tests whether a point lies on the inner side of all three edges, by the sign of cross products
 * against the normal.
 */
#include "meshtools/fracture/TriangleTests.h"

namespace meshtools {

using engine::Vector3;

bool TriangleTests::PointInTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c, Vector3 n) {
    if (Vector3::Cross(b - a, c - a) == Vector3::zero) return false;
    const Vector3 u = a - p, v = b - p, w = c - p;
    // The normal must agree with the winding a, b, c; a reversed one rejects interior points.
    if (Vector3::Dot(Vector3::Cross(u, v), n) < 0.0f) return false;
    if (Vector3::Dot(Vector3::Cross(v, w), n) < 0.0f) return false;
    return Vector3::Dot(Vector3::Cross(w, u), n) >= 0.0f;
}

bool TriangleTests::PointInTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
    return PointInTriangle(p, a, b, c, Vector3::Cross(b - a, c - a));
}

}  // namespace meshtools
