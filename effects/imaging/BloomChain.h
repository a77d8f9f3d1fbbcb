#pragma once
// BloomChain: the progressive bloom shared by the cinematic bloom components and the bloom and
// distortion cameras. Prefilter at the chain size, up to 16 halvings down, back up combining
// with each level, then a final pass. Every intermediate is a temporary given back the same call.
//
// Passes: 0 prefilter, 1 prefilter with anti-flicker, 2 first down, 3 first down with
// anti-flicker, 4 further down, 5 up, 6 high-quality up, 7 final, 8 high-quality final, 9 final
// with dirt, 10 high-quality final with dirt.

#include <array>

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace effects {

struct BloomInput {
    float thresholdLinear = 1.0f;
    float softKnee = 0.5f;
    float radius = 2.0f;
    float intensity = 0.7f;
    bool highQuality = true;
    bool antiFlicker = false;
    engine::Texture* dirtTexture = nullptr;  // null: passes 7/8
    float dirtIntensity = 2.5f;
    // The cinematic bloom combines with the source in the final pass; the distortion camera's
    // final writes the bloom alone into its own texture, whose contents it discards first.
    bool finalCombinesSource = true;
    const engine::Object* effect = nullptr;  // named by the warning of a chain that stops at one pixel
};

struct BloomLevels {
    float logHeight = 0.0f;  // log2 of the chain height + radius - 8
    int iterations = 1;      // truncated, clamped to 1..16
    float upsampleScale = 0.5f;
};

class BloomChain {
public:
    static constexpr int MaxLevels = 16;
    static BloomLevels Levels(int chainHeight, float radius);
    // The chain size: the source's, halved unless high quality.
    static int ChainSize(int sourceSize, bool highQuality) { return highQuality ? sourceSize : sourceSize / 2; }

    // Sets the parameters on the material and runs the chain from source into destination (null: the screen).
    void Render(engine::Material& material, engine::Texture& source, engine::RenderTexture* destination,
                const BloomInput& input, engine::RenderTextureFormat format);

    // The slots, all null between calls.
    const std::array<engine::RenderTexture*, MaxLevels>& down() const noexcept { return down_; }
    const std::array<engine::RenderTexture*, MaxLevels>& up() const noexcept { return up_; }

private:
    std::array<engine::RenderTexture*, MaxLevels> down_{};
    std::array<engine::RenderTexture*, MaxLevels> up_{};
    bool warnedSize_ = false;
};

}  // namespace effects
