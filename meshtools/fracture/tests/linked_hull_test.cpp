// The linked hull: shared points and edges, cuts shared across triangles, caps from chains.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/testing/EngineTest.h"
#include "meshtools/MeshToolsTexts.h"
#include "meshtools/fracture/FittedUvMapper.h"
#include "meshtools/fracture/LinkedHull.h"
#include "meshtools/fracture/tests/fracture_fixtures.h"

namespace meshtools {
namespace {

using engine::Vector3;
using testing::Cube;

class LinkedHullTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        uv = engine::GameObject::Create("Mappers")->AddComponent<FittedUvMapper>();
    }

    struct Pieces {
        std::unique_ptr<MeshHull> a, b;
        LinkedHull& A() { return dynamic_cast<LinkedHull&>(*a); }
        LinkedHull& B() { return dynamic_cast<LinkedHull&>(*b); }
    };

    Pieces Split(LinkedHull& hull, Vector3 point, Vector3 normal, bool fill = true) {
        Pieces p;
        hull.Split(point, normal, fill, uv, nullptr, p.a, p.b);
        return p;
    }

    FittedUvMapper* uv = nullptr;
};

TEST_F(LinkedHullTest, CubeBuildsEightPointsEighteenEdgesTwelveTriangles) {
    LinkedHull hull(*Cube());
    EXPECT_EQ(hull.vertexCount(), 24);
    EXPECT_EQ(hull.pointCount(), 8);
    EXPECT_EQ(hull.edgeCount(), 18);
    EXPECT_EQ(hull.triangleCount(), 12);
    EXPECT_FALSE(hull.IsEmpty());
    engine::Mesh* mesh = hull.GetMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->triangles(), Cube()->triangles());
}

TEST_F(LinkedHullTest, FindOrAddKeepsTheFirstMatchInListOrder) {
    LinkedHull hull(*Cube());
    HullPoint* corner = hull.FindOrAddPoint(Vector3(0.5f, 0.5f, 0.5f));
    // Within the engine's equality of the corner, but across a cell border of the point hash.
    EXPECT_EQ(hull.FindOrAddPoint(Vector3(0.5f + 4e-6f, 0.5f - 4e-6f, 0.5f)), corner);
    EXPECT_EQ(hull.pointCount(), 8);
    HullPoint* added = hull.FindOrAddPoint(Vector3(2, 2, 2));
    EXPECT_EQ(hull.pointCount(), 9);
    EXPECT_EQ(hull.FindOrAddPoint(Vector3(2, 2, 2)), added);
    // Two distinct points both within reach of a third position, in neighbouring cells of the hash:
    // the one added first wins, as a search in list order would answer.
    HullPoint* first = hull.FindOrAddPoint(Vector3(0.95e-4f, 3, 3));
    HullPoint* later = hull.FindOrAddPoint(Vector3(1.09e-4f, 3, 3));
    ASSERT_NE(first, later);
    EXPECT_EQ(hull.FindOrAddPoint(Vector3(1.02e-4f, 3, 3)), first);
    EXPECT_EQ(hull.pointCount(), 11);
    HullEdge* edge = hull.FindOrAddEdge(corner, added);
    EXPECT_EQ(hull.FindOrAddEdge(added, corner), edge);
    EXPECT_EQ(hull.edgeCount(), 19);
}

TEST_F(LinkedHullTest, CutThroughTheCubeGivesClosedHalvesSharingCutPoints) {
    for (Vector3 normal : {Vector3::up, Vector3(0.3f, 1, 0.2f).normalized()}) {
        SCOPED_TRACE(normal.ToString());
        LinkedHull hull(*Cube());
        Pieces p = Split(hull, Vector3(0, 0.1f, 0), normal);
        ASSERT_FALSE(p.a->IsEmpty());
        ASSERT_FALSE(p.b->IsEmpty());
        for (LinkedHull* half : {&p.A(), &p.B()}) {
            engine::Mesh* mesh = half->GetMesh();
            ASSERT_NE(mesh, nullptr);
            EXPECT_TRUE(testing::IsClosed(*mesh));
            EXPECT_GT(testing::Volume(*mesh), 0.3f);
        }
        EXPECT_NEAR(testing::Volume(*p.A().GetMesh()) + testing::Volume(*p.B().GetMesh()), 1.0f, 1e-4f);
    }
}

TEST_F(LinkedHullTest, SeamVerticesShareTheirCutPointButKeepTheirOwnAttributes) {
    LinkedHull hull(*Cube());
    Pieces p = Split(hull, Vector3::zero, Vector3::up);
    LinkedHull& a = p.A();
    engine::Mesh* mesh = a.GetMesh();
    const std::vector<const HullPoint*> points = a.VertexPoints();
    // Each of the 8 cut points (4 corners' edges and 4 face diagonals) is used by the side-face
    // vertices around it and by one cap vertex; the side-face ones differ in their normals.
    std::map<const HullPoint*, std::set<testing::PositionKey>> normalsAt;
    std::map<const HullPoint*, int> usesAt;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (std::fabs(mesh->vertices()[i].y) > 1e-6f) continue;
        EXPECT_EQ(points[i]->position, mesh->vertices()[i]);
        normalsAt[points[i]].insert(testing::KeyOf(mesh->normals()[i]));
        ++usesAt[points[i]];
    }
    EXPECT_EQ(normalsAt.size(), 8u);
    int corners = 0;
    for (const auto& [point, normals] : normalsAt) {
        // A corner edge joins two side faces (two normals) plus the cap's; a diagonal one face's plus the cap's.
        if (normals.size() == 3) ++corners;
        else EXPECT_EQ(normals.size(), 2u);
    }
    EXPECT_EQ(corners, 4);
}

TEST_F(LinkedHullTest, TheSourceIsEmptiedAndASecondSplitGivesNothing) {
    LinkedHull hull(*Cube());
    Pieces first = Split(hull, Vector3::zero, Vector3::up);
    EXPECT_TRUE(hull.IsEmpty());
    EXPECT_EQ(hull.GetMesh(), nullptr);
    EXPECT_EQ(hull.vertexCount(), 0);
    Pieces second = Split(hull, Vector3::zero, Vector3::up);
    EXPECT_TRUE(second.a->IsEmpty());
    EXPECT_TRUE(second.b->IsEmpty());
}

TEST_F(LinkedHullTest, MissedAndThinPiecesAreCleared) {
    {
        LinkedHull hull(*Cube());
        Pieces p = Split(hull, Vector3(0, -3, 0), Vector3::up);
        EXPECT_FALSE(p.a->IsEmpty());
        EXPECT_EQ(p.A().triangleCount(), 12);
        EXPECT_TRUE(p.b->IsEmpty());
        EXPECT_TRUE(hull.IsEmpty());
    }
    {
        LinkedHull hull(*Cube(Vector3(1, 0.008f, 1)));
        Pieces p = Split(hull, Vector3::zero, Vector3::up);
        EXPECT_TRUE(p.a->IsEmpty());
        EXPECT_TRUE(p.b->IsEmpty());
    }
    {
        LinkedHull hull(*Cube());
        Pieces p = Split(hull, Vector3(0, -0.48f, 0), Vector3::up);
        EXPECT_FALSE(p.a->IsEmpty());
        EXPECT_TRUE(p.b->IsEmpty());
    }
}

TEST_F(LinkedHullTest, PointOnThePlaneIsOnSideAAndItsEdgesAreCutAtIt) {
    LinkedHull hull(*Cube());
    // The plane through the top face: its corners are on side A, whose flat piece is then dropped.
    Pieces p = Split(hull, Vector3(0, 0.5f, 0), Vector3::up, false);
    EXPECT_TRUE(p.a->IsEmpty());
    // Side B: its 4 corners and one new point per edge from a top corner (4 upright edges, 4 side diagonals).
    engine::Mesh* mesh = p.B().GetMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(p.B().pointCount(), 4 + 8);
    int onTop = 0;
    for (const HullPoint* point : p.B().VertexPoints())
        if (point->position.y == 0.5f) ++onTop;
    EXPECT_GT(onTop, 0);
    EXPECT_NEAR(testing::ExtentAlong(*mesh, Vector3::up), 1.0f, 1e-6f);
}

TEST_F(LinkedHullTest, WithoutAUvMapperTheCutStaysOpenWithTheWarning) {
    LinkedHull hull(*Cube());
    engine::LogCapture log;
    Pieces p;
    hull.Split(Vector3::zero, Vector3::up, true, nullptr, nullptr, p.a, p.b);
    EXPECT_EQ(log.messages(engine::LogType::Warning), std::vector<std::string>{std::string(kMissingUvMapperWarning)});
    ASSERT_FALSE(p.a->IsEmpty());
    EXPECT_FALSE(testing::IsClosed(*p.A().GetMesh()));
    EXPECT_TRUE(hull.IsEmpty());
}

TEST_F(LinkedHullTest, MeshWithoutEveryChannelBuildsAnEmptyHull) {
    engine::Mesh* bare = engine::Mesh::Create();
    bare->SetVertices(Cube()->vertices());
    bare->setTriangles(Cube()->triangles());
    EXPECT_FALSE(LinkedHull::HasChannels(*bare));
    LinkedHull hull(*bare);
    EXPECT_TRUE(hull.IsEmpty());
    EXPECT_TRUE(LinkedHull::HasChannels(*Cube()));
}

TEST_F(LinkedHullTest, RingCutAcrossItsHoleIsCappedAroundTheHole) {
    LinkedHull hull(*testing::Ring());
    Pieces p = Split(hull, Vector3::zero, Vector3::up);
    for (LinkedHull* half : {&p.A(), &p.B()}) {
        engine::Mesh* mesh = half->GetMesh();
        ASSERT_NE(mesh, nullptr);
        EXPECT_TRUE(testing::IsClosed(*mesh));
        EXPECT_NEAR(testing::Volume(*mesh), 1.5f, 1e-4f);
    }
}

// Open meshes: the cut edges form broken chains, closed by pairs that are no edge of the hull.
engine::Mesh* OpenMesh(bool crate) {
    std::vector<Vector3> v;
    std::vector<int> t;
    auto quad = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
        const int base = static_cast<int>(v.size());
        v.insert(v.end(), {a, b, c, d});
        t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    if (!crate) {
        const int n = 4;  // a 4 x 4 grid of quads over [-0.5, 0.5] at y = 0
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x) {
                const float x0 = -0.5f + x / 4.0f, x1 = x0 + 0.25f, z0 = -0.5f + z / 4.0f, z1 = z0 + 0.25f;
                quad({x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0});
            }
    } else {  // a unit box without its top
        const float h = 0.5f;
        quad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});
        quad({-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h});
        quad({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});
        quad({-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h});
        quad({h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h});
    }
    return testing::FlatShadedMesh(crate ? "Crate" : "Grid", v, t);
}

TEST_F(LinkedHullTest, AnOpenMeshCutTwiceGivesFourPiecesWithoutACrash) {
    engine::LogCapture log;
    for (const bool crate : {false, true}) {
        SCOPED_TRACE(crate ? "crate without a lid" : "4 x 4 grid");
        LinkedHull hull(*OpenMesh(crate));
        const int triangles = hull.triangleCount();
        Pieces first = Split(hull, {0.05f, 0, 0}, {1, 0, 0});
        ASSERT_TRUE(first.a && first.b);
        int pieces = 0, total = 0;
        for (LinkedHull* half : {&first.A(), &first.B()}) {
            Pieces second = Split(*half, {0, 0, 0.05f}, {0, 0, 1});
            for (std::unique_ptr<MeshHull>* piece : {&second.a, &second.b}) {
                ASSERT_TRUE(*piece);
                LinkedHull& p = dynamic_cast<LinkedHull&>(**piece);
                ASSERT_FALSE(p.IsEmpty());
                engine::Mesh* mesh = p.GetMesh();
                ASSERT_NE(mesh, nullptr);
                for (int i : mesh->triangles()) ASSERT_LT(i, mesh->vertexCount());
                total += p.triangleCount();
                ++pieces;
            }
        }
        EXPECT_EQ(pieces, 4);
        EXPECT_GE(total, triangles);  // cut, never lost
    }
}

}  // namespace
}  // namespace meshtools
