#pragma once
// GlyphAtlas: glyphs of the DejaVu fonts rasterised by FreeType into one single-channel texture,
// packed in shelves. Text keeps the stand-in's fixed-advance metrics for layout; the atlas only
// gives the shapes drawn inside those advances.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace engine::gl {

struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // in the atlas
    int width = 0, height = 0;             // bitmap pixels
    int bearingX = 0, bearingY = 0;        // from the pen position on the baseline, y up
};

class GlyphAtlas {
public:
    static constexpr int kSize = 1024;

    // Opens the fonts; without them `available` is false and `whyNot` says why.
    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    bool available() const noexcept { return available_; }
    const std::string& whyNot() const noexcept { return whyNot_; }

    // The glyph at a pixel size; null when it cannot be had (no font, or the atlas is full until
    // the next Clear). Rasterising marks the atlas changed.
    const Glyph* Get(char32_t code, int pixelSize, bool bold);
    // Empties the atlas (a frame that found it full starts over).
    void Clear();
    bool full() const noexcept { return full_; }

    // The single-channel pixels, rows from the top, and whether they changed since TakeChanged.
    const std::vector<std::uint8_t>& pixels() const noexcept { return pixels_; }
    bool TakeChanged() noexcept {
        const bool c = changed_;
        changed_ = false;
        return c;
    }

private:
    struct Faces;
    std::unique_ptr<Faces> faces_;
    bool available_ = false;
    std::string whyNot_;
    std::vector<std::uint8_t> pixels_;
    std::map<std::tuple<char32_t, int, bool>, Glyph> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool changed_ = true;
    bool full_ = false;
};

}  // namespace engine::gl
