#pragma once
// MeshRenderer: draws the mesh of the object's MeshFilter with its materials.

#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other) = default;

    // The mesh's box through the object's transform; a point at the object without a mesh.
    Bounds bounds() const override;
    bool hasGeometry() const override;

    // Per-vertex data drawn over the filter's mesh (recorded only).
    Mesh* additionalVertexStreams() const noexcept { return additionalVertexStreams_.get(); }
    void setAdditionalVertexStreams(Mesh* value) noexcept { additionalVertexStreams_ = Ref<Mesh>(value); }

private:
    const Mesh* filterMesh() const;

    Ref<Mesh> additionalVertexStreams_;
};

}  // namespace engine
