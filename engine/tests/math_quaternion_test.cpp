// Quaternion: the engine's Euler order (Z, then X, then Y), look and from-to rotations,
// interpolation and the dot-product equality.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
namespace {

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    // Each component is compared on its own with an absolute tolerance. A NaN component makes its
    // comparison false, so a NaN result fails here.
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual.ToString("F6") << " is not " << expected.ToString("F6");
}

// Same rotation: q and -q both count.
::testing::AssertionResult SameRotation(Quaternion a, Quaternion b, float tolerance = 1e-5f) {
    // For unit quaternions the dot is the cosine of half the angle between the rotations. A
    // tolerance of 1e-5 on it lets through about half a degree: the arc cosine of 0.99999 is 0.256
    // degrees, doubled 0.51. Both inputs must have unit length; a zero quaternion has a dot of 0
    // and fails.
    if (std::fabs(std::fabs(Quaternion::Dot(a, b)) - 1.0f) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.ToString("F6") << " is not " << b.ToString("F6");
}

TEST(QuaternionTest, DefaultIsZeroAndIdentityIsExplicit) {
    Quaternion q;
    EXPECT_EQ(q.x, 0.0f);
    EXPECT_EQ(q.w, 0.0f);
    EXPECT_EQ(Quaternion::identity.w, 1.0f);
    // The zero quaternion equals nothing, itself included, and leaves vectors alone.
    EXPECT_FALSE(q == Quaternion::identity);
    // The dot of the zero quaternion with itself is 0, far from the value near 1 that equality
    // asks for.
    EXPECT_FALSE(q == q);
    EXPECT_TRUE(Near(q * Vector3(1, 2, 3), Vector3(1, 2, 3)));
    EXPECT_EQ(Quaternion::identity.ToString(), "(0.0, 0.0, 0.0, 1.0)");
}

TEST(QuaternionTest, EulerTurnsAboutEachAxisInTheEngineSense) {
    struct Case {
        Vector3 euler, in, out;
    };
    // Positive pitch tips forward down, positive yaw turns forward to the right, and positive roll
    // lifts right towards up. A flipped sign on one axis fails that axis's rows.
    const Case cases[] = {
        {{90, 0, 0}, Vector3::forward, Vector3::down},  {{-90, 0, 0}, Vector3::forward, Vector3::up},
        {{0, 90, 0}, Vector3::forward, Vector3::right}, {{0, 90, 0}, Vector3::right, Vector3::back},
        {{0, 0, 90}, Vector3::right, Vector3::up},      {{0, 0, 90}, Vector3::up, Vector3::left},
    };
    for (const Case& c : cases) EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.in, c.out)) << c.euler;
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    const Quaternion q = Quaternion::Euler(30, 40, 50);
    // In a product the right-hand factor acts first, so the roll of 50 stands last and the yaw of
    // 40 first.
    const Quaternion composed = Quaternion::Euler(0, 40, 0) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 0, 50);
    EXPECT_TRUE(SameRotation(q, composed));
    const Vector3 v(1, 2, 3);
    // The same three turns applied to a vector one at a time, which ties quaternion products to
    // vector rotation: (a * b) * v must equal a * (b * v). The tolerance is wider because the
    // rounding of three rotations adds up on a vector about 3.7 long.
    const Vector3 stepwise =
        Quaternion::Euler(0, 40, 0) * (Quaternion::Euler(30, 0, 0) * (Quaternion::Euler(0, 0, 50) * v));
    EXPECT_TRUE(Near(q * v, stepwise, 1e-4f));
    // Euler(90, 90, 0): pitch down first, then yaw; forward ends pointing down still.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 90, 0) * Vector3::forward, Vector3::down));
    // The pitch takes up to forward and the yaw takes that to right. With yaw first, up would stay
    // put and the pitch would leave it at forward.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 90, 0) * Vector3::up, Vector3::right));
}

TEST(QuaternionTest, EulerAnglesRoundTripIntoZeroTo360) {
    struct Case {
        Vector3 in, out;
    };
    // Angles are compared as plain numbers, so -10 has to come back as 350 and a yaw of 720 as 0.
    // A result of 360 would not pass for 0. The 270 row is a pitch straight up, where yaw and roll
    // share one axis.
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},   {{80, 200, 300}, {80, 200, 300}}, {{-10, -20, -30}, {350, 340, 330}},
        {{0, 0, 0}, {0, 0, 0}},         {{0, 359.5f, 0}, {0, 359.5f, 0}}, {{89, 10, 20}, {89, 10, 20}},
        {{-45, 720, 45}, {315, 0, 45}}, {{270, 0, 0}, {270, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Quaternion::Euler(c.in).eulerAngles(), c.out, 2e-3f)) << c.in;
    }
    // Pitches past 90 come back as the equivalent rotation with the pitch folded.
    Quaternion q = Quaternion::Euler(100, 10, 20);
    Vector3 e = q.eulerAngles();
    // The pitch folds to 180 - 100 = 80, and yaw and roll each gain 180: 10 becomes 190 and 20
    // becomes 200.
    EXPECT_TRUE(Near(e, Vector3(80, 190, 200), 2e-3f));
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q));
    // Looking straight up or down: only yaw minus roll is defined, and it lands in yaw.
    q = Quaternion::Euler(90, 30, 20);
    // With yaw 30 and roll 20 at this pitch, (90, 10, 0) describes the same rotation. Hence the
    // checks cover the pitch and the rebuilt rotation, not yaw and roll one by one.
    e = q.eulerAngles();
    EXPECT_NEAR(e.x, 90.0f, 1e-2f);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 1e-4f));
    // Whole turns must drop out: -725 is the same yaw as 355, and 10000 the same as 280. The lower
    // bound lies slightly under zero, so a tiny negative yaw may come back as it is, while 360
    // itself is refused.
    for (float a : {-725.0f, -0.001f, 0.0f, 359.999f, 1e4f}) {
        Vector3 wrapped = Quaternion::Euler(0, a, 0).eulerAngles();
        EXPECT_GE(wrapped.y, -0.0058f) << a;
        EXPECT_LT(wrapped.y, 360.0f) << a;
    }
    // q still holds the straight-down rotation, so this also shows that the setter replaces the
    // old value instead of adding to it.
    q.setEulerAngles(Vector3(0, 90, 0));
    EXPECT_TRUE(Near(q * Vector3::forward, Vector3::right));
}

TEST(QuaternionTest, LookRotationPointsForwardAndKeepsUpInPlane) {
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward), Quaternion::identity));
    // The length of 5 must not matter; the direction alone sets the rotation.
    Quaternion q = Quaternion::LookRotation(Vector3(5, 0, 0));
    EXPECT_TRUE(Near(q * Vector3::forward, Vector3::right));
    EXPECT_TRUE(Near(q * Vector3::up, Vector3::up));
    // Forward is unchanged and the up hint is already perpendicular to it, so the result is a pure
    // roll that meets the hint exactly.
    q = Quaternion::LookRotation(Vector3::forward, Vector3::right);
    EXPECT_TRUE(Near(q * Vector3::up, Vector3::right));
    q = Quaternion::LookRotation(Vector3(1, 1, 0), Vector3::up);
    // The up hint is not perpendicular to this forward, so forward wins and up can be met just in
    // part. The expected vector is normalised because a rotation keeps the unit length of
    // Vector3::forward.
    EXPECT_TRUE(Near(q * Vector3::forward, Vector3(1, 1, 0).normalized()));
    EXPECT_NEAR(Vector3::Dot(q * Vector3::right, Vector3::up), 0.0f, 1e-5f);  // no roll
    // Degenerate: zero forward gives identity and says so; up along forward still points forward.
    LogCapture log;
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero) == Quaternion::identity);
    EXPECT_TRUE(log.contains(LogType::Log, "Look rotation viewing vector is zero"));
    EXPECT_EQ(log.count(), 1);
    // Forward lies along the up hint here, so their cross product is zero and gives no right axis.
    // The roll is left open: the checks ask just where forward ends up.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up));
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::down * 2.0f) * Vector3::forward, Vector3::down));
}

TEST(QuaternionTest, FromToRotationTakesOneDirectionOntoTheOther) {
    EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::right, Vector3::up) * Vector3::right, Vector3::up));
    // Opposite directions have a zero cross product and many possible half-turn axes, so the test
    // checks where the vector lands and not which axis was used.
    EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::up, Vector3::down) * Vector3::up, Vector3::down));
    // (2, 4, 6) is twice (1, 2, 3): the lengths differ but the direction does not, so there is
    // nothing to turn.
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3(1, 2, 3), Vector3(2, 4, 6)), Quaternion::identity));
    const Vector3 from(1, 2, 3), to(-3, 1, 0.5f);
    Quaternion q = Quaternion::FromToRotation(from, to);
    EXPECT_TRUE(Near(q * from.normalized(), to.normalized()));
    // The turn must be the shortest one, about 87.6 degrees for this pair. A rotation with an
    // extra twist about the target direction would pass the check above and fail this one.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), Vector3::Angle(from, to), 1e-3f);
    EXPECT_TRUE(Quaternion::FromToRotation(Vector3::zero, Vector3::up) == Quaternion::identity);
    q.SetFromToRotation(Vector3::forward, Vector3::left);
    EXPECT_TRUE(Near(q * Vector3::forward, Vector3::left));
}

TEST(QuaternionTest, AngleAxisAndBack) {
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::up) * Vector3::forward, Vector3::right));
    EXPECT_TRUE(Quaternion::AngleAxis(90, Vector3::zero) == Quaternion::identity);
    float angle = 0;
    Vector3 axis;
    // The axis goes in with a length of about 3.74 and has to come back with unit length.
    Quaternion::AngleAxis(73, Vector3(1, 2, 3)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 73.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3(1, 2, 3).normalized()));
    Quaternion::identity.ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_TRUE(Near(axis, Vector3::right));
    // A w of -1 means a half angle of 180 degrees. The vector part is zero, so dividing by its
    // length to get the axis would give NaN.
    Quaternion(0, 0, 0, -1).ToAngleAxis(angle, axis);  // -identity: a full turn, axis still defined
    EXPECT_NEAR(angle, 360.0f, 1e-3f);
    EXPECT_FALSE(std::isnan(axis.x));
}

TEST(QuaternionTest, InverseUndoesAndEqualityUsesTheDot) {
    const Quaternion q = Quaternion::Euler(12, 34, 56);
    EXPECT_TRUE(Quaternion::Inverse(q) * q == Quaternion::identity);
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), Vector3(1, 2, 3), 1e-4f));
    // A roll difference of 0.01 degrees changes the dot by about 4e-9, which is lost in a float.
    // One whole degree, as in the next check, changes it by about 4e-5 and must be noticed.
    EXPECT_TRUE(q == Quaternion::Euler(12, 34, 56.01f));
    EXPECT_FALSE(q == Quaternion::Euler(12, 34, 57));
    EXPECT_FALSE(q == Quaternion(-q.x, -q.y, -q.z, -q.w));                               // same rotation, opposite sign
    // One float step below 1 in the dot already reads as about 0.04 degrees, which the tolerance
    // of 0.05 covers.
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion(-q.x, -q.y, -q.z, -q.w)), 0.0f, 0.05f);  // float acos near 1
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    EXPECT_EQ(Quaternion::Angle(q, q), 0.0f);
}

TEST(QuaternionTest, LerpAndSlerpClampAndTakeTheShortArc) {
    const Quaternion a = Quaternion::identity, b = Quaternion::Euler(0, 90, 0);
    // The same rotation as b with the opposite sign, so its dot with a is negative. Without a sign
    // flip, halfway from a to negB would be a yaw of -135 instead of 45.
    const Quaternion negB(-b.x, -b.y, -b.z, -b.w);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
    Quaternion mid = Quaternion::Lerp(a, b, 0.5f);
    // The plain average of the two has a length of about 0.92, so Lerp has to normalise its
    // result.
    EXPECT_NEAR(std::sqrt(Quaternion::Dot(mid, mid)), 1.0f, 1e-6f);
    EXPECT_TRUE(SameRotation(mid, Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, -1.0f), a));
    EXPECT_TRUE(SameRotation(Quaternion::LerpUnclamped(a, b, 1.0f), b));
    // Close rotations take the linear path; still unit length.
    Quaternion close = Quaternion::Slerp(a, Quaternion::Euler(0, 1, 0), 0.5f);
    EXPECT_TRUE(SameRotation(close, Quaternion::Euler(0, 0.5f, 0)));
}

TEST(QuaternionTest, RotateTowardsStepsByAtMostTheGivenDegrees) {
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    // The full turn is 90 degrees, so a step of 30 covers a third of it.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity, b, 30), Quaternion::Euler(0, 30, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity, b, 200), b));
    // Start and target coincide, so the angle between them is zero and a step fraction cannot be
    // found by dividing by it.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(b, b, 5), b));
}

TEST(QuaternionTest, NormalizeAndIndexer) {
    EXPECT_TRUE(Quaternion::Normalize(Quaternion(0, 0, 0, 2)) == Quaternion::identity);
    EXPECT_TRUE(Quaternion::Normalize(Quaternion()) == Quaternion::identity);
    // The length is 5, so normalising gives 3 / 5 = 0.6 and 4 / 5 = 0.8. Index 3 is w.
    Quaternion q(0, 3, 0, 4);
    q.Normalize();
    EXPECT_FLOAT_EQ(q.y, 0.6f);
    EXPECT_FLOAT_EQ(q[3], 0.8f);
    q[0] = 1.0f;
    EXPECT_EQ(q.x, 1.0f);
    EXPECT_THROW(q[4], std::out_of_range);
}

}  // namespace
}  // namespace engine
