/*
 * Runs a four-step bloom through temporary textures on the camera's image. Each step reads the
 * previous texture, which is released once its successor is drawn, so one temporary is left for
 * the final blit and freed after it.
 */
#include "effects/imaging/QuarterResBloom.h"

#include "effects/imaging/ImageEffectSupport.h"
#include "effects/imaging/ImagingShaders.h"
#include "effects/imaging/ImagingTexts.h"
#include "engine/log/Debug.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"

namespace effects {

using namespace engine;

QuarterResBloom::QuarterResBloom() { ImagingShaders::Ensure(); }

void QuarterResBloom::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    Material* m = material.get();
    if (!m || !source) {
        // Without its material the frame passes through unchanged.
        Graphics::Blit(source, destination);
        return;
    }
    // The caller owns the returned texture and must release it.
    auto take = [&](int w, int h) {
        ImageEffectSupport::AtLeastOnePixel(w, h, warnedSize_, this);
        RenderTexture* t = RenderTexture::GetTemporary(w, h, 0, source->format());
        t->DiscardContents();
        m->SetFloat(ImagingTexts::QuarterSpread, blurSpread);
        return t;
    };
    RenderTexture* t = take(source->width() / 4, source->height() / 4);
    m->SetVector(ImagingTexts::QuarterThreshold, Vector4(1.0f, -threshold, 0.0f, 0.0f));
    Graphics::Blit(source, t, m, 0);
    // Down stops at one pixel; up doubles as often as down halved.
    int halvings = 0;
    // From 1920 x 1080 with two iterations: 480 x 270, down to 240 x 135, and up again. One
    // iteration or fewer skips both loops.
    for (int i = 0; i < iterations - 1; ++i, ++halvings) {
        int w = t->width() / 2, h = t->height() / 2;
        // When the corrected size equals the current one, another step would shrink nothing.
        if (ImageEffectSupport::AtLeastOnePixel(w, h, warnedSize_, this) && w == t->width() && h == t->height()) break;
        RenderTexture* u = take(w, h);
        Graphics::Blit(t, u, m, 1);
        RenderTexture::ReleaseTemporary(t);
        t = u;
    }
    for (int i = 0; i < halvings; ++i) {
        RenderTexture* u = take(t->width() * 2, t->height() * 2);
        Graphics::Blit(t, u, m, 2);
        RenderTexture::ReleaseTemporary(t);
        t = u;
    }
    m->SetFloat(ImagingTexts::QuarterIntensity, intensity);
    m->SetTexture(ImagingTexts::QuarterBloomTexture, t);
    // Reads t through the material, so t may be released only afterwards.
    Graphics::Blit(source, destination, m, 3);
    RenderTexture::ReleaseTemporary(t);
}

}  // namespace effects
