// The level-of-detail builders: on a worker thread polled by a coroutine, and within one call.

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/reflection/Messages.h"
#include "engine/reflection/Value.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "meshtools/MeshToolsError.h"
#include "meshtools/MeshToolsTexts.h"
#include "meshtools/extensions/GameObjectExtensions.h"
#include "meshtools/extensions/MeshExtensions.h"
#include "meshtools/extensions/TransformExtensions.h"
#include "meshtools/simplify/LodSwitcher.h"

namespace meshtools {

using engine::GameObject;
using engine::Mesh;

namespace {

// Turns a null pointer into an exception that names the calling method, such as
// "GameObjectExtensions.BuildLods: the object is missing.", so callers can work with a reference
// afterwards.
GameObject& Checked(GameObject* go, const char* where) {
    if (!go) throw engine::NullReferenceException(std::string("GameObjectExtensions.") + where + ": the object is missing.");
    return *go;
}

// Level 0 and automatic choice, so that the full-detail mesh is the one read.
void ReleaseSwitcher(GameObject& target) {
    // An object without a switcher is left as it is, so callers need not know whether levels were
    // built before.
    if (LodSwitcher* switcher = target.GetComponent<LodSwitcher>()) {
        switcher->ClearForcedLevel();
        switcher->ShowLevel(0);
    }
}

// The skinned renderer's mesh when there is one, else the MeshFilter's.
Mesh* SourceMesh(const GameObject& target) {
    // A skinned renderer decides the answer even when its mesh is null; the MeshFilter is asked
    // only where there is no skinned renderer.
    if (const auto* skinned = target.GetComponent<engine::SkinnedMeshRenderer>()) return skinned->sharedMesh();
    if (const auto* filter = target.GetComponent<engine::MeshFilter>()) return filter->sharedMesh();
    return nullptr;
}

// Puts the object's name into the text, so that in a hierarchy of many objects the caller can tell
// which one lacks a mesh.
std::string NoMeshLong(const GameObject& target) {
    return texts::kNoMeshLongStart + target.name() + texts::kNoMeshLongEnd;
}

void CheckQualities(const std::vector<float>& qualities) {
    // The negated comparison also catches NaN, and isfinite rejects infinity. There is no upper
    // limit, so 1.5 passes, and so does an empty list.
    for (float q : qualities)
        if (!(q > 0.0f) || !std::isfinite(q)) throw MeshToolsError(texts::kQualityError);
}

// The parent and everything under it; the target itself when it has none.
void BroadcastFromParent(GameObject& target, const std::string& message) {
    engine::Transform* parent = target.transform()->parent();
    GameObject* receiver = parent ? parent->gameObject() : &target;
    // The target travels as the message value, so a receiver elsewhere under the parent can tell
    // which object is meant. With no receiver the broadcast ends without an error.
    receiver->BroadcastMessage(message, engine::reflection::Value(&target),
                               engine::SendMessageOptions::DontRequireReceiver);
}

// The false argument leaves out renderers on inactive objects, so BuildLodGroup has to call this
// while its copies are active.
std::vector<engine::Renderer*> ActiveMeshRenderers(const GameObject& root) {
    std::vector<engine::Renderer*> out;
    for (engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>(false)) out.push_back(r);
    return out;
}

// Takes over a switcher from an earlier build, so that building again refills one component and
// does not stack a second one.
LodSwitcher* SwitcherOf(GameObject& go) {
    LodSwitcher* switcher = go.GetComponent<LodSwitcher>();
    return switcher ? switcher : go.AddComponent<LodSwitcher>();
}

// The full-detail mesh followed by one mesh per quality; nullopt when no level was made.
std::optional<std::vector<Mesh*>> SourceAndLevels(GameObject& go, const std::vector<float>& qualities,
                                                  int recalculateNormals, int steps, float patchRemoval,
                                                  float normalFactor, float uvFactor, float sizeFactor,
                                                  float shapeFactor) {
    // Both checks come before any mesh is generated, and a missing mesh is reported ahead of a bad
    // quality.
    Mesh* source = SourceMesh(go);
    if (!source) throw MeshToolsError(NoMeshLong(go));
    CheckQualities(qualities);
    const std::optional<std::vector<Mesh*>> levels =
        MeshExtensions::GenerateLodMeshes(source, qualities, recalculateNormals != 0, steps, patchRemoval,
                                          normalFactor, uvFactor, sizeFactor, shapeFactor);
    // The empty result lets both callers stop before they add a switcher or give it new levels.
    if (!levels) return std::nullopt;
    // The source takes index 0, so the quality at index i belongs to the mesh at i + 1: qualities
    // 0.65, 1 and 1.5 give four meshes.
    std::vector<Mesh*> meshes = {source};
    meshes.insert(meshes.end(), levels->begin(), levels->end());
    return meshes;
}

// Lays a child exactly on its parent. It follows SetParent with false, which keeps the child's old
// local values.
void ResetLocal(engine::Transform* t) {
    t->setLocalPosition(engine::Vector3::zero);
    t->setLocalRotation(engine::Quaternion::identity);
    t->setLocalScale(engine::Vector3::one);
}

}  // namespace

engine::IEnumerator GameObjectExtensions::SimplifyAsync(GameObject* target, bool recalculateNormals,
                                                        std::function<void(Mesh*)> callback, float quality,
                                                        float patchRemoval) {
    // What lives across the wait is this Ref; the plain reference go is used only before the
    // co_await.
    const engine::Ref<GameObject> owner(target);
    GameObject& go = Checked(owner.get(), "SimplifyAsync");
    ReleaseSwitcher(go);
    if (!(quality > 0.0f) || !std::isfinite(quality)) throw MeshToolsError(texts::kQualityError);
    Mesh* source = SourceMesh(go);
    if (!source) throw MeshToolsError(texts::kNoMeshShort);
    // The worker starts while the arguments are evaluated, then the coroutine waits for the
    // collecting part to finish. The new mesh goes to the callback; nothing here assigns it to the
    // object.
    co_await MeshExtensions::CollectAsync(MeshExtensions::StartSimplifyWorker(source, quality, patchRemoval),
                                          recalculateNormals, std::move(callback));
}

// Builds the levels one after another, each from the mesh of the level before, and gives up
// control between them. The switcher gets its new meshes and thresholds only after the last level.
engine::IEnumerator GameObjectExtensions::BuildLodsAsync(GameObject* target, std::vector<float> thresholds,
                                                         std::vector<float> qualities, bool recalculateNormals,
                                                         float patchRemoval) {
    const engine::Ref<GameObject> owner(target);
    co_await nullptr;
    ReleaseSwitcher(*owner);
    engine::Ref<Mesh> source = SourceMesh(*owner);
    if (!source) throw MeshToolsError(NoMeshLong(*owner));
    CheckQualities(qualities);
    // The loop overwrites source, so a second Ref keeps the full-detail mesh for index 0 of the
    // final list.
    const engine::Ref<Mesh> fullMesh = source;
    std::vector<engine::Ref<Mesh>> results(qualities.size());
    co_await nullptr;
    for (std::size_t level = 0; level < qualities.size(); ++level) {
        Mesh* result = nullptr;
        // The lambda writes to a local of this pass by reference. That works because the co_await
        // ends before result goes out of scope.
        co_await MeshExtensions::CollectAsync(
            MeshExtensions::StartSimplifyWorker(source.get(), qualities[level], patchRemoval), recalculateNormals,
            [&result](Mesh* built) { result = built; });
        results[level] = result;
        // The next quality is applied to this already simplified mesh, not to the full one.
        source = result;
        // The message counts levels from 1, so the pass with index 0 reports 1.
        BroadcastFromParent(*owner, texts::kProgressPrefix + std::to_string(level + 1) + texts::kProgressSuffix);
        co_await nullptr;
    }
    LodSwitcher* switcher = SwitcherOf(*owner);
    // Has to come before the move below. Two qualities end as three meshes: full detail, level 1,
    // level 2.
    results.insert(results.begin(), fullMesh);
    switcher->meshes = std::move(results);
    switcher->thresholds = std::move(thresholds);
    switcher->RecalculateBounds();
    switcher->setEnabled(true);
    // Sent last, so a receiver that looks at the switcher finds it filled and enabled.
    BroadcastFromParent(*owner, texts::kFinishedMessage);
}

std::optional<std::vector<Mesh*>> GameObjectExtensions::BuildLods(GameObject* target,
                                                                  const std::vector<float>& thresholds,
                                                                  const std::vector<float>& qualities,
                                                                  int recalculateNormals, int steps,
                                                                  float patchRemoval, float normalFactor,
                                                                  float uvFactor, float sizeFactor,
                                                                  float shapeFactor) {
    GameObject& go = Checked(target, "BuildLods");
    ReleaseSwitcher(go);
    const std::optional<std::vector<Mesh*>> meshes = SourceAndLevels(go, qualities, recalculateNormals, steps,
                                                                     patchRemoval, normalFactor, uvFactor, sizeFactor,
                                                                     shapeFactor);
    // With no levels made, a switcher from an earlier build keeps its meshes and thresholds.
    if (!meshes) return std::nullopt;
    LodSwitcher* switcher = SwitcherOf(go);
    // The switcher receives the same list that is returned, source first, so it holds one mesh
    // more than there are qualities.
    switcher->meshes.assign(meshes->begin(), meshes->end());
    switcher->thresholds = thresholds;
    switcher->RecalculateBounds();
    switcher->setEnabled(true);
    return *meshes;
}

std::optional<std::vector<Mesh*>> GameObjectExtensions::BuildLodObjects(GameObject* target,
                                                                        const std::vector<float>& thresholds,
                                                                        const std::vector<float>& qualities,
                                                                        int recalculateNormals, int steps,
                                                                        float patchRemoval, float normalFactor,
                                                                        float uvFactor, float sizeFactor,
                                                                        float shapeFactor) {
    GameObject& go = Checked(target, "BuildLodObjects");
    ReleaseSwitcher(go);
    // Same preference as SourceMesh: where there is a skinned renderer, both the materials and the
    // mesh come from it.
    engine::Renderer* renderer = go.GetComponent<engine::SkinnedMeshRenderer>();
    if (!renderer) renderer = go.GetComponent<engine::MeshRenderer>();
    if (!renderer) throw MeshToolsError(texts::kNoRendererError);
    const std::vector<engine::Material*> materials = renderer->sharedMaterials();
    // The level objects draw in this renderer's place; left on, it would draw the source mesh on
    // top of them.
    renderer->setEnabled(false);
    const std::optional<std::vector<Mesh*>> found = SourceAndLevels(go, qualities, recalculateNormals, steps,
                                                                    patchRemoval, normalFactor, uvFactor, sizeFactor,
                                                                    shapeFactor);
    if (!found) return std::nullopt;
    const std::vector<Mesh*>& meshes = *found;
    LodSwitcher* switcher = SwitcherOf(go);
    switcher->thresholds = thresholds;
    std::vector<engine::Ref<GameObject>> objects;
    for (std::size_t j = 0; j < meshes.size(); ++j) {
        const std::string name = go.name() + texts::kLevelSeparator + std::to_string(j);
        GameObject* level = nullptr;
        // A descendant with this level's name is taken over, so building again updates its mesh
        // and materials and adds no twin.
        if (engine::Transform* found = TransformExtensions::FindDescendant(go.transform(), name)) {
            level = found->gameObject();
            level->SetActive(true);
        } else {
            level = GameObject::Create(name);
            level->transform()->SetParent(go.transform(), false);
            ResetLocal(level->transform());
        }
        engine::MeshFilter* filter = level->GetComponent<engine::MeshFilter>();
        // A found object may lack these components, so they are added where missing, just as on a
        // new one.
        if (!filter) filter = level->AddComponent<engine::MeshFilter>();
        filter->setSharedMesh(meshes[j]);
        engine::MeshRenderer* levelRenderer = level->GetComponent<engine::MeshRenderer>();
        if (!levelRenderer) levelRenderer = level->AddComponent<engine::MeshRenderer>();
        levelRenderer->setSharedMaterials(materials);
        // Level 0 starts visible and the others inactive, so the levels do not overlap on screen.
        level->SetActive(j == 0);
        objects.emplace_back(level);
    }
    // Replaces the former list as a whole. The object at index j shows the mesh at index j.
    switcher->levelObjects = std::move(objects);
    switcher->RecalculateBounds();
    switcher->setEnabled(true);
    return meshes;
}

// Builds an object beside the target with a LODGroup and one copy of the target's hierarchy per
// level, the first with the original meshes, then switches the target off. It works on the meshes
// of the whole hierarchy and uses no LodSwitcher.
std::vector<Mesh*> GameObjectExtensions::BuildLodGroup(GameObject* target, const std::vector<float>& screenHeights,
                                                       const std::vector<float>& qualities, int recalculateNormals,
                                                       int steps, float patchRemoval, float normalFactor,
                                                       float uvFactor, float sizeFactor, float shapeFactor) {
    GameObject& go = Checked(target, "BuildLodGroup");
    // Equal lengths and a nonempty list together make screenHeights[0] below valid. These checks
    // and the mesh search precede the first Create, so a failure in them leaves no objects behind.
    if (screenHeights.size() != qualities.size()) throw MeshToolsError(texts::kLengthMismatchError);
    CheckQualities(qualities);
    if (qualities.empty()) throw std::out_of_range("GameObjectExtensions.BuildLodGroup: no levels to build.");
    const std::optional<std::vector<Mesh*>> firstSources = GetSharedMeshes(&go, false);
    if (!firstSources) throw engine::NullReferenceException("GameObjectExtensions.BuildLodGroup: no mesh under '" +
                                                            go.name() + "'.");

    GameObject* lodRoot = GameObject::Create(go.name() + texts::kGroupRootSuffix);
    if (engine::Transform* parent = go.transform()->parent()) lodRoot->transform()->SetParent(parent, false);
    // The root takes the target's local pose under the same parent, and the copies are reset
    // beneath it. A target at local (2, 0, 0) gives a root at (2, 0, 0) and copies at (0, 0, 0);
    // without the reset the offset would count twice.
    lodRoot->transform()->setLocalPosition(go.transform()->localPosition());
    lodRoot->transform()->setLocalRotation(go.transform()->localRotation());
    lodRoot->transform()->setLocalScale(go.transform()->localScale());

    GameObject* copy0 = engine::Object::Instantiate(&go);
    copy0->setName(go.name() + texts::kLevelZeroSuffix);
    copy0->transform()->SetParent(lodRoot->transform(), false);
    ResetLocal(copy0->transform());

    engine::LODGroup* group = lodRoot->AddComponent<engine::LODGroup>();
    std::vector<engine::LOD> lods(qualities.size() + 1);
    lods[0] = engine::LOD(screenHeights[0], ActiveMeshRenderers(*copy0));

    std::vector<Mesh*> all = *firstSources;
    std::vector<Mesh*> sources = *firstSources;
    float previous = 0.0f;
    // Zero or negative steps count as one, which also keeps the division by n below valid.
    const int n = std::max(1, steps);
    for (std::size_t level = 1; level <= qualities.size(); ++level) {
        const float q = qualities[level - 1];
        // Starting with nulls lets an entry without a mesh keep its index, so later meshes do not
        // slide onto the wrong object.
        std::vector<Mesh*> levelMeshes(sources.size(), nullptr);
        for (std::size_t j = 0; j < sources.size(); ++j) {
            Mesh* m = sources[j];
            if (!m) continue;
            // Moves evenly from the last level's quality to this one, each step working on the
            // result of the one before. With qualities 0.5 and 1 and two steps, level 1 uses 0.25
            // and 0.5, level 2 uses 0.75 and 1.
            for (int k = 1; k <= n; ++k)
                m = MeshExtensions::Simplify(m, recalculateNormals != 0,
                                             previous + (q - previous) / static_cast<float>(n) * static_cast<float>(k),
                                             patchRemoval, normalFactor, uvFactor, sizeFactor, shapeFactor);
            m->setName(go.name() + texts::kMeshSeparator + std::to_string(j) + texts::kLevelSeparator +
                       std::to_string(level));
            levelMeshes[j] = m;
            all.push_back(m);
        }
        previous = q;
        // Cloned from the target, which still has its original meshes; the clone's meshes are
        // exchanged below.
        GameObject* copy = engine::Object::Instantiate(&go);
        copy->setName(go.name() + texts::kLevelCopyText + std::to_string(level));
        copy->transform()->SetParent(lodRoot->transform(), false);
        ResetLocal(copy->transform());
        SetSharedMeshes(copy, &levelMeshes, true, 0);
        // The last level lies past the end of screenHeights and gets 0. Heights 0.6 and 0.3 give
        // 0.6 for level 0, 0.3 for level 1 and 0 for level 2.
        lods[level] = engine::LOD(level < screenHeights.size() ? screenHeights[level] : 0.0f, ActiveMeshRenderers(*copy));
        // The next level continues from these meshes, which is why its qualities start at previous
        // and not at 0.
        sources = std::move(levelMeshes);
    }
    group->SetLODs(lods);
    group->RecalculateBounds();
    // A value of -1 lifts any forced level and leaves the choice to the group.
    group->ForceLOD(-1);
    // Has to stay after the last Instantiate: a clone takes over the active state, and
    // ActiveMeshRenderers finds nothing in an inactive copy.
    go.SetActive(false);
    return all;
}

Mesh* GameObjectExtensions::SimplifyInPlace(GameObject* target, int recalculateNormals, int steps, float quality,
                                            float patchRemoval, float normalFactor, float uvFactor, float sizeFactor,
                                            float shapeFactor) {
    GameObject& go = Checked(target, "SimplifyInPlace");
    ReleaseSwitcher(go);
    engine::SkinnedMeshRenderer* skinned = go.GetComponent<engine::SkinnedMeshRenderer>();
    if (!(quality > 0.0f) || !std::isfinite(quality)) throw MeshToolsError(texts::kQualityError);
    Mesh* mesh = SourceMesh(go);
    if (!mesh) throw MeshToolsError(texts::kNoMeshShort);
    const int n = std::max(1, steps);
    // Raises the quality in equal parts, each applied to the previous result: 0.9 in three steps
    // runs 0.3, 0.6 and 0.9, apart from rounding.
    for (int i = 1; i <= n; ++i)
        mesh = MeshExtensions::Simplify(mesh, recalculateNormals != 0, quality / static_cast<float>(n) * static_cast<float>(i),
                                        patchRemoval, normalFactor, uvFactor, sizeFactor, shapeFactor);
    // Writes back to the component SourceMesh read from. This waits until all steps are done, so
    // an exception in one of them leaves the object with its former mesh.
    if (skinned)
        skinned->setSharedMesh(mesh);
    else if (engine::MeshFilter* filter = go.GetComponent<engine::MeshFilter>())
        filter->setSharedMesh(mesh);
    return mesh;
}

void GameObjectExtensions::BuildLodsInChildren(GameObject* root, const std::vector<float>& thresholds,
                                               const std::vector<float>& qualities) {
    // Visits the filters of active objects, the root included, with normals recalculated and a
    // single step. An object with just a skinned renderer is not visited. One without a source
    // mesh makes BuildLods throw, which ends the walk; objects done before keep their levels.
    for (engine::MeshFilter* filter : Checked(root, "BuildLodsInChildren").GetComponentsInChildren<engine::MeshFilter>(false))
        BuildLods(filter->gameObject(), thresholds, qualities, 1, 1, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
}

void GameObjectExtensions::BuildDefaultLods(GameObject* root, float factor) {
    const std::vector<float> thresholds(std::begin(kDefaultThresholds), std::end(kDefaultThresholds));
    // A factor of 2 gives qualities 1.3, 2 and 3. A zero or negative factor is refused by
    // CheckQualities once an object with a mesh is reached.
    BuildLodsInChildren(root, thresholds, {0.65f * factor, factor, 1.5f * factor});
}

}  // namespace meshtools
