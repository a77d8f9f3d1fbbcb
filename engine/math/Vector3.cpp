/*
 * Implements the Vector3 operations that are not inline in its header, chiefly turning one
 * direction toward another and building orthogonal axes. Slerp and RotateTowards share one scheme:
 * split each vector into length and unit direction, rotate the direction about an axis, then scale
 * by the new length. Where the two directions are nearly equal or a vector is nearly zero, both
 * fall back to straight-line movement.
 */
#include "engine/math/Vector3.h"

#include "engine/math/MathText.h"
#include "engine/math/Mathf.h"
#include "engine/math/VectorOps.h"

namespace engine {

// Returns a unit vector perpendicular to n, which must be unit length. It zeroes one component,
// swaps the other two and negates one. The branch picks a pair whose squares sum to at least about
// 0.5, so the division stays well away from zero. For example (0, 0, 1) gives (0, -1, 0).
Vector3 detail::OrthoNormalVector(Vector3 n) {
    constexpr float kOneOverSqrt2 = 0.70710678118654752f;
    if (std::fabs(n.z) > kOneOverSqrt2) {
        float k = 1.0f / std::sqrt(n.y * n.y + n.z * n.z);
        return {0.0f, -n.z * k, n.y * k};
    }
    float k = 1.0f / std::sqrt(n.x * n.x + n.y * n.y);
    return {-n.y * k, n.x * k, 0.0f};
}

namespace {

constexpr float Vector3::*kComponents[] = {&Vector3::x, &Vector3::y, &Vector3::z};

// v turned by angle radians about the unit axis k.
Vector3 RotateAbout(Vector3 v, Vector3 k, float angle) {
    float c = std::cos(angle);
    float s = std::sin(angle);
    // Rodrigues' rotation formula. The last term restores the part of v along k and vanishes when
    // v is perpendicular to k.
    return v * c + Vector3::Cross(k, v) * s + k * (Vector3::Dot(k, v) * (1.0f - c));
}

// Moves from toward to by at most maxDelta (never past it).
float ClampedMove(float from, float to, float maxDelta) {
    // From 5 to 2 with maxDelta 1, delta is -3 and the result is 5 - 1 = 4.
    float delta = to - from;
    if (delta > 0.0f) return from + Mathf::Min(delta, maxDelta);
    return from - Mathf::Min(-delta, maxDelta);
}

// Margin on the cosine, not on the angle: a dot above 0.99999 means less than about 0.26 degrees
// apart, where the cross product is too short to give a good axis.
constexpr float kSlerpEpsilon = 0.00001f;

Vector3 SlerpImpl(Vector3 a, Vector3 b, float t) {
    float aMag = a.magnitude();
    float bMag = b.magnitude();
    // Must come before the divisions by the lengths below.
    if (aMag < Vector3::kEpsilon || bMag < Vector3::kEpsilon) return Vector3::LerpUnclamped(a, b, t);
    float length = Mathf::LerpUnclamped(aMag, bMag, t);
    float dot = Vector3::Dot(a, b) / (aMag * bMag);
    if (dot > 1.0f - kSlerpEpsilon) return Vector3::LerpUnclamped(a, b, t);
    Vector3 aDir = a / aMag;
    if (dot < -1.0f + kSlerpEpsilon) {
        // Opposite directions: any axis orthogonal to a will do.
        return RotateAbout(aDir, detail::OrthoNormalVector(aDir), Mathf::PI * t) * length;
    }
    Vector3 axis = Vector3::Cross(a, b).normalized();
    // For (1, 0, 0) and (0, 2, 0) at t = 0.5 this turns 45 degrees about z with length 1.5, giving
    // about (1.06, 1.06, 0).
    return RotateAbout(aDir, axis, std::acos(dot) * t) * length;
}

}  // namespace

float Vector3::operator[](int index) const {
    return detail::ComponentAt(*this, kComponents, index, "Invalid Vector3 index!");
}
float& Vector3::operator[](int index) {
    return detail::ComponentAt(*this, kComponents, index, "Invalid Vector3 index!");
}

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }

float Vector3::Angle(Vector3 from, Vector3 to) { return detail::Angle(from, to); }

// With axis up, (1, 0, 0) to (0, 0, 1) has the cross product (0, -1, 0), so the result is -90.
float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(Vector3 vector, Vector3 onNormal) {
    float sqrMag = Dot(onNormal, onNormal);
    if (sqrMag < Mathf::Epsilon) return zero;
    // Dividing by the squared length means onNormal need not be unit: (3, 4, 0) onto (2, 0, 0) is
    // (2, 0, 0) * 6 / 4 = (3, 0, 0).
    return onNormal * Dot(vector, onNormal) / sqrMag;
}

// A zero planeNormal projects to zero, so vector comes back unchanged.
Vector3 Vector3::ProjectOnPlane(Vector3 vector, Vector3 planeNormal) { return vector - Project(vector, planeNormal); }

Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength) { return detail::ClampMagnitude(vector, maxLength); }

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) { return SlerpImpl(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) { return SlerpImpl(a, b, t); }

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    return detail::MoveTowards(current, target, maxDistanceDelta);
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
    float curMag = current.magnitude();
    float tgtMag = target.magnitude();
    if (curMag > kEpsilon && tgtMag > kEpsilon) {
        Vector3 curDir = current / curMag;
        Vector3 tgtDir = target / tgtMag;
        float dot = Dot(curDir, tgtDir);
        // The directions already agree, so in effect only the length is left to change.
        if (dot > 1.0f - kSlerpEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);
        float length = ClampedMove(curMag, tgtMag, maxMagnitudeDelta);
        if (dot < -1.0f + kSlerpEpsilon) {
            return RotateAbout(curDir, detail::OrthoNormalVector(curDir), maxRadiansDelta) * length;
        }
        float angle = std::acos(dot);
        // Near-parallel and near-opposite directions have returned by now, so the cross product is
        // long enough to normalise.
        Vector3 axis = Cross(curDir, tgtDir).normalized();
        return RotateAbout(curDir, axis, Mathf::Min(maxRadiansDelta, angle)) * length;
    }
    return MoveTowards(current, target, maxMagnitudeDelta);
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    return detail::SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent) {
    float mag = normal.magnitude();
    normal = mag > kEpsilon ? normal / mag : right;
    // Needs the unit normal from the line above: the dot product is then exactly the length to
    // remove along it.
    tangent -= normal * Dot(normal, tangent);
    mag = tangent.magnitude();
    tangent = mag < kEpsilon ? detail::OrthoNormalVector(normal) : tangent / mag;
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal) {
    OrthoNormalize(normal, tangent);
    // Both projections can be subtracted at once because normal and tangent are already unit and
    // orthogonal. The binormal keeps the side it pointed to; the cross product serves only when
    // nothing is left of it.
    binormal -= normal * Dot(normal, binormal) + tangent * Dot(tangent, binormal);
    float mag = binormal.magnitude();
    binormal = mag < kEpsilon ? Cross(normal, tangent) : binormal / mag;
}

std::string Vector3::ToString() const { return ToString("F1"); }

std::string Vector3::ToString(std::string_view format) const {
    int d = detail::FixedDecimals(format, 1);
    return detail::FormatTuple("(", {x, y, z}, d);
}

std::ostream& operator<<(std::ostream& os, Vector3 v) { return os << v.ToString(); }

}  // namespace engine
