#pragma once
// TextMesh: text laid out as a mesh in the world (3D text). It needs a MeshRenderer, which is
// added when the text mesh wakes without one; the renderer draws with the font's material once
// the game assigns it. Layout uses the stand-in's text metrics (engine/gui/TextMetrics.h), and a
// pixel of them is a tenth of a unit times characterSize.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/Font.h"
#include "engine/gui/FontStyle.h"
#include "engine/gui/TextAnchor.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"

namespace engine {

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

class TextMesh final : public Component {
public:
    TextMesh() = default;
    TextMesh(const TextMesh&) = default;

    const std::string& text() const noexcept { return text_; }
    void setText(std::string value) { text_ = std::move(value); }
    Font* font() const noexcept { return font_.get(); }
    void setFont(Font* value) noexcept { font_ = Ref<Font>(value); }
    // 0: the font's own size.
    int fontSize() const noexcept { return fontSize_; }
    void setFontSize(int value) noexcept { fontSize_ = value; }
    FontStyle fontStyle() const noexcept { return fontStyle_; }
    void setFontStyle(FontStyle value) noexcept { fontStyle_ = value; }
    Color color() const noexcept { return color_; }
    void setColor(Color value) noexcept { color_ = value; }
    TextAnchor anchor() const noexcept { return anchor_; }
    void setAnchor(TextAnchor value) noexcept { anchor_ = value; }
    TextAlignment alignment() const noexcept { return alignment_; }
    void setAlignment(TextAlignment value) noexcept { alignment_ = value; }
    float characterSize() const noexcept { return characterSize_; }
    void setCharacterSize(float value) noexcept { characterSize_ = value; }
    float lineSpacing() const noexcept { return lineSpacing_; }
    void setLineSpacing(float value) noexcept { lineSpacing_ = value; }
    float offsetZ() const noexcept { return offsetZ_; }
    void setOffsetZ(float value) noexcept { offsetZ_ = value; }
    float tabSize() const noexcept { return tabSize_; }
    void setTabSize(float value) noexcept { tabSize_ = value; }
    bool richText() const noexcept { return richText_; }
    void setRichText(bool value) noexcept { richText_ = value; }

    // The laid-out text's box in the object's space (placed by the anchor).
    Bounds localBounds() const;

protected:
    void onAwake() override;

private:
    std::string text_;
    Ref<Font> font_;
    int fontSize_ = 0;
    FontStyle fontStyle_ = FontStyle::Normal;
    Color color_ = Color::white;
    TextAnchor anchor_ = TextAnchor::UpperLeft;
    TextAlignment alignment_ = TextAlignment::Left;
    float characterSize_ = 1.0f;
    float lineSpacing_ = 1.0f;
    float offsetZ_ = 0.0f;
    float tabSize_ = 4.0f;
    bool richText_ = true;
};

}  // namespace engine
