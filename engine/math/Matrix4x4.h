#pragma once
// Matrix4x4: a 4x4 float matrix, fields mRowCol stored column by column (m00, m10, m20, m30,
// m01, ...), acting on column vectors (p' = M * p). The default value is all zero.
// Projections follow the OpenGL convention: clip z in [-w, w], camera looking down -z.

#include <ostream>
#include <string>
#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
    float m00 = 0.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
    float m01 = 0.0f, m11 = 0.0f, m21 = 0.0f, m31 = 0.0f;
    float m02 = 0.0f, m12 = 0.0f, m22 = 0.0f, m32 = 0.0f;
    float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 0.0f;

    constexpr Matrix4x4() = default;
    // From four columns.
    constexpr Matrix4x4(Vector4 column0, Vector4 column1, Vector4 column2, Vector4 column3)
        : m00(column0.x),
          m10(column0.y),
          m20(column0.z),
          m30(column0.w),
          m01(column1.x),
          m11(column1.y),
          m21(column1.z),
          m31(column1.w),
          m02(column2.x),
          m12(column2.y),
          m22(column2.z),
          m32(column2.w),
          m03(column3.x),
          m13(column3.y),
          m23(column3.z),
          m33(column3.w) {}

    static const Matrix4x4 zero;
    static const Matrix4x4 identity;

    // Element at row, column (the engine's this[row, column]); throws std::out_of_range.
    float operator()(int row, int column) const;
    float& operator()(int row, int column);
    // Element by flat column-major index 0..15 (index = row + column * 4); throws std::out_of_range.
    float operator[](int index) const;
    float& operator[](int index);

    // Throw std::out_of_range outside 0..3.
    Vector4 GetColumn(int index) const;
    Vector4 GetRow(int index) const;
    void SetColumn(int index, Vector4 column);
    void SetRow(int index, Vector4 row);

    // Zero when the matrix is singular.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;
    // Every element within 1e-5 of the identity's.
    bool isIdentity() const;
    // Rotation of a translate-rotate-scale matrix (its columns normalised).
    Quaternion rotation() const;
    // Scale of a translate-rotate-scale matrix: the lengths of the first three columns, x negated
    // when the basis is mirrored.
    Vector3 lossyScale() const;

    // Full transform with the projective divide by w.
    Vector3 MultiplyPoint(Vector3 point) const;
    // Affine transform: rotation, scale and translation, no divide.
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    // Direction: rotation and scale only.
    Vector3 MultiplyVector(Vector3 vector) const;

    void SetTRS(Vector3 pos, Quaternion q, Vector3 s) { *this = TRS(pos, q, s); }

    static Matrix4x4 TRS(Vector3 pos, Quaternion q, Vector3 s);
    static Matrix4x4 Translate(Vector3 vector);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 vector);
    static Matrix4x4 Inverse(const Matrix4x4& m) { return m.inverse(); }
    static Matrix4x4 Transpose(const Matrix4x4& m) { return m.transpose(); }
    static float Determinant(const Matrix4x4& m) { return m.determinant(); }
    // Perspective projection; fov is the vertical field of view in degrees.
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Transform of an object at `from` whose forward (+z) points at `to` and whose up leans to
    // `up` (not a view matrix).
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);

    // Four lines of tab-separated rows, five decimals by default.
    std::string ToString() const;
    std::string ToString(std::string_view format) const;
};

inline constexpr Matrix4x4 Matrix4x4::zero{};
inline constexpr Matrix4x4 Matrix4x4::identity{Vector4(1.0f, 0.0f, 0.0f, 0.0f), Vector4(0.0f, 1.0f, 0.0f, 0.0f),
                                               Vector4(0.0f, 0.0f, 1.0f, 0.0f), Vector4(0.0f, 0.0f, 0.0f, 1.0f)};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& m, Vector4 v);
// Column by column with the vectors' approximate `==`.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

std::ostream& operator<<(std::ostream& os, const Matrix4x4& m);

}  // namespace engine
