// Gradient noise, its fractal sums, the smooth random vectors over game time and the
// multiplayer flags.

#include <algorithm>
#include <array>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "framework/motion/fp_FractalNoise.h"
#include "framework/motion/fp_Gameplay.h"
#include "framework/motion/fp_PerlinNoise.h"
#include "framework/motion/fp_SmoothRandom.h"

namespace fp {
namespace {

using engine::Vector3;

class NoiseTest : public engine::testing::EngineTest {};

TEST_F(NoiseTest, TablesAreAPermutationRepeatedPastTheEnd) {
    const fp_PerlinNoise noise(7);
    std::array<int, fp_PerlinNoise::B> sorted{};
    std::copy_n(noise.Permutation.begin(), fp_PerlinNoise::B, sorted.begin());
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < fp_PerlinNoise::B; ++i) ASSERT_EQ(sorted[i], i);
    for (int i = 0; i < fp_PerlinNoise::B + 2; ++i) {
        EXPECT_EQ(noise.Permutation[256 + i], noise.Permutation[i]);
        EXPECT_EQ(noise.Gradients2[256 + i], noise.Gradients2[i]);
        EXPECT_EQ(noise.Gradients3[256 + i], noise.Gradients3[i]);
    }
    EXPECT_NEAR(std::hypot(noise.Gradients2[10][0], noise.Gradients2[10][1]), 1.0f, 1e-5f);
    // The same seed gives the same tables.
    EXPECT_EQ(fp_PerlinNoise(7).Permutation, noise.Permutation);
}

TEST_F(NoiseTest, AZeroDrawnGradientStaysFinite) {
    // With this seed row 233 of the 2-D gradients is drawn as (0, 0).
    const fp_PerlinNoise noise(2244);
    EXPECT_EQ(noise.Gradients2[233], (std::array<float, 2>{0.0f, 0.0f}));
    for (const auto& g : noise.Gradients2) EXPECT_TRUE(std::isfinite(g[0]) && std::isfinite(g[1]));
    // Every lattice cell, so every gradient row, is met once.
    bool finite = true;
    for (int x = 0; x < fp_PerlinNoise::B; ++x)
        for (int y = 0; y < fp_PerlinNoise::B; ++y)
            finite = finite && std::isfinite(noise.Noise(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
    EXPECT_TRUE(finite);
}

TEST_F(NoiseTest, NoiseIsZeroAtIntegerPointsAndBoundedAndContinuousElsewhere) {
    const fp_PerlinNoise noise;
    for (int x = -5; x <= 5; ++x) {
        EXPECT_EQ(noise.Noise(static_cast<float>(x)), 0.0f);
        for (int y = -3; y <= 3; ++y) {
            EXPECT_EQ(noise.Noise(static_cast<float>(x), static_cast<float>(y)), 0.0f);
            EXPECT_EQ(noise.Noise(static_cast<float>(x), static_cast<float>(y), 2.0f), 0.0f);
        }
    }
    bool anyNonZero = false;
    for (float t = 0.05f; t < 10.0f; t += 0.1f) {
        const float v = noise.Noise(t, t * 0.7f);
        EXPECT_LE(std::fabs(v), 1.5f);
        EXPECT_NEAR(noise.Noise(t + 0.001f, t * 0.7f), v, 0.01f);
        anyNonZero = anyNonZero || v != 0.0f;
    }
    EXPECT_TRUE(anyNonZero);
}

TEST_F(NoiseTest, FractalWeightsAreEqualAndThePartialOctaveCounts) {
    auto basis = std::make_shared<fp_PerlinNoise>(3);
    const fp_FractalNoise fractal(1.27f, 2.04f, 8.36f, basis);
    EXPECT_EQ(fractal.IntOctaves, 8);
    ASSERT_EQ(fractal.Exponents.size(), 9u);
    for (float w : fractal.Exponents) EXPECT_NEAR(w, 0.40436f, 1e-4f);
    EXPECT_EQ(fractal.Noise, basis);

    // Brownian motion: eight whole octaves plus 0.36 of the ninth.
    float x = 0.37f, y = 1.91f, expected = 0.0f;
    for (int i = 0; i < 8; ++i, x *= 2.04f, y *= 2.04f) expected += basis->Noise(x, y) * fractal.Exponents[i];
    expected += (8.36f - 8.0f) * basis->Noise(x, y) * fractal.Exponents[8];
    EXPECT_NEAR(fractal.BrownianMotion(0.37f, 1.91f), expected, 1e-5f);

    // Hybrid: the running weight is capped at 1 before each octave (never from below).
    x = 0.37f * 2.04f;
    y = 1.91f * 2.04f;
    float result = (basis->Noise(0.37f, 1.91f) + 0.58f) * fractal.Exponents[0];
    float weight = result;
    for (int i = 1; i < 8; ++i, x *= 2.04f, y *= 2.04f) {
        weight = std::min(weight, 1.0f);
        weight *= (basis->Noise(x, y) + 0.58f) * fractal.Exponents[i];
        result += weight;
    }
    result += (8.36f - 8.0f) * basis->Noise(x, y) * fractal.Exponents[8];
    EXPECT_NEAR(fractal.HybridMultifractal(0.37f, 1.91f, 0.58f), result, 1e-5f);

    // A noise of its own when none is given; fewer than one octave still evaluates.
    EXPECT_NE(fp_FractalNoise(1.0f, 2.0f, 3.0f).Noise, nullptr);
    const fp_FractalNoise thin(1.0f, 2.0f, 0.5f, basis);
    EXPECT_TRUE(std::isfinite(thin.HybridMultifractal(0.3f, 0.4f, 0.5f)));
    EXPECT_TRUE(std::isfinite(thin.RidgedMultifractal(0.3f, 0.4f, 1.0f, 2.0f)));
}

TEST_F(NoiseTest, SmoothRandomIsCentredStableWithinAFrameAndWanders) {
    EXPECT_EQ(fp_SmoothRandom::GetVector3Centered(0.0f), Vector3::zero);
    engine::Runtime::runFor(3.0f);
    const Vector3 first = fp_SmoothRandom::GetVector3Centered(100.0f);
    EXPECT_EQ(fp_SmoothRandom::GetVector3Centered(100.0f), first);
    EXPECT_EQ(fp_SmoothRandom::GetVector3(1.0f), fp_SmoothRandom::GetVector3(1.0f));
    EXPECT_EQ(fp_SmoothRandom::Get(10.0f), fp_SmoothRandom::Get(10.0f));
    engine::Runtime::step();
    const Vector3 next = fp_SmoothRandom::GetVector3Centered(100.0f);
    EXPECT_NE(next, first);
    EXPECT_LT((next - first).magnitude(), 0.5f);  // smooth from frame to frame
    EXPECT_EQ(&fp_SmoothRandom::SharedNoise(), &fp_SmoothRandom::SharedNoise());
}

// Only the field is written here (nothing else of fp_Gameplay is used first): the global
// reset must still put it back, or the value leaks into the next test.
TEST_F(NoiseTest, WritingOnlyTheMultiplayerFieldIsUndoneByTheReset) {
    fp_Gameplay::IsMultiplayer = true;
    EXPECT_TRUE(fp_Gameplay::IsMultiplayer);
    engine::Runtime::reset();
    EXPECT_FALSE(fp_Gameplay::IsMultiplayer);
    EXPECT_TRUE(fp_Gameplay::IsMaster());
}

TEST_F(NoiseTest, MasterFlagCountsOnlyInMultiplayer) {
    EXPECT_TRUE(fp_Gameplay::IsMaster());
    fp_Gameplay::setIsMaster(false);  // ignored in single player
    EXPECT_TRUE(fp_Gameplay::IsMaster());
    fp_Gameplay::IsMultiplayer = true;
    EXPECT_TRUE(fp_Gameplay::IsMaster());
    fp_Gameplay::setIsMaster(false);
    EXPECT_FALSE(fp_Gameplay::IsMaster());
    fp_Gameplay::IsMultiplayer = false;
    EXPECT_TRUE(fp_Gameplay::IsMaster());
    fp_Gameplay::IsMultiplayer = true;
    engine::Runtime::reset();
    EXPECT_FALSE(fp_Gameplay::IsMultiplayer);
    EXPECT_TRUE(fp_Gameplay::IsMaster());
}

}  // namespace
}  // namespace fp
