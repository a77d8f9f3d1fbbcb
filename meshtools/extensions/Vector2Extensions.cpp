/*
 * Turns a Vector2 into text and compares or combines vectors component by component, without
 * keeping state. The comparisons need both components to pass, and a NaN component makes them
 * false.
 */
#include "meshtools/extensions/Vector2Extensions.h"

#include <cmath>

#include "meshtools/MeshToolsTexts.h"
#include "meshtools/extensions/FloatExtensions.h"

namespace meshtools {

using engine::Vector2;

std::string Vector2Extensions::ToText(Vector2 v) {
    return texts::kVectorOpen + FloatExtensions::ToText(v.x) + texts::kVectorSeparator + FloatExtensions::ToText(v.y) +
           texts::kVectorClose;
}

std::string Vector2Extensions::ToText(Vector2 v, int decimals) {
    return texts::kVectorOpen + FloatExtensions::ToText(v.x, decimals) + texts::kVectorSeparator +
           FloatExtensions::ToText(v.y, decimals) + texts::kVectorClose;
}

Vector2 Vector2Extensions::MultiplyComponents(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

float Vector2Extensions::Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

Vector2 Vector2Extensions::Abs(Vector2 a) { return {std::fabs(a.x), std::fabs(a.y)}; }

bool Vector2Extensions::ExactlyEquals(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

// The difference is signed, so the order of a and b matters: with limits -0.5 and 2, (1, 1)
// against (0, 0) passes, but swapped it gives -1 and fails.
bool Vector2Extensions::DifferenceWithin(Vector2 a, Vector2 b, float min, float max) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return min < dx && dx < max && min < dy && dy < max;
}

// The comparison is strict, so a tolerance of 0 rejects even equal vectors.
bool Vector2Extensions::Approximately(Vector2 a, Vector2 b, float tolerance) {
    return std::fabs(a.x - b.x) < tolerance && std::fabs(a.y - b.y) < tolerance;
}

bool Vector2Extensions::IsLessThan(Vector2 a, Vector2 b) { return a.x < b.x && a.y < b.y; }

// Only the far edge has slack: (0.5, 0.505) passes, while (-0.001, 0.5) does not.
bool Vector2Extensions::IsInsideTriangle(Vector2 uv) { return uv.x >= 0.0f && uv.y >= 0.0f && uv.x + uv.y <= 1.01f; }

}  // namespace meshtools
