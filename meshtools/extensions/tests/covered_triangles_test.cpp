/*
 * Checks how MeshExtensions::RemoveCoveredTriangles drops the triangles of one submesh that lie
 * closely beneath occluder triangles facing the same way. Most tests place a small body under a
 * sheet, run the call through Left and read the number of surviving triangles: 0 means covered, 1
 * means kept. Others call it directly to reach refused arguments, matrices and effects on the
 * source mesh. The last test repeats the decision triangle by triangle with IsTriangleCovered and
 * expects the same count.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Mesh.h"
#include "engine/testing/EngineTest.h"
#include "meshtools/MeshToolsError.h"
#include "meshtools/extensions/MeshExtensions.h"

namespace meshtools {
namespace {

using engine::Matrix4x4;
using engine::Mesh;
using engine::Vector3;

// Holds no state of its own; a test makes its own meshes, because the call can add normals to the
// body it is given.
class CoveredTrianglesTest : public engine::testing::EngineTest {
protected:
    // One tested triangle in the plane y = 0 facing +y (submesh 0), and a second one far away
    // (submesh 1) that nothing covers.
    Mesh* Body() {
        Mesh* m = Mesh::Create("body");
        // The corner order sets the facing: (0, 0, 1) x (1, 0, 0) = (0, 1, 0). The two triangles
        // share no vertices, so removing the first frees exactly three. No normals are set here,
        // and the test of negative submeshes depends on that.
        m->SetVertices(std::vector<Vector3>{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {50, 0, 0}, {50, 0, 1}, {51, 0, 0}});
        m->setSubMeshCount(2);
        m->SetTriangles(std::vector<int>{0, 1, 2}, 0);
        m->SetTriangles(std::vector<int>{3, 4, 5}, 1);
        return m;
    }
    // Triangles given as corner triples, one submesh.
    static Mesh* Occluder(const std::vector<Vector3>& corners) {
        Mesh* m = Mesh::Create("cloth");
        m->SetVertices(corners);
        // Corner i is vertex i, so nothing is shared between triangles and the number of corners
        // must be a multiple of three.
        std::vector<int> indices(corners.size());
        for (std::size_t i = 0; i < corners.size(); ++i) indices[i] = static_cast<int>(i);
        m->setTriangles(indices);
        return m;
    }
    // A large triangle at height y facing +y (or -y when flipped).
    static std::vector<Vector3> Sheet(float y, bool flipped = false) {
        // Swapping the last two corners reverses the winding and with it the facing. Either way
        // the sheet spans x and z from -5 up to the line x + z = 5, well past the body's triangle
        // at the origin.
        if (flipped) return {{-5, y, -5}, {10, y, -5}, {-5, y, 10}};
        return {{-5, y, -5}, {-5, y, 10}, {10, y, -5}};
    }
    // Triangles left in submesh 0 of the result.
    static int Left(Mesh* body, const std::vector<Mesh*>& occluders, float distance,
                    std::vector<int> submeshes = {}, std::vector<Matrix4x4> matrices = {}) {
        // An empty list stands for the default, submesh 0 and the identity matrix for each
        // occluder. Calls with lists of unequal length therefore have to bypass this helper.
        if (submeshes.empty()) submeshes.assign(occluders.size(), 0);
        if (matrices.empty()) matrices.assign(occluders.size(), Matrix4x4::identity);
        Mesh* out = MeshExtensions::RemoveCoveredTriangles(body, 0, Matrix4x4::identity, occluders, submeshes,
                                                           matrices, distance);
        // A null result is reported as a failure, and the -1 returned then matches no expected
        // count, so the test goes on without dereferencing null.
        EXPECT_NE(out, nullptr);
        return out ? static_cast<int>(out->GetTriangles(0).size() / 3) : -1;
    }
};

// The gap is 0.01: within a distance of 0.02 the triangle is covered, within 0.005 it is not.
TEST_F(CoveredTrianglesTest, AnOccluderJustAboveCoversWithinTheDistance) {
    Mesh* sheet = Occluder(Sheet(0.01f));
    EXPECT_EQ(Left(Body(), {sheet}, 0.02f), 0);
    EXPECT_EQ(Left(Body(), {sheet}, 0.005f), 1);
    // The triangle stays in the same space only through the matrices: moved up by 1, it is clear.
    Mesh* out = MeshExtensions::RemoveCoveredTriangles(Body(), 0, Matrix4x4::Translate({0, 1, 0}), {sheet}, {0},
                                                       {Matrix4x4::identity}, 0.02f);
    EXPECT_EQ(out->GetTriangles(0).size(), 3u);
}

// Covering the three corners is not enough; the centre is tested as well, and one uncovered point
// keeps the triangle.
TEST_F(CoveredTrianglesTest, EveryPointMustBeCovered) {
    // Three patches over the corners and none over the centre (1/3, 0, 1/3).
    auto patch = [](float x, float z) {
        // A right triangle with legs of 0.2 at height 0.01, whose long edge passes through (x, z).
        // The patches reach 0.1 from the corners, far short of the centre.
        return std::vector<Vector3>{{x - 0.1f, 0.01f, z - 0.1f}, {x - 0.1f, 0.01f, z + 0.1f}, {x + 0.1f, 0.01f, z - 0.1f}};
    };
    std::vector<Vector3> corners;
    for (const auto& p : {patch(0, 0), patch(0, 1), patch(1, 0)}) corners.insert(corners.end(), p.begin(), p.end());
    EXPECT_EQ(Left(Body(), {Occluder(corners)}, 0.02f), 1);
    // A cover that leaves the corner (1, 0, 0) out.
    EXPECT_EQ(Left(Body(), {Occluder({{-1, 0.01f, -1}, {-1, 0.01f, 2}, {0.9f, 0.01f, -1}})}, 0.02f), 1);
}

TEST_F(CoveredTrianglesTest, OppositeInPlaneAndDegenerateNeverCover) {
    // The flipped sheet lies at the right height but faces -y, against the body's +y.
    EXPECT_EQ(Left(Body(), {Occluder(Sheet(0.01f, true))}, 0.02f), 1);
    // At height 0 the sheet lies in the plane of the triangle, and a distance of zero does not
    // count as being beneath it.
    EXPECT_EQ(Left(Body(), {Occluder(Sheet(0.0f))}, 0.02f), 1);
    Mesh* flat = Mesh::Create("flat");
    // Three points on one line have no area and so no facing direction; such a triangle is kept
    // even under a sheet that would cover it.
    flat->SetVertices(std::vector<Vector3>{{0, 0, 0}, {0.5f, 0, 0}, {1, 0, 0}});
    flat->setTriangles({0, 1, 2});
    Mesh* out = MeshExtensions::RemoveCoveredTriangles(flat, 0, Matrix4x4::identity, {Occluder(Sheet(0.01f))}, {0},
                                                       {Matrix4x4::identity}, 0.02f);
    EXPECT_EQ(out->GetTriangles(0).size(), 3u);
}

// Neighbouring entries that name the same mesh use the matrix of the first of them, so callers
// listing several submeshes of one mesh must give them the same matrix.
TEST_F(CoveredTrianglesTest, ConsecutiveEntriesOfOneMeshShareTheFirstMatrix) {
    Mesh* cloth = Mesh::Create("cloth");
    std::vector<Vector3> corners = {{100, 0, 100}, {100, 0, 101}, {101, 0, 100}};  // submesh 0: far away
    for (const Vector3& v : Sheet(0.01f)) corners.push_back(v);                    // submesh 1: the cover
    cloth->SetVertices(corners);
    cloth->setSubMeshCount(2);
    cloth->SetTriangles(std::vector<int>{0, 1, 2}, 0);
    cloth->SetTriangles(std::vector<int>{3, 4, 5}, 1);
    const Matrix4x4 away = Matrix4x4::Translate({0, 100, 0});
    // The control: on its own, the covering submesh is moved 100 up by its matrix, out of reach,
    // and the triangle stays.
    EXPECT_EQ(Left(Body(), {cloth}, 0.02f, {1}, {away}), 1);
    // The same submesh now follows an entry of the same mesh with the identity. Its own matrix is
    // ignored, the sheet stays at 0.01 and covers the triangle.
    EXPECT_EQ(Left(Body(), {cloth, cloth}, 0.02f, {0, 1}, {Matrix4x4::identity, away}), 0);
}

TEST_F(CoveredTrianglesTest, AnEmptiedSubmeshStaysAndBadArraysGiveNothing) {
    engine::LogCapture log;
    Mesh* body = Body();
    Mesh* out = MeshExtensions::RemoveCoveredTriangles(body, 0, Matrix4x4::identity, {Occluder(Sheet(0.01f))}, {0},
                                                       {Matrix4x4::identity}, 0.02f);
    // The emptied submesh is kept, so the second one keeps its index and any material list still
    // lines up.
    ASSERT_EQ(out->subMeshCount(), 2);
    EXPECT_TRUE(out->GetTriangles(0).empty());
    EXPECT_EQ(out->vertexCount(), 3);  // the covered triangle's vertices served no other submesh
    EXPECT_EQ(out->normals().size(), 3u);
    EXPECT_FALSE(body->normals().empty());  // recalculated on the source

    Mesh* sheet = Occluder(Sheet(0.01f));
    // One occluder but two submesh entries: lists of unequal length give null.
    EXPECT_EQ(MeshExtensions::RemoveCoveredTriangles(body, 0, Matrix4x4::identity, {sheet}, {0, 0},
                                                     {Matrix4x4::identity}, 0.02f),
              nullptr);
    EXPECT_EQ(MeshExtensions::RemoveCoveredTriangles(body, 0, Matrix4x4::identity, {}, {}, {}, 0.02f), nullptr);
    // Index 2 is one past the last of two submeshes. That gives null too, whereas a negative index
    // throws, as the next test shows.
    EXPECT_EQ(MeshExtensions::RemoveCoveredTriangles(body, 2, Matrix4x4::identity, {sheet}, {0},
                                                     {Matrix4x4::identity}, 0.02f),
              nullptr);
    // The null results are silent, so a caller has to check for them.
    EXPECT_EQ(log.count(), 0);
}

TEST_F(CoveredTrianglesTest, ANegativeSubmeshIsRefusedAndTheMeshLeftAsItWas) {
    Mesh* body = Body();  // no normals yet: a refused call must not recalculate them
    // Both the value just below the range and one further away must be refused.
    for (const int submesh : {-1, -3}) {
        EXPECT_THROW(MeshExtensions::RemoveCoveredTriangles(body, submesh, Matrix4x4::identity,
                                                            {Occluder(Sheet(0.01f))}, {0}, {Matrix4x4::identity},
                                                            0.02f),
                     MeshToolsError);
        EXPECT_TRUE(body->normals().empty());
        EXPECT_EQ(body->subMeshCount(), 2);
        EXPECT_EQ(body->GetTriangles(0), (std::vector<int>{0, 1, 2}));
    }
}

TEST_F(CoveredTrianglesTest, TheHelpersAnswerAsTheLinearScan) {
    // The arguments are ray origin, ray direction, a point on the plane and its normal. A ray
    // along x never meets a plane whose normal is y, which gives infinity; the next ray climbs
    // from 0 to the plane at y = 2.
    EXPECT_EQ(MeshExtensions::RayPlaneDistance({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 1, 0}),
              std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(MeshExtensions::RayPlaneDistance({0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 1, 0}), 2.0f);
    const std::vector<Vector3> mins = {{0, 0, 0}, {5, 5, 5}, {0.5f, -1, 0.5f}};
    const std::vector<Vector3> maxs = {{1, 1, 1}, {6, 6, 6}, {0.6f, 1, 0.6f}};
    // Box 1 lies far off. Box 2 contains no corner of the triangle but still overlaps its extent,
    // so it is found. Indices come back in ascending order.
    EXPECT_EQ(MeshExtensions::FindOverlappingTriangles(mins, maxs, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 0.01f),
              (std::vector<int>{0, 2}));
}

// Compares the result of the full call with a direct check of each triangle against all occluder
// triangles, on meshes large enough to matter: 1152 body triangles and 578 in the garment.
TEST_F(CoveredTrianglesTest, TheGridSearchKeepsWhatTheLinearScanKeeps) {
    // A wavy body under a partial, wavy garment: some triangles covered, some not.
    auto wavy = [](int cells, float lift, float extent) {
        Mesh* m = Mesh::Create("wavy");
        std::vector<Vector3> v;
        std::vector<int> t;
        for (int z = 0; z <= cells; ++z)
            for (int x = 0; x <= cells; ++x) {
                const float fx = extent * x / cells, fz = extent * z / cells;
                // Height depends only on position, so both meshes follow the same wave and the
                // garment runs about 0.02 above the body, within the distance of 0.06.
                v.push_back({fx, lift + 0.05f * std::sin(fx * 7) * std::cos(fz * 5), fz});
            }
        for (int z = 0; z < cells; ++z)
            for (int x = 0; x < cells; ++x) {
                const int a = z * (cells + 1) + x;
                // Both triangles of a cell wind so that they face +y, on body and garment alike;
                // with opposite facings nothing would count as covered.
                t.insert(t.end(), {a, a + cells + 1, a + cells + 2, a, a + cells + 2, a + 1});
            }
        m->SetVertices(v);
        m->setTriangles(t);
        return m;
    };
    // Different cell counts keep the vertices from lining up, and the garment ends at 0.7 while
    // the body reaches 1, which leaves a rim uncovered.
    Mesh* body = wavy(24, 0.0f, 1.0f);
    Mesh* garment = wavy(17, 0.02f, 0.7f);
    const float distance = 0.06f;
    Mesh* out = MeshExtensions::RemoveCoveredTriangles(body, 0, Matrix4x4::identity, {garment}, {0},
                                                       {Matrix4x4::identity}, distance);
    ASSERT_NE(out, nullptr);

    // The call above used identity matrices, so the garment's own vertices can be used here
    // without a transform.
    std::vector<Vector3> occluderVertices = garment->vertices(), mins, maxs;
    const std::vector<int> occluderTriangles = garment->triangles();
    for (std::size_t i = 0; i < occluderTriangles.size(); i += 3) {
        const Vector3 p0 = occluderVertices[occluderTriangles[i]], p1 = occluderVertices[occluderTriangles[i + 1]],
                      p2 = occluderVertices[occluderTriangles[i + 2]];
        // One bounding box per triangle, in triangle order, so entry n of mins and maxs belongs to
        // the indices starting at 3n.
        mins.push_back(Vector3::Min(p0, Vector3::Min(p1, p2)));
        maxs.push_back(Vector3::Max(p0, Vector3::Max(p1, p2)));
    }
    int expectedKept = 0;
    const std::vector<Vector3>& v = body->vertices();
    const std::vector<int> t = body->triangles();
    for (std::size_t i = 0; i < t.size(); i += 3)
        expectedKept += MeshExtensions::IsTriangleCovered(mins, maxs, occluderVertices, occluderTriangles, v[t[i]],
                                                          v[t[i + 1]], v[t[i + 2]], distance)
                            ? 0
                            : 1;
    // Some triangles must stay and some must go, otherwise the two methods could agree without
    // showing anything.
    EXPECT_GT(expectedKept, 0);
    EXPECT_LT(expectedKept, static_cast<int>(t.size() / 3));
    EXPECT_EQ(static_cast<int>(out->GetTriangles(0).size() / 3), expectedKept);
}

}  // namespace
}  // namespace meshtools
