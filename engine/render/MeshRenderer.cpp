/*
 * Works out a renderer's box, and whether it has anything to draw, from the MeshFilter's shared
 * mesh, or from a TextMesh when there is no mesh.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/TextMesh.h"

namespace engine {

const Mesh* MeshRenderer::filterMesh() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    // Reads sharedMesh() because mesh() would make a private copy on first read, and asking for
    // bounds must not create a mesh.
    return filter ? filter->sharedMesh() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* mesh = filterMesh();
    if (!mesh) {
        if (const TextMesh* text = GetComponent<TextMesh>())
            return TransformBounds(text->localBounds(), transform()->localToWorldMatrix());
        return Renderer::bounds();
    }
    return TransformBounds(mesh->bounds(), transform()->localToWorldMatrix());
}

bool MeshRenderer::hasGeometry() const {
    const Mesh* mesh = filterMesh();
    if (!mesh) {
        const TextMesh* text = GetComponent<TextMesh>();
        return text && !text->text().empty();
    }
    return mesh->vertexCount() > 0;
}

}  // namespace engine
