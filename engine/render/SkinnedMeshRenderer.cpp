/*
 * Holds a mesh with its bones and blend shape weights, and can bake the current pose into a plain
 * mesh. Assigning the mesh sets the local box and zeroes the weights, so weights are set after it.
 * BakeMesh applies blend shapes first, then bone matrices, and ends in this renderer's local
 * space. The bounds do not come from the baked vertices; they are the local box carried by the
 * root bone.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/render/Mesh.h"

namespace engine {

void SkinnedMeshRenderer::setSharedMesh(Mesh* value) {
    sharedMesh_ = Ref<Mesh>(value);
    if (value) {
        localBounds_ = value->bounds();
        // Assigning a mesh zeroes every weight, even when it is the same mesh again. Null leaves
        // the box and weights as they were.
        blendWeights_.assign(static_cast<std::size_t>(value->blendShapeCount()), 0.0f);
    }
}

std::vector<Transform*> SkinnedMeshRenderer::bones() const {
    std::vector<Transform*> out;
    out.reserve(bones_.size());
    // Null bones keep their place, because bone weights and bind poses refer to bones by index.
    for (const Ref<Transform>& b : bones_) out.push_back(b.get());
    return out;
}

void SkinnedMeshRenderer::setBones(const std::vector<Transform*>& value) {
    bones_.clear();
    for (Transform* t : value) bones_.emplace_back(t);
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || index >= static_cast<int>(blendWeights_.size())) {
        Debug::LogError("SkinnedMeshRenderer.GetBlendShapeWeight: index " + std::to_string(index) + " out of bounds.",
                        this);
        return 0.0f;
    }
    return blendWeights_[static_cast<std::size_t>(index)];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float value) {
    const Mesh* mesh = sharedMesh_.get();
    const int count = mesh ? mesh->blendShapeCount() : 0;
    if (index < 0 || index >= count) {
        Debug::LogError("SkinnedMeshRenderer.SetBlendShapeWeight: index " + std::to_string(index) + " out of bounds.",
                        this);
        return;
    }
    // The mesh may have gained blend shapes since it was assigned; the added weights start at 0.
    if (blendWeights_.size() < static_cast<std::size_t>(count)) blendWeights_.resize(static_cast<std::size_t>(count));
    blendWeights_[static_cast<std::size_t>(index)] = value;
}

// The target must not be the shared mesh itself, since it is cleared before the source is read.
// Without a shared mesh the target is left cleared.
void SkinnedMeshRenderer::BakeMesh(Mesh* mesh) const {
    if (!mesh) throw NullReferenceException("SkinnedMeshRenderer.BakeMesh: the mesh is null.");
    const Mesh* source = sharedMesh_.get();
    mesh->Clear();
    if (!source) return;
    std::vector<Vector3> vertices = source->vertices();
    std::vector<Vector3> normals = source->normals();

    // Blend shapes first, in the mesh's space.
    for (int s = 0; s < source->blendShapeCount() && s < static_cast<int>(blendWeights_.size()); ++s) {
        const float weight = blendWeights_[static_cast<std::size_t>(s)];
        const int frames = source->GetBlendShapeFrameCount(s);
        if (weight == 0.0f || frames == 0) continue;
        // The frame at or above the weight, blended from the one below (or from no deformation).
        int upper = 0;
        while (upper < frames - 1 && source->GetBlendShapeFrameWeight(s, upper) < weight) ++upper;
        const float upperWeight = source->GetBlendShapeFrameWeight(s, upper);
        const float lowerWeight = upper > 0 ? source->GetBlendShapeFrameWeight(s, upper - 1) : 0.0f;
        const float span = upperWeight - lowerWeight;
        // With frames at 50 and 100, a weight of 75 gives upper 1 and t = 25 / 50 = 0.5. With a
        // single frame at 100, a weight of 150 gives t = 1.5, which overshoots the frame, hence
        // the unclamped lerp. A zero span takes the upper frame in full.
        const float t = span != 0.0f ? (weight - lowerWeight) / span : 1.0f;
        std::vector<Vector3> dv, dn, dt, lv, ln, lt;
        source->GetBlendShapeFrameVertices(s, upper, dv, dn, dt);
        if (upper > 0) source->GetBlendShapeFrameVertices(s, upper - 1, lv, ln, lt);
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            // lv stays empty when the first frame is the upper one, so the blend starts from no
            // offset.
            const Vector3 lower = lv.empty() ? Vector3::zero : lv[i];
            vertices[i] += Vector3::LerpUnclamped(lower, dv[i], t);
            if (!normals.empty() && !dn.empty()) {
                const Vector3 lowerN = ln.empty() ? Vector3::zero : ln[i];
                normals[i] += Vector3::LerpUnclamped(lowerN, dn[i], t);
            }
        }
    }

    const std::vector<BoneWeight>& weights = source->boneWeights();
    const std::vector<Matrix4x4>& poses = source->bindposes();
    const Matrix4x4 toLocal = transform()->worldToLocalMatrix();
    if (!weights.empty() && !bones_.empty()) {
        std::vector<Matrix4x4> skin(bones_.size());
        for (std::size_t b = 0; b < bones_.size(); ++b) {
            const Transform* bone = bones_[b].get();
            const Matrix4x4 pose = b < poses.size() ? poses[b] : Matrix4x4::identity;
            // Applied right to left: mesh to bone space, bone to world, world to this renderer.
            // With translations only, a vertex at x = 3, a pose of -2, a bone at 5 and a renderer
            // at 1 give 1, then 6, then 5.
            skin[b] = toLocal * (bone ? bone->localToWorldMatrix() : Matrix4x4::identity) * pose;
        }
        auto blend = [&](const BoneWeight& w) {
            // Sums the matrices by weight without normalising, so the weights used must add up to
            // 1 to keep a vertex at full scale.
            Matrix4x4 m = Matrix4x4::zero;
            const int idx[4] = {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3};
            const float wt[4] = {w.weight0, w.weight1, w.weight2, w.weight3};
            for (int k = 0; k < 4; ++k) {
                if (wt[k] == 0.0f || idx[k] < 0 || idx[k] >= static_cast<int>(skin.size())) continue;
                for (int e = 0; e < 16; ++e) m[e] += skin[static_cast<std::size_t>(idx[k])][e] * wt[k];
            }
            return m;
        };
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            const Matrix4x4 m = blend(weights[i]);
            vertices[i] = m.MultiplyPoint3x4(vertices[i]);
            // MultiplyVector leaves translation out, and normalising undoes the length change from
            // scaled or blended matrices.
            if (i < normals.size()) normals[i] = m.MultiplyVector(normals[i]).normalized();
        }
    }

    mesh->setIndexFormat(source->indexFormat());
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetTangents(source->tangents());
    mesh->SetColors(source->colors());
    for (int c = 0; c < 4; ++c) mesh->SetUVs(c, source->GetUVs(c));
    // The count is set before the loop so that each submesh s exists when its indices arrive.
    mesh->setSubMeshCount(source->subMeshCount());
    for (int s = 0; s < source->subMeshCount(); ++s)
        mesh->SetIndices(source->GetIndices(s), source->GetTopology(s), s, false);
    mesh->RecalculateBounds();
}

Bounds SkinnedMeshRenderer::bounds() const {
    if (!sharedMesh_) return Renderer::bounds();
    // The box is read in the root bone's space when there is one, so it follows that bone rather
    // than this object.
    const Transform* space = rootBone_ ? rootBone_.get() : transform();
    return TransformBounds(localBounds_, space->localToWorldMatrix());
}

bool SkinnedMeshRenderer::hasGeometry() const { return sharedMesh_ && sharedMesh_->vertexCount() > 0; }

}  // namespace engine
