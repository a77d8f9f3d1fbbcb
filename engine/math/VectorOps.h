#pragma once
// Internal pieces shared by the float tuple types (Vector2/3/4, Quaternion, Color): indexing
// through a table of members, and the operations whose formula is the same at every component
// count. Included by the math .cpp files only.

#include <cstddef>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine::detail {

// A unit vector orthogonal to the unit vector n.
Vector3 OrthoNormalVector(Vector3 n);

// Component `index` of `v` through its member table; std::out_of_range(`message`) outside it.
// V is T or const T, so this serves both operator[] overloads.
template <class V, class T, std::size_t N>
auto& ComponentAt(V& v, float T::*const (&members)[N], int index, const char* message) {
    if (index < 0 || static_cast<std::size_t>(index) >= N) throw std::out_of_range(message);
    return v.*members[index];
}

template <class V>
V MoveTowards(V current, V target, float maxDistanceDelta) {
    V toVector = target - current;
    float dist = toVector.magnitude();
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    return current + toVector / dist * maxDistanceDelta;
}

template <class V>
V ClampMagnitude(V vector, float maxLength) {
    if (vector.sqrMagnitude() > maxLength * maxLength) return vector.normalized() * maxLength;
    return vector;
}

template <class V>
float Angle(V from, V to) {
    return Mathf::Acos(Mathf::Clamp(V::Dot(from.normalized(), to.normalized()), -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

// One step of the critically damped spring behind every SmoothDamp: the clamped smoothing time,
// the spring's frequency and the decay over deltaTime (a polynomial fit of e^-x).
struct SmoothDampStep {
    float smoothTime;
    float omega;
    float exp;
};

inline SmoothDampStep SmoothDampCoefficients(float smoothTime, float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    return {smoothTime, omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
}

template <class V>
V SmoothDamp(V current, V target, V& currentVelocity, float smoothTime, float maxSpeed, float deltaTime) {
    const auto [clampedTime, omega, exp] = SmoothDampCoefficients(smoothTime, deltaTime);
    smoothTime = clampedTime;
    V change = current - target;
    V originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    change = detail::ClampMagnitude(change, maxChange);
    target = current - change;
    V temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    V output = target + (change + temp) * exp;
    // Overshot: stop at the target, at rest (its velocity (target - target) / deltaTime is zero).
    if (V::Dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        currentVelocity = V::zero;
    }
    return output;
}

}  // namespace engine::detail
