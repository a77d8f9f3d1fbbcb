#pragma once
// Color: RGBA in floats (usually 0..1, HDR values allowed), `==` approximate as for Vector4.
// Color32: RGBA in bytes; converting from Color clamps to [0, 1], scales by 255 and rounds
// halves to even; converting back divides by 255.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/math/Vector4.h"

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr operator Vector4() const { return {r, g, b, a}; }

    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color white;
    static const Color black;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color grey;
    static const Color clear;

    // Throws std::out_of_range outside 0..3.
    float operator[](int index) const;
    float& operator[](int index);

    // Luma: 0.299 r + 0.587 g + 0.114 b.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // The colour converted from gamma (sRGB) to linear space, alpha unchanged.
    Color linear() const;
    // The colour converted from linear to gamma (sRGB) space, alpha unchanged.
    Color gamma() const;
    constexpr float maxColorComponent() const {
        float m = r > g ? r : g;
        return m > b ? m : b;
    }

    // t is clamped to [0, 1].
    static constexpr Color Lerp(Color a, Color b, float t) {
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return LerpUnclamped(a, b, t);
    }
    static constexpr Color LerpUnclamped(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    // Hue, saturation and value in [0, 1] (hue wraps) to an opaque colour; with hdr false each
    // channel is clamped to [0, 1].
    static Color HSVToRGB(float H, float S, float V, bool hdr = true);
    static void RGBToHSV(Color rgbColor, float& H, float& S, float& V);

    // "RGBA(1.000, 0.000, 0.000, 1.000)"; `format` is a fixed-point format such as "F1".
    std::string ToString() const;
    std::string ToString(std::string_view format) const;

    constexpr Color& operator+=(Color o) {
        r += o.r;
        g += o.g;
        b += o.b;
        a += o.a;
        return *this;
    }
    constexpr Color& operator-=(Color o) {
        r -= o.r;
        g -= o.g;
        b -= o.b;
        a -= o.a;
        return *this;
    }
    constexpr Color& operator*=(float d) {
        r *= d;
        g *= d;
        b *= d;
        a *= d;
        return *this;
    }
};

inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 0.921568632f, 0.0156862754f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

constexpr Color operator+(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
constexpr Color operator-(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
// Component-wise.
constexpr Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
constexpr Color operator*(Color a, float d) { return {a.r * d, a.g * d, a.b * d, a.a * d}; }
constexpr Color operator*(float d, Color a) { return {a.r * d, a.g * d, a.b * d, a.a * d}; }
constexpr Color operator/(Color a, float d) { return {a.r / d, a.g / d, a.b / d, a.a / d}; }
// Vector4's rule: squared distance below 1e-10.
constexpr bool operator==(Color a, Color b) { return Vector4(a) == Vector4(b); }
constexpr bool operator!=(Color a, Color b) { return !(a == b); }

std::ostream& operator<<(std::ostream& os, Color c);

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    // Each channel clamped to [0, 1], times 255, rounded half to even.
    Color32(Color c);
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    // Per channel a + (b - a) * t with t clamped, cut toward zero to an integer.
    static Color32 Lerp(Color32 a, Color32 b, float t);
    // As Lerp without the clamp; a channel beyond 0..255 wraps to its low eight bits.
    static Color32 LerpUnclamped(Color32 a, Color32 b, float t);

    // "RGBA(255, 0, 0, 255)".
    std::string ToString() const;
};

// Exact, channel by channel.
constexpr bool operator==(Color32 a, Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
constexpr bool operator!=(Color32 a, Color32 b) { return !(a == b); }

std::ostream& operator<<(std::ostream& os, Color32 c);

}  // namespace engine
