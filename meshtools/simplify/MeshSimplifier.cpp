// The simplifier's entry points: engine meshes on the calling thread, plain arrays on a worker,
// and building a Mesh from channel arrays.

#include "meshtools/simplify/MeshSimplifier.h"

#include <exception>
#include <stdexcept>

#include "engine/log/Debug.h"
#include "engine/text/DateTime.h"
#include "engine/text/NumberFormat.h"
#include "meshtools/MeshToolsTexts.h"
#include "meshtools/simplify/SimplifyArguments.h"

namespace meshtools {

using engine::BoneWeight;
using engine::Color32;
using engine::Matrix4x4;
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

namespace {

// Reads the end time itself, so it has to be called after the reduction. start is expected to
// carry its own label along with the time.
std::string SummaryLine(float quality, std::size_t verticesBefore, std::size_t verticesAfter,
                        std::size_t trianglesBefore, std::size_t trianglesAfter, const std::string& start) {
    return std::string(texts::kSummaryQuality) + engine::NumberFormat::InvariantSingle(quality) +
           texts::kSummaryVertices + std::to_string(verticesBefore) + texts::kSummaryArrow +
           std::to_string(verticesAfter) + texts::kSummaryTriangles + std::to_string(trianglesBefore) +
           texts::kSummaryArrow + std::to_string(trianglesAfter) + texts::kSummarySeparator + start +
           texts::kSummaryEnded + MeshSimplifier::TimeText();
}

template <class T>
const std::vector<T>* OrNull(const std::vector<T>& v) {
    return v.empty() ? nullptr : &v;
}

}  // namespace

// The invariant culture keeps the format the same whatever the regional settings of the machine.
std::string MeshSimplifier::TimeText() {
    return engine::DateTime::Now().ToString(texts::kTimeFormat, engine::CultureInfo::InvariantCulture());
}

void MeshSimplifier::LogWithTime(std::string_view text) {
    engine::Debug::Log(std::string(text) + texts::kTimeSeparator + TimeText());
}

// Turns the quality and the caller's factors into the weights used by Reduce. A factor of 1 is
// neutral and 0 removes its term; shapeFactor acts on both curvatureWeight and seamWeight, while
// angleWeight, areaWeight and shiftWeight have no factor.
SimplifyWeights MeshSimplifier::ComputeWeights(float quality, float normalFactor, float uvFactor, float sizeFactor,
                                               float shapeFactor) {
    // Lower quality raises all weights together and leaves their ratios alone: k is 0.24 at
    // quality 0, 0.12 at 0.5 and 0.08 at 1. At 0.5 with neutral factors, normalWeight is 6 and
    // uvWeight is 96.
    const float k = 0.12f / (quality + 0.5f);
    SimplifyWeights w;
    w.sizeWeight = k * 3.0f * sizeFactor;
    w.curvatureWeight = k * 0.1f * shapeFactor;
    w.angleWeight = k * 0.4f;
    w.uvWeight = k * 800.0f * uvFactor;
    w.areaWeight = k * 10.0f;
    w.normalWeight = k * 50.0f * normalFactor;
    w.seamWeight = k * 200.0f * shapeFactor;
    w.shiftWeight = k * 5000.0f;
    return w;
}

// Checks the mesh and turns the factors into weights before SimplifyMesh does the work. The result
// can be the source itself even when inPlace is false, as with an unreadable mesh, so a caller
// must compare the pointers before treating the result as a new mesh.
Mesh* MeshSimplifier::Simplify(Mesh* source, bool recalculateNormals, bool inPlace, float quality, float patchRemoval,
                               float normalFactor, float uvFactor, float sizeFactor, float shapeFactor) {
    if (!source) throw engine::NullReferenceException("MeshSimplifier.Simplify: the mesh is missing.");
    if (!source->isReadable()) {
        engine::Debug::LogError(texts::kNotReadable + source->name(), source);
        return source;
    }
    return SimplifyMesh(source, recalculateNormals, inPlace, quality, patchRemoval,
                        ComputeWeights(quality, normalFactor, uvFactor, sizeFactor, shapeFactor));
}

// Uses the neutral value 1 for the four factors.
Mesh* MeshSimplifier::Simplify(Mesh* source, bool recalculateNormals, bool inPlace, float quality,
                               float patchRemoval) {
    return Simplify(source, recalculateNormals, inPlace, quality, patchRemoval, 1.0f, 1.0f, 1.0f, 1.0f);
}

// Copies the channels out of the mesh, reduces them, and writes the result into a new mesh or back
// into the source. A mesh without vertices is returned unchanged after a log line.
Mesh* MeshSimplifier::SimplifyMesh(Mesh* source, bool recalculateNormals, bool inPlace, float quality,
                                   float patchRemoval, const SimplifyWeights& weights) {
    if (!source) throw engine::NullReferenceException("MeshSimplifier.SimplifyMesh: the mesh is missing.");
    const std::string start = texts::kStartMain + TimeText();
    MeshChannels in;
    in.vertices = source->vertices();
    if (in.vertices.empty()) {
        LogWithTime(texts::kNoPositions);
        return source;
    }
    // Refused before the source is touched (its normals are recalculated next).
    CheckFinite(in.vertices, quality);
    // This writes to the source even when inPlace is false, because the reduction is given normals
    // in every case.
    if (source->normals().empty()) source->RecalculateNormals();
    in.normals = source->normals();
    in.uv = source->uv();
    in.uv2 = source->uv2();
    in.uv3 = source->uv3();
    in.uv4 = source->uv4();
    in.colors = source->colors32();
    in.triangles = source->triangles();
    // Bind poses belong to bones and not to vertices, so they bypass Reduce and reach the result
    // unchanged.
    const std::vector<Matrix4x4> bindposes = source->bindposes();
    in.boneWeights = source->boneWeights();
    const int submeshes = source->subMeshCount();

    // There is always at least one entry, so a mesh with one submesh or none takes the single list
    // path in FillMesh.
    std::vector<int> offsets(std::max(submeshes, 1), 0);
    if (submeshes > 1) {
        // The list is rebuilt submesh by submesh so that each offset marks where its part begins.
        // Parts of 6 and 9 indices give offsets 0 and 6 in a list of 15.
        in.triangles.clear();
        for (int i = 0; i < submeshes; ++i) {
            offsets[i] = static_cast<int>(in.triangles.size());
            const std::vector<int> part = source->GetTriangles(i);
            in.triangles.insert(in.triangles.end(), part.begin(), part.end());
        }
    }

    // Both counts are taken now because in is moved into Reduce below.
    const std::size_t verticesBefore = in.vertices.size();
    const std::size_t trianglesBefore = in.triangles.size() / 3;
    // From here on offsets has to describe out.triangles, since FillMesh cuts the submeshes out of
    // that list with it.
    MeshChannels out = Reduce(std::move(in), quality, patchRemoval, weights, offsets, source->bounds());
    engine::Debug::Log(SummaryLine(quality, verticesBefore, out.vertices.size(), trianglesBefore,
                                   out.triangles.size() / 3, start));

    if (!inPlace)
        return CreateMesh(out.vertices, &out.normals, &out.uv, &out.uv2, &out.uv3, &out.uv4, &out.colors, out.triangles,
                          &out.boneWeights, &bindposes, offsets, recalculateNormals);
    // The old channels and triangles are sized for the old vertex count, so they are emptied
    // before the new vertices go in. FillMesh skips empty channels, so without this a channel
    // missing from the result would keep its old data.
    for (int c = 3; c >= 0; --c) source->SetUVs(c, {});
    source->SetColors(std::vector<engine::Color>{});
    source->SetTangents({});
    source->setBoneWeights({});
    source->setBindposes({});
    source->setTriangles({});
    source->setSubMeshCount(0);
    source->SetNormals({});
    FillMesh(source, out.vertices, &out.normals, &out.uv, &out.uv2, &out.uv3, &out.uv4, &out.colors, out.triangles,
             &out.boneWeights, &bindposes, offsets, recalculateNormals);
    return source;
}

// Does the same reduction on plain arrays, with the table as both input and output: results
// replace the inputs under the same keys. It creates and touches no Mesh, so the caller has to
// build one from the table afterwards. A null pointer ends the call with nothing to report to.
void MeshSimplifier::SimplifyThreaded(const std::shared_ptr<SimplifyArguments>& arguments) {
    if (!arguments) return;
    SimplifyArguments& table = *arguments;
    try {
        const std::string start = texts::kStartThreaded + TimeText();
        const float quality = table.Get<float>(texts::kKeyQuality);
        // Patch removal and the four factors fall back to 1 when the table does not supply them,
        // the same factors the short Simplify overload uses.
        const float patchRemoval = table.GetFloatOr(texts::kKeyPatchRemoval, 1.0f);
        const SimplifyWeights weights = ComputeWeights(
            quality, table.GetFloatOr(texts::kKeyNormalFactor, 1.0f), table.GetFloatOr(texts::kKeyUvFactor, 1.0f),
            table.GetFloatOr(texts::kKeySizeFactor, 1.0f), table.GetFloatOr(texts::kKeyShapeFactor, 1.0f));
        MeshChannels in;
        in.vertices = table.Get<std::vector<Vector3>>(texts::kKeyVertices);
        in.triangles = table.Get<std::vector<int>>(texts::kKeyTriangles);
        std::vector<int> offsets = table.Get<std::vector<int>>(texts::kKeySubmeshOffsets);
        const engine::Bounds bounds = table.Get<engine::Bounds>(texts::kKeyBounds);
        in.normals = table.GetOptional<std::vector<Vector3>>(texts::kKeyNormals);
        in.uv = table.GetOptional<std::vector<Vector2>>(texts::kKeyUv);
        in.uv2 = table.GetOptional<std::vector<Vector2>>(texts::kKeyUv2);
        in.uv3 = table.GetOptional<std::vector<Vector2>>(texts::kKeyUv3);
        in.uv4 = table.GetOptional<std::vector<Vector2>>(texts::kKeyUv4);
        in.colors = table.GetOptional<std::vector<Color32>>(texts::kKeyColors);
        in.boneWeights = table.GetOptional<std::vector<BoneWeight>>(texts::kKeyBoneWeights);
        // Remembers whether the entry was null, since the vector read next is empty both for a
        // null entry and for an empty list. The null is written back as a null further down.
        const bool hasBindposes = !table.IsNull(texts::kKeyBindposes);
        std::vector<Matrix4x4> bindposes = table.GetOptional<std::vector<Matrix4x4>>(texts::kKeyBindposes);

        const std::size_t verticesBefore = in.vertices.size();
        const std::size_t trianglesBefore = in.triangles.size() / 3;
        MeshChannels out = Reduce(std::move(in), quality, patchRemoval, weights, offsets, bounds);
        // Counted before the vectors are moved into the table, because the summary is logged only
        // after that.
        const std::size_t verticesAfter = out.vertices.size();
        const std::size_t trianglesAfter = out.triangles.size() / 3;

        table.Set(texts::kKeyVertices, std::move(out.vertices));
        table.Set(texts::kKeyNormals, std::move(out.normals));
        table.Set(texts::kKeyUv, std::move(out.uv));
        table.Set(texts::kKeyUv2, std::move(out.uv2));
        table.Set(texts::kKeyUv3, std::move(out.uv3));
        table.Set(texts::kKeyUv4, std::move(out.uv4));
        table.Set(texts::kKeyColors, std::move(out.colors));
        table.Set(texts::kKeyTriangles, std::move(out.triangles));
        if (hasBindposes)
            table.Set(texts::kKeyBindposes, std::move(bindposes));
        else
            table.Set(texts::kKeyBindposes, std::monostate{});
        table.Set(texts::kKeyBoneWeights, std::move(out.boneWeights));
        table.Set(texts::kKeySubmeshOffsets, std::move(offsets));
        // Comes after the last result is stored, so a caller that waits for this mark finds the
        // whole set. The summary needs only the saved counts and no longer reads the table.
        table.MarkDone();
        engine::Debug::Log(
            SummaryLine(quality, verticesBefore, verticesAfter, trianglesBefore, trianglesAfter, start));
    } catch (const std::exception& e) {
        // Nothing may leave the thread: the caller reads the failure from the table.
        table.Set(texts::kKeyError, std::string(e.what()));
        // Failure also ends with the mark, or a waiting caller would never stop. The error text is
        // stored first so that it is there once the mark is seen.
        table.MarkDone();
    } catch (...) {
        // Reached by thrown values that do not derive from std::exception and so have no message
        // to pass on.
        table.Set(texts::kKeyError, std::string("MeshSimplifier: the worker failed."));
        table.MarkDone();
    }
}

// Takes the offsets by non-const reference because FillMesh corrects negative entries in the
// caller's vector.
Mesh* MeshSimplifier::CreateMesh(const std::vector<Vector3>& vertices, const std::vector<Vector3>* normals,
                                 const std::vector<Vector2>* uv, const std::vector<Vector2>* uv2,
                                 const std::vector<Vector2>* uv3, const std::vector<Vector2>* uv4,
                                 const std::vector<Color32>* colors, const std::vector<int>& triangles,
                                 const std::vector<BoneWeight>* boneWeights, const std::vector<Matrix4x4>* bindposes,
                                 std::vector<int>& submeshOffsets, bool recalculateNormals) {
    Mesh* mesh = Mesh::Create();
    FillMesh(mesh, vertices, normals, uv, uv2, uv3, uv4, colors, triangles, boneWeights, bindposes, submeshOffsets,
             recalculateNormals);
    return mesh;
}

// Writes the channels into a mesh that is new or already emptied. Optional channels may be null or
// empty, and either way the mesh's own channel is left alone. An empty offset list sets zero
// submeshes and writes no triangles.
void MeshSimplifier::FillMesh(Mesh* mesh, const std::vector<Vector3>& vertices, const std::vector<Vector3>* normals,
                              const std::vector<Vector2>* uv, const std::vector<Vector2>* uv2,
                              const std::vector<Vector2>* uv3, const std::vector<Vector2>* uv4,
                              const std::vector<Color32>* colors, const std::vector<int>& triangles,
                              const std::vector<BoneWeight>* boneWeights, const std::vector<Matrix4x4>* bindposes,
                              std::vector<int>& submeshOffsets, bool recalculateNormals) {
    if (!mesh) throw engine::NullReferenceException("MeshSimplifier.FillMesh: the mesh is missing.");
    // The stand-in refuses more vertices than 16-bit indices can reach.
    if (vertices.size() > static_cast<std::size_t>(Mesh::kMaxVertices16))
        mesh->setIndexFormat(engine::IndexFormat::UInt32);
    // Vertices go in before everything else, as the other channels hold one entry per vertex and
    // the triangles index into them.
    mesh->SetVertices(vertices);
    if (normals && !normals->empty()) mesh->SetNormals(*normals);
    const std::vector<Vector2>* uvs[4] = {uv, uv2, uv3, uv4};
    for (int c = 0; c < 4; ++c)
        if (uvs[c] && !uvs[c]->empty()) mesh->SetUVs(c, *uvs[c]);
    if (colors && !colors->empty()) mesh->SetColors(std::span<const Color32>(*colors));
    if (boneWeights && !boneWeights->empty()) mesh->setBoneWeights(*boneWeights);
    if (bindposes && !bindposes->empty()) mesh->setBindposes(*bindposes);

    if (submeshOffsets.size() == 1) {
        // With one offset the whole list is used and the value of that offset is not looked at.
        mesh->setTriangles(triangles);
    } else {
        const int count = static_cast<int>(submeshOffsets.size());
        mesh->setSubMeshCount(count);
        for (int i = 0; i < count; ++i) {
            // A negative offset counts as 0 and is stored back that way. Each part ends where the
            // next begins and the last ends with the list: offsets 0 and 6 over 15 indices give 0
            // to 5 and 6 to 14.
            const int start = std::max(0, submeshOffsets[i]);
            submeshOffsets[i] = start;
            const int end = i + 1 < count ? submeshOffsets[i + 1] : static_cast<int>(triangles.size());
            if (end > static_cast<int>(triangles.size()))
                throw std::out_of_range("MeshSimplifier.FillMesh: a submesh offset passes the end of the triangles.");
            std::vector<int> part;
            // A part whose end is not past its start stays empty but is still set below, so later
            // submeshes keep their numbers.
            if (end - start > 0) part.assign(triangles.begin() + start, triangles.begin() + end);
            mesh->SetTriangles(part, i);
        }
    }
    // Supplied normals are kept unless the caller asks for new ones; a mesh that has none gets
    // them in either case. Tangents are computed from the normals, so they come last in both
    // branches.
    if (!recalculateNormals && !mesh->normals().empty()) {
        mesh->RecalculateTangents();
    } else {
        mesh->RecalculateNormals();
        mesh->RecalculateTangents();
    }
}

}  // namespace meshtools
