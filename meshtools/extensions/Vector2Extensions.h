#pragma once
// Component-wise operations, comparisons and text of Vector2.

#include <string>

#include "engine/math/Vector2.h"

namespace meshtools {

class Vector2Extensions {
public:
    // "(x, y)" with each component's default text.
    static std::string ToText(engine::Vector2 v);
    // Components as FloatExtensions::ToText(component, decimals).
    static std::string ToText(engine::Vector2 v, int decimals);
    static engine::Vector2 MultiplyComponents(engine::Vector2 a, engine::Vector2 b);
    static float Dot(engine::Vector2 a, engine::Vector2 b);
    static engine::Vector2 Abs(engine::Vector2 a);
    static bool ExactlyEquals(engine::Vector2 a, engine::Vector2 b);
    // min < a - b < max per component, strict.
    static bool DifferenceWithin(engine::Vector2 a, engine::Vector2 b, float min, float max);
    static bool Approximately(engine::Vector2 a, engine::Vector2 b, float tolerance);
    static bool IsLessThan(engine::Vector2 a, engine::Vector2 b);
    // For (u, v) from Vector3Extensions::Barycentric: u >= 0, v >= 0, u + v <= 1.01 (false for NaN).
    static bool IsInsideTriangle(engine::Vector2 uv);
};

}  // namespace meshtools
