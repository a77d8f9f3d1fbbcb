#pragma once
// Component-wise operations, comparisons, barycentric coordinates and text of Vector3.

#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace meshtools {

class Vector3Extensions {
public:
    // "(x, y, z)" with each component's default text.
    static std::string ToText(engine::Vector3 v);
    static std::string ToText(engine::Vector3 v, int decimals);
    static engine::Vector3 MultiplyComponents(engine::Vector3 a, engine::Vector3 b);
    // x + y + z, added in that order.
    static float ComponentSum(engine::Vector3 a);
    static float Dot(engine::Vector3 a, engine::Vector3 b);
    static engine::Vector3 Abs(engine::Vector3 a);
    static engine::Vector3 Max(engine::Vector3 a, engine::Vector3 b);
    static bool ExactlyEquals(engine::Vector3 a, engine::Vector3 b);
    static bool DifferenceWithin(engine::Vector3 a, engine::Vector3 b, float min, float max);
    static bool Approximately(engine::Vector3 a, engine::Vector3 b, float tolerance);
    static bool IsLessThan(engine::Vector3 a, engine::Vector3 b);
    // (u, v) with p projected onto the plane = a + u (c - a) + v (b - a). No guard: a degenerate
    // triangle gives infinities or NaN.
    static engine::Vector2 Barycentric(engine::Vector3 p, engine::Vector3 a, engine::Vector3 b, engine::Vector3 c);
    static engine::Vector3 WrapAngles180(engine::Vector3 angles);
    static engine::Vector3 WrapAngles360(engine::Vector3 angles);
};

}  // namespace meshtools
