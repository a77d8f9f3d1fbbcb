// Covered-triangle removal: drops the triangles of one submesh that lie just beneath occluder
// triangles facing the same way (skin under clothing).

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "meshtools/MeshToolsError.h"
#include "meshtools/extensions/MeshExtensions.h"
#include "meshtools/extensions/Vector2Extensions.h"
#include "meshtools/extensions/Vector3Extensions.h"
#include "meshtools/simplify/MeshSimplifier.h"

namespace meshtools {

using engine::Mesh;
using engine::Vector3;

namespace {

// Strict on each axis, so boxes that merely touch do not overlap. An occluder lying flat in z = 0
// still counts when lo.z < 0 < hi.z.
bool BoxesOverlap(const Vector3& mn, const Vector3& mx, const Vector3& lo, const Vector3& hi) {
    return mx.x > lo.x && mx.y > lo.y && mx.z > lo.z && mn.x < hi.x && mn.y < hi.y && mn.z < hi.z;
}

// With margin 0.1 the triangle (0,0,0), (1,0,0), (0,1,0) gives lo (-0.1,-0.1,-0.1) and hi
// (1.1,1.1,0.1). The margin also gives flat triangles a box with thickness.
void GrownBox(Vector3 a, Vector3 b, Vector3 c, float margin, Vector3& lo, Vector3& hi) {
    const Vector3 m{margin, margin, margin};
    lo = Vector3::Min(a, Vector3::Min(b, c)) - m;
    hi = Vector3::Max(a, Vector3::Max(b, c)) + m;
}

// Each of the four points may be covered by a different occluder triangle, and one uncovered point
// is enough to keep the triangle. A degenerate triangle has a zero normal, which RayPlaneDistance
// turns into infinity, so it is not covered at a finite distance.
bool CoveredBy(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
               const std::vector<int>& candidates, Vector3 a, Vector3 b, Vector3 c, float distance) {
    const Vector3 n = MeshExtensions::TriangleNormal(a, b, c);
    const Vector3 centre = (a + b + c) / 3.0f;
    for (const Vector3& p : {centre, a, b, c})
        if (!MeshExtensions::IsPointCovered(vertices, triangles, candidates, p, n, distance)) return false;
    return true;
}

// A uniform grid over the occluder boxes. It only narrows the search: the candidates it gives are
// filtered by the same strict box test and sorted, so they equal the linear scan's.
class BoxGrid {
public:
    // Keeps references, so both lists must outlive the grid and stay unchanged. The first pass
    // finds the total bounds and the average box size, the second files each box under the cells
    // it spans.
    BoxGrid(const std::vector<Vector3>& mins, const std::vector<Vector3>& maxs) : mins_(mins), maxs_(maxs) {
        const std::size_t count = mins.size();
        stamp_.assign(count, 0);
        if (count == 0) return;
        Vector3 lo = mins[0], hi = maxs[0];
        Vector3 extent = Vector3::zero;
        for (std::size_t i = 0; i < count; ++i) {
            for (float v : {mins[i].x, mins[i].y, mins[i].z, maxs[i].x, maxs[i].y, maxs[i].z})
                if (!std::isfinite(v)) return;  // the linear scan handles what a grid cannot place
            lo = Vector3::Min(lo, mins[i]);
            hi = Vector3::Max(hi, maxs[i]);
            extent += maxs[i] - mins[i];
        }
        extent = extent / static_cast<float>(count);
        // Twice the largest average side, so a typical box falls into few cells: averages 0.1,
        // 0.3, 0.2 give 0.6. The floor of 1e-6 avoids a division by zero when the boxes are
        // points.
        cell_ = std::max({extent.x, extent.y, extent.z, 1e-6f}) * 2.0f;
        origin_ = lo;
        // A span of 10 with cells of 0.5 gives 21 cells. The cap of 256 bounds the memory; boxes
        // beyond the last cell are filed in it by Cell.
        for (int axis = 0; axis < 3; ++axis)
            cells_[axis] = std::clamp(static_cast<int>((hi[axis] - lo[axis]) / cell_) + 1, 1, 256);
        buckets_.resize(static_cast<std::size_t>(cells_[0]) * cells_[1] * cells_[2]);
        for (std::size_t i = 0; i < count; ++i) {
            int from[3], to[3];
            Range(mins[i], maxs[i], from, to);
            for (int z = from[2]; z <= to[2]; ++z)
                for (int y = from[1]; y <= to[1]; ++y)
                    for (int x = from[0]; x <= to[0]; ++x) buckets_[Index(x, y, z)].push_back(static_cast<int>(i));
        }
        // Set last, so the early returns above leave it false and Candidates falls back to the
        // linear scan.
        usable_ = true;
    }

    std::vector<int> Candidates(Vector3 a, Vector3 b, Vector3 c, float margin) {
        if (!usable_) return MeshExtensions::FindOverlappingTriangles(mins_, maxs_, a, b, c, margin);
        Vector3 lo, hi;
        GrownBox(a, b, c, margin, lo, hi);
        std::vector<int> found;
        for (float v : {lo.x, lo.y, lo.z, hi.x, hi.y, hi.z})
            if (!std::isfinite(v)) return MeshExtensions::FindOverlappingTriangles(mins_, maxs_, a, b, c, margin);
        int from[3], to[3];
        Range(lo, hi, from, to);
        // A new number makes the earlier stamps stale without clearing them. Stamps start at 0 and
        // the first query is 1, so no box begins as visited.
        ++query_;
        for (int z = from[2]; z <= to[2]; ++z)
            for (int y = from[1]; y <= to[1]; ++y)
                for (int x = from[0]; x <= to[0]; ++x)
                    for (int i : buckets_[Index(x, y, z)]) {
                        // A box filed under several cells is met several times but must be
                        // reported once.
                        if (stamp_[i] == query_) continue;
                        stamp_[i] = query_;
                        if (BoxesOverlap(mins_[i], maxs_[i], lo, hi)) found.push_back(i);
                    }
        // Boxes were found in cell order; sorting restores the ascending order of the linear scan.
        std::sort(found.begin(), found.end());
        return found;
    }

private:
    // Clamps before the cast, so values outside the grid land in its border cells: with origin 0,
    // cell 0.5 and 21 cells, 1.2 gives 2, -3 gives 0 and 50 gives 20. Boxes and queries use the
    // same rising mapping, so two that overlap share at least one cell.
    int Cell(float v, int axis) const {
        const float f = std::floor((v - origin_[axis]) / cell_);
        return static_cast<int>(std::clamp(f, 0.0f, static_cast<float>(cells_[axis] - 1)));
    }
    void Range(const Vector3& lo, const Vector3& hi, int* from, int* to) const {
        for (int axis = 0; axis < 3; ++axis) {
            from[axis] = Cell(lo[axis], axis);
            to[axis] = Cell(hi[axis], axis);
        }
    }
    // x runs fastest, then y, then z: in a 4 x 3 x 2 grid, (1, 2, 1) is bucket 21.
    std::size_t Index(int x, int y, int z) const {
        return (static_cast<std::size_t>(z) * cells_[1] + y) * cells_[0] + x;
    }

    const std::vector<Vector3>& mins_;
    const std::vector<Vector3>& maxs_;
    Vector3 origin_;
    float cell_ = 1.0f;
    int cells_[3] = {1, 1, 1};
    std::vector<std::vector<int>> buckets_;
    std::vector<unsigned> stamp_;
    unsigned query_ = 0;
    bool usable_ = false;
};

}  // namespace

// The corner order decides the side: (0,0,0), (1,0,0), (0,1,0) gives (0,0,1), and swapping two
// corners flips it.
Vector3 MeshExtensions::TriangleNormal(Vector3 a, Vector3 b, Vector3 c) {
    return Vector3::Cross(b - a, c - a).normalized();
}

// Measured in lengths of direction, and negative when the plane lies behind the origin. From
// (0,0,0) along z to a plane through (0,0,0.02) facing z it gives 0.02.
float MeshExtensions::RayPlaneDistance(Vector3 origin, Vector3 direction, Vector3 planePoint, Vector3 planeNormal) {
    const float d = Vector3::Dot(direction, planeNormal);
    if (d == 0.0f) return std::numeric_limits<float>::infinity();
    return Vector3::Dot(planePoint - origin, planeNormal) / d;
}

std::vector<int> MeshExtensions::FindOverlappingTriangles(const std::vector<Vector3>& mins,
                                                          const std::vector<Vector3>& maxs, Vector3 a, Vector3 b,
                                                          Vector3 c, float margin) {
    Vector3 lo, hi;
    GrownBox(a, b, c, margin, lo, hi);
    std::vector<int> found;
    const std::size_t count = std::min(mins.size(), maxs.size());
    for (std::size_t i = 0; i < count; ++i)
        if (BoxesOverlap(mins[i], maxs[i], lo, hi)) found.push_back(static_cast<int>(i));
    return found;
}

// Casts a ray from the point along direction and looks for one candidate it hits. Candidates are
// triangle numbers, so triangle i has its corners at 3 * i onwards.
bool MeshExtensions::IsPointCovered(const std::vector<Vector3>& occluderVertices,
                                    const std::vector<int>& occluderTriangles, const std::vector<int>& candidates,
                                    Vector3 point, Vector3 direction, float maxDistance) {
    for (int i : candidates) {
        const Vector3 p0 = occluderVertices.at(occluderTriangles.at(3 * i));
        const Vector3 p1 = occluderVertices.at(occluderTriangles.at(3 * i + 1));
        const Vector3 p2 = occluderVertices.at(occluderTriangles.at(3 * i + 2));
        const Vector3 m = TriangleNormal(p0, p1, p2);
        // Facing the same way means less than 60 degrees apart. The negated form also skips a NaN
        // angle.
        if (!(Vector3::Angle(direction, m) < 60.0f)) continue;
        const float t = RayPlaneDistance(point, direction, p0, m);
        // An occluder in the point's own plane (t = 0) or behind it does not cover. The limit is
        // inclusive: with maxDistance 0.05, 0.05 counts and 0.06 does not.
        if (!(t > 0.0f && t <= maxDistance)) continue;
        const Vector3 hit = point + direction * t;
        if (Vector2Extensions::IsInsideTriangle(Vector3Extensions::Barycentric(hit, p0, p1, p2))) return true;
    }
    return false;
}

// The route without a grid, for single queries. It shares CoveredBy with RemoveCoveredTriangles,
// so both judge a triangle by the same rule.
bool MeshExtensions::IsTriangleCovered(const std::vector<Vector3>& mins, const std::vector<Vector3>& maxs,
                                       const std::vector<Vector3>& occluderVertices,
                                       const std::vector<int>& occluderTriangles, Vector3 a, Vector3 b, Vector3 c,
                                       float distance) {
    return CoveredBy(occluderVertices, occluderTriangles, FindOverlappingTriangles(mins, maxs, a, b, c, distance), a,
                     b, c, distance);
}

// Joins the occluders into one vertex and index list in the common space, tests the submesh's
// triangles against it and rebuilds the copy from those left. A submesh that loses all its
// triangles stays as an empty one, so submesh numbers do not change.
Mesh* MeshExtensions::RemoveCoveredTriangles(Mesh* mesh, int submesh, const engine::Matrix4x4& meshMatrix,
                                             const std::vector<Mesh*>& occluders,
                                             const std::vector<int>& occluderSubmeshes,
                                             const std::vector<engine::Matrix4x4>& occluderMatrices,
                                             float distance) {
    if (!mesh) throw engine::NullReferenceException("MeshExtensions.RemoveCoveredTriangles: the mesh is missing.");
    // Before anything is read or recalculated: a negative submesh would index outside the lists.
    if (submesh < 0)
        throw MeshToolsError("MeshExtensions.RemoveCoveredTriangles: submesh " + std::to_string(submesh) +
                             " of mesh '" + mesh->name() + "' does not exist; the mesh is left as it was.");
    if (submesh >= mesh->subMeshCount() || occluders.empty() || occluderSubmeshes.size() != occluders.size() ||
        occluderMatrices.size() != occluders.size())
        return nullptr;

    Mesh* copy = engine::Object::Instantiate(mesh);
    std::vector<Vector3> vertices = mesh->vertices();
    if (mesh->normals().empty()) mesh->RecalculateNormals();
    std::vector<Vector3> normals = mesh->normals();
    std::vector<engine::Vector2> uv = mesh->uv(), uv2 = mesh->uv2(), uv3 = mesh->uv3(), uv4 = mesh->uv4();
    std::vector<engine::Color32> colors = mesh->colors32();
    std::vector<engine::BoneWeight> bones = mesh->boneWeights();
    std::vector<std::vector<int>> lists;
    for (int i = 0; i < mesh->subMeshCount(); ++i) lists.push_back(mesh->GetTriangles(i));

    std::vector<Vector3> occluderVertices;
    std::vector<int> occluderTriangles;
    int offset = 0, lastCount = 0;
    const Mesh* previous = nullptr;
    for (std::size_t j = 0; j < occluders.size(); ++j) {
        const Mesh* occluder = occluders[j];
        if (!occluder)
            throw engine::NullReferenceException("MeshExtensions.RemoveCoveredTriangles: an occluder is missing.");
        const bool isNew = occluder != previous;
        // offset is the start of the current vertex block and lastCount its length. Occluders A,
        // A, B, C with 100 vertices in A and 50 in B get bases 0, 0, 100, 150; if A comes back
        // after B, it gets a new block with its own matrix.
        const int base = isNew ? offset + lastCount : offset;
        for (int index : occluder->GetTriangles(occluderSubmeshes[j])) occluderTriangles.push_back(index + base);
        if (isNew) {
            // Consecutive entries of one mesh share this block and the first entry's matrix.
            for (const Vector3& v : occluder->vertices())
                occluderVertices.push_back(occluderMatrices[j].MultiplyPoint3x4(v));
            lastCount = occluder->vertexCount();
            previous = occluder;
        }
        offset = base;
    }
    // Boxes are numbered like the joined triangles, so a candidate from the grid indexes
    // occluderTriangles directly.
    const std::size_t occluderCount = occluderTriangles.size() / 3;
    std::vector<Vector3> mins(occluderCount), maxs(occluderCount);
    for (std::size_t i = 0; i < occluderCount; ++i) {
        const Vector3 p0 = occluderVertices.at(occluderTriangles[3 * i]);
        const Vector3 p1 = occluderVertices.at(occluderTriangles[3 * i + 1]);
        const Vector3 p2 = occluderVertices.at(occluderTriangles[3 * i + 2]);
        mins[i] = Vector3::Min(p0, Vector3::Min(p1, p2));
        maxs[i] = Vector3::Max(p0, Vector3::Max(p1, p2));
    }

    BoxGrid grid(mins, maxs);
    std::vector<int> kept;
    // A reference into lists, so the survivors are gathered in kept and replace this list only
    // after the loop.
    const std::vector<int>& tested = lists[submesh];
    for (std::size_t t = 0; t + 2 < tested.size(); t += 3) {
        // Only these local corners are transformed; vertices stay in mesh space for the rebuild.
        const Vector3 a = meshMatrix.MultiplyPoint3x4(vertices.at(tested[t]));
        const Vector3 b = meshMatrix.MultiplyPoint3x4(vertices.at(tested[t + 1]));
        const Vector3 c = meshMatrix.MultiplyPoint3x4(vertices.at(tested[t + 2]));
        // The box margin equals the ray length, so occluders within reach of the rays are among
        // the candidates.
        if (CoveredBy(occluderVertices, occluderTriangles, grid.Candidates(a, b, c, distance), a, b, c, distance))
            continue;
        kept.insert(kept.end(), {tested[t], tested[t + 1], tested[t + 2]});
    }
    lists[submesh] = std::move(kept);
    // Takes the lists of all submeshes, since a vertex this submesh gave up may still be used by
    // another.
    MeshSimplifier::RemoveUnusedVertices(vertices, &normals, &uv, &uv2, &uv3, &uv4, &colors, &bones, lists);
    RebuildFromLists(copy, std::move(vertices), std::move(normals), std::move(uv), std::move(uv2), std::move(uv3),
                     std::move(uv4), std::move(colors), std::move(bones), lists);
    return copy;
}

}  // namespace meshtools
