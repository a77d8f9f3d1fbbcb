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

// Copies up to kMaxKeys keys into `stored` with their times clamped to [0, 1], sorted stably by
// time; fewer than two keys become one value over [0, 1] (`fallback` when there are none).
// Returns the stored count.
template <typename Key>
int StoreKeys(std::array<Key, Gradient::kMaxKeys>& stored, std::span<const Key> keys, Key fallback) {
    int n = static_cast<int>(std::min<size_t>(keys.size(), Gradient::kMaxKeys));
    for (int i = 0; i < n; ++i) {
        Key key = keys[static_cast<size_t>(i)];
        key.time = Mathf::Clamp01(key.time);
        stored[static_cast<size_t>(i)] = key;
    }
    if (n == 0) stored[0] = fallback;
    std::stable_sort(stored.begin(), stored.begin() + std::max(n, 1),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
    if (n < 2) {
        stored[1] = stored[0];
        stored[1].time = 1.0f;
        stored[0].time = 0.0f;
        n = 2;
    }
    return n;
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
    colorCount_ = StoreKeys(colorKeys_, keys, {Color::white, 0.0f});
}

void Gradient::setAlphaKeys(std::span<const GradientAlphaKey> keys) {
    alphaCount_ = StoreKeys(alphaKeys_, keys, {1.0f, 0.0f});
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
