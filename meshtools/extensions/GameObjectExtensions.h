#pragma once
// Operations on GameObjects for the mesh tools and scene scripts: bounds and corners, names and
// hierarchy, shared meshes and materials, and the level-of-detail builders. "Under an object"
// means the object itself and its descendants in GetComponentsInChildren order. All run on the
// main thread; a missing object is the engine's null-reference error unless said otherwise.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/coroutines/IEnumerator.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Mesh.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
class Transform;
}  // namespace engine

namespace meshtools {

// Triangle lists by material in the order the materials were first met.
class MaterialTriangles {
public:
    using Entry = std::pair<engine::Material*, std::vector<int>>;
    // The list of the material, made when missing.
    std::vector<int>& ListFor(engine::Material* material);
    std::vector<Entry>::iterator begin() { return entries_.begin(); }
    std::vector<Entry>::iterator end() { return entries_.end(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }
    std::size_t size() const noexcept { return entries_.size(); }

private:
    std::vector<Entry> entries_;
};

// What one combined batch gathers.
struct CombineBuffers {
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector3> normals;
    std::vector<engine::Vector2> uv, uv2, uv3, uv4;
    std::vector<engine::Color32> colors;
    std::vector<engine::Transform*> bones;
    std::vector<engine::Matrix4x4> bindPoses;
    std::vector<engine::BoneWeight> boneWeights;
    MaterialTriangles trianglesByMaterial;
};

class GameObjectExtensions {
public:
    // ---- bounds and corners ----
    // Every renderer under the object (inactive included) encapsulated; the zero-size box at the
    // object's position without one; the zero Bounds for no object.
    static engine::Bounds GetWorldBounds(const engine::GameObject* go);
    // Corner i = min + size on each axis whose bit is set in i (bit 0 x, 1 y, 2 z).
    static std::array<engine::Vector3, 8> GetCorners(const engine::Bounds& bounds);
    // The centre, then corners 1 to 7, then min.
    static std::array<engine::Vector3, 9> GetCenterAndCorners(const engine::Bounds& bounds);
    static std::array<engine::Vector3, 8> GetWorldCorners(const engine::GameObject* go);
    static std::array<engine::Vector3, 9> GetWorldCenterAndCorners(const engine::GameObject* go);

    // ---- hierarchy and names (ordinal, case-sensitive) ----
    static engine::GameObject* GetRootObject(engine::GameObject* go);
    static engine::GameObject* FindParentByName(engine::GameObject* go, std::string_view name);
    // The nearest common ancestor-or-self of a and b, in either order; null without one or without b.
    static engine::GameObject* FindCommonAncestor(engine::GameObject* a, engine::GameObject* b);
    static engine::GameObject* FindChildByName(engine::GameObject* go, std::string_view name);
    static engine::GameObject* FindInHierarchy(std::string_view name, engine::GameObject* root);
    static void CountObjectsNamed(const engine::GameObject* go, std::string_view name, int& counter);
    static bool IsNameUnique(const engine::GameObject* root, std::string_view name);
    // Renames obj to name + separator + (counter + 1) when its name occurs twice or more under
    // root, and returns the new counter.
    static int MakeNameUnique(engine::GameObject* obj, const engine::GameObject* root, int counter);
    // Detaches and destroys (deferred) the direct children, last first; with onlyInactive the
    // children whose own active flag is set stay.
    static void DestroyChildren(engine::GameObject* go, bool onlyInactive);

    // ---- shared meshes and materials ----
    // The MeshFilters' shared meshes, then the SkinnedMeshRenderers'; one entry per component
    // (null for one without a mesh); nullopt when there are no such components.
    static std::optional<std::vector<engine::Mesh*>> GetSharedMeshes(const engine::GameObject* go,
                                                                     bool includeInactive = true);
    // The k-th component takes meshes[k]: at level 0 as its shared mesh, above 0 through its
    // object's LodSwitcher (added with the current mesh as level 0 when missing).
    static void SetSharedMeshes(engine::GameObject* go, const std::vector<engine::Mesh*>* meshes,
                                bool includeInactive = true, int level = 0);
    static engine::Mesh* GetFirstSharedMesh(const engine::GameObject* go);
    static int GetTotalVertexCount(const engine::GameObject* go);
    static std::vector<engine::Material*> GetSharedMaterials(const engine::GameObject* go, bool includeInactive);
    // Per MeshFilter: sum over submeshes of w × indices / 3 / 65536, w = 1.1^j.
    static float GetWeightedTriangleLoad(const engine::GameObject* go);
    static std::string GetMeshStatistics(const engine::GameObject* go);

    // ---- mesh combining ----
    // Merges the meshes of the active renderers under root into batches below the 16-bit index
    // limit, one submesh per material, and hides what was combined. Throws MeshToolsError when
    // there is nothing to combine.
    static std::vector<engine::Mesh*> CombineMeshes(engine::GameObject* root,
                                                    const std::vector<std::string>& excluded = {});
    // Appends one source; true when every submesh was taken. bones is null for a rigid source.
    static bool AppendMesh(const engine::Mesh* mesh, const std::vector<engine::Transform*>* bones,
                           const std::vector<engine::Material*>& materials, engine::Vector4 lightmapScaleOffset,
                           CombineBuffers& buffers, bool mirrored, engine::Transform* source,
                           const engine::Transform* output, const std::string& label,
                           const std::vector<std::string>& excluded);
    static engine::Vector3 SkinPoint(const engine::Transform* bone, const engine::Matrix4x4& bindPose,
                                     engine::Vector3 point, float weight);
    static engine::Vector3 UnskinPoint(const engine::Transform* bone, const engine::Matrix4x4& bindPose,
                                       engine::Vector3 point, float weight);

    // ---- level-of-detail generation on a worker thread (coroutines) ----
    // Failures end the routine with a MeshToolsError, which the coroutine runner logs.
    static engine::IEnumerator SimplifyAsync(engine::GameObject* target, bool recalculateNormals,
                                             std::function<void(engine::Mesh*)> callback, float quality,
                                             float patchRemoval);
    static engine::IEnumerator BuildLodsAsync(engine::GameObject* target, std::vector<float> thresholds,
                                              std::vector<float> qualities, bool recalculateNormals,
                                              float patchRemoval);

    // ---- synchronous level-of-detail building (recalculateNormals: non-zero is true) ----
    // Failures throw MeshToolsError.
    static std::optional<std::vector<engine::Mesh*>> BuildLods(engine::GameObject* target,
                                                               const std::vector<float>& thresholds,
                                                               const std::vector<float>& qualities,
                                                               int recalculateNormals, int steps, float patchRemoval,
                                                               float normalFactor, float uvFactor, float sizeFactor,
                                                               float shapeFactor);
    static std::optional<std::vector<engine::Mesh*>> BuildLodObjects(engine::GameObject* target,
                                                                     const std::vector<float>& thresholds,
                                                                     const std::vector<float>& qualities,
                                                                     int recalculateNormals, int steps,
                                                                     float patchRemoval, float normalFactor,
                                                                     float uvFactor, float sizeFactor,
                                                                     float shapeFactor);
    static std::vector<engine::Mesh*> BuildLodGroup(engine::GameObject* target, const std::vector<float>& screenHeights,
                                                    const std::vector<float>& qualities, int recalculateNormals,
                                                    int steps, float patchRemoval, float normalFactor, float uvFactor,
                                                    float sizeFactor, float shapeFactor);
    static engine::Mesh* SimplifyInPlace(engine::GameObject* target, int recalculateNormals, int steps, float quality,
                                         float patchRemoval, float normalFactor, float uvFactor, float sizeFactor,
                                         float shapeFactor);
    static void BuildLodsInChildren(engine::GameObject* root, const std::vector<float>& thresholds,
                                    const std::vector<float>& qualities);
    static void BuildDefaultLods(engine::GameObject* root, float factor = 1.0f);
    // The built-in thresholds of BuildDefaultLods.
    static constexpr float kDefaultThresholds[3] = {0.5f, 0.25f, 0.125f};
};

}  // namespace meshtools
