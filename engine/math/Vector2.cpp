/*
 * Implements the parts of Vector2 that are not inline in its header. Most of them forward to the
 * detail helpers, which Vector3 uses too, so a change there affects both types. Text output runs
 * from the stream operator through ToString() to the overload with a format.
 */
#include "engine/math/Vector2.h"

#include "engine/math/MathText.h"
#include "engine/math/Mathf.h"
#include "engine/math/VectorOps.h"

namespace engine {

namespace {

// The order here defines the indices: 0 is x, 1 is y.
constexpr float Vector2::*kComponents[] = {&Vector2::x, &Vector2::y};

}  // namespace

float Vector2::operator[](int index) const {
    return detail::ComponentAt(*this, kComponents, index, "Invalid Vector2 index!");
}
float& Vector2::operator[](int index) {
    return detail::ComponentAt(*this, kComponents, index, "Invalid Vector2 index!");
}

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }

float Vector2::Angle(Vector2 from, Vector2 to) { return detail::Angle(from, to); }

// The 2D cross product supplies the sign: from (1, 0) to (0, 1) it is 1, giving +90; swapping the
// arguments gives -90.
float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    float unsignedAngle = Angle(from, to);
    float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
    return unsignedAngle * sign;
}

Vector2 Vector2::ClampMagnitude(Vector2 vector, float maxLength) { return detail::ClampMagnitude(vector, maxLength); }

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    return detail::MoveTowards(current, target, maxDistanceDelta);
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    return detail::SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

std::string Vector2::ToString() const { return ToString("F1"); }

std::string Vector2::ToString(std::string_view format) const {
    int d = detail::FixedDecimals(format, 1);
    return detail::FormatTuple("(", {x, y}, d);
}

std::ostream& operator<<(std::ostream& os, Vector2 v) { return os << v.ToString(); }

}  // namespace engine
