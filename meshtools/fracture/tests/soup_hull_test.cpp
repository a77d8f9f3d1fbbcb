// The soup hull: routing and cutting triangles, caps, and rejecting thin pieces.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/testing/EngineTest.h"
#include "meshtools/MeshToolsTexts.h"
#include "meshtools/fracture/FittedUvMapper.h"
#include "meshtools/fracture/FlatColorMapper.h"
#include "meshtools/fracture/SoupHull.h"
#include "meshtools/fracture/tests/fracture_fixtures.h"

namespace meshtools {
namespace {

using engine::Vector3;
using testing::Cube;

// Splits small meshes with a plane and checks the two pieces by their volume, closedness, extents
// and raw vertex lists. Piece a is the part on the side the normal points to and piece b the part
// behind it. SetUp makes one uv mapper and one colour mapper, which the Split helper hands to the
// hull; the test for missing mappers calls the hull directly to leave them out. Pieces owns both
// results, while the meshes that GetMesh returns are used through plain pointers.
class SoupHullTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject* holder = engine::GameObject::Create("Mappers");
        uv = holder->AddComponent<FittedUvMapper>();
        color = holder->AddComponent<FlatColorMapper>();
    }

    struct Pieces {
        // Split fills these. A() and B() dereference them, so call those only after a split; the
        // cast throws if a piece is not a SoupHull.
        std::unique_ptr<MeshHull> a, b;
        SoupHull& A() { return dynamic_cast<SoupHull&>(*a); }
        SoupHull& B() { return dynamic_cast<SoupHull&>(*b); }
    };

    // Passes both mappers, whether or not the mesh has channels that need them.
    Pieces Split(SoupHull& hull, Vector3 point, Vector3 normal, bool fill = true) {
        Pieces p;
        hull.Split(point, normal, fill, uv, color, p.a, p.b);
        return p;
    }

    FittedUvMapper* uv = nullptr;
    FlatColorMapper* color = nullptr;
};

TEST_F(SoupHullTest, CopiesOnlyTheChannelsTheMeshHas) {
    ASSERT_NEAR(testing::Volume(*Cube()), 1.0f, 1e-5f);
    SoupHull hull(*Cube());
    EXPECT_TRUE(hull.isValid);
    // Six faces with four corners each, not shared between faces, and two triangles per face: 6 *
    // 2 * 3 = 36 indices.
    EXPECT_EQ(hull.vertices.size(), 24u);
    EXPECT_EQ(hull.indices.size(), 36u);
    EXPECT_TRUE(hull.normals && hull.tangents && hull.uvs);
    EXPECT_FALSE(hull.colors);
    EXPECT_FALSE(hull.IsEmpty());
}

TEST_F(SoupHullTest, CubeCutAtItsCentreGivesTwoClosedHalvesWithFacingCaps) {
    // A plane through the centre halves a cube whatever its tilt, so the volume check of 0.5 holds
    // for the slanted normals too.
    for (Vector3 normal : {Vector3::up, Vector3(0.3f, 1, 0.2f).normalized(), Vector3(0.2f, -0.5f, 0.9f).normalized()}) {
        SCOPED_TRACE(normal.ToString());
        SoupHull hull(*Cube());
        Pieces p = Split(hull, Vector3::zero, normal);
        ASSERT_FALSE(p.a->IsEmpty());
        ASSERT_FALSE(p.b->IsEmpty());
        EXPECT_EQ(hull.vertices.size(), 24u);  // the source stays usable

        for (SoupHull* half : {&p.A(), &p.B()}) {
            engine::Mesh* mesh = half->GetMesh();
            ASSERT_NE(mesh, nullptr);
            EXPECT_TRUE(testing::IsClosed(*mesh));
            EXPECT_NEAR(testing::Volume(*mesh), 0.5f, 1e-4f);  // also says the cap faces outward
            EXPECT_EQ(mesh->normals().size(), mesh->vertices().size());
            EXPECT_EQ(mesh->uv().size(), mesh->vertices().size());
        }
        // Only the level cut leaves halves exactly 0.5 thick along the normal; the tilted ones
        // reach further, out to a corner.
        if (normal == Vector3::up) {
            EXPECT_NEAR(testing::ExtentAlong(*p.A().GetMesh(), normal), 0.5f, 1e-5f);
            EXPECT_NEAR(testing::ExtentAlong(*p.B().GetMesh(), normal), 0.5f, 1e-5f);
        }
        // Cap vertices are the last ones; their normals face away from their piece.
        for (auto [half, facing] : {std::pair(&p.A(), -normal), std::pair(&p.B(), normal)}) {
            const Vector3 last = half->normals->back();
            EXPECT_EQ(last, facing);
            EXPECT_NEAR(Vector3::Dot(half->vertices.back(), normal), 0.0f, 1e-5f);
        }
    }
}

TEST_F(SoupHullTest, ThinAndMissedPiecesAreRejected) {
    struct Case {
        const char* name;
        Vector3 scale;
        Vector3 point;
        // aValid is for the part above the plane and bValid for the part below, since the cut
        // normal is up.
        bool aValid, bValid;
    };
    // The slab is 0.008 high, so each half is only 0.004 and both are rejected. On the unit cube a
    // plane at 0.48 leaves 0.02 on top, which is dropped, while 0.44 leaves 0.06, which is kept.
    const Case cases[] = {
        {"plane above the cube", Vector3::one, Vector3(0, 5, 0), false, true},
        {"plane below the cube", Vector3::one, Vector3(0, -5, 0), true, false},
        {"slab thinner than 0.01", Vector3(1, 0.008f, 1), Vector3::zero, false, false},
        {"sliver of 2 % on top", Vector3::one, Vector3(0, 0.48f, 0), false, true},
        {"sliver of 2 % below", Vector3::one, Vector3(0, -0.48f, 0), true, false},
        {"6 % on top is kept", Vector3::one, Vector3(0, 0.44f, 0), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoupHull hull(*Cube(c.scale));
        Pieces p = Split(hull, c.point, Vector3::up);
        EXPECT_EQ(p.A().isValid, c.aValid);
        EXPECT_EQ(p.B().isValid, c.bValid);
        // A rejected piece reports itself in three ways that must agree: isValid is false, IsEmpty
        // is true and GetMesh returns null.
        EXPECT_EQ(p.a->IsEmpty(), !c.aValid);
        EXPECT_EQ(p.A().GetMesh() == nullptr, !c.aValid);
    }
}

TEST_F(SoupHullTest, OnPlaneLoneVertexGivesAZeroAreaTriangleAndNoCutEdge) {
    // Two triangles sharing the apex at the origin, the other corners below the plane.
    engine::Mesh* mesh = engine::Mesh::Create();
    mesh->SetVertices({{0, 0, 0}, {1, -1, 0}, {-1, -1, 0}, {0, -1, 1}});
    // The apex lies on the plane and counts as above it, so each triangle has one corner on side a
    // and two on side b.
    mesh->setTriangles({0, 1, 2, 0, 2, 3});
    SoupHull hull(*mesh);
    Pieces p = Split(hull, Vector3::zero, Vector3::up);
    SoupHull& a = p.A();
    // One triangle per source triangle, with its corners at the origin: the apex and two cut
    // points that fall on it.
    ASSERT_EQ(a.indices.size(), 6u);
    for (int k : a.indices) EXPECT_EQ(a.vertices[static_cast<std::size_t>(k)], Vector3::zero);
    // Had the two zero-length cut edges been kept they would chain into a capped loop of two.
    EXPECT_EQ(a.vertices.size(), 1u + 4u);
    // The three lower corners plus two cut points per triangle. Each triangle leaves a quad below,
    // which is two triangles, so 2 * 2 * 3 = 12 indices.
    EXPECT_EQ(p.B().vertices.size(), 3u + 4u);
    EXPECT_EQ(p.B().indices.size(), 12u);
}

TEST_F(SoupHullTest, ZeroNormalCutsWithUp) {
    SoupHull hull(*Cube());
    // Off centre, the parts are 0.4 and 0.6 high, so a cut with the sides swapped would not match.
    // Splitting the same hull twice also relies on the first split leaving it unchanged.
    Pieces zero = Split(hull, Vector3(0, 0.1f, 0), Vector3::zero);
    Pieces up = Split(hull, Vector3(0, 0.1f, 0), Vector3::up);
    EXPECT_EQ(zero.A().vertices, up.A().vertices);
    EXPECT_EQ(zero.B().indices, up.B().indices);
}

TEST_F(SoupHullTest, MissingMappersLeaveTheCutOpenWithOneWarning) {
    engine::Mesh* coloured = Cube();
    // One colour for each of the cube's 24 vertices. The mesh now has colours as well as uvs and
    // tangents, so a cap needs both mappers.
    coloured->SetColors(std::vector<engine::Color>(24, engine::Color::red));
    {
        engine::LogCapture log;
        SoupHull hull(*coloured);
        Pieces p;
        hull.Split(Vector3::zero, Vector3::up, true, nullptr, nullptr, p.a, p.b);
        // Both mappers are missing, but only the colour one is reported. The pieces are still
        // built, just without a cap.
        EXPECT_EQ(log.count(engine::LogType::Warning), 1);
        EXPECT_TRUE(log.contains(engine::LogType::Warning, kMissingColorMapperWarning));
        EXPECT_FALSE(testing::IsClosed(*p.A().GetMesh()));
        EXPECT_FALSE(p.a->IsEmpty());
    }
    {
        engine::LogCapture log;
        SoupHull hull(*coloured);
        Pieces p;
        hull.Split(Vector3::zero, Vector3::up, true, nullptr, color, p.a, p.b);
        // With the colour mapper present, the warning names the uv mapper instead.
        EXPECT_EQ(log.messages(engine::LogType::Warning), std::vector<std::string>{std::string(kMissingUvMapperWarning)});
    }
    {
        // Colours only: the colour mapper is all a cap needs.
        engine::Mesh* plain = engine::Mesh::Create();
        // Copying just positions and triangles leaves out the normals, tangents and uvs of the
        // cube.
        plain->SetVertices(Cube()->vertices());
        plain->setTriangles(Cube()->triangles());
        plain->SetColors(std::vector<engine::Color>(24, engine::Color::red));
        engine::LogCapture log;
        SoupHull hull(*plain);
        Pieces p;
        hull.Split(Vector3::zero, Vector3::up, true, nullptr, color, p.a, p.b);
        EXPECT_EQ(log.count(), 0);
        engine::Mesh* half = p.A().GetMesh();
        EXPECT_TRUE(testing::IsClosed(*half));
        // Cap vertices come last, so the last colour is the one the mapper wrote and not the red
        // of the source.
        EXPECT_EQ(half->colors32().back(), color->fillColor);
        EXPECT_TRUE(half->uv().empty());
    }
    {
        // And the reverse: uvs and tangents without colours need only the uv mapper.
        engine::LogCapture log;
        SoupHull hull(*Cube());
        Pieces p;
        hull.Split(Vector3::zero, Vector3::up, true, uv, nullptr, p.a, p.b);
        EXPECT_EQ(log.count(), 0);
        EXPECT_TRUE(testing::IsClosed(*p.B().GetMesh()));
    }
}

TEST_F(SoupHullTest, RingCutAcrossItsHoleIsCappedAroundTheHole) {
    SoupHull hull(*testing::Ring());
    Pieces p = Split(hull, Vector3::zero, Vector3::up);
    for (SoupHull* half : {&p.A(), &p.B()}) {
        engine::Mesh* mesh = half->GetMesh();
        ASSERT_NE(mesh, nullptr);
        EXPECT_TRUE(testing::IsClosed(*mesh));
        // The whole ring has a volume of 4 - 1 = 3, the hole taken out, so each half must have
        // 1.5.
        EXPECT_NEAR(testing::Volume(*mesh), 0.5f * (4.0f - 1.0f), 1e-4f);
    }
}

TEST_F(SoupHullTest, InterpolatedCutVerticesStayUnitLength) {
    SoupHull hull(*Cube());
    // A tilted plane off the centre meets the edges at uneven fractions, so the new vertices are
    // not simple midpoints.
    Pieces p = Split(hull, Vector3(0, 0.2f, 0), Vector3(0.3f, 1, 0.1f).normalized());
    for (SoupHull* half : {&p.A(), &p.B()}) {
        for (const Vector3& n : *half->normals) EXPECT_NEAR(n.magnitude(), 1.0f, 1e-4f);
        for (const engine::Vector4& t : *half->tangents) {
            EXPECT_NEAR(Vector3(t.x, t.y, t.z).magnitude(), 1.0f, 1e-4f);
            // The handedness must stay exactly 1 or -1; it is a sign and is not rescaled with the
            // direction.
            EXPECT_EQ(std::fabs(t.w), 1.0f);
        }
    }
}

}  // namespace
}  // namespace meshtools
