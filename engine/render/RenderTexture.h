#pragma once
// RenderTexture: a render target of a size, depth-buffer bits and format. Nothing is drawn into
// it; what is drawn is recorded (Graphics::Blit). Temporary render textures come from a pool:
// GetTemporary hands one out, ReleaseTemporary gives it back, and the pool keeps count of what is
// held so that the render step can report a camera callback that did not give back what it took.
// Make a plain one with RenderTexture::Create; the engine owns both kinds.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

// The engine's numbering of render texture formats.
enum class RenderTextureFormat {
    ARGB32 = 0,
    Depth = 1,
    ARGBHalf = 2,
    Shadowmap = 3,
    RGB565 = 4,
    ARGB4444 = 5,
    ARGB1555 = 6,
    Default = 7,
    ARGB2101010 = 8,
    DefaultHDR = 9,
    ARGB64 = 10,
    ARGBFloat = 11,
    RGFloat = 12,
    RGHalf = 13,
    RFloat = 14,
    RHalf = 15,
    R8 = 16,
    ARGBInt = 17,
    RGInt = 18,
    RInt = 19,
    BGRA32 = 20,
    RGB111110Float = 22,
    RG32 = 23,
    RGBAUShort = 24,
    RG16 = 25,
    R16 = 28,
};

enum class RenderTextureReadWrite { Default = 0, Linear = 1, sRGB = 2 };

class RenderTexture;

// A colour or depth buffer of a render texture (a handle, as the engine gives it).
struct RenderBuffer {
    RenderTexture* texture = nullptr;
    bool depth = false;
};

class RenderTexture final : public Texture {
public:
    // A plain render texture owned by the engine; depth is 0, 16 or 24 bits.
    static RenderTexture* Create(int width, int height, int depth,
                                 RenderTextureFormat format = RenderTextureFormat::Default,
                                 RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default);

    // A texture from the pool matching the request (reused when one was given back), or a new one.
    static RenderTexture* GetTemporary(int width, int height, int depthBuffer = 0,
                                       RenderTextureFormat format = RenderTextureFormat::Default,
                                       RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default,
                                       int antiAliasing = 1);
    // Gives a temporary back; null is ignored, anything else that is not a held temporary logs an error.
    static void ReleaseTemporary(RenderTexture* texture);
    // How many temporaries are handed out and not given back.
    static int temporariesHeld();
    static std::vector<RenderTexture*> heldTemporaries();
    // Temporaries the pool has made in this run (reuse does not count).
    static int temporariesCreated();

    // The target that drawing and ReadPixels use; null is the screen.
    static RenderTexture* active();
    // A cube texture's face (0..5: +x, -x, +y, -y, +z, -z) is read by ReadPixels; others ignore it.
    static void setActive(RenderTexture* texture, int cubeFace = 0);
    static int activeCubeFace();

    static bool SupportsStencil(RenderTexture* texture) { return texture && texture->depth_ >= 24; }

    // The size may change only while the texture is not created.
    void setWidth(int value);
    void setHeight(int value);
    int depth() const noexcept { return depth_; }
    void setDepth(int value);
    RenderTextureFormat format() const noexcept { return format_; }
    void setFormat(RenderTextureFormat value);
    int antiAliasing() const noexcept { return antiAliasing_; }
    void setAntiAliasing(int value);
    bool useMipMap() const noexcept { return useMipMap_; }
    void setUseMipMap(bool value) noexcept { useMipMap_ = value; }
    bool autoGenerateMips() const noexcept { return autoGenerateMips_; }
    void setAutoGenerateMips(bool value) noexcept { autoGenerateMips_ = value; }
    bool sRGB() const noexcept { return readWrite_ != RenderTextureReadWrite::Linear; }
    bool isPowerOfTwo() const noexcept;
    int mipmapCount() const noexcept override;
    bool isTemporary() const noexcept { return temporary_; }
    // Tex2D, or Cube for six square faces; changes only while the texture is not created.
    TextureDimension dimension() const noexcept override { return dimension_; }
    void setDimension(TextureDimension value);

    // The device resource. Drawing into a texture creates it when needed.
    bool Create();
    void Release();
    bool IsCreated() const noexcept { return created_; }
    // Recorded: the contents may be thrown away.
    void DiscardContents() { ++discardCount_; }
    int discardCount() const noexcept { return discardCount_; }
    void MarkRestoreExpected() {}

    RenderBuffer colorBuffer() { return {this, false}; }
    RenderBuffer depthBuffer() { return {this, true}; }

    RenderTexture(int width, int height, int depth, RenderTextureFormat format = RenderTextureFormat::Default,
                  RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default);
    RenderTexture(const RenderTexture& other);

private:
    friend struct RenderTexturePool;
    bool checkNotCreated(const char* what) const;

    int depth_ = 0;
    RenderTextureFormat format_ = RenderTextureFormat::Default;
    RenderTextureReadWrite readWrite_ = RenderTextureReadWrite::Default;
    int antiAliasing_ = 1;
    bool useMipMap_ = false;
    bool autoGenerateMips_ = true;
    TextureDimension dimension_ = TextureDimension::Tex2D;
    bool created_ = false;
    bool temporary_ = false;
    int discardCount_ = 0;
};

}  // namespace engine
