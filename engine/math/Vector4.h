/*
 * Implements component-wise float arithmetic as small inline functions that take and return
 * vectors by value, nearly all usable in constant expressions; those that need a square root are
 * not constexpr. Normalizing builds on magnitude, the equality operators on SqrMagnitude of a
 * difference, and the clamped interpolation on the unclamped one. Set and the compound assignments
 * change the object in place, while the free operators return a new value.
 */
#pragma once
// Vector4: a four-component vector of floats (also homogeneous points and shader parameters).
// `==` is approximate (squared distance below 1e-10). Converts implicitly from Vector3 and
// Vector2 (missing components zero) and to Vector3 and Vector2 (extra components dropped).

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static constexpr float kEpsilon = 0.00001f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector4(float x_, float y_) : x(x_), y(y_) {}
    // A homogeneous point needs w = 1, which the caller has to set after this conversion.
    constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z) {}
    constexpr Vector4(Vector2 v) : x(v.x), y(v.y) {}
    constexpr operator Vector3() const { return {x, y, z}; }
    constexpr operator Vector2() const { return {x, y}; }

    // Only declared here because the type is still incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const Vector4 zero;
    static const Vector4 one;
    static const Vector4 positiveInfinity;
    static const Vector4 negativeInfinity;

    // Throws std::out_of_range outside 0..3.
    float operator[](int index) const;
    float& operator[](int index);

    constexpr void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z + w * w); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    // Unit vector in this direction, or zero when the length is not above 1e-5.
    Vector4 normalized() const {
        // The length is computed once: (3, 0, 4, 0) has length 5 and gives (0.6, 0, 0.8, 0). A
        // vector such as (0.000001, 0, 0, 0) fails the test below, which also keeps the division
        // away from 0.
        float mag = magnitude();
        return mag > kEpsilon ? Vector4(x / mag, y / mag, z / mag, w / mag) : Vector4();
    }
    void Normalize() { *this = normalized(); }
    constexpr void Scale(Vector4 scale) {
        x *= scale.x;
        y *= scale.y;
        z *= scale.z;
        w *= scale.w;
    }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Magnitude(Vector4 v) { return v.magnitude(); }
    static constexpr float SqrMagnitude(Vector4 v) { return Dot(v, v); }
    static Vector4 Normalize(Vector4 v) { return v.normalized(); }
    static float Distance(Vector4 a, Vector4 b);
    // Projection of a onto the line of b; zero when b's squared length is below the smallest float.
    static Vector4 Project(Vector4 a, Vector4 b);
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    // Chosen per component, so the result may be neither input: (1, 5, 0, 0) and (3, 2, 0, 0) give
    // (1, 2, 0, 0). A comparison with NaN is false, so b's component is taken.
    static constexpr Vector4 Min(Vector4 a, Vector4 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z, a.w < b.w ? a.w : b.w};
    }
    static constexpr Vector4 Max(Vector4 a, Vector4 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z, a.w > b.w ? a.w : b.w};
    }
    // t is clamped to [0, 1].
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) {
        // Clamping first means t = 1.5 gives the same result as t = 1. Both tests are false for
        // NaN, which passes through.
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return LerpUnclamped(a, b, t);
    }
    // With t outside 0 to 1 this extrapolates: x from 2 to 6 gives 4 at t = 0.5 and 8 at t = 1.5.
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta);

    // "(1.0, 2.0, 3.0, 4.0)"; `format` is a fixed-point format such as "F3".
    std::string ToString() const;
    std::string ToString(std::string_view format) const;

    constexpr Vector4& operator+=(Vector4 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    constexpr Vector4& operator-=(Vector4 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    constexpr Vector4& operator*=(float d) {
        x *= d;
        y *= d;
        z *= d;
        w *= d;
        return *this;
    }
    constexpr Vector4& operator/=(float d) {
        x /= d;
        y /= d;
        z /= d;
        w /= d;
        return *this;
    }
};

// inline lets many source files include this header while the program keeps one object per
// constant.
inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Vector4 Vector4::positiveInfinity{
    std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
    std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
inline constexpr Vector4 Vector4::negativeInfinity{
    -std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
    -std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};

constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
constexpr Vector4 operator*(float d, Vector4 a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
// True when the squared distance is below 1e-10.
constexpr bool operator==(Vector4 a, Vector4 b) {
    // A gap of 0.000005 in one component squares to 2.5e-11 and counts as equal; 0.00002 squares
    // to 4e-10 and does not. Near matches can chain, so a == b and b == c do not imply a == c.
    return Vector4::SqrMagnitude(a - b) < Vector4::kEpsilon * Vector4::kEpsilon;
}
constexpr bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }

std::ostream& operator<<(std::ostream& os, Vector4 v);

}  // namespace engine
