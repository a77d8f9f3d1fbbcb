#pragma once
// Operations on engine Meshes: tangents, a transformed copy, queries, the first uv channel,
// submesh merging and removal, and the simplifier's entry points (one mesh, a chain of level
// meshes, a worker-thread coroutine). Copies are made with Object::Instantiate, so they start with
// every channel, submesh, bind pose and blend shape of the source. Main thread only.

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/coroutines/IEnumerator.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Mesh.h"

namespace engine {
class Mesh;
}

namespace meshtools {

class SimplifyArguments;

class MeshExtensions {
public:
    // From the normals and uv; nothing happens without uv. Throws std::out_of_range with fewer
    // normals than vertices.
    static void RecalculateTangents(engine::Mesh* mesh);
    // A copy scaled, then rotated, then offset; normals are rotated (never scaled) when there is a
    // real rotation.
    static engine::Mesh* Transformed(const engine::Mesh* mesh, engine::Vector3 scale, engine::Quaternion rotation,
                                     engine::Vector3 offset);
    static bool HasBlendShapesOrBindPoses(const engine::Mesh* mesh);
    // All submeshes' indices / 3 (0 for an unreadable mesh).
    static int TriangleCount(const engine::Mesh* mesh);
    static engine::Mesh* Simplify(engine::Mesh* mesh, bool recalculateNormals, float quality, float patchRemoval,
                                  float normalFactor = 1.0f, float uvFactor = 1.0f, float sizeFactor = 1.0f,
                                  float shapeFactor = 1.0f);
    // One mesh per quality, each simplified from the previous in `steps` rising steps; logs an
    // error and gives nullopt for no qualities.
    static std::optional<std::vector<engine::Mesh*>> GenerateLodMeshes(engine::Mesh* mesh,
                                                                       const std::vector<float>& qualities,
                                                                       bool recalculateNormals, int steps,
                                                                       float patchRemoval, float normalFactor = 1.0f,
                                                                       float uvFactor = 1.0f, float sizeFactor = 1.0f,
                                                                       float shapeFactor = 1.0f);
    // Simplifies on a worker thread and hands the new mesh to the callback; the routine ends with
    // a MeshToolsError when the worker fails.
    static engine::IEnumerator SimplifyAsync(engine::Mesh* mesh, bool recalculateNormals,
                                             std::function<void(engine::Mesh*)> callback, float quality,
                                             float patchRemoval);
    // (min u, min v, max u, max v), always containing the unit square.
    static engine::Vector4 GetUvBounds(const engine::Mesh* mesh);
    static bool UvsInUnitSquare(const engine::Mesh* mesh);
    static void ClampUvs(engine::Mesh* mesh);
    // Components above 1 step down by 1, below 0 up by 1; exactly 0 and 1 stay.
    static void WrapUvs(engine::Mesh* mesh);
    static void RemapSubmeshUvs(engine::Mesh* mesh, int submesh, const engine::Rect& target);
    // Submesh target takes its own triangles then source's; source goes. Same index: nothing.
    static void MergeSubmeshInto(engine::Mesh* mesh, int source, int target);
    static engine::Mesh* RemoveSubmeshes(const engine::Mesh* mesh, std::span<const int> submeshes);

    // Clears the mesh's channels and triangles and sets these lists (non-empty channels only), one
    // submesh per index list; normals recalculated when there are none, then tangents and bounds.
    static void RebuildFromLists(engine::Mesh* mesh, std::vector<engine::Vector3> vertices,
                                 std::vector<engine::Vector3> normals, std::vector<engine::Vector2> uv,
                                 std::vector<engine::Vector2> uv2, std::vector<engine::Vector2> uv3,
                                 std::vector<engine::Vector2> uv4, std::vector<engine::Color32> colors,
                                 std::vector<engine::BoneWeight> boneWeights,
                                 const std::vector<std::vector<int>>& submeshes);

    // ---- covered-triangle removal ----
    // A copy of the mesh whose submesh lost every triangle lying within `distance` beneath an
    // occluder triangle facing the same way (centre and corners all covered); everything in the
    // common space the matrices lead to. Null, silently, for mismatched arrays, no
    // occluders or a submesh past the count. The mesh gets normals in place when it has none.
    static engine::Mesh* RemoveCoveredTriangles(engine::Mesh* mesh, int submesh, const engine::Matrix4x4& meshMatrix,
                                                const std::vector<engine::Mesh*>& occluders,
                                                const std::vector<int>& occluderSubmeshes,
                                                const std::vector<engine::Matrix4x4>& occluderMatrices,
                                                float distance);
    static bool IsTriangleCovered(const std::vector<engine::Vector3>& mins, const std::vector<engine::Vector3>& maxs,
                                  const std::vector<engine::Vector3>& occluderVertices,
                                  const std::vector<int>& occluderTriangles, engine::Vector3 a, engine::Vector3 b,
                                  engine::Vector3 c, float distance);
    // Normalized Cross(b - a, c - a); zero for a degenerate triangle.
    static engine::Vector3 TriangleNormal(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c);
    // Occluder triangles whose boxes overlap the triangle's box grown by margin (strict), ascending.
    static std::vector<int> FindOverlappingTriangles(const std::vector<engine::Vector3>& mins,
                                                     const std::vector<engine::Vector3>& maxs, engine::Vector3 a,
                                                     engine::Vector3 b, engine::Vector3 c, float margin);
    static bool IsPointCovered(const std::vector<engine::Vector3>& occluderVertices,
                               const std::vector<int>& occluderTriangles, const std::vector<int>& candidates,
                               engine::Vector3 point, engine::Vector3 direction, float maxDistance);
    // Infinity for a ray parallel to the plane.
    static float RayPlaneDistance(engine::Vector3 origin, engine::Vector3 direction, engine::Vector3 planePoint,
                                  engine::Vector3 planeNormal);

    // ---- the worker-thread steps shared with the GameObject routines ----
    // Fills a table from the mesh (normals recalculated on the mesh itself when it has none) and
    // starts the worker. Throws the no-vertices error.
    static std::shared_ptr<SimplifyArguments> StartSimplifyWorker(engine::Mesh* mesh, float quality,
                                                                  float patchRemoval);
    // The mesh built from a finished table; throws the worker's failure as a MeshToolsError.
    static engine::Mesh* CollectSimplifyResult(const SimplifyArguments& args, bool recalculateNormals);
    // Waits for a started worker (polling its done entry every 0.2 s), builds the mesh and hands
    // it to the callback; a worker failure ends the routine with the worker's message.
    static engine::IEnumerator CollectAsync(std::shared_ptr<SimplifyArguments> args, bool recalculateNormals,
                                            std::function<void(engine::Mesh*)> callback);
};

}  // namespace meshtools
