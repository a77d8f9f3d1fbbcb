// Bounds, hierarchy, shared-mesh and material operations on GameObjects.

#include "meshtools/extensions/GameObjectExtensions.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "meshtools/MeshToolsTexts.h"
#include "meshtools/extensions/TransformExtensions.h"
#include "meshtools/simplify/LodSwitcher.h"

namespace meshtools {

using engine::Bounds;
using engine::GameObject;
using engine::Mesh;
using engine::Vector3;

namespace {

// Turns a null object into an exception that names the calling operation, before anything is read
// through the pointer. Returning a reference lets a caller check and use the object in one
// expression.
const GameObject& Checked(const GameObject* go, const char* where) {
    if (!go) throw engine::NullReferenceException(std::string("GameObjectExtensions.") + where + ": the object is missing.");
    return *go;
}

// Each of the three low bits picks the min or max side of one axis: bit 0 is x, bit 1 is y, bit 2
// is z. With min (0, 0, 0) and size (2, 4, 6), bits 5 gives (2, 0, 6). Higher bits are ignored.
Vector3 CornerOf(const Bounds& b, int bits) {
    const Vector3 min = b.min(), size = b.size();
    return {min.x + ((bits & 1) ? size.x : 0.0f), min.y + ((bits & 2) ? size.y : 0.0f),
            min.z + ((bits & 4) ? size.z : 0.0f)};
}

}  // namespace

// Does not throw for a null object, unlike the operations that go through Checked: it gives a
// default box. An object with no renderer in its hierarchy gives a zero-size box at its position.
Bounds GameObjectExtensions::GetWorldBounds(const GameObject* go) {
    if (!go || !go->transform()) return Bounds();
    Bounds bounds(go->transform()->position(), Vector3::zero);
    const std::vector<engine::Renderer*> renderers = go->GetComponentsInChildren<engine::Renderer>(true);
    if (renderers.empty()) return bounds;
    // Starts over from a renderer's box instead of growing the point box, so an object's position
    // that lies outside its renderers does not stretch the result.
    bounds = renderers.front()->bounds();
    for (const engine::Renderer* r : renderers) bounds.Encapsulate(r->bounds());
    return bounds;
}

std::array<Vector3, 8> GameObjectExtensions::GetCorners(const Bounds& bounds) {
    std::array<Vector3, 8> corners;
    for (int i = 0; i < 8; ++i) corners[i] = CornerOf(bounds, i);
    return corners;
}

// The corners do not stand in GetCorners order shifted by one: slots 1 to 7 hold corners 1 to 7,
// and corner 0, the minimum, comes last in slot 8.
std::array<Vector3, 9> GameObjectExtensions::GetCenterAndCorners(const Bounds& bounds) {
    std::array<Vector3, 9> out;
    out[0] = bounds.center;
    for (int i = 1; i < 9; ++i) out[i] = CornerOf(bounds, i);  // 8 has none of the low bits: min
    return out;
}

// Checked comes first because GetWorldBounds would accept null, and the caller would get eight
// corners of a default box instead of an error.
std::array<Vector3, 8> GameObjectExtensions::GetWorldCorners(const GameObject* go) {
    return GetCorners(GetWorldBounds(&Checked(go, "GetWorldCorners")));
}

std::array<Vector3, 9> GameObjectExtensions::GetWorldCenterAndCorners(const GameObject* go) {
    return GetCenterAndCorners(GetWorldBounds(&Checked(go, "GetWorldCenterAndCorners")));
}

GameObject* GameObjectExtensions::GetRootObject(GameObject* go) {
    Checked(go, "GetRootObject");
    engine::Transform* t = go->transform();
    while (t->parent()) t = t->parent();
    return t->gameObject();
}

// The search begins at the object itself, so an object that bears the name is its own result. The
// nearest match going up wins; null when there is none.
GameObject* GameObjectExtensions::FindParentByName(GameObject* go, std::string_view name) {
    Checked(go, "FindParentByName");
    for (engine::Transform* t = go->transform(); t; t = t->parent())
        if (t->gameObject()->name() == name) return t->gameObject();
    return nullptr;
}

// Walks up from a and, for each step, up the whole chain of b, so the first hit is the nearest
// shared object. Null when b is null or the two hang under different roots; a null a throws.
GameObject* GameObjectExtensions::FindCommonAncestor(GameObject* a, GameObject* b) {
    Checked(a, "FindCommonAncestor");
    if (!b) return nullptr;
    // Either may be the other's ancestor, or both one object: ancestor-or-self on both sides.
    for (engine::Transform* c = a->transform(); c; c = c->parent()) {
        for (engine::Transform* x = b->transform(); x; x = x->parent())
            if (x == c) return c->gameObject();
    }
    return nullptr;
}

GameObject* GameObjectExtensions::FindChildByName(GameObject* go, std::string_view name) {
    Checked(go, "FindChildByName");
    engine::Transform* found = TransformExtensions::FindDescendant(go->transform(), name);
    return found ? found->gameObject() : nullptr;
}

// Same search as FindChildByName with the arguments in the other order; a null root throws under
// that method's name.
GameObject* GameObjectExtensions::FindInHierarchy(std::string_view name, GameObject* root) {
    return FindChildByName(root, name);
}

// Counts the object itself and all its descendants, depth first. It adds to counter and never
// resets it, so the caller sets the starting value.
void GameObjectExtensions::CountObjectsNamed(const GameObject* go, std::string_view name, int& counter) {
    Checked(go, "CountObjectsNamed");
    if (go->name() == name) ++counter;
    const engine::Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) CountObjectsNamed(t->GetChild(i)->gameObject(), name, counter);
}

bool GameObjectExtensions::IsNameUnique(const GameObject* root, std::string_view name) {
    int counter = 0;
    CountObjectsNamed(root, name, counter);
    // One match is expected to be the object that bears the name, so only a second one makes it
    // ambiguous. A name that occurs nowhere also counts as unique.
    return counter < 2;
}

// Returns the counter to pass to the next call, so that successive renames get different numbers.
// With counter 3 and two objects named "Wheel" under root, obj becomes "Wheel 4" and 4 is
// returned; with no duplicate, the name and counter stay as they are.
int GameObjectExtensions::MakeNameUnique(GameObject* obj, const GameObject* root, int counter) {
    Checked(obj, "MakeNameUnique");
    int count = 0;
    CountObjectsNamed(root, obj->name(), count);
    if (count < 2) return counter;
    obj->setName(obj->name() + texts::kUniqueNameSeparator + std::to_string(counter + 1));
    return counter + 1;
}

void GameObjectExtensions::DestroyChildren(GameObject* go, bool onlyInactive) {
    Checked(go, "DestroyChildren");
    // The children are gathered first because detaching one changes the child count and indices
    // this loop runs on.
    std::vector<engine::Transform*> children;
    const engine::Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        engine::Transform* child = t->GetChild(i);
        // Looks at the direct child's own flag only: an active child stays with its whole subtree,
        // inactive descendants included.
        if (onlyInactive && child->gameObject()->activeSelf()) continue;
        children.push_back(child);
    }
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        GameObject* child = (*it)->gameObject();
        (*it)->SetParent(nullptr);
        engine::Object::Destroy(child);
    }
}

// No value means there is no mesh filter or skinned renderer at all. Components without a mesh
// still add a null entry, which keeps positions in step with SetSharedMeshes: filters first, then
// skinned renderers.
std::optional<std::vector<Mesh*>> GameObjectExtensions::GetSharedMeshes(const GameObject* go, bool includeInactive) {
    Checked(go, "GetSharedMeshes");
    const auto filters = go->GetComponentsInChildren<engine::MeshFilter>(includeInactive);
    const auto skinned = go->GetComponentsInChildren<engine::SkinnedMeshRenderer>(includeInactive);
    if (filters.empty() && skinned.empty()) return std::nullopt;
    std::vector<Mesh*> meshes;
    for (const engine::MeshFilter* f : filters) meshes.push_back(f->sharedMesh());
    for (const engine::SkinnedMeshRenderer* s : skinned) meshes.push_back(s->sharedMesh());
    return meshes;
}

// Hands out meshes by position, in the order GetSharedMeshes returns them, so both calls need the
// same includeInactive and an unchanged hierarchy. Level 0 is the mesh on the component itself;
// other levels are stored in the owner's LodSwitcher.
void GameObjectExtensions::SetSharedMeshes(GameObject* go, const std::vector<Mesh*>* meshes, bool includeInactive,
                                           int level) {
    Checked(go, "SetSharedMeshes");
    const auto filters = go->GetComponentsInChildren<engine::MeshFilter>(includeInactive);
    const auto skinned = go->GetComponentsInChildren<engine::SkinnedMeshRenderer>(includeInactive);
    std::size_t k = 0;
    auto apply = [&](engine::Component* component, Mesh* current, const std::function<void(Mesh*)>& setShared) {
        GameObject* owner = component->gameObject();
        LodSwitcher* switcher = owner->GetComponent<LodSwitcher>();
        if (meshes && k < meshes->size()) {
            Mesh* mesh = (*meshes)[k];
            if (level == 0) {
                setShared(mesh);
            } else if (!switcher) {
                // A switcher is created only when a higher level needs one, and the mesh shown so
                // far becomes its level 0, so the original detail is kept.
                switcher = owner->AddComponent<LodSwitcher>();
                switcher->SetLevelMesh(current, 0);
            }
            if (switcher) switcher->SetLevelMesh(mesh, level);
        } else {
            // No entry for this component, from a null or too short list: the level is cleared.
            // With two filters, one skinned renderer and two meshes, the skinned renderer lands
            // here. No switcher is added just to hold a null.
            if (switcher) switcher->SetLevelMesh(nullptr, level);
            if (level == 0) setShared(nullptr);
        }
        ++k;
    };
    for (engine::MeshFilter* f : filters) apply(f, f->sharedMesh(), [f](Mesh* m) { f->setSharedMesh(m); });
    for (engine::SkinnedMeshRenderer* s : skinned) apply(s, s->sharedMesh(), [s](Mesh* m) { s->setSharedMesh(m); });
}

Mesh* GameObjectExtensions::GetFirstSharedMesh(const GameObject* go) {
    Checked(go, "GetFirstSharedMesh");
    for (const engine::MeshFilter* f : go->GetComponentsInChildren<engine::MeshFilter>(false))
        if (Mesh* m = f->sharedMesh()) return m;
    for (const engine::SkinnedMeshRenderer* s : go->GetComponentsInChildren<engine::SkinnedMeshRenderer>(false))
        if (Mesh* m = s->sharedMesh()) return m;
    return nullptr;
}

// A mesh shared by several components counts once for each of them. Components without a mesh are
// skipped.
int GameObjectExtensions::GetTotalVertexCount(const GameObject* go) {
    Checked(go, "GetTotalVertexCount");
    int total = 0;
    for (const engine::MeshFilter* f : go->GetComponentsInChildren<engine::MeshFilter>(false))
        if (const Mesh* m = f->sharedMesh()) total += m->vertexCount();
    for (const engine::SkinnedMeshRenderer* s : go->GetComponentsInChildren<engine::SkinnedMeshRenderer>(false))
        if (const Mesh* m = s->sharedMesh()) total += m->vertexCount();
    return total;
}

// One entry per material slot, repeats included. Filters without a renderer add nothing, so
// positions do not correspond to those of GetSharedMeshes.
std::vector<engine::Material*> GameObjectExtensions::GetSharedMaterials(const GameObject* go, bool includeInactive) {
    Checked(go, "GetSharedMaterials");
    std::vector<engine::Material*> out;
    for (const engine::MeshRenderer* r : go->GetComponentsInChildren<engine::MeshRenderer>(includeInactive))
        for (engine::Material* m : r->sharedMaterials()) out.push_back(m);
    for (const engine::SkinnedMeshRenderer* r : go->GetComponentsInChildren<engine::SkinnedMeshRenderer>(includeInactive))
        for (engine::Material* m : r->sharedMaterials()) out.push_back(m);
    return out;
}

namespace {
// For the totals below, which treat a filter without a mesh as an error where the other mesh
// queries skip it or pass the null on.
const Mesh& MeshOfFilter(const engine::MeshFilter* f) {
    const Mesh* m = f->sharedMesh();
    if (!m) throw engine::NullReferenceException("GameObjectExtensions: the mesh filter of '" + f->gameObject()->name() +
                                                 "' has no mesh.");
    return *m;
}
}  // namespace

float GameObjectExtensions::GetWeightedTriangleLoad(const GameObject* go) {
    Checked(go, "GetWeightedTriangleLoad");
    float load = 0.0f;
    for (const engine::MeshFilter* f : go->GetComponentsInChildren<engine::MeshFilter>(true)) {
        const Mesh& m = MeshOfFilter(f);
        float w = 1.0f;
        for (int j = 0; j < m.subMeshCount(); ++j) {
            // Each further submesh weighs 1.1 times the one before, starting again at 1 for every
            // mesh. Two submeshes of 196608 indices, 65536 triangles each, give 1 + 1.1 = 2.1.
            if (j > 0) w *= 1.1f;
            load += w * static_cast<float>(m.GetIndexCount(j)) / 3.0f * (1.0f / 65536.0f);
        }
    }
    return load;
}

std::string GameObjectExtensions::GetMeshStatistics(const GameObject* go) {
    // The size covers every renderer in the hierarchy, skinned ones included, while the counts
    // below come from mesh filters only.
    const Bounds bounds = GetWorldBounds(&Checked(go, "GetMeshStatistics"));
    int filters = 0, submeshes = 0, vertices = 0, triangles = 0;
    for (const engine::MeshFilter* f : go->GetComponentsInChildren<engine::MeshFilter>(true)) {
        const Mesh& m = MeshOfFilter(f);
        ++filters;
        submeshes += m.subMeshCount();
        vertices += m.vertexCount();
        triangles += static_cast<int>(m.triangles().size() / 3);
    }
    return std::to_string(filters) + texts::kStatsFilters + std::to_string(submeshes) + texts::kStatsSubmeshes +
           std::to_string(vertices) + texts::kStatsVertices + std::to_string(triangles) + texts::kStatsTriangles +
           bounds.size().ToString() + texts::kStatsEnd;
}

}  // namespace meshtools
