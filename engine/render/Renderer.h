#pragma once
// Renderer: what makes an object visible. It has its own enabled flag, materials, a world-space
// bounding box and a visibility flag that the render step keeps (visible to any camera in the
// last render). `material` answers a copy private to this renderer, made on first read, so that
// changing it leaves the shared material alone; `sharedMaterial` is the material as assigned.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

class Material;

enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };
enum class LightProbeUsage { Off = 0, BlendProbes = 1, UseProxyVolume = 2 };
enum class ReflectionProbeUsage { Off = 0, BlendProbes = 1, BlendProbesAndSkybox = 2, Simple = 3 };
enum class MotionVectorGenerationMode { Camera = 0, Object = 1, ForceNoMotion = 2 };

class Renderer : public Component {
public:
    bool enabled() const noexcept { return enabled_; }
    void setEnabled(bool value);

    // Visible to some camera in the last render step (or during the current one, once seen).
    bool isVisible() const noexcept { return visible_; }
    // Sets the flag as a render would, for tests without cameras; the next render step decides anew.
    void setIsVisible(bool value) noexcept { visible_ = value; }

    // The first material, made private to this renderer on first read ("<name> (Instance)").
    Material* material();
    // Assigns the first shared material.
    void setMaterial(Material* value);
    // Every material, each made private on first read.
    std::vector<Material*> materials();
    void setMaterials(const std::vector<Material*>& value) { setSharedMaterials(value); }
    Material* sharedMaterial() const;
    void setSharedMaterial(Material* value);
    std::vector<Material*> sharedMaterials() const;
    void setSharedMaterials(const std::vector<Material*>& value);

    // World-space box around what the renderer draws.
    virtual Bounds bounds() const;

    int sortingOrder() const noexcept { return sortingOrder_; }
    void setSortingOrder(int value) noexcept { sortingOrder_ = value; }
    int sortingLayerID() const noexcept { return sortingLayerID_; }
    void setSortingLayerID(int value) noexcept { sortingLayerID_ = value; }
    const std::string& sortingLayerName() const noexcept { return sortingLayerName_; }
    void setSortingLayerName(std::string value) { sortingLayerName_ = std::move(value); }
    ShadowCastingMode shadowCastingMode() const noexcept { return shadowCastingMode_; }
    void setShadowCastingMode(ShadowCastingMode value) noexcept { shadowCastingMode_ = value; }
    bool receiveShadows() const noexcept { return receiveShadows_; }
    void setReceiveShadows(bool value) noexcept { receiveShadows_ = value; }
    int lightmapIndex() const noexcept { return lightmapIndex_; }
    void setLightmapIndex(int value) noexcept { lightmapIndex_ = value; }
    Vector4 lightmapScaleOffset() const noexcept { return lightmapScaleOffset_; }
    void setLightmapScaleOffset(Vector4 value) noexcept { lightmapScaleOffset_ = value; }
    int realtimeLightmapIndex() const noexcept { return realtimeLightmapIndex_; }
    LightProbeUsage lightProbeUsage() const noexcept { return lightProbeUsage_; }
    void setLightProbeUsage(LightProbeUsage value) noexcept { lightProbeUsage_ = value; }
    ReflectionProbeUsage reflectionProbeUsage() const noexcept { return reflectionProbeUsage_; }
    void setReflectionProbeUsage(ReflectionProbeUsage value) noexcept { reflectionProbeUsage_ = value; }
    MotionVectorGenerationMode motionVectorGenerationMode() const noexcept { return motionVectors_; }
    void setMotionVectorGenerationMode(MotionVectorGenerationMode value) noexcept { motionVectors_ = value; }
    bool isPartOfStaticBatch() const noexcept { return false; }

    void SetPropertyBlock(const MaterialPropertyBlock& properties) { propertyBlock_ = properties; }
    void GetPropertyBlock(MaterialPropertyBlock& dest) const { dest = propertyBlock_; }
    bool HasPropertyBlock() const noexcept { return !propertyBlock_.isEmpty(); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;

    // For the render step: whether there is anything to draw.
    virtual bool hasGeometry() const { return true; }

protected:
    Renderer() = default;
    Renderer(const Renderer& other);

    bool lifecycleEnabled() const noexcept override { return enabled_; }
    void onEnabled() override;
    void onDisabled() override;

    // A local box in world space.
    static Bounds TransformBounds(const Bounds& local, const Matrix4x4& matrix);

private:
    friend struct CameraRendering;
    Material* instanceAt(std::size_t index);

    std::vector<Ref<Material>> materials_;
    std::vector<Ref<Material>> instances_;  // the copies this renderer made
    MaterialPropertyBlock propertyBlock_;
    std::string sortingLayerName_ = "Default";
    Vector4 lightmapScaleOffset_{1.0f, 1.0f, 0.0f, 0.0f};
    int sortingOrder_ = 0;
    int sortingLayerID_ = 0;
    int lightmapIndex_ = -1;
    int realtimeLightmapIndex_ = -1;
    ShadowCastingMode shadowCastingMode_ = ShadowCastingMode::On;
    LightProbeUsage lightProbeUsage_ = LightProbeUsage::BlendProbes;
    ReflectionProbeUsage reflectionProbeUsage_ = ReflectionProbeUsage::BlendProbes;
    MotionVectorGenerationMode motionVectors_ = MotionVectorGenerationMode::Object;
    bool receiveShadows_ = true;
    bool enabled_ = true;
    bool visible_ = false;
    bool seenThisFrame_ = false;
};

}  // namespace engine
