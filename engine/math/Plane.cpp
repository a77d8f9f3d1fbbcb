/*
 * Derives a plane's distance from a point lying on it, intersects the plane with rays and formats
 * it as text.
 */
#include "engine/math/Plane.h"

#include "engine/math/MathText.h"
#include "engine/math/Mathf.h"

namespace engine {

void Plane::SetNormalAndPosition(Vector3 inNormal, Vector3 inPoint) {
    normal = inNormal.normalized();
    distance = -Vector3::Dot(normal, inPoint);
}

void Plane::Set3Points(Vector3 a, Vector3 b, Vector3 c) {
    normal = Vector3::Cross(b - a, c - a).normalized();
    distance = -Vector3::Dot(normal, a);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float vdot = Vector3::Dot(ray.direction(), normal);
    // Putting origin + t * direction into the plane equation gives t = ndot / vdot. With normal
    // (0, 1, 0), distance 0, origin height 5 and direction (0, -1, 0), that is -5 / -1 = 5.
    float ndot = -Vector3::Dot(ray.origin, normal) - distance;
    if (Mathf::Approximately(vdot, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    enter = ndot / vdot;
    return enter > 0.0f;
}

std::string Plane::ToString() const { return ToString("F1"); }

std::string Plane::ToString(std::string_view format) const {
    int d = detail::FixedDecimals(format, 1);
    return "(normal:" + normal.ToString(format.empty() ? std::string_view("F1") : format) +
           ", distance:" + detail::FormatFixed(distance, d) + ")";
}

std::ostream& operator<<(std::ostream& os, const Plane& p) { return os << p.ToString(); }

}  // namespace engine
