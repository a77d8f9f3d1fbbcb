/*
 * Runs a progressive bloom: a prefilter keeps the bright part, a series of halvings blurs it, and
 * the way back up combines each level with the one below it. Render sets the material's parameters
 * first, as the passes read them from there. Levels turns the chain height and radius into a
 * number of halvings and a sample scale. The slot arrays hold the temporaries until the final pass
 * has read them.
 */
#include "effects/imaging/BloomChain.h"

#include <algorithm>
#include <cmath>

#include "effects/imaging/ImageEffectSupport.h"
#include "effects/imaging/ImagingTexts.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"

namespace effects {

using namespace engine;

namespace {
struct Ids {
    int threshold = Shader::PropertyToID(ImagingTexts::Threshold);
    int knee = Shader::PropertyToID(ImagingTexts::KneeCurve);
    int prefilterOffset = Shader::PropertyToID(ImagingTexts::PrefilterOffset);
    int upsampleScale = Shader::PropertyToID(ImagingTexts::UpsampleScale);
    int intensity = Shader::PropertyToID(ImagingTexts::Intensity);
    int dirt = Shader::PropertyToID(ImagingTexts::DirtTexture);
    int dirtIntensity = Shader::PropertyToID(ImagingTexts::DirtIntensity);
    int base = Shader::PropertyToID(ImagingTexts::BaseTexture);
};
const Ids& ids() {
    // The ids are looked up at the first Render rather than during static initialization.
    static const Ids i;
    return i;
}
}  // namespace

BloomLevels BloomChain::Levels(int chainHeight, float radius) {
    BloomLevels l;
    // A height of 135 with radius 7 gives 7.077 + 7 - 8 = 6.077: 6 iterations and a scale of
    // 0.577. The fraction goes into the scale, so the blur widens smoothly between whole levels.
    // The max keeps log2 finite for a height of 0.
    l.logHeight = std::log2(static_cast<float>(std::max(chainHeight, 1))) + radius - 8.0f;
    const int n = static_cast<int>(l.logHeight);
    l.iterations = std::clamp(n, 1, MaxLevels);
    l.upsampleScale = 0.5f + l.logHeight - static_cast<float>(n);
    return l;
}

void BloomChain::Render(Material& material, Texture& source, RenderTexture* destination, const BloomInput& in,
                        RenderTextureFormat format) {
    const Ids& id = ids();
    int w = ChainSize(source.width(), in.highQuality), h = ChainSize(source.height(), in.highQuality);
    ImageEffectSupport::AtLeastOnePixel(w, h, warnedSize_, in.effect);
    const BloomLevels levels = Levels(h, in.radius);

    const float t = in.thresholdLinear;
    // The small constant keeps 0.25 / knee finite when softKnee is 0. With t = 1 and softKnee =
    // 0.5 the vector is about (0.5, 1, 0.5, 0).
    const float knee = t * in.softKnee + 0.00001f;
    material.SetFloat(id.threshold, t);
    material.SetVector(id.knee, Vector4(t - knee, 2.0f * knee, 0.25f / knee, 0.0f));
    material.SetFloat(id.prefilterOffset, !in.highQuality && in.antiFlicker ? -0.5f : 0.0f);
    material.SetFloat(id.upsampleScale, levels.upsampleScale);
    material.SetFloat(id.intensity, std::max(0.0f, in.intensity));
    int finalPass = 7;
    if (in.dirtTexture) {
        material.SetTexture(id.dirt, in.dirtTexture);
        material.SetFloat(id.dirtIntensity, in.dirtIntensity);
        finalPass = 9;
    }

    RenderTexture* prefiltered = RenderTexture::GetTemporary(w, h, 0, format);
    Graphics::Blit(&source, prefiltered, &material, in.antiFlicker ? 1 : 0);

    RenderTexture* last = prefiltered;
    // The levels stop at one pixel (a narrow source reaches it before its height says).
    int made = 0;
    for (; made < levels.iterations; ++made) {
        int dw = last->width() / 2, dh = last->height() / 2;
        // Both sides unchanged after the raise means the last level is already 1 x 1. A 4 x 4
        // chain with radius 10 asks for 4 levels but makes 2 x 2 and 1 x 1, then ends with made at
        // 2. The first level is exempt, so there is at least one.
        if (ImageEffectSupport::AtLeastOnePixel(dw, dh, warnedSize_, in.effect) && dw == last->width() &&
            dh == last->height() && made > 0)
            break;
        RenderTexture* level = RenderTexture::GetTemporary(dw, dh, 0, format);
        down_[static_cast<std::size_t>(made)] = level;
        const int pass = made > 0 ? 4 : in.antiFlicker ? 3 : 2;
        Graphics::Blit(last, level, &material, pass);
        last = level;
    }
    // Starts at made - 2 because the smallest level is already in last; with a single level the
    // loop is skipped.
    for (int i = made - 2; i >= 0; --i) {
        RenderTexture* base = down_[static_cast<std::size_t>(i)];
        material.SetTexture(id.base, base);
        up_[static_cast<std::size_t>(i)] = RenderTexture::GetTemporary(base->width(), base->height(), 0, format);
        Graphics::Blit(last, up_[static_cast<std::size_t>(i)], &material, in.highQuality ? 6 : 5);
        last = up_[static_cast<std::size_t>(i)];
    }

    // The base slot may still hold a down level from the loop, so a combining final pass needs the
    // source bound here.
    if (in.finalCombinesSource) material.SetTexture(id.base, &source);
    else if (destination) destination->DiscardContents();
    Graphics::Blit(last, destination, &material, finalPass + (in.highQuality ? 1 : 0));

    for (auto* slots : {&down_, &up_})
        for (RenderTexture*& slot : *slots) {
            // Slots past the levels made are null. The prefiltered texture sits in no slot and is
            // released separately.
            if (slot) RenderTexture::ReleaseTemporary(slot);
            slot = nullptr;
        }
    RenderTexture::ReleaseTemporary(prefiltered);
}

}  // namespace effects
