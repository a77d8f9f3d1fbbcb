#pragma once
// Vector2: a 2D vector or point of floats. `==` is approximate (squared distance below 1e-10),
// as the engine compares vectors.

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    // Below this length a vector counts as zero when normalised; its square bounds `==`.
    static constexpr float kEpsilon = 0.00001f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;
    static const Vector2 positiveInfinity;
    static const Vector2 negativeInfinity;

    // Throws std::out_of_range outside 0..1.
    float operator[](int index) const;
    float& operator[](int index);

    constexpr void Set(float newX, float newY) {
        x = newX;
        y = newY;
    }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // Unit vector in this direction, or zero when the length is not above 1e-5.
    Vector2 normalized() const {
        float mag = magnitude();
        return mag > kEpsilon ? Vector2(x / mag, y / mag) : Vector2();
    }
    void Normalize() { *this = normalized(); }
    constexpr void Scale(Vector2 scale) {
        x *= scale.x;
        y *= scale.y;
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b);
    static constexpr float SqrMagnitude(Vector2 v) { return v.x * v.x + v.y * v.y; }
    // Unsigned angle in degrees between the directions; 90 when either is zero.
    static float Angle(Vector2 from, Vector2 to);
    // Angle with the sign of the turn from `from` to `to` (counter-clockwise positive).
    static float SignedAngle(Vector2 from, Vector2 to);
    static Vector2 ClampMagnitude(Vector2 vector, float maxLength);
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y}; }
    // t is clamped to [0, 1].
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    // Mirror of inDirection on the line with normal inNormal.
    static constexpr Vector2 Reflect(Vector2 inDirection, Vector2 inNormal) {
        float f = -2.0f * Dot(inNormal, inDirection);
        return {f * inNormal.x + inDirection.x, f * inNormal.y + inDirection.y};
    }
    // The vector turned 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(Vector2 inDirection) { return {-inDirection.y, inDirection.x}; }
    // Critically damped spring; deltaTime is the engine's Time.deltaTime, passed by the caller.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);

    // "(1.0, 2.0)"; `format` is a fixed-point format such as "F3".
    std::string ToString() const;
    std::string ToString(std::string_view format) const;

    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float d) {
        x *= d;
        y *= d;
        return *this;
    }
    constexpr Vector2& operator/=(float d) {
        x /= d;
        y /= d;
        return *this;
    }
};

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};
inline constexpr Vector2 Vector2::positiveInfinity{std::numeric_limits<float>::infinity(),
                                                   std::numeric_limits<float>::infinity()};
inline constexpr Vector2 Vector2::negativeInfinity{-std::numeric_limits<float>::infinity(),
                                                   -std::numeric_limits<float>::infinity()};

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
// Component-wise.
constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
// True when the squared distance is below 1e-10.
constexpr bool operator==(Vector2 a, Vector2 b) {
    return Vector2::SqrMagnitude(a - b) < Vector2::kEpsilon * Vector2::kEpsilon;
}
constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

std::ostream& operator<<(std::ostream& os, Vector2 v);

}  // namespace engine
