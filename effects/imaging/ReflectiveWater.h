#pragma once
// Reflective and refractive water on one plane: when the plane is about to be drawn for a
// camera it renders the mirrored view and, in the highest mode, the view through the plane into
// square textures for its material, and scrolls the material's waves.

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

namespace effects {

enum class ReflectiveWaterMode { Simple = 0, Reflective = 1, Refractive = 2 };

class ReflectiveWater final : public engine::MonoBehaviour {
public:
    ReflectiveWaterMode renderMode = ReflectiveWaterMode::Refractive;
    bool suppressPixelLights = true;
    int viewTextureSize = 256;
    float clipOffset = 0.07f;
    int reflectedLayers = -1;
    int refractedLayers = -1;

    void OnWillRenderObject() override;
    void Update() override;
    void OnDisable() override;

    // The wave offsets at a time: the IEEE remainder of speed × scale × seconds / 20 by 1.
    static engine::Vector4 WaveOffset(engine::Vector4 speed, engine::Vector4 scale, double seconds);
    ReflectiveWaterMode DetectSupportedMode() const;
    ReflectiveWaterMode EffectiveMode() const;

    engine::RenderTexture* reflectionTexture() const noexcept { return reflectionTexture_.get(); }
    engine::RenderTexture* refractionTexture() const noexcept { return refractionTexture_.get(); }
    engine::Camera* reflectionCameraFor(engine::Camera* viewer) const;
    engine::Camera* refractionCameraFor(engine::Camera* viewer) const;
    // True while any water plane renders an auxiliary view.
    static bool renderingWater();

private:
    void createObjects(engine::Camera* viewer, ReflectiveWaterMode mode, engine::Camera*& reflection,
                       engine::Camera*& refraction);
    engine::Camera* auxiliaryCamera(std::map<int, engine::Ref<engine::Camera>>& cameras, engine::Camera* viewer,
                                    const char* prefix);

    std::map<int, engine::Ref<engine::Camera>> reflectionCameras_, refractionCameras_;
    engine::Ref<engine::RenderTexture> reflectionTexture_, refractionTexture_;
    int reflectionSize_ = 0, refractionSize_ = 0;
    bool warnedSize_ = false;
};

}  // namespace effects
