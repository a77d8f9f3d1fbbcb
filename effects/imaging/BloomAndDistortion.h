#pragma once
// The bloom and distortion camera: renders a reduced copy of the scene (colour and depth) through
// a hidden camera for distortion shaders to sample as globals, builds a bloom from that copy
// with the shared chain, and adds the bloom over the finished frame. Quil1_BloomAndDistortion
// copies every layer its camera sees; Sorv_BloomAndDistortion renders its own culling mask,
// always without the distortion layer (DistortionLayerMember puts objects there).

#include <string_view>

#include "effects/imaging/BloomChain.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace effects {

class BloomAndDistortionCamera : public engine::MonoBehaviour {
public:
    struct Style {
        std::string_view bloomShader;
        std::string_view additiveShader;
        float threshold = 2.0f;
        bool ownCullingMask = false;  // the copy renders `cullingMask` without the distortion layer
    };
    static constexpr std::string_view ResolutionTooltip = "Camera render texture resolution";
    static constexpr int AdditiveQueue = 3900;

    explicit BloomAndDistortionCamera(const Style& style);

    int cullingMask = -1;  // read only with the style's own culling mask
    float renderTextureResolution = 0.25f;
    bool useBloom = true;
    float threshold = 2.0f;
    float softKnee = 0.0f;
    float radius = 7.0f;
    float intensity = 0.5f;
    bool highQuality = false;
    bool antiFlicker = false;

    void Start() override;
    void OnPreRender() override;
    void OnPostRender() override;
    void OnDisable() override;
    void OnDestroy() override;

    void InitializeRenderTextures();
    void RenderCopy();
    void UpdateBloom();
    engine::Material* BloomMaterial();
    engine::Material* AdditiveMaterial();
    static engine::Material* CheckShaderAndCreateMaterial(engine::Shader* shader);

    engine::RenderTexture* colorTexture() const noexcept { return color_.get(); }
    engine::RenderTexture* depthTexture() const noexcept { return depth_.get(); }
    engine::RenderTexture* bloomTexture() const noexcept { return bloom_.get(); }
    engine::Camera* copyCamera() const noexcept { return copyCamera_.get(); }
    bool highPrecisionFormat() const noexcept { return highPrecision_; }
    int rebuilds() const noexcept { return rebuilds_; }
    // The layer the copy leaves out (the style's own mask only); -1 without such a layer.
    static int DistortionLayer();

private:
    void destroyTextures();
    int copyMask() const;

    const Style& style_;
    engine::Ref<engine::RenderTexture> color_, depth_, bloom_;
    int builtWidth_ = 0, builtHeight_ = 0;
    float builtResolution_ = 0.0f;
    engine::Ref<engine::GameObject> copyObject_;
    engine::Ref<engine::Camera> copyCamera_;
    bool highPrecision_ = false;
    engine::Ref<engine::Material> bloomMaterial_, additiveMaterial_;
    BloomChain chain_;
    int rebuilds_ = 0;
    bool warnedSize_ = false;
};

class Quil1_BloomAndDistortion final : public BloomAndDistortionCamera {
public:
    static const Style& StyleOf();
    Quil1_BloomAndDistortion() : BloomAndDistortionCamera(StyleOf()) {}
};

class Sorv_BloomAndDistortion final : public BloomAndDistortionCamera {
public:
    static const Style& StyleOf();
    Sorv_BloomAndDistortion() : BloomAndDistortionCamera(StyleOf()) {}
};

// Puts its object into the distortion layer when it starts.
class DistortionLayerMember final : public engine::MonoBehaviour {
public:
    void Start() override;
};

}  // namespace effects
