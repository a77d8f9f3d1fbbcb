#pragma once
// Texture2D: a 2D image with real pixels, a format and an optional mip chain. Pixels are kept at
// the precision of their format (8 bits per channel for the byte formats, full floats for the
// float, half and compressed ones, which are not decoded here); formats without alpha read an
// alpha of 1. Row 0 is the bottom of the image. PNG files are written and read through libpng.
// Make one with Texture2D::Create; the engine owns it.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

// Raised by pixel reads of a texture scripts may not read, and by rectangles outside the texture.
class TextureException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Texture2D final : public Texture {
public:
    // The engine's largest texture side; bigger images are refused.
    static constexpr int kMaxSize = 16384;

    static Texture2D* Create(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true,
                             bool linear = false);
    // Small shared textures of the engine, created on first use in each run.
    static Texture2D* whiteTexture();
    static Texture2D* blackTexture();

    // Sides below 0 count as 0; above kMaxSize they are refused with std::invalid_argument.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true,
              bool linear = false);
    Texture2D(const Texture2D& other);

    TextureFormat format() const noexcept { return format_; }
    int mipmapCount() const noexcept override { return static_cast<int>(mips_.size()); }
    bool isReadable() const noexcept { return readable_; }
    // The import setting that decides whether scripts may read the pixels.
    void setIsReadable(bool value) noexcept { readable_ = value; }
    bool linear() const noexcept { return linear_; }

    // Coordinates outside the texture wrap or clamp by the wrap mode, as sampling does.
    Color GetPixel(int x, int y) const;
    Color GetPixel(int x, int y, int mipLevel) const;
    // u, v in 0..1 over the texture, bilinear between the four nearest pixels.
    Color GetPixelBilinear(float u, float v) const;
    // Row by row from the bottom. A block outside the level throws TextureException.
    std::vector<Color> GetPixels(int mipLevel = 0) const;
    std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight, int mipLevel = 0) const;
    std::vector<Color32> GetPixels32(int mipLevel = 0) const;

    // Writes go to the script-side copy; Apply hands them to the device. A compressed format
    // refuses writes with a logged error, as the device cannot write single pixels into it.
    void SetPixel(int x, int y, Color color);
    // As many colours as the level's pixels, or refused with a logged error.
    void SetPixels(std::span<const Color> colors, int mipLevel = 0);
    void SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors, int mipLevel = 0);
    void SetPixels32(std::span<const Color32> colors, int mipLevel = 0);
    // Copies a block of the active render target (RenderTexture::active, null: the screen), from
    // its bottom left, into the script-side pixels at (destX, destY); Apply hands them on. With
    // no drawing backend nothing was drawn and the pixels stay as they were. A block reaching
    // outside the target or this texture logs an error and copies what lies inside.
    void ReadPixels(Rect source, int destX, int destY, bool recalculateMipMaps = true);
    // Rebuilds the smaller mip levels from level 0 when asked; makeNoLongerReadable ends script access.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    int applyCount() const noexcept { return applyCount_; }
    // For a drawing backend: what the device holds changes with this number (Apply, a new size or
    // image), and the pixels of a level as they are, readable or not.
    unsigned deviceVersion() const noexcept { return deviceVersion_; }
    const std::vector<Color>& levelPixels(int mipLevel) const { return mips_.at(static_cast<std::size_t>(mipLevel)); }
    int levelWidthOf(int mipLevel) const { return levelWidth(mipLevel); }
    int levelHeightOf(int mipLevel) const { return levelHeight(mipLevel); }

    // New size (and format); the contents become transparent black. False when not readable or too big.
    bool Resize(int width, int height);
    bool Resize(int width, int height, TextureFormat format, bool hasMipMap);

    // The image as a PNG file (RGB for formats without alpha, else RGBA, 8 bits per channel).
    // Throws TextureException when the texture is not readable.
    std::vector<std::uint8_t> EncodeToPNG() const;
    // The same for pixels of that size kept elsewhere, row 0 at the bottom (8 bits per channel).
    static std::vector<std::uint8_t> EncodePixelsToPNG(std::span<const Color> pixels, int width, int height,
                                                       bool alpha);
    // Replaces size and pixels by the PNG image; the format becomes ARGB32. Data that is not a
    // PNG image, or an image beyond kMaxSize, leaves the texture as it was and answers false.
    bool LoadImage(std::span<const std::uint8_t> data, bool markNonReadable = false);

private:
    void allocate(int width, int height, bool mipChain);
    void checkReadable() const;
    int levelWidth(int mip) const;
    int levelHeight(int mip) const;
    int wrap(int coordinate, int size, TextureWrapMode mode) const;
    Color quantize(Color c) const;
    bool checkWritable(const char* what) const;

    std::vector<std::vector<Color>> mips_;
    TextureFormat format_ = TextureFormat::RGBA32;
    bool readable_ = true;
    bool linear_ = false;
    int applyCount_ = 0;
    unsigned deviceVersion_ = 0;
};

}  // namespace engine
