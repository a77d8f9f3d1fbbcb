/*
 * Sums a gradient noise over several octaves, multiplying the sample point by the lacunarity from
 * one octave to the next. The constructors fill the weight table and make sure a noise object
 * exists; the three sums then only read that state. The hybrid and Brownian sums finish with a
 * partial octave for the fraction of the octave count, while the ridged sum uses whole octaves
 * alone.
 */
#include "framework/motion/fp_FractalNoise.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/math/Mathf.h"

namespace fp {

fp_FractalNoise::fp_FractalNoise(float h, float lacunarity, float octaves)
    : fp_FractalNoise(h, lacunarity, octaves, nullptr) {}

fp_FractalNoise::fp_FractalNoise(float h, float lacunarity, float octaves, std::shared_ptr<fp_PerlinNoise> noise)
    : Noise(std::move(noise)), IntOctaves(static_cast<int>(octaves)), Octaves(octaves), Lacunarity(lacunarity) {
    // Fewer than one octave is a caller error; the weights still cover every index read.
    const int count = std::max(IntOctaves + 1, 2);
    // Lacunarity 2.04 with h 1.27 gives about 0.404.
    const float weight = static_cast<float>(std::pow(static_cast<double>(lacunarity), -static_cast<double>(h)));
    Exponents.assign(static_cast<std::size_t>(count), weight);
    if (!Noise) Noise = std::make_shared<fp_PerlinNoise>();
}

std::size_t fp_FractalNoise::LastWeight() const {
    // For 8.36 octaves the table holds nine weights and this gives index 8; a count below one
    // gives index 0.
    return static_cast<std::size_t>(std::clamp(IntOctaves, 0, static_cast<int>(Exponents.size()) - 1));
}

float fp_FractalNoise::HybridMultifractal(float x, float y, float offset) const {
    float result = (Noise->Noise(x, y) + offset) * Exponents[0];
    float weight = result;
    x *= Lacunarity;
    y *= Lacunarity;
    int i = 1;
    for (; i < IntOctaves; ++i) {
        // Capped at 1 so that a strong octave cannot amplify the next one, while a weak octave
        // damps the finer detail after it.
        weight = std::min(weight, 1.0f);
        const float signal = (Noise->Noise(x, y) + offset) * Exponents[i];
        weight *= signal;
        result += weight;
        x *= Lacunarity;
        y *= Lacunarity;
    }
    const float remainder = Octaves - static_cast<float>(IntOctaves);
    result += remainder * Noise->Noise(x, y) * Exponents[LastWeight()];
    return result;
}

float fp_FractalNoise::RidgedMultifractal(float x, float y, float offset, float gain) const {
    float signal = offset - std::fabs(Noise->Noise(x, y));
    signal *= signal;
    float result = signal;
    for (int i = 1; i < IntOctaves; ++i) {
        x *= Lacunarity;
        y *= Lacunarity;
        // Taken from the previous octave's signal, so it must be computed before signal is
        // overwritten.
        const float weight = engine::Mathf::Clamp01(signal * gain);
        signal = offset - std::fabs(Noise->Noise(x, y));
        signal *= signal;
        signal *= weight;
        result += signal * Exponents[i];
    }
    return result;
}

float fp_FractalNoise::BrownianMotion(float x, float y) const {
    float value = 0.0f;
    for (int i = 0; i < IntOctaves; ++i) {
        value += Noise->Noise(x, y) * Exponents[i];
        x *= Lacunarity;
        y *= Lacunarity;
    }
    const float remainder = Octaves - static_cast<float>(IntOctaves);
    value += remainder * Noise->Noise(x, y) * Exponents[LastWeight()];
    return value;
}

}  // namespace fp
