#pragma once
// Operations on Texture2D pixels (mip level 0, through GetPixels/SetPixels and Apply): copies and
// crops, resizing with an own bilinear resampler, block copies, uncompressed formats, averages,
// readability, normal-map swizzles and fills. Main thread; a texture scripts may not read stops
// every operation with the engine's error, except IsReadable and HasTransparency.

#include <optional>
#include <vector>

#include "engine/math/Color.h"

namespace engine {
class Texture2D;
}

namespace meshtools {

class Texture2DExtensions {
public:
    static engine::Texture2D* Duplicate(const engine::Texture2D* source);
    static engine::Texture2D* Crop(const engine::Texture2D* source, int x, int y, int width, int height, bool mipmaps);
    // With mipmaps when the source has more than one level.
    static engine::Texture2D* Crop(const engine::Texture2D* source, int x, int y, int width, int height);
    static engine::Texture2D* GetRegion(const engine::Texture2D* source, int x, int y, int width, int height);
    // A writable format for a format code: 1, 3, 4, 5 stay; the compressed set gives 3; others 4.
    static int UncompressedFormat(int format);
    // Null for a side of 0 or less; a Crop copy at the source's own size.
    static engine::Texture2D* Resized(const engine::Texture2D* source, int width, int height, bool mipmaps);
    // Bilinear at integer source positions; a neighbour outside the source drops its weight
    // without renormalising. The same size (or a side <= 0) answers the given pixels.
    static std::vector<engine::Color> ScalePixels(std::vector<engine::Color> pixels, int sourceWidth,
                                                  int sourceHeight, int width, int height);
    // Copies a block; a block crossing the destination's right edge continues on the next row.
    // Any index outside either texture throws std::out_of_range before anything is written.
    static void CopyPixelsFrom(engine::Texture2D* destination, const engine::Texture2D* source, int destinationX,
                               int destinationY, int sourceX, int sourceY, int width, int height);
    static void MakeUncompressed(engine::Texture2D* texture);
    static void Resize(engine::Texture2D* texture, int width, int height);
    // Σ rgb·a / max(Σ a, 1), alpha 1.
    static engine::Color AverageColor(const engine::Texture2D* texture);
    static engine::Color AverageColorOnBackground(const engine::Texture2D* texture, engine::Color background);
    static bool IsReadable(const engine::Texture2D* texture);
    // Logs the read error and answers false for a texture scripts may not read.
    static bool HasTransparency(const engine::Texture2D* texture);
    // (r, g, b, a) -> (g, g, g, r) in ARGB32.
    static engine::Texture2D* PackNormalMap(const engine::Texture2D* source);
    // (r, g, b, a) -> (a, r, 1) in RGB24.
    static engine::Texture2D* UnpackNormalMap(const engine::Texture2D* source);
    static void Fill(engine::Texture2D* texture, engine::Color color);
};

}  // namespace meshtools
