#pragma once
// Mesh simplification by weighted half-edge collapses.
//
// Reduce works on plain arrays and touches no engine object, so it runs on the calling thread
// (Simplify) or on a worker (SimplifyThreaded); it keeps no state between calls. A collapse merges
// a source vertex into a neighbour of the same triangle, which keeps its position and attributes;
// a collapse happens only when its cost (size, curvature, angle, normal, uv, area, seam and shift
// terms) is below a threshold that grows with the quality, so a larger quality removes more.
//
// The rebuild steps and the unused-vertex removal are public: the combiner and the mesh helpers
// call them after they have thrown triangles away.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace meshtools {

class SimplifyArguments;

// The eight error weights, derived from the quality by ComputeWeights.
struct SimplifyWeights {
    float sizeWeight = 0.0f;
    float curvatureWeight = 0.0f;
    float angleWeight = 0.0f;
    float uvWeight = 0.0f;
    float areaWeight = 0.0f;
    float normalWeight = 0.0f;
    float seamWeight = 0.0f;
    float shiftWeight = 0.0f;
};

// The channels of one mesh as plain arrays; every channel but the positions may be empty.
// triangles holds all submeshes one after the other.
struct MeshChannels {
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector3> normals;
    std::vector<engine::Vector2> uv;
    std::vector<engine::Vector2> uv2;
    std::vector<engine::Vector2> uv3;
    std::vector<engine::Vector2> uv4;
    std::vector<engine::Color32> colors;
    std::vector<int> triangles;
    std::vector<engine::BoneWeight> boneWeights;
};

// What the collapse passes leave for the rebuild: per vertex whether it was a source, whose
// position and channel elements it now takes, and per triangle its patch (-1 for none).
struct CollapseState {
    std::vector<char> removed;
    std::vector<int> positionOf;
    std::vector<int> uvOf, uv2Of, uv3Of, uv4Of, colorOf;  // empty for an empty channel
    std::vector<int> patchOf;
};

class MeshSimplifier {
public:
    // ---- reduction core ----

    // Reduces the mesh.
    // submeshStarts (one entry per submesh, the first 0) is rewritten for the output triangles.
    // Non-finite positions or quality throw std::invalid_argument (CheckFinite). Positions are
    // snapped on a copy: an output vertex has exactly the position of a source vertex.
    // Throws std::out_of_range, with no output, when an index is not below the vertex count, a
    // non-empty channel has not one element per vertex, the triangle count is not a multiple of 3
    // or the starts are empty, do not begin at 0, decrease or pass the end.
    // The input is only read; the collapses rewrite a copy of its triangle list (a moved-in
    // input's own list), so a caller's channels are never copied whole.
    static MeshChannels Reduce(const MeshChannels& input, float quality, float patchRemoval,
                               const SimplifyWeights& weights, std::vector<int>& submeshStarts,
                               const engine::Bounds& bounds);
    static MeshChannels Reduce(MeshChannels&& input, float quality, float patchRemoval, const SimplifyWeights& weights,
                               std::vector<int>& submeshStarts, const engine::Bounds& bounds);

    // Throws std::invalid_argument naming the first non-finite position, or a non-finite quality.
    static void CheckFinite(std::span<const engine::Vector3> vertices, float quality);
    // 0.5 |(b - a) x (c - a)|: exactly 0 when two corners coincide.
    static float TriangleArea(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c);
    // Angle between normals[i] and normals[j] in degrees / 180; 0 without normals.
    static float NormalAngle(std::span<const engine::Vector3> normals, int i, int j);
    static bool AnyBelow(std::span<const float, 6> costs, float threshold);
    static float RightAngleDeviation(float angle);
    static float StraightAngleDeviation(float angle);
    // The collapse threshold for a mesh of vertexCount vertices.
    static float Threshold(int vertexCount, float quality);

    // ---- result rebuild (in this order) ----

    // The surviving vertices with the position and elements they were redirected to; uv channels
    // all (0, 0) and colours all RGB 0 are left out. newIndex gets -1 for a removed vertex.
    static MeshChannels BuildVertexLists(const MeshChannels& source, const CollapseState& state,
                                         std::vector<int>& newIndex);
    // Proper triangles through newIndex into out.triangles, their patches into outPatches;
    // submeshStarts rewritten to the new list.
    static void BuildTriangles(std::span<const int> triangles, std::span<const int> patchOf,
                               std::span<const int> newIndex, std::vector<int>& submeshStarts, MeshChannels& out,
                               std::vector<int>& outPatches);
    // Drops triangles of zero area (NaN areas stay) or with two corners at one position, then the
    // vertices nothing uses.
    static void RemoveZeroAreaTriangles(MeshChannels& out, std::vector<int>& outPatches,
                                        std::vector<int>& submeshStarts);
    // Drops detached patches whose area is small against the whole; off for patchRemoval <= 0.
    static void RemoveSmallPatches(MeshChannels& out, std::vector<int>& outPatches, std::vector<int>& submeshStarts,
                                   engine::Vector3 invSize, float quality, float patchRemoval);
    // The four steps and the final unused-vertex removal.
    static MeshChannels Rebuild(const MeshChannels& source, const CollapseState& state,
                                std::vector<int>& submeshStarts, engine::Vector3 invSize, float quality,
                                float patchRemoval);
    // The same with the rewritten triangle list apart from the source's channels.
    static MeshChannels Rebuild(const MeshChannels& source, std::span<const int> triangles,
                                const CollapseState& state, std::vector<int>& submeshStarts, engine::Vector3 invSize,
                                float quality, float patchRemoval);

    // ---- unused-vertex removal ----
    // Drops the vertices no index names and renumbers the indices; every channel that is null or
    // empty at the start is left alone, the others lose the same positions as the vertices.
    // Throws std::out_of_range, changing nothing, for an index outside the vertex list or a
    // non-empty channel whose length is not the vertex count.

    static void RemoveUnusedVerticesFlat(std::vector<engine::Vector3>& vertices, std::vector<engine::Vector3>* normals,
                                         std::vector<engine::Vector2>* uv, std::vector<engine::Vector2>* uv2,
                                         std::vector<engine::Vector2>* uv3, std::vector<engine::Vector2>* uv4,
                                         std::vector<engine::Color32>* colors,
                                         std::vector<engine::BoneWeight>* boneWeights, std::vector<int>& indices);
    static void RemoveUnusedVertices(std::vector<engine::Vector3>& vertices, std::vector<engine::Vector3>* normals,
                                     std::vector<engine::Vector2>* uv, std::vector<engine::Vector2>* uv2,
                                     std::vector<engine::Vector2>* uv3, std::vector<engine::Vector2>* uv4,
                                     std::vector<engine::Color32>* colors,
                                     std::vector<engine::BoneWeight>* boneWeights,
                                     std::vector<std::vector<int>>& indexLists);
    // Any map whose values are index lists (the combiner keys them by material).
    template <class Map>
    static void RemoveUnusedVerticesKeyed(std::vector<engine::Vector3>& vertices,
                                          std::vector<engine::Vector3>* normals, std::vector<engine::Vector2>* uv,
                                          std::vector<engine::Vector2>* uv2, std::vector<engine::Vector2>* uv3,
                                          std::vector<engine::Vector2>* uv4, std::vector<engine::Color32>* colors,
                                          std::vector<engine::BoneWeight>* boneWeights, Map& indexLists) {
        std::vector<std::vector<int>*> lists;
        for (auto& entry : indexLists) lists.push_back(&entry.second);
        RemoveUnusedVerticesIn(vertices, normals, uv, uv2, uv3, uv4, colors, boneWeights, lists);
    }
    static void RemoveUnusedVerticesIn(std::vector<engine::Vector3>& vertices, std::vector<engine::Vector3>* normals,
                                       std::vector<engine::Vector2>* uv, std::vector<engine::Vector2>* uv2,
                                       std::vector<engine::Vector2>* uv3, std::vector<engine::Vector2>* uv4,
                                       std::vector<engine::Color32>* colors,
                                       std::vector<engine::BoneWeight>* boneWeights,
                                       std::span<std::vector<int>* const> indexLists);

    // ---- entry points ----

    // k = 0.12 / (quality + 0.5); size 3k, curvature 0.1k, angle 0.4k, uv 800k, area 10k,
    // normal 50k, seam 200k, shift 5000k, scaled by the factors.
    static SimplifyWeights ComputeWeights(float quality, float normalFactor = 1.0f, float uvFactor = 1.0f,
                                          float sizeFactor = 1.0f, float shapeFactor = 1.0f);
    // Simplifies an engine mesh on the calling thread: a new Mesh, or the source rewritten when
    // inPlace. An unreadable mesh logs an error and comes back unchanged.
    static engine::Mesh* Simplify(engine::Mesh* source, bool recalculateNormals, bool inPlace, float quality,
                                  float patchRemoval, float normalFactor, float uvFactor, float sizeFactor,
                                  float shapeFactor);
    static engine::Mesh* Simplify(engine::Mesh* source, bool recalculateNormals, bool inPlace, float quality,
                                  float patchRemoval);
    static engine::Mesh* SimplifyMesh(engine::Mesh* source, bool recalculateNormals, bool inPlace, float quality,
                                      float patchRemoval, const SimplifyWeights& weights);
    // The worker form: reads the table, reduces, writes the results and last the done entry.
    // Never throws: a failure is stored as the error entry before done.
    static void SimplifyThreaded(const std::shared_ptr<SimplifyArguments>& arguments);

    // A new Mesh filled by FillMesh. Null or empty channels are not set.
    static engine::Mesh* CreateMesh(const std::vector<engine::Vector3>& vertices,
                                    const std::vector<engine::Vector3>* normals,
                                    const std::vector<engine::Vector2>* uv, const std::vector<engine::Vector2>* uv2,
                                    const std::vector<engine::Vector2>* uv3, const std::vector<engine::Vector2>* uv4,
                                    const std::vector<engine::Color32>* colors, const std::vector<int>& triangles,
                                    const std::vector<engine::BoneWeight>* boneWeights,
                                    const std::vector<engine::Matrix4x4>* bindposes, std::vector<int>& submeshOffsets,
                                    bool recalculateNormals);
    // Over 65,535 vertices the mesh takes the 32-bit index format first.
    static void FillMesh(engine::Mesh* mesh, const std::vector<engine::Vector3>& vertices,
                         const std::vector<engine::Vector3>* normals, const std::vector<engine::Vector2>* uv,
                         const std::vector<engine::Vector2>* uv2, const std::vector<engine::Vector2>* uv3,
                         const std::vector<engine::Vector2>* uv4, const std::vector<engine::Color32>* colors,
                         const std::vector<int>& triangles, const std::vector<engine::BoneWeight>* boneWeights,
                         const std::vector<engine::Matrix4x4>* bindposes, std::vector<int>& submeshOffsets,
                         bool recalculateNormals);
    // Logs text + separator + the local time.
    static void LogWithTime(std::string_view text);
    // The local time as the log lines write it.
    static std::string TimeText();
};

}  // namespace meshtools
