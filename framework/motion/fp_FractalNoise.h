#pragma once
// Octave sums of the 2-D gradient noise: hybrid multifractal, ridged multifractal and Brownian
// motion. Every octave has the same weight, lacunarity^-h. Needs at least one octave.

#include <cstddef>
#include <memory>
#include <vector>

#include "framework/motion/fp_PerlinNoise.h"

namespace fp {

class fp_FractalNoise {
public:
    fp_FractalNoise(float h, float lacunarity, float octaves);
    // A null noise makes the object build its own.
    fp_FractalNoise(float h, float lacunarity, float octaves, std::shared_ptr<fp_PerlinNoise> noise);

    float HybridMultifractal(float x, float y, float offset) const;
    float RidgedMultifractal(float x, float y, float offset, float gain) const;
    float BrownianMotion(float x, float y) const;

    std::shared_ptr<fp_PerlinNoise> Noise;
    std::vector<float> Exponents;
    int IntOctaves = 0;
    float Octaves = 0.0f;
    float Lacunarity = 0.0f;

private:
    // Index of the partial octave's weight.
    std::size_t LastWeight() const;
};

}  // namespace fp
