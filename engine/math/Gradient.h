#pragma once
// Gradient: a colour over normalised time 0..1 from up to 8 colour keys and up to 8 alpha keys,
// each set sorted by time; colour and alpha are interpolated separately. The default gradient is
// white to white with alpha 1 to 1. A value type with fixed storage (no allocation to evaluate).

#include <array>
#include <span>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct GradientColorKey {
    Color color;  // alpha ignored
    float time = 0.0f;

    constexpr GradientColorKey() = default;
    constexpr GradientColorKey(Color color_, float time_) : color(color_), time(time_) {}
};

struct GradientAlphaKey {
    float alpha = 0.0f;
    float time = 0.0f;

    constexpr GradientAlphaKey() = default;
    constexpr GradientAlphaKey(float alpha_, float time_) : alpha(alpha_), time(time_) {}
};

enum class GradientMode : int {
    Blend = 0,  // linear between neighbouring keys
    Fixed = 1,  // the value of the first key whose time is not below t
};

class Gradient {
public:
    static constexpr int kMaxKeys = 8;

    GradientMode mode = GradientMode::Blend;

    Gradient();

    // Copies of the keys in time order.
    std::vector<GradientColorKey> colorKeys() const;
    std::vector<GradientAlphaKey> alphaKeys() const;
    // Keys beyond the eighth are dropped, times are clamped to [0, 1] and the keys sorted (equal
    // times keep their order). A single key is held over the whole range; no keys at all give white
    // (or alpha 1).
    void setColorKeys(std::span<const GradientColorKey> keys);
    void setAlphaKeys(std::span<const GradientAlphaKey> keys);
    void SetKeys(std::span<const GradientColorKey> colorKeys, std::span<const GradientAlphaKey> alphaKeys);

    // Before the first key the first key's value, after the last the last's.
    Color Evaluate(float time) const;

private:
    std::array<GradientColorKey, kMaxKeys> colorKeys_{};
    std::array<GradientAlphaKey, kMaxKeys> alphaKeys_{};
    int colorCount_ = 0;
    int alphaCount_ = 0;
};

}  // namespace engine
