#pragma once
// The hull that keeps the mesh's topology: one point per distinct position, one edge per
// triangle side shared by the triangles on both sides, triangles referring to both. A split cuts
// every crossing edge once, so both triangles on an edge use the same new points, and closes
// the cut from ordered chains of cut edges. It carries positions, normals, tangents and one uv
// set (no colours), and needs all of them for every vertex. A hull is split at most once: the
// source is empty afterwards.

#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "meshtools/fracture/HullMath.h"
#include "meshtools/fracture/MeshHull.h"

namespace meshtools {

struct HullPoint {
    int index = 0;  // place in its hull's point list, renumbered before each split
    engine::Vector3 position;
};

struct HullEdge {
    HullEdge(HullPoint* p0, HullPoint* p1) : point0(p0), point1(p1), line(p1->position - p0->position) {}
    int index = 0;
    HullPoint* point0;
    HullPoint* point1;
    engine::Vector3 line;  // point1 - point0
};

struct HullTriangle {
    int vertex0, vertex1, vertex2;
    HullPoint* point0;
    HullPoint* point1;
    HullPoint* point2;
    HullEdge* edge0;  // points 0-1
    HullEdge* edge1;  // points 1-2
    HullEdge* edge2;  // points 2-0
};

// One edge cut by the plane: where, and its halves on side A and side B.
struct EdgeHit {
    float scale = 0.0f;  // from point0
    HullEdge* splitA = nullptr;
    HullEdge* splitB = nullptr;
};

// The records of a hull and of every hull split from it; they stay put while any of them lives.
struct HullRecords {
    std::mutex lock;
    std::deque<HullPoint> points;
    std::deque<HullEdge> edges;
    std::deque<HullTriangle> triangles;

    HullPoint* NewPoint(engine::Vector3 position);
    HullEdge* NewEdge(HullPoint* p0, HullPoint* p1);
    HullTriangle* NewTriangle(const HullTriangle& triangle);
};

class LinkedHull : public MeshHull {
public:
    static constexpr float minimumSize = HullMath::kMinimumSize;
    static constexpr float minimumShare = HullMath::kMinimumShare;

    // True when the mesh has normals, tangents and uvs for every vertex.
    static bool HasChannels(const engine::Mesh& mesh);
    // From a mesh with every channel (else an empty hull): points found or added per vertex, then
    // a triangle for every triple of all sub-meshes.
    explicit LinkedHull(const engine::Mesh& mesh);
    // Empty, sharing the reference's record store, with room for twice its records.
    static std::unique_ptr<LinkedHull> EmptyLike(const LinkedHull& reference);
    LinkedHull(const LinkedHull&) = delete;
    LinkedHull& operator=(const LinkedHull&) = delete;
    ~LinkedHull() override;

    bool IsEmpty() const override;
    void Clear();
    engine::Mesh* GetMesh() const override;
    // The colour mapper is ignored. A filled cut needs a uv mapper; without one the cut is left
    // open with a warning.
    void Split(engine::Vector3 pointOnPlane, engine::Vector3 planeNormal, bool fillCut, CutUvMapper* uvMapper,
               ColorMapper* colorMapper, std::unique_ptr<MeshHull>& a, std::unique_ptr<MeshHull>& b) override;

    // Building blocks, public for tests and tools.
    HullPoint* FindOrAddPoint(engine::Vector3 position);
    HullEdge* FindOrAddEdge(HullPoint* p, HullPoint* q);
    void AddTriangle(int i0, int i1, int i2);
    int AddVertex(HullPoint* point, engine::Vector3 position, engine::Vector3 normal, engine::Vector4 tangent,
                  engine::Vector2 uv);

    int vertexCount() const;
    int pointCount() const;
    int edgeCount() const;
    int triangleCount() const;
    // The point of each vertex (seam vertices share one).
    std::vector<const HullPoint*> VertexPoints() const;

private:
    struct SplitState;
    struct BuildIndex;

    LinkedHull() = default;
    BuildIndex& Index();

    void AssignIndices();
    void AssignPoints(SplitState& s);
    void AssignVertices(SplitState& s);
    void AssignEdges(SplitState& s);
    void AssignTriangles(SplitState& s);
    void SplitTriangle(SplitState& s, int o, int t, int m, const EdgeHit& J,
                       const EdgeHit& E, HullEdge* cutA, HullEdge* cutB, float K, float N, HullEdge* F);
    static void SortCutEdges(std::vector<HullEdge*>& sideA, std::vector<HullEdge*>& sideB);
    static void FillCutEdges(SplitState& s, CutUvMapper& uvMapper);
    static void ValidateOutput(LinkedHull& a, LinkedHull& b, engine::Vector3 normal);

    mutable std::recursive_mutex lock;
    std::shared_ptr<HullRecords> records;
    std::unique_ptr<BuildIndex> buildIndex;  // lookups while building from a mesh only
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector3> normals;
    std::vector<engine::Vector4> tangents;
    std::vector<engine::Vector2> uvs;
    std::vector<HullPoint*> vertexPoints;
    std::vector<HullPoint*> points;
    std::vector<HullEdge*> edges;
    std::vector<HullTriangle*> triangles;
};

}  // namespace meshtools
