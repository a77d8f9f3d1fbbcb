// Texture2D: pixels, formats, mip levels and PNG files.

#include <cstdint>
#include <span>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

using TextureTest = testing::EngineTest;

// The PNG chunk checksum, to forge a valid header.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    // The register starts at all ones and is inverted on return, as the CRC-32 used by PNG
    // requires. Without both steps the forged header would carry a wrong checksum.
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) {
        c ^= b;
        // Takes one bit per pass, lowest first: the register shifts right, and the polynomial is
        // mixed in only when the bit shifted out was 1.
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

TEST_F(TextureTest, PixelsRoundTripAtTheFormatsPrecision) {
    struct Case {
        TextureFormat format;
        Color written;
        Color read;
    };
    // The values are chosen to survive storage exactly: 0.2 is 51/255, and the RGB565 channels are
    // 0 or 1. Alpha8 keeps only alpha, so its colour reads back as 1, and formats without alpha
    // read back opaque whatever alpha was written.
    const std::vector<Case> cases = {
        {TextureFormat::RGBA32, Color(1.0f, 0.0f, 51.0f / 255.0f, 0.2f), Color(1.0f, 0.0f, 0.2f, 51.0f / 255.0f)},
        {TextureFormat::RGBAFloat, Color(0.3f, 2.5f, -1.0f, 0.7f), Color(0.3f, 2.5f, -1.0f, 0.7f)},
        {TextureFormat::RGB24, Color(0.0f, 1.0f, 0.0f, 0.1f), Color(0.0f, 1.0f, 0.0f, 1.0f)},  // no alpha
        {TextureFormat::Alpha8, Color(0.2f, 0.3f, 0.4f, 1.0f), Color(1.0f, 1.0f, 1.0f, 1.0f)},
        {TextureFormat::RGB565, Color(1.0f, 1.0f, 0.0f, 0.0f), Color(1.0f, 1.0f, 0.0f, 1.0f)},
    };
    for (const Case& c : cases) {
        Texture2D* t = Texture2D::Create(4, 2, c.format, false);
        t->SetPixel(3, 1, c.written);
        const Color read = t->GetPixel(3, 1);
        EXPECT_NEAR(read.r, c.read.r, 1e-6f) << static_cast<int>(c.format);
        EXPECT_NEAR(read.g, c.read.g, 1e-6f) << static_cast<int>(c.format);
        EXPECT_NEAR(read.b, c.read.b, 1e-6f) << static_cast<int>(c.format);
        EXPECT_NEAR(read.a, c.read.a, 1e-6f) << static_cast<int>(c.format);
    }
    // 8-bit channels quantise to the nearest 1/255: 0.31 is stored as 79/255.
    Texture2D* t = Texture2D::Create(1, 1);
    t->SetPixel(0, 0, Color(0.31f, 0.31f, 0.31f, 0.31f));
    EXPECT_FLOAT_EQ(t->GetPixel(0, 0).r, 79.0f / 255.0f);
}

TEST_F(TextureTest, CoordinatesWrapOrClampAndBlocksAreChecked) {
    Texture2D* t = Texture2D::Create(4, 4, TextureFormat::RGBA32, false);
    t->SetPixel(0, 0, Color::red);
    t->SetPixel(3, 3, Color::blue);
    // Nothing has set a wrap mode yet, so this also pins repeat as the default: 4 mod 4 is 0 on
    // both axes.
    EXPECT_EQ(t->GetPixel(4, 4), Color::red);  // repeat
    t->setWrapMode(TextureWrapMode::Clamp);
    // Clamping pulls 9 down to 3 and -5 up to 0, which are the blue and red corners.
    EXPECT_EQ(t->GetPixel(9, 9), Color::blue);
    EXPECT_EQ(t->GetPixel(-5, -5), Color::red);
    // Bilinear halfway between the two corners' neighbours reads a mix.
    t->SetPixel(1, 0, Color::blue);
    // Texel centres sit at half steps: 0.25 * 4 - 0.5 = 0.5 lies midway between columns 0 and 1,
    // and 0.125 * 4 - 0.5 = 0 lies exactly on row 0. The result is half red and half blue.
    const Color mid = t->GetPixelBilinear(0.25f, 0.125f);
    EXPECT_NEAR(mid.r, 0.5f, 1e-5f);
    EXPECT_NEAR(mid.b, 0.5f, 1e-5f);

    const std::vector<Color> block = t->GetPixels(0, 0, 2, 1);
    EXPECT_EQ(block[0], Color::red);
    EXPECT_EQ(block[1], Color::blue);
    // Clamp mode is still set but does not help a block: columns 3 and 4 are asked for and the
    // last one is 3.
    EXPECT_THROW(t->GetPixels(3, 0, 2, 1), TextureException);  // crosses the right edge
    EXPECT_THROW(t->GetPixels(0, 0, 1, 1, 5), TextureException);

    LogCapture log;
    // Bad block writes are logged rather than thrown, unlike the bad block reads above, so the
    // error count is what shows the refusal.
    t->SetPixels(std::vector<Color>(3, Color::white));  // not 16 colours
    t->SetPixels(3, 3, 2, 2, std::vector<Color>(4, Color::white));
    EXPECT_EQ(log.count(LogType::Error), 2);
    // Pixel (3, 3) lies inside the texture and inside the refused 2x2 block, so blue here means
    // the block was not written in part.
    EXPECT_EQ(t->GetPixel(3, 3), Color::blue);  // nothing written
}

TEST_F(TextureTest, ReadsOfUnreadableTexturesThrowAndCompressedOnesRefuseWrites) {
    Texture2D* t = Texture2D::Create(2, 2);
    t->Apply(false, true);
    EXPECT_FALSE(t->isReadable());
    EXPECT_THROW(t->GetPixels(), TextureException);
    EXPECT_THROW(t->GetPixel(0, 0), TextureException);
    EXPECT_THROW(t->EncodeToPNG(), TextureException);

    LogCapture log;
    Texture2D* c = Texture2D::Create(4, 4, TextureFormat::ETC2_RGB, false);
    EXPECT_TRUE(IsCompressedFormat(c->format()));
    c->SetPixel(0, 0, Color::red);
    EXPECT_EQ(log.count(LogType::Error), 1);
    EXPECT_EQ(c->GetPixel(0, 0), Color::black);  // no alpha in this format
}

TEST_F(TextureTest, MipLevelsAndResize) {
    Texture2D* t = Texture2D::Create(8, 4);
    EXPECT_EQ(t->mipmapCount(), 4);  // 8x4, 4x2, 2x1, 1x1
    // 32 colours fill level 0 of the 8x4 texture. With only the first one black, texel (0, 0) of
    // level 1 averages one black and three white pixels, or 0.75, while its neighbour covers white
    // pixels only.
    std::vector<Color> pixels(32, Color::white);
    pixels[0] = Color::black;
    t->SetPixels(pixels);
    t->Apply();
    // Level 1 averages 2x2 blocks (rounded to 8 bits).
    EXPECT_NEAR(t->GetPixel(0, 0, 1).r, 0.75f, 1.0f / 255.0f);
    EXPECT_EQ(t->GetPixel(1, 0, 1), Color::white);
    EXPECT_EQ(t->GetPixels(3).size(), 1u);

    EXPECT_TRUE(t->Resize(3, 5, TextureFormat::RGB24, false));
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(t->height(), 5);
    EXPECT_EQ(t->mipmapCount(), 1);
    EXPECT_EQ(t->format(), TextureFormat::RGB24);
    EXPECT_EQ(t->GetPixels().size(), 15u);
    LogCapture log;
    // The same oversized width makes Resize return false but makes Create throw, so callers handle
    // the two differently.
    EXPECT_FALSE(t->Resize(Texture2D::kMaxSize + 1, 1));
    EXPECT_THROW(Texture2D::Create(Texture2D::kMaxSize + 1, 1), std::invalid_argument);
}

TEST_F(TextureTest, AWrittenPngReadsBack) {
    Texture2D* t = Texture2D::Create(3, 2, TextureFormat::RGBA32, false);
    // The fully transparent pixel still carries blue, so an encoder that dropped or premultiplied
    // colour would fail. The 3x2 size exposes swapped dimensions.
    const std::vector<Color32> pixels = {{255, 0, 0, 255}, {0, 255, 0, 128},     {0, 0, 255, 0},
                                         {10, 20, 30, 40}, {255, 255, 255, 255}, {1, 2, 3, 4}};
    t->SetPixels32(pixels);
    t->Apply();
    const std::vector<std::uint8_t> png = t->EncodeToPNG();
    // Fatal, because the lines below index into the data; 8 is the length of the PNG signature.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    EXPECT_EQ(png[2], 'N');

    Texture2D* back = Texture2D::Create(1, 1);
    // The target starts as 1x1, so LoadImage has to replace both its size and its format.
    ASSERT_TRUE(back->LoadImage(png));
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->height(), 2);
    EXPECT_EQ(back->format(), TextureFormat::ARGB32);
    EXPECT_EQ(back->GetPixels32(), pixels);  // rows keep their order (row 0 at the bottom)

    // A texture without alpha writes RGB and reads back opaque.
    Texture2D* rgb = Texture2D::Create(1, 1, TextureFormat::RGB24, false);
    rgb->SetPixel(0, 0, Color(0.0f, 0.0f, 1.0f, 0.0f));
    ASSERT_TRUE(back->LoadImage(rgb->EncodeToPNG()));
    EXPECT_EQ(back->GetPixel(0, 0), Color::blue);
}

TEST_F(TextureTest, DataThatIsNotAPngLeavesTheTextureAlone) {
    Texture2D* t = Texture2D::Create(2, 2, TextureFormat::RGBA32, false);
    t->SetPixel(0, 0, Color::red);
    // Begins like the PNG signature and goes wrong at the fifth byte. At nine bytes it is longer
    // than the signature, so it cannot be refused for length alone.
    const std::vector<std::uint8_t> junk = {0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5};
    EXPECT_FALSE(t->LoadImage(junk));
    EXPECT_FALSE(t->LoadImage({}));
    // A header that claims an image larger than any texture is refused before anything is allocated.
    Texture2D* big = Texture2D::Create(1, 1, TextureFormat::RGBA32, false);
    std::vector<std::uint8_t> png = big->EncodeToPNG();
    // The IHDR width field (bytes 16..19), set to 100000 pixels.
    png[16] = 0x00;
    png[17] = 0x01;
    png[18] = 0x86;
    png[19] = 0xA0;
    // The checksum covers the chunk type and data, 4 + 13 = 17 bytes from offset 12. It is
    // recomputed so that the loader cannot refuse the file for a bad checksum before it looks at
    // the width.
    const std::uint32_t crc = Crc32(std::span<const std::uint8_t>(png).subspan(12, 17));
    // PNG stores numbers high byte first, so shifts of 24, 16, 8 and 0 fill bytes 29 to 32.
    for (int i = 0; i < 4; ++i) png[29 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    EXPECT_FALSE(t->LoadImage(png));
    EXPECT_EQ(t->width(), 2);
    EXPECT_EQ(t->GetPixel(0, 0), Color::red);
}

}  // namespace
}  // namespace engine
