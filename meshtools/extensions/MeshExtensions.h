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
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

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
