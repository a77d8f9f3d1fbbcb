#pragma once
// The default hull: flat per-vertex lists and one triangle list, no shared topology, so each
// triangle is routed or cut on its own. Cut faces are closed with a triangulated cap whose
// colours, tangents and uvs come from the mappers. A channel is present (one entry per vertex)
// or absent for the whole life of a hull and of every hull split from it.

#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "meshtools/fracture/HullMath.h"
#include "meshtools/fracture/MeshHull.h"

namespace meshtools {

class SoupHull : public MeshHull {
public:
    static constexpr float minimumSize = HullMath::kMinimumSize;
    static constexpr float minimumShare = HullMath::kMinimumShare;

    // Every sub-mesh merged into one triangle list; channels copied where the mesh has them.
    explicit SoupHull(const engine::Mesh& mesh);
    // Empty, with the reference's channels and room for as many entries.
    static std::unique_ptr<SoupHull> EmptyLike(const SoupHull& reference);

    bool IsEmpty() const override;
    engine::Mesh* GetMesh() const override;
    void Split(engine::Vector3 pointOnPlane, engine::Vector3 planeNormal, bool fillCut, CutUvMapper* uvMapper,
               ColorMapper* colorMapper, std::unique_ptr<MeshHull>& a, std::unique_ptr<MeshHull>& b) override;

    bool isValid = true;
    std::vector<engine::Vector3> vertices;
    std::optional<std::vector<engine::Vector3>> normals;
    std::optional<std::vector<engine::Color32>> colors;
    std::optional<std::vector<engine::Vector4>> tangents;
    std::optional<std::vector<engine::Vector2>> uvs;
    std::vector<int> indices;

private:
    struct SplitState;

    SoupHull() = default;

    void AssignVertices(SplitState& s) const;
    void AssignTriangles(SplitState& s) const;
    void SplitTriangle(SplitState& s, int l, int p, int q, engine::Vector3& P, engine::Vector3& Q) const;
    void FillCutEdges(SplitState& s, CutUvMapper* uvMapper, ColorMapper* colorMapper) const;
    static void ValidateOutput(SoupHull& a, SoupHull& b, engine::Vector3 normal);
    // The interpolated vertex of a cut edge from `from` toward `to`; the tangent's w is `to`'s.
    void AppendCutVertex(SoupHull& target, int from, int to, float t, engine::Vector3 position) const;
};

}  // namespace meshtools
