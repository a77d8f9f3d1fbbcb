/*
 * Implements element access, inversion, decomposition, point transforms, the transform and
 * projection builders, and text output for the 4x4 matrix. A table of member pointers maps a flat
 * column-major index to a named field, and the indexed accessors reach it through CheckedIndex,
 * which throws on a bad index. Builders start from the all-zero default and fill in only the
 * elements they need. TRS composes a matrix, while rotation and lossyScale take it apart again and
 * must agree on how a mirrored basis is split between them.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <stdexcept>

#include "engine/math/MathText.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Elements in flat column-major order.
constexpr float Matrix4x4::*kElements[16] = {&Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,
                                             &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
                                             &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
                                             &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};

// Row and column are checked separately because a bad pair can still yield a valid flat index: row
// 5, column 0 would land on m11. A good pair such as (1, 2) gives 9, the slot of m12.
int CheckedIndex(int row, int column) {
    if (row < 0 || row > 3 || column < 0 || column > 3) throw std::out_of_range("Invalid matrix index!");
    return row + column * 4;
}

int CheckedIndex(int index) {
    if (index < 0 || index > 15) throw std::out_of_range("Invalid matrix index!");
    return index;
}

// Scalar triple product of the three basis columns: its sign is negative when the basis is
// mirrored and its value is 0 when the columns are coplanar.
float Det3(Vector3 a, Vector3 b, Vector3 c) { return Vector3::Dot(a, Vector3::Cross(b, c)); }

}  // namespace

float Matrix4x4::operator()(int row, int column) const { return this->*kElements[CheckedIndex(row, column)]; }
// Returns a reference to the field itself, which is what lets the setters and loops below assign
// through an index.
float& Matrix4x4::operator()(int row, int column) { return this->*kElements[CheckedIndex(row, column)]; }
float Matrix4x4::operator[](int index) const { return this->*kElements[CheckedIndex(index)]; }
float& Matrix4x4::operator[](int index) { return this->*kElements[CheckedIndex(index)]; }

Vector4 Matrix4x4::GetColumn(int index) const {
    return {(*this)(0, index), (*this)(1, index), (*this)(2, index), (*this)(3, index)};
}

Vector4 Matrix4x4::GetRow(int index) const {
    return {(*this)(index, 0), (*this)(index, 1), (*this)(index, 2), (*this)(index, 3)};
}

// A bad index throws on the first assignment, before any element has changed.
void Matrix4x4::SetColumn(int index, Vector4 column) {
    (*this)(0, index) = column.x;
    (*this)(1, index) = column.y;
    (*this)(2, index) = column.z;
    (*this)(3, index) = column.w;
}

void Matrix4x4::SetRow(int index, Vector4 row) {
    (*this)(index, 0) = row.x;
    (*this)(index, 1) = row.y;
    (*this)(index, 2) = row.z;
    (*this)(index, 3) = row.w;
}

Matrix4x4 Matrix4x4::inverse() const {
    // Works in double because each cofactor sums products of three elements, where float
    // cancellation would cost many digits.
    double m[16];
    for (int i = 0; i < 16; ++i) m[i] = this->*kElements[i];
    // Cofactor expansion (column-major m[row + col * 4]).
    double inv[16];
    // The cofactors are stored already transposed, so inv divided by the determinant is the
    // inverse. Signs and indexes follow the column-major layout; swapping a pair breaks the result
    // without any error.
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] + m[8] * m[1] * m[6] -
              m[8] * m[2] * m[5];
    // Reuses the finished cofactors: the first column of m times the first row of inv. For a
    // diagonal of 2, 2, 2, 1, inv[0] is 4 and det is 8, so the first element becomes 4 / 8 = 0.5.
    double det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // Only an exact zero counts as singular, so a nearly singular matrix still gets an inverse
    // with very large elements. Infinite or NaN elements that spoil the determinant also end here.
    if (det == 0.0 || !std::isfinite(det)) return zero;
    Matrix4x4 r;
    for (int i = 0; i < 16; ++i) r.*kElements[i] = static_cast<float>(inv[i] / det);
    return r;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    // Writes into a separate matrix, because swapping in place with this full double loop would
    // exchange each pair twice.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r(col, row) = (*this)(row, col);
    return r;
}

float Matrix4x4::determinant() const {
    // Expansion by 2x2 minors of the top two and bottom two rows.
    double a = m00, b = m01, c = m02, d = m03;
    // The letters run row by row here, unlike the column-major array in inverse.
    double e = m10, f = m11, g = m12, h = m13;
    double i = m20, j = m21, k = m22, l = m23;
    double m = m30, n = m31, o = m32, p = m33;
    // s0 to s5 are minors of the top two rows and c0 to c5 of the bottom two, taken over the
    // column pairs 01, 02, 03, 12, 13, 23.
    double s0 = a * f - e * b, s1 = a * g - e * c, s2 = a * h - e * d;
    double s3 = b * g - f * c, s4 = b * h - f * d, s5 = c * h - g * d;
    double c5 = k * p - o * l, c4 = j * p - n * l, c3 = j * o - n * k;
    double c2 = i * p - m * l, c1 = i * o - m * k, c0 = i * n - m * j;
    // Each top minor meets the bottom minor of the two remaining columns: s0 uses columns 0 and 1,
    // c5 columns 2 and 3. The signs follow the parity of that column split.
    return static_cast<float>(s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0);
}

bool Matrix4x4::isIdentity() const {
    for (int i = 0; i < 16; ++i) {
        // The tolerance is absolute and applies per element, so a small translation also counts as
        // a difference.
        if (std::fabs(this->*kElements[i] - identity.*kElements[i]) > Vector3::kEpsilon) return false;
    }
    return true;
}

Vector3 Matrix4x4::lossyScale() const {
    Vector3 x(m00, m10, m20), y(m01, m11, m21), z(m02, m12, m22);
    Vector3 s(x.magnitude(), y.magnitude(), z.magnitude());
    // Lengths lose the sign, and the matrix cannot tell which axis was flipped, so x takes it by
    // convention. An unrotated scale of (1, -2, 1) comes back as (-1, 2, 1), with rotation
    // supplying a half turn about z to match.
    if (Det3(x, y, z) < 0.0f) s.x = -s.x;
    return s;
}

Quaternion Matrix4x4::rotation() const {
    Vector3 x(m00, m10, m20), y(m01, m11, m21), z(m02, m12, m22);
    // This must stay in step with lossyScale: if only one of them flipped x, rotation and scale
    // would no longer rebuild the matrix.
    if (Det3(x, y, z) < 0.0f) x = -x;  // a mirrored basis carries its flip in lossyScale's x
    float lx = x.magnitude(), ly = y.magnitude(), lz = z.magnitude();
    constexpr float eps = Vector3::kEpsilon;
    int degenerate = (lx < eps) + (ly < eps) + (lz < eps);
    // With two or more axes collapsed, the remaining one does not fix an orientation.
    if (degenerate > 1) return Quaternion::identity;
    // One flattened axis: rebuild it from the other two.
    if (lx < eps) {
        y /= ly;
        z /= lz;
        // The cross products run in cyclic order (y with z, z with x, x with y) so that the
        // rebuilt axis keeps the basis unmirrored. The collapsed axis is never divided by its
        // near-zero length.
        x = Vector3::Cross(y, z);
    } else if (ly < eps) {
        x /= lx;
        z /= lz;
        y = Vector3::Cross(z, x);
    } else if (lz < eps) {
        x /= lx;
        y /= ly;
        z = Vector3::Cross(x, y);
    } else {
        x /= lx;
        y /= ly;
        z /= lz;
    }
    return detail::QuaternionFromAxes(x, y, z);
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector3 r(m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
              m20 * p.x + m21 * p.y + m22 * p.z + m23);
    // The bottom row yields w. For an affine matrix it is 0, 0, 0, 1, so w is 1 and the result
    // equals that of MultiplyPoint3x4.
    float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
    w = 1.0f / w;
    return r * w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    // Leaving out the fourth column keeps translation from affecting a direction. Under
    // non-uniform scale, surface normals need the inverse transpose instead.
    return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z, m20 * v.x + m21 * v.y + m22 * v.z};
}

Matrix4x4 Matrix4x4::TRS(Vector3 pos, Quaternion q, Vector3 s) {
    // Scaling the columns of the rotation equals multiplying by a scale matrix on the right, so a
    // point is scaled, then rotated, then moved. With no rotation, scale 2 and pos (10, 0, 0), the
    // point (1, 0, 0) goes to (12, 0, 0).
    Matrix4x4 r = Rotate(q);
    r.m00 *= s.x;
    r.m10 *= s.x;
    r.m20 *= s.x;
    r.m01 *= s.y;
    r.m11 *= s.y;
    r.m21 *= s.y;
    r.m02 *= s.z;
    r.m12 *= s.z;
    r.m22 *= s.z;
    r.m03 = pos.x;
    r.m13 = pos.y;
    r.m23 = pos.z;
    return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
    Matrix4x4 r = identity;
    r.m03 = v.x;
    r.m13 = v.y;
    r.m23 = v.z;
    return r;
}

// Expects a unit quaternion; nothing here normalises it, and another length would distort the
// axes. A quarter turn about z has zz = wz = 1, giving m00 = 0 and m10 = 1, so +x turns to +y.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 r;
    r.m00 = 1.0f - (yy + zz);
    r.m10 = xy + wz;
    r.m20 = xz - wy;
    r.m01 = xy - wz;
    r.m11 = 1.0f - (xx + zz);
    r.m21 = yz + wx;
    r.m02 = xz + wy;
    r.m12 = yz - wx;
    r.m22 = 1.0f - (xx + yy);
    r.m33 = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 v) {
    Matrix4x4 r;
    r.m00 = v.x;
    r.m11 = v.y;
    r.m22 = v.z;
    r.m33 = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    // Cotangent of half the vertical angle: 90 degrees gives 1, and a narrower view magnifies
    // more.
    float cotangent = 1.0f / std::tan(fov * 0.5f * Mathf::Deg2Rad);
    // Negative when zNear < zFar, which gives both depth terms the sign needed for a camera
    // looking down -z.
    float deltaZ = zNear - zFar;
    Matrix4x4 r;
    r.m00 = cotangent / aspect;
    r.m11 = cotangent;
    r.m22 = (zFar + zNear) / deltaZ;
    // With zNear = 1 and zFar = 3, m22 is -2 and m23 is -3. A point at z = -1 gets clip z -1 with
    // w 1, and one at z = -3 gets 3 with w 3, so the divide gives -1 and 1.
    r.m23 = 2.0f * zNear * zFar / deltaZ;
    // Copies -z into w, which makes the later divide shrink distant points; m33 stays 0.
    r.m32 = -1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    float dx = right - left, dy = top - bottom, dz = zFar - zNear;
    Matrix4x4 r;
    r.m00 = 2.0f / dx;
    // Shifts the centre of the range to 0: left = 0 and right = 10 give m00 = 0.2 and m03 = -1, so
    // 0 maps to -1 and 10 to 1.
    r.m03 = -(right + left) / dx;
    r.m11 = 2.0f / dy;
    r.m13 = -(top + bottom) / dy;
    // The minus sign turns the view down -z into growing depth: z = -zNear maps to -1 and z =
    // -zFar to 1.
    r.m22 = -2.0f / dz;
    r.m23 = -(zFar + zNear) / dz;
    r.m33 = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    Vector3 z = to - from;
    float zMag = z.magnitude();
    // The conditional avoids dividing by a near-zero distance. Up crossed with forward, in that
    // order, gives +x for up = +y and forward = +z.
    Vector3 x = zMag < Vector3::kEpsilon ? Vector3::zero : Vector3::Cross(up, z / zMag);
    float xMag = x.magnitude();
    // No direction: keep the axes. Up along the direction: the shortest turn onto it.
    if (zMag < Vector3::kEpsilon) return Translate(from);
    // A zero up vector also ends here, since its cross product has no length.
    if (xMag < Vector3::kEpsilon) return TRS(from, Quaternion::FromToRotation(Vector3::forward, z), Vector3::one);
    z /= zMag;
    x /= xMag;
    // Already of unit length, as z and x are perpendicular unit vectors. It is the upright
    // direction closest to `up`, not `up` itself, unless that is perpendicular to the view.
    Vector3 y = Vector3::Cross(z, x);
    return Matrix4x4(Vector4(x.x, x.y, x.z, 0.0f), Vector4(y.x, y.y, y.z, 0.0f), Vector4(z.x, z.y, z.z, 0.0f),
                     Vector4(from.x, from.y, from.z, 1.0f));
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    // The product is built in its own matrix, so m = m * m reads unmodified operands. Applied to a
    // column vector, b acts first and a second.
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            r(row, col) = a(row, 0) * b(0, col) + a(row, 1) * b(1, col) + a(row, 2) * b(2, col) + a(row, 3) * b(3, col);
        }
    }
    return r;
}

Vector4 operator*(const Matrix4x4& m, Vector4 v) {
    // v.w decides how much translation applies: 1 treats v as a point, 0 as a direction. No divide
    // by w takes place.
    return {
        m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w, m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
        m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w, m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    return a.GetColumn(0) == b.GetColumn(0) && a.GetColumn(1) == b.GetColumn(1) && a.GetColumn(2) == b.GetColumn(2) &&
           a.GetColumn(3) == b.GetColumn(3);
}

std::string Matrix4x4::ToString() const { return ToString("F5"); }

std::string Matrix4x4::ToString(std::string_view format) const {
    // Parsed before any text is built, so a bad format throws without partial output; an empty
    // format means five decimals.
    int d = detail::FixedDecimals(format, 5);
    std::string out;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            out += detail::FormatFixed((*this)(row, col), d);
            // The last row ends with a newline too, so streamed matrices need no extra line break.
            out += col < 3 ? '\t' : '\n';
        }
    }
    return out;
}

std::ostream& operator<<(std::ostream& os, const Matrix4x4& m) { return os << m.ToString(); }

}  // namespace engine
