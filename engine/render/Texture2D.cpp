/*
 * Holds each mip level as an array of float colours, bottom row first. The pixel setters round
 * colours to what the format can represent and change one level in memory; Apply then rebuilds the
 * smaller levels and raises deviceVersion_, which the setters leave alone. Construction, Resize
 * and LoadImage all go through allocate, which replaces every level. On a texture that is not
 * readable the getters throw TextureException, while the setters log an error and change nothing.
 * PNG data passes through libpng with its rows flipped, since PNG starts at the top.
 */
#include "engine/render/Texture2D.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/device/Screen.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

// Decides the alpha of blank pixels, whether unrounded formats keep their alpha, and whether a PNG
// gets three or four channels. A format not listed counts as having alpha, so a new one without it
// must be added here.
bool hasAlpha(TextureFormat f) {
    switch (f) {
        case TextureFormat::RGB24:
        case TextureFormat::RGB565:
        case TextureFormat::R16:
        case TextureFormat::DXT1:
        case TextureFormat::RHalf:
        case TextureFormat::RGHalf:
        case TextureFormat::RFloat:
        case TextureFormat::RGFloat:
        case TextureFormat::RGB9e5Float:
        case TextureFormat::BC4:
        case TextureFormat::BC5:
        case TextureFormat::BC6H:
        case TextureFormat::DXT1Crunched:
        case TextureFormat::PVRTC_RGB2:
        case TextureFormat::PVRTC_RGB4:
        case TextureFormat::ETC_RGB4:
        case TextureFormat::ATC_RGB4:
        case TextureFormat::EAC_R:
        case TextureFormat::EAC_R_SIGNED:
        case TextureFormat::EAC_RG:
        case TextureFormat::EAC_RG_SIGNED:
        case TextureFormat::ETC2_RGB:
        case TextureFormat::ASTC_RGB_4x4:
        case TextureFormat::ASTC_RGB_5x5:
        case TextureFormat::ASTC_RGB_6x6:
        case TextureFormat::ASTC_RGB_8x8:
        case TextureFormat::ASTC_RGB_10x10:
        case TextureFormat::ASTC_RGB_12x12:
        case TextureFormat::ETC_RGB4_3DS:
        case TextureFormat::RG16:
        case TextureFormat::R8:
        case TextureFormat::ETC_RGB4Crunched:
            return false;
        default:
            return true;
    }
}

// Rounds to the nearest of levels + 1 evenly spaced values from 0 to 1; `levels` is the highest
// code, not the number of codes. With 31, an input of 0.5 gives 15.5, which rounds to 16 and comes
// back as 16/31, about 0.516.
float quantizeChannel(float v, int levels) {
    const float clamped = Mathf::Clamp01(v);
    return std::nearbyint(clamped * static_cast<float>(levels)) / static_cast<float>(levels);
}

}  // namespace

bool IsCompressedFormat(TextureFormat f) {
    const int code = static_cast<int>(f);
    // The run 24 to 61 spans BC6H to ETC_RGBA8_3DS. DXT1, DXT5 and the last two Crunched formats
    // lie outside it and are named one by one, because uncompressed formats sit between them and
    // the run.
    return f == TextureFormat::DXT1 || f == TextureFormat::DXT5 || (code >= 24 && code <= 61 && code != 0) ||
           f == TextureFormat::ETC_RGB4Crunched || f == TextureFormat::ETC2_RGBA8Crunched;
}

// The World takes ownership, so the caller must not delete the result. The raw pointer is taken
// before the move, which leaves the unique_ptr empty.
Texture2D* Texture2D::Create(int width, int height, TextureFormat format, bool mipChain, bool linear) {
    auto texture = std::make_unique<Texture2D>(width, height, format, mipChain, linear);
    Texture2D* raw = texture.get();
    detail::World::get().adoptAsset(std::move(texture));
    return raw;
}

Texture2D* Texture2D::whiteTexture() {
    static Ref<Texture2D> white;
    // Built on the first call and shared by later ones; it is built again if the Ref has become
    // empty. Callers get the same object, so changing its pixels changes them for everyone.
    if (!white) {
        white = Create(4, 4, TextureFormat::RGBA32, false);
        white->setName("WhiteTexture");
        // The count must be exactly 4 x 4, or SetPixels refuses the data and the texture stays
        // blank.
        std::vector<Color> pixels(16, Color::white);
        white->SetPixels(pixels);
        white->Apply();
    }
    return white.get();
}

Texture2D* Texture2D::blackTexture() {
    static Ref<Texture2D> black;
    if (!black) {
        black = Create(4, 4, TextureFormat::RGBA32, false);
        black->setName("BlackTexture");
        // Alpha is 0 as well, so this texture is transparent black rather than opaque black.
        std::vector<Color> pixels(16, Color(0.0f, 0.0f, 0.0f, 0.0f));
        black->SetPixels(pixels);
        black->Apply();
    }
    return black.get();
}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain, bool linear)
    : format_(format), linear_(linear) {
    // Lets code that knows only Object copy a texture with its real type. The cast is unchecked
    // and holds because the function is installed only on Texture2D objects.
    cloneFunction_ = [](const Object& o) -> Object* { return new Texture2D(static_cast<const Texture2D&>(o)); };
    if (width > kMaxSize || height > kMaxSize)
        throw std::invalid_argument("Texture2D: " + std::to_string(width) + "x" + std::to_string(height) +
                                    " is larger than the largest texture size " + std::to_string(kMaxSize));
    // Sizes above kMaxSize have thrown by now, before any pixel memory is requested; negative
    // sizes are treated as 0 and give an empty texture.
    allocate(std::max(width, 0), std::max(height, 0), mipChain);
}

Texture2D::Texture2D(const Texture2D& other) = default;

// Drops the old pixels and fills every level with the blank colour of format_. Callers that change
// the format must therefore set format_ first.
void Texture2D::allocate(int width, int height, bool mipChain) {
    ++deviceVersion_;
    // The size is stored before the levels are filled because levelWidth and levelHeight compute
    // from it.
    width_ = width;
    height_ = height;
    // The longer side sets the number of levels, halving until it reaches 1: 8x2 gives four
    // levels, 8x2, 4x1, 2x1 and 1x1.
    int levels = 1;
    if (mipChain)
        for (int size = std::max(width, height); size > 1; size /= 2) ++levels;
    mips_.assign(static_cast<std::size_t>(levels), {});
    const Color empty = hasAlpha(format_) ? Color(0.0f, 0.0f, 0.0f, 0.0f) : Color(0.0f, 0.0f, 0.0f, 1.0f);
    for (int m = 0; m < levels; ++m)
        mips_[static_cast<std::size_t>(m)].assign(
            static_cast<std::size_t>(levelWidth(m)) * static_cast<std::size_t>(levelHeight(m)), empty);
}

// A side stops shrinking at 1 while the other goes on, but an empty side stays 0 on every level so
// that no pixels are made for it.
int Texture2D::levelWidth(int mip) const { return width_ == 0 ? 0 : std::max(1, width_ >> mip); }
int Texture2D::levelHeight(int mip) const { return height_ == 0 ? 0 : std::max(1, height_ >> mip); }

void Texture2D::checkReadable() const {
    if (!readable_)
        throw TextureException("Texture '" + name() +
                               "' is not readable, the texture memory can not be accessed from scripts. You can make "
                               "the texture readable in the Texture Import Settings.");
}

// `what` names the calling method in the log. Compressed formats are refused here for writing
// only; checkReadable lets them be read.
bool Texture2D::checkWritable(const char* what) const {
    if (!readable_) {
        Debug::LogError(std::string(what) + ": texture '" + name() + "' is not readable.", this);
        return false;
    }
    if (IsCompressedFormat(format_)) {
        Debug::LogError(std::string(what) +
                            ": unsupported texture format - needs to be ARGB32, RGBA32, RGB24, Alpha8 or one of the "
                            "float formats",
                        this);
        return false;
    }
    return true;
}

// Maps any texel index into 0 to size - 1, so the result can index a row or column directly. An
// empty axis gives 0, which callers must not use as an index; they test for an empty texture
// themselves.
int Texture2D::wrap(int c, int size, TextureWrapMode mode) const {
    if (size <= 0) return 0;
    switch (mode) {
        case TextureWrapMode::Clamp:
            return std::clamp(c, 0, size - 1);
        case TextureWrapMode::Mirror: {
            const int period = 2 * size;
            // The remainder of a negative number is negative in C++, so the period is added and
            // the remainder taken again. With size 4 the period is 8: index -1 becomes 7 and then
            // texel 0, and index 4 becomes texel 3, so the edge texel appears twice in a row.
            int m = ((c % period) + period) % period;
            return m < size ? m : period - 1 - m;
        }
        case TextureWrapMode::MirrorOnce: {
            // Reflects once about the lower edge, then holds the last texel: with size 4, -1 gives
            // 0, -3 gives 2 and -9 gives 3.
            int m = c < 0 ? -c - 1 : c;
            return std::clamp(m, 0, size - 1);
        }
        case TextureWrapMode::Repeat:
        default:
            return ((c % size) + size) % size;
    }
}

// Returns the colour as the format would keep it, so a later read shows the same loss. Channels
// the format lacks get fixed values: 0 for missing colour and 1 for missing alpha.
Color Texture2D::quantize(Color c) const {
    switch (format_) {
        case TextureFormat::Alpha8:
            // Only alpha is stored; the colour reads back as white.
            return Color(1.0f, 1.0f, 1.0f, quantizeChannel(c.a, 255));
        case TextureFormat::RGB24:
        case TextureFormat::R8:
        case TextureFormat::RG16:
            // One case serves three formats: R8 keeps red, RG16 red and green, RGB24 all three.
            return Color(quantizeChannel(c.r, 255), format_ == TextureFormat::R8 ? 0.0f : quantizeChannel(c.g, 255),
                         format_ == TextureFormat::RGB24 ? quantizeChannel(c.b, 255) : 0.0f, 1.0f);
        case TextureFormat::RGBA32:
        case TextureFormat::ARGB32:
        case TextureFormat::BGRA32:
            return Color(quantizeChannel(c.r, 255), quantizeChannel(c.g, 255), quantizeChannel(c.b, 255),
                         quantizeChannel(c.a, 255));
        case TextureFormat::RGB565:
            // Green has six bits and the others five, so 0.5 becomes 32/63 in green but 16/31 in
            // red and blue.
            return Color(quantizeChannel(c.r, 31), quantizeChannel(c.g, 63), quantizeChannel(c.b, 31), 1.0f);
        case TextureFormat::ARGB4444:
        case TextureFormat::RGBA4444:
            return Color(quantizeChannel(c.r, 15), quantizeChannel(c.g, 15), quantizeChannel(c.b, 15),
                         quantizeChannel(c.a, 15));
        case TextureFormat::R16:
            return Color(quantizeChannel(c.r, 65535), 0.0f, 0.0f, 1.0f);
        default:
            // The remaining formats, the float ones among them, are not rounded or clamped, so
            // values above 1 survive.
            return hasAlpha(format_) ? c : Color(c.r, c.g, c.b, 1.0f);
    }
}

// ---------------------------------------------------------------------------------------------
// Reading

Color Texture2D::GetPixel(int x, int y) const { return GetPixel(x, y, 0); }

Color Texture2D::GetPixel(int x, int y, int mipLevel) const {
    checkReadable();
    if (mipLevel < 0 || mipLevel >= mipmapCount()) throw TextureException("Texture2D.GetPixel: mip level out of range");
    const int w = levelWidth(mipLevel), h = levelHeight(mipLevel);
    // An empty level has no texel to index, so this must come before the lookup. Otherwise
    // coordinates wrap at the size of the chosen level, not of level 0.
    if (w == 0 || h == 0) return Color();
    const int px = wrap(x, w, wrapModeU()), py = wrap(y, h, wrapModeV());
    return mips_[static_cast<std::size_t>(mipLevel)]
                [static_cast<std::size_t>(py) * static_cast<std::size_t>(w) + static_cast<std::size_t>(px)];
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    checkReadable();
    // Infinite and NaN coordinates stop here, since converting them to int below would be
    // undefined.
    if (width_ == 0 || height_ == 0 || !std::isfinite(u) || !std::isfinite(v)) return Color();
    // Far coordinates come back near the texture first (repeating, or held at the edges).
    auto near = [](float c, TextureWrapMode mode) {
        // Whole repeats are removed, one texture width for Repeat and two for Mirror: 2.25 becomes
        // 0.25 under Repeat, and -0.25 becomes 1.75 under Mirror. The other modes no longer change
        // beyond -1 and 2, so clamping there keeps the result and keeps the int conversion in
        // range.
        if (mode == TextureWrapMode::Repeat) return c - std::floor(c);
        if (mode == TextureWrapMode::Mirror) return c - 2.0f * std::floor(c * 0.5f);
        return std::clamp(c, -1.0f, 2.0f);
    };
    u = near(u, wrapModeU());
    v = near(v, wrapModeV());
    // Texel centres lie at half positions, hence the -0.5. At width 4, u = 0.5 gives 1.5, an even
    // mix of texels 1 and 2. At u = 0 it gives -0.5, so texel -1 takes part and the wrap mode
    // picks it: texel 3 for Repeat, texel 0 for Clamp.
    const float fx = u * static_cast<float>(width_) - 0.5f;
    const float fy = v * static_cast<float>(height_) - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    // Blends along x in the two neighbouring rows, then between the rows along y. GetPixel wraps
    // x0 + 1 and y0 + 1, so no edge test is needed here.
    const Color a = Color::LerpUnclamped(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    const Color b = Color::LerpUnclamped(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(a, b, ty);
}

std::vector<Color> Texture2D::GetPixels(int mipLevel) const {
    checkReadable();
    if (mipLevel < 0 || mipLevel >= mipmapCount())
        throw TextureException("Texture2D.GetPixels: mip level out of range");
    return mips_[static_cast<std::size_t>(mipLevel)];
}

// Unlike GetPixel, the block does not wrap: one that leaves the level throws. The result is packed
// row by row from the block's lowest row, and a block of zero width or height gives an empty
// vector.
std::vector<Color> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight, int mipLevel) const {
    checkReadable();
    if (mipLevel < 0 || mipLevel >= mipmapCount())
        throw TextureException("Texture2D.GetPixels: mip level out of range");
    const int w = levelWidth(mipLevel), h = levelHeight(mipLevel);
    if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > w || y + blockHeight > h)
        throw TextureException("Texture rectangle is out of bounds (" + std::to_string(x) + " + " +
                               std::to_string(blockWidth) + " > " + std::to_string(w) + " or " + std::to_string(y) +
                               " + " + std::to_string(blockHeight) + " > " + std::to_string(h) + ")");
    std::vector<Color> out;
    out.reserve(static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight));
    const auto& level = mips_[static_cast<std::size_t>(mipLevel)];
    for (int row = y; row < y + blockHeight; ++row)
        for (int col = x; col < x + blockWidth; ++col)
            out.push_back(
                level[static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(col)]);
    return out;
}

// Readability and level checks come from GetPixels, so this throws in the same cases.
std::vector<Color32> Texture2D::GetPixels32(int mipLevel) const {
    std::vector<Color> pixels = GetPixels(mipLevel);
    std::vector<Color32> out;
    out.reserve(pixels.size());
    for (const Color& c : pixels) out.emplace_back(c);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Writing

void Texture2D::SetPixel(int x, int y, Color color) {
    // Outside coordinates wrap instead of failing. Only level 0 changes; smaller levels keep their
    // old pixels until Apply.
    if (!checkWritable("Texture2D.SetPixel") || width_ == 0 || height_ == 0) return;
    const int px = wrap(x, width_, wrapModeU()), py = wrap(y, height_, wrapModeV());
    mips_[0][static_cast<std::size_t>(py) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(px)] =
        quantize(color);
}

void Texture2D::SetPixels(std::span<const Color> colors, int mipLevel) {
    if (!checkWritable("Texture2D.SetPixels")) return;
    if (mipLevel < 0 || mipLevel >= mipmapCount()) {
        Debug::LogError("Texture2D.SetPixels: mip level out of range", this);
        return;
    }
    auto& level = mips_[static_cast<std::size_t>(mipLevel)];
    // The count must match exactly; both fewer and more colours are refused, before any pixel has
    // changed.
    if (colors.size() != level.size()) {
        Debug::LogError("Texture2D.SetPixels: size of data to be filled was larger than the pixel count of mip level " +
                            std::to_string(mipLevel) + " (" + std::to_string(colors.size()) + " colours for " +
                            std::to_string(level.size()) + " pixels)",
                        this);
        return;
    }
    for (std::size_t i = 0; i < level.size(); ++i) level[i] = quantize(colors[i]);
}

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors, int mipLevel) {
    if (!checkWritable("Texture2D.SetPixels")) return;
    if (mipLevel < 0 || mipLevel >= mipmapCount()) {
        Debug::LogError("Texture2D.SetPixels: mip level out of range", this);
        return;
    }
    const int w = levelWidth(mipLevel), h = levelHeight(mipLevel);
    if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > w || y + blockHeight > h) {
        Debug::LogError("Texture2D.SetPixels: the block lies outside the texture", this);
        return;
    }
    // This check keeps the running index `i` inside `colors` in the loop below.
    if (colors.size() != static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight)) {
        Debug::LogError("Texture2D.SetPixels: the colour count does not match the block size", this);
        return;
    }
    auto& level = mips_[static_cast<std::size_t>(mipLevel)];
    std::size_t i = 0;
    for (int row = y; row < y + blockHeight; ++row)
        for (int col = x; col < x + blockWidth; ++col)
            level[static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(col)] =
                quantize(colors[i++]);
}

// Copies from the active render texture, or from the screen when none is active, into level 0.
// Without a backend it returns silently and the pixels stay as they were.
void Texture2D::ReadPixels(Rect source, int destX, int destY, bool) {
    if (!checkWritable("Texture2D.ReadPixels")) return;
    RenderBackend* backend = RenderBackend::current();
    if (!backend) return;
    RenderTexture* target = RenderTexture::active();
    const int targetW = target ? target->width() : Screen::width();
    const int targetH = target ? target->height() : Screen::height();
    const int sx = static_cast<int>(std::floor(source.x)), sy = static_cast<int>(std::floor(source.y));
    const int sw = static_cast<int>(source.width), sh = static_cast<int>(source.height);
    // The block inside both the target and this texture.
    const int x0 = std::max({sx, 0, sx - destX}), y0 = std::max({sy, 0, sy - destY});
    const int x1 = std::min({sx + sw, targetW, sx + width_ - destX});
    const int y1 = std::min({sy + sh, targetH, sy + height_ - destY});
    // Clipping is reported but does not stop the copy; the part that fits is still read.
    if (x0 != sx || y0 != sy || x1 != sx + sw || y1 != sy + sh)
        Debug::LogError("Texture2D.ReadPixels: reading pixels out of bounds of the current active render texture "
                        "or of this texture",
                        this);
    if (x1 <= x0 || y1 <= y0) return;
    std::vector<Color> block;
    const bool cube = target && target->dimension() == TextureDimension::Cube;
    // A cube target needs the active face as well, so it uses the overload that takes one.
    if (cube ? !backend->ReadPixels(target, RenderTexture::activeCubeFace(), x0, y0, x1 - x0, y1 - y0, block)
             : !backend->ReadPixels(target, x0, y0, x1 - x0, y1 - y0, block))
        return;
    // The smaller levels follow at Apply, which also hands the pixels to the device.
    SetPixels(destX + (x0 - sx), destY + (y0 - sy), x1 - x0, y1 - y0, block, 0);
}

void Texture2D::SetPixels32(std::span<const Color32> colors, int mipLevel) {
    std::vector<Color> converted;
    converted.reserve(colors.size());
    for (Color32 c : colors) converted.push_back(static_cast<Color>(c));
    SetPixels(converted, mipLevel);
}

// Raises both counters even when no smaller level is rebuilt. With updateMipmaps false, levels
// written by hand through SetPixels are kept.
void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
    ++applyCount_;
    ++deviceVersion_;
    // Levels must be built in rising order, because each one averages the level just before it.
    if (updateMipmaps)
        for (int m = 1; m < mipmapCount(); ++m) {
            const int pw = levelWidth(m - 1), ph = levelHeight(m - 1);
            const int w = levelWidth(m), h = levelHeight(m);
            const auto& prev = mips_[static_cast<std::size_t>(m - 1)];
            auto& level = mips_[static_cast<std::size_t>(m)];
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    Color sum;
                    int n = 0;
                    for (int dy = 0; dy < 2; ++dy)
                        for (int dx = 0; dx < 2; ++dx) {
                            // The clamp matters once a side has shrunk to 1: from a 4x1 level, row
                            // 1 falls back to row 0, which is counted twice, so the average is
                            // still taken over four samples.
                            const int sx = std::min(2 * x + dx, pw - 1), sy = std::min(2 * y + dy, ph - 1);
                            sum += prev[static_cast<std::size_t>(sy) * static_cast<std::size_t>(pw) +
                                        static_cast<std::size_t>(sx)];
                            ++n;
                        }
                    level[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                        quantize(sum / static_cast<float>(n));
                }
        }
    // Done last. From then on the getters throw, and the setters, ReadPixels and Resize log an
    // error and do nothing.
    if (makeNoLongerReadable) readable_ = false;
}

// Keeps the format, and makes smaller levels only if the texture has more than one level now.
bool Texture2D::Resize(int width, int height) { return Resize(width, height, format_, mipmapCount() > 1); }

// The old pixels are not scaled or kept; on success the texture is blank. A refused call leaves
// size, format and pixels untouched. Compressed formats may be resized even though their pixels
// cannot be set.
bool Texture2D::Resize(int width, int height, TextureFormat format, bool hasMipMap) {
    if (!readable_) {
        Debug::LogError("Texture2D.Resize: texture '" + name() + "' is not readable.", this);
        return false;
    }
    if (width < 0 || height < 0 || width > kMaxSize || height > kMaxSize) {
        Debug::LogError("Texture2D.Resize: " + std::to_string(width) + "x" + std::to_string(height) +
                            " is not a valid texture size.",
                        this);
        return false;
    }
    // Set before allocate, which picks the blank colour from the format.
    format_ = format;
    allocate(width, height, hasMipMap);
    return true;
}

// ---------------------------------------------------------------------------------------------
// PNG

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    checkReadable();
    if (width_ == 0 || height_ == 0)
        throw TextureException("Texture2D.EncodeToPNG: the texture '" + name() + "' is empty");
    // Only level 0 is written; the smaller levels are not part of the file.
    return EncodePixelsToPNG(mips_[0], width_, height_, hasAlpha(format_));
}

std::vector<std::uint8_t> Texture2D::EncodePixelsToPNG(std::span<const Color> pixels, int width, int height,
                                                       bool alpha) {
    // The loops index `pixels` by width and height without further checks, so the count has to
    // match here. An empty picture throws too.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        throw TextureException("Texture2D.EncodeToPNG: the pixels do not match the size");
    const int channels = alpha ? 4 : 3;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                   static_cast<std::size_t>(channels));
    // PNG rows run from the top; ours from the bottom.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Color32 c(
                pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]);
            // Row y goes to row height - 1 - y: in a picture 3 rows high, our row 0 becomes the
            // PNG's row 2.
            std::uint8_t* p = &rows[(static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                                     static_cast<std::size_t>(x)) *
                                    static_cast<std::size_t>(channels)];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            if (alpha) p[3] = c.a;
        }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // With no output buffer libpng only reports the size needed. The zero row stride means tightly
    // packed rows, which is how `rows` is laid out.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rows.data(), 0, nullptr))
        throw TextureException(std::string("Texture2D.EncodeToPNG: ") + image.message);
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rows.data(), 0, nullptr))
        throw TextureException(std::string("Texture2D.EncodeToPNG: ") + image.message);
    // The second call sets `size` to the bytes really written, so the buffer is cut to that
    // length.
    out.resize(size);
    return out;
}

// Replaces size, format and pixels with those of a PNG. Every failure returns false before format_
// or the levels are touched, so the old picture survives bad data.
bool Texture2D::LoadImage(std::span<const std::uint8_t> data, bool markNonReadable) {
    if (data.empty()) return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) {
        png_image_free(&image);
        return false;
    }
    // Outside data: never allocate for a size no texture can have.
    if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(kMaxSize) ||
        image.height > static_cast<png_uint_32>(kMaxSize)) {
        png_image_free(&image);
        return false;
    }
    // Asks libpng to convert any kind of PNG to 8-bit RGBA. It must be set before PNG_IMAGE_SIZE,
    // which computes the buffer size from the format.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rows(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rows.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
    format_ = TextureFormat::ARGB32;
    // A chain of smaller levels is made only if the texture had one before loading; Apply below
    // then fills it.
    allocate(w, h, mipmapCount() > 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = &rows[(static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) +
                                           static_cast<std::size_t>(x)) *
                                          4];
            // Stored without quantize, since the values come from 8-bit channels and ARGB32 keeps
            // 8 bits per channel.
            mips_[0][static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                static_cast<Color>(Color32(p[0], p[1], p[2], p[3]));
        }
    Apply(true, markNonReadable);
    ++deviceVersion_;
    return true;
}

}  // namespace engine
