#pragma once
// Quaternion: a rotation as x, y, z, w. The default value is all zero, as in the engine, and is
// not a rotation (`identity` is (0, 0, 0, 1)); rotating a vector by it leaves the vector as it is.
// Euler angles are in degrees and apply Z first, then X, then Y (q = qY * qX * qZ).
// `==` is Dot > 0.999999, so q and -q differ and the zero quaternion equals nothing.

#include <ostream>
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static constexpr float kEpsilon = 0.000001f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion identity;

    // Throws std::out_of_range outside 0..3.
    float operator[](int index) const;
    float& operator[](int index);

    constexpr void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }

    // Angles in degrees, each in [0, 360) except that values within 0.0057 degrees below 0 stay
    // slightly negative rather than wrapping to just under 360, as the engine's do.
    Vector3 eulerAngles() const;
    void setEulerAngles(Vector3 euler) { *this = Euler(euler); }
    // Unit length; identity when the length is below the smallest float.
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    void SetFromToRotation(Vector3 fromDirection, Vector3 toDirection) {
        *this = FromToRotation(fromDirection, toDirection);
    }
    void SetLookRotation(Vector3 view, Vector3 up = Vector3::up) { *this = LookRotation(view, up); }
    // Angle in degrees in [0, 360] and unit axis; the x axis when the angle is about zero.
    void ToAngleAxis(float& angle, Vector3& axis) const;

    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // The conjugate: the inverse of a unit quaternion.
    static constexpr Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    static Quaternion Normalize(Quaternion q);
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    // Rotation by angle degrees about axis; identity when the axis is zero.
    static Quaternion AngleAxis(float angle, Vector3 axis);
    // Rotation whose forward is `forward` and whose up lies in the plane of forward and `upwards`.
    // A zero forward gives identity and logs "Look rotation viewing vector is zero"; an up
    // parallel to forward gives the shortest rotation from the z axis onto forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up);
    // Shortest rotation taking fromDirection onto toDirection (identity when either is zero).
    static Quaternion FromToRotation(Vector3 fromDirection, Vector3 toDirection);
    // Angle in degrees between two rotations; 0 when they compare equal.
    static float Angle(Quaternion a, Quaternion b);
    // Normalised linear interpolation along the shorter arc; t is clamped.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Spherical interpolation along the shorter arc; t is clamped.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns from toward to by at most maxDegreesDelta.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    // "(0.0, 0.0, 0.0, 1.0)"; `format` is a fixed-point format such as "F3".
    std::string ToString() const;
    std::string ToString(std::string_view format) const;
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

// Composition: rotating by (a * b) is rotating by b, then by a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// The point rotated by q.
constexpr Vector3 operator*(Quaternion q, Vector3 p) {
    float x2 = q.x * 2.0f;
    float y2 = q.y * 2.0f;
    float z2 = q.z * 2.0f;
    float xx = q.x * x2;
    float yy = q.y * y2;
    float zz = q.z * z2;
    float xy = q.x * y2;
    float xz = q.x * z2;
    float yz = q.y * z2;
    float wx = q.w * x2;
    float wy = q.w * y2;
    float wz = q.w * z2;
    return {(1.0f - (yy + zz)) * p.x + (xy - wz) * p.y + (xz + wy) * p.z,
            (xy + wz) * p.x + (1.0f - (xx + zz)) * p.y + (yz - wx) * p.z,
            (xz - wy) * p.x + (yz + wx) * p.y + (1.0f - (xx + yy)) * p.z};
}

constexpr bool operator==(Quaternion a, Quaternion b) { return Quaternion::Dot(a, b) > 1.0f - Quaternion::kEpsilon; }
constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }

std::ostream& operator<<(std::ostream& os, Quaternion q);

namespace detail {
// The rotation whose matrix has the orthonormal columns xAxis, yAxis, zAxis (right-handed basis).
Quaternion QuaternionFromAxes(Vector3 xAxis, Vector3 yAxis, Vector3 zAxis);
}  // namespace detail

}  // namespace engine
