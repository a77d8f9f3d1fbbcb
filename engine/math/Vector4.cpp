/*
 * Defines the vector operations kept out of line; indexing, stepping toward a target and text
 * output go through the shared helpers in detail rather than through formulas of their own.
 */
#include "engine/math/Vector4.h"

#include "engine/math/MathText.h"
#include "engine/math/VectorOps.h"

namespace engine {

namespace {

// Position in this table is the index operator[] accepts, and the array length is the bound
// ComponentAt checks.
constexpr float Vector4::*kComponents[] = {&Vector4::x, &Vector4::y, &Vector4::z, &Vector4::w};

}  // namespace

float Vector4::operator[](int index) const {
    return detail::ComponentAt(*this, kComponents, index, "Invalid Vector4 index!");
}
float& Vector4::operator[](int index) {
    return detail::ComponentAt(*this, kComponents, index, "Invalid Vector4 index!");
}

float Vector4::Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }

Vector4 Vector4::Project(Vector4 a, Vector4 b) {
    // A zero b would give 0/0 in every component; answer zero as Vector3::Project does.
    float sqrMag = Dot(b, b);
    // Only an exact 0 is below the smallest positive float; squares that underflow to 0 also land
    // here.
    if (sqrMag < std::numeric_limits<float>::denorm_min()) return zero;
    return b * Dot(a, b) / sqrMag;
}

Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
    return detail::MoveTowards(current, target, maxDistanceDelta);
}

std::string Vector4::ToString() const { return ToString("F1"); }

std::string Vector4::ToString(std::string_view format) const {
    int d = detail::FixedDecimals(format, 1);
    return detail::FormatTuple("(", {x, y, z, w}, d);
}

std::ostream& operator<<(std::ostream& os, Vector4 v) { return os << v.ToString(); }

}  // namespace engine
