#include "engine/math/Vector2.h"

#include <stdexcept>

#include "engine/math/MathText.h"
#include "engine/math/Mathf.h"

namespace engine {

float Vector2::operator[](int index) const {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        default:
            throw std::out_of_range("Invalid Vector2 index!");
    }
}

float& Vector2::operator[](int index) {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        default:
            throw std::out_of_range("Invalid Vector2 index!");
    }
}

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }

float Vector2::Angle(Vector2 from, Vector2 to) {
    return Mathf::Acos(Mathf::Clamp(Dot(from.normalized(), to.normalized()), -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    float unsignedAngle = Angle(from, to);
    float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
    return unsignedAngle * sign;
}

Vector2 Vector2::ClampMagnitude(Vector2 vector, float maxLength) {
    if (vector.sqrMagnitude() > maxLength * maxLength) return vector.normalized() * maxLength;
    return vector;
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    Vector2 toVector = target - current;
    float dist = toVector.magnitude();
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    return current + toVector / dist * maxDistanceDelta;
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector2 change = current - target;
    Vector2 originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    change = ClampMagnitude(change, maxChange);
    target = current - change;
    Vector2 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    Vector2 output = target + (change + temp) * exp;
    // Overshot: stop at the target, at rest (its velocity (target - target) / deltaTime is zero).
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        currentVelocity = zero;
    }
    return output;
}

std::string Vector2::ToString() const { return ToString("F1"); }

std::string Vector2::ToString(std::string_view format) const {
    int d = detail::FixedDecimals(format, 1);
    return "(" + detail::FormatFixed(x, d) + ", " + detail::FormatFixed(y, d) + ")";
}

std::ostream& operator<<(std::ostream& os, Vector2 v) { return os << v.ToString(); }

}  // namespace engine
