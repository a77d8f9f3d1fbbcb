#pragma once
// Mathf: the engine's single-precision math helpers. Transcendental functions are evaluated in
// double and rounded to float, as the engine does; rounding to an integer rounds halves to even.

#include <cmath>
#include <concepts>
#include <initializer_list>
#include <limits>
#include <span>

namespace engine {

namespace detail {
// An int or a float, the two types the class library converts between implicitly.
template <typename T>
concept IntOrFloat = std::same_as<T, int> || std::same_as<T, float>;
}  // namespace detail

struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    // The smallest positive (subnormal) float, 1.401298e-45.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    static float Sin(float f) { return static_cast<float>(std::sin(static_cast<double>(f))); }
    static float Cos(float f) { return static_cast<float>(std::cos(static_cast<double>(f))); }
    static float Tan(float f) { return static_cast<float>(std::tan(static_cast<double>(f))); }
    static float Asin(float f) { return static_cast<float>(std::asin(static_cast<double>(f))); }
    static float Acos(float f) { return static_cast<float>(std::acos(static_cast<double>(f))); }
    static float Atan(float f) { return static_cast<float>(std::atan(static_cast<double>(f))); }
    static float Atan2(float y, float x) {
        return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
    }
    static float Sqrt(float f) { return static_cast<float>(std::sqrt(static_cast<double>(f))); }
    static float Pow(float f, float p) {
        return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p)));
    }
    static float Exp(float power) { return static_cast<float>(std::exp(static_cast<double>(power))); }
    static float Log(float f) { return static_cast<float>(std::log(static_cast<double>(f))); }
    // Logarithm of f in base p.
    static float Log(float f, float p);
    static float Log10(float f) { return static_cast<float>(std::log10(static_cast<double>(f))); }

    static constexpr float Abs(float f) { return f < 0.0f ? -f : (f == 0.0f ? 0.0f : f); }
    // Throws std::overflow_error for the minimum int, whose negation does not exist.
    static int Abs(int value);

    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    // 0 for an empty list.
    static float Min(std::initializer_list<float> values) { return Min(std::span(values.begin(), values.size())); }
    static float Min(std::span<const float> values);
    static int Min(std::initializer_list<int> values) { return Min(std::span(values.begin(), values.size())); }
    static int Min(std::span<const int> values);
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    // 0 for an empty list.
    static float Max(std::initializer_list<float> values) { return Max(std::span(values.begin(), values.size())); }
    static float Max(std::span<const float> values);
    static int Max(std::initializer_list<int> values) { return Max(std::span(values.begin(), values.size())); }
    static int Max(std::span<const int> values);
    // An int mixed with a float compares as floats, as the class library's conversion does.
    template <detail::IntOrFloat A, detail::IntOrFloat B>
    requires(!std::same_as<A, B>) static constexpr float Min(A a, B b) {
        return Min(static_cast<float>(a), static_cast<float>(b));
    }
    template <detail::IntOrFloat A, detail::IntOrFloat B>
    requires(!std::same_as<A, B>) static constexpr float Max(A a, B b) {
        return Max(static_cast<float>(a), static_cast<float>(b));
    }

    static float Ceil(float f) { return std::ceil(f); }
    static float Floor(float f) { return std::floor(f); }
    // Halves go to the even neighbour: Round(2.5) = 2, Round(-2.5) = -2, Round(3.5) = 4.
    static float Round(float f);
    // Integer results saturate at the int range and NaN gives 0, as the device's conversion does.
    static int CeilToInt(float f);
    static int FloorToInt(float f);
    static int RoundToInt(float f);

    // 1 for zero and positive values, -1 for negative ones.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    // NaN passes through unchanged.
    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
    template <detail::IntOrFloat A, detail::IntOrFloat B, detail::IntOrFloat C>
    requires(!(std::same_as<A, B> && std::same_as<B, C>)) static constexpr float Clamp(A value, B min, C max) {
        return Clamp(static_cast<float>(value), static_cast<float>(min), static_cast<float>(max));
    }
    static constexpr float Clamp01(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }

    // t is clamped to [0, 1].
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Interpolates along the shorter way round; t is clamped.
    static float LerpAngle(float a, float b, float t);
    // Moves current toward target by at most maxDelta (a negative maxDelta moves away).
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // t clamped, then t = -2t^3 + 3t^2; result to * t + from * (1 - t).
    static float SmoothStep(float from, float to, float t);
    // Critically damped spring toward target. The engine's default deltaTime is Time.deltaTime,
    // which the caller passes here; maxSpeed is +Infinity when the engine's form leaves it out.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                                 float deltaTime);

    // |b - a| < max(1e-6 * max(|a|, |b|), Epsilon * 8).
    static bool Approximately(float a, float b);

    // t wrapped into [0, length].
    static float Repeat(float t, float length);
    // t bounced back and forth between 0 and length.
    static float PingPong(float t, float length);
    // Clamped to [0, 1]; 0 when a == b.
    static float InverseLerp(float a, float b, float value);
    // Shortest signed difference in degrees, in (-180, 180]: DeltaAngle(359, 1) = 2.
    static float DeltaAngle(float current, float target);

    // Powers of two over the int range; negative values give 0 and IsPowerOfTwo(0) is true.
    static int ClosestPowerOfTwo(int value);
    static bool IsPowerOfTwo(int value);
    static int NextPowerOfTwo(int value);

    // Two-dimensional gradient noise in [0, 1]; 0.5 at integer lattice points.
    static float PerlinNoise(float x, float y);

    // The sRGB transfer curves, with a plain 2.2 power above 1.
    static float GammaToLinearSpace(float value);
    static float LinearToGammaSpace(float value);
};

}  // namespace engine
