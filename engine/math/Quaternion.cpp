/*
 * Builds rotations from angles, axes and directions, blends between them and reads angles back
 * out. The public interpolators clamp t or pass it through, then share two helpers that take the
 * shorter arc; RotateTowards turns a degree limit into such a t. LookRotation goes through a
 * matrix conversion, or through FromToRotation when the up vector gives no side axis. Trigonometry
 * runs largely in double and is narrowed to float at the end, and degenerate input is caught
 * before a division by its length.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

#include "engine/log/Debug.h"
#include "engine/math/MathText.h"
#include "engine/math/Mathf.h"
#include "engine/math/VectorOps.h"

namespace engine {

namespace {

// The order fixes what operator[] returns: index 0 is x and index 3 is w.
constexpr float Quaternion::*kComponents[] = {&Quaternion::x, &Quaternion::y, &Quaternion::z, &Quaternion::w};

constexpr double kDeg2RadD = 3.14159265358979323846 / 180.0;
constexpr double kRad2DegD = 180.0 / 3.14159265358979323846;

Quaternion Negated(Quaternion q) { return {-q.x, -q.y, -q.z, -q.w}; }

// The engine's wrap of Euler angles: into [0, 360), leaving a small band below 0 alone.
float MakePositive(float angle) {
    // The flip points are about -0.0057 and 359.9943 degrees, so -90 becomes 270 and 359.999
    // becomes -0.001. One turn is added or removed at most, which is enough for the atan2 results
    // passed in, as they lie within -180 to 180.
    constexpr float kNegativeFlip = -0.0001f * Mathf::Rad2Deg;
    constexpr float kPositiveFlip = 360.0f + kNegativeFlip;
    if (angle < kNegativeFlip) return angle + 360.0f;
    if (angle > kPositiveFlip) return angle - 360.0f;
    return angle;
}

Quaternion NlerpUnclamped(Quaternion a, Quaternion b, float t) {
    Quaternion r;
    // q and -q are the same rotation, so a negative dot means b's opposite is nearer. Blending
    // towards -b avoids the long way round.
    if (Quaternion::Dot(a, b) < 0.0f) {
        r = {a.x + t * (-b.x - a.x), a.y + t * (-b.y - a.y), a.z + t * (-b.z - a.z), a.w + t * (-b.w - a.w)};
    } else {
        r = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z), a.w + t * (b.w - a.w)};
    }
    return Quaternion::Normalize(r);
}

Quaternion SlerpImpl(Quaternion a, Quaternion b, float t) {
    float dot = Quaternion::Dot(a, b);
    if (dot < 0.0f) {
        dot = -dot;
        b = Negated(b);
    }
    // Close rotations: the normalised lerp is as good and avoids dividing by a tiny sine.
    if (dot >= 0.95f) return NlerpUnclamped(a, b, t);
    // Here dot lies in [0, 0.95), so the sine is at least about 0.31 and the division is well
    // conditioned. The weights keep unit inputs at unit length, so no normalising follows; t = 0
    // gives weights 1 and 0.
    double angle = std::acos(static_cast<double>(dot));
    double invSin = 1.0 / std::sin(angle);
    float wa = static_cast<float>(std::sin(angle * (1.0 - t)) * invSin);
    float wb = static_cast<float>(std::sin(angle * t) * invSin);
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

}  // namespace

namespace detail {

Quaternion QuaternionFromAxes(Vector3 xAxis, Vector3 yAxis, Vector3 zAxis) {
    double m00 = xAxis.x, m10 = xAxis.y, m20 = xAxis.z;
    double m01 = yAxis.x, m11 = yAxis.y, m21 = yAxis.z;
    double m02 = zAxis.x, m12 = zAxis.y, m22 = zAxis.z;
    double trace = m00 + m11 + m22;
    double qx, qy, qz, qw;
    // Each branch takes one component from the diagonal and sets s to four times it, then divides
    // the off-diagonal sums or differences by s. Choosing a branch where that component is large
    // keeps s away from zero. A half turn about x has diagonal (1, -1, -1) and trace -1, so the
    // second branch runs with s = 4 and qx = 1.
    if (trace > 0.0) {
        double s = std::sqrt(trace + 1.0) * 2.0;
        qw = 0.25 * s;
        qx = (m21 - m12) / s;
        qy = (m02 - m20) / s;
        qz = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        qw = (m21 - m12) / s;
        qx = 0.25 * s;
        qy = (m01 + m10) / s;
        qz = (m02 + m20) / s;
    } else if (m11 > m22) {
        double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        qw = (m02 - m20) / s;
        qx = (m01 + m10) / s;
        qy = 0.25 * s;
        qz = (m12 + m21) / s;
    } else {
        double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        qw = (m10 - m01) / s;
        qx = (m02 + m20) / s;
        qy = (m12 + m21) / s;
        qz = 0.25 * s;
    }
    double len = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    // Written as a negated comparison so that a NaN length also yields identity.
    if (!(len > 0.0)) return Quaternion::identity;
    return {static_cast<float>(qx / len), static_cast<float>(qy / len), static_cast<float>(qz / len),
            static_cast<float>(qw / len)};
}

}  // namespace detail

float Quaternion::operator[](int index) const {
    return detail::ComponentAt(*this, kComponents, index, "Invalid Quaternion index!");
}
float& Quaternion::operator[](int index) {
    return detail::ComponentAt(*this, kComponents, index, "Invalid Quaternion index!");
}

Quaternion Quaternion::Normalize(Quaternion q) {
    float mag = std::sqrt(Dot(q, q));
    // Catches the all-zero default value, which would otherwise divide by zero.
    if (mag < Mathf::Epsilon) return identity;
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    // Half angles, because a quaternion holds the sine and cosine of half the turn. Euler(0, 90,
    // 0) uses 45 degrees for y and gives about (0, 0.7071, 0, 0.7071).
    double hx = ex * kDeg2RadD * 0.5;
    double hy = ey * kDeg2RadD * 0.5;
    double hz = ez * kDeg2RadD * 0.5;
    double sx = std::sin(hx), cx = std::cos(hx);
    double sy = std::sin(hy), cy = std::cos(hy);
    double sz = std::sin(hz), cz = std::cos(hz);
    // qY * qX * qZ written out.
    return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
            static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Vector3 Quaternion::eulerAngles() const {
    double qx = x, qy = y, qz = z, qw = w;
    double norm = qx * qx + qy * qy + qz * qz + qw * qw;
    if (!(norm > 0.0)) return Vector3::zero;
    // Dividing by the squared length makes the matrix entries right for a quaternion that is not
    // unit length, so no normalising is needed first.
    double s = 2.0 / norm;
    // The rotation matrix M = Ry * Rx * Rz; the entries the angles come from.
    double m00 = 1.0 - s * (qy * qy + qz * qz);
    double m01 = s * (qx * qy - qw * qz);
    double m02 = s * (qx * qz + qw * qy);
    double m10 = s * (qx * qy + qw * qz);
    double m11 = 1.0 - s * (qx * qx + qz * qz);
    double m12 = s * (qy * qz - qw * qx);
    double m22 = 1.0 - s * (qx * qx + qy * qy);
    // m12 = -sin(ax); cos(ax) from the rest of the column keeps precision near +-90 degrees.
    double cosX = std::sqrt(m02 * m02 + m22 * m22);
    double ax = std::atan2(-m12, cosX);
    double ay, az;
    if (cosX > 1e-6) {
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: only y +- z is defined; put it all in y.
        az = 0.0;
        // With x at +90, m01 and m00 are the sine and cosine of y - z; at -90 they give y + z,
        // with the sine negated. Euler angles (90, 30, 10) therefore read back as about (90, 20,
        // 0), which is the same rotation.
        ay = m12 < 0.0 ? std::atan2(m01, m00) : std::atan2(-m01, m00);
    }
    return {MakePositive(static_cast<float>(ax * kRad2DegD)), MakePositive(static_cast<float>(ay * kRad2DegD)),
            MakePositive(static_cast<float>(az * kRad2DegD))};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    // Rounding can leave w just beyond 1 in size, where acos would return NaN.
    float qw = Mathf::Clamp(q.w, -1.0f, 1.0f);
    float radians = 2.0f * std::acos(qw);
    angle = radians * Mathf::Rad2Deg;
    // The vector part is the axis times the sine of the half angle, and s is that sine. It also
    // vanishes near 360 degrees, so the test below checks it as well as the angle. A negative w
    // gives more than 180: w = -0.5 means 240 degrees.
    float s = std::sqrt(1.0f - qw * qw);
    if (Mathf::Approximately(radians, 0.0f) || s < 1e-7f) {
        axis = Vector3::right;
        return;
    }
    axis = Vector3(q.x / s, q.y / s, q.z / s);
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    float mag = axis.magnitude();
    if (mag < Vector3::kEpsilon) return identity;
    // Unit length is needed for a unit result; the length of the axis passed in has no effect on
    // the angle.
    Vector3 n = axis / mag;
    double half = angle * kDeg2RadD * 0.5;
    float s = static_cast<float>(std::sin(half));
    return {n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    float mag = forward.magnitude();
    if (mag < Vector3::kEpsilon) {
        Debug::Log("Look rotation viewing vector is zero");
        return identity;
    }
    Vector3 zAxis = forward / mag;
    Vector3 xAxis = Vector3::Cross(upwards, zAxis);
    float xMag = xAxis.magnitude();
    // The cross product vanishes when upwards is parallel to forward and also when upwards is
    // zero; both end up here.
    if (xMag < Vector3::kEpsilon) return FromToRotation(Vector3::forward, zAxis);
    xAxis /= xMag;
    // Already unit length, being the cross of two perpendicular unit vectors. Rebuilding up this
    // way means upwards need not be perpendicular to forward.
    Vector3 yAxis = Vector3::Cross(zAxis, xAxis);
    return detail::QuaternionFromAxes(xAxis, yAxis, zAxis);
}

Quaternion Quaternion::FromToRotation(Vector3 fromDirection, Vector3 toDirection) {
    float fromMag = fromDirection.magnitude();
    float toMag = toDirection.magnitude();
    if (fromMag < Vector3::kEpsilon || toMag < Vector3::kEpsilon) return identity;
    Vector3 f = fromDirection / fromMag;
    Vector3 t = toDirection / toMag;
    double dot = static_cast<double>(f.x) * t.x + static_cast<double>(f.y) * t.y + static_cast<double>(f.z) * t.z;
    if (dot > 1.0 - 1e-7) return identity;
    // For opposite directions both the cross product and 1 + dot approach zero, leaving no usable
    // axis. A w of 0 makes this a half turn about the substitute axis.
    if (dot < -1.0 + 1e-7) {
        Vector3 axis = detail::OrthoNormalVector(f);
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // Half-way quaternion: (f x t, 1 + f.t), normalised.
    double cx = static_cast<double>(f.y) * t.z - static_cast<double>(f.z) * t.y;
    double cy = static_cast<double>(f.z) * t.x - static_cast<double>(f.x) * t.z;
    double cz = static_cast<double>(f.x) * t.y - static_cast<double>(f.y) * t.x;
    // Adding 1 to the dot halves the angle without trigonometry. From x to y the sum is (0, 0, 1,
    // 1), which normalises to about (0, 0, 0.7071, 0.7071), a 90 degree turn about z.
    double cw = 1.0 + dot;
    double len = std::sqrt(cx * cx + cy * cy + cz * cz + cw * cw);
    return {static_cast<float>(cx / len), static_cast<float>(cy / len), static_cast<float>(cz / len),
            static_cast<float>(cw / len)};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float dot = Dot(a, b);
    if (dot > 1.0f - kEpsilon) return 0.0f;
    // The absolute value treats q and -q as equal, and Min keeps rounding from pushing acos out of
    // range. A dot of 0.7071 gives 45 * 2 = 90 degrees.
    return Mathf::Acos(Mathf::Min(Mathf::Abs(dot), 1.0f)) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) { return NlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) { return NlerpUnclamped(a, b, t); }

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpImpl(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) { return SlerpImpl(a, b, t); }

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Avoids dividing by zero below, and lands exactly on the target.
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. Only the upper end is capped, so a
    // negative limit gives a negative t and turns away from the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

std::string Quaternion::ToString() const { return ToString("F1"); }

std::string Quaternion::ToString(std::string_view format) const {
    int d = detail::FixedDecimals(format, 1);
    return detail::FormatTuple("(", {x, y, z, w}, d);
}

std::ostream& operator<<(std::ostream& os, Quaternion q) { return os << q.ToString(); }

}  // namespace engine
