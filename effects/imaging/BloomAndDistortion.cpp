/*
 * Renders a reduced copy of the scene before a camera draws, publishes it to shaders as global
 * textures, and lays a bloom made from it over the finished frame. OnPreRender drives the work: it
 * rebuilds stale textures, renders the copy, then feeds the colour texture through the bloom
 * chain; OnPostRender adds the result. The textures are shared by these steps and outlive a
 * disable, while the materials and the hidden camera are dropped and made again on demand. The two
 * variants differ in their Style alone.
 */
#include "effects/imaging/BloomAndDistortion.h"

#include <cmath>

#include "effects/imaging/ImageEffectSupport.h"
#include "effects/imaging/ImagingShaders.h"
#include "effects/imaging/ImagingTexts.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/device/SystemInfo.h"
#include "engine/log/Debug.h"
#include "engine/math/LayerMask.h"
#include "engine/math/Mathf.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"

namespace effects {

using namespace engine;

const BloomAndDistortionCamera::Style& Quil1_BloomAndDistortion::StyleOf() {
    static const Style s{ImagingTexts::Quil1DistortionBloomShader, ImagingTexts::Quil1AdditiveShader, 2.0f, false};
    return s;
}

const BloomAndDistortionCamera::Style& Sorv_BloomAndDistortion::StyleOf() {
    static const Style s{ImagingTexts::SorvDistortionBloomShader, ImagingTexts::SorvAdditiveShader, 1.2f, true};
    return s;
}

// Keeps a reference to the style, so the Style passed in must outlive the component; the StyleOf
// functions hand out function-local statics for that reason.
BloomAndDistortionCamera::BloomAndDistortionCamera(const Style& style) : threshold(style.threshold), style_(style) {
    ImagingShaders::Ensure();
}

int BloomAndDistortionCamera::DistortionLayer() { return LayerMask::NameToLayer(ImagingTexts::DistortionLayer); }

int BloomAndDistortionCamera::copyMask() const {
    const int layer = DistortionLayer();
    // Clears the one bit of the distortion layer: with layer 8, a mask of -1 becomes 0xFFFFFEFF. A
    // layer of -1 must not reach the shift, so the mask is then returned unchanged.
    return layer >= 0 ? cullingMask & ~(1 << layer) : cullingMask;
}

Material* BloomAndDistortionCamera::CheckShaderAndCreateMaterial(Shader* shader) {
    return ImageEffectSupport::CreateMaterial(shader);
}

Material* BloomAndDistortionCamera::BloomMaterial() {
    if (!bloomMaterial_) bloomMaterial_ = Ref<Material>(CheckShaderAndCreateMaterial(Shader::Find(style_.bloomShader)));
    return bloomMaterial_.get();
}

Material* BloomAndDistortionCamera::AdditiveMaterial() {
    if (!additiveMaterial_) {
        additiveMaterial_ = Ref<Material>(CheckShaderAndCreateMaterial(Shader::Find(style_.additiveShader)));
        // The queue is set once, when the material is made; a failed creation leaves the Ref
        // empty, so the next call tries again.
        if (Material* m = additiveMaterial_.get()) m->setRenderQueue(AdditiveQueue);
    }
    return additiveMaterial_.get();
}

void BloomAndDistortionCamera::destroyTextures() {
    // Each Ref is emptied after its texture is destroyed, because the null checks in RenderCopy,
    // UpdateBloom and OnPostRender rely on it.
    for (Ref<RenderTexture>* t : {&color_, &depth_, &bloom_}) {
        if (RenderTexture* texture = t->get()) Object::DestroyImmediate(texture);
        *t = Ref<RenderTexture>();
    }
}

void BloomAndDistortionCamera::InitializeRenderTextures() {
    // Rebuilding drops the old textures rather than leaving them to the engine.
    destroyTextures();
    ++rebuilds_;
    // The cast truncates: a 1920 x 1080 screen at 0.25 gives 480 x 270. A tiny resolution can
    // truncate to 0, which the next call raises to 1.
    int w = static_cast<int>(static_cast<float>(Screen::width()) * renderTextureResolution);
    int h = static_cast<int>(static_cast<float>(Screen::height()) * renderTextureResolution);
    ImageEffectSupport::AtLeastOnePixel(w, h, warnedSize_, this);
    // This answer picks the colour format and also decides whether a bloom texture exists at all;
    // without the format the camera still makes the distortion copy.
    highPrecision_ = SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::RGB111110Float);
    color_ = Ref<RenderTexture>(RenderTexture::Create(
        w, h, 0, highPrecision_ ? RenderTextureFormat::RGB111110Float : RenderTextureFormat::RGB565));
    // 8 bits asked; the stand-in rounds depth buffers up to 16.
    depth_ = Ref<RenderTexture>(RenderTexture::Create(w, h, 8, RenderTextureFormat::Depth));
    if (highPrecision_ && useBloom) {
        // Bloom runs at half the copy's size unless the copy is at practically full resolution:
        // 480 x 270 gives a bloom texture of 240 x 135.
        const bool full = renderTextureResolution > 0.99f;
        int bw = full ? w : w / 2, bh = full ? h : h / 2;
        ImageEffectSupport::AtLeastOnePixel(bw, bh, warnedSize_, this);
        bloom_ = Ref<RenderTexture>(RenderTexture::Create(bw, bh, 0, RenderTextureFormat::RGB111110Float));
    }
}

void BloomAndDistortionCamera::Start() {
    InitializeRenderTextures();
    // Recording what was built keeps the first OnPreRender from building the same textures a
    // second time.
    builtWidth_ = Screen::width(), builtHeight_ = Screen::height(), builtResolution_ = renderTextureResolution;
}

void BloomAndDistortionCamera::OnPreRender() {
    // The resolution is compared with the value last built, not with last frame's, so small drifts
    // add up: 0.25 to 0.255 keeps the textures, and going on to 0.265 rebuilds them.
    if (Screen::width() != builtWidth_ || Screen::height() != builtHeight_ ||
        std::abs(builtResolution_ - renderTextureResolution) > 0.01f) {
        InitializeRenderTextures();
        builtWidth_ = Screen::width(), builtHeight_ = Screen::height(), builtResolution_ = renderTextureResolution;
    }
    // Keywords are global shader state. The copy keyword is on just while the copy and its bloom
    // are rendered, whereas the active one stays on until OnDisable.
    Shader::EnableKeyword(ImagingTexts::CopyKeyword);
    Shader::EnableKeyword(ImagingTexts::ActiveKeyword);
    RenderCopy();
    // Must follow RenderCopy, since the chain reads the colour texture that the copy has just
    // filled.
    if (useBloom && highPrecision_) UpdateBloom();
    // One colour texture is bound under two names, so shaders sampling either name see the same
    // copy.
    Shader::SetGlobalTexture(ImagingTexts::GrabTexture, color_.get());
    Shader::SetGlobalTexture(ImagingTexts::SceneTexture, color_.get());
    Shader::SetGlobalTexture(ImagingTexts::DepthTexture, depth_.get());
    Shader::SetGlobalFloat(ImagingTexts::ScaleFloat, renderTextureResolution);
    Shader::SetGlobalFloat(ImagingTexts::ResolutionFloat, renderTextureResolution);
    Shader::DisableKeyword(ImagingTexts::CopyKeyword);
}

void BloomAndDistortionCamera::RenderCopy() {
    Camera* source = Camera::current();
    if (!source) source = Camera::main();
    if (!source || !color_ || !depth_) return;
    // The hidden object and its camera are made on first use and then reused; OnDisable clears
    // both Refs, so the next frame after enabling makes them again.
    if (!copyCamera_) {
        if (!copyObject_) {
            copyObject_ = Ref<GameObject>(GameObject::Create(std::string(ImagingTexts::CopyCameraName)));
            copyObject_->setHideFlags(HideFlags::HideAndDontSave);
        }
        Camera* c = copyObject_->GetComponent<Camera>();
        if (!c) c = copyObject_->AddComponent<Camera>();
        // A disabled camera is not drawn by the engine on its own; it renders just when Render is
        // called below.
        c->setEnabled(false);
        if (style_.ownCullingMask) c->setCullingMask(copyMask());
        copyCamera_ = Ref<Camera>(c);
    }
    Camera* copy = copyCamera_.get();
    // CopyFrom overwrites the hidden camera's settings, so target buffers, depth and mask have to
    // be set after it, every frame.
    copy->CopyFrom(source);
    copy->SetTargetBuffers(color_->colorBuffer(), depth_->depthBuffer());
    copy->setDepth(copy->depth() - 1.0f);
    if (style_.ownCullingMask) copy->setCullingMask(copyMask());
    copy->Render();
}

void BloomAndDistortionCamera::UpdateBloom() {
    Material* m = BloomMaterial();
    if (!m || !color_ || !bloom_) return;
    BloomInput in;
    in.effect = this;
    // The chain expects a linear threshold, while the field is in gamma space.
    in.thresholdLinear = Mathf::GammaToLinearSpace(threshold);
    in.softKnee = softKnee;
    in.radius = radius;
    in.intensity = intensity;
    in.highQuality = highQuality;
    in.antiFlicker = antiFlicker;
    in.finalCombinesSource = false;
    const RenderTextureFormat format =
        Application::isMobilePlatform() ? RenderTextureFormat::Default : RenderTextureFormat::DefaultHDR;
    chain_.Render(*m, *color_, bloom_.get(), in, format);
}

void BloomAndDistortionCamera::OnPostRender() {
    // Without a bloom texture (no high-precision format, or bloom off) there is nothing to add.
    if (!bloom_ || !useBloom || !highPrecision_) return;
    // A null destination means the screen; the additive material blends the bloom over what is
    // already there.
    if (Material* m = AdditiveMaterial()) Graphics::Blit(bloom_.get(), nullptr, m);
}

// Frees what can be made again lazily and turns both global keywords off, so that shaders of other
// cameras do not go on seeing them.
void BloomAndDistortionCamera::OnDisable() {
    for (Ref<Material>* m : {&bloomMaterial_, &additiveMaterial_}) {
        if (Material* material = m->get()) Object::DestroyImmediate(material);
        *m = Ref<Material>();
    }
    if (GameObject* go = copyObject_.get()) Object::DestroyImmediate(go);
    copyObject_ = Ref<GameObject>();
    copyCamera_ = Ref<Camera>();
    Shader::DisableKeyword(ImagingTexts::CopyKeyword);
    Shader::DisableKeyword(ImagingTexts::ActiveKeyword);
}

// The textures outlive a disable (OnPreRender uses them again); they go with the component.
void BloomAndDistortionCamera::OnDestroy() { destroyTextures(); }

void DistortionLayerMember::Start() {
    const int layer = BloomAndDistortionCamera::DistortionLayer();
    if (layer < 0) {
        Debug::LogWarning(std::string("DistortionLayerMember on '") + gameObject()->name() + "': there is no layer named '" +
                              std::string(ImagingTexts::DistortionLayer) + "'; the object keeps its layer.",
                          this);
        return;
    }
    gameObject()->setLayer(layer);
}

}  // namespace effects
