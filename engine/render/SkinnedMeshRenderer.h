#pragma once
// SkinnedMeshRenderer: draws a mesh deformed by bones (each vertex follows up to four bones by
// its bone weights, through the mesh's bind poses) and by blend-shape weights. BakeMesh writes
// the deformed mesh, in the renderer's local space, into another mesh.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/render/Renderer.h"

namespace engine {

class Mesh;

enum class SkinQuality { Auto = 0, Bone1 = 1, Bone2 = 2, Bone4 = 4 };

class SkinnedMeshRenderer final : public Renderer {
public:
    SkinnedMeshRenderer() = default;
    SkinnedMeshRenderer(const SkinnedMeshRenderer& other) = default;

    Mesh* sharedMesh() const noexcept { return sharedMesh_.get(); }
    // Also takes the mesh's bounds as the local bounds.
    void setSharedMesh(Mesh* value);
    std::vector<Transform*> bones() const;
    void setBones(const std::vector<Transform*>& value);
    Transform* rootBone() const noexcept { return rootBone_.get(); }
    void setRootBone(Transform* value) noexcept { rootBone_ = Ref<Transform>(value); }
    SkinQuality quality() const noexcept { return quality_; }
    void setQuality(SkinQuality value) noexcept { quality_ = value; }
    bool updateWhenOffscreen() const noexcept { return updateWhenOffscreen_; }
    void setUpdateWhenOffscreen(bool value) noexcept { updateWhenOffscreen_ = value; }
    bool skinnedMotionVectors() const noexcept { return skinnedMotionVectors_; }
    void setSkinnedMotionVectors(bool value) noexcept { skinnedMotionVectors_ = value; }
    // The box in the space of the root bone (or of this object without one).
    Bounds localBounds() const noexcept { return localBounds_; }
    void setLocalBounds(const Bounds& value) noexcept { localBounds_ = value; }

    // Blend-shape weights in percent (0 to 100); index out of the mesh's shapes logs an error.
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float value);

    // The deformed vertices and normals, in this renderer's local space, written into `mesh`
    // with the shared mesh's other channels and triangles.
    void BakeMesh(Mesh* mesh) const;

    Bounds bounds() const override;
    bool hasGeometry() const override;

private:
    Ref<Mesh> sharedMesh_;
    std::vector<Ref<Transform>> bones_;
    Ref<Transform> rootBone_;
    std::vector<float> blendWeights_;
    Bounds localBounds_;
    SkinQuality quality_ = SkinQuality::Auto;
    bool updateWhenOffscreen_ = false;
    bool skinnedMotionVectors_ = true;
};

}  // namespace engine
