/*
 * Computes plane mirroring and clipping matrices as pure functions without shared state; a plane
 * made by CameraSpacePlane can go straight into Oblique.
 */
#include "effects/imaging/PlanarReflection.h"

namespace effects::PlanarReflection {

using namespace engine;

// Expects a unit normal. For the plane y = 2, (0, 1, 0, -2), m11 is -1 and m13 is 4, so a point at
// y = 5 lands at -1.
Matrix4x4 ReflectionMatrix(Vector4 p) {
    Matrix4x4 m;
    m.m00 = 1.0f - 2.0f * p.x * p.x, m.m01 = -2.0f * p.x * p.y, m.m02 = -2.0f * p.x * p.z, m.m03 = -2.0f * p.w * p.x;
    m.m10 = -2.0f * p.y * p.x, m.m11 = 1.0f - 2.0f * p.y * p.y, m.m12 = -2.0f * p.y * p.z, m.m13 = -2.0f * p.w * p.y;
    m.m20 = -2.0f * p.z * p.x, m.m21 = -2.0f * p.z * p.y, m.m22 = 1.0f - 2.0f * p.z * p.z, m.m23 = -2.0f * p.w * p.z;
    m.m30 = 0.0f, m.m31 = 0.0f, m.m32 = 0.0f, m.m33 = 1.0f;
    return m;
}

Vector4 CameraSpacePlane(const Matrix4x4& worldToCamera, Vector3 point, Vector3 normal, float side, float clipOffset) {
    const Vector3 offset = point + normal * clipOffset;
    const Vector3 p = worldToCamera.MultiplyPoint(offset);
    // The side flips the normal after normalising, and w follows from the flipped normal, so the
    // whole plane turns round consistently.
    const Vector3 n = worldToCamera.MultiplyVector(normal).normalized() * side;
    return Vector4(n.x, n.y, n.z, -Vector3::Dot(p, n));
}

Matrix4x4 Oblique(Matrix4x4 projection, Vector4 plane) {
    auto sgn = [](float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); };
    // The clip-space corner farthest along the plane's normal, taken back to camera space.
    const Vector4 q = projection.inverse() * Vector4(sgn(plane.x), sgn(plane.y), 1.0f, 1.0f);
    const float d = Vector4::Dot(plane, q);
    if (d == 0.0f) return projection;  // a plane through the eye: nothing to clip against
    // Scaled so that the far plane still passes through that corner, which keeps as much depth
    // range as possible.
    const Vector4 c = plane * (2.0f / d);
    projection.m20 = c.x - projection.m30;
    projection.m21 = c.y - projection.m31;
    projection.m22 = c.z - projection.m32;
    projection.m23 = c.w - projection.m33;
    return projection;
}

}  // namespace effects::PlanarReflection
