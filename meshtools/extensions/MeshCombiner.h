#pragma once
// Merges the meshes of the active children of its object into one mesh on its own MeshFilter and
// MeshRenderer: one submesh per submesh of the first child, with that child's materials. Children
// over 64,999 vertices in all are split between two new objects with combiners of their own; what
// the split does not move (inactive children, other branches) goes under the first of them. It
// combines only when Combine is called, and places vertices by each child's local-to-world matrix
// (its own transform is not taken into account).

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/reflection/Delegate.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace meshtools {

// Told the combined object and the combiner's finishedCallbackData.
using CombineFinishedCallback = engine::Delegate<void(engine::GameObject*, std::string)>;

class MeshCombiner : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<MeshCombiner, engine::MonoBehaviour>& c);

    static constexpr int kMaxVertices = 64999;

    bool sendFinishedCallback = false;
    std::string finishedCallbackData;
    // Listeners run in the order added.
    CombineFinishedCallback CombineFinished;

    void AddCombineFinished(const CombineFinishedCallback& listener) { CombineFinished += listener; }
    void RemoveCombineFinished(const CombineFinishedCallback& listener) { CombineFinished -= listener; }

    void Combine();
    // Destroys the children's objects at once; entries already gone are skipped.
    void DestroyChildMeshObjects();
    // Null when no entry has a mesh. Entries carry the mesh's submesh count in subMeshIndex.
    engine::Mesh* BuildCombinedMesh(const std::vector<engine::CombineInstance>& entries, int vertexTotal);
    void SplitInHalves(const std::vector<engine::MeshFilter*>& filters);
    static bool HasMesh(const engine::CombineInstance& entry) { return entry.mesh != nullptr; }
    static void TransformVertices(int vertexCount, const std::vector<engine::Vector3>& source,
                                  std::vector<engine::Vector3>& target, int& offset, const engine::Matrix4x4& matrix);
    static void TransformTangents(int vertexCount, const std::vector<engine::Vector4>& source,
                                  std::vector<engine::Vector4>& target, int& offset, const engine::Matrix4x4& matrix);
};

}  // namespace meshtools
