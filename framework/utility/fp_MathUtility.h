#pragma once
// Guards against NaN and infinity, a checked float-to-int truncation, snapping of tiny values
// to zero, rounding to decimals with halves to even, and a cosine wave of game time.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace fp {

class fp_MathUtility {
public:
    // `previous` where the value (or a component of it) is NaN. Quaternions are not renormalised.
    static float NaNSafeFloat(float value, float previous = 0.0f);
    static engine::Vector2 NaNSafeVector2(engine::Vector2 value, engine::Vector2 previous = engine::Vector2::zero);
    static engine::Vector3 NaNSafeVector3(engine::Vector3 value, engine::Vector3 previous = engine::Vector3::zero);
    static engine::Quaternion NaNSafeQuaternion(engine::Quaternion value,
                                                engine::Quaternion previous = engine::Quaternion::identity);

    // 0 when |value| < epsilon (a magnitude equal to epsilon stays); per component for vectors.
    static float SnapToZero(float value, float epsilon = 0.0001f);
    static engine::Vector3 SnapToZero(engine::Vector3 value, float epsilon = 0.0001f);

    // Truncated toward zero and held within the int range; NaN gives 0. A float beyond the range
    // has no int, and casting it is undefined.
    static int TruncateToInt(float value);
    // Components that are NaN or infinite become 0: one such input must not poison what it feeds.
    static engine::Vector2 FiniteOrZero(engine::Vector2 value);
    static engine::Vector3 FiniteOrZero(engine::Vector3 value);

    // round(value * factor) / factor, halves to the even integer: factor 100 keeps two decimals.
    static float ReduceDecimals(float value, float factor);

    static bool IsOdd(int value) { return (value & 1) != 0; }

    // cos((Time.time + phase) * frequency) * amplitude: a cosine, despite the name.
    static float Sine(float frequency, float amplitude, float phase = 0.0f);
};

}  // namespace fp
