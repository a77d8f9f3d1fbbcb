#pragma once
// Font: a text face with the stand-in's fixed-advance metrics (see TextMetrics.h). Every character
// is present; its advance is the size times the font's advance ratio and a line is the size times
// the line-height ratio. Fonts are assets the engine owns: make one with Font::Create.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/gui/FontStyle.h"
#include "engine/math/Rect.h"

namespace engine {

class Material;

// One glyph of a font at a size, as the engine's font reports it.
struct CharacterInfo {
    int index = 0;  // the code point
    int size = 0;
    FontStyle style = FontStyle::Normal;
    int advance = 0;  // pixels to the next glyph, rounded
    int glyphWidth = 0;
    int glyphHeight = 0;
    int bearing = 0;
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    Rect uv;    // the glyph's cell in the font texture (0..1)
    Rect vert;  // the glyph quad relative to the baseline, y up
    bool flipped = false;
};

class Font final : public Object {
public:
    static constexpr float kDefaultAdvanceRatio = 0.5f;
    static constexpr float kDefaultLineHeightRatio = 1.25f;

    // A font whose own size is `fontSize` (0: the default size of the text metrics).
    static Font* Create(std::string name = "Font", int fontSize = 0);
    // The engine's way to use an installed font; the stand-in gives a font of that name.
    static Font* CreateDynamicFontFromOSFont(std::string_view fontName, int size);

    Font(std::string name, int fontSize);
    Font(const Font& other);

    // The size text uses when its own size is 0.
    int fontSize() const noexcept { return fontSize_; }
    bool dynamic() const noexcept { return true; }
    // Line height and ascent at the font's own size, in whole pixels.
    int lineHeight() const;
    int ascent() const;

    float advanceRatio() const noexcept { return advanceRatio_; }
    void setAdvanceRatio(float value);
    float lineHeightRatio() const noexcept { return lineHeightRatio_; }
    void setLineHeightRatio(float value);

    Material* material() const noexcept { return material_.get(); }
    void setMaterial(Material* value);

    // Every printable code point is present; control characters are not.
    bool HasCharacter(char32_t ch) const noexcept { return ch >= 0x20 && ch != 0x7f; }
    // False for characters the font lacks; a size of 0 means the font's own size.
    bool GetCharacterInfo(char32_t ch, CharacterInfo& info, int size = 0, FontStyle style = FontStyle::Normal) const;
    // Glyphs are always present here; the request is counted for tests.
    void RequestCharactersInTexture(std::string_view characters, int size = 0, FontStyle style = FontStyle::Normal);
    int requestCount() const noexcept { return requestCount_; }

    // Called after the font's glyph texture was rebuilt (its glyph cells moved). A handler may
    // add or remove handlers while it runs; those take effect from the next raise.
    using TextureRebuiltHandler = std::function<void(Font&)>;
    // The handle to remove it by (never 0).
    int AddTextureRebuiltHandler(TextureRebuiltHandler handler);
    void RemoveTextureRebuiltHandler(int handle);
    int textureRebuiltHandlerCount() const noexcept { return static_cast<int>(rebuiltHandlers_.size()); }
    // Test hook: the stand-in never rebuilds a texture by itself.
    void RaiseTextureRebuilt();

private:
    int fontSize_ = 0;
    float advanceRatio_ = kDefaultAdvanceRatio;
    float lineHeightRatio_ = kDefaultLineHeightRatio;
    Ref<Material> material_;
    int requestCount_ = 0;
    std::vector<std::pair<int, TextureRebuiltHandler>> rebuiltHandlers_;
    int nextHandle_ = 1;
};

}  // namespace engine
