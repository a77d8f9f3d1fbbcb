#pragma once
// BezierTrail: the smoothing both trail lines draw with. Control points make one cubic Bézier
// segment between each pair of neighbouring points (tangents along the neighbours, smoothing
// 0.5); each segment is flattened adaptively: its mid-point is always taken, further halves only
// while the chord is 0.1 or longer and the three points bend (the dot product of the two
// directions from the middle is above -0.99). Buffers are the caller's and are reused.

#include <span>
#include <vector>

#include "engine/math/Vector3.h"

namespace effects {

struct BezierTrail {
    static constexpr float kSmoothing = 0.5f;

    // Control points of the point list (none with fewer than 2 points); answers the segment count.
    static int BuildControlPoints(std::span<const engine::Vector3> points, std::vector<engine::Vector3>& controls);
    // Point of segment `segment` at parameter t.
    static engine::Vector3 Point(std::span<const engine::Vector3> controls, int segment, float t);
    // The flattened points of every segment, each shared end once, into `out` (cleared first).
    static void Flatten(std::span<const engine::Vector3> controls, int segments, std::vector<engine::Vector3>& out);
};

}  // namespace effects
