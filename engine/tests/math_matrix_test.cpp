// Matrix4x4: layout and element access, translate-rotate-scale and its inverse, projections.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"

namespace engine {
namespace {

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    // The default tolerance is 1e-4, since most vectors compared here have been through several
    // matrix products. NaN makes a comparison false and so fails.
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual.ToString("F6") << " is not " << expected.ToString("F6");
}

::testing::AssertionResult NearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tolerance = 1e-5f) {
    // The flat index runs down the columns, so a reported element i is row i % 4, column i / 4.
    for (int i = 0; i < 16; ++i) {
        if (std::fabs(a[i] - b[i]) > tolerance) {
            return ::testing::AssertionFailure() << "element " << i << "\n"
                                                 << a.ToString() << "is not\n"
                                                 << b.ToString();
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(Matrix4x4Test, ElementsAreRowColumnNamedAndStoredByColumn) {
    Matrix4x4 m;
    // A default matrix is all zeros, not the identity, so it must be filled before it can
    // transform anything.
    EXPECT_TRUE(NearMatrix(m, Matrix4x4::zero));
    // The name gives the row, then the column, and the flat index is row + 4 * column: m10 is at
    // 1, m01 at 4 and m32 at 3 + 8 = 11. The two off-diagonal values differ, so a swapped layout
    // would fail.
    m.m10 = 5.0f;
    m.m01 = 7.0f;
    m.m32 = 9.0f;
    EXPECT_EQ(m(1, 0), 5.0f);
    EXPECT_EQ(m[1], 5.0f);
    EXPECT_EQ(m(0, 1), 7.0f);
    EXPECT_EQ(m[4], 7.0f);
    EXPECT_EQ(m[11], 9.0f);
    // The call operator returns a reference, so writing through it changes the named element as
    // well.
    m(2, 3) = 4.0f;
    EXPECT_EQ(m.m23, 4.0f);
    EXPECT_EQ(m.GetColumn(3).z, 4.0f);
    EXPECT_EQ(m.GetRow(2).w, 4.0f);
    m.SetRow(0, Vector4(1, 2, 3, 4));
    EXPECT_EQ(m.m03, 4.0f);
    m.SetColumn(1, Vector4(5, 6, 7, 8));
    EXPECT_EQ(m.m31, 8.0f);
    // Each row and column is checked by itself; (4, 0) would otherwise land on flat index 4, a
    // valid element of the next column.
    EXPECT_THROW(m(4, 0), std::out_of_range);
    EXPECT_THROW(m[16], std::out_of_range);
    EXPECT_THROW(m.GetColumn(-1), std::out_of_range);
    EXPECT_TRUE(Matrix4x4::identity.isIdentity());
    EXPECT_FALSE(Matrix4x4::zero.isIdentity());
}

TEST(Matrix4x4Test, TRSAppliesScaleThenRotationThenTranslation) {
    const Vector3 pos(1, 2, 3), scale(2, 3, 4);
    const Quaternion rot = Quaternion::Euler(10, 20, 30);
    const Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
    const Vector3 p(0.5f, -1, 2);
    // The scale acts first, taking p to (1, -3, 8), then the rotation, then the offset. Uneven
    // scale factors make a wrong order show.
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), pos + rot * Vector3::Scale(scale, p)));
    EXPECT_TRUE(Near(m.MultiplyPoint(p), pos + rot * Vector3::Scale(scale, p)));
    // Directions take the scale and the rotation but not the translation.
    EXPECT_TRUE(Near(m.MultiplyVector(p), rot * Vector3::Scale(scale, p)));
    // The rightmost matrix acts first on a point, so the product reads in reverse order of
    // application.
    EXPECT_TRUE(NearMatrix(Matrix4x4::Translate(pos) * Matrix4x4::Rotate(rot) * Matrix4x4::Scale(scale), m));
    // A rotation has determinant 1 and a translation adds nothing, which leaves 2 * 3 * 4 = 24.
    EXPECT_NEAR(m.determinant(), 24.0f, 1e-4f);
    EXPECT_TRUE(Near(m.lossyScale(), scale));
    EXPECT_TRUE(m.rotation() == rot);
    Matrix4x4 set;
    set.SetTRS(pos, rot, scale);
    EXPECT_TRUE(set == m);

    // A mirrored scale comes back with the flip on x and the same rotation.
    const Matrix4x4 mirrored = Matrix4x4::TRS(pos, rot, Vector3(-2, 3, 4));
    EXPECT_TRUE(Near(mirrored.lossyScale(), Vector3(-2, 3, 4)));
    EXPECT_TRUE(mirrored.rotation() == rot);
    // The one negative factor turns the determinant negative, which column lengths alone could not
    // reveal.
    EXPECT_NEAR(mirrored.determinant(), -24.0f, 1e-4f);
}

TEST(Matrix4x4Test, InverseUndoesATRSAndIsZeroWhenSingular) {
    const Matrix4x4 m = Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::Euler(10, 20, 30), Vector3(2, 3, 4));
    const Matrix4x4 inv = m.inverse();
    // Both orders are checked because matrix products do not commute in general.
    EXPECT_TRUE((m * inv).isIdentity());
    EXPECT_TRUE((inv * m).isIdentity());
    const Vector3 p(4, -5, 6);
    EXPECT_TRUE(Near(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p));
    EXPECT_TRUE(NearMatrix(Matrix4x4::Inverse(m), inv));
    // A scale of 0 flattens y and makes the determinant 0. The result is then the zero matrix,
    // with no exception, so callers have to check for it themselves.
    EXPECT_TRUE(NearMatrix(Matrix4x4::Scale(Vector3(1, 0, 1)).inverse(), Matrix4x4::zero));
    EXPECT_TRUE(NearMatrix(m.transpose().transpose(), m));
    // Exact equality holds because transposing just moves elements and does no arithmetic.
    EXPECT_EQ(m.transpose().GetRow(1), m.GetColumn(1));
}

TEST(Matrix4x4Test, MultipliesVector4sAndDividesPointsByW) {
    const Matrix4x4 t = Matrix4x4::Translate(Vector3(1, 2, 3));
    // The fourth component decides whether the translation applies: with w = 1 it is added once,
    // with w = 0 it drops out.
    EXPECT_EQ(t * Vector4(1, 1, 1, 1), Vector4(2, 3, 4, 1));
    EXPECT_EQ(t * Vector4(1, 1, 1, 0), Vector4(1, 1, 1, 0));
    Matrix4x4 w = Matrix4x4::identity;
    w.m33 = 2.0f;
    // The bottom row gives w = 2, and MultiplyPoint divides by it. MultiplyPoint3x4 skips that row
    // and the division, so it suits affine matrices and not projections.
    EXPECT_TRUE(Near(w.MultiplyPoint(Vector3(2, 4, 6)), Vector3(1, 2, 3)));
    EXPECT_TRUE(Near(w.MultiplyPoint3x4(Vector3(2, 4, 6)), Vector3(2, 4, 6)));
}

TEST(Matrix4x4Test, ProjectionsMapTheClipPlanesToMinusOneAndOne) {
    const Matrix4x4 p = Matrix4x4::Perspective(60, 1.5f, 0.3f, 1000);
    // The angle is the full vertical field of view in degrees: 1 / tan(60 / 2) = 1.7320508. The x
    // factor is this divided by the aspect ratio.
    EXPECT_NEAR(p.m11, 1.7320508f, 1e-5f);
    EXPECT_NEAR(p.m00, 1.7320508f / 1.5f, 1e-5f);
    // With -1 here and 0 in m33, the divisor w is -z. The view looks down negative z, so points in
    // front get a positive w.
    EXPECT_EQ(p.m32, -1.0f);
    EXPECT_EQ(p.m33, 0.0f);
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, -0.3f)).z, -1.0f, 1e-4f);
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, -1000)).z, 1.0f, 1e-4f);
    // The top of the frustum at distance d is y = d tan(30 degrees).
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 10 * std::tan(Mathf::PI / 6), -10)).y, 1.0f, 1e-4f);

    const Matrix4x4 o = Matrix4x4::Ortho(-2, 2, -1, 1, 0.1f, 100);
    // The two opposite corners of the box map to opposite corners of the clip cube; z = -0.1 is
    // the near plane and goes to -1, z = -100 goes to 1.
    EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(2, 1, -0.1f)), Vector3(1, 1, -1)));
    EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(-2, -1, -100)), Vector3(-1, -1, 1)));
}

TEST(Matrix4x4Test, LookAtPlacesAnObjectFacingTheTarget) {
    // Looking along positive z is the unrotated pose, so just the translation remains.
    EXPECT_TRUE(NearMatrix(Matrix4x4::LookAt(Vector3(1, 0, 0), Vector3(1, 0, 5), Vector3::up),
                           Matrix4x4::Translate(Vector3(1, 0, 0))));
    const Matrix4x4 m = Matrix4x4::LookAt(Vector3::zero, Vector3(3, 0, 0), Vector3::up);
    // The matrix places an object in the world and is not a view matrix: it turns the local
    // forward axis towards the target.
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::forward), Vector3::right));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::up), Vector3::up));
    // Degenerate inputs fall back like LookRotation instead of producing NaN.
    const Matrix4x4 up = Matrix4x4::LookAt(Vector3::zero, Vector3(0, 5, 0), Vector3::up);
    // The target lies straight along the up vector, which then cannot fix the roll, yet forward
    // still has to point at the target.
    EXPECT_TRUE(Near(up.MultiplyVector(Vector3::forward), Vector3::up));
    // With the target on the position there is no direction at all, and the rotation falls back to
    // the identity.
    EXPECT_TRUE(Matrix4x4::LookAt(Vector3::one, Vector3::one, Vector3::up) == Matrix4x4::Translate(Vector3::one));
}

TEST(Matrix4x4Test, TextShowsRowsWithFiveDecimals) {
    // Tabs separate the columns and every row ends in a newline, the last one included.
    EXPECT_EQ(Matrix4x4::identity.ToString(),
              "1.00000\t0.00000\t0.00000\t0.00000\n"
              "0.00000\t1.00000\t0.00000\t0.00000\n"
              "0.00000\t0.00000\t1.00000\t0.00000\n"
              "0.00000\t0.00000\t0.00000\t1.00000\n");
    // The first row is 16 characters: four numbers of three, three tabs and the newline. Its last
    // number is the x offset, which shows that the text goes row by row although storage goes by
    // column.
    EXPECT_EQ(Matrix4x4::Translate(Vector3(1, 2, 3)).ToString("F1").substr(0, 16), "1.0\t0.0\t0.0\t1.0\n");
}

}  // namespace
}  // namespace engine
