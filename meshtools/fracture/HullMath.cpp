#include "meshtools/fracture/HullMath.h"

#include "engine/math/Mathf.h"

namespace meshtools {

using engine::Vector3;
using engine::Vector4;

HullMath::Rejection HullMath::RejectThin(float lengthA, float lengthB) {
    const float total = lengthA + lengthB;
    if (total < kMinimumSize) return Rejection::Both;
    if (lengthA / total < kMinimumShare) return Rejection::A;
    if (lengthB / total < kMinimumShare) return Rejection::B;
    return Rejection::None;
}

Vector3 HullMath::LerpNormal(Vector3 a, Vector3 b, float t) { return (a + (b - a) * t).normalized(); }

Vector4 HullMath::LerpTangent(Vector4 a, Vector4 b, float t, float w) {
    Vector4 v(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, 0.0f);
    v = v.normalized();
    v.w = w;
    return v;
}

float HullMath::CutFactor(Vector3 a, Vector3 b, Vector3 pointOnPlane, Vector3 normal) {
    const float height = Vector3::Dot(b - a, normal);
    // The two ends lie on different sides, so this is non-zero but for rounding; never divide by it then.
    if (height == 0.0f) return 0.0f;
    return engine::Mathf::Clamp01(Vector3::Dot(pointOnPlane - a, normal) / height);
}

}  // namespace meshtools
