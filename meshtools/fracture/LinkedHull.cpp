/*
 * Cuts an indexed triangle mesh by a plane into two hulls made of linked points, edges and
 * triangles, and can close the cut with a cap. The constructor welds vertices of equal position
 * into shared points, so that the faces meeting at a crossed edge get the same cut point. Split
 * then deals out points, vertices, edges and triangles in that order, since each step reads the
 * tables in SplitState which the earlier ones filled by index. Records live in a store which both
 * pieces share with their source, so they are handed over by pointer instead of being copied.
 * After the cap, pieces too thin to keep are emptied, and the source hull is left empty.
 */
#include "meshtools/fracture/LinkedHull.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"
#include "meshtools/MeshToolsTexts.h"
#include "meshtools/fracture/CutUvMapper.h"
#include "meshtools/fracture/LoopTriangulator.h"

namespace meshtools {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

std::size_t At(int k) { return static_cast<std::size_t>(k); }

// Cells larger than the distance below which positions count as equal, so a match lies in the
// cell of the position or a neighbouring one.
constexpr double kCellSize = 1e-4;

// Rounds down, so 0.00025 lies in cell 2 and -0.00025 in cell -3. Large floats divided by the cell
// size exceed 64 bits, and casting them would be undefined; the limit also leaves room for the
// neighbour search to add or subtract one. The negated test catches NaN as well, which goes to
// cell 0.
std::int64_t CellOf(float coordinate) {
    const double cell = std::floor(static_cast<double>(coordinate) / kCellSize);
    constexpr double limit = 4.0e18;
    if (!(cell > -limit)) return cell != cell ? 0 : static_cast<std::int64_t>(-limit);
    if (cell > limit) return static_cast<std::int64_t>(limit);
    return static_cast<std::int64_t>(cell);
}

struct Cell {
    std::int64_t x, y, z;
    bool operator==(const Cell&) const = default;
};

// Works on unsigned values because their overflow wraps by definition. A collision costs only
// time, as the map still compares whole cells.
struct CellHash {
    std::size_t operator()(const Cell& c) const noexcept {
        std::uint64_t h = static_cast<std::uint64_t>(c.x) * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<std::uint64_t>(c.y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
        h ^= static_cast<std::uint64_t>(c.z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
        return static_cast<std::size_t>(h);
    }
};

Cell CellOf(Vector3 p) { return {CellOf(p.x), CellOf(p.y), CellOf(p.z)}; }

// The same key for both directions of an edge: points 7 and 3 give 3 in the high half and 7 in the
// low half. It relies on the points' indices being current for the hull at hand.
std::uint64_t PairKey(const HullPoint* p, const HullPoint* q) {
    const auto a = static_cast<std::uint32_t>(std::min(p->index, q->index));
    const auto b = static_cast<std::uint32_t>(std::max(p->index, q->index));
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

}  // namespace

// The store has its own lock because both pieces of a split go on allocating from it, whichever
// hull lock their callers hold. The index stays 0 until FindOrAddPoint or AssignIndices sets it.
HullPoint* HullRecords::NewPoint(Vector3 position) {
    std::lock_guard<std::mutex> guard(lock);
    return &points.emplace_back(HullPoint{0, position});
}

// The order of the ends matters to the split code, which takes point0 of a split edge as the cut
// point and joins cut edges from point1 to point0.
HullEdge* HullRecords::NewEdge(HullPoint* p0, HullPoint* p1) {
    std::lock_guard<std::mutex> guard(lock);
    return &edges.emplace_back(p0, p1);
}

HullTriangle* HullRecords::NewTriangle(const HullTriangle& triangle) {
    std::lock_guard<std::mutex> guard(lock);
    return &triangles.emplace_back(triangle);
}

// The linear searches' answers (first match in list order) through a point hash and an edge map.
struct LinkedHull::BuildIndex {
    std::unordered_map<Cell, int, CellHash> heads;  // latest point of a cell
    std::vector<int> next;                          // the point added to the same cell before, or -1
    std::unordered_map<std::uint64_t, HullEdge*> edges;
};

// Tables of a single Split. They are addressed by the indices of the source hull, so only its own
// points and edges may be looked up; points made during the split still carry index 0 and would
// read a wrong entry.
struct LinkedHull::SplitState {
    Vector3 point;
    Vector3 normal;
    LinkedHull* a = nullptr;
    LinkedHull* b = nullptr;
    std::vector<bool> pointOnA;  // by point index
    std::vector<int> newIndex;   // by vertex
    std::vector<bool> edgeSplit; // by edge index
    std::vector<EdgeHit> hits;   // by edge index
    // cutA and cutB run in parallel: the same position holds the same cut segment, in the same
    // direction, once for each piece. Whoever reorders one must reorder the other.
    std::vector<HullEdge*> cutA;
    std::vector<HullEdge*> cutB;
};

bool LinkedHull::HasChannels(const engine::Mesh& mesh) {
    const std::size_t n = mesh.vertices().size();
    return mesh.normals().size() == n && mesh.tangents().size() == n && mesh.uv().size() == n;
}

// Welding is by position only; normals, tangents and uvs stay per vertex. A cube with 24 vertices
// thus gives 8 points, 18 edges (12 sides and 6 face diagonals) and 12 triangles. A mesh whose
// channels differ in length leaves the hull empty.
LinkedHull::LinkedHull(const engine::Mesh& mesh) : records(std::make_shared<HullRecords>()) {
    if (!HasChannels(mesh)) return;
    vertices = mesh.vertices();
    normals = mesh.normals();
    tangents = mesh.tangents();
    uvs = mesh.uv();
    vertexPoints.reserve(vertices.size());
    for (const Vector3& v : vertices) vertexPoints.push_back(FindOrAddPoint(v));
    const std::vector<int> indices = mesh.triangles();
    triangles.reserve(indices.size() / 3);
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) AddTriangle(indices[t], indices[t + 1], indices[t + 2]);
    // The split appends to the point and edge lists directly, which would leave a kept index out
    // of date. Index() rebuilds it from the lists if it is needed again.
    buildIndex.reset();
}

// Sharing the store lets the new hull list the reference's records and keeps them alive after the
// reference is gone. The doubled sizes are only reserved capacity, not a limit.
std::unique_ptr<LinkedHull> LinkedHull::EmptyLike(const LinkedHull& reference) {
    std::unique_ptr<LinkedHull> hull(new LinkedHull());
    hull->records = reference.records;
    const std::size_t n = 2 * reference.vertices.size();
    hull->vertices.reserve(n);
    hull->normals.reserve(n);
    hull->tangents.reserve(n);
    hull->uvs.reserve(n);
    hull->vertexPoints.reserve(n);
    hull->points.reserve(2 * reference.points.size());
    hull->edges.reserve(2 * reference.edges.size());
    hull->triangles.reserve(2 * reference.triangles.size());
    return hull;
}

// Defined here because deleting buildIndex needs the complete BuildIndex type, which only this
// file has.
LinkedHull::~LinkedHull() = default;

LinkedHull::BuildIndex& LinkedHull::Index() {
    if (!buildIndex) {
        buildIndex = std::make_unique<BuildIndex>();
        // Must come first: the chains and the pair keys below are built from the indices.
        AssignIndices();
        for (HullPoint* p : points) {
            auto [slot, added] = buildIndex->heads.try_emplace(CellOf(p->position), p->index);
            // Entry k of next belongs to point k, which holds because the points are visited in
            // index order. With points 2 and 5 in one cell, the head is 5, next[5] is 2 and
            // next[2] is -1.
            buildIndex->next.push_back(added ? -1 : slot->second);
            slot->second = p->index;
        }
        // Lowest edge first, so that the first edge of a pair is the one kept.
        for (auto e = edges.rbegin(); e != edges.rend(); ++e) buildIndex->edges[PairKey((*e)->point0, (*e)->point1)] = *e;
    }
    return *buildIndex;
}

// Looks through the 27 cells around the position, since two equal positions can lie on either side
// of a cell border. Equality has a tolerance, so several points may match; the lowest index wins,
// which makes the result independent of the order in which cells are visited.
HullPoint* LinkedHull::FindOrAddPoint(Vector3 position) {
    BuildIndex& index = Index();
    const Cell centre = CellOf(position);
    int best = -1;
    for (std::int64_t dx = -1; dx <= 1; ++dx)
        for (std::int64_t dy = -1; dy <= 1; ++dy)
            for (std::int64_t dz = -1; dz <= 1; ++dz) {
                auto found = index.heads.find(Cell{centre.x + dx, centre.y + dy, centre.z + dz});
                if (found == index.heads.end()) continue;
                // A chain runs from the latest point to the earliest, so the walk can't stop at
                // the first match.
                for (int k = found->second; k >= 0; k = index.next[At(k)])
                    if ((best < 0 || k < best) && points[At(k)]->position == position) best = k;
            }
    if (best >= 0) return points[At(best)];
    HullPoint* point = records->NewPoint(position);
    // The index is the place the point is about to take in the list, and next gains its entry for
    // the same number below; all three must grow together.
    point->index = static_cast<int>(points.size());
    points.push_back(point);
    auto [slot, added] = index.heads.try_emplace(centre, point->index);
    index.next.push_back(added ? -1 : slot->second);
    slot->second = point->index;
    return point;
}

// The edge keeps the direction in which it was first asked for. A neighbouring triangle that runs
// along it the other way gets the same record, so users must check which end is point0.
HullEdge* LinkedHull::FindOrAddEdge(HullPoint* p, HullPoint* q) {
    BuildIndex& index = Index();
    auto [slot, added] = index.edges.try_emplace(PairKey(p, q), nullptr);
    if (!added) return slot->second;
    HullEdge* edge = records->NewEdge(p, q);
    edges.push_back(edge);
    slot->second = edge;
    return edge;
}

// Edge k joins corner k to the next corner, a rule the split and the cap rely on. A vertex index
// out of range, negative ones included, throws from at() before anything is added.
void LinkedHull::AddTriangle(int i0, int i1, int i2) {
    HullPoint* p0 = vertexPoints.at(At(i0));
    HullPoint* p1 = vertexPoints.at(At(i1));
    HullPoint* p2 = vertexPoints.at(At(i2));
    HullEdge* e0 = FindOrAddEdge(p0, p1);
    HullEdge* e1 = FindOrAddEdge(p1, p2);
    HullEdge* e2 = FindOrAddEdge(p2, p0);
    triangles.push_back(records->NewTriangle(HullTriangle{i0, i1, i2, p0, p1, p2, e0, e1, e2}));
}

// The five vertex lists grow together, so one index is valid in all of them. The point is passed
// in because several vertices may share it.
int LinkedHull::AddVertex(HullPoint* point, Vector3 position, Vector3 normal, Vector4 tangent, Vector2 uv) {
    const int index = static_cast<int>(vertices.size());
    vertices.push_back(position);
    normals.push_back(normal);
    tangents.push_back(tangent);
    uvs.push_back(uv);
    vertexPoints.push_back(point);
    return index;
}

// GetMesh calls this while already holding the lock, which is why the mutex has to be recursive.
bool LinkedHull::IsEmpty() const {
    std::lock_guard<std::recursive_mutex> guard(lock);
    return points.size() < 3 || edges.size() < 3 || triangles.empty();
}

// Drops only this hull's lists. The records stay in the shared store, where the pieces of a split
// still use them.
void LinkedHull::Clear() {
    std::lock_guard<std::recursive_mutex> guard(lock);
    vertices.clear();
    normals.clear();
    tangents.clear();
    uvs.clear();
    vertexPoints.clear();
    points.clear();
    edges.clear();
    triangles.clear();
    buildIndex.reset();
}

// Gives null for an empty hull, which is how a piece dropped as too thin shows up here.
engine::Mesh* LinkedHull::GetMesh() const {
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (IsEmpty()) return nullptr;
    engine::Mesh* mesh = engine::Mesh::Create();
    // Pieces of large meshes may pass the 16-bit limit; the engine would refuse their vertices.
    if (vertices.size() > static_cast<std::size_t>(engine::Mesh::kMaxVertices16))
        mesh->setIndexFormat(engine::IndexFormat::UInt32);
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetTangents(tangents);
    mesh->SetUVs(0, uvs);
    std::vector<int> indices;
    indices.reserve(3 * triangles.size());
    for (const HullTriangle* t : triangles) indices.insert(indices.end(), {t->vertex0, t->vertex1, t->vertex2});
    mesh->setTriangles(std::move(indices));
    return mesh;
}

int LinkedHull::vertexCount() const {
    std::lock_guard<std::recursive_mutex> guard(lock);
    return static_cast<int>(vertices.size());
}
int LinkedHull::pointCount() const {
    std::lock_guard<std::recursive_mutex> guard(lock);
    return static_cast<int>(points.size());
}
int LinkedHull::edgeCount() const {
    std::lock_guard<std::recursive_mutex> guard(lock);
    return static_cast<int>(edges.size());
}
int LinkedHull::triangleCount() const {
    std::lock_guard<std::recursive_mutex> guard(lock);
    return static_cast<int>(triangles.size());
}
// The list is a copy taken under the lock, but the points are the live records, whose index a
// later Split of this hull rewrites.
std::vector<const HullPoint*> LinkedHull::VertexPoints() const {
    std::lock_guard<std::recursive_mutex> guard(lock);
    return {vertexPoints.begin(), vertexPoints.end()};
}

// Piece a gets the side the normal points to, b the other. Both come back as hull objects even
// when one holds nothing, so callers have to ask IsEmpty.
void LinkedHull::Split(Vector3 pointOnPlane, Vector3 planeNormal, bool fillCut, CutUvMapper* uvMapper, ColorMapper*,
                       std::unique_ptr<MeshHull>& a, std::unique_ptr<MeshHull>& b) {
    std::lock_guard<std::recursive_mutex> guard(lock);
    // Only a zero normal is replaced. Any other length is kept and scales the extents that
    // ValidateOutput compares with the minimum size.
    if (planeNormal == Vector3::zero) planeNormal = Vector3::up;
    std::unique_ptr<LinkedHull> hullA = EmptyLike(*this);
    std::unique_ptr<LinkedHull> hullB = EmptyLike(*this);
    SplitState s;
    s.point = pointOnPlane;
    s.normal = planeNormal;
    s.a = hullA.get();
    s.b = hullB.get();
    // Points and edges still carry numbers from the hull they came from, or 0 if a cut made them,
    // and the tables below would be read at wrong places.
    AssignIndices();
    AssignPoints(s);
    AssignVertices(s);
    AssignEdges(s);
    AssignTriangles(s);
    if (fillCut) {
        // Without a mapper the split still goes through and the pieces keep an open cut.
        if (!uvMapper) {
            engine::Debug::LogWarning(kMissingUvMapperWarning);
        } else {
            SortCutEdges(s.cutA, s.cutB);
            FillCutEdges(s, *uvMapper);
        }
    }
    ValidateOutput(*hullA, *hullB, planeNormal);
    Clear();
    a = std::move(hullA);
    b = std::move(hullB);
}

// Makes an index equal to the place in this hull's lists. A split gives a point or an edge to one
// piece at most, so renumbering one piece leaves the other's indices alone.
void LinkedHull::AssignIndices() {
    for (std::size_t i = 0; i < points.size(); ++i) points[i]->index = static_cast<int>(i);
    for (std::size_t i = 0; i < edges.size(); ++i) edges[i]->index = static_cast<int>(i);
}

void LinkedHull::AssignPoints(SplitState& s) {
    s.pointOnA.resize(points.size());
    for (HullPoint* p : points) {
        // A point exactly on the plane counts as A, so there is no third case: with the plane at
        // height 0 and the normal up, height 0 goes to A and -0.1 to B.
        const bool onA = Vector3::Dot(p->position - s.point, s.normal) >= 0.0f;
        s.pointOnA[At(p->index)] = onA;
        (onA ? s.a : s.b)->points.push_back(p);
    }
}

// The side comes from the welded point, not from the vertex's own position, so vertices sharing a
// point can't be parted by a tiny difference. newIndex maps a source vertex to its number within
// the piece that received it.
void LinkedHull::AssignVertices(SplitState& s) {
    s.newIndex.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        HullPoint* p = vertexPoints[i];
        LinkedHull* target = s.pointOnA[At(p->index)] ? s.a : s.b;
        s.newIndex[i] = target->AddVertex(p, vertices[i], normals[i], tangents[i], uvs[i]);
    }
}

// An edge with both ends on one side moves over as it is. A crossing edge goes to neither piece
// and is replaced by one part in each. As it is cut once and looked up by index, the triangles on
// both its sides meet at the same point.
void LinkedHull::AssignEdges(SplitState& s) {
    s.edgeSplit.assign(edges.size(), false);
    s.hits.resize(edges.size());
    for (HullEdge* e : edges) {
        const bool s0 = s.pointOnA[At(e->point0->index)];
        const bool s1 = s.pointOnA[At(e->point1->index)];
        if (s0 == s1) {
            (s0 ? s.a : s.b)->edges.push_back(e);
            continue;
        }
        // The share of the way from point0 to the plane. With point0 at height 1 and point1 at
        // height -3, the line measures -4 and the way to the plane -1, so the scale is 0.25.
        const float height = Vector3::Dot(e->line, s.normal);
        const float scale =
            height != 0.0f ? engine::Mathf::Clamp01(Vector3::Dot(s.point - e->point0->position, s.normal) / height)
                           : 0.0f;
        const Vector3 cut = e->point0->position + e->line * scale;
        // Two points at the same place, one for each piece, so that the pieces have no record in
        // common.
        HullPoint* pA = records->NewPoint(cut);
        HullPoint* pB = records->NewPoint(cut);
        s.a->points.push_back(pA);
        s.b->points.push_back(pB);
        EdgeHit hit;
        hit.scale = scale;
        // The cut point goes in as point0 and the old end as point1; AssignTriangles and
        // SplitTriangle read it from there.
        hit.splitA = records->NewEdge(pA, s0 ? e->point0 : e->point1);
        hit.splitB = records->NewEdge(pB, s0 ? e->point1 : e->point0);
        s.a->edges.push_back(hit.splitA);
        s.b->edges.push_back(hit.splitB);
        s.edgeSplit[At(e->index)] = true;
        s.hits[At(e->index)] = hit;
    }
}

void LinkedHull::AssignTriangles(SplitState& s) {
    for (HullTriangle* tri : triangles) {
        const bool s0 = s.pointOnA[At(tri->point0->index)];
        const bool s1 = s.pointOnA[At(tri->point1->index)];
        const bool s2 = s.pointOnA[At(tri->point2->index)];
        if (s0 == s1 && s1 == s2) {
            // The record itself moves to the piece, so its vertex numbers are rewritten in place.
            // Its points and edges are unchanged, having gone to the same side.
            tri->vertex0 = s.newIndex[At(tri->vertex0)];
            tri->vertex1 = s.newIndex[At(tri->vertex1)];
            tri->vertex2 = s.newIndex[At(tri->vertex2)];
            (s0 ? s.a : s.b)->triangles.push_back(tri);
            continue;
        }
        const int vertexOf[3] = {tri->vertex0, tri->vertex1, tri->vertex2};
        HullPoint* pointOf[3] = {tri->point0, tri->point1, tri->point2};
        HullEdge* edgeOf[3] = {tri->edge0, tri->edge1, tri->edge2};
        const bool split0 = s.edgeSplit[At(tri->edge0->index)];
        const bool split1 = s.edgeSplit[At(tri->edge1->index)];
        // t is the corner alone on its side, o the one before it and m the one after it in winding
        // order. The starting values serve the case where edges 2 and 0 are cut, which leaves
        // corner 0 alone. Keeping the cyclic order keeps the winding of the new triangles.
        int o = 2, t = 0, m = 1;
        if (split0 && split1) {
            o = 0, t = 1, m = 2;
        } else if (split1 && s.edgeSplit[At(tri->edge2->index)]) {
            o = 1, t = 2, m = 0;
        }
        HullEdge* edgeJ = edgeOf[o];
        HullEdge* edgeE = edgeOf[t];
        HullEdge* edgeF = edgeOf[m];
        const EdgeHit& J = s.hits[At(edgeJ->index)];
        const EdgeHit& E = s.hits[At(edgeE->index)];
        // K runs from o to t and N from t to m, but a stored scale counts from the edge's own
        // point0, which may be the other end. A scale of 0.25 on an edge that starts at t gives K
        // = 0.75.
        const float K = edgeJ->point1 == pointOf[t] ? J.scale : 1.0f - J.scale;
        const float N = edgeE->point0 == pointOf[t] ? E.scale : 1.0f - E.scale;
        const bool loneOnA = s.pointOnA[At(pointOf[t]->index)];
        HullEdge* cutA;
        HullEdge* cutB;
        // The direction follows the winding of piece A's part: E to J where that is the single
        // triangle, J to E where it is the two others. In a consistently wound mesh, neighbouring
        // cut edges then join end to start, as SortCutEdges needs.
        if (loneOnA) {
            cutA = records->NewEdge(E.splitA->point0, J.splitA->point0);
            cutB = records->NewEdge(E.splitB->point0, J.splitB->point0);
        } else {
            cutA = records->NewEdge(J.splitA->point0, E.splitA->point0);
            cutB = records->NewEdge(J.splitB->point0, E.splitB->point0);
        }
        s.a->edges.push_back(cutA);
        s.b->edges.push_back(cutB);
        s.cutA.push_back(cutA);
        s.cutB.push_back(cutB);
        SplitTriangle(s, vertexOf[o], vertexOf[t], vertexOf[m], J, E, cutA, cutB, K, N, edgeF);
    }
}

// The lone corner's side gets the triangle J, t, E. The other side is left with the four-cornered
// part o, J, E, m, which is divided along the diagonal from o to E. J and E here are the cut
// points on the edges o-t and t-m.
void LinkedHull::SplitTriangle(SplitState& s, int o, int t, int m, const EdgeHit& J,
                               const EdgeHit& E, HullEdge* cutA, HullEdge* cutB, float K, float N, HullEdge* F) {
    const bool loneOnA = s.pointOnA[At(vertexPoints[At(t)]->index)];
    LinkedHull& nearHull = loneOnA ? *s.a : *s.b;
    LinkedHull& farHull = loneOnA ? *s.b : *s.a;
    HullEdge* nearJ = loneOnA ? J.splitA : J.splitB;
    HullEdge* nearE = loneOnA ? E.splitA : E.splitB;
    HullEdge* farJ = loneOnA ? J.splitB : J.splitA;
    HullEdge* farE = loneOnA ? E.splitB : E.splitA;
    HullEdge* nearCut = loneOnA ? cutA : cutB;
    HullEdge* farCut = loneOnA ? cutB : cutA;

    // Read from the source's lists, which stay filled until Split clears them. Each cut triangle
    // adds two vertices of its own to either piece, so seams and hard edges between neighbours
    // survive.
    const Vector3 normalJ = HullMath::LerpNormal(normals[At(o)], normals[At(t)], K);
    const Vector4 tangentJ = HullMath::LerpTangent(tangents[At(o)], tangents[At(t)], K, tangents[At(o)].w);
    const Vector2 uvJ = Vector2::LerpUnclamped(uvs[At(o)], uvs[At(t)], K);
    const Vector3 normalE = HullMath::LerpNormal(normals[At(t)], normals[At(m)], N);
    const Vector4 tangentE = HullMath::LerpTangent(tangents[At(t)], tangents[At(m)], N, tangents[At(t)].w);
    const Vector2 uvE = Vector2::LerpUnclamped(uvs[At(t)], uvs[At(m)], N);

    HullPoint* pointO = vertexPoints[At(o)];
    HullPoint* pointT = vertexPoints[At(t)];
    HullPoint* pointM = vertexPoints[At(m)];

    const int vJ = nearHull.AddVertex(nearJ->point0, nearJ->point0->position, normalJ, tangentJ, uvJ);
    const int vE = nearHull.AddVertex(nearE->point0, nearE->point0->position, normalE, tangentE, uvE);
    nearHull.triangles.push_back(records->NewTriangle(
        HullTriangle{vJ, s.newIndex[At(t)], vE, nearJ->point0, pointT, nearE->point0, nearJ, nearE, nearCut}));

    const int wJ = farHull.AddVertex(farJ->point0, farJ->point0->position, normalJ, tangentJ, uvJ);
    const int wE = farHull.AddVertex(farE->point0, farE->point0->position, normalE, tangentE, uvE);
    HullEdge* diagonal = records->NewEdge(pointO, farE->point0);
    farHull.edges.push_back(diagonal);
    farHull.triangles.push_back(records->NewTriangle(
        HullTriangle{s.newIndex[At(o)], wJ, wE, pointO, farJ->point0, farE->point0, farJ, farCut, diagonal}));
    // F, the uncut edge from m to o, isn't added to the hull's edges here, as AssignEdges has
    // already moved it over.
    farHull.triangles.push_back(records->NewTriangle(
        HullTriangle{s.newIndex[At(o)], wE, s.newIndex[At(m)], pointO, farE->point0, pointM, diagonal, farE, F}));
}

// Orders the cut edges into loops by swapping the follower of each edge into the next place. 1-2,
// 3-1, 2-3 becomes 1-2, 2-3, 3-1, and as the last edge ends at point 1 the loop is closed and the
// next edge opens a new one. Where no follower exists, the edge in place stays and the search
// continues from it. Points are compared by identity, not position.
void LinkedHull::SortCutEdges(std::vector<HullEdge*>& sideA, std::vector<HullEdge*>& sideB) {
    const std::size_t count = sideA.size();
    HullEdge* chainFirst = nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        if (!chainFirst) {
            chainFirst = sideA[i];
            continue;
        }
        const HullPoint* wanted = sideA[i - 1]->point1;
        for (std::size_t j = i; j < count; ++j) {
            if (sideA[j]->point0 != wanted) continue;
            std::swap(sideA[i], sideA[j]);
            std::swap(sideB[i], sideB[j]);
            if (sideA[i]->point1 == chainFirst->point0) chainFirst = nullptr;
            break;
        }
    }
}

// Needs the cut edges sorted into loops. Cap point j is the start of cut edge j, so the first c
// entries of cutA and cutB also lead from a cap point to its hull points.
void LinkedHull::FillCutEdges(SplitState& s, CutUvMapper& uvMapper) {
    std::vector<HullEdge*>& cutA = s.cutA;
    std::vector<HullEdge*>& cutB = s.cutB;
    const int c = static_cast<int>(cutA.size());
    if (c == 0) return;
    std::vector<Vector3> capPoints;
    capPoints.reserve(At(c));
    for (const HullEdge* e : cutA) capPoints.push_back(e->point0->position);
    std::vector<int> outline;
    outline.reserve(At(2 * c));
    // Outline pair j joins cap points j and outline[2j + 1]; on an open mesh a broken chain is
    // closed by a pair that is no cut edge, marked here to get an edge of its own below.
    std::vector<char> closing(At(c), 0);
    // With a loop of three edges followed by one of four, the pairs are 0-1, 1-2, 2-0, then 3-4,
    // 4-5, 5-6, 6-3. A single loop closes through the wrap of next to 0.
    int loopStart = 0;
    for (int j = 0; j < c; ++j) {
        const int next = j + 1 < c ? j + 1 : 0;
        if (cutA[At(j)]->point1 == cutA[At(next)]->point0) {
            outline.insert(outline.end(), {j, next});
        } else {
            outline.insert(outline.end(), {j, loopStart});
            closing[At(j)] = cutA[At(j)]->point1 != cutA[At(loopStart)]->point0;
            loopStart = j + 1;
        }
    }

    LoopTriangulator triangulator(capPoints, outline, s.normal);
    std::vector<int> newEdges, capTriangles, triangleEdges;
    static_cast<CutTriangulator&>(triangulator).Fill(newEdges, capTriangles, triangleEdges);

    std::vector<Vector4> tangentsA, tangentsB;
    std::vector<Vector2> uvsA, uvsB;
    uvMapper.Map(capPoints, s.normal, tangentsA, tangentsB, uvsA, uvsB);
    const std::size_t n = capPoints.size();
    // Checked before anything is added to the pieces, so a wrong count leaves them uncapped and
    // not half filled.
    if (tangentsA.size() != n || tangentsB.size() != n || uvsA.size() != n || uvsB.size() != n) {
        engine::Debug::LogError("Mesh fracture: the uv mapper gave a count other than the " + std::to_string(n) +
                                " cap points; the cut is left open.");
        return;
    }

    LinkedHull& a = *s.a;
    LinkedHull& b = *s.b;
    std::vector<int> vertexA(n), vertexB(n);
    for (std::size_t j = 0; j < n; ++j) {
        // The cap gets vertices of its own on the existing points, so its shading and uvs stay
        // apart from the surface around it. Piece A lies on the side the normal points to, so its
        // cap faces against the normal.
        vertexA[j] = a.AddVertex(cutA[j]->point0, capPoints[j], -s.normal, tangentsA[j], uvsA[j]);
        vertexB[j] = b.AddVertex(cutB[j]->point0, capPoints[j], s.normal, tangentsB[j], uvsB[j]);
    }
    // The edge of each outline pair, then of each new edge: what the cap triangles name.
    std::vector<HullEdge*> capEdgesA(cutA.begin(), cutA.end()), capEdgesB(cutB.begin(), cutB.end());
    auto addEdge = [&](std::size_t x, std::size_t y) {
        HullEdge* edgeA = a.records->NewEdge(cutA[x]->point0, cutA[y]->point0);
        HullEdge* edgeB = b.records->NewEdge(cutB[x]->point0, cutB[y]->point0);
        a.edges.push_back(edgeA);
        b.edges.push_back(edgeB);
        return std::pair{edgeA, edgeB};
    };
    for (std::size_t j = 0; j < At(c); ++j)
        if (closing[j]) std::tie(capEdgesA[j], capEdgesB[j]) = addEdge(j, At(outline[2 * j + 1]));
    // Edge numbers in triangleEdges count the c outline pairs first and the new edges after them:
    // for a cap of four points with one diagonal, the diagonal is edge 4. Appending in this order
    // keeps the numbers true.
    for (std::size_t e = 0; e + 1 < newEdges.size(); e += 2) {
        const auto [edgeA, edgeB] = addEdge(At(newEdges[e]), At(newEdges[e + 1]));
        capEdgesA.push_back(edgeA);
        capEdgesB.push_back(edgeB);
    }
    for (std::size_t e = 0; e + 1 < newEdges.size(); e += 2) {
        cutA.push_back(capEdgesA[At(c) + e / 2]);
        cutB.push_back(capEdgesB[At(c) + e / 2]);
    }
    for (std::size_t k = 0; k + 2 < capTriangles.size(); k += 3) {
        const std::size_t t0 = At(capTriangles[k]), t1 = At(capTriangles[k + 1]), t2 = At(capTriangles[k + 2]);
        const std::size_t e0 = At(triangleEdges[k]), e1 = At(triangleEdges[k + 1]), e2 = At(triangleEdges[k + 2]);
        // A's cap faces the other way, so its corners are taken as t0, t2, t1. The edges then have
        // to be e2, e1, e0, so that edge k still joins corner k to the next one.
        a.triangles.push_back(a.records->NewTriangle(HullTriangle{vertexA[t0], vertexA[t2], vertexA[t1],
                                                                  cutA[t0]->point0, cutA[t2]->point0,
                                                                  cutA[t1]->point0, capEdgesA[e2], capEdgesA[e1],
                                                                  capEdgesA[e0]}));
        b.triangles.push_back(b.records->NewTriangle(HullTriangle{vertexB[t0], vertexB[t1], vertexB[t2],
                                                                  cutB[t0]->point0, cutB[t1]->point0,
                                                                  cutB[t2]->point0, capEdgesB[e0], capEdgesB[e1],
                                                                  capEdgesB[e2]}));
    }
}

// The extents include the cut points. Extents of 0.04 and 0.96 empty A, whose share is under 0.05;
// 0.004 and 0.005 empty both, as together they stay under 0.01. If the plane misses the mesh, the
// side without points has extent 0 and is cleared, while the other keeps the whole mesh unless
// that is itself too small.
void LinkedHull::ValidateOutput(LinkedHull& a, LinkedHull& b, Vector3 normal) {
    auto position = [](const HullPoint* p) { return p->position; };
    const float lengthA = HullMath::LengthAlongAxis(a.points, normal, position);
    const float lengthB = HullMath::LengthAlongAxis(b.points, normal, position);
    switch (HullMath::RejectThin(lengthA, lengthB)) {
        case HullMath::Rejection::Both:
            a.Clear();
            b.Clear();
            break;
        case HullMath::Rejection::A:
            a.Clear();
            break;
        case HullMath::Rejection::B:
            b.Clear();
            break;
        case HullMath::Rejection::None:
            break;
    }
}

}  // namespace meshtools
