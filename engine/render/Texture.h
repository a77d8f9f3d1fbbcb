/*
 * Keeps the sampling state shared by texture types and lets them replace the size, mip count and
 * dimension through virtual getters. The setters only store values without checking them; code
 * that samples a texture reads them back, as Texture2D does with the U and V wrap modes.
 */
#pragma once
// Texture: the base of images the engine samples: a size, filtering and wrapping. Texture2D holds
// real pixels; RenderTexture is a render target whose contents are not kept (nothing is drawn).

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

// How an index outside the texture is brought back. On 4 texels Texture2D maps index 5 to 1
// (Repeat), 3 (Clamp), 2 (Mirror) and 3 (MirrorOnce), and index -2 to 2, 0, 1 and 1.
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2, MirrorOnce = 3 };

enum class TextureDimension { Unknown = -1, None = 0, Any = 1, Tex2D = 2, Tex3D = 3, Cube = 4, Tex2DArray = 5 };

// The engine's numbering of texture formats.
enum class TextureFormat {
    // The numbers matter: IsCompressedFormat tests the range 24 to 61 by value, so a format added
    // or renumbered there counts as compressed.
    Alpha8 = 1,
    ARGB4444 = 2,
    RGB24 = 3,
    RGBA32 = 4,
    ARGB32 = 5,
    RGB565 = 7,
    R16 = 9,
    DXT1 = 10,
    DXT5 = 12,
    RGBA4444 = 13,
    BGRA32 = 14,
    RHalf = 15,
    RGHalf = 16,
    RGBAHalf = 17,
    RFloat = 18,
    RGFloat = 19,
    RGBAFloat = 20,
    YUY2 = 21,
    RGB9e5Float = 22,
    BC6H = 24,
    BC7 = 25,
    BC4 = 26,
    BC5 = 27,
    DXT1Crunched = 28,
    DXT5Crunched = 29,
    PVRTC_RGB2 = 30,
    PVRTC_RGBA2 = 31,
    PVRTC_RGB4 = 32,
    PVRTC_RGBA4 = 33,
    ETC_RGB4 = 34,
    ATC_RGB4 = 35,
    ATC_RGBA8 = 36,
    EAC_R = 41,
    EAC_R_SIGNED = 42,
    EAC_RG = 43,
    EAC_RG_SIGNED = 44,
    ETC2_RGB = 45,
    ETC2_RGBA1 = 46,
    ETC2_RGBA8 = 47,
    ASTC_RGB_4x4 = 48,
    ASTC_RGB_5x5 = 49,
    ASTC_RGB_6x6 = 50,
    ASTC_RGB_8x8 = 51,
    ASTC_RGB_10x10 = 52,
    ASTC_RGB_12x12 = 53,
    ASTC_RGBA_4x4 = 54,
    ASTC_RGBA_5x5 = 55,
    ASTC_RGBA_6x6 = 56,
    ASTC_RGBA_8x8 = 57,
    ASTC_RGBA_10x10 = 58,
    ASTC_RGBA_12x12 = 59,
    ETC_RGB4_3DS = 60,
    ETC_RGBA8_3DS = 61,
    // From here RG16 and R8 are uncompressed again, while the two Crunched formats after them are
    // compressed and are tested by name.
    RG16 = 62,
    R8 = 63,
    ETC_RGB4Crunched = 64,
    ETC2_RGBA8Crunched = 65,
};

// True for the block-compressed formats (no per-pixel writes on the device).
bool IsCompressedFormat(TextureFormat format);

// The constructors are protected, so a texture exists only as a derived type.
class Texture : public Object {
public:
    virtual int width() const noexcept { return width_; }
    virtual int height() const noexcept { return height_; }
    // A type with smaller levels has to override this, since the base answers for a single level.
    virtual int mipmapCount() const noexcept { return 1; }
    virtual TextureDimension dimension() const noexcept { return TextureDimension::Tex2D; }
    // 1 / size per axis (0 for an empty axis).
    Vector2 texelSize() const noexcept;

    FilterMode filterMode() const noexcept { return filterMode_; }
    void setFilterMode(FilterMode value) noexcept { filterMode_ = value; }
    // The U mode; the setter sets U, V and W.
    TextureWrapMode wrapMode() const noexcept { return wrapModeU_; }
    void setWrapMode(TextureWrapMode value) noexcept { wrapModeU_ = wrapModeV_ = wrapModeW_ = value; }
    TextureWrapMode wrapModeU() const noexcept { return wrapModeU_; }
    void setWrapModeU(TextureWrapMode value) noexcept { wrapModeU_ = value; }
    TextureWrapMode wrapModeV() const noexcept { return wrapModeV_; }
    void setWrapModeV(TextureWrapMode value) noexcept { wrapModeV_ = value; }
    TextureWrapMode wrapModeW() const noexcept { return wrapModeW_; }
    void setWrapModeW(TextureWrapMode value) noexcept { wrapModeW_ = value; }
    int anisoLevel() const noexcept { return anisoLevel_; }
    void setAnisoLevel(int value) noexcept { anisoLevel_ = value; }
    float mipMapBias() const noexcept { return mipMapBias_; }
    void setMipMapBias(float value) noexcept { mipMapBias_ = value; }

protected:
    Texture() = default;
    // Lets derived types be copied, which their clone functions rely on.
    Texture(const Texture&) = default;

    // Derived types set the size themselves; zero on either axis means an empty texture.
    int width_ = 0;
    int height_ = 0;

private:
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapModeU_ = TextureWrapMode::Repeat;
    TextureWrapMode wrapModeV_ = TextureWrapMode::Repeat;
    TextureWrapMode wrapModeW_ = TextureWrapMode::Repeat;
    int anisoLevel_ = 1;
    float mipMapBias_ = 0.0f;
};

}  // namespace engine
