#pragma once
// Plane: the points p with Dot(normal, p) + distance == 0; normal is unit length when built by
// the constructors. The positive side is the one the normal points to.

#include <ostream>
#include <string>
#include <string_view>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Plane {
    Vector3 normal;
    float distance = 0.0f;

    constexpr Plane() = default;
    // Through inPoint, facing inNormal.
    Plane(Vector3 inNormal, Vector3 inPoint) { SetNormalAndPosition(inNormal, inPoint); }
    Plane(Vector3 inNormal, float d) : normal(inNormal.normalized()), distance(d) {}
    // Through three points, facing the side from which a, b, c run clockwise
    // (normal = normalised Cross(b - a, c - a)).
    Plane(Vector3 a, Vector3 b, Vector3 c) { Set3Points(a, b, c); }

    void SetNormalAndPosition(Vector3 inNormal, Vector3 inPoint);
    void Set3Points(Vector3 a, Vector3 b, Vector3 c);
    constexpr void Flip() {
        normal = -normal;
        distance = -distance;
    }
    constexpr Plane flipped() const {
        Plane p = *this;
        p.Flip();
        return p;
    }
    // Moves the plane in space by translation (a point p on it goes to p + translation).
    constexpr void Translate(Vector3 translation) { distance -= Vector3::Dot(normal, translation); }
    static constexpr Plane Translate(Plane plane, Vector3 translation) {
        plane.Translate(translation);
        return plane;
    }

    constexpr Vector3 ClosestPointOnPlane(Vector3 point) const {
        return point - normal * (Vector3::Dot(normal, point) + distance);
    }
    // Signed: positive on the side the normal points to.
    constexpr float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
    constexpr bool GetSide(Vector3 point) const { return Vector3::Dot(normal, point) + distance > 0.0f; }
    // Points on the plane count with the negative side.
    constexpr bool SameSide(Vector3 a, Vector3 b) const {
        float da = GetDistanceToPoint(a);
        float db = GetDistanceToPoint(b);
        return (da > 0.0f && db > 0.0f) || (da <= 0.0f && db <= 0.0f);
    }
    // enter is the ray parameter of the hit. False with enter 0 when the ray is parallel; false
    // with a negative enter when the plane lies behind the origin.
    bool Raycast(const Ray& ray, float& enter) const;

    // "(normal:(0.0, 1.0, 0.0), distance:0.0)"; `format` is a fixed-point format.
    std::string ToString() const;
    std::string ToString(std::string_view format) const;
};

// Normals compare approximately, as vectors do; distances exactly. Lets plane lists travel as message values.
constexpr bool operator==(const Plane& a, const Plane& b) { return a.normal == b.normal && a.distance == b.distance; }

std::ostream& operator<<(std::ostream& os, const Plane& p);

}  // namespace engine
