// Mesh combining: the rigid and skinned meshes under an object merged into as few meshes as the
// 16-bit index limit allows, one submesh per material.

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "meshtools/MeshToolsError.h"
#include "meshtools/MeshToolsTexts.h"
#include "meshtools/extensions/GameObjectExtensions.h"
#include "meshtools/extensions/MeshExtensions.h"
#include "meshtools/simplify/MeshSimplifier.h"

namespace meshtools {

using engine::GameObject;
using engine::Matrix4x4;
using engine::Mesh;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

// Looks the material up by pointer, one entry after another, so the order of first use later
// becomes the submesh order. The reference returned holds until a call adds another material: the
// vector of entries may then move, which is why AppendMesh asks again for each submesh.
std::vector<int>& MaterialTriangles::ListFor(engine::Material* material) {
    for (Entry& e : entries_)
        if (e.first == material) return e.second;
    entries_.emplace_back(material, std::vector<int>{});
    return entries_.back().second;
}

namespace {

// A batch stays below this number of vertices: a source is refused when the sum would reach 65535,
// so 65534 is the most a batch can gather.
constexpr int kIndexLimit = 65535;
// Means that no lightmapped renderer has been met yet. It lies outside 0 to 253, so it can't be
// confused with a real index and is not written to the combined renderer either.
constexpr int kNoLightmap = -999;

// Compares exactly, without tolerance. Two bind poses that differ by rounding alone count as
// different and make AppendMesh rebind the vertices.
bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// Scales the translation along with the rest, so that a transformed point comes out multiplied by
// the weight and the results of several bones can simply be added.
Matrix4x4 Weighted(Matrix4x4 m, float weight) {
    for (int i = 0; i < 16; ++i) m[i] *= weight;
    return m;
}

// Puts a source transform back however the append ends.
class LocalPoseGuard {
public:
    // Records the local pose at construction but changes nothing yet. A guard that is never armed
    // leaves the transform unwritten, which is the case for rigid sources.
    explicit LocalPoseGuard(Transform* t)
        : t_(t), position_(t->localPosition()), rotation_(t->localRotation()), scale_(t->localScale()) {}
    // Runs on a return and when an exception leaves the scope, so an armed source gets its pose
    // back in both cases.
    ~LocalPoseGuard() {
        if (!armed_) return;
        t_->setLocalPosition(position_);
        t_->setLocalRotation(rotation_);
        t_->setLocalScale(scale_);
    }
    // Gives the transform an identity local pose, so that its world matrix equals its parent's
    // until the guard ends.
    void Arm() {
        armed_ = true;
        t_->setLocalPosition(Vector3::zero);
        t_->setLocalRotation(engine::Quaternion::identity);
        t_->setLocalScale(Vector3::one);
    }
    // A copy would write the saved pose back a second time, possibly over a later change.
    LocalPoseGuard(const LocalPoseGuard&) = delete;
    LocalPoseGuard& operator=(const LocalPoseGuard&) = delete;

private:
    Transform* t_;
    Vector3 position_;
    engine::Quaternion rotation_;
    Vector3 scale_;
    bool armed_ = false;
};

// Lightmapped renderers (index 0..253) must share the first lightmap met; others always pass.
bool PassesLightmapRule(const engine::Renderer* r, int& chosen) {
    const int index = r->lightmapIndex();
    if (index < 0 || index > 253) return true;
    // The outcome depends on the order of calls, because the first lightmapped renderer sets the
    // choice. Indices 3, 5, -1, 3 in that order give pass, fail, pass, pass, with 3 chosen.
    if (chosen == kNoLightmap) {
        chosen = index;
        return true;
    }
    return index == chosen;
}

// Gives null both for a renderer without a MeshFilter and for a filter without a mesh;
// CombineMeshes skips the two alike.
Mesh* FilterMesh(const engine::Renderer* r) {
    const engine::MeshFilter* f = r->GetComponent<engine::MeshFilter>();
    return f ? f->sharedMesh() : nullptr;
}

// Names a source in the warnings and in the exclusion list, where an entry is this label, the
// separator again and the submesh number. The mesh must not be null.
std::string LabelOf(const engine::Renderer* r, const Mesh* mesh) {
    return r->gameObject()->name() + texts::kCombineSeparator + mesh->name();
}

// A channel of nothing but zeros counts as absent. AppendMesh fills missing channels with zeros,
// so a batch in which no source had the channel does not get one.
bool AnyUv(const std::vector<Vector2>& c) {
    return std::any_of(c.begin(), c.end(), [](const Vector2& v) { return v.x != 0.0f || v.y != 0.0f; });
}

}  // namespace

// Carries a point from mesh space through the bone to world space and multiplies it by the weight.
// With weight 0.25 the result is a quarter of the world position, so the caller has to sum over
// the bones of the vertex.
Vector3 GameObjectExtensions::SkinPoint(const Transform* bone, const Matrix4x4& bindPose, Vector3 point, float weight) {
    return Weighted(bone->localToWorldMatrix() * bindPose, weight).MultiplyPoint3x4(point);
}

// Goes the other way, from world space back to mesh space. The weight is applied after the
// inversion; weighting the matrix first would divide the result by the weight instead.
Vector3 GameObjectExtensions::UnskinPoint(const Transform* bone, const Matrix4x4& bindPose, Vector3 point,
                                          float weight) {
    return Weighted((bone->localToWorldMatrix() * bindPose).inverse(), weight).MultiplyPoint3x4(point);
}

// Works in a fixed order: merge the bones, correct and move the vertices, append the vertex data,
// then the triangles. Vertices go in even for submeshes that are skipped later; CombineMeshes
// passes the buffers to a clean-up step afterwards. Bones and bind poses in the buffers stay
// parallel.
bool GameObjectExtensions::AppendMesh(const Mesh* mesh, const std::vector<Transform*>* bones,
                                      const std::vector<engine::Material*>& materials, Vector4 lightmapScaleOffset,
                                      CombineBuffers& buffers, bool mirrored, Transform* source,
                                      const Transform* output, const std::string& label,
                                      const std::vector<std::string>& excluded) {
    if (!mesh) return false;
    // Taken before anything is appended, because the triangle indices of this source are shifted
    // by it. With 100 vertices already gathered, triangle 0, 1, 2 becomes 100, 101, 102.
    const int base = static_cast<int>(buffers.vertices.size());
    // A copy, since rebinding and the move into output space rewrite the positions while the
    // source mesh must keep its own.
    std::vector<Vector3> vertices = mesh->vertices();
    const int count = static_cast<int>(vertices.size());
    const std::vector<Vector3>& normals = mesh->normals();
    std::vector<engine::BoneWeight> weights = mesh->boneWeights();
    std::vector<Matrix4x4> bindPoses = mesh->bindposes();
    std::vector<Transform*> sourceBones = bones ? *bones : std::vector<Transform*>{};
    // Each bone reads the bind pose at its own index below, so there may be more poses than bones
    // but not fewer. The check comes before the pose guard and the first append, so a throw leaves
    // buffers and transform unchanged.
    if (sourceBones.size() > bindPoses.size())
        throw MeshToolsError(texts::kMissingBindposes + mesh->name());

    LocalPoseGuard pose(source);
    if (bones) pose.Arm();
    // Remembered before a source without bones may be bound to itself just below. Such a source
    // still needs its vertices moved into output space, while one with real bones does not.
    bool ownBones = !sourceBones.empty();
    // Applies only once the batch has bones, which is why CombineMeshes appends skinned sources
    // before rigid ones. Without weights of its own the source would leave fewer weights than
    // vertices, and the batch would lose its skinning.
    if (sourceBones.empty() && !buffers.bones.empty()) {
        // Bound to itself, so that it moves with the skinned result.
        sourceBones = {source};
        // The vertices end up in output space, so this pose leads from there to the source's local
        // space. Multiplied by the bone's own matrix it gives the output's matrix, so the vertices
        // stay in place until the source moves.
        bindPoses = {source->worldToLocalMatrix() * output->localToWorldMatrix()};
        engine::BoneWeight one;
        one.weight0 = 1.0f;
        weights.assign(count, one);
    }

    // Maps a bone number of the source to its number in the batch. If the batch has bones A and B
    // and the source has B and C, C is added and the map becomes 1, 2.
    std::vector<int> remap(sourceBones.size(), 0);
    bool rebind = false;
    for (std::size_t b = 0; b < sourceBones.size(); ++b) {
        auto found = std::find(buffers.bones.begin(), buffers.bones.end(), sourceBones[b]);
        if (found == buffers.bones.end()) {
            remap[b] = static_cast<int>(buffers.bones.size());
            buffers.bones.push_back(sourceBones[b]);
            buffers.bindPoses.push_back(bindPoses[b]);
            continue;
        }
        const int i = static_cast<int>(found - buffers.bones.begin());
        remap[b] = i;
        // A bone has one bind pose per batch, that of the source which brought it first. A source
        // with another pose for it must have its vertices adjusted to the first one.
        if (SameMatrix(buffers.bindPoses[i], bindPoses[b])) continue;
        rebind = true;
        if (!sourceBones[b])
            engine::Debug::LogError(source->gameObject()->name() + texts::kBindPoseMissingBone);
        else
            engine::Debug::Log(source->gameObject()->name() + texts::kBindPoseConflict +
                               sourceBones[b]->gameObject()->name() + texts::kBindPoseConflictEnd);
    }

    // Rebinding takes each vertex to world space with the source's poses and back with the
    // batch's. Take one bone at the world origin with weight 1, a source pose that shifts x by 2
    // and a batch pose that shifts it by 5: x = 1 goes to 3 and is stored as -2, which the batch
    // pose brings to 3 again. It needs one weight entry per vertex.
    if (rebind && static_cast<int>(weights.size()) == count) {
        for (int v = 0; v < count; ++v) {
            const engine::BoneWeight& w = weights[v];
            const int index[4] = {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3};
            const float weight[4] = {w.weight0, w.weight1, w.weight2, w.weight3};
            // Slot 0 counts when its bone exists, the others when they carry weight.
            auto counts = [&](int s) {
                if (index[s] < 0 || index[s] >= static_cast<int>(sourceBones.size()) || !sourceBones[index[s]] ||
                    !buffers.bones[remap[index[s]]])
                    return false;
                return s == 0 || weight[s] > 0.0f;
            };
            Vector3 p = Vector3::zero;
            for (int s = 0; s < 4; ++s)
                if (counts(s)) p += SkinPoint(sourceBones[index[s]], bindPoses[index[s]], vertices[v], weight[s]);
            Vector3 q = Vector3::zero;
            for (int s = 0; s < 4; ++s)
                if (counts(s))
                    q += UnskinPoint(buffers.bones[remap[index[s]]], buffers.bindPoses[remap[index[s]]], p, weight[s]);
            vertices[v] = q;
        }
    }

    // Leads from the source's local space to the output's. Vertices with bones of their own are
    // left in mesh space, because their bind poses already take them from there to the bones.
    const Matrix4x4 m = output->worldToLocalMatrix() * source->localToWorldMatrix();
    if (!ownBones)
        for (Vector3& v : vertices) v = m.MultiplyPoint3x4(v);
    buffers.vertices.insert(buffers.vertices.end(), vertices.begin(), vertices.end());
    if (!normals.empty()) {
        // Building a rotation from the forward and up axes leaves out scale and translation, so
        // the normals turn but keep their length.
        const Vector4 forward = m.GetColumn(2), up = m.GetColumn(1);
        const engine::Quaternion rotation =
            engine::Quaternion::LookRotation({forward.x, forward.y, forward.z}, {up.x, up.y, up.z});
        for (const Vector3& n : normals) buffers.normals.push_back(rotation * n);
    }
    // A channel whose length does not match the vertex count is replaced by zeros, so that the
    // entries of later sources stay in line with their vertices.
    auto channel = [count](const std::vector<Vector2>& c) {
        return static_cast<int>(c.size()) == count ? c : std::vector<Vector2>(count, Vector2{0, 0});
    };
    for (auto [from, to] : {std::pair{&mesh->uv(), &buffers.uv}, std::pair{&mesh->uv3(), &buffers.uv3},
                            std::pair{&mesh->uv4(), &buffers.uv4}}) {
        const std::vector<Vector2> c = channel(*from);
        to->insert(to->end(), c.begin(), c.end());
    }
    // Moves lightmap coordinates to the renderer's part of the lightmap: x and y scale, z and w
    // offset. With (0.5, 0.5, 0.25, 0) the point (0.4, 0.6) becomes (0.45, 0.3). Skinned sources
    // pass (1, 1, 0, 0), which changes nothing.
    for (const Vector2& e : channel(mesh->uv2()))
        buffers.uv2.push_back({lightmapScaleOffset.z + lightmapScaleOffset.x * e.x,
                               lightmapScaleOffset.w + lightmapScaleOffset.y * e.y});
    std::vector<engine::Color32> colors = mesh->colors32();
    // The filler is black with zero alpha, which the colour test in CombineMeshes treats as no
    // colour.
    if (static_cast<int>(colors.size()) != count) colors.assign(count, engine::Color32(0, 0, 0, 0));
    buffers.colors.insert(buffers.colors.end(), colors.begin(), colors.end());
    // An index outside the map is passed through unchanged; for a source with weights but no bones
    // the map is empty and that applies to all its indices.
    auto remapped = [&](int i) { return i >= 0 && i < static_cast<int>(remap.size()) ? remap[i] : i; };
    for (engine::BoneWeight w : weights) {
        w.boneIndex0 = remapped(w.boneIndex0);
        w.boneIndex1 = remapped(w.boneIndex1);
        w.boneIndex2 = remapped(w.boneIndex2);
        w.boneIndex3 = remapped(w.boneIndex3);
        buffers.boneWeights.push_back(w);
    }

    bool complete = true;
    for (int i = 0; i < static_cast<int>(materials.size()); ++i) {
        // Submesh i is drawn with material i. Surplus materials have no submesh to take and do not
        // make the source incomplete.
        if (i >= mesh->subMeshCount()) break;
        if (std::find(excluded.begin(), excluded.end(), label + texts::kCombineSeparator + std::to_string(i)) !=
            excluded.end()) {
            complete = false;
            continue;
        }
        const std::vector<int> triangles = mesh->GetTriangles(i);
        // An empty submesh has nothing to show, so it is passed over before the material check and
        // cannot mark the source as incomplete.
        if (triangles.empty()) continue;
        if (!materials[i]) {
            complete = false;  // dropped: the source must stay seen
            continue;
        }
        std::vector<int>& list = buffers.trianglesByMaterial.ListFor(materials[i]);
        // Takes whole triples; one or two indices left at the end are dropped.
        for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
            const int a = triangles[t] + base, b = triangles[t + 1] + base, c = triangles[t + 2] + base;
            // A mirroring scale turns the triangles inside out, so two corners are swapped to
            // restore the winding: 100, 101, 102 is stored as 100, 102, 101.
            if (mirrored)
                list.insert(list.end(), {a, c, b});
            else
                list.insert(list.end(), {a, b, c});
        }
    }
    // Submeshes without a material slot are not combined either.
    for (int i = static_cast<int>(materials.size()); i < mesh->subMeshCount() && complete; ++i)
        if (!mesh->GetTriangles(i).empty()) complete = false;
    return complete;
}

// Collects the sources, fills one batch per pass of the loop through AppendMesh, turns each batch
// into a mesh on its output object, and hides sources last. With any active skinned renderer under
// the root the result is skinned; otherwise it is a plain mesh restricted to one lightmap.
std::vector<Mesh*> GameObjectExtensions::CombineMeshes(GameObject* root, const std::vector<std::string>& excluded) {
    if (!root) throw engine::NullReferenceException("GameObjectExtensions.CombineMeshes: the object is missing.");
    const std::vector<engine::MeshRenderer*> rigid = root->GetComponentsInChildren<engine::MeshRenderer>(false);
    std::vector<engine::SkinnedMeshRenderer*> skinned;
    for (engine::SkinnedMeshRenderer* s : root->GetComponentsInChildren<engine::SkinnedMeshRenderer>(false))
        if (s->sharedMesh()) skinned.push_back(s);
    const bool anySkinned = !root->GetComponentsInChildren<engine::SkinnedMeshRenderer>(false).empty();
    const bool rootRendered = root->GetComponent<engine::SkinnedMeshRenderer>() || root->GetComponent<engine::MeshRenderer>();

    // A source that alone reaches the index limit fits no batch: it is named and left as it is,
    // so that it cannot stop the batching of the others.
    auto fits = [](const engine::Renderer* r, const Mesh* mesh) {
        if (mesh->vertexCount() < kIndexLimit) return true;
        engine::Debug::LogWarning(texts::kTooLargeToCombineStart + LabelOf(r, mesh) + texts::kTooLargeToCombineEnd);
        return false;
    };
    {
        std::vector<engine::SkinnedMeshRenderer*> fitting;
        for (engine::SkinnedMeshRenderer* s : skinned)
            if (fits(s, s->sharedMesh())) fitting.push_back(s);
        skinned = std::move(fitting);
    }

    int chosenLightmap = kNoLightmap;
    int total = 0, count = 0;
    for (const engine::SkinnedMeshRenderer* s : skinned) {
        total += s->sharedMesh()->vertexCount();
        ++count;
    }
    std::vector<engine::MeshRenderer*> rigidWithMesh, lightmapPassed;
    std::set<const engine::Renderer*> leftOut;  // not wholly in a combined mesh: stays seen
    for (engine::MeshRenderer* r : rigid) {
        const Mesh* mesh = FilterMesh(r);
        if (!mesh) continue;
        // Tested before the lightmap rule, so that a mesh too large to be combined cannot decide
        // which lightmap the batches use.
        if (!fits(r, mesh)) {
            leftOut.insert(r);
            continue;
        }
        rigidWithMesh.push_back(r);
        if (PassesLightmapRule(r, chosenLightmap)) {
            lightmapPassed.push_back(r);
            total += mesh->vertexCount();
            ++count;
        } else {
            leftOut.insert(r);
        }
    }
    // Thrown before any object is created or hidden, so the scene is unchanged.
    if (count == 0) throw MeshToolsError(texts::kNothingToCombine);

    GameObject* output = root;
    // A root that draws something is a source itself and may be switched off at the end, so the
    // result goes on a new object beside it. A taken name gets the separator and 0, then 1, and so
    // on until it is free.
    if (rootRendered) {
        std::string name = root->name() + texts::kCombinedSuffix;
        for (int n = 0; GameObject::Find(name); ++n)
            name = root->name() + texts::kCombinedSuffix + texts::kCombineSeparator + std::to_string(n);
        output = GameObject::Create(name);
        // Attached without keeping the world pose, because the local pose is copied from the root
        // next. Under the same parent both then have the same world matrix.
        if (Transform* parent = root->transform()->parent()) output->transform()->SetParent(parent, false);
        output->transform()->setLocalPosition(root->transform()->localPosition());
        output->transform()->setLocalRotation(root->transform()->localRotation());
        output->transform()->setLocalScale(root->transform()->localScale());
    }

    std::vector<Mesh*> results;
    // Sources wholly combined; hidden at the end, once it is known what was left out.
    std::vector<engine::Renderer*> combinedRenderers;
    // Taken per source (skinned, then rigid with a mesh; or the lightmap-passed rigid ones), so
    // that the blend-shape base, taken first, is neither counted twice nor taken again.
    std::vector<char> skinnedTaken(skinned.size(), 0), rigidTaken(rigidWithMesh.size(), 0),
        passedTaken(lightmapPassed.size(), 0);
    Mesh* blendBase = nullptr;
    int processed = 0, batchNumber = 1;
    bool firstBatch = true;
    while (processed < count) {
        const int start = processed;
        CombineBuffers buffers;
        bool overflow = false;
        GameObject* batchOutput = nullptr;
        // The batch's own object exists only once it takes a source.
        auto outputForBatch = [&]() -> GameObject* {
            if (batchOutput) return batchOutput;
            // When the gathered total reaches the limit, each batch gets a child object numbered
            // from 1; below it the mesh goes straight on the output. The child has an identity
            // local pose, so both cases share the same space.
            if (total >= kIndexLimit) {
                batchOutput = GameObject::Create(texts::kBatchPrefix + std::to_string(batchNumber++));
                batchOutput->transform()->SetParent(output->transform(), false);
                batchOutput->transform()->setLocalPosition(Vector3::zero);
                batchOutput->transform()->setLocalRotation(engine::Quaternion::identity);
                batchOutput->transform()->setLocalScale(Vector3::one);
            } else {
                batchOutput = output;
            }
            return batchOutput;
        };
        auto append = [&](engine::Renderer* r, const Mesh* mesh, const std::vector<Transform*>* bones,
                          Vector4 scaleOffset) {
            const Vector3 s = r->transform()->localScale();
            // An odd number of negative axes mirrors: (-1, 1, 1) does, (-1, -1, 1) is merely a
            // rotation. The scale is read before AppendMesh, which sets that of a skinned source
            // to one while it works.
            const bool mirrored = s.x * s.y * s.z < 0.0f;
            const bool complete = AppendMesh(mesh, bones, r->sharedMaterials(), scaleOffset, buffers, mirrored,
                                             r->transform(), outputForBatch()->transform(), LabelOf(r, mesh), excluded);
            if (complete)
                combinedRenderers.push_back(r);
            else
                leftOut.insert(r);
            return complete;
        };
        // Once one source does not fit, the batch takes nothing more; the next begins with it.
        auto admits = [&](const Mesh* mesh) {
            // Sources of 30000, 30000 and 10000 vertices give a first batch of 60000, since 70000
            // is over the limit, and a second of 10000. The flag stays set for the rest of the
            // pass, so a smaller source further on is not pulled forward.
            if (!overflow && static_cast<int>(buffers.vertices.size()) + mesh->vertexCount() >= kIndexLimit)
                overflow = true;
            return !overflow;
        };

        if (anySkinned) {
            int taken = 0;
            // The first skinned mesh with blend shapes goes in ahead of the others, so that its
            // vertices start at index 0 of the first batch.
            if (firstBatch && !blendBase) {
                for (std::size_t k = 0; k < skinned.size(); ++k) {
                    Mesh* mesh = skinned[k]->sharedMesh();
                    if (mesh->blendShapeCount() == 0) continue;
                    // Works on a copy, so that the shared mesh of the source is not emptied. The
                    // geometry is cleared here and replaced by the batch's below, while no call
                    // here removes the blend shapes. The triangles go before the vertices they
                    // point to.
                    blendBase = engine::Object::Instantiate(mesh);
                    for (int c = 3; c >= 1; --c) blendBase->SetUVs(c, {});
                    blendBase->setBoneWeights({});
                    blendBase->SetColors(std::vector<engine::Color>{});
                    blendBase->setTriangles({});
                    blendBase->setSubMeshCount(0);
                    blendBase->SetTangents({});
                    blendBase->SetNormals({});
                    blendBase->SetVertices({});
                    const std::vector<Transform*> bones = skinned[k]->bones();
                    // Needs no admission test: the buffers are still empty and meshes that reach
                    // the limit alone were sorted out earlier.
                    append(skinned[k], mesh, &bones, Vector4{1, 1, 0, 0});
                    skinnedTaken[k] = 1;
                    ++processed;
                    ++taken;
                    break;
                }
            }
            for (std::size_t k = 0; k < skinned.size(); ++k) {
                if (skinnedTaken[k]) continue;
                const Mesh* mesh = skinned[k]->sharedMesh();
                if (!admits(mesh)) break;
                const std::vector<Transform*> bones = skinned[k]->bones();
                append(skinned[k], mesh, &bones, Vector4{1, 1, 0, 0});
                skinnedTaken[k] = 1;
                ++processed;
                ++taken;
            }
            // Rigid sources join only a pass that took a skinned one. Those that find no room in
            // such a pass are named in a warning after the loop.
            if (taken > 0) {
                for (std::size_t k = 0; k < rigidWithMesh.size(); ++k) {
                    engine::MeshRenderer* r = rigidWithMesh[k];
                    if (rigidTaken[k] || r->gameObject() == output || r->gameObject() == batchOutput) continue;
                    const Mesh* mesh = FilterMesh(r);
                    if (!admits(mesh)) break;
                    append(r, mesh, nullptr, r->lightmapScaleOffset());
                    rigidTaken[k] = 1;
                    ++processed;
                }
            }
        } else {
            for (std::size_t k = 0; k < lightmapPassed.size(); ++k) {
                if (passedTaken[k]) continue;
                engine::MeshRenderer* r = lightmapPassed[k];
                const Mesh* mesh = FilterMesh(r);
                if (!admits(mesh)) break;
                append(r, mesh, nullptr, r->lightmapScaleOffset());
                passedTaken[k] = 1;
                ++processed;
            }
        }
        firstBatch = false;
        // A batch that took nothing builds nothing (and would overwrite the last one's mesh).
        if (processed == start) break;

        // Gets all per-vertex buffers together with the triangle lists, because they must stay in
        // step. The vertex count is read after this call, not before.
        MeshSimplifier::RemoveUnusedVerticesKeyed(buffers.vertices, &buffers.normals, &buffers.uv, &buffers.uv2,
                                                  &buffers.uv3, &buffers.uv4, &buffers.colors, &buffers.boneWeights,
                                                  buffers.trianglesByMaterial);
        // The blend-shape copy serves for the first result only; later batches start from a new
        // mesh.
        Mesh* mesh = blendBase && results.empty() ? blendBase : Mesh::Create();
        const int vertexCount = static_cast<int>(buffers.vertices.size());
        if (vertexCount > Mesh::kMaxVertices16) mesh->setIndexFormat(engine::IndexFormat::UInt32);
        mesh->SetVertices(buffers.vertices);
        if (!buffers.normals.empty()) mesh->SetNormals(buffers.normals);
        const std::vector<Vector2>* uvs[4] = {&buffers.uv, &buffers.uv2, &buffers.uv3, &buffers.uv4};
        for (int c = 0; c < 4; ++c)
            if (AnyUv(*uvs[c])) mesh->SetUVs(c, *uvs[c]);
        if (std::any_of(buffers.colors.begin(), buffers.colors.end(),
                        [](const engine::Color32& c) { return c.r != 0 || c.g != 0 || c.b != 0; }))
            mesh->SetColors(std::span<const engine::Color32>(buffers.colors));
        if (!buffers.bindPoses.empty()) mesh->setBindposes(buffers.bindPoses);
        if (!buffers.boneWeights.empty()) {
            // Weights are usable only with one entry per vertex. If a source brought vertices but
            // no weights, the counts differ and the mesh is left without them, with a warning.
            if (static_cast<int>(buffers.boneWeights.size()) == vertexCount)
                mesh->setBoneWeights(buffers.boneWeights);
            else
                engine::Debug::LogWarning(texts::kBoneWeightCount);
        }
        std::vector<engine::Material*> materials;
        // Set before the triangles, so that the submesh numbers exist. Materials and submeshes are
        // filled in the same loop, which keeps material k on submesh k.
        mesh->setSubMeshCount(static_cast<int>(buffers.trianglesByMaterial.size()));
        int submesh = 0;
        for (const auto& [material, list] : buffers.trianglesByMaterial) {
            materials.push_back(material);
            mesh->SetTriangles(list, submesh++);
        }
        // Tangents depend on the normals, so missing normals are computed first.
        if (mesh->normals().empty()) mesh->RecalculateNormals();
        MeshExtensions::RecalculateTangents(mesh);
        mesh->RecalculateBounds();

        GameObject* target = outputForBatch();
        if (!anySkinned) {
            engine::MeshRenderer* renderer = target->GetComponent<engine::MeshRenderer>();
            if (!renderer) renderer = target->AddComponent<engine::MeshRenderer>();
            // The range check keeps the marker for no lightmap from being written to the renderer.
            if (chosenLightmap >= 0 && chosenLightmap <= 253) renderer->setLightmapIndex(chosenLightmap);
            renderer->setSharedMaterials(materials);
            engine::MeshFilter* filter = target->GetComponent<engine::MeshFilter>();
            if (!filter) filter = target->AddComponent<engine::MeshFilter>();
            filter->setSharedMesh(mesh);
        } else {
            engine::SkinnedMeshRenderer* renderer = target->GetComponent<engine::SkinnedMeshRenderer>();
            if (!renderer) renderer = target->AddComponent<engine::SkinnedMeshRenderer>();
            if (!skinned.empty()) renderer->setQuality(skinned.front()->quality());
            renderer->setSharedMesh(mesh);
            renderer->setSharedMaterials(materials);
            // The order must stay that of the bind poses, because the remapped bone indices in the
            // weights refer to both lists.
            renderer->setBones(buffers.bones);
        }
        results.push_back(mesh);
    }

    // What no batch took is named; it stays as it is.
    std::vector<const engine::Renderer*> untaken;
    if (anySkinned) {
        for (std::size_t k = 0; k < skinned.size(); ++k)
            if (!skinnedTaken[k]) untaken.push_back(skinned[k]);
        for (std::size_t k = 0; k < rigidWithMesh.size(); ++k)
            if (!rigidTaken[k] && rigidWithMesh[k]->gameObject() != output) untaken.push_back(rigidWithMesh[k]);
    } else {
        for (std::size_t k = 0; k < lightmapPassed.size(); ++k)
            if (!passedTaken[k]) untaken.push_back(lightmapPassed[k]);
    }
    // These renderers have to enter the left-out set before the hiding below, which decides by
    // that set what may be switched off.
    for (const engine::Renderer* r : untaken) {
        const engine::SkinnedMeshRenderer* s = dynamic_cast<const engine::SkinnedMeshRenderer*>(r);
        const Mesh* mesh = s ? s->sharedMesh() : FilterMesh(r);
        engine::Debug::LogWarning(texts::kNotCombinedStart + LabelOf(r, mesh) + texts::kNotCombinedEnd);
        leftOut.insert(r);
    }

    // An object may go only when nothing under it was left out, or it would hide what is not
    // in the combined mesh; otherwise only its own renderer is turned off.
    auto holdsLeftOut = [&](const GameObject* go) {
        // The object's own renderer is not counted, just those below it. A combined lamp with a
        // left-out bulb as its child therefore stays active and loses only its own renderer.
        for (const engine::Renderer* r : leftOut)
            if (r->gameObject() != go && r->transform()->IsChildOf(go->transform())) return true;
        return false;
    };
    std::vector<GameObject*> parents;
    for (engine::Renderer* r : combinedRenderers) {
        GameObject* go = r->gameObject();
        // The output carries a combined mesh or the batch objects, so it is not switched off as a
        // source.
        if (go == output) continue;
        // In a skinned result a rigid source is bound to its own transform as a bone, so its
        // object is still needed after its renderer is off.
        const bool skinnedSource = dynamic_cast<engine::SkinnedMeshRenderer*>(r) != nullptr;
        if (anySkinned && !skinnedSource) {
            r->setEnabled(false);  // a rigid source of a skinned batch keeps its object
            continue;
        }
        if (holdsLeftOut(go))
            r->setEnabled(false);
        else
            go->SetActive(false);
        if (anySkinned) continue;
        Transform* parent = go->transform()->parent();
        if (parent && parent->gameObject() != output &&
            std::find(parents.begin(), parents.end(), parent->gameObject()) == parents.end())
            parents.push_back(parent->gameObject());
    }
    // Direct parents of combined rigid sources are switched off too, once the list is complete. A
    // parent's own left-out renderer is checked separately, because the helper ignores the object
    // it is asked about.
    for (GameObject* parent : parents) {
        bool keep = holdsLeftOut(parent);
        if (const auto* own = parent->GetComponent<engine::MeshRenderer>()) keep = keep || leftOut.count(own) > 0;
        if (!keep) parent->SetActive(false);
    }
    return results;
}

}  // namespace meshtools
