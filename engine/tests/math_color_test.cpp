// Color, Color32 and Gradient: 8-bit quantisation, interpolation, HSV and gradient evaluation.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Gradient.h"

namespace engine {
namespace {

::testing::AssertionResult NearColor(Color actual, Color expected, float tolerance = 1e-5f) {
    // Each channel is compared on its own, and a difference equal to the tolerance still passes. A
    // NaN channel makes its comparison false, so it is reported as a failure.
    if (std::fabs(actual.r - expected.r) <= tolerance && std::fabs(actual.g - expected.g) <= tolerance &&
        std::fabs(actual.b - expected.b) <= tolerance && std::fabs(actual.a - expected.a) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual.ToString("F6") << " is not " << expected.ToString("F6");
}

TEST(Color32Test, QuantisationSurvivesARoundTrip) {
    const Color32 c(160, 255, 100, 100);
    const Color f = c;
    EXPECT_FLOAT_EQ(f.r, 160 / 255.0f);
    EXPECT_EQ(Color32(f), c);
    // The counter is an int because an 8-bit one would wrap from 255 to 0 and the loop would never
    // end.
    for (int v = 0; v < 256; ++v) {
        const auto b = static_cast<std::uint8_t>(v);
        ASSERT_EQ(Color32(Color(Color32(b, b, b, b))), Color32(b, b, b, b)) << v;
    }
}

// Halves go to the even neighbour: 2.5 becomes 2, 0.5 becomes 0, and 0.5 * 255 = 127.5 becomes
// 128. Rounding halves up would give 3 and 1 for the first two.
TEST(Color32Test, FromColorClampsAndRoundsHalvesToEven) {
    // 2.5 / 255 and 0.5 / 255 scale back to exact halves in float.
    EXPECT_EQ(Color32(Color(2.5f / 255.0f, 0.5f / 255.0f, 0.5f, 1)), Color32(2, 0, 128, 255));
    // Below zero gives 0 and above one gives 255; 0.999 * 255 = 254.7 rounds up to 255, and NaN
    // ends as 0.
    EXPECT_EQ(Color32(Color(-1, 2, 0.999f, std::numeric_limits<float>::quiet_NaN())), Color32(0, 255, 255, 0));
}

TEST(Color32Test, LerpTruncatesEachChannel) {
    const Color32 a(10, 0, 200, 255), b(3, 255, 100, 0);
    // Unlike the conversion from Color, the fraction is cut off: 10 - 3.5 = 6.5 gives 6, and 127.5
    // gives 127 whether the channel rises from 0 or falls from 255.
    EXPECT_EQ(Color32::Lerp(a, b, 0.5f), Color32(6, 127, 150, 127));
    EXPECT_EQ(Color32::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Color32::Lerp(a, b, -1.0f), a);
    // Past the ends a channel wraps to its low eight bits: 100 + 100 * 2 = 300 -> 44.
    EXPECT_EQ(Color32::LerpUnclamped(Color32(100, 0, 0, 0), Color32(200, 0, 0, 0), 2.0f).r, 44);
    EXPECT_EQ(Color32(255, 0, 0, 255).ToString(), "RGBA(255, 0, 0, 255)");
}

TEST(ColorTest, ConstantsArithmeticAndEquality) {
    // The yellow constant is not pure (1, 1, 0): its green is 235 / 255 and its blue 4 / 255.
    EXPECT_TRUE(NearColor(Color::yellow, Color(1, 0.9215686f, 0.01568627f, 1)));
    EXPECT_EQ(Color::gray, Color::grey);
    EXPECT_EQ(Color::gray, Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::clear.a, 0.0f);
    EXPECT_EQ(Color(1, 2, 3).a, 1.0f);
    EXPECT_TRUE(NearColor(Color(1, 0.5f, 0.2f, 1) * Color(0.5f, 0.5f, 0.5f, 0.5f), Color(0.5f, 0.25f, 0.1f, 0.5f)));
    EXPECT_TRUE(NearColor(Color::white * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f)));
    // Arithmetic treats alpha like the other channels and does not clamp: two opaque colours add
    // up to an alpha of 2, and subtracting them leaves 0.
    EXPECT_TRUE(NearColor(Color::red + Color::blue, Color(1, 0, 1, 2)));
    EXPECT_TRUE(NearColor(Color::white - Color::red, Color(0, 1, 1, 0)));
    EXPECT_TRUE(NearColor(Color::white / 4.0f, Color(0.25f, 0.25f, 0.25f, 0.25f)));
    // Equality allows a small difference: one millionth in alpha is still equal, one hundredth in
    // blue is not.
    EXPECT_TRUE(Color(0.5f, 0.5f, 0.5f, 1.000001f) == Color::gray);
    EXPECT_FALSE(Color(0.5f, 0.5f, 0.51f, 1) == Color::gray);
    EXPECT_TRUE(NearColor(Color::Lerp(Color::black, Color::white, 0.25f), Color(0.25f, 0.25f, 0.25f, 1)));
    EXPECT_TRUE(NearColor(Color::Lerp(Color::black, Color::white, 3.0f), Color::white));
    EXPECT_TRUE(NearColor(Color::LerpUnclamped(Color::black, Color::white, 2.0f), Color(2, 2, 2, 1)));
    Vector4 v = Color(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(v.w, 0.4f);
    Color c = Color::red;
    // The index gives write access to the channel, in the order r, g, b, a, so 1 is green and 4 is
    // out of range.
    c[1] = 0.5f;
    EXPECT_EQ(c.g, 0.5f);
    EXPECT_THROW(c[4], std::out_of_range);
    EXPECT_EQ(Color::red.ToString(), "RGBA(1.000, 0.000, 0.000, 1.000)");
}

TEST(ColorTest, DerivedValues) {
    EXPECT_FLOAT_EQ(Color::red.grayscale(), 0.299f);
    EXPECT_FLOAT_EQ(Color(0.2f, 0.7f, 0.4f).maxColorComponent(), 0.7f);
    const Color c(0.5f, 0.25f, 1.0f, 0.3f);
    // Both conversions leave alpha alone. The way back gets a looser tolerance because the errors
    // of two conversions add up.
    EXPECT_TRUE(NearColor(c.linear(), Color(0.214041f, 0.0508761f, 1.0f, 0.3f), 1e-5f));
    EXPECT_TRUE(NearColor(c.linear().gamma(), c, 1e-4f));
}

TEST(ColorTest, HSVRoundTrips) {
    struct Case {
        float h, s, v;
        Color rgb;
    };
    // The last row by hand: the largest channel is 0.6 and the smallest 0.2, so s = 0.4 / 0.6 =
    // 2/3 and v = 0.6. Blue is largest, so the hue is (4 + (0.2 - 0.4) / 0.4) / 6 = 3.5 / 6, which
    // is 210 degrees of 360.
    const Case cases[] = {
        {0, 1, 1, Color::red},     {1.0f / 3, 1, 1, Color::green}, {2.0f / 3, 1, 1, Color::blue},
        {0, 0, 0.5f, Color::gray}, {0.5f, 1, 1, Color::cyan},      {210.0f / 360, 2.0f / 3, 0.6f, {0.2f, 0.4f, 0.6f}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(NearColor(Color::HSVToRGB(c.h, c.s, c.v), c.rgb)) << c.h;
        // Start values outside the valid range, so an output that RGBToHSV fails to write is
        // noticed.
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(v, c.v, 1e-5f);
        EXPECT_NEAR(s, c.s, 1e-5f);
        // A grey has no hue of its own, so the value returned for it is not checked.
        if (c.s > 0) {
            EXPECT_NEAR(h, c.h, 1e-5f);
        }
    }
    // By default a value above 1 passes through to the channels; false as the fourth argument
    // limits them to 1.
    EXPECT_EQ(Color::HSVToRGB(0, 1, 2).r, 2.0f);
    EXPECT_EQ(Color::HSVToRGB(0, 1, 2, false).r, 1.0f);
    EXPECT_TRUE(NearColor(Color::HSVToRGB(1.0f, 1, 1), Color::red));  // hue 1 is hue 0 again
}

TEST(GradientTest, DefaultIsOpaqueWhite) {
    Gradient g;
    EXPECT_EQ(g.mode, GradientMode::Blend);
    // Times before the first key and after the last are included: they take the end keys' values.
    for (float t : {-1.0f, 0.0f, 0.4f, 1.0f, 2.0f}) EXPECT_TRUE(NearColor(g.Evaluate(t), Color::white)) << t;
    EXPECT_EQ(g.colorKeys().size(), 2u);
    EXPECT_EQ(g.alphaKeys()[1].time, 1.0f);
}

TEST(GradientTest, BlendInterpolatesColourAndAlphaSeparately) {
    Gradient g;
    const GradientColorKey colors[] = {{Color::red, 0.2f}, {Color::blue, 0.8f}};
    const GradientAlphaKey alphas[] = {{1.0f, 0.0f}, {0.0f, 0.5f}};
    // Colour and alpha keys have separate times. At 0.35 colour is (0.35 - 0.2) / 0.6 = a quarter
    // of the way from red to blue, while alpha has fallen by 0.35 / 0.5 to 0.3. At 0.9 both lists
    // are past their last key and hold its value.
    g.SetKeys(colors, alphas);
    EXPECT_TRUE(NearColor(g.Evaluate(0.1f), Color(1, 0, 0, 0.8f)));
    EXPECT_TRUE(NearColor(g.Evaluate(0.35f), Color(0.75f, 0, 0.25f, 0.3f)));
    EXPECT_TRUE(NearColor(g.Evaluate(0.5f), Color(0.5f, 0, 0.5f, 0)));
    EXPECT_TRUE(NearColor(g.Evaluate(0.9f), Color(0, 0, 1, 0)));
}

TEST(GradientTest, FixedTakesTheFirstKeyNotBelowTheTime) {
    Gradient g;
    g.mode = GradientMode::Fixed;
    const GradientColorKey colors[] = {{Color::blue, 0.8f}, {Color::red, 0.2f}, {Color::green, 0.5f}};  // unsorted
    const GradientAlphaKey alphas[] = {{0.25f, 0.3f}, {0.75f, 1.0f}};
    // SetKeys sorts by time, giving red to 0.2, green to 0.5 and blue to 0.8. A time equal to a
    // key's still takes that key, so 0.2 is red and 0.3 is already green; 0.95 is past the last
    // key and stays blue.
    g.SetKeys(colors, alphas);
    struct Case {
        float time;
        Color expected;
    };
    const Case cases[] = {{0.1f, {1, 0, 0, 0.25f}}, {0.2f, {1, 0, 0, 0.25f}}, {0.3f, {0, 1, 0, 0.25f}},
                          {0.5f, {0, 1, 0, 0.75f}}, {0.6f, {0, 0, 1, 0.75f}}, {0.95f, {0, 0, 1, 0.75f}}};
    for (const Case& c : cases) EXPECT_TRUE(NearColor(g.Evaluate(c.time), c.expected)) << c.time;
}

TEST(GradientTest, KeyEdgeCases) {
    Gradient g;
    // A single key is stored as two, so the colour is the same over the whole range whatever its
    // time was.
    const GradientColorKey one[] = {{Color::cyan, 0.6f}};
    g.setColorKeys(one);
    EXPECT_EQ(g.colorKeys().size(), 2u);
    EXPECT_TRUE(NearColor(g.Evaluate(0.0f), Color::cyan));
    EXPECT_TRUE(NearColor(g.Evaluate(1.0f), Color::cyan));

    std::vector<GradientAlphaKey> many;
    // Ten keys are offered and the first eight kept. The last one kept is i = 7, with alpha 0.7 at
    // time 7 / 9, so alpha stays 0.7 from there to the end.
    for (int i = 0; i < 10; ++i) many.push_back({i / 10.0f, i / 9.0f});
    g.setAlphaKeys(many);
    EXPECT_EQ(g.alphaKeys().size(), 8u);
    EXPECT_NEAR(g.Evaluate(1.0f).a, 0.7f, 1e-6f);

    // Key times are clamped to the range 0 to 1, which puts alpha 0.2 at the start and 0.4 at the
    // end.
    const GradientAlphaKey outside[] = {{0.2f, -1.0f}, {0.4f, 3.0f}};
    g.setAlphaKeys(outside);
    EXPECT_EQ(g.alphaKeys()[0].time, 0.0f);
    EXPECT_EQ(g.alphaKeys()[1].time, 1.0f);
    // An empty colour list falls back to white and leaves the alpha keys alone: halfway between
    // 0.2 and 0.4, alpha is 0.3.
    g.setColorKeys({});
    EXPECT_TRUE(NearColor(g.Evaluate(0.5f), Color(1, 1, 1, 0.3f)));
}

}  // namespace
}  // namespace engine
