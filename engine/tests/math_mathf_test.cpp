// Mathf: banker's rounding, angle helpers, interpolation, damping, noise and colour curves.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <span>
#include <stdexcept>
#include <type_traits>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

TEST(MathfRounding, HalvesGoToTheEvenNeighbour) {
    struct Case {
        float in, out;
    };
    // 0.49999997 is the largest float below one half. Adding 0.5 to it rounds up to 1.0 in single
    // precision, so rounding by floor(x + 0.5) would give 1 here instead of 0. For -0.4 a result
    // of -0 also passes, since it compares equal to 0.
    const Case cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {-3.5f, -4},  {0.5f, 0},       {1.5f, 2},
                          {2.4f, 2}, {2.6f, 3}, {-0.4f, 0},  {99.5f, 100}, {0.49999997f, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
        EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out)) << c.in;
    }
    // Floor goes towards negative infinity and not towards zero, so -0.5 gives -1 while the
    // ceiling gives 0.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(2.1f), 3);
    EXPECT_EQ(Mathf::Floor(-1.5f), -2.0f);
    EXPECT_EQ(Mathf::Ceil(1.2f), 2.0f);
}

TEST(MathfRounding, IntResultsSaturateAndNaNGivesZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Casting a float that does not fit in an int is undefined behaviour in C++, so the value has
    // to be limited before the cast.
    EXPECT_EQ(Mathf::RoundToInt(1e10f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::RoundToInt(-1e10f), std::numeric_limits<int>::min());
    EXPECT_EQ(Mathf::FloorToInt(Mathf::Infinity), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::CeilToInt(Mathf::NegativeInfinity), std::numeric_limits<int>::min());
    EXPECT_EQ(Mathf::RoundToInt(nan), 0);
    EXPECT_EQ(Mathf::FloorToInt(nan), 0);
    // The float form can carry NaN and passes it on; the int forms have no such value and give 0.
    EXPECT_TRUE(std::isnan(Mathf::Round(nan)));
}

TEST(MathfAngles, DeltaAngleIsTheShortestSignedDifference) {
    struct Case {
        float current, target, delta;
    };
    // Results lie above -180 and go up to 180 inclusive, so half a turn comes out positive in
    // either direction: 0 to -180 gives 180, while 0 to 181 gives -179. Full turns drop out, as
    // with 720 to 10.
    const Case cases[] = {{359, 1, 2},    {1, 359, -2},  {0, 180, 180}, {0, 181, -179},
                          {0, -180, 180}, {720, 10, 10}, {10, 10, 0},   {-90, 90, 180}};
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f) << c.current << " -> " << c.target;
    }
    // LerpAngle goes the short way and does not wrap its result.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    // The short way from 10 to 350 is -20, so halfway is 10 - 10 = 0.
    EXPECT_NEAR(Mathf::LerpAngle(10, 350, 0.5f), 0.0f, 1e-4f);
    // The factor 2 is clamped to 1, and the full step of -20 ends at -10, the same direction as
    // 350.
    EXPECT_NEAR(Mathf::LerpAngle(10, 350, 2.0f), -10.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
    // The step of 30 is more than the 20 degrees left, so the target comes back exactly as passed,
    // 10 and not 370.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 30), 10.0f, 1e-4f);
}

TEST(MathfWrapping, RepeatPingPongAndInverseLerp) {
    // Negative input wraps up into the range, -1 + 5 = 4, where std::fmod would give -1.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 5), 4);
    EXPECT_FLOAT_EQ(Mathf::Repeat(7, 5), 2);
    // The length itself wraps to 0, so Repeat covers a half-open range; PingPong below does reach
    // its length.
    EXPECT_FLOAT_EQ(Mathf::Repeat(5, 5), 0);
    // The period is twice the length: 3 is 1 past the turn at 2, so it comes back to 1, and 5 is 1
    // into the next period.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
    EXPECT_FLOAT_EQ(Mathf::PingPong(5, 2), 1);
    EXPECT_FLOAT_EQ(Mathf::PingPong(2, 2), 2);
    EXPECT_FLOAT_EQ(Mathf::PingPong(-1, 2), 1);
    // The range may run downwards: (78.75 - 90) / (67.5 - 90) = -11.25 / -22.5 = 0.5.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(90, 67.5f, 78.75f), 0.5f);
    // Equal ends give 0 instead of a division by zero.
    EXPECT_EQ(Mathf::InverseLerp(1, 1, 5), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(0, 10, 20), 1.0f);
    EXPECT_EQ(Mathf::InverseLerp(0, 10, -20), 0.0f);
}

TEST(MathfInterpolation, LerpClampsSmoothStepIsCubic) {
    EXPECT_EQ(Mathf::Lerp(0, 10, 2), 10.0f);
    EXPECT_EQ(Mathf::Lerp(0, 10, -1), 0.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 2), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    // The curve is 3t^2 - 2t^3: at 0.25 this is 0.1875 - 0.03125 = 0.15625, times 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(2, 4, 3.0f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(2, 4, -3.0f), 2.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    // A step longer than the distance left lands on the target instead of passing it.
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 30), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
}

TEST(MathfComparison, ApproximatelyClampSignAndLists) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    // The tolerance grows with the values compared: a gap of 1e-5 is too much near 1, while 0.5 is
    // accepted near a million.
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // Around zero the tolerance shrinks to a few of the smallest denormals, so even 1e-40 counts
    // as different.
    EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-45f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-40f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));

    // NaN fails both range comparisons and comes through unchanged, so clamping does not hide it.
    EXPECT_TRUE(std::isnan(Mathf::Clamp01(std::numeric_limits<float>::quiet_NaN())));
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-5.5f, -1.0f, 1.0f), -1.0f);
    EXPECT_EQ(Mathf::Clamp(0.5f, 0, 1), 0.5f);  // int bounds on a float value stay a float clamp
    // The return type is checked at compile time, because a result cut to int could still compare
    // equal for whole values.
    static_assert(std::is_same_v<decltype(Mathf::Clamp(0.5f, 0, 1)), float>);
    static_assert(std::is_same_v<decltype(Mathf::Max(0, 2.5f)), float>);
    static_assert(std::is_same_v<decltype(Mathf::Max(1, 2)), int>);
    EXPECT_EQ(Mathf::Max(0, 2.5f), 2.5f);
    EXPECT_EQ(Mathf::Min(3, -1), -1);

    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Sign has no zero result, and negative zero counts as positive because it is not less than 0.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);

    EXPECT_EQ(Mathf::Max({1.0f, 5.0f, 3.0f}), 5.0f);
    EXPECT_EQ(Mathf::Min({4, -2, 9}), -2);
    // Empty lists give 0 rather than reading a first element that does not exist.
    EXPECT_EQ(Mathf::Max(std::span<const float>{}), 0.0f);
    EXPECT_EQ(Mathf::Min(std::span<const int>{}), 0);

    EXPECT_EQ(Mathf::Abs(-3), 3);
    EXPECT_EQ(Mathf::Abs(-0.0f), 0.0f);
    // The lowest int has no positive counterpart in 32 bits, so negating it would overflow; the
    // int form throws instead.
    EXPECT_THROW(Mathf::Abs(std::numeric_limits<int>::min()), std::overflow_error);
}

TEST(MathfConstants, SinglePrecisionValues) {
    EXPECT_EQ(Mathf::Epsilon, 1.401298e-45f);
    EXPECT_EQ(Mathf::PI, 3.14159274f);
    EXPECT_FLOAT_EQ(Mathf::Deg2Rad, 0.0174532924f);
    EXPECT_FLOAT_EQ(Mathf::Rad2Deg, 57.29578f);
    // The second argument is the base: 2 to the power 3 is 8.
    EXPECT_FLOAT_EQ(Mathf::Log(8, 2), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::Log10(1000), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::Pow(2, 10), 1024.0f);
    EXPECT_FLOAT_EQ(Mathf::Atan2(1, 1) * Mathf::Rad2Deg, 45.0f);
    EXPECT_FLOAT_EQ(Mathf::Sqrt(2.25f), 1.5f);
}

TEST(MathfPowers, PowersOfTwo) {
    struct Case {
        int value, next, closest;
        bool power;
    };
    // 5 is 1 away from 4 and 3 away from 8, so it goes down; 6 is equally far from both, and the
    // tie goes up.
    const Case cases[] = {{1, 1, 1, true},  {3, 4, 4, false}, {5, 8, 4, false},
                          {6, 8, 8, false}, {8, 8, 8, true},  {1000, 1024, 1024, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest) << c.value;
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.power) << c.value;
    }
    // The next power would be 2^31, which does not fit in an int, so the result is 0. The closest
    // one falls back to 2^30, the largest that fits.
    EXPECT_EQ(Mathf::NextPowerOfTwo(std::numeric_limits<int>::max()), 0);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(std::numeric_limits<int>::max()), 1 << 30);
    EXPECT_EQ(Mathf::NextPowerOfTwo(-5), 0);
}

TEST(MathfSmoothDamp, ReachesTheTargetAndStaysFinite) {
    float position = 0.0f, velocity = 0.0f;
    for (int i = 0; i < 300; ++i) {
        // The velocity is passed by reference and carries the motion from one step to the next, so
        // each moving value needs its own variable. The loop covers 300 * 0.02 = 6 seconds, twenty
        // times the smoothing time.
        position = Mathf::SmoothDamp(position, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.02f);
        // ASSERT stops at the first overshoot, and the printed step shows when it began.
        ASSERT_LE(position, 10.0f) << i;
    }
    EXPECT_NEAR(position, 10.0f, 1e-3f);

    // A paused frame (deltaTime 0) at the target must not turn the velocity into NaN, or every
    // later frame would be NaN too.
    position = 10.0f;
    velocity = 0.0f;
    position = Mathf::SmoothDamp(position, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.0f);
    EXPECT_FALSE(std::isnan(velocity));
    // Moving the target to 12 shows that the velocity left by the paused frame can still drive the
    // motion.
    position = Mathf::SmoothDamp(position, 12.0f, velocity, 0.3f, Mathf::Infinity, 0.02f);
    EXPECT_FALSE(std::isnan(position));
    EXPECT_GT(position, 10.0f);

    // The angle form moves across 360 rather than the long way round.
    float angle = 350.0f, angularVelocity = 0.0f;
    for (int i = 0; i < 300; ++i) {
        angle = Mathf::SmoothDampAngle(angle, 10.0f, angularVelocity, 0.2f, Mathf::Infinity, 0.02f);
    }
    // The result is not wrapped: the target 10 is taken as 350 + 20 = 370, the equivalent angle
    // nearest the start.
    EXPECT_NEAR(angle, 370.0f, 1e-2f);
}

TEST(MathfNoise, PerlinNoiseStaysInRangeAndIsHalfOnTheLattice) {
    // Gradient noise is 0 at whole coordinates, since the offset to the lattice point is zero, and
    // mapping it to 0..1 turns that into exactly 0.5.
    EXPECT_EQ(Mathf::PerlinNoise(0, 0), 0.5f);
    EXPECT_EQ(Mathf::PerlinNoise(3, 7), 0.5f);
    EXPECT_EQ(Mathf::PerlinNoise(-2, 5), 0.5f);
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 200; ++j) {
            // The steps are fractions of a cell, so the samples fall at many places inside the
            // cells, and the starts at -17 and -13 cover negative coordinates too.
            float x = i * 0.173f - 17.0f, y = j * 0.131f - 13.0f;
            float n = Mathf::PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            lo = std::fmin(lo, n);
            hi = std::fmax(hi, n);
            // Continuous: a tiny step changes little.
            ASSERT_NEAR(Mathf::PerlinNoise(x + 1e-3f, y), n, 0.01f);
        }
    }
    // Without these two checks a function that returned 0.5 everywhere would pass the test.
    EXPECT_LT(lo, 0.25f);
    EXPECT_GT(hi, 0.75f);
    EXPECT_EQ(Mathf::PerlinNoise(1e30f, -1e30f), 0.5f);  // huge inputs land on the lattice, no UB
}

TEST(MathfColorSpace, GammaAndLinearAreInverse) {
    EXPECT_NEAR(Mathf::GammaToLinearSpace(0.5f), 0.214041f, 1e-5f);
    EXPECT_NEAR(Mathf::LinearToGammaSpace(0.214041f), 0.5f, 1e-4f);
    // Near black the curve is a straight line, value / 12.92, and not a power.
    EXPECT_FLOAT_EQ(Mathf::GammaToLinearSpace(0.02f), 0.02f / 12.92f);
    EXPECT_EQ(Mathf::LinearToGammaSpace(0.0f), 0.0f);
    EXPECT_NEAR(Mathf::GammaToLinearSpace(1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(Mathf::LinearToGammaSpace(1.0f), 1.0f, 1e-4f);
    // Above 1 a plain power of 2.2 applies: about 4.59, where carrying on the curve used below 1
    // would give about 4.95.
    EXPECT_NEAR(Mathf::GammaToLinearSpace(2.0f), std::pow(2.0f, 2.2f), 1e-4f);
}

}  // namespace
}  // namespace engine
