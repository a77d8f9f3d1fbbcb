#pragma once
// Arithmetic both hull kinds share: attribute interpolation along a cut edge and the rule that
// rejects pieces too thin to keep.

#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace meshtools {

class HullMath {
public:
    // The smallest extent of both pieces together along the plane normal, and the smallest share
    // of one piece in it.
    static constexpr float kMinimumSize = 0.01f;
    static constexpr float kMinimumShare = 0.05f;

    enum class Rejection { None, Both, A, B };

    // From the extents of the two pieces along the normal: which to drop.
    static Rejection RejectThin(float lengthA, float lengthB);

    // normalise(a + (b - a) t): a vector of length at most 1e-5 becomes zero.
    static engine::Vector3 LerpNormal(engine::Vector3 a, engine::Vector3 b, float t);
    // x, y, z interpolated and normalised as a four-vector with w = 0, then w set to `w`.
    static engine::Vector4 LerpTangent(engine::Vector4 a, engine::Vector4 b, float t, float w);
    // Where along a -> b the plane is met, clamped to [0, 1]; 0 when the edge runs along the plane.
    static float CutFactor(engine::Vector3 a, engine::Vector3 b, engine::Vector3 pointOnPlane, engine::Vector3 normal);

    // Largest minus smallest Dot(position, axis) over the positions; 0 for none.
    template <class Range, class PositionOf>
    static float LengthAlongAxis(const Range& items, engine::Vector3 axis, PositionOf position) {
        bool any = false;
        float low = 0.0f, high = 0.0f;
        for (const auto& item : items) {
            const float d = engine::Vector3::Dot(position(item), axis);
            if (!any || d < low) low = d;
            if (!any || d > high) high = d;
            any = true;
        }
        return any ? high - low : 0.0f;
    }
};

}  // namespace meshtools
