/*
 * Reads blocks of pixels into vectors, works on them there, and writes them back to the same
 * texture or into a new one. Functions that return a texture build it through NewTexture and leave
 * their source alone, while CopyPixelsFrom, Resize, Fill and MakeUncompressed change the texture
 * they are given. Those first bring it to an uncompressed format and keep its mipmap setting. Each
 * write is SetPixels followed by Apply. A null texture is caught by Checked, whose error names the
 * operation.
 */
#include "meshtools/extensions/Texture2DExtensions.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Object.h"
#include "engine/log/Debug.h"
#include "engine/render/Texture2D.h"

namespace meshtools {

using engine::Color;
using engine::Texture2D;
using engine::TextureFormat;

namespace {

template <class T>
T& Checked(T* texture, const char* where) {
    if (!texture)
        throw engine::NullReferenceException(std::string("Texture2DExtensions.") + where + ": the texture is missing.");
    return *texture;
}

// Refused before any pixel is made: the engine would refuse the texture only after the resampling.
void CheckSides(int width, int height, const char* where) {
    if (width > Texture2D::kMaxSize || height > Texture2D::kMaxSize)
        throw std::invalid_argument(std::string("Texture2DExtensions.") + where + ": " + std::to_string(width) + " x " +
                                    std::to_string(height) + " is larger than the largest texture side, " +
                                    std::to_string(Texture2D::kMaxSize) + "; the texture is left as it was.");
}

bool HasMips(const Texture2D& t) { return t.mipmapCount() > 1; }

// The enum value itself serves as the format code, so the casts are right only while TextureFormat
// keeps the numbering that UncompressedFormat switches on.
TextureFormat Uncompressed(TextureFormat f) {
    return static_cast<TextureFormat>(Texture2DExtensions::UncompressedFormat(static_cast<int>(f)));
}

Texture2D* NewTexture(int width, int height, TextureFormat format, bool mipmaps, const std::vector<Color>& pixels) {
    Texture2D* t = Texture2D::Create(width, height, format, mipmaps);
    t->SetPixels(pixels);
    t->Apply(mipmaps);
    return t;
}

}  // namespace

Texture2D* Texture2DExtensions::Crop(const Texture2D* source, int x, int y, int width, int height, bool mipmaps) {
    const Texture2D& s = Checked(source, "Crop");
    // The block is read before NewTexture runs, so a read that throws leaves no new texture
    // behind.
    const std::vector<Color> block = s.GetPixels(x, y, width, height);
    return NewTexture(width, height, Uncompressed(s.format()), mipmaps, block);
}

Texture2D* Texture2DExtensions::Crop(const Texture2D* source, int x, int y, int width, int height) {
    return Crop(source, x, y, width, height, HasMips(Checked(source, "Crop")));
}

Texture2D* Texture2DExtensions::GetRegion(const Texture2D* source, int x, int y, int width, int height) {
    return Crop(source, x, y, width, height);
}

Texture2D* Texture2DExtensions::Duplicate(const Texture2D* source) {
    const Texture2D& s = Checked(source, "Duplicate");
    return Crop(source, 0, 0, s.width(), s.height(), HasMips(s));
}

int Texture2DExtensions::UncompressedFormat(int format) {
    switch (format) {
        case 1:
        case 3:
        case 4:
        case 5:
            return format;
        case 10:
        case 30:
        case 32:
        case 34:
        case 35:
        case 36:
        case 45:
        case 48:
        case 49:
        case 50:
        case 52:
        case 53:
            return 3;
        // Also takes codes that no case lists, so a newly added format becomes 4 until it gets its
        // own case.
        default:
            return 4;
    }
}

Texture2D* Texture2DExtensions::Resized(const Texture2D* source, int width, int height, bool mipmaps) {
    const Texture2D& s = Checked(source, "Resized");
    if (width <= 0 || height <= 0) return nullptr;
    CheckSides(width, height, "Resized");
    if (width == s.width() && height == s.height()) return Crop(source, 0, 0, width, height, mipmaps);
    const std::vector<Color> pixels = ScalePixels(s.GetPixels(), s.width(), s.height(), width, height);
    return NewTexture(width, height, Uncompressed(s.format()), mipmaps, pixels);
}

// Maps each output pixel back to a source position and blends up to four pixels around it. Going
// from 2 to 4 columns, the positions are 0, 0.5, 1 and 1.5, so column 1 mixes pixels 0 and 1 half
// and half. Shrinking does not average: from 4 to 2 columns, only pixels 0 and 2 are read.
std::vector<Color> Texture2DExtensions::ScalePixels(std::vector<Color> pixels, int sourceWidth, int sourceHeight,
                                                    int width, int height) {
    if (width <= 0 || height <= 0 || (width == sourceWidth && height == sourceHeight)) return pixels;
    if (sourceWidth <= 0 || sourceHeight <= 0 ||
        pixels.size() < static_cast<std::size_t>(sourceWidth) * static_cast<std::size_t>(sourceHeight))
        throw std::out_of_range("Texture2DExtensions.ScalePixels: fewer pixels than the source size holds.");
    const float xScale = static_cast<float>(width) / static_cast<float>(sourceWidth);
    const float yScale = static_cast<float>(height) / static_cast<float>(sourceHeight);
    std::vector<Color> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    auto at = [&](int x, int y) -> const Color& { return pixels[static_cast<std::size_t>(y) * sourceWidth + x]; };
    for (int i = 0; i < height; ++i) {
        const float y = static_cast<float>(i) / yScale;
        const int y0 = static_cast<int>(std::floor(y)), y1 = static_cast<int>(std::ceil(y));
        // For a fractional y the two weights add up to 1: y = 1.25 gives 0.75 for row 1 and 0.25
        // for row 2.
        const float wy0 = 1.0f - (y - static_cast<float>(y0)), wy1 = 1.0f - (static_cast<float>(y1) - y);
        const bool upper = y0 < y1 && y1 < sourceHeight;
        for (int j = 0; j < width; ++j) {
            const float x = static_cast<float>(j) / xScale;
            const int x0 = static_cast<int>(std::floor(x)), x1 = static_cast<int>(std::ceil(x));
            const float wx0 = 1.0f - (x - static_cast<float>(x0)), wx1 = 1.0f - (static_cast<float>(x1) - x);
            // At a whole position x0 equals x1 and both weights are 1, so without x0 < x1 the same
            // pixel would count twice.
            const bool right = x0 < x1 && x1 < sourceWidth;
            // A neighbour past the edge hands its weight to the pixel that is there: the weights
            // always sum to 1, so the last rows and columns do not fade.
            const float wxNear = right ? wx0 : 1.0f;
            const float wyNear = upper ? wy0 : 1.0f;
            Color c = at(x0, y0) * wyNear * wxNear;
            if (right) c += at(x1, y0) * wyNear * wx1;
            if (upper) c += at(x0, y1) * wy1 * wxNear;
            if (right && upper) c += at(x1, y1) * wy1 * wx1;
            out[static_cast<std::size_t>(i) * width + j] = c;
        }
    }
    return out;
}

void Texture2DExtensions::CopyPixelsFrom(Texture2D* destination, const Texture2D* source, int destinationX,
                                         int destinationY, int sourceX, int sourceY, int width, int height) {
    Texture2D& d = Checked(destination, "CopyPixelsFrom");
    const Texture2D& s = Checked(source, "CopyPixelsFrom");
    // Every index is checked before anything changes, so a bad block cannot overrun or half-write.
    const long long dw = d.width(), total = static_cast<long long>(d.width()) * d.height();
    // The index grows along a row, so testing the first and last column covers those between: a
    // width of 5 steps from 0 to 4. The max keeps a width of 1 from stepping by 0 forever. In a
    // destination 4 wide, row 0, column 3 and width 2 give indices 3 and 4, and 4 starts row 1.
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; c += std::max(1, width - 1)) {
            const long long index = (static_cast<long long>(destinationY) + r) * dw + destinationX + c;
            if (index < 0 || index >= total)
                throw std::out_of_range("Texture2DExtensions.CopyPixelsFrom: the block leaves the destination at row " +
                                        std::to_string(r) + ", column " + std::to_string(c) + ".");
        }
    // The source block is copied out before the destination changes, so a failed read leaves the
    // destination untouched and overlapping blocks within one texture do not overwrite their own
    // input.
    const std::vector<Color> block = s.GetPixels(sourceX, sourceY, width, height);
    MakeUncompressed(&d);
    std::vector<Color> pixels = d.GetPixels();
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c)
            pixels[static_cast<std::size_t>((static_cast<long long>(destinationY) + r) * dw + destinationX + c)] =
                block[static_cast<std::size_t>(r) * width + c];
    d.SetPixels(pixels);
    d.Apply(HasMips(d));
}

void Texture2DExtensions::MakeUncompressed(Texture2D* texture) {
    Texture2D& t = Checked(texture, "MakeUncompressed");
    const TextureFormat format = Uncompressed(t.format());
    if (format == t.format()) return;
    const std::vector<Color> pixels = t.GetPixels();
    const bool mips = HasMips(t);
    // The size stays the same and only the format changes; the pixels were read beforehand so that
    // they can be written back.
    t.Resize(t.width(), t.height(), format, mips);
    t.SetPixels(pixels);
    t.Apply(mips);
}

void Texture2DExtensions::Resize(Texture2D* texture, int width, int height) {
    Texture2D& t = Checked(texture, "Resize");
    if (width < 1 || height < 1 || (width == t.width() && height == t.height())) return;
    // Comes ahead of MakeUncompressed so that a refused size does not change the format either.
    CheckSides(width, height, "Resize");
    MakeUncompressed(&t);
    // Must run while the texture still has its old size, because ScalePixels matches the pixels to
    // the width and height passed with them.
    const std::vector<Color> pixels = ScalePixels(t.GetPixels(), t.width(), t.height(), width, height);
    const bool mips = HasMips(t);
    if (!t.Resize(width, height, t.format(), mips)) return;
    t.SetPixels(pixels);
    t.Apply(mips);
}

Color Texture2DExtensions::AverageColor(const Texture2D* texture) {
    float r = 0, g = 0, b = 0, alpha = 0;
    for (const Color& p : Checked(texture, "AverageColor").GetPixels()) {
        r += p.r * p.a;
        g += p.g * p.a;
        b += p.b * p.a;
        alpha += p.a;
    }
    // The floor of 1 avoids dividing by zero for a fully transparent texture, which gives black.
    // It also applies to small sums: a single red pixel with alpha 0.25 gives a red of 0.25 / 1,
    // not 1.
    const float d = std::max(alpha, 1.0f);
    return {r / d, g / d, b / d, 1.0f};
}

Color Texture2DExtensions::AverageColorOnBackground(const Texture2D* texture, Color background) {
    float r = 0, g = 0, b = 0;
    const std::vector<Color> pixels = Checked(texture, "AverageColorOnBackground").GetPixels();
    for (const Color& p : pixels) {
        // Each pixel is blended over the background first, so all pixels weigh the same: white at
        // alpha 0.25 over black adds 0.25.
        r += p.r * p.a + background.r * (1.0f - p.a);
        g += p.g * p.a + background.g * (1.0f - p.a);
        b += p.b * p.a + background.b * (1.0f - p.a);
    }
    const float d = std::max(static_cast<float>(pixels.size()), 1.0f);
    return {r / d, g / d, b / d, 1.0f};
}

bool Texture2DExtensions::IsReadable(const Texture2D* texture) {
    try {
        // Reading one pixel is the whole test; the catch-all turns any exception into false,
        // including the one for a null texture.
        Checked(texture, "IsReadable").GetPixels(0, 0, 1, 1);
        return true;
    } catch (...) {
        return false;
    }
}

bool Texture2DExtensions::HasTransparency(const Texture2D* texture) {
    std::vector<Color> pixels;
    try {
        pixels = Checked(texture, "HasTransparency").GetPixels();
    } catch (const std::exception& e) {
        engine::Debug::LogError(e.what());
        return false;
    }
    return std::any_of(pixels.begin(), pixels.end(), [](const Color& p) { return p.a < 1.0f; });
}

namespace {
template <class Swizzle>
Texture2D* Swizzled(const Texture2D& s, TextureFormat format, Swizzle swizzle) {
    std::vector<Color> pixels = s.GetPixels();
    for (Color& p : pixels) p = swizzle(p);
    return NewTexture(s.width(), s.height(), format, HasMips(s), pixels);
}
}  // namespace

// Red moves to alpha and green fills the colour channels: (0.5, 0.6, 1, 1) becomes (0.6, 0.6, 0.6,
// 0.5). UnpackNormalMap brings back the 0.5 and 0.6 but sets blue to 1, whatever it was.
Texture2D* Texture2DExtensions::PackNormalMap(const Texture2D* source) {
    return Swizzled(Checked(source, "PackNormalMap"), TextureFormat::ARGB32,
                    [](const Color& p) { return Color{p.g, p.g, p.g, p.r}; });
}

Texture2D* Texture2DExtensions::UnpackNormalMap(const Texture2D* source) {
    return Swizzled(Checked(source, "UnpackNormalMap"), TextureFormat::RGB24,
                    [](const Color& p) { return Color{p.a, p.r, 1.0f, 0.0f}; });
}

void Texture2DExtensions::Fill(Texture2D* texture, Color color) {
    Texture2D& t = Checked(texture, "Fill");
    MakeUncompressed(&t);
    // One entry per pixel of level 0; the width is widened first so that the product is computed
    // in size_t.
    std::vector<Color> pixels(static_cast<std::size_t>(t.width()) * t.height(), color);
    t.SetPixels(pixels);
    t.Apply(HasMips(t));
}

}  // namespace meshtools
