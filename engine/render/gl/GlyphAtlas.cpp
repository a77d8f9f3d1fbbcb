/*
 * Rasterises glyphs on demand and keeps each one, with its place in a shared one-byte-per-pixel
 * image, keyed by code point, size and boldness. Get returns a stored glyph at once; otherwise it
 * renders one, packs it on the current shelf and raises the changed flag. Once a glyph fails to
 * fit, new ones are refused until Clear, while stored ones are still served.
 */
#include "engine/render/gl/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

namespace engine::gl {

namespace {
constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kPadding = 1;
}  // namespace

struct GlyphAtlas::Faces {
    FT_Library library = nullptr;
    FT_Face regular = nullptr;
    FT_Face bold = nullptr;
    // Faces go before the library that made them, because FT_Done_FreeType also releases the
    // library's remaining faces.
    ~Faces() {
        if (bold) FT_Done_Face(bold);
        if (regular) FT_Done_Face(regular);
        if (library) FT_Done_FreeType(library);
    }
};

GlyphAtlas::GlyphAtlas() : faces_(std::make_unique<Faces>()), pixels_(static_cast<std::size_t>(kSize) * kSize, 0) {
    if (FT_Init_FreeType(&faces_->library) != 0) {
        whyNot_ = "FreeType did not start";
        return;
    }
    if (FT_New_Face(faces_->library, kRegular, 0, &faces_->regular) != 0) {
        whyNot_ = std::string("the font ") + kRegular + " could not be opened";
        return;
    }
    // Bold falls back to the regular face.
    if (FT_New_Face(faces_->library, kBold, 0, &faces_->bold) != 0) faces_->bold = nullptr;
    available_ = true;
}

GlyphAtlas::~GlyphAtlas() = default;

// Pointers handed out by Get dangle after this; until then the map keeps them valid, however many
// glyphs are added.
void GlyphAtlas::Clear() {
    glyphs_.clear();
    std::fill(pixels_.begin(), pixels_.end(), 0);
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    full_ = false;
    changed_ = true;
}

const Glyph* GlyphAtlas::Get(char32_t code, int pixelSize, bool bold) {
    if (!available_) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 256);
    const auto key = std::make_tuple(code, pixelSize, bold);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    if (full_) return nullptr;

    FT_Face face = bold && faces_->bold ? faces_->bold : faces_->regular;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) return nullptr;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    // A 20-pixel glyph at x 1010 needs 1031 of the 1024 columns, so it opens a new shelf below the
    // tallest glyph of the old one.
    if (shelfX_ + w + kPadding > kSize) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_ + kPadding;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + kPadding > kSize || w + kPadding > kSize) {
        full_ = true;
        return nullptr;
    }
    // Rows are copied one at a time because the bitmap's pitch can differ from its width.
    for (int row = 0; row < h; ++row)
        std::memcpy(&pixels_[static_cast<std::size_t>(shelfY_ + row) * kSize + static_cast<std::size_t>(shelfX_)],
                    bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch, static_cast<std::size_t>(w));
    Glyph g;
    g.width = w;
    g.height = h;
    g.bearingX = face->glyph->bitmap_left;
    g.bearingY = face->glyph->bitmap_top;
    g.u0 = static_cast<float>(shelfX_) / kSize;
    g.v0 = static_cast<float>(shelfY_) / kSize;
    g.u1 = static_cast<float>(shelfX_ + w) / kSize;
    g.v1 = static_cast<float>(shelfY_ + h) / kSize;
    shelfX_ += w + kPadding;
    shelfHeight_ = std::max(shelfHeight_, h);
    changed_ = true;
    return &glyphs_.emplace(key, g).first->second;
}

}  // namespace engine::gl
