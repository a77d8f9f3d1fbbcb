// Colours, tangents and uvs of cap vertices.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "meshtools/fracture/FittedUvMapper.h"
#include "meshtools/fracture/FlatColorMapper.h"
#include "meshtools/fracture/ScaledUvMapper.h"

namespace meshtools {
namespace {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

// Checks the mappers that give cap vertices their uvs, tangents and colours, using small hand-made
// caps whose results can be worked out by eye. Make puts a fresh mapper on an object of its own,
// so settings changed in one test don't reach another. Map turns the four output lists of a uv
// mapper into one value, and the tests then compare side A with side B or measure the range of the
// uvs. The caps lie level, so their x and z become the two uv axes when the normal is up.
class MapperTest : public engine::testing::EngineTest {
protected:
    template <class T>
    T* Make() {
        return engine::GameObject::Create("Mapper")->AddComponent<T>();
    }
};

struct UvResult {
    std::vector<Vector4> tangentsA, tangentsB;
    std::vector<Vector2> uvsA, uvsB;
};

// The lists start empty, so the sizes the tests check are what one call produced.
UvResult Map(CutUvMapper& mapper, const std::vector<Vector3>& points, Vector3 normal) {
    UvResult r;
    mapper.Map(points, normal, r.tangentsA, r.tangentsB, r.uvsA, r.uvsB);
    return r;
}

TEST_F(MapperTest, EverySideGetsOneTangentPerPointWithItsHandedness) {
    const std::vector<Vector3> cap{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}};
    // Level cuts from both directions, a vertical cut and a slanted one. The last normal is about
    // 0.99 long, so the tangent must come out perpendicular and of unit length without an exact
    // unit normal.
    for (Vector3 normal : {Vector3::up, Vector3::down, Vector3(1, 0, 0), Vector3(0.3f, 0.8f, -0.5f)}) {
        SCOPED_TRACE(normal.ToString());
        for (CutUvMapper* mapper : std::initializer_list<CutUvMapper*>{Make<FittedUvMapper>(), Make<ScaledUvMapper>()}) {
            const UvResult r = Map(*mapper, cap, normal);
            ASSERT_EQ(r.tangentsA.size(), 3u);
            ASSERT_EQ(r.tangentsB.size(), 3u);
            // The sides share their uvs and tangent direction; the sign in w is what sets them
            // apart.
            EXPECT_EQ(r.uvsA, r.uvsB);
            for (std::size_t i = 0; i < 3; ++i) {
                const Vector3 u(r.tangentsA[i].x, r.tangentsA[i].y, r.tangentsA[i].z);
                EXPECT_NEAR(u.magnitude(), 1.0f, 1e-5f);  // the forward fallback keeps vertical cuts non-zero
                EXPECT_NEAR(Vector3::Dot(u, normal), 0.0f, 1e-5f);
                EXPECT_EQ(r.tangentsA[i].w, 1.0f);
                EXPECT_EQ(r.tangentsB[i].w, -1.0f);
                EXPECT_EQ(Vector3(r.tangentsB[i].x, r.tangentsB[i].y, r.tangentsB[i].z), u);
            }
        }
    }
}

TEST_F(MapperTest, FittedBoundsFillTheRectangleSquareCentresAndSymmetricLeavesRoom) {
    // A horizontal cap projects on (x, z): a strip 4 long and 1 wide at x 1..5, z 2..3, off the origin.
    const std::vector<Vector3> cap{{1, 0, 2}, {5, 0, 2}, {5, 0, 3}, {1, 0, 3}};
    auto* fitted = Make<FittedUvMapper>();
    // Offset and size place the result: u should run from 0.5 to 0.5 + 2 = 2.5, and v from 0 to 1.
    fitted->uvOffset = Vector2(0.5f, 0.0f);
    fitted->uvSize = Vector2(2.0f, 1.0f);
    auto range = [](const std::vector<Vector2>& uv, int axis) {
        float lo = INFINITY, hi = -INFINITY;
        for (const Vector2& q : uv) {
            lo = std::fmin(lo, axis == 0 ? q.x : q.y);
            hi = std::fmax(hi, axis == 0 ? q.x : q.y);
        }
        return std::pair(lo, hi);
    };
    {
        const UvResult r = Map(*fitted, cap, Vector3::up);
        EXPECT_EQ(range(r.uvsA, 0), std::pair(0.5f, 2.5f));
        EXPECT_EQ(range(r.uvsA, 1), std::pair(0.0f, 1.0f));
    }
    {
        fitted->square = true;
        // The long side, 4, now scales both axes. The short side of 1 leaves 3 over, 1.5 on each
        // end, so v starts at 1.5 / 4 = 0.375.
        const UvResult r = Map(*fitted, cap, Vector3::up);
        auto [lo, hi] = range(r.uvsA, 1);
        EXPECT_NEAR(lo, 0.375f, 1e-5f);  // the short side, centred: a quarter of the square's height
        EXPECT_NEAR(hi, 0.625f, 1e-5f);
        EXPECT_EQ(range(r.uvsA, 0), std::pair(0.5f, 2.5f));
        // The next block reuses this mapper and must not inherit the square setting.
        fitted->square = false;
    }
    {
        fitted->symmetric = true;
        fitted->uvOffset = Vector2(0, 0);
        fitted->uvSize = Vector2(1, 1);
        const UvResult r = Map(*fitted, cap, Vector3::up);
        for (int axis : {0, 1}) {
            auto [lo, hi] = range(r.uvsA, axis);
            EXPECT_GE(lo, 0.5f - 1e-6f);  // the cap lies on one side of the origin: only part is covered
            EXPECT_LE(hi, 1.0f + 1e-6f);
            EXPECT_LT(hi - lo, 1.0f);
        }
    }
}

TEST_F(MapperTest, FittedZeroRangeGivesZeroOnThatAxis) {
    auto* fitted = Make<FittedUvMapper>();
    // The points share z = 1, so the range on v is zero. Dividing by it would give NaN or
    // infinity, which the finite check would catch.
    const UvResult r = Map(*fitted, {{0, 0, 1}, {2, 0, 1}, {1, 0, 1}}, Vector3::up);
    for (const Vector2& q : r.uvsA) {
        EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
        EXPECT_EQ(q.y, 0.0f);
    }
    // x runs from 0 to 2, so the point at 2 is the far end of the range.
    EXPECT_EQ(r.uvsA[1].x, 1.0f);
}

TEST_F(MapperTest, ScaledUvsCountFromTheLowestCorner) {
    auto* scaled = Make<ScaledUvMapper>();
    scaled->uvScale = Vector2(2.0f, 0.5f);
    // The lowest corner is (1, 2). The last point is (2, 4) away from it, and scaling by (2, 0.5)
    // gives (4, 2).
    const UvResult r = Map(*scaled, {{1, 0, 2}, {3, 0, 2}, {3, 0, 6}}, Vector3::up);
    ASSERT_EQ(r.uvsA.size(), 3u);
    EXPECT_EQ(r.uvsA[0], Vector2(0, 0));
    EXPECT_EQ(r.uvsA[2], Vector2(4, 2));
}

TEST_F(MapperTest, FlatColourCopiesTheColourForBothSides) {
    auto* flat = Make<FlatColorMapper>();
    EXPECT_EQ(flat->fillColor, engine::Color32(0, 255, 255, 255));
    std::vector<engine::Color32> a, b;
    flat->Map({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, Vector3::up, a, b);
    // One colour for each of the four cap points, on both sides.
    EXPECT_EQ(a, std::vector<engine::Color32>(4, flat->fillColor));
    EXPECT_EQ(b, a);
}

}  // namespace
}  // namespace meshtools
