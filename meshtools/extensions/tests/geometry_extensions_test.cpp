/*
 * Pins down the values of the small helpers for floats, vectors, rectangles and transforms. Purely
 * numeric helpers run as plain tests, while those that create textures or objects use fixtures
 * derived from EngineTest. Results that may round are compared with a tolerance; exact comparison
 * is kept for cases where a sign bit, an infinity or a last digit matters. Angle wrapping gets the
 * closest look: two simple stepping functions act as the reference for ordinary sizes, and listed
 * remainders take over where stepping no longer works.
 */
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/EngineTest.h"
#include "meshtools/extensions/FloatExtensions.h"
#include "meshtools/extensions/RectExtensions.h"
#include "meshtools/extensions/TransformExtensions.h"
#include "meshtools/extensions/Vector2Extensions.h"
#include "meshtools/extensions/Vector3Extensions.h"

namespace meshtools {
namespace {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

struct FloatCase {
    float in;
    float out;
};

// WrapAngle180 keeps 180 and excludes -180: -180 becomes 180, 540 - 360 = 180 and -190 + 360 =
// 170. WrapAngle360 keeps 0 and excludes 360.
TEST(FloatExtensionsTest, WrapsAnglesIntoTheirRanges) {
    for (const FloatCase& c : {FloatCase{-180, 180}, {180, 180}, {540, 180}, {-190, 170}, {0, 0}})
        EXPECT_FLOAT_EQ(FloatExtensions::WrapAngle180(c.in), c.out) << c.in;
    for (const FloatCase& c : {FloatCase{360, 0}, {-0.5f, 359.5f}, {720.25f, 0.25f}, {0, 0}})
        EXPECT_FLOAT_EQ(FloatExtensions::WrapAngle360(c.in), c.out) << c.in;
}

// Stepping 360 at a time: the values wrapping must keep for angles of ordinary size.
float Stepped180(float a) {
    while (a <= -180.0f) a += 360.0f;
    while (a > 180.0f) a -= 360.0f;
    // The result lies above -180 and up to 180. Infinity would never leave these loops, so only
    // finite angles may be passed.
    return a;
}
float Stepped360(float a) {
    while (a < 0.0f) a += 360.0f;
    while (a >= 360.0f) a -= 360.0f;
    // Raising comes before lowering for a reason: -1e-10 + 360 rounds to exactly 360 in float, and
    // the second loop then brings it to 0. Negative zero enters neither loop and keeps its sign.
    return a;
}

TEST(FloatExtensionsTest, WrappingKeepsTheSteppedValuesBitForBit) {
    // The largest entries stay below 2^27, where floats are 8 apart. 360 is a multiple of 8, so
    // each step is still exact there and the stepped value is a valid reference.
    std::vector<float> angles = {-0.0f,   -1e-10f, -1e-30f,     -360.0f,       -720.0f,      720.0f,
                                 -180.0f, 540.0f,  1e7f + 0.5f, -1e7f - 0.25f, 134217000.0f, -134217000.0f};
    for (float a = -1000.0f; a <= 1000.0f; a += 0.73f) angles.push_back(a);
    for (int k = -1000; k <= 1000; k += 7) angles.push_back(static_cast<float>(k));
    for (float a : angles) {
        // Comparing bits tells 0.0 from -0.0, which == does not. Stepping -360 up gives 0.0, while
        // std::fmod(-360, 360) gives -0.0.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(FloatExtensions::WrapAngle180(a)),
                  std::bit_cast<std::uint32_t>(Stepped180(a)))
            << a;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(FloatExtensions::WrapAngle360(a)),
                  std::bit_cast<std::uint32_t>(Stepped360(a)))
            << a;
    }
}

TEST(FloatExtensionsTest, HugeAnglesWrapAtOnceAndNonFiniteOnesComeBackUnchanged) {
    constexpr float kTwo33 = 8589934592.0f;  // 2^33: 360 is below half its spacing
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // 2^33 = 360 · 23860929 + 152, so the positive angle wraps to 152 in both ranges and the
    // negative one to -152, or -152 + 360 = 208. Infinities pass through unchanged.
    const struct {
        float in, wrapped180, wrapped360;
    } cases[] = {{kTwo33, 152.0f, 152.0f}, {-kTwo33, -152.0f, 208.0f}, {kInf, kInf, kInf}, {-kInf, -kInf, -kInf}};
    for (const auto& c : cases) {
        EXPECT_EQ(FloatExtensions::WrapAngle180(c.in), c.wrapped180) << c.in;
        EXPECT_EQ(FloatExtensions::WrapAngle360(c.in), c.wrapped360) << c.in;
    }
    // For these sizes only the range is checked. A NaN would fail too, since every comparison with
    // it is false.
    for (float big : {std::numeric_limits<float>::max(), 1e30f, -1e30f}) {
        const float w = FloatExtensions::WrapAngle360(big);
        EXPECT_TRUE(w >= 0.0f && w < 360.0f) << big;
        const float b = FloatExtensions::DegreesToBearing(big);
        EXPECT_TRUE(b >= 0.0f && b < 360.0f) << big;
        EXPECT_GE(FloatExtensions::FractionInArc(big, 0.0f, 90.0f), -1.0f) << big;
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(std::isnan(FloatExtensions::WrapAngle180(nan)) && std::isnan(FloatExtensions::WrapAngle360(nan)));
    // A bearing is 90 minus the angle, so negative infinity turns positive before wrapping leaves
    // it alone.
    EXPECT_EQ(FloatExtensions::DegreesToBearing(-kInf), kInf);
    const Vector3 wrapped = Vector3Extensions::WrapAngles360({kTwo33, kInf, -kTwo33});
    EXPECT_TRUE(Vector3Extensions::ExactlyEquals(wrapped, {152.0f, kInf, 208.0f}));
}

// Bearings run the other way round from angles and start a quarter turn off: 90 - 180 = -90 wraps
// to 270, and 90 - (-90) = 180.
TEST(FloatExtensionsTest, Bearings) {
    EXPECT_FLOAT_EQ(FloatExtensions::RadiansToBearing(0.0f), 90.0f);
    // An absolute tolerance, because around zero EXPECT_FLOAT_EQ leaves almost no room for
    // rounding.
    EXPECT_NEAR(FloatExtensions::RadiansToBearing(3.14159265f / 2.0f), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(FloatExtensions::DegreesToBearing(180.0f), 270.0f);
    EXPECT_FLOAT_EQ(FloatExtensions::DegreesToBearing(-90.0f), 180.0f);
    EXPECT_FLOAT_EQ(FloatExtensions::Distance(-1.5f, 2.0f), 3.5f);
}

TEST(FloatExtensionsTest, FractionInArc) {
    struct Case {
        float angle, from, to, expected;
    };
    // The shorter arc between the two bounds is used, whichever is given first: from 350 to 10 it
    // is 20 long, and 355 lies 5 into it, so 5 / 20 = 0.25. The start belongs to the arc and the
    // end does not; an angle outside, or an arc of no length, gives -1.
    for (const Case& c : {Case{355, 350, 10, 0.25f}, {355, 10, 350, 0.25f}, {20, 350, 10, -1}, {45, 0, 90, 0.5f},
                          {90, 0, 90, -1}, {0, 0, 90, 0}, {30, 30, 30, -1}})
        EXPECT_FLOAT_EQ(FloatExtensions::FractionInArc(c.angle, c.from, c.to), c.expected)
            << c.angle << " in " << c.from << ".." << c.to;
}

TEST(FloatExtensionsTest, RoundsToDecimalsHalvesToEven) {
    struct Case {
        float value;
        int decimals;
        float expected;
    };
    // Ties go to the even digit, as 2.5 to 2 and 3.5 to 4. 1.25 is exact in binary and so a true
    // tie. Negative decimals round left of the point: 1250 at -2 is 12.5 hundreds, which becomes
    // 12.
    for (const Case& c : {Case{2.5f, 0, 2}, {3.5f, 0, 4}, {-2.5f, 0, -2}, {-3.5f, 0, -4}, {1.25f, 1, 1.2f},
                          {1.26f, 1, 1.3f}, {1250, -2, 1200}, {-0.4f, 0, 0}})
        EXPECT_FLOAT_EQ(FloatExtensions::RoundToDecimals(c.value, c.decimals), c.expected)
            << c.value << " to " << c.decimals;
}

// A given number of decimals pads with zeros and rounds ties to even, so 2.5 at 0 decimals reads
// 2. Without one, only the digits needed are written.
TEST(FloatExtensionsTest, TextForms) {
    EXPECT_EQ(FloatExtensions::ToText(2.5f, 0), "2");
    EXPECT_EQ(FloatExtensions::ToText(3.5f, 0), "4");
    EXPECT_EQ(FloatExtensions::ToText(1.5f), "1.5");
    EXPECT_EQ(FloatExtensions::ToText(1.0f, 2), "1.00");
    EXPECT_EQ(Vector2Extensions::ToText(Vector2{1.5f, -2}), "(1.5, -2)");
    EXPECT_EQ(Vector3Extensions::ToText(Vector3{1, 2.5f, 3}, 0), "(1, 2, 3)");
    EXPECT_EQ(Vector3Extensions::ToText(Vector3{1, 2, 3}, 1), "(1.0, 2.0, 3.0)");
}

TEST(VectorExtensionsTest, BarycentricCornersAndInsideTest) {
    // With these corners the first coordinate equals p.x and the second p.y, so the expected
    // values can be read straight off the point.
    const Vector3 a{0, 0, 0}, b{0, 1, 0}, c{1, 0, 0};
    const Vector2 atC = Vector3Extensions::Barycentric(c, a, b, c);
    const Vector2 atB = Vector3Extensions::Barycentric(b, a, b, c);
    const Vector2 atA = Vector3Extensions::Barycentric(a, a, b, c);
    EXPECT_FLOAT_EQ(atC.x, 1);
    EXPECT_FLOAT_EQ(atC.y, 0);
    EXPECT_FLOAT_EQ(atB.x, 0);
    EXPECT_FLOAT_EQ(atB.y, 1);
    EXPECT_FLOAT_EQ(atA.x, 0);
    EXPECT_FLOAT_EQ(atA.y, 0);
    // Off the plane, p is projected: (0.25, 0.25, 5) lies over the triangle.
    const Vector2 above = Vector3Extensions::Barycentric({0.25f, 0.25f, 5}, a, b, c);
    EXPECT_FLOAT_EQ(above.x, 0.25f);
    EXPECT_FLOAT_EQ(above.y, 0.25f);
    // All corners coincide, so the division is by zero and the result is not finite.
    const Vector2 degenerate = Vector3Extensions::Barycentric({1, 1, 0}, a, a, a);
    EXPECT_FALSE(std::isfinite(degenerate.x));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The coordinate sum may pass 1 slightly: 0.5 + 0.505 = 1.005 is accepted and 1.02 is not.
    // Below zero there is no such slack, and NaN counts as outside.
    EXPECT_TRUE(Vector2Extensions::IsInsideTriangle({0.5f, 0.505f}));
    EXPECT_FALSE(Vector2Extensions::IsInsideTriangle({0.5f, 0.52f}));
    EXPECT_FALSE(Vector2Extensions::IsInsideTriangle({-0.001f, 0.5f}));
    EXPECT_FALSE(Vector2Extensions::IsInsideTriangle({nan, 0.1f}));
}

TEST(VectorExtensionsTest, ComponentOperationsAndComparisons) {
    EXPECT_TRUE(Vector3Extensions::ExactlyEquals(Vector3Extensions::MultiplyComponents({1, 2, 3}, {2, 3, 4}), {2, 6, 12}));
    EXPECT_FLOAT_EQ(Vector3Extensions::ComponentSum({1, 2, 3}), 6);
    EXPECT_TRUE(Vector3Extensions::ExactlyEquals(Vector3Extensions::Max({1, 5, -3}, {2, 3, -4}), {2, 5, -3}));
    EXPECT_TRUE(Vector3Extensions::ExactlyEquals(Vector3Extensions::WrapAngles180({540, -190, 0}), {180, 170, 0}));
    // The engine's == is approximate; ExactlyEquals is not.
    EXPECT_FALSE(Vector3Extensions::ExactlyEquals({1, 1, 1}, {1, 1, 1.000001f}));
    EXPECT_TRUE(Vector3Extensions::DifferenceWithin({1, 1, 1}, {0.5f, 0.5f, 0.5f}, 0.0f, 1.0f));
    EXPECT_FALSE(Vector3Extensions::DifferenceWithin({1, 1, 1}, {0, 0.5f, 0.5f}, 0.0f, 1.0f));  // strict
    // The limit itself is excluded: a difference equal to the tolerance is not approximately
    // equal.
    EXPECT_FALSE(Vector2Extensions::Approximately({0, 0}, {0.1f, 0}, 0.1f));
    EXPECT_TRUE(Vector2Extensions::IsLessThan({0, 0}, {1, 1}));
    // Each component has to be smaller; x passes here, but y is 1 against 1.
    EXPECT_FALSE(Vector2Extensions::IsLessThan({0, 1}, {1, 1}));
}

// Adds nothing of its own; it brings in the engine set-up for the test that creates a texture.
class RectExtensionsTest : public engine::testing::EngineTest {};

TEST_F(RectExtensionsTest, RelativePositionAndUvRect) {
    const Rect r(10, 10, 100, 50);
    // The rectangle spans 10 to 110 and 10 to 60. y is measured from the far edge, so the point
    // (10, 10) gives (0, 1).
    const Vector2 mid = RectExtensions::RelativePosition(r, {60, 35});
    EXPECT_FLOAT_EQ(mid.x, 0.5f);
    EXPECT_FLOAT_EQ(mid.y, 0.5f);
    const Vector2 corner = RectExtensions::RelativePosition(r, {10, 10});
    EXPECT_FLOAT_EQ(corner.x, 0);
    EXPECT_FLOAT_EQ(corner.y, 1);
    // x = 110 is the right edge, which is already outside; both components become -1 even though y
    // alone would fit.
    const Vector2 outside = RectExtensions::RelativePosition(r, {110, 35});
    EXPECT_FLOAT_EQ(outside.x, -1);
    EXPECT_FLOAT_EQ(outside.y, -1);
    // The positions of the two extra rectangles shift the first by (100, 50), so it spans 100 to
    // 110 and 50 to 60 and holds (105, 55).
    EXPECT_TRUE(RectExtensions::Contains(Rect(0, 0, 10, 10), Rect(100, 0, 0, 0), Rect(0, 50, 0, 0), {105, 55}));

    engine::Texture2D* texture = engine::Texture2D::Create(256, 128);
    const Rect uv = RectExtensions::ToUvRect(Rect(0, 0, 64, 64), texture);
    // Pixels are divided by the texture size and y is flipped: width 64 / 256 = 0.25, height 64 /
    // 128 = 0.5, y = 1 - 64 / 128 = 0.5.
    EXPECT_EQ(uv, Rect(0, 0.5f, 0.25f, 0.5f));
    EXPECT_THROW(RectExtensions::ToUvRect(Rect(0, 0, 1, 1), nullptr), engine::NullReferenceException);

    // Bounds takes a centre and a full size. Extents are half of it, (1, 2, 3), so the largest
    // extent is 3 while the smallest size is 2.
    const engine::Bounds b({0, 0, 0}, {2, 4, 6});
    EXPECT_FLOAT_EQ(RectExtensions::MaxExtent(b), 3);
    EXPECT_FLOAT_EQ(RectExtensions::MinSize(b), 2);
}

class TransformExtensionsTest : public engine::testing::EngineTest {};

TEST_F(TransformExtensionsTest, FindsTheObjectItselfFirstThenDepthFirst) {
    engine::GameObject* root = engine::GameObject::Create("Body");
    // Shares the name of root on purpose, to show that the start object wins over its descendants.
    engine::GameObject* child = engine::GameObject::Create("Body");
    engine::GameObject* arm = engine::GameObject::Create("LeftArm");
    engine::GameObject* hand = engine::GameObject::Create("LeftHand");
    child->transform()->SetParent(root->transform());
    arm->transform()->SetParent(root->transform());
    hand->transform()->SetParent(arm->transform());
    // An inactive object must still be found by the searches below.
    hand->SetActive(false);

    EXPECT_EQ(TransformExtensions::FindDescendant(root->transform(), "Body"), root->transform());
    EXPECT_EQ(TransformExtensions::FindDescendant(root->transform(), "LeftHand"), hand->transform());
    EXPECT_EQ(TransformExtensions::FindDescendant(root->transform(), "Nobody"), nullptr);
    // Both arm and hand contain the text; the parent is visited before its child.
    EXPECT_EQ(TransformExtensions::FindDescendantContaining(root->transform(), std::string_view("Left")), arm->transform());
    EXPECT_EQ(TransformExtensions::FindDescendantContaining(arm->transform(), std::string_view("")), arm->transform());
    // An absent text is an error, unlike a name that is not found, which gives null.
    EXPECT_THROW(TransformExtensions::FindDescendantContaining(arm->transform(), std::nullopt), std::invalid_argument);

    EXPECT_TRUE(TransformExtensions::IsSelfOrDescendantOf(hand->transform(), root->transform()));
    EXPECT_TRUE(TransformExtensions::IsSelfOrDescendantOf(root->transform(), root->transform()));
    EXPECT_FALSE(TransformExtensions::IsSelfOrDescendantOf(root->transform(), hand->transform()));
    EXPECT_THROW(TransformExtensions::FindDescendant(nullptr, "x"), engine::NullReferenceException);

    // With no rotation or scale the conversion only adds the position: (1, 0, 0) + (1, 2, 3) = (2,
    // 2, 3), and the way back subtracts it.
    root->transform()->setPosition({1, 2, 3});
    EXPECT_EQ(TransformExtensions::LocalToWorld(root->transform(), {1, 0, 0}), (Vector3{2, 2, 3}));
    EXPECT_EQ(TransformExtensions::WorldToLocal(root->transform(), {2, 2, 3}), (Vector3{1, 0, 0}));
}

}  // namespace
}  // namespace meshtools
