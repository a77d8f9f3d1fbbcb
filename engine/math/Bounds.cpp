#include "engine/math/Bounds.h"

#include <limits>

#include "engine/math/Mathf.h"

namespace engine {

float Bounds::SqrDistance(Vector3 point) const {
    Vector3 d = point - ClosestPoint(point);
    return d.sqrMagnitude();
}

Vector3 Bounds::ClosestPoint(Vector3 point) const {
    Vector3 lo = min(), hi = max();
    return {Mathf::Clamp(point.x, lo.x, hi.x), Mathf::Clamp(point.y, lo.y, hi.y), Mathf::Clamp(point.z, lo.z, hi.z)};
}

bool Bounds::IntersectRay(const Ray& ray) const {
    float distance = 0.0f;
    return IntersectRay(ray, distance);
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slabs: the interval of the ray parameter inside each pair of faces.
    float tMin = -std::numeric_limits<float>::infinity();
    float tMax = std::numeric_limits<float>::infinity();
    Vector3 toCenter = center - ray.origin;
    Vector3 dir = ray.direction();
    for (int i = 0; i < 3; ++i) {
        float c = toCenter[i];
        float e = extents[i];
        float d = dir[i];
        if (d == 0.0f) {
            // Parallel to this pair of faces: inside the slab or a miss.
            if (c + e < 0.0f || c - e > 0.0f) return false;
            continue;
        }
        float t0 = (c - e) / d;
        float t1 = (c + e) / d;
        if (t0 > t1) {
            float t = t0;
            t0 = t1;
            t1 = t;
        }
        if (t0 > tMin) tMin = t0;
        if (t1 < tMax) tMax = t1;
        if (tMin > tMax || tMax < 0.0f) return false;
    }
    // A zero direction has no entry point; report the origin.
    distance = tMin == -std::numeric_limits<float>::infinity() ? 0.0f : tMin;
    return true;
}

std::string Bounds::ToString() const { return ToString("F1"); }

std::string Bounds::ToString(std::string_view format) const {
    return "Center: " + center.ToString(format) + ", Extents: " + extents.ToString(format);
}

std::ostream& operator<<(std::ostream& os, Bounds b) { return os << b.ToString(); }

}  // namespace engine
