/*
 * Cuts a triangle mesh by a plane into two hulls and can close the openings with a cap. Split
 * first sends each vertex to one side, then handles the triangles: one lying on a single side is
 * copied with renumbered indices, a crossing one becomes three and leaves a cut edge. Those edges
 * are chained into loops, triangulated and added to both hulls with opposite winding. The steps
 * share one SplitState and must run in that order, since triangles need the new vertex numbers and
 * the cap needs the edges.
 */
#include "meshtools/fracture/SoupHull.h"

#include <string>
#include <tuple>
#include <utility>

#include "engine/log/Debug.h"
#include "engine/render/Mesh.h"
#include "meshtools/MeshToolsTexts.h"
#include "meshtools/fracture/ColorMapper.h"
#include "meshtools/fracture/CutUvMapper.h"
#include "meshtools/fracture/LoopTriangulator.h"

namespace meshtools {

using engine::Color32;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {
std::size_t At(int k) { return static_cast<std::size_t>(k); }

// Creates the channel only if the reference has it. The appending code tests the source's channels
// and then dereferences the target's, so the two must agree.
template <class T>
void ReserveLike(std::optional<std::vector<T>>& channel, const std::optional<std::vector<T>>& reference) {
    if (!reference) return;
    channel.emplace();
    channel->reserve(reference->size());
}
}  // namespace

// Working data of a single Split call. The hull pointers only borrow; Split's unique_ptrs own the
// hulls.
struct SoupHull::SplitState {
    Vector3 point;
    Vector3 normal;
    SoupHull* a = nullptr;
    SoupHull* b = nullptr;
    std::vector<bool> sideA;
    // Index of each source vertex within the hull it went to; meaningful only together with sideA.
    std::vector<int> newIndex;
    std::vector<Vector3> cutEdges;  // start, end per edge
};

// An empty mesh array becomes an absent channel, because a present one is indexed by vertex
// number.
SoupHull::SoupHull(const engine::Mesh& mesh) : vertices(mesh.vertices()), indices(mesh.triangles()) {
    if (!mesh.normals().empty()) normals = mesh.normals();
    if (!mesh.colors().empty()) colors = mesh.colors32();
    if (!mesh.tangents().empty()) tangents = mesh.tangents();
    if (!mesh.uv().empty()) uvs = mesh.uv();
}

std::unique_ptr<SoupHull> SoupHull::EmptyLike(const SoupHull& reference) {
    std::unique_ptr<SoupHull> hull(new SoupHull());
    hull->vertices.reserve(reference.vertices.size());
    hull->indices.reserve(reference.indices.size());
    ReserveLike(hull->normals, reference.normals);
    ReserveLike(hull->colors, reference.colors);
    ReserveLike(hull->tangents, reference.tangents);
    ReserveLike(hull->uvs, reference.uvs);
    return hull;
}

bool SoupHull::IsEmpty() const { return !isValid || vertices.size() < 3 || indices.size() < 3; }

// Creates a new mesh on each call, or returns null for a hull rejected as too thin.
engine::Mesh* SoupHull::GetMesh() const {
    if (!isValid) return nullptr;
    engine::Mesh* mesh = engine::Mesh::Create();
    // Pieces of large meshes may pass the 16-bit limit; the engine would refuse their vertices.
    if (vertices.size() > static_cast<std::size_t>(engine::Mesh::kMaxVertices16))
        mesh->setIndexFormat(engine::IndexFormat::UInt32);
    mesh->SetVertices(vertices);
    mesh->setTriangles(indices);
    if (normals) mesh->SetNormals(*normals);
    if (colors) mesh->SetColors(std::span<const Color32>(*colors));
    if (tangents) mesh->SetTangents(*tangents);
    if (uvs) mesh->SetUVs(0, *uvs);
    return mesh;
}

void SoupHull::Split(Vector3 pointOnPlane, Vector3 planeNormal, bool fillCut, CutUvMapper* uvMapper,
                     ColorMapper* colorMapper, std::unique_ptr<MeshHull>& a, std::unique_ptr<MeshHull>& b) {
    // A zero normal would make every dot product zero and put the whole mesh on side A.
    if (planeNormal == Vector3::zero) planeNormal = Vector3::up;
    std::unique_ptr<SoupHull> hullA = EmptyLike(*this);
    std::unique_ptr<SoupHull> hullB = EmptyLike(*this);
    SplitState s;
    s.point = pointOnPlane;
    s.normal = planeNormal;
    s.a = hullA.get();
    s.b = hullB.get();
    AssignVertices(s);
    AssignTriangles(s);
    if (fillCut) {
        // With a needed mapper missing, the hulls are still split and returned, but the cut stays
        // open.
        if (colors && !colorMapper)
            engine::Debug::LogWarning(kMissingColorMapperWarning);
        else if ((tangents || uvs) && !uvMapper)
            engine::Debug::LogWarning(kMissingUvMapperWarning);
        else
            FillCutEdges(s, uvMapper, colorMapper);
    }
    // Rejected pieces are only marked invalid; the caller still receives two hulls and must ask
    // IsEmpty.
    ValidateOutput(*hullA, *hullB, planeNormal);
    a = std::move(hullA);
    b = std::move(hullB);
}

void SoupHull::AssignVertices(SplitState& s) const {
    s.sideA.resize(vertices.size());
    s.newIndex.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // A vertex exactly on the plane belongs to A, the side the normal points to.
        const bool onA = Vector3::Dot(vertices[i] - s.point, s.normal) >= 0.0f;
        SoupHull& target = onA ? *s.a : *s.b;
        s.sideA[i] = onA;
        // Read before the push, so the size is the index the vertex is about to get.
        s.newIndex[i] = static_cast<int>(target.vertices.size());
        target.vertices.push_back(vertices[i]);
        if (normals) target.normals->push_back((*normals)[i]);
        if (colors) target.colors->push_back((*colors)[i]);
        if (tangents) target.tangents->push_back((*tangents)[i]);
        if (uvs) target.uvs->push_back((*uvs)[i]);
    }
}

// Copies or cuts each triangle. One or two leftover indices at the end of the list are ignored.
void SoupHull::AssignTriangles(SplitState& s) const {
    const std::size_t count = indices.size() - indices.size() % 3;
    for (std::size_t t = 0; t < count; t += 3) {
        int i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        const bool s0 = s.sideA[At(i0)], s1 = s.sideA[At(i1)], s2 = s.sideA[At(i2)];
        if (s0 == s1 && s1 == s2) {
            SoupHull& target = s0 ? *s.a : *s.b;
            target.indices.insert(target.indices.end(), {s.newIndex[At(i0)], s.newIndex[At(i1)], s.newIndex[At(i2)]});
            continue;
        }
        // Rotate so that the lone vertex comes first; the winding stays.
        if (s0 == s1)
            std::tie(i0, i1, i2) = std::tuple(i2, i0, i1);
        else if (s0 == s2)
            std::tie(i0, i1, i2) = std::tuple(i1, i2, i0);
        Vector3 P, Q;
        SplitTriangle(s, i0, i1, i2, P, Q);
        // An edge whose ends compare equal would add nothing to the outline; the cut triangles
        // themselves have already been appended.
        if (P == Q) continue;
        // Each edge is stored in the direction in which A's piece runs along the cut, so with
        // consistent winding in the source, the end of one edge meets the start of the next.
        if (s.sideA[At(i0)])
            s.cutEdges.insert(s.cutEdges.end(), {P, Q});
        else
            s.cutEdges.insert(s.cutEdges.end(), {Q, P});
    }
}

// The position is passed in rather than interpolated here, so both hulls get exactly the same
// point.
void SoupHull::AppendCutVertex(SoupHull& target, int from, int to, float t, Vector3 position) const {
    target.vertices.push_back(position);
    if (normals) target.normals->push_back(HullMath::LerpNormal((*normals)[At(from)], (*normals)[At(to)], t));
    if (colors) target.colors->push_back(Color32::Lerp((*colors)[At(from)], (*colors)[At(to)], t));
    if (tangents)
        target.tangents->push_back(
            HullMath::LerpTangent((*tangents)[At(from)], (*tangents)[At(to)], t, (*tangents)[At(to)].w));
    if (uvs) target.uvs->push_back(Vector2::LerpUnclamped((*uvs)[At(from)], (*uvs)[At(to)], t));
}

// Cuts a triangle whose vertex l is alone on its side: the near hull gets the tip, the far hull
// the remaining quad as two triangles. Each hull gets its own P and Q, not shared with
// neighbouring triangles.
void SoupHull::SplitTriangle(SplitState& s, int l, int p, int q, Vector3& P, Vector3& Q) const {
    SoupHull& nearHull = s.sideA[At(l)] ? *s.a : *s.b;
    SoupHull& farHull = s.sideA[At(l)] ? *s.b : *s.a;
    const Vector3 vl = vertices[At(l)], vp = vertices[At(p)], vq = vertices[At(q)];
    const float tP = HullMath::CutFactor(vl, vp, s.point, s.normal);
    const float tQ = HullMath::CutFactor(vl, vq, s.point, s.normal);
    // The factors run from l: a tP of 0.25 puts P a quarter of the way to p.
    P = vl + (vp - vl) * tP;
    Q = vl + (vq - vl) * tQ;

    const int kP = static_cast<int>(nearHull.vertices.size());
    AppendCutVertex(nearHull, l, p, tP, P);
    AppendCutVertex(nearHull, l, q, tQ, Q);
    // P and Q were appended one after the other, so Q is kP + 1. The order l, P, Q keeps the
    // winding of l, p, q.
    nearHull.indices.insert(nearHull.indices.end(), {s.newIndex[At(l)], kP, kP + 1});

    const int fP = static_cast<int>(farHull.vertices.size());
    const int fQ = fP + 1;
    AppendCutVertex(farHull, l, p, tP, P);
    AppendCutVertex(farHull, l, q, tQ, Q);
    // The quad p, q, Q, P is divided along the diagonal from p to Q, which keeps the source
    // winding in both halves.
    farHull.indices.insert(farHull.indices.end(), {s.newIndex[At(p)], s.newIndex[At(q)], fQ});
    farHull.indices.insert(farHull.indices.end(), {s.newIndex[At(p)], fQ, fP});
}

// Orders the cut edges into closed loops, asks the mappers for the cap's channels, triangulates
// the loops and appends the cap to both hulls. Split calls it only when the mappers that the
// channels need are present.
void SoupHull::FillCutEdges(SplitState& s, CutUvMapper* uvMapper, ColorMapper* colorMapper) const {
    std::vector<Vector3>& edges = s.cutEdges;
    const int m = static_cast<int>(edges.size() / 2);
    if (m == 0) return;
    auto start = [&](int e) -> Vector3& { return edges[At(2 * e)]; };
    auto end = [&](int e) -> Vector3& { return edges[At(2 * e + 1)]; };

    // Chain the edges into loops by the nearest start point; ties go to the loop's first edge.
    std::vector<Vector3> points;
    std::vector<int> outline;
    int f = 0;
    // Edges f to i form the current loop, already in order. At the last edge no other candidate
    // remains, so a chain of two or more edges is closed there even if its ends do not meet.
    for (int i = 0; i < m; ++i) {
        int candidate = f;
        float best = (start(f) - end(i)).sqrMagnitude();
        for (int j = i + 1; j < m; ++j) {
            const float d = (start(j) - end(i)).sqrMagnitude();
            if (d < best) {
                best = d;
                candidate = j;
            }
        }
        if (f < i && candidate == f) {
            const int base = static_cast<int>(points.size());
            // Only start points are kept, since each end is taken to be the next start. Four edges
            // from base 0 give the outline 0-1, 1-2, 2-3, 3-0, and the next loop begins at edge 4.
            for (int k = f; k <= i; ++k) points.push_back(start(k));
            const int last = static_cast<int>(points.size()) - 1;
            for (int k = base; k < last; ++k) outline.insert(outline.end(), {k, k + 1});
            outline.insert(outline.end(), {last, base});
            f = i + 1;
        } else if (i + 1 < m) {
            // Moves the chosen edge to position i + 1, so that the loop stays contiguous and the
            // next pass continues from it.
            std::swap(start(candidate), start(i + 1));
            std::swap(end(candidate), end(i + 1));
        }
    }
    if (points.empty()) return;

    // The mappers answer before anything is appended, so a wrong answer leaves the hulls whole.
    std::vector<Color32> colorsA, colorsB;
    std::vector<Vector4> tangentsA, tangentsB;
    std::vector<Vector2> uvsA, uvsB;
    const std::size_t n = points.size();
    if (colors) {
        colorMapper->Map(points, s.normal, colorsA, colorsB);
        if (colorsA.size() != n || colorsB.size() != n) {
            engine::Debug::LogError("Mesh fracture: the colour mapper gave " + std::to_string(colorsA.size()) + " and " +
                                    std::to_string(colorsB.size()) + " colours for " + std::to_string(n) +
                                    " cap points; the cut is left open.");
            return;
        }
    }
    if (tangents || uvs) {
        uvMapper->Map(points, s.normal, tangentsA, tangentsB, uvsA, uvsB);
        // All four lists must match the point count, even when the hull has only tangents or only
        // uvs.
        if (tangentsA.size() != n || tangentsB.size() != n || uvsA.size() != n || uvsB.size() != n) {
            engine::Debug::LogError("Mesh fracture: the uv mapper gave a count other than the " + std::to_string(n) +
                                    " cap points; the cut is left open.");
            return;
        }
    }

    LoopTriangulator triangulator(points, outline, s.normal);
    std::vector<int> newEdges, triangles, triangleEdges;
    static_cast<CutTriangulator&>(triangulator).Fill(newEdges, triangles, triangleEdges);

    SoupHull& a = *s.a;
    SoupHull& b = *s.b;
    // Triangle indices count from the first cap point, so the hull sizes before the append are
    // their offsets.
    const int baseA = static_cast<int>(a.vertices.size());
    const int baseB = static_cast<int>(b.vertices.size());
    a.vertices.insert(a.vertices.end(), points.begin(), points.end());
    b.vertices.insert(b.vertices.end(), points.begin(), points.end());
    if (normals) {
        // A lies on the side the normal points to, so its cap faces the opposite way. The cap has
        // its own vertices, which leaves the normals of the cut surface around it unchanged.
        a.normals->insert(a.normals->end(), n, -s.normal);
        b.normals->insert(b.normals->end(), n, s.normal);
    }
    if (colors) {
        a.colors->insert(a.colors->end(), colorsA.begin(), colorsA.end());
        b.colors->insert(b.colors->end(), colorsB.begin(), colorsB.end());
    }
    if (tangents) {
        a.tangents->insert(a.tangents->end(), tangentsA.begin(), tangentsA.end());
        b.tangents->insert(b.tangents->end(), tangentsB.begin(), tangentsB.end());
    }
    if (uvs) {
        a.uvs->insert(a.uvs->end(), uvsA.begin(), uvsA.end());
        b.uvs->insert(b.uvs->end(), uvsB.begin(), uvsB.end());
    }
    if (triangles.size() < 3) return;
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        // The last two corners are swapped for A so that its cap faces away from B's. Triangle 0,
        // 1, 2 becomes 10, 12, 11 in A with base 10, and 20, 21, 22 in B with base 20.
        a.indices.insert(a.indices.end(), {baseA + triangles[t], baseA + triangles[t + 2], baseA + triangles[t + 1]});
        b.indices.insert(b.indices.end(), {baseB + triangles[t], baseB + triangles[t + 1], baseB + triangles[t + 2]});
    }
}

// Measures both hulls along the cut normal, cap included, and clears isValid on those that
// RejectThin names. It removes no geometry.
void SoupHull::ValidateOutput(SoupHull& a, SoupHull& b, Vector3 normal) {
    auto position = [](const Vector3& v) { return v; };
    const float lengthA = HullMath::LengthAlongAxis(a.vertices, normal, position);
    const float lengthB = HullMath::LengthAlongAxis(b.vertices, normal, position);
    switch (HullMath::RejectThin(lengthA, lengthB)) {
        case HullMath::Rejection::Both:
            a.isValid = false;
            b.isValid = false;
            break;
        case HullMath::Rejection::A:
            a.isValid = false;
            break;
        case HullMath::Rejection::B:
            b.isValid = false;
            break;
        case HullMath::Rejection::None:
            break;
    }
}

}  // namespace meshtools
