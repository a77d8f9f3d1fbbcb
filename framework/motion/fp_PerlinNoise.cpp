/*
 * Builds random gradient tables once per object and then evaluates noise from them without
 * changing them. Each evaluation splits its coordinates into a lattice cell and offsets, hashes
 * the cell corners through the permutation table to pick gradients, and blends the corner products
 * with a smooth curve. The tables are extended past their period, so the sums of indices used in
 * the hashing need no masking.
 */
#include "framework/motion/fp_PerlinNoise.h"

#include <cmath>
#include <utility>

#include "engine/math/SystemRandom.h"

namespace fp {
namespace {

struct Lattice {
    int b0, b1;
    float r0, r1;
};

// Lattice cell and offsets of one coordinate; the offset N keeps t positive, so truncation floors.
Lattice Setup(float v) {
    // For v = -0.25, t is 4095.75 and whole is 4095, so the cell runs from b0 = 255 to b1 = 0 with
    // offsets 0.75 and -0.25: the lattice wraps every 256 units.
    const float t = v + static_cast<float>(fp_PerlinNoise::N);
    const int whole = static_cast<int>(t);
    Lattice l;
    l.b0 = whole & fp_PerlinNoise::BM;
    l.b1 = (l.b0 + 1) & fp_PerlinNoise::BM;
    l.r0 = t - static_cast<float>(whole);
    l.r1 = l.r0 - 1.0f;
    return l;
}

// Maps 0 to 0 and 1 to 1 with zero slope at both ends, so neighbouring cells join without a
// crease; 0.25 gives 0.15625.
float SCurve(float r) { return r * r * (3.0f - 2.0f * r); }
float Lerp(float s, float a, float b) { return a + s * (b - a); }

}  // namespace

fp_PerlinNoise::fp_PerlinNoise() {
    engine::SystemRandom random;
    Build(random);
}

fp_PerlinNoise::fp_PerlinNoise(int seed) {
    engine::SystemRandom random(seed);
    Build(random);
}

template <class Random>
void fp_PerlinNoise::Build(Random& random) {
    auto draw = [&random] { return static_cast<float>(random.Next(B + B) - B) / static_cast<float>(B); };
    // The order of the draws, and the shuffle coming after them, decide which tables a given seed
    // produces; reordering them changes the noise for that seed.
    for (int i = 0; i < B; ++i) {
        Permutation[i] = i;
        Gradients1[i] = draw();
        for (float& g : Gradients2[i]) g = draw();
        // Every draw may be 0: a zero gradient stays zero rather than becoming NaN by 0 / 0.
        const float len2 = std::sqrt(Gradients2[i][0] * Gradients2[i][0] + Gradients2[i][1] * Gradients2[i][1]);
        if (len2 > 0.0f)
            for (float& g : Gradients2[i]) g /= len2;
        for (float& g : Gradients3[i]) g = draw();
        const float len3 = std::sqrt(Gradients3[i][0] * Gradients3[i][0] + Gradients3[i][1] * Gradients3[i][1] +
                                     Gradients3[i][2] * Gradients3[i][2]);
        if (len3 > 0.0f)
            for (float& g : Gradients3[i]) g /= len3;
    }
    // Swapping only rearranges the entries, so each index from 0 to 255 still occurs once.
    for (int i = B - 1; i > 0; --i) std::swap(Permutation[i], Permutation[random.Next(B)]);
    // Lookups add two values of up to 255, reaching index 510. The loop must run upwards: its last
    // two passes read entries 256 and 257, which its first two passes wrote.
    for (int i = 0; i < B + 2; ++i) {
        Permutation[B + i] = Permutation[i];
        Gradients1[B + i] = Gradients1[i];
        Gradients2[B + i] = Gradients2[i];
        Gradients3[B + i] = Gradients3[i];
    }
}

float fp_PerlinNoise::Noise(float arg) const {
    const Lattice l = Setup(arg);
    const float u = l.r0 * Gradients1[Permutation[l.b0]];
    const float v = l.r1 * Gradients1[Permutation[l.b1]];
    return Lerp(SCurve(l.r0), u, v);
}

float fp_PerlinNoise::Noise(float x, float y) const {
    const Lattice lx = Setup(x);
    const Lattice ly = Setup(y);
    const int i = Permutation[lx.b0];
    const int j = Permutation[lx.b1];
    const int b00 = Permutation[i + ly.b0];
    const int b10 = Permutation[j + ly.b0];
    const int b01 = Permutation[i + ly.b1];
    const int b11 = Permutation[j + ly.b1];
    const float sx = SCurve(lx.r0);
    const float sy = SCurve(ly.r0);
    auto at = [this](int q, float rx, float ry) { return rx * Gradients2[q][0] + ry * Gradients2[q][1]; };
    const float a = Lerp(sx, at(b00, lx.r0, ly.r0), at(b10, lx.r1, ly.r0));
    const float b = Lerp(sx, at(b01, lx.r0, ly.r1), at(b11, lx.r1, ly.r1));
    return Lerp(sy, a, b);
}

float fp_PerlinNoise::Noise(float x, float y, float z) const {
    const Lattice lx = Setup(x);
    const Lattice ly = Setup(y);
    const Lattice lz = Setup(z);
    const int i = Permutation[lx.b0];
    const int j = Permutation[lx.b1];
    const int b00 = Permutation[i + ly.b0];
    const int b10 = Permutation[j + ly.b0];
    const int b01 = Permutation[i + ly.b1];
    const int b11 = Permutation[j + ly.b1];
    const float sx = SCurve(lx.r0);
    const float sy = SCurve(ly.r0);
    const float sz = SCurve(lz.r0);
    auto at = [this](int q, float rx, float ry, float rz) {
        return rx * Gradients3[q][0] + ry * Gradients3[q][1] + rz * Gradients3[q][2];
    };
    // The z corner is added straight to the hashed x and y index, without another pass through the
    // permutation; the result is the blend over one z face of the cell.
    auto plane = [&](int bz, float rz) {
        const float a = Lerp(sx, at(b00 + bz, lx.r0, ly.r0, rz), at(b10 + bz, lx.r1, ly.r0, rz));
        const float b = Lerp(sx, at(b01 + bz, lx.r0, ly.r1, rz), at(b11 + bz, lx.r1, ly.r1, rz));
        return Lerp(sy, a, b);
    };
    const float c = plane(lz.b0, lz.r0);
    const float d = plane(lz.b1, lz.r1);
    return Lerp(sz, c, d);
}

}  // namespace fp
