/*
 * Checks the Texture2DExtensions functions on images small enough to work out by hand. The
 * ScalePixels and format tests handle plain arrays and numbers and need no fixture; the others
 * create Texture2D objects and run on the engine's one. Filled builds most inputs and ExpectColor
 * compares the channels, with a wider tolerance where a result went through an 8-bit format. Bad
 * input is answered with null, false or an exception depending on the function, and the resize and
 * copy tests also check that a refused call changed nothing.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "engine/log/Debug.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/EngineTest.h"
#include "meshtools/extensions/Texture2DExtensions.h"

namespace meshtools {
namespace {

using engine::Color;
using engine::Texture2D;
using engine::TextureFormat;

class TextureExtensionsTest : public engine::testing::EngineTest {};

// The default tolerance suits float pixels. Pass about 1/255 for values that were stored in 8
// bits, since 0.5 has no exact 8-bit form.
void ExpectColor(const Color& actual, const Color& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

// Takes w * h colours row by row and creates the texture without mipmaps.
Texture2D* Filled(int w, int h, TextureFormat format, const std::vector<Color>& pixels) {
    Texture2D* t = Texture2D::Create(w, h, format, false);
    t->SetPixels(pixels);
    t->Apply(false);
    return t;
}

TEST(ScalePixelsTest, UpscalesBilinearlyAndKeepsTheEdgeColour) {
    const Color a{0.2f, 0.4f, 0.6f, 1.0f}, b{1.0f, 0.0f, 0.5f, 0.8f};
    // Output pixel x reads the source at x * 2 / 4, that is at 0, 0.5, 1 and 1.5. Position 0.5
    // mixes both colours equally.
    const std::vector<Color> out = Texture2DExtensions::ScalePixels({a, b}, 2, 1, 4, 1);
    ASSERT_EQ(out.size(), 4u);
    ExpectColor(out[0], a);
    ExpectColor(out[1], (a + b) * 0.5f);
    ExpectColor(out[2], b);
    ExpectColor(out[3], b);  // the right neighbour lies outside: the edge pixel takes its weight

    std::vector<Color> grid(16);
    for (int i = 0; i < 16; ++i) grid[i] = Color{i / 16.0f, 0, 0, 1};
    // Halving the size reads positions 0 and 2 on each axis, hence grid entries 0, 2, 8 and 10.
    // The pixels between them are skipped, not averaged in.
    const std::vector<Color> half = Texture2DExtensions::ScalePixels(grid, 4, 4, 2, 2);
    ExpectColor(half[0], grid[0]);
    ExpectColor(half[1], grid[2]);
    ExpectColor(half[2], grid[8]);
    ExpectColor(half[3], grid[10]);
    EXPECT_EQ(Texture2DExtensions::ScalePixels(grid, 4, 4, 4, 4).size(), 16u);
}

TEST(ScalePixelsTest, AUniformImageStaysUniformAtAnySize) {
    const Color c{0.3f, 0.6f, 0.9f, 0.7f};
    // Each row holds source width and height, then target width and height. Mostly uneven ratios
    // make the weights fractional; if they did not add up to 1 at some pixel, edges included, the
    // colour would drift there.
    const int sizes[][4] = {{1, 1, 3, 5}, {1, 1, 7, 2}, {2, 3, 5, 8}, {3, 2, 2, 7}, {4, 4, 9, 9}};
    for (const auto& s : sizes) {
        const std::vector<Color> out =
            Texture2DExtensions::ScalePixels(std::vector<Color>(s[0] * s[1], c), s[0], s[1], s[2], s[3]);
        ASSERT_EQ(out.size(), static_cast<std::size_t>(s[2] * s[3]));
        for (const Color& p : out) ExpectColor(p, c, 1e-6f);
    }
}

TEST(UncompressedFormatTest, MapsCompressedFormatsToWritableOnes) {
    // Pairs of a format number and the expected answer; 1, 4 and 5 come back unchanged.
    const int cases[][2] = {{4, 4}, {10, 3}, {12, 4}, {36, 3}, {51, 4}, {7, 4}, {1, 1}, {5, 5}, {53, 3}};
    for (const auto& c : cases) EXPECT_EQ(Texture2DExtensions::UncompressedFormat(c[0]), c[1]) << c[0];
}

TEST_F(TextureExtensionsTest, AveragesWeighTheAlpha) {
    // The alphas add up to 0, so there is no weight to divide by; the answer is opaque black.
    ExpectColor(Texture2DExtensions::AverageColor(Filled(2, 1, TextureFormat::RGBAFloat, {{1, 1, 1, 0}, {0.5f, 0, 0, 0}})),
                {0, 0, 0, 1});
    // Blue has no weight here: (1 * red + 0 * blue) / 1 is red, where a plain mean would give
    // {0.5, 0, 0.5}.
    ExpectColor(Texture2DExtensions::AverageColor(Filled(2, 1, TextureFormat::RGBAFloat, {{1, 0, 0, 1}, {0, 0, 1, 0}})),
                {1, 0, 0, 1});
    // Blending gives 1 * 0.5 + 0 * 0.5 = 0.5 per channel, and the result is opaque.
    ExpectColor(Texture2DExtensions::AverageColorOnBackground(Filled(1, 1, TextureFormat::RGBAFloat, {{1, 1, 1, 0.5f}}),
                                                              {0, 0, 0, 1}),
                {0.5f, 0.5f, 0.5f, 1});
}

TEST_F(TextureExtensionsTest, NormalMapSwizzlesRoundTripRedAndGreen) {
    Texture2D* t = Filled(1, 2, TextureFormat::RGBA32, {{0.2f, 0.6f, 0.3f, 1}, {1, 0, 0.5f, 1}});
    Texture2D* packed = Texture2DExtensions::PackNormalMap(t);
    EXPECT_EQ(packed->format(), TextureFormat::ARGB32);
    Texture2D* unpacked = Texture2DExtensions::UnpackNormalMap(packed);
    EXPECT_EQ(unpacked->format(), TextureFormat::RGB24);
    const std::vector<Color> before = t->GetPixels(), after = unpacked->GetPixels();
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(after[i].r, before[i].r, 1.0f / 255);
        EXPECT_NEAR(after[i].g, before[i].g, 1.0f / 255);
        // Blue does not survive the round trip: inputs of 0.3 and 0.5 both come back as 1.
        EXPECT_FLOAT_EQ(after[i].b, 1.0f);
    }
}

TEST_F(TextureExtensionsTest, UnreadableTexturesAnswerFalseAndStopTheRest) {
    engine::LogCapture log;
    Texture2D* t = Texture2D::Create(4, 4);
    EXPECT_TRUE(Texture2DExtensions::IsReadable(t));
    EXPECT_TRUE(Texture2DExtensions::IsReadable(Texture2DExtensions::Duplicate(t)));
    t->setIsReadable(false);
    EXPECT_FALSE(Texture2DExtensions::IsReadable(t));
    EXPECT_FALSE(Texture2DExtensions::HasTransparency(t));
    // The two queries above log one error between them, whereas Crop throws.
    EXPECT_EQ(log.count(engine::LogType::Error), 1);
    EXPECT_THROW(Texture2DExtensions::Crop(t, 0, 0, 1, 1), engine::TextureException);
    EXPECT_TRUE(Texture2DExtensions::HasTransparency(Filled(1, 1, TextureFormat::RGBAFloat, {{1, 1, 1, 0.5f}})));
}

TEST_F(TextureExtensionsTest, ResizedCropsAtTheSameSizeAndRefusesEmptySizes) {
    Texture2D* t = Filled(2, 1, TextureFormat::RGBAFloat, {{1, 0, 0, 1}, {0, 0, 1, 1}});
    // A zero side answers null without an exception.
    EXPECT_EQ(Texture2DExtensions::Resized(t, 0, 4, false), nullptr);
    Texture2D* same = Texture2DExtensions::Resized(t, 2, 1, false);
    ASSERT_NE(same, nullptr);
    // Even at an unchanged size the caller gets a separate texture.
    EXPECT_NE(same, t);
    ExpectColor(same->GetPixels()[1], {0, 0, 1, 1});
    Texture2D* wider = Texture2DExtensions::Resized(t, 4, 1, false);
    // Pixel 1 of 4 reads the source at 0.5, halfway between red and blue.
    ExpectColor(wider->GetPixels()[1], {0.5f, 0, 0.5f, 1}, 1.0f / 255);
    EXPECT_EQ(wider->format(), TextureFormat::RGBA32);  // float formats are not kept: the writable default

    // Resize changes t itself, unlike Resized. Filling it afterwards and averaging covers all
    // eight pixels.
    Texture2DExtensions::Resize(t, 4, 2);
    EXPECT_EQ(t->width(), 4);
    EXPECT_EQ(t->height(), 2);
    Texture2DExtensions::Fill(t, {0, 1, 0, 1});
    ExpectColor(Texture2DExtensions::AverageColor(t), {0, 1, 0, 1});
}

TEST_F(TextureExtensionsTest, ResizingPastTheLargestSideIsRefusedUnchanged) {
    Texture2D* t = Filled(2, 1, TextureFormat::RGBAFloat, {{1, 0, 0, 1}, {0, 0, 1, 1}});
    // The first size exceeds the limit by a single pixel in width, the second by far in height.
    // Both calls must throw before t is altered, so its size and format are read again.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{Texture2D::kMaxSize + 1, 1}, {1, 1 << 30}}) {
        EXPECT_THROW(Texture2DExtensions::Resized(t, w, h, false), std::invalid_argument);
        EXPECT_THROW(Texture2DExtensions::Resize(t, w, h), std::invalid_argument);
        EXPECT_EQ(t->width(), 2);
        EXPECT_EQ(t->format(), TextureFormat::RGBAFloat);
    }
}

TEST_F(TextureExtensionsTest, CopyPixelsFromWrapsAcrossTheRightEdgeAndRefusesOverruns) {
    Texture2D* dst = Filled(3, 2, TextureFormat::RGBAFloat, std::vector<Color>(6, Color{0, 0, 0, 1}));
    Texture2D* src = Filled(2, 1, TextureFormat::RGBAFloat, {{1, 0, 0, 1}, {0, 1, 0, 1}});
    // In a texture 3 wide, x 2 and y 0 is linear index 2, so the two pixels go to indices 2 and 3,
    // and index 3 is the first pixel of row 1.
    Texture2DExtensions::CopyPixelsFrom(dst, src, 2, 0, 0, 0, 2, 1);  // crosses into the next row
    const std::vector<Color> p = dst->GetPixels();
    ExpectColor(p[2], {1, 0, 0, 1});
    ExpectColor(p[3], {0, 1, 0, 1});

    const std::vector<Color> before = dst->GetPixels();
    // The start is index 1 * 3 + 2 = 5, the last one, so the second pixel would fall on 6.
    EXPECT_THROW(Texture2DExtensions::CopyPixelsFrom(dst, src, 2, 1, 0, 0, 2, 1), std::out_of_range);
    // Here the source block overruns: x 1 plus width 2 exceeds the source width of 2. This side
    // reports a different exception type.
    EXPECT_THROW(Texture2DExtensions::CopyPixelsFrom(dst, src, 0, 0, 1, 0, 2, 1), engine::TextureException);
    const std::vector<Color> after = dst->GetPixels();
    for (std::size_t i = 0; i < before.size(); ++i) ExpectColor(after[i], before[i]);
}

}  // namespace
}  // namespace meshtools
