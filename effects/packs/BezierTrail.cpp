#include "effects/packs/BezierTrail.h"

#include <cmath>

namespace effects {
namespace {

using engine::Vector3;

// Beyond this many halvings a segment is flat at any size a trail can have; it also bounds the
// recursion for non-finite points, whose tests never stop on their own.
constexpr int kMaxDepth = 16;

void refine(std::span<const Vector3> controls, int segment, float t0, float t1, int depth, std::vector<Vector3>& out) {
    const Vector3 left = BezierTrail::Point(controls, segment, t0);
    const Vector3 right = BezierTrail::Point(controls, segment, t1);
    // Written so that a NaN chord stops too.
    if (!((left - right).sqrMagnitude() >= 0.01f) || depth >= kMaxDepth) return;
    const float tm = (t0 + t1) * 0.5f;
    const Vector3 middle = BezierTrail::Point(controls, segment, tm);
    const bool bends = Vector3::Dot((left - middle).normalized(), (right - middle).normalized()) > -0.99f;
    if (!bends && std::fabs(tm - 0.5f) >= 0.0001f) return;
    refine(controls, segment, t0, tm, depth + 1, out);
    out.push_back(middle);
    refine(controls, segment, tm, t1, depth + 1, out);
}

}  // namespace

int BezierTrail::BuildControlPoints(std::span<const Vector3> p, std::vector<Vector3>& controls) {
    controls.clear();
    const std::size_t n = p.size();
    if (n < 2) return 0;
    const float s = kSmoothing;
    controls.push_back(p[0]);
    controls.push_back(p[0] + (p[1] - p[0]) * s);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const Vector3 tangent = (p[i + 1] - p[i - 1]).normalized();
        controls.push_back(p[i] - tangent * s * (p[i] - p[i - 1]).magnitude());
        controls.push_back(p[i]);
        controls.push_back(p[i] + tangent * s * (p[i + 1] - p[i]).magnitude());
    }
    controls.push_back(p[n - 1] - (p[n - 1] - p[n - 2]) * s);
    controls.push_back(p[n - 1]);
    return static_cast<int>((controls.size() - 1) / 3);
}

Vector3 BezierTrail::Point(std::span<const Vector3> c, int segment, float t) {
    const std::size_t i = static_cast<std::size_t>(segment) * 3;
    const float u = 1.0f - t;
    return c[i] * (u * u * u) + c[i + 1] * (3.0f * u * u * t) + c[i + 2] * (3.0f * u * t * t) + c[i + 3] * (t * t * t);
}

void BezierTrail::Flatten(std::span<const Vector3> controls, int segments, std::vector<Vector3>& out) {
    out.clear();
    for (int s = 0; s < segments; ++s) {
        // Each later segment starts where the previous one ended.
        if (s == 0) out.push_back(Point(controls, s, 0.0f));
        refine(controls, s, 0.0f, 1.0f, 0, out);
        out.push_back(Point(controls, s, 1.0f));
    }
}

}  // namespace effects
