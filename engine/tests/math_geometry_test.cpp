// Rect, RectOffset, Bounds, Ray, Plane and LayerMask.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/LayerMask.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    // Each axis is compared on its own, so the tolerance bounds every component separately rather
    // than the length of the difference. A NaN component makes its comparison false and so fails
    // the check.
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    // Six decimals keep a miss just above the default tolerance of 1e-5 visible in the failure
    // text.
    return ::testing::AssertionFailure() << actual.ToString("F6") << " is not " << expected.ToString("F6");
}

TEST(RectTest, ContainsIsHalfOpen) {
    const Rect r(0, 0, 10, 5);
    struct Case {
        Vector2 point;
        bool inside;
    };
    // The min edges belong to the rect and the max edges do not, so two rects side by side never
    // both claim a point on their shared edge. (5, 5) is well inside in x and fails on y alone,
    // because 0 + 5 is the excluded edge.
    const Case cases[] = {{{0, 0}, true},  {{9.99f, 4.99f}, true}, {{10, 0}, false},
                          {{5, 5}, false}, {{-0.01f, 1}, false},   {{10, 5}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(r.Contains(c.point), c.inside) << c.point;
        // The Vector3 overload must give the same answer whatever z is; 99 would show up if depth
        // were taken into account.
        EXPECT_EQ(r.Contains(Vector3(c.point.x, c.point.y, 99)), c.inside) << c.point;
    }
    // A negative width contains nothing unless inverse rects are allowed, then the edges swap.
    const Rect inverse(10, 0, -10, 5);
    EXPECT_FALSE(inverse.Contains(Vector2(5, 1)));
    EXPECT_FALSE(inverse.Contains(Vector3(5, 1, 0), false));
    // Here x starts at 10 and runs back to 0. The included edge stays with the start, so 10 is
    // inside and 0 is outside, the mirror of the positive case.
    EXPECT_TRUE(inverse.Contains(Vector3(5, 1, 0), true));
    EXPECT_TRUE(inverse.Contains(Vector3(10, 1, 0), true));
    EXPECT_FALSE(inverse.Contains(Vector3(0, 1, 0), true));
}

TEST(RectTest, EdgeSettersKeepTheOppositeEdge) {
    Rect r(0, 0, 10, 5);
    // The right edge stays at 10, so the width becomes 10 - 2 = 8. The calls that follow build on
    // this same rect, so their order matters to the expected numbers.
    r.setXMin(2);
    EXPECT_EQ(r, Rect(2, 0, 8, 5));
    r.setYMax(7);
    EXPECT_EQ(r.height, 7.0f);
    // The bottom moves to -1 while the top stays at 7, which gives a height of 8.
    r.setYMin(-1);
    EXPECT_EQ(r, Rect(2, -1, 8, 8));
    r.setXMax(1);  // past the min edge: the width goes negative
    EXPECT_EQ(r.width, -1.0f);
    r = Rect(0, 0, 8, 7);
    // Moving the centre keeps the size: x = 0 - 8 / 2 = -4 and y = 0 - 7 / 2 = -3.5.
    r.setCenter(Vector2(0, 0));
    EXPECT_EQ(r, Rect(-4, -3.5f, 8, 7));
    // The arguments are two corners, not a corner and a size: 4 - 1 = 3 wide and 6 - 2 = 4 high.
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));
    // setMin holds the max corner at (4, 3.5) and resizes; setMax then holds the new min corner,
    // leaving a size of (2, 3).
    r.setMin(Vector2(0, 0));
    r.setMax(Vector2(2, 3));
    EXPECT_EQ(r, Rect(0, 0, 2, 3));
    EXPECT_EQ(r.center(), Vector2(1, 1.5f));
    EXPECT_EQ(r.size(), Vector2(2, 3));
    // Unlike setMin, setPosition shifts the whole rect: the size stays (2, 3), so the max corner
    // becomes (7, 8).
    r.setPosition(Vector2(5, 5));
    EXPECT_EQ(r.max(), Vector2(7, 8));
    EXPECT_EQ(Rect(1, 2, 3, 4).ToString(), "(x:1.00, y:2.00, width:3.00, height:4.00)");
}

TEST(RectTest, OverlapsAndNormalisedPoints) {
    const Rect a(0, 0, 10, 10);
    EXPECT_TRUE(a.Overlaps(Rect(5, 5, 10, 10)));
    EXPECT_FALSE(a.Overlaps(Rect(10, 0, 5, 5)));  // touching edges
    // Starting at 12 with width -4, this rect covers x from 8 to 12. It meets the other one only
    // when inverse rects are allowed and its edges are put in order.
    EXPECT_FALSE(a.Overlaps(Rect(12, 2, -4, 4)));
    EXPECT_TRUE(a.Overlaps(Rect(12, 2, -4, 4), true));
    const Rect r(10, 20, 100, 50);
    EXPECT_EQ(Rect::NormalizedToPoint(r, Vector2(0.5f, 1)), Vector2(60, 70));
    // The normalised coordinates are clamped to 0..1 first, so (2, -1) acts as (1, 0) and gives
    // (10 + 100, 20).
    EXPECT_EQ(Rect::NormalizedToPoint(r, Vector2(2, -1)), Vector2(110, 20));
    EXPECT_EQ(Rect::PointToNormalized(r, Vector2(60, 70)), Vector2(0.5f, 1));
    // The way back clamps as well: (0 - 10) / 100 is below 0 and (1000 - 20) / 50 is above 1.
    EXPECT_EQ(Rect::PointToNormalized(r, Vector2(0, 1000)), Vector2(0, 1));
}

TEST(RectOffsetTest, AddGrowsAndRemoveShrinks) {
    const RectOffset o(1, 2, 3, 4);
    EXPECT_EQ(o.horizontal(), 3);
    EXPECT_EQ(o.vertical(), 7);
    // Left and top move the origin, while the size grows by both sides: x = 10 - 1, y = 10 - 3,
    // width = 100 + 1 + 2, height = 100 + 3 + 4.
    EXPECT_EQ(o.Add(Rect(10, 10, 100, 100)), Rect(9, 7, 103, 107));
    EXPECT_EQ(o.Remove(Rect(10, 10, 100, 100)), Rect(11, 13, 97, 93));
    EXPECT_EQ(o.Remove(o.Add(Rect(1, 2, 3, 4))), Rect(1, 2, 3, 4));
    EXPECT_EQ(o.ToString(), "RectOffset (l:1 r:2 t:3 b:4)");
}

TEST(BoundsTest, ExtentsAreHalfTheSize) {
    Bounds b(Vector3::zero, Vector3(2, 4, 6));
    EXPECT_TRUE(Near(b.extents, Vector3(1, 2, 3)));
    EXPECT_TRUE(Near(b.min(), Vector3(-1, -2, -3)));
    EXPECT_TRUE(Near(b.max(), Vector3(1, 2, 3)));
    b.SetMinMax(Vector3(0, 0, 0), Vector3(4, 2, 2));
    EXPECT_TRUE(Near(b.center, Vector3(2, 1, 1)));
    EXPECT_TRUE(Near(b.size(), Vector3(4, 2, 2)));
    // setSize keeps the centre at (2, 1, 1), so the min corner is one unit below it on each axis.
    b.setSize(Vector3(2, 2, 2));
    EXPECT_TRUE(Near(b.min(), Vector3(1, 0, 0)));
    // setMax keeps the min corner instead, which means the centre and the extents both have to
    // change.
    b.setMax(Vector3(5, 5, 5));
    EXPECT_TRUE(Near(b.min(), Vector3(1, 0, 0)));
    EXPECT_TRUE(Near(b.max(), Vector3(5, 5, 5)));
    EXPECT_EQ(Bounds(Vector3::zero, Vector3(2, 4, 6)).ToString(), "Center: (0.0, 0.0, 0.0), Extents: (1.0, 2.0, 3.0)");
}

TEST(BoundsTest, EncapsulateExpandAndContainment) {
    Bounds b(Vector3::zero, Vector3(2, 2, 2));
    // Growing to hold a point moves just the faces it lies beyond; here that is the max x face.
    b.Encapsulate(Vector3(5, 0, 0));
    EXPECT_TRUE(Near(b.min(), Vector3(-1, -1, -1)));
    EXPECT_TRUE(Near(b.max(), Vector3(5, 1, 1)));
    // The added box spans y from 9 to 11, so its far face sets the new max, not its centre at 10.
    b.Encapsulate(Bounds(Vector3(0, 10, 0), Vector3(2, 2, 2)));
    EXPECT_TRUE(Near(b.max(), Vector3(5, 11, 1)));
    // The amount is added to the full size, so each face moves out by half of it: 2 moves max x
    // from 5 to 6. The vector form below does the same per axis, and 4 on z moves that face by 2.
    b.Expand(2);
    EXPECT_TRUE(Near(b.max(), Vector3(6, 12, 2)));
    b.Expand(Vector3(0, 0, 4));
    EXPECT_TRUE(Near(b.max(), Vector3(6, 12, 4)));

    const Bounds c(Vector3::zero, Vector3(2, 2, 2));
    EXPECT_TRUE(c.Contains(Vector3(1, 0, 0)));  // faces included
    EXPECT_FALSE(c.Contains(Vector3(1.01f, 0, 0)));
    // The second box starts at x = 2 - 1 = 1, exactly on the first one's face. Touching counts as
    // intersecting here, unlike Rect::Overlaps.
    EXPECT_TRUE(c.Intersects(Bounds(Vector3(2, 0, 0), Vector3(2, 2, 2))));
    EXPECT_FALSE(c.Intersects(Bounds(Vector3(2.1f, 0, 0), Vector3(2, 2, 2))));
    // The point is clamped axis by axis: 5 becomes 1, 0.5 stays and -9 becomes -1. A point already
    // inside comes back unchanged.
    EXPECT_TRUE(Near(c.ClosestPoint(Vector3(5, 0.5f, -9)), Vector3(1, 0.5f, -1)));
    EXPECT_TRUE(Near(c.ClosestPoint(Vector3(0.5f, 0, 0)), Vector3(0.5f, 0, 0)));
    // The gaps to the box are 4 - 1 = 3 and 5 - 1 = 4, so the squared distance is 9 + 16 = 25.
    EXPECT_FLOAT_EQ(c.SqrDistance(Vector3(4, 5, 0)), 25.0f);
    EXPECT_EQ(c.SqrDistance(Vector3(0.5f, 0.5f, 0.5f)), 0.0f);
}

TEST(BoundsTest, IntersectRay) {
    const Bounds b(Vector3::zero, Vector3(2, 2, 2));
    float d = 0;
    // The ray normalises its direction, so the distance is in world units: from x = -5 to the face
    // at -1 is 4, not the 0.4 a direction of length 10 would give.
    EXPECT_TRUE(b.IntersectRay(Ray(Vector3(-5, 0, 0), Vector3(10, 0, 0)), d));
    EXPECT_FLOAT_EQ(d, 4.0f);
    EXPECT_TRUE(b.IntersectRay(Ray(Vector3(-5, 0.5f, 0.5f), Vector3::right), d));  // parallel to four faces
    EXPECT_FLOAT_EQ(d, 4.0f);
    EXPECT_FALSE(b.IntersectRay(Ray(Vector3(-5, 5, 0), Vector3::right)));
    EXPECT_FALSE(b.IntersectRay(Ray(Vector3(5, 0, 0), Vector3::right)));  // box behind
    // From inside the entry lies behind the origin: a negative distance.
    EXPECT_TRUE(b.IntersectRay(Ray(Vector3::zero, Vector3::right), d));
    EXPECT_FLOAT_EQ(d, -1.0f);
    const float s = std::sqrt(3.0f);
    // Every axis travels from -3 to -1, and a diagonal with 2 on each axis is 2 * sqrt(3) long.
    EXPECT_TRUE(b.IntersectRay(Ray(Vector3(-3, -3, -3), Vector3::one), d));
    EXPECT_NEAR(d, 2 * s, 1e-5f);
}

TEST(RayTest, DirectionIsNormalised) {
    Ray r(Vector3(1, 2, 3), Vector3(0, 0, 5));
    EXPECT_TRUE(Near(r.direction(), Vector3::forward));
    EXPECT_TRUE(Near(r.GetPoint(2), Vector3(1, 2, 5)));
    r.setDirection(Vector3(0, -3, 0));
    EXPECT_TRUE(Near(r.direction(), Vector3::down));
    EXPECT_EQ(r.ToString(), "Origin: (1.0, 2.0, 3.0), Dir: (0.0, -1.0, 0.0)");
    Ray2D r2(Vector2(1, 1), Vector2(3, 4));
    EXPECT_TRUE(Near(r2.direction(), Vector2(0.6f, 0.8f)));
    EXPECT_TRUE(Near(r2.GetPoint(5), Vector2(4, 5)));
    EXPECT_EQ(r2.ToString(), "Origin: (1.0, 1.0), Dir: (0.6, 0.8)");
}

TEST(PlaneTest, ConstructionDistancesAndSides) {
    const Plane p(Vector3::up * 3.0f, Vector3(0, 2, 0));
    EXPECT_TRUE(Near(p.normal, Vector3::up));
    // The stored distance is minus the dot product of the unit normal and a point on the plane, so
    // a plane at y = 2 facing up holds -2. A point's signed distance is then its dot product with
    // the normal plus this value: 5 - 2 = 3.
    EXPECT_FLOAT_EQ(p.distance, -2.0f);
    EXPECT_FLOAT_EQ(p.GetDistanceToPoint(Vector3(7, 5, 1)), 3.0f);
    EXPECT_TRUE(p.GetSide(Vector3(0, 3, 0)));
    EXPECT_FALSE(p.GetSide(Vector3::zero));
    EXPECT_TRUE(p.SameSide(Vector3(0, 3, 0), Vector3(1, 10, 0)));
    EXPECT_FALSE(p.SameSide(Vector3(0, 3, 0), Vector3(0, 1, 0)));
    EXPECT_TRUE(p.SameSide(Vector3(0, 2, 0), Vector3::zero));  // on the plane counts as below
    EXPECT_TRUE(Near(p.ClosestPointOnPlane(Vector3(3, 7, 1)), Vector3(3, 2, 1)));
    EXPECT_EQ(p.ToString(), "(normal:(0.0, 1.0, 0.0), distance:-2.0)");

    // The order of the points sets the facing: (0, 0, 1) cross (1, 0, 0) is (0, 1, 0). Swapping
    // two of them would turn the normal down.
    const Plane q(Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 0));
    EXPECT_TRUE(Near(q.normal, Vector3::up));
    EXPECT_EQ(q.distance, 0.0f);
    const Plane r(Vector3(0, 0, -4), 1.5f);
    EXPECT_TRUE(Near(r.normal, Vector3::back));

    // Flipping negates both the normal and the distance, so the surface stays put and the sides
    // trade places; the origin is now on the positive side.
    Plane f = p.flipped();
    EXPECT_TRUE(Near(f.normal, Vector3::down));
    EXPECT_FLOAT_EQ(f.distance, 2.0f);
    EXPECT_TRUE(f.GetSide(Vector3::zero));
    Plane moved = p;
    // Only the part of the move along the normal matters: 3 in y takes the plane from y = 2 to y =
    // 5, and the 4 in x slides it along itself.
    moved.Translate(Vector3(4, 3, 0));
    EXPECT_TRUE(Near(moved.ClosestPointOnPlane(Vector3::zero), Vector3(0, 5, 0)));
    EXPECT_FLOAT_EQ(Plane::Translate(p, Vector3(0, -2, 0)).distance, 0.0f);
}

TEST(PlaneTest, RaycastReportsParallelAndBehind) {
    const Plane p(Vector3::up, Vector3(0, 2, 0));
    // A start value that no case expects shows that Raycast writes the result itself.
    float enter = -99;
    EXPECT_TRUE(p.Raycast(Ray(Vector3::zero, Vector3::up), enter));
    EXPECT_FLOAT_EQ(enter, 2.0f);
    EXPECT_TRUE(p.Raycast(Ray(Vector3(0, 5, 0), Vector3(0, -2, 0)), enter));
    EXPECT_FLOAT_EQ(enter, 3.0f);
    // Both misses return false, and the out value tells them apart: 0 for a ray parallel to the
    // plane, a negative distance when the plane lies behind the origin.
    EXPECT_FALSE(p.Raycast(Ray(Vector3::zero, Vector3::right), enter));
    EXPECT_EQ(enter, 0.0f);
    EXPECT_FALSE(p.Raycast(Ray(Vector3(0, 5, 0), Vector3::up), enter));
    EXPECT_FLOAT_EQ(enter, -3.0f);
    const Vector3 slanted = Vector3(1, -1, 0).normalized();
    // The ray has to drop 2 units in y at 1 / sqrt(2) per unit travelled, so it enters after 2 *
    // sqrt(2) and has moved 2 in x by then.
    EXPECT_TRUE(p.Raycast(Ray(Vector3(0, 4, 0), slanted), enter));
    EXPECT_TRUE(Near(Ray(Vector3(0, 4, 0), slanted).GetPoint(enter), Vector3(2, 2, 0)));
}

using LayerMaskTest = engine::testing::EngineTest;

TEST_F(LayerMaskTest, NamesAndMasks) {
    struct Case {
        const char* name;
        int layer;
    };
    // Lookup is case-sensitive, and an empty name gives -1 even though unnamed layers such as 3
    // report an empty name themselves.
    const Case cases[] = {
        {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}, {"default", -1},
        {"", -1},       {"Nope", -1}};
    for (const Case& c : cases) EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
    EXPECT_EQ(LayerMask::LayerToName(2), "Ignore Raycast");
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    // Indices outside 0..31 give an empty name rather than an exception.
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
    // Unknown names add no bit, so the mask is bit 0 plus bit 5, 1 + 32.
    EXPECT_EQ(LayerMask::GetMask({"Default", "UI", "Nope"}), 1 | 32);

    LayerMask::SetLayerName(31, "Weapon");
    LayerMask::SetLayerName(8, "Player");
    EXPECT_EQ(LayerMask::NameToLayer("Weapon"), 31);
    // Layer 31 is the sign bit of an int, so its mask is the lowest int; code that tests masks
    // with > 0 would miss it.
    EXPECT_EQ(LayerMask::GetMask({"Weapon"}), std::numeric_limits<int>::min());
    const std::vector<std::string> names = {"Player", "Water"};
    EXPECT_EQ(LayerMask::GetMask(names), (1 << 8) | (1 << 4));
    // The names are shared static state, so the reset drops the added ones and keeps the built-in
    // ones such as UI.
    LayerMask::ResetNames();
    EXPECT_EQ(LayerMask::NameToLayer("Weapon"), -1);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);

    LayerMask all = -1;
    LayerMask allButWeapon = std::numeric_limits<int>::max();  // all but layer 31
    EXPECT_EQ(all.value, -1);
    // The mask converts to and from int implicitly, which lets it take part in plain bitwise
    // expressions.
    int raw = allButWeapon;
    EXPECT_EQ(raw & (1 << 30), 1 << 30);
    EXPECT_EQ(allButWeapon & std::numeric_limits<int>::min(), 0);
}

}  // namespace
}  // namespace engine
