/*
 * Changes, measures and rebuilds engine meshes through static functions that keep no state between
 * calls. Edits read channels into local lists, work there and set the lists back on the mesh or on
 * an instantiated copy. Simplification runs directly through MeshSimplifier or in two halves:
 * StartSimplifyWorker fills a SimplifyArguments table, and CollectSimplifyResult builds a mesh
 * from it once the worker is done, with CollectAsync polling in between. RemoveSubmeshes ends in
 * RebuildFromLists, which sets normals, uv and triangles before RecalculateTangents, because the
 * tangents are derived from them.
 */
#include "meshtools/extensions/MeshExtensions.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"
#include "meshtools/MeshToolsError.h"
#include "meshtools/MeshToolsTexts.h"
#include "meshtools/simplify/MeshSimplifier.h"
#include "meshtools/simplify/SimplifyArguments.h"
#include "meshtools/simplify/SimplifyWorkers.h"

namespace meshtools {

using engine::Mesh;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

// Serves Mesh and const Mesh alike, and the reference keeps the caller's constness. Callers go
// through it before they touch the mesh, so null ends in an exception that names the method.
template <class M>
M& Checked(M* mesh, const char* where) {
    if (!mesh) throw engine::NullReferenceException(std::string("MeshExtensions.") + where + ": the mesh is missing.");
    return *mesh;
}

}  // namespace

// Sums, per vertex, the u and v directions of the triangles using it, then makes the u sum
// perpendicular to the normal and stores it as the tangent.
void MeshExtensions::RecalculateTangents(Mesh* mesh) {
    Mesh& m = Checked(mesh, "RecalculateTangents");
    const int count = m.vertexCount();
    const std::vector<Vector3>& vertices = m.vertices();
    const std::vector<Vector3>& normals = m.normals();
    const std::vector<Vector2>& uv = m.uv();
    const std::vector<int> triangles = m.triangles();
    if (uv.empty()) return;
    if (static_cast<int>(normals.size()) < count)
        throw std::out_of_range("MeshExtensions.RecalculateTangents: the mesh has fewer normals than vertices.");
    std::vector<Vector3> tan1(count, Vector3::zero), tan2(count, Vector3::zero);
    std::vector<Vector4> tangents(count);
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int i1 = triangles[t], i2 = triangles[t + 1], i3 = triangles[t + 2];
        const Vector3 a = vertices[i1], b = vertices[i2], c = vertices[i3];
        const Vector2 ta = uv[i1], tb = uv[i2], tc = uv[i3];
        const float x1 = b.x - a.x, x2 = c.x - a.x, y1 = b.y - a.y, y2 = c.y - a.y, z1 = b.z - a.z, z2 = c.z - a.z;
        const float s1 = tb.x - ta.x, s2 = tc.x - ta.x, t1 = tb.y - ta.y, t2 = tc.y - ta.y;
        // Twice the signed area of the triangle in uv space. With uv (0,0), (1,0), (0,1) it is 1,
        // sdir is the edge a to b and tdir the edge a to c.
        const float d = s1 * t2 - s2 * t1;
        // Uv that collapse to a line or point give d == 0; r = 0 then makes the triangle add
        // nothing instead of putting infinities into shared vertices.
        const float r = d == 0.0f ? 0.0f : 1.0f / d;
        const Vector3 sdir{(t2 * x1 - t1 * x2) * r, (t2 * y1 - t1 * y2) * r, (t2 * z1 - t1 * z2) * r};
        const Vector3 tdir{(s1 * x2 - s2 * x1) * r, (s1 * y2 - s2 * y1) * r, (s1 * z2 - s2 * z1) * r};
        for (int i : {i1, i2, i3}) {
            tan1[i] += sdir;
            tan2[i] += tdir;
        }
    }
    for (int i = 0; i < count; ++i) {
        Vector3 n = normals[i], t = tan1[i];
        Vector3::OrthoNormalize(n, t);
        // w holds the handedness: with mirrored uv the summed v direction points against Cross(n,
        // t) and w is -1. A dot of 0, as for a vertex no triangle uses, gives 1.
        const float w = Vector3::Dot(Vector3::Cross(n, t), tan2[i]) < 0.0f ? -1.0f : 1.0f;
        tangents[i] = Vector4{t.x, t.y, t.z, w};
    }
    m.SetTangents(std::move(tangents));
}

// The offset is neither scaled nor rotated: vertex (1,0,0) with scale 2, no rotation and offset
// (1,0,0) ends at (3,0,0). The source is only read.
Mesh* MeshExtensions::Transformed(const Mesh* mesh, Vector3 scale, engine::Quaternion rotation, Vector3 offset) {
    Mesh* copy = engine::Object::Instantiate(&Checked(mesh, "Transformed"));
    std::vector<Vector3> vertices = copy->vertices();
    std::vector<Vector3> normals = copy->normals();
    // The vertex loop also indexes normals[i], so a list shorter than the vertices is left alone;
    // an identity rotation would change nothing.
    const bool rotateNormals =
        !normals.empty() && normals.size() >= vertices.size() && !(rotation == engine::Quaternion::identity);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        Vector3 v{vertices[i].x * scale.x, vertices[i].y * scale.y, vertices[i].z * scale.z};
        v = rotation * v;
        if (rotateNormals) normals[i] = rotation * normals[i];
        vertices[i] = v + offset;
    }
    copy->SetVertices(std::move(vertices));
    if (rotateNormals) copy->SetNormals(std::move(normals));
    copy->RecalculateBounds();
    return copy;
}

bool MeshExtensions::HasBlendShapesOrBindPoses(const Mesh* mesh) {
    const Mesh& m = Checked(mesh, "HasBlendShapesOrBindPoses");
    return m.blendShapeCount() > 0 || !m.bindposes().empty();
}

int MeshExtensions::TriangleCount(const Mesh* mesh) {
    return static_cast<int>(Checked(mesh, "TriangleCount").triangles().size() / 3);
}

Mesh* MeshExtensions::Simplify(Mesh* mesh, bool recalculateNormals, float quality, float patchRemoval,
                               float normalFactor, float uvFactor, float sizeFactor, float shapeFactor) {
    return MeshSimplifier::Simplify(&Checked(mesh, "Simplify"), recalculateNormals, false, quality, patchRemoval,
                                    normalFactor, uvFactor, sizeFactor, shapeFactor);
}

// Feeds each simplified mesh into the next call, so a level depends on the levels before it and
// the order of qualities matters. Qualities {0.5, 0.8} with steps 2 give calls with 0.25, 0.5,
// 0.65 and 0.8; the meshes of 0.5 and 0.8 are the result.
std::optional<std::vector<Mesh*>> MeshExtensions::GenerateLodMeshes(Mesh* mesh, const std::vector<float>& qualities,
                                                                    bool recalculateNormals, int steps,
                                                                    float patchRemoval, float normalFactor,
                                                                    float uvFactor, float sizeFactor,
                                                                    float shapeFactor) {
    Checked(mesh, "GenerateLodMeshes");
    if (qualities.empty()) {
        engine::Debug::LogError(texts::kNoQualitiesError);
        return std::nullopt;
    }
    std::vector<Mesh*> result(qualities.size(), nullptr);
    Mesh* current = mesh;
    float previous = 0.0f;
    // With 0 steps the inner loop would not run, and the first level would be the input mesh
    // itself.
    const int n = std::max(1, steps);
    for (std::size_t i = 0; i < qualities.size(); ++i) {
        const float q = qualities[i];
        for (int k = 1; k <= n; ++k)
            current = MeshSimplifier::Simplify(current, recalculateNormals, false,
                                               previous + ((q - previous) / static_cast<float>(n)) * static_cast<float>(k),
                                               patchRemoval, normalFactor, uvFactor, sizeFactor, shapeFactor);
        result[i] = current;
        previous = q;
    }
    return result;
}

// Reads what the worker needs from the mesh up front, so the mesh itself is not handed over. The
// caller gets the same table the worker was started with and watches its done and error state.
std::shared_ptr<SimplifyArguments> MeshExtensions::StartSimplifyWorker(Mesh* mesh, float quality, float patchRemoval) {
    Mesh& m = Checked(mesh, "StartSimplifyWorker");
    auto args = std::make_shared<SimplifyArguments>();
    args->Set(texts::kKeyQuality, quality);
    args->Set(texts::kKeyPatchRemoval, patchRemoval);
    std::vector<Vector3> vertices = m.vertices();
    // Thrown before RecalculateNormals, so a mesh without vertices stays unchanged.
    if (vertices.empty()) throw MeshToolsError(texts::kNoVerticesError);
    if (m.normals().empty()) m.RecalculateNormals();
    std::vector<int> triangles = m.triangles();
    const int submeshes = m.subMeshCount();
    // offsets[i] is where submesh i begins in the flat triangle list: submeshes of 6, 3 and 9
    // indices give 0, 6, 9. One submesh or none gives the single entry 0.
    std::vector<int> offsets(std::max(1, submeshes), 0);
    if (submeshes > 1) {
        for (int i = 0; i < submeshes; ++i) {
            const std::vector<int> part = m.GetTriangles(i);
            // Rewrites the flat list in submesh order, so the offsets fit it whatever order
            // triangles() gave.
            std::copy(part.begin(), part.end(), triangles.begin() + offsets[i]);
            if (i + 1 < submeshes) offsets[i + 1] = offsets[i] + static_cast<int>(part.size());
        }
    }
    args->Set(texts::kKeyVertices, std::move(vertices));
    args->Set(texts::kKeyNormals, m.normals());
    args->Set(texts::kKeyUv, m.uv());
    args->Set(texts::kKeyUv2, m.uv2());
    args->Set(texts::kKeyUv3, m.uv3());
    args->Set(texts::kKeyUv4, m.uv4());
    args->Set(texts::kKeyColors, m.colors32());
    args->Set(texts::kKeyTriangles, std::move(triangles));
    args->Set(texts::kKeyBindposes, m.bindposes());
    args->Set(texts::kKeyBoneWeights, m.boneWeights());
    args->Set(texts::kKeySubmeshOffsets, std::move(offsets));
    args->Set(texts::kKeyBounds, m.bounds());
    // Started after the last Set, so the worker does not meet a half-filled table.
    SimplifyWorkers::Start(args);
    return args;
}

// To be called once the worker is done, as CollectAsync does. The error is tested before the
// entries are read, so a failed run ends in the worker's own message.
Mesh* MeshExtensions::CollectSimplifyResult(const SimplifyArguments& args, bool recalculateNormals) {
    if (const std::string error = args.error(); !error.empty()) throw MeshToolsError(error);
    const auto vertices = args.Get<std::vector<Vector3>>(texts::kKeyVertices);
    const auto normals = args.GetOptional<std::vector<Vector3>>(texts::kKeyNormals);
    const auto uv = args.GetOptional<std::vector<Vector2>>(texts::kKeyUv);
    const auto uv2 = args.GetOptional<std::vector<Vector2>>(texts::kKeyUv2);
    const auto uv3 = args.GetOptional<std::vector<Vector2>>(texts::kKeyUv3);
    const auto uv4 = args.GetOptional<std::vector<Vector2>>(texts::kKeyUv4);
    const auto colors = args.GetOptional<std::vector<engine::Color32>>(texts::kKeyColors);
    const auto triangles = args.Get<std::vector<int>>(texts::kKeyTriangles);
    const auto boneWeights = args.GetOptional<std::vector<engine::BoneWeight>>(texts::kKeyBoneWeights);
    const auto bindposes = args.GetOptional<std::vector<engine::Matrix4x4>>(texts::kKeyBindposes);
    auto offsets = args.Get<std::vector<int>>(texts::kKeySubmeshOffsets);
    return MeshSimplifier::CreateMesh(vertices, &normals, &uv, &uv2, &uv3, &uv4, &colors, triangles, &boneWeights,
                                      &bindposes, offsets, recalculateNormals);
}

// The worker is started inside the coroutine body, so a null mesh or one without vertices fails in
// the routine. By-value parameters live in the coroutine frame, where a reference could dangle
// after a suspension.
engine::IEnumerator MeshExtensions::SimplifyAsync(Mesh* mesh, bool recalculateNormals,
                                                  std::function<void(Mesh*)> callback, float quality,
                                                  float patchRemoval) {
    std::shared_ptr<SimplifyArguments> args = StartSimplifyWorker(mesh, quality, patchRemoval);
    co_await CollectAsync(std::move(args), recalculateNormals, std::move(callback));
}

// The shared_ptr in the coroutine frame keeps the table alive across the waits. done() is tested
// before the first wait, so a finished worker is collected without delay.
engine::IEnumerator MeshExtensions::CollectAsync(std::shared_ptr<SimplifyArguments> args, bool recalculateNormals,
                                                 std::function<void(Mesh*)> callback) {
    engine::WaitForSeconds poll(0.2f);
    while (!args->done()) co_await poll;
    Mesh* result = CollectSimplifyResult(*args, recalculateNormals);
    if (!callback) throw engine::NullReferenceException("MeshExtensions.SimplifyAsync: the callback is missing.");
    callback(result);
}

// Starts from the unit square and only widens it: u from -0.5 to 1.5 with v from 0.2 to 0.4 gives
// (-0.5, 0, 1.5, 1). Without uv the result is (0, 0, 1, 1).
Vector4 MeshExtensions::GetUvBounds(const Mesh* mesh) {
    Vector4 b{0.0f, 0.0f, 1.0f, 1.0f};
    for (const Vector2& uv : Checked(mesh, "GetUvBounds").uv()) {
        if (uv.x < b.x) b.x = uv.x;
        if (uv.y < b.y) b.y = uv.y;
        if (uv.x > b.z) b.z = uv.x;
        if (uv.y > b.w) b.w = uv.y;
    }
    return b;
}

// The edges count as inside, and a mesh without uv gives true.
bool MeshExtensions::UvsInUnitSquare(const Mesh* mesh) {
    for (const Vector2& uv : Checked(mesh, "UvsInUnitSquare").uv())
        if (uv.y > 1.0f || uv.x < 0.0f || uv.x > 1.0f || uv.y < 0.0f) return false;
    return true;
}

void MeshExtensions::ClampUvs(Mesh* mesh) {
    std::vector<Vector2> uv = Checked(mesh, "ClampUvs").uv();
    for (Vector2& e : uv) e = {engine::Mathf::Clamp01(e.x), engine::Mathf::Clamp01(e.y)};
    mesh->SetUVs(0, std::move(uv));
}

// All uv are checked before the first one changes, so a throw leaves the mesh untouched. fmod of
// an infinity is NaN, which would otherwise be stored.
void MeshExtensions::WrapUvs(Mesh* mesh) {
    std::vector<Vector2> uv = Checked(mesh, "WrapUvs").uv();
    for (std::size_t i = 0; i < uv.size(); ++i)
        if (!std::isfinite(uv[i].x) || !std::isfinite(uv[i].y))
            throw MeshToolsError("MeshExtensions.WrapUvs: uv " + std::to_string(i) + " of mesh '" + mesh->name() +
                                 "' is not finite; the uv are left as they were.");
    // The remainder gives what repeated steps of 1 give (both exact), without a step per unit:
    // above 1 into (0, 1], below 0 into [0, 1).
    auto wrap = [](float v) {
        // 2.25 gives 0.25; 3 has remainder 0 and gives 1, the far edge, not 0.
        if (v > 1.0f) {
            const float r = std::fmod(v, 1.0f);
            return r == 0.0f ? 1.0f : r;
        }
        // fmod keeps the sign of v: -0.25 stays -0.25 and becomes 0.75 by adding 1, while -2
        // leaves no remainder and gives 0.
        if (v < 0.0f) {
            const float r = std::fmod(v, 1.0f);
            return r < 0.0f ? r + 1.0f : 0.0f;
        }
        return v;
    };
    for (Vector2& e : uv) e = {wrap(e.x), wrap(e.y)};
    mesh->SetUVs(0, std::move(uv));
}

// Clamps the submesh's uv to the unit square and maps that square onto target. Uv belong to
// vertices, so a vertex shared with another submesh changes there too.
void MeshExtensions::RemapSubmeshUvs(Mesh* mesh, int submesh, const engine::Rect& target) {
    Mesh& m = Checked(mesh, "RemapSubmeshUvs");
    if (submesh >= m.subMeshCount()) return;
    // A vertex used by several triangles must be mapped once: with target.x and width both 0.5, u
    // 0.5 becomes 0.75, and a second pass would make it 0.875.
    std::vector<int> distinct;
    for (int i : m.GetTriangles(submesh))
        if (std::find(distinct.begin(), distinct.end(), i) == distinct.end()) distinct.push_back(i);
    std::vector<Vector2> uv = m.uv();
    for (int i : distinct) {
        if (i < 0 || i >= static_cast<int>(uv.size())) continue;
        uv[i] = {engine::Mathf::Clamp01(uv[i].x) * target.width + target.x,
                 engine::Mathf::Clamp01(uv[i].y) * target.height + target.y};
    }
    m.SetUVs(0, std::move(uv));
}

// Submeshes after source move down by one, target included, so indices held by callers must shift
// too. With A, B, C, D, merging 1 into 3 gives A, C, D+B, and the merged list is now at 2.
void MeshExtensions::MergeSubmeshInto(Mesh* mesh, int source, int target) {
    Mesh& m = Checked(mesh, "MergeSubmeshInto");
    const int count = m.subMeshCount();
    if (source < 0 || source >= count || target < 0 || target >= count)
        throw MeshToolsError("MeshExtensions.MergeSubmeshInto: submesh " + std::to_string(source) + " into " +
                             std::to_string(target) + " of mesh '" + m.name() + "', which has " +
                             std::to_string(count) + " submeshes; the mesh is left as it was.");
    // Merging a submesh into itself would drop its triangles.
    if (source == target) return;
    std::vector<int> indices = m.GetTriangles(target);
    const std::vector<int> moved = m.GetTriangles(source);
    indices.insert(indices.end(), moved.begin(), moved.end());
    // Written before the shift, so the merged list moves along when target lies after source.
    m.SetTriangles(indices, target);
    for (int k = source; k + 1 < m.subMeshCount(); ++k) m.SetTriangles(m.GetTriangles(k + 1), k);
    // The last slot still holds the list just moved down, or source's own triangles when source
    // was last.
    m.SetTriangles(std::vector<int>{}, m.subMeshCount() - 1);
    m.setSubMeshCount(m.subMeshCount() - 1);
}

// Non-empty channels must run parallel to vertices. Bind poses are not set here, so boneWeights
// must fit those the mesh already has.
void MeshExtensions::RebuildFromLists(Mesh* mesh, std::vector<Vector3> vertices, std::vector<Vector3> normals,
                                      std::vector<Vector2> uv, std::vector<Vector2> uv2, std::vector<Vector2> uv3,
                                      std::vector<Vector2> uv4, std::vector<engine::Color32> colors,
                                      std::vector<engine::BoneWeight> boneWeights,
                                      const std::vector<std::vector<int>>& submeshes) {
    Mesh& m = Checked(mesh, "RebuildFromLists");
    // Old channels and indices go first: they belong to the old vertices, and the new list may be
    // shorter.
    for (int c = 0; c < 4; ++c) m.SetUVs(c, {});
    m.setBoneWeights({});
    m.SetColors(std::vector<engine::Color>{});
    m.SetNormals({});
    m.SetTangents({});
    m.setTriangles({});
    // Chosen before the triangles are set, since 16-bit indices could not reach the later
    // vertices. Smaller meshes keep their format.
    if (vertices.size() > static_cast<std::size_t>(Mesh::kMaxVertices16)) m.setIndexFormat(engine::IndexFormat::UInt32);
    m.SetVertices(std::move(vertices));
    const bool hasNormals = !normals.empty();
    if (hasNormals) m.SetNormals(std::move(normals));
    std::vector<Vector2>* uvs[4] = {&uv, &uv2, &uv3, &uv4};
    for (int c = 0; c < 4; ++c)
        if (!uvs[c]->empty()) m.SetUVs(c, std::move(*uvs[c]));
    if (!colors.empty()) m.SetColors(std::span<const engine::Color32>(colors));
    if (!boneWeights.empty()) m.setBoneWeights(std::move(boneWeights));
    m.setSubMeshCount(static_cast<int>(submeshes.size()));
    for (std::size_t i = 0; i < submeshes.size(); ++i) m.SetTriangles(submeshes[i], static_cast<int>(i));
    // Normals need the new triangles, and tangents need the normals, hence the order. Without uv
    // the tangents stay cleared.
    if (!hasNormals) m.RecalculateNormals();
    RecalculateTangents(&m);
    m.RecalculateBounds();
}

// Kept submeshes close up in order: removing {1} from four turns old 2 and 3 into 1 and 2.
// Repeated indices and those matching no submesh have no effect. The copy supplies the bind poses
// that the bone weights refer to.
Mesh* MeshExtensions::RemoveSubmeshes(const Mesh* mesh, std::span<const int> submeshes) {
    const Mesh& source = Checked(mesh, "RemoveSubmeshes");
    Mesh* copy = engine::Object::Instantiate(&source);
    std::vector<Vector3> vertices = source.vertices();
    std::vector<Vector3> normals = source.normals();
    std::vector<Vector2> uv = source.uv(), uv2 = source.uv2(), uv3 = source.uv3(), uv4 = source.uv4();
    std::vector<engine::Color32> colors = source.colors32();
    std::vector<engine::BoneWeight> bones = source.boneWeights();
    std::vector<std::vector<int>> kept;
    for (int i = 0; i < copy->subMeshCount(); ++i)
        if (std::find(submeshes.begin(), submeshes.end(), i) == submeshes.end()) kept.push_back(copy->GetTriangles(i));
    MeshSimplifier::RemoveUnusedVertices(vertices, &normals, &uv, &uv2, &uv3, &uv4, &colors, &bones, kept);
    RebuildFromLists(copy, std::move(vertices), std::move(normals), std::move(uv), std::move(uv2), std::move(uv3),
                     std::move(uv4), std::move(colors), std::move(bones), kept);
    return copy;
}

}  // namespace meshtools
