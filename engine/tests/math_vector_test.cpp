// Vector2, Vector3 and Vector4: approximate equality, normalising, angles, interpolation and
// the engine's text forms.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <type_traits>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/LayerMask.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/SystemRandom.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
namespace {

// The value types are copied around freely (components, records, buffers).
static_assert(std::is_trivially_copyable_v<Vector2> && std::is_trivially_copyable_v<Vector3> &&
              std::is_trivially_copyable_v<Vector4> && std::is_trivially_copyable_v<Quaternion> &&
              std::is_trivially_copyable_v<Matrix4x4> && std::is_trivially_copyable_v<Color> &&
              std::is_trivially_copyable_v<Color32> && std::is_trivially_copyable_v<Rect> &&
              std::is_trivially_copyable_v<RectOffset> && std::is_trivially_copyable_v<Bounds> &&
              std::is_trivially_copyable_v<Ray> && std::is_trivially_copyable_v<Ray2D> &&
              std::is_trivially_copyable_v<Plane> && std::is_trivially_copyable_v<Keyframe> &&
              std::is_trivially_copyable_v<LayerMask> && std::is_trivially_copyable_v<SystemRandom>);
// Evaluated by the compiler, so these constants and operators must stay usable in constant
// expressions. It also fixes the axes: (1, 0, 0) cross (0, 1, 0) is (0, 0, 1), which makes forward
// +z.
static_assert(Vector3::up == Vector3(0, 1, 0) && Vector3::Cross(Vector3::right, Vector3::up) == Vector3::forward);

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    // Vector2 arguments also work, since they convert to Vector3 with z at 0. A Vector4 would
    // convert as well but lose its w, so Vector4 results are compared with EXPECT_EQ instead.
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual.ToString("F6") << " is not " << expected.ToString("F6");
}

TEST(VectorEquality, HoldsBelowASquaredDistanceOf1e10) {
    struct Case {
        float dx;
        bool equal;
    };
    // The rows lie just either side of the bound: 0.99e-5 squared is about 0.98e-10 and still
    // equal, 1.01e-5 squared is about 1.02e-10 and no longer equal. The difference is placed on
    // another component for each type.
    const Case cases[] = {{0.0f, true}, {0.99e-5f, true}, {-0.99e-5f, true}, {1.01e-5f, false}, {1e-3f, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(Vector2(c.dx, 0) == Vector2::zero, c.equal) << c.dx;
        EXPECT_EQ(Vector3(0, c.dx, 0) == Vector3::zero, c.equal) << c.dx;
        EXPECT_EQ(Vector4(0, 0, 0, c.dx) == Vector4::zero, c.equal) << c.dx;
        EXPECT_EQ(Color(0, 0, c.dx, 0) == Color::clear, c.equal) << c.dx;
        // Both sides are bools, so this demands that != gives the opposite of the expected
        // equality.
        EXPECT_NE(Vector3(0, c.dx, 0) != Vector3::zero, c.equal) << c.dx;
    }
    // The bound is on the whole distance, not per component: 0.7e-5 on two axes is ~0.99e-5.
    EXPECT_TRUE(Vector3(0.7e-5f, 0.7e-5f, 0) == Vector3::zero);
    // Each component alone is below the bound, but the squares add up to 3 * 0.36e-10 = 1.08e-10.
    EXPECT_FALSE(Vector3(0.6e-5f, 0.6e-5f, 0.6e-5f) == Vector3::zero);
}

TEST(Vector3Test, AngleIsNinetyWithAZeroVector) {
    struct Case {
        Vector3 from, to;
        float degrees;
    };
    const Case cases[] = {
        {Vector3::zero, Vector3::right, 90.0f},     {Vector3::right, Vector3::zero, 90.0f},
        {Vector3::right, Vector3::up, 90.0f},       {Vector3::right, Vector3::right * 5.0f, 0.0f},
        {Vector3::right, Vector3::left, 180.0f},    {Vector3(1, 1, 0), Vector3::right, 45.0f},
        {Vector3(1e-6f, 0, 0), Vector3::up, 90.0f},  // below the normalising threshold counts as zero
    };
    // The rows for 0 and 180 degrees sit at the ends of the arc cosine, where a cosine rounded
    // past 1 or -1 would give NaN and fail the comparison.
    for (const Case& c : cases) EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.degrees, 1e-4f) << c.from << c.to;
    EXPECT_NEAR(Vector2::Angle(Vector2::zero, Vector2::right), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::Angle(Vector2::right, Vector2(1, 1)), 45.0f, 1e-4f);
}

TEST(Vector3Test, SignedAngleTakesTheSignOfTheTurnAboutTheAxis) {
    // The cross product of forward and right points along up, the given axis, so the turn counts
    // as positive. Swapping the two vectors flips the cross product and with it the sign.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::right, Vector3::forward, Vector3::up), -90.0f, 1e-4f);
    // In two dimensions no axis is passed; a counter-clockwise turn, from +x to +y, is the
    // positive one.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f, 1e-4f);
}

TEST(Vector3Test, NormalizedIsZeroAtOrBelowTheThreshold) {
    EXPECT_TRUE(Near(Vector3(3, 4, 0).normalized(), Vector3(0.6f, 0.8f, 0)));
    // A length of exactly 1e-5 still counts as zero, while 2e-5 is scaled up to a full unit
    // vector. Callers must therefore be ready for a zero result from a short but nonzero vector.
    EXPECT_EQ(Vector3(1e-5f, 0, 0).normalized().x, 0.0f);
    EXPECT_EQ(Vector3(2e-5f, 0, 0).normalized().x, 1.0f);
    EXPECT_EQ(Vector3::zero.normalized().x, 0.0f);
    EXPECT_FALSE(std::isnan(Vector3::zero.normalized().y));
    Vector3 v(0, 0, -7);
    // The member Normalize changes the vector in place, whereas normalized() returns a new one.
    v.Normalize();
    EXPECT_EQ(v.z, -1.0f);
    EXPECT_TRUE(Near(Vector2(0, 5).normalized(), Vector2::up));
    EXPECT_EQ(Vector2::zero.normalized().x, 0.0f);
    EXPECT_EQ(Vector4(0, 0, 0, 3).normalized().w, 1.0f);
    EXPECT_EQ(Vector4(1e-6f, 0, 0, 0).normalized().x, 0.0f);
    EXPECT_FLOAT_EQ(Vector3(1, 2, 2).magnitude(), 3.0f);
    EXPECT_FLOAT_EQ(Vector3(1, 2, 2).sqrMagnitude(), 9.0f);
}

TEST(Vector3Test, ProjectionsReflectionAndClamping) {
    EXPECT_EQ(Vector3::Project(Vector3(1, 2, 3), Vector3::zero).x, 0.0f);
    // The square of 1e-30 underflows to 0 in a float, so a nonzero vector can still have a squared
    // length of zero. Comparing the vector's components with zero would not be enough to avoid the
    // division.
    EXPECT_FALSE(std::isnan(Vector3::Project(Vector3(1, 2, 3), Vector3(1e-30f, 0, 0)).x));
    // The length of the target must cancel out: the dot is 4 and the squared length is 4, so the
    // result is one times (0, 2, 0).
    EXPECT_TRUE(Near(Vector3::Project(Vector3(1, 2, 3), Vector3(0, 2, 0)), Vector3(0, 2, 0)));
    // The normal need not have unit length; a factor of 3 leaves the result unchanged.
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(Vector3(1, 2, 3), Vector3::up * 3.0f), Vector3(1, 0, 3)));
    // The dot with the normal is -1, so twice the normal is added and y goes from -1 to 1.
    EXPECT_TRUE(Near(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up), Vector3(1, 1, 0)));
    // The length is 5, so the vector is halved to fit 2.5. A vector already below the limit, as in
    // the next check, is left as it is.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3(3, 4, 0), 2.5f), Vector3(1.5f, 2, 0)));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3(1, 0, 0), 2.0f), Vector3(1, 0, 0)));
    EXPECT_TRUE(Near(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, 3, 4)), Vector3(2, 6, 12)));
    EXPECT_TRUE(Near(Vector3::Min(Vector3(1, 5, 3), Vector3(2, 4, 3)), Vector3(1, 4, 3)));
    EXPECT_TRUE(Near(Vector3::Max(Vector3(1, 5, 3), Vector3(2, 4, 3)), Vector3(2, 5, 3)));
    EXPECT_FLOAT_EQ(Vector3::Distance(Vector3(1, 1, 1), Vector3(1, 4, 5)), 5.0f);
    EXPECT_TRUE(Near(Vector2::Reflect(Vector2(1, -1), Vector2::up), Vector2(1, 1)));
    EXPECT_EQ(Vector4::Project(Vector4(1, 2, 3, 4), Vector4::zero), Vector4::zero);
    // The target lies along w, so just the fourth component survives. This would fail if w were
    // left out of the dot or the length.
    EXPECT_EQ(Vector4::Project(Vector4(1, 2, 3, 4), Vector4(0, 0, 0, 2)), Vector4(0, 0, 0, 4));
}

TEST(Vector3Test, LerpClampsAndLerpUnclampedDoesNot) {
    const Vector3 a = Vector3::zero, b(10, -10, 4);
    EXPECT_TRUE(Near(Vector3::Lerp(a, b, 0.25f), Vector3(2.5f, -2.5f, 1)));
    // The factor is held to 0..1, so 1.5 ends at b and -0.5 stays at a. The unclamped form below
    // runs on past b, to 1.5 times its value.
    EXPECT_TRUE(Near(Vector3::Lerp(a, b, 1.5f), b));
    EXPECT_TRUE(Near(Vector3::Lerp(a, b, -0.5f), a));
    EXPECT_TRUE(Near(Vector3::LerpUnclamped(a, b, 1.5f), Vector3(15, -15, 6)));
    EXPECT_TRUE(Near(Vector2::Lerp(Vector2::zero, Vector2::one, 2.0f), Vector2::one));
    EXPECT_EQ(Vector4::Lerp(Vector4::zero, Vector4::one, -1.0f), Vector4::zero);
    EXPECT_EQ(Vector4::LerpUnclamped(Vector4::zero, Vector4::one, 2.0f), Vector4::one * 2.0f);
}

TEST(Vector3Test, SlerpTurnsTheDirectionAndInterpolatesTheLength) {
    const float h = std::sqrt(0.5f);
    // Direction and length are interpolated apart: halfway between right and forward is 45
    // degrees, and halfway between 2 and 4 is 3. A straight Lerp would give (1, 0, 2).
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::right * 2.0f, Vector3::forward * 4.0f, 0.5f), Vector3(3 * h, 0, 3 * h)));
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::right, Vector3::up, 2.0f), Vector3::up));
    // Twice the quarter turn from right to up is a half turn, which ends at left.
    EXPECT_TRUE(Near(Vector3::SlerpUnclamped(Vector3::right, Vector3::up, 2.0f), Vector3::left));
    // Opposite directions still turn, through some perpendicular.
    Vector3 half = Vector3::Slerp(Vector3::right, Vector3::left, 0.5f);
    // A straight line between opposite vectors passes through zero at the middle. The length must
    // stay 1 instead, and which perpendicular is taken is left open.
    EXPECT_NEAR(half.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(half, Vector3::right), 0.0f, 1e-5f);
    // A zero end falls back to Lerp.
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::zero, Vector3::right * 2.0f, 0.5f), Vector3::right));
}

TEST(Vector3Test, MoveTowardsAndRotateTowardsStopAtTheTarget) {
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero, Vector3(10, 0, 0), 3), Vector3(3, 0, 0)));
    // The step of 20 is longer than the distance of 10, so the move ends on the target and not
    // beyond it.
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero, Vector3(10, 0, 0), 20), Vector3(10, 0, 0)));
    EXPECT_TRUE(Near(Vector2::MoveTowards(Vector2::zero, Vector2(0, 4), 1), Vector2(0, 1)));
    const float h = std::sqrt(0.5f);
    // The third argument limits the turn in radians and the fourth the change in length. Half of
    // the quarter turn is made, and the length goes from 1 to 1.5.
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::right, Vector3::forward * 2.0f, Mathf::PI / 4, 0.5f),
                     Vector3(h, 0, h) * 1.5f));
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::right, Vector3::forward * 2.0f, Mathf::PI, 5.0f),
                     Vector3::forward * 2.0f));
    // The directions already agree, so just the length moves, from 3 down to 2.5 on its way to 1.
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::right * 3.0f, Vector3::right, 1.0f, 0.5f), Vector3::right * 2.5f));
}

TEST(Vector3Test, SmoothDampSettlesOnTheTargetWithoutOvershoot) {
    Vector3 position = Vector3::zero, velocity = Vector3::zero;
    const Vector3 target(10, 0, -5);
    float previousDistance = Vector3::Distance(position, target);
    for (int i = 0; i < 300; ++i) {
        // The velocity is passed by reference and carries the motion from one call to the next, so
        // a caller has to keep it between frames. 300 steps of 0.02 make 6 seconds, twenty times
        // the smoothing time.
        position = Vector3::SmoothDamp(position, target, velocity, 0.3f, Mathf::Infinity, 0.02f);
        float distance = Vector3::Distance(position, target);
        // The distance may not grow from one step to the next, which rules out passing the target
        // and swinging back.
        ASSERT_LE(distance, previousDistance + 1e-5f) << i;
        previousDistance = distance;
    }
    EXPECT_TRUE(Near(position, target, 1e-3f));
    EXPECT_LT(velocity.magnitude(), 1e-2f);

    // maxSpeed caps the speed: one second at 1 unit per second moves about one unit.
    position = Vector3::zero;
    // The velocity left from the first run has to be cleared as well as the position, or it would
    // feed into the second.
    velocity = Vector3::zero;
    for (int i = 0; i < 50; ++i) position = Vector3::SmoothDamp(position, target, velocity, 0.3f, 1.0f, 0.02f);
    EXPECT_LE(position.magnitude(), 1.05f);
    // The motion starts from rest, so it covers somewhat less than one unit in that second. This
    // bound makes sure that the cap does not stop it altogether.
    EXPECT_GT(position.magnitude(), 0.5f);

    Vector2 p2 = Vector2::zero, v2 = Vector2::zero;
    for (int i = 0; i < 300; ++i) p2 = Vector2::SmoothDamp(p2, Vector2(3, 4), v2, 0.2f, Mathf::Infinity, 0.02f);
    EXPECT_NEAR(p2.x, 3.0f, 1e-3f);
    EXPECT_NEAR(p2.y, 4.0f, 1e-3f);
}

TEST(Vector3Test, OrthoNormalizeBuildsAnOrthonormalBasis) {
    Vector3 n(0, 2, 0), t(1, 1, 0);
    // Both vectors are changed in place. The first keeps its direction and gets unit length; the
    // second loses its part along the first, so (1, 1, 0) becomes (1, 0, 0).
    Vector3::OrthoNormalize(n, t);
    EXPECT_TRUE(Near(n, Vector3::up));
    EXPECT_TRUE(Near(t, Vector3::right));

    Vector3 b(1, 1, 1);
    n = Vector3::up;
    t = Vector3(1, 1, 0);
    // The third vector loses its parts along both others: (1, 1, 1) without y and x leaves (0, 0,
    // 1). The order of the arguments thus decides which directions are kept.
    Vector3::OrthoNormalize(n, t, b);
    EXPECT_TRUE(Near(b, Vector3::forward));

    // Degenerate input still gives unit, orthogonal vectors.
    n = Vector3(0, 3, 0);
    t = Vector3(0, -1, 0);
    // The tangent is opposite to the normal, so nothing is left once that part is removed, and
    // some other perpendicular has to be supplied.
    Vector3::OrthoNormalize(n, t);
    EXPECT_NEAR(t.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(n, t), 0.0f, 1e-5f);
    n = Vector3::zero;
    t = Vector3::forward;
    Vector3::OrthoNormalize(n, t);
    // A zero normal is replaced by right. Forward is already perpendicular to that, so the tangent
    // stays as it was.
    EXPECT_TRUE(Near(n, Vector3::right));
    EXPECT_TRUE(Near(t, Vector3::forward));
}

TEST(VectorConversions, DropOrZeroTheMissingComponents) {
    // The conversions in this test are written without a cast, so they fail to compile if a
    // constructor or conversion operator becomes explicit.
    Vector3 fromV2 = Vector2(1, 2);
    EXPECT_TRUE(Near(fromV2, Vector3(1, 2, 0)));
    Vector2 fromV3 = Vector3(1, 2, 3);
    EXPECT_EQ(fromV3.x, 1.0f);
    EXPECT_EQ(fromV3.y, 2.0f);
    Vector4 fromV3w = Vector3(1, 2, 3);
    EXPECT_EQ(fromV3w.w, 0.0f);
    EXPECT_EQ(fromV3w.z, 3.0f);
    Vector3 fromV4 = Vector4(1, 2, 3, 4);
    // The fourth component is dropped and not divided by; a perspective divide by 4 would give
    // (0.25, 0.5, 0.75).
    EXPECT_TRUE(Near(fromV4, Vector3(1, 2, 3)));
    Vector2 fromV4xy = Vector4(1, 2, 3, 4);
    EXPECT_EQ(fromV4xy.y, 2.0f);
    Vector4 fromV2w = Vector2(5, 6);
    EXPECT_EQ(fromV2w, Vector4(5, 6, 0, 0));
    // The components map in order, x to r up to w to a.
    Color fromV4c = Vector4(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(fromV4c.a, 0.4f);
}

TEST(VectorArithmetic, OperatorsAndIndexers) {
    Vector3 v(1, 2, 3);
    EXPECT_TRUE(Near(v + Vector3::one, Vector3(2, 3, 4)));
    EXPECT_TRUE(Near(v - Vector3::one, Vector3(0, 1, 2)));
    EXPECT_TRUE(Near(-v, Vector3(-1, -2, -3)));
    EXPECT_TRUE(Near(2.0f * v, v * 2.0f));
    EXPECT_TRUE(Near(v / 2.0f, Vector3(0.5f, 1, 1.5f)));
    // The product of two Vector2 values works component by component and is not a dot product.
    EXPECT_TRUE(Near(Vector2(1, 2) * Vector2(3, 4), Vector2(3, 8)));
    EXPECT_EQ(v[2], 3.0f);
    // The indexer returns a reference, so a write through it reaches the named member.
    v[1] = 7.0f;
    EXPECT_EQ(v.y, 7.0f);
    EXPECT_THROW(v[3], std::out_of_range);
    EXPECT_THROW(Vector2()[2], std::out_of_range);
    EXPECT_THROW(Vector4()[-1], std::out_of_range);
    v.Set(4, 5, 6);
    // The member Scale multiplies in place: (4, 5, 6) becomes (8, 10, 3). The static Scale leaves
    // its arguments alone and returns the product.
    v.Scale(Vector3(2, 2, 0.5f));
    EXPECT_TRUE(Near(v, Vector3(8, 10, 3)));
}

TEST(VectorText, OneDecimalRoundedLikeTheClassLibrary) {
    EXPECT_EQ(Vector3(1, 2, 3).ToString(), "(1.0, 2.0, 3.0)");
    EXPECT_EQ(Vector2(1, 2).ToString(), "(1.0, 2.0)");
    EXPECT_EQ(Vector4(1, 2, 3, 4).ToString(), "(1.0, 2.0, 3.0, 4.0)");
    // Seven significant digits, then halves away from zero: 0.25 -> 0.3, 0.125 -> 0.13.
    EXPECT_EQ(Vector3(0.25f, -0.25f, 1234.56f).ToString(), "(0.3, -0.3, 1234.6)");
    // The float nearest 9.995 is slightly below it, about 9.9949999. Cutting to seven digits first
    // restores 9.995000, which then rounds up to 10.00; rounding the raw value would give 9.99.
    EXPECT_EQ(Vector3(0.125f, 9.995f, 0).ToString("F2"), "(0.13, 10.00, 0.00)");
    // A value that rounds to zero loses its minus sign, and a large one is written out in full
    // without an exponent.
    EXPECT_EQ(Vector3(-0.01f, -0.0f, 1e10f).ToString(), "(0.0, 0.0, 10000000000.0)");
    EXPECT_EQ(Vector3(1.5f, 0, -2).ToString("F3"), "(1.500, 0.000, -2.000)");
    EXPECT_EQ(Vector3(2.7f, 0, 0).ToString("F0"), "(3, 0, 0)");
    const float inf = std::numeric_limits<float>::infinity();
    // Values that are not finite are spelled as words, whatever the number of decimals.
    EXPECT_EQ(Vector3(inf, -inf, std::nanf("")).ToString(), "(Infinity, -Infinity, NaN)");
    EXPECT_THROW(Vector3::zero.ToString("X"), std::invalid_argument);
    std::ostringstream os;
    // Streaming uses the same form as ToString() without a format, which is also what the failure
    // messages of these tests print.
    os << Vector3::up;
    EXPECT_EQ(os.str(), "(0.0, 1.0, 0.0)");
}

}  // namespace
}  // namespace engine
