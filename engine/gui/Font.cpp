#include "engine/gui/Font.h"

#include <cmath>
#include <memory>

#include "engine/core/World.h"
#include "engine/gui/TextMetrics.h"
#include "engine/render/Material.h"

namespace engine {

Font* Font::Create(std::string name, int fontSize) {
    auto font = std::make_unique<Font>(std::move(name), fontSize);
    Font* raw = font.get();
    detail::World::get().adoptAsset(std::move(font));
    return raw;
}

Font* Font::CreateDynamicFontFromOSFont(std::string_view fontName, int size) {
    return Create(std::string(fontName), size);
}

Font::Font(std::string name, int fontSize) : Object(std::move(name)), fontSize_(fontSize < 0 ? 0 : fontSize) {}

Font::Font(const Font& other)
    : Object(other),
      fontSize_(other.fontSize_),
      advanceRatio_(other.advanceRatio_),
      lineHeightRatio_(other.lineHeightRatio_),
      material_(other.material_) {}

int Font::lineHeight() const {
    int size = TextMetrics::EffectiveSize(this, 0);
    return static_cast<int>(std::lround(TextMetrics::LineHeight(this, size)));
}

int Font::ascent() const { return TextMetrics::EffectiveSize(this, 0); }

void Font::setAdvanceRatio(float value) {
    if (value > 0.0f && std::isfinite(value)) advanceRatio_ = value;
}

void Font::setLineHeightRatio(float value) {
    if (value > 0.0f && std::isfinite(value)) lineHeightRatio_ = value;
}

void Font::setMaterial(Material* value) { material_ = Ref<Material>(value); }

bool Font::GetCharacterInfo(char32_t ch, CharacterInfo& info, int size, FontStyle style) const {
    if (!HasCharacter(ch)) return false;
    int s = TextMetrics::EffectiveSize(this, size);
    float advance = TextMetrics::CharacterAdvance(this, s);
    info = CharacterInfo{};
    info.index = static_cast<int>(ch);
    info.size = s;
    info.style = style;
    info.advance = static_cast<int>(std::lround(advance));
    info.glyphWidth = info.advance;
    info.glyphHeight = s;
    info.minX = 0;
    info.maxX = info.advance;
    info.minY = 0;
    info.maxY = s;
    // A virtual 16 x 16 atlas of the first 256 code points; others share the last cell.
    int cell = ch < 256 ? static_cast<int>(ch) : 255;
    info.uv = Rect((cell % 16) / 16.0f, (cell / 16) / 16.0f, 1.0f / 16.0f, 1.0f / 16.0f);
    info.vert = Rect(0.0f, static_cast<float>(s), advance, -static_cast<float>(s));
    return true;
}

void Font::RequestCharactersInTexture(std::string_view, int, FontStyle) { ++requestCount_; }

int Font::AddTextureRebuiltHandler(TextureRebuiltHandler handler) {
    const int handle = nextHandle_++;
    rebuiltHandlers_.emplace_back(handle, std::move(handler));
    return handle;
}

void Font::RemoveTextureRebuiltHandler(int handle) {
    std::erase_if(rebuiltHandlers_, [handle](const auto& entry) { return entry.first == handle; });
}

void Font::RaiseTextureRebuilt() {
    // A copy: handlers that add or remove handlers do not disturb this raise.
    const auto handlers = rebuiltHandlers_;
    for (const auto& [handle, handler] : handlers)
        if (handler) handler(*this);
}

}  // namespace engine
