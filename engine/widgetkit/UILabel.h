#pragma once
// UILabel: a widget showing text. Sizes come from the stand-in's shared text metrics (the
// same the immediate-mode GUI uses). With encoding on, the kit's inline markup is read and takes
// no room: [url=...]...[/url] links, [b] [i] [u] [s] [sub] [sup] [c] and their closings, [-],
// and colours [RRGGBB], [RRGGBBAA].

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/gui/Font.h"
#include "engine/gui/TextMetrics.h"
#include "engine/widgetkit/UIWidget.h"

namespace engine {

class UILabel : public UIWidget {
public:
    enum class Overflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };

    static void Describe(reflection::ClassBuilder<UILabel, UIWidget>& c);
    UILabel() = default;
    UILabel(const UILabel&) = default;

    const std::string& text() const noexcept { return text_; }
    void setText(std::string value);
    int fontSize() const noexcept { return fontSize_; }
    void setFontSize(int value);
    Overflow overflowMethod() const noexcept { return overflow_; }
    void setOverflowMethod(Overflow value);
    Font* trueTypeFont() const noexcept { return font_.get(); }
    void setTrueTypeFont(Font* value);
    // Lines shown at most (0: any number); a single-line input's label has 1.
    int maxLineCount() const noexcept { return maxLineCount_; }
    void setMaxLineCount(int value);
    bool supportEncoding() const noexcept { return supportEncoding_; }
    void setSupportEncoding(bool value);

    // The text without its markup.
    std::string processedText() const;
    // Size of the text as shown (after wrapping, clamping and shrinking), in local pixels.
    Vector2 printedSize() const;
    // The font size the text is shown at (smaller than fontSize when shrunk to fit).
    int finalFontSize() const;

    // The character under a point (world space or local space), -1 when none; the index counts
    // the characters of processedText().
    int GetCharacterIndexAtPosition(const Vector3& worldPosition) const;
    int GetCharacterIndexAtLocalPosition(const Vector2& localPosition) const;
    // The address of the [url=...] link under a world point; empty when none.
    std::string GetUrlAtPosition(const Vector3& worldPosition) const;
    // The address of the link that covers a character of processedText(); empty when none.
    std::string GetUrlAtCharacterIndex(int characterIndex) const;

    void MakePixelPerfect() override;

protected:
    void OnResize() override;

private:
    struct Layout;
    Layout layOut() const;
    TextSettings settings(int size) const;
    // Resizes the widget to its text for the overflow modes that follow the text.
    void fitToText();

    std::string text_;
    int fontSize_ = 16;
    Overflow overflow_ = Overflow::ShrinkContent;
    Ref<Font> font_;
    int maxLineCount_ = 0;
    bool supportEncoding_ = true;
    bool fitting_ = false;
};

}  // namespace engine
