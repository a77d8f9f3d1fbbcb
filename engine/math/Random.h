#pragma once
// Random: the engine's global generator (xorshift128), one state for the whole process and for
// the main thread only. InitState fixes the sequence; Reset re-seeds the default seed.

#include <concepts>
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Random {
public:
    // The generator's state, opaque to callers: save it and set it back to replay a sequence.
    struct State {
        std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        friend constexpr bool operator==(const State&, const State&) = default;
    };

    static constexpr int kDefaultSeed = 0;

    static void InitState(int seed);
    // Back to InitState(kDefaultSeed), for a clean start of the stand-in.
    static void Reset() { InitState(kDefaultSeed); }
    static State state();
    static void setState(State value);

    // In [0, 1], both ends possible.
    static float value();
    // In [min, max], both ends possible.
    static float Range(float min, float max);
    // In [min, max): never max; Range(n, n) is n; with max < min a value in (max, min].
    static int Range(int min, int max);
    // An int mixed with a float takes the float form, as the class library's conversion does.
    template <detail::IntOrFloat A, detail::IntOrFloat B>
    requires(!std::same_as<A, B>) static float Range(A min, B max) {
        return Range(static_cast<float>(min), static_cast<float>(max));
    }

    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    static Vector3 onUnitSphere();
    // A random rotation (not uniformly distributed: a normalised point of the 4D cube).
    static Quaternion rotation();
    // A uniformly distributed random rotation.
    static Quaternion rotationUniform();

    // Hue, saturation, value and alpha each drawn linearly between its bounds (defaults 0..1,
    // alpha 1), converted with Color::HSVToRGB.
    static Color ColorHSV() { return ColorHSV(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f); }
    static Color ColorHSV(float hueMin, float hueMax) {
        return ColorHSV(hueMin, hueMax, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    }
    static Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax) {
        return ColorHSV(hueMin, hueMax, saturationMin, saturationMax, 0.0f, 1.0f, 1.0f, 1.0f);
    }
    static Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                          float valueMax) {
        return ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax, 1.0f, 1.0f);
    }
    static Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                          float valueMax, float alphaMin, float alphaMax);
};

}  // namespace engine
