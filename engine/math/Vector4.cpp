#include "engine/math/Vector4.h"

#include <stdexcept>

#include "engine/math/MathText.h"

namespace engine {

float Vector4::operator[](int index) const {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        case 3:
            return w;
        default:
            throw std::out_of_range("Invalid Vector4 index!");
    }
}

float& Vector4::operator[](int index) {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        case 3:
            return w;
        default:
            throw std::out_of_range("Invalid Vector4 index!");
    }
}

float Vector4::Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }

Vector4 Vector4::Project(Vector4 a, Vector4 b) {
    // A zero b would give 0/0 in every component; answer zero as Vector3::Project does.
    float sqrMag = Dot(b, b);
    if (sqrMag < std::numeric_limits<float>::denorm_min()) return zero;
    return b * Dot(a, b) / sqrMag;
}

Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
    Vector4 toVector = target - current;
    float dist = toVector.magnitude();
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    return current + toVector / dist * maxDistanceDelta;
}

std::string Vector4::ToString() const { return ToString("F1"); }

std::string Vector4::ToString(std::string_view format) const {
    int d = detail::FixedDecimals(format, 1);
    return "(" + detail::FormatFixed(x, d) + ", " + detail::FormatFixed(y, d) + ", " + detail::FormatFixed(z, d) +
           ", " + detail::FormatFixed(w, d) + ")";
}

std::ostream& operator<<(std::ostream& os, Vector4 v) { return os << v.ToString(); }

}  // namespace engine
