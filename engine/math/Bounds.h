#pragma once
// Bounds: an axis-aligned box held as the public fields `center` and `extents` (half the size);
// size, min and max are computed. Contains and Intersects include the faces.

#include <ostream>
#include <string>
#include <string_view>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr void setSize(Vector3 value) { extents = value * 0.5f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr void setMin(Vector3 value) { SetMinMax(value, max()); }
    constexpr Vector3 max() const { return center + extents; }
    constexpr void setMax(Vector3 value) { SetMinMax(min(), value); }

    constexpr void SetMinMax(Vector3 min, Vector3 max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }
    // Grows the box to include the point.
    constexpr void Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
    // Grows the box to include the other box.
    constexpr void Encapsulate(Bounds bounds) {
        Encapsulate(bounds.center - bounds.extents);
        Encapsulate(bounds.center + bounds.extents);
    }
    // Grows the size by amount on every axis (the extents by half of it).
    constexpr void Expand(float amount) {
        amount *= 0.5f;
        extents += Vector3(amount, amount, amount);
    }
    constexpr void Expand(Vector3 amount) { extents += amount * 0.5f; }

    constexpr bool Intersects(Bounds b) const {
        Vector3 lo = min(), hi = max(), blo = b.min(), bhi = b.max();
        return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z && hi.z >= blo.z;
    }
    constexpr bool Contains(Vector3 point) const {
        Vector3 lo = min(), hi = max();
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
               point.z <= hi.z;
    }
    // Squared distance from the point to the box; 0 inside.
    float SqrDistance(Vector3 point) const;
    // The point of the box nearest to `point` (the point itself when inside).
    Vector3 ClosestPoint(Vector3 point) const;
    bool IntersectRay(const Ray& ray) const;
    // distance is where the ray enters the box along its direction; when the origin is inside it
    // is the (negative) distance back to the entry face, as the engine reports it.
    bool IntersectRay(const Ray& ray, float& distance) const;

    // "Center: (0.0, 0.0, 0.0), Extents: (0.5, 0.5, 0.5)"; `format` is a fixed-point format.
    std::string ToString() const;
    std::string ToString(std::string_view format) const;
};

// Center and extents with the vectors' approximate `==`.
constexpr bool operator==(Bounds a, Bounds b) { return a.center == b.center && a.extents == b.extents; }
constexpr bool operator!=(Bounds a, Bounds b) { return !(a == b); }

std::ostream& operator<<(std::ostream& os, Bounds b);

}  // namespace engine
