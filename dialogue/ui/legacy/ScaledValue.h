#pragma once
// A length in pixels or as a fraction of the surrounding area. A value type: copies never share.

namespace dialogue {

enum class ValueScale : int { Pixel = 0, Normalized = 1 };

struct ScaledValue {
    ValueScale scale = ValueScale::Pixel;
    float value = 0.0f;

    static const ScaledValue zero;  // Pixel, 0
    static const ScaledValue max;   // Normalized, 1

    constexpr ScaledValue() = default;
    constexpr ScaledValue(ValueScale scale, float value) : scale(scale), value(value) {}
    // A missing source leaves the defaults.
    static ScaledValue CopyFrom(const ScaledValue* source) { return source ? *source : ScaledValue(); }

    // In an area of `size` pixels.
    constexpr float GetPixelValue(float size) const { return scale == ValueScale::Normalized ? value * size : value; }

    static constexpr ScaledValue FromPixelValue(float value) { return {ValueScale::Pixel, value}; }
    static constexpr ScaledValue FromNormalizedValue(float value) { return {ValueScale::Normalized, value}; }
};

inline constexpr ScaledValue ScaledValue::zero{ValueScale::Pixel, 0.0f};
inline constexpr ScaledValue ScaledValue::max{ValueScale::Normalized, 1.0f};

}  // namespace dialogue
