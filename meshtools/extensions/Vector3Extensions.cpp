/*
 * Offers text, component-wise arithmetic and comparisons for Vector3, angle wrapping, and the
 * position of a point relative to a triangle. Barycentric is built on Dot and returns two weights
 * as a Vector2. Number text and angle wrapping are delegated per component to FloatExtensions.
 */
#include "meshtools/extensions/Vector3Extensions.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "meshtools/MeshToolsTexts.h"
#include "meshtools/extensions/FloatExtensions.h"

namespace meshtools {

using engine::Vector2;
using engine::Vector3;

std::string Vector3Extensions::ToText(Vector3 v) {
    return texts::kVectorOpen + FloatExtensions::ToText(v.x) + texts::kVectorSeparator + FloatExtensions::ToText(v.y) +
           texts::kVectorSeparator + FloatExtensions::ToText(v.z) + texts::kVectorClose;
}

std::string Vector3Extensions::ToText(Vector3 v, int decimals) {
    return texts::kVectorOpen + FloatExtensions::ToText(v.x, decimals) + texts::kVectorSeparator +
           FloatExtensions::ToText(v.y, decimals) + texts::kVectorSeparator + FloatExtensions::ToText(v.z, decimals) +
           texts::kVectorClose;
}

Vector3 Vector3Extensions::MultiplyComponents(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

// The sum is signed, so (1, -1, 0) gives 0; it does not measure length.
float Vector3Extensions::ComponentSum(Vector3 a) { return a.x + a.y + a.z; }

float Vector3Extensions::Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vector3 Vector3Extensions::Abs(Vector3 a) { return {std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)}; }

Vector3 Vector3Extensions::Max(Vector3 a, Vector3 b) {
    return {engine::Mathf::Max(a.x, b.x), engine::Mathf::Max(a.y, b.y), engine::Mathf::Max(a.z, b.z)};
}

bool Vector3Extensions::ExactlyEquals(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

bool Vector3Extensions::DifferenceWithin(Vector3 a, Vector3 b, float min, float max) {
    const float d[3] = {a.x - b.x, a.y - b.y, a.z - b.z};
    // The negated test in the loop also rejects a NaN difference, which v <= min || v >= max would
    // let through.
    for (float v : d)
        if (!(min < v && v < max)) return false;
    return true;
}

bool Vector3Extensions::Approximately(Vector3 a, Vector3 b, float tolerance) {
    return std::fabs(a.x - b.x) < tolerance && std::fabs(a.y - b.y) < tolerance && std::fabs(a.z - b.z) < tolerance;
}

// This is not a full ordering: of (1, 2, 0) and (2, 1, 0), neither is less than the other.
bool Vector3Extensions::IsLessThan(Vector3 a, Vector3 b) { return a.x < b.x && a.y < b.y && a.z < b.z; }

// Solves p - a = u * (c - a) + v * (b - a), so x is the weight of c and y that of b. For a = (0,
// 0, 0), b = (1, 0, 0) and c = (0, 1, 0), the point (0.25, 0.5, 0) gives (0.5, 0.25). A point off
// the plane gets the weights of its projection onto it.
Vector2 Vector3Extensions::Barycentric(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
    const Vector3 e0 = c - a;
    const Vector3 e1 = b - a;
    const Vector3 e2 = p - a;
    const float d00 = Dot(e0, e0);
    const float d01 = Dot(e0, e1);
    const float d02 = Dot(e0, e2);
    const float d11 = Dot(e1, e1);
    const float d12 = Dot(e1, e2);
    // If the corners lie on one line and the divisor comes out as 0, the weights are not finite,
    // and Vector2Extensions::IsInsideTriangle answers false for them.
    const float inv = 1.0f / (d00 * d11 - d01 * d01);
    return {(d11 * d02 - d01 * d12) * inv, (d00 * d12 - d01 * d02) * inv};
}

Vector3 Vector3Extensions::WrapAngles180(Vector3 angles) {
    return {FloatExtensions::WrapAngle180(angles.x), FloatExtensions::WrapAngle180(angles.y),
            FloatExtensions::WrapAngle180(angles.z)};
}

Vector3 Vector3Extensions::WrapAngles360(Vector3 angles) {
    return {FloatExtensions::WrapAngle360(angles.x), FloatExtensions::WrapAngle360(angles.y),
            FloatExtensions::WrapAngle360(angles.z)};
}

}  // namespace meshtools
