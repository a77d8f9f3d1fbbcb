/*
 * Stateless number helpers that keep bad or noisy floats out of later calculations. The vector and
 * quaternion forms apply the scalar rule to each component separately, so one bad component leaves
 * the others as they were. Only the wave reads anything beyond its arguments, namely the game
 * time.
 */
#include "framework/utility/fp_MathUtility.h"

#include <cmath>
#include <limits>

#include "engine/runtime/Time.h"

namespace fp {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {
float FiniteOr0(float v) { return std::isfinite(v) ? v : 0.0f; }
}  // namespace

// Infinity passes through unchanged; FiniteOrZero is the guard that catches it too.
float fp_MathUtility::NaNSafeFloat(float value, float previous) { return std::isnan(value) ? previous : value; }

Vector2 fp_MathUtility::NaNSafeVector2(Vector2 value, Vector2 previous) {
    return {NaNSafeFloat(value.x, previous.x), NaNSafeFloat(value.y, previous.y)};
}

Vector3 fp_MathUtility::NaNSafeVector3(Vector3 value, Vector3 previous) {
    return {NaNSafeFloat(value.x, previous.x), NaNSafeFloat(value.y, previous.y), NaNSafeFloat(value.z, previous.z)};
}

Quaternion fp_MathUtility::NaNSafeQuaternion(Quaternion value, Quaternion previous) {
    return {NaNSafeFloat(value.x, previous.x), NaNSafeFloat(value.y, previous.y), NaNSafeFloat(value.z, previous.z),
            NaNSafeFloat(value.w, previous.w)};
}

// NaN fails the comparison and is returned as it is.
float fp_MathUtility::SnapToZero(float value, float epsilon) { return std::fabs(value) < epsilon ? 0.0f : value; }

Vector3 fp_MathUtility::SnapToZero(Vector3 value, float epsilon) {
    return {SnapToZero(value.x, epsilon), SnapToZero(value.y, epsilon), SnapToZero(value.z, epsilon)};
}

int fp_MathUtility::TruncateToInt(float value) {
    if (std::isnan(value)) return 0;
    // Compared as doubles: the int limits are not all floats.
    const double t = std::trunc(static_cast<double>(value));
    // Clamping comes before the cast, so infinities and values such as 3e9 end at a limit; -2.7
    // gives -2.
    if (t <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (t >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(t);
}

Vector2 fp_MathUtility::FiniteOrZero(Vector2 value) { return {FiniteOr0(value.x), FiniteOr0(value.y)}; }

Vector3 fp_MathUtility::FiniteOrZero(Vector3 value) {
    return {FiniteOr0(value.x), FiniteOr0(value.y), FiniteOr0(value.z)};
}

// With factor 100, 0.125 scales to 12.5 and gives 0.12, while 0.375 scales to 37.5 and gives 0.38.
// The factor must not be zero, since the result is divided by it.
float fp_MathUtility::ReduceDecimals(float value, float factor) {
    const float scaled = value * factor;  // single precision, as the callers compute it
    const double x = static_cast<double>(scaled);
    const double whole = std::trunc(x);
    const double fraction = x - whole;
    // For a negative odd number fmod gives -1, which is still not 0, so the test holds for both
    // signs.
    const bool wholeIsEven = std::fmod(whole, 2.0) == 0.0;
    double rounded;
    if (x >= 0.0)
        rounded = fraction == 0.5 ? (wholeIsEven ? whole : whole + 1.0) : std::floor(x + 0.5);
    else
        rounded = fraction == -0.5 ? (wholeIsEven ? whole : whole - 1.0) : std::ceil(x - 0.5);
    return static_cast<float>(rounded) / factor;
}

float fp_MathUtility::Sine(float frequency, float amplitude, float phase) {
    // The phase is added before the multiplication, so it is in seconds: at frequency 2 a phase of
    // 0.5 shifts the angle by 1 radian.
    return static_cast<float>(std::cos(static_cast<double>((engine::Time::time() + phase) * frequency))) * amplitude;
}

}  // namespace fp
