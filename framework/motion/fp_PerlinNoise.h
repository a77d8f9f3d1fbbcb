#pragma once
// Gradient noise in one, two and three dimensions over a 256-entry lattice. Tables are random
// per object (seeded from the tick count unless a seed is given); values lie roughly in [-1, 1]
// and are 0 at integer coordinates. Coordinates must stay above -4096.

#include <array>

namespace fp {

class fp_PerlinNoise {
public:
    static constexpr int B = 256;
    static constexpr int BM = 255;
    static constexpr int N = 4096;
    static constexpr int kTableSize = B + B + 2;

    fp_PerlinNoise();
    // Repeatable tables, for tests and tools.
    explicit fp_PerlinNoise(int seed);

    float Noise(float arg) const;
    float Noise(float x, float y) const;
    float Noise(float x, float y, float z) const;

    std::array<int, kTableSize> Permutation{};
    std::array<std::array<float, 3>, kTableSize> Gradients3{};
    std::array<std::array<float, 2>, kTableSize> Gradients2{};
    std::array<float, kTableSize> Gradients1{};

private:
    template <class Random>
    void Build(Random& random);
};

}  // namespace fp
