#include "engine/math/Gradient.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Index of the key that decides time t among `count` sorted keys, and the blend factor toward
// the next key (0 when there is none or in Fixed mode).
template <typename Key>
void Locate(const std::array<Key, Gradient::kMaxKeys>& keys, int count, float t, GradientMode mode, int& index,
            float& blend) {
    blend = 0.0f;
    if (!(t > keys[0].time)) {
        index = 0;
        return;
    }
    if (t >= keys[static_cast<size_t>(count - 1)].time) {
        index = count - 1;
        return;
    }
    if (mode == GradientMode::Fixed) {
        index = 0;
        while (keys[static_cast<size_t>(index)].time < t) ++index;
        return;
    }
    index = 0;
    while (keys[static_cast<size_t>(index + 1)].time <= t) ++index;
    float t0 = keys[static_cast<size_t>(index)].time;
    float t1 = keys[static_cast<size_t>(index + 1)].time;
    blend = t1 > t0 ? (t - t0) / (t1 - t0) : 0.0f;
}

}  // namespace

Gradient::Gradient() {
    colorKeys_[0] = {Color::white, 0.0f};
    colorKeys_[1] = {Color::white, 1.0f};
    alphaKeys_[0] = {1.0f, 0.0f};
    alphaKeys_[1] = {1.0f, 1.0f};
    colorCount_ = 2;
    alphaCount_ = 2;
}

std::vector<GradientColorKey> Gradient::colorKeys() const {
    return {colorKeys_.begin(), colorKeys_.begin() + colorCount_};
}

std::vector<GradientAlphaKey> Gradient::alphaKeys() const {
    return {alphaKeys_.begin(), alphaKeys_.begin() + alphaCount_};
}

void Gradient::setColorKeys(std::span<const GradientColorKey> keys) {
    int n = static_cast<int>(std::min<size_t>(keys.size(), kMaxKeys));
    for (int i = 0; i < n; ++i) {
        colorKeys_[static_cast<size_t>(i)] = {keys[static_cast<size_t>(i)].color,
                                              Mathf::Clamp01(keys[static_cast<size_t>(i)].time)};
    }
    if (n == 0) colorKeys_[0] = {Color::white, 0.0f};
    std::stable_sort(colorKeys_.begin(), colorKeys_.begin() + std::max(n, 1),
                     [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
    if (n < 2) {
        colorKeys_[1] = {colorKeys_[0].color, 1.0f};
        colorKeys_[0].time = 0.0f;
        n = 2;
    }
    colorCount_ = n;
}

void Gradient::setAlphaKeys(std::span<const GradientAlphaKey> keys) {
    int n = static_cast<int>(std::min<size_t>(keys.size(), kMaxKeys));
    for (int i = 0; i < n; ++i) {
        alphaKeys_[static_cast<size_t>(i)] = {keys[static_cast<size_t>(i)].alpha,
                                              Mathf::Clamp01(keys[static_cast<size_t>(i)].time)};
    }
    if (n == 0) alphaKeys_[0] = {1.0f, 0.0f};
    std::stable_sort(alphaKeys_.begin(), alphaKeys_.begin() + std::max(n, 1),
                     [](const GradientAlphaKey& a, const GradientAlphaKey& b) { return a.time < b.time; });
    if (n < 2) {
        alphaKeys_[1] = {alphaKeys_[0].alpha, 1.0f};
        alphaKeys_[0].time = 0.0f;
        n = 2;
    }
    alphaCount_ = n;
}

void Gradient::SetKeys(std::span<const GradientColorKey> colorKeys, std::span<const GradientAlphaKey> alphaKeys) {
    setColorKeys(colorKeys);
    setAlphaKeys(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    int ci = 0, ai = 0;
    float cb = 0.0f, ab = 0.0f;
    Locate(colorKeys_, colorCount_, time, mode, ci, cb);
    Locate(alphaKeys_, alphaCount_, time, mode, ai, ab);
    Color c = colorKeys_[static_cast<size_t>(ci)].color;
    float alpha = alphaKeys_[static_cast<size_t>(ai)].alpha;
    if (cb > 0.0f) c = Color::LerpUnclamped(c, colorKeys_[static_cast<size_t>(ci + 1)].color, cb);
    if (ab > 0.0f) alpha = Mathf::LerpUnclamped(alpha, alphaKeys_[static_cast<size_t>(ai + 1)].alpha, ab);
    c.a = alpha;
    return c;
}

}  // namespace engine
