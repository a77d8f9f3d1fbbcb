#pragma once
// Vector3: a 3D vector or point of floats in the engine's left-handed frame (x right, y up,
// z forward). `==` is approximate (squared distance below 1e-10), as the engine compares vectors.
// Converts implicitly to and from Vector2 (z dropped, or zero).

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/math/Vector2.h"

namespace engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // Below this length a vector counts as zero when normalised; its square bounds `==`.
    static constexpr float kEpsilon = 0.00001f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}
    constexpr operator Vector2() const { return {x, y}; }

    static const Vector3 zero;
    static const Vector3 one;
    static const Vector3 up;
    static const Vector3 down;
    static const Vector3 left;
    static const Vector3 right;
    static const Vector3 forward;
    static const Vector3 back;
    static const Vector3 positiveInfinity;
    static const Vector3 negativeInfinity;

    // Throws std::out_of_range outside 0..2.
    float operator[](int index) const;
    float& operator[](int index);

    constexpr void Set(float newX, float newY, float newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // Unit vector in this direction, or zero when the length is not above 1e-5.
    Vector3 normalized() const {
        float mag = magnitude();
        return mag > kEpsilon ? Vector3(x / mag, y / mag, z / mag) : Vector3();
    }
    void Normalize() { *this = normalized(); }
    constexpr void Scale(Vector3 scale) {
        x *= scale.x;
        y *= scale.y;
        z *= scale.z;
    }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Magnitude(Vector3 v) { return v.magnitude(); }
    static constexpr float SqrMagnitude(Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
    static Vector3 Normalize(Vector3 v) { return v.normalized(); }
    static float Distance(Vector3 a, Vector3 b);
    // Unsigned angle in degrees between the directions: arccos of the clamped dot of the
    // normalised vectors, so 90 when either is zero.
    static float Angle(Vector3 from, Vector3 to);
    // Angle with the sign of Dot(axis, Cross(from, to)).
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    // Projection onto the line of onNormal; zero when onNormal's squared length is below the
    // smallest float.
    static Vector3 Project(Vector3 vector, Vector3 onNormal);
    static Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal);
    static constexpr Vector3 Reflect(Vector3 inDirection, Vector3 inNormal) {
        float f = -2.0f * Dot(inNormal, inDirection);
        return {f * inNormal.x + inDirection.x, f * inNormal.y + inDirection.y, f * inNormal.z + inDirection.z};
    }
    static Vector3 ClampMagnitude(Vector3 vector, float maxLength);
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    // t is clamped to [0, 1].
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Turns the direction of a toward b by the fraction t of the angle between them and
    // interpolates the length linearly; t is clamped. Falls back to Lerp when either is zero.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
    static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
    // Moves current toward target by at most maxDistanceDelta.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    // Turns current toward target by at most maxRadiansDelta and changes its length by at most
    // maxMagnitudeDelta.
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta);
    // Critically damped spring; deltaTime is the engine's Time.deltaTime, passed by the caller,
    // and maxSpeed is +Infinity when the engine's form leaves it out.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    // normal becomes unit length (the x axis when it was zero); tangent becomes the unit vector
    // orthogonal to it in their plane (any orthogonal unit vector when they were parallel).
    static void OrthoNormalize(Vector3& normal, Vector3& tangent);
    // As above, then binormal becomes orthogonal to both.
    static void OrthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal);

    // "(1.0, 2.0, 3.0)"; `format` is a fixed-point format such as "F3".
    std::string ToString() const;
    std::string ToString(std::string_view format) const;

    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float d) {
        x *= d;
        y *= d;
        z *= d;
        return *this;
    }
    constexpr Vector3& operator/=(float d) {
        x /= d;
        y /= d;
        z /= d;
        return *this;
    }
};

inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 Vector3::positiveInfinity{std::numeric_limits<float>::infinity(),
                                                   std::numeric_limits<float>::infinity(),
                                                   std::numeric_limits<float>::infinity()};
inline constexpr Vector3 Vector3::negativeInfinity{-std::numeric_limits<float>::infinity(),
                                                   -std::numeric_limits<float>::infinity(),
                                                   -std::numeric_limits<float>::infinity()};

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
// True when the squared distance is below 1e-10.
constexpr bool operator==(Vector3 a, Vector3 b) {
    return Vector3::SqrMagnitude(a - b) < Vector3::kEpsilon * Vector3::kEpsilon;
}
constexpr bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

std::ostream& operator<<(std::ostream& os, Vector3 v);

}  // namespace engine
