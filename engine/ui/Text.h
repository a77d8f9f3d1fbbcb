#pragma once
// Text: a canvas graphic showing a text with the stand-in's text metrics (engine/gui/
// TextMetrics.h). With horizontal wrap the text breaks at the rect's width; with vertical
// truncation only the lines that fit the rect's height show. Best fit picks the largest size
// between the minimum and maximum at which the text fits. Its preferred width is the text's
// unwrapped width, its preferred height the height at the rect's width.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/gui/Font.h"
#include "engine/gui/FontStyle.h"
#include "engine/gui/TextAnchor.h"
#include "engine/gui/TextMetrics.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/MaskableGraphic.h"

namespace engine {

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

class Text : public MaskableGraphic, public ILayoutElement {
public:
    Text() = default;
    Text(const Text&) = default;
    static void Describe(reflection::ClassBuilder<Text, MaskableGraphic>& c);

    const std::string& text() const noexcept { return text_; }
    void setText(std::string_view value);
    Font* font() const noexcept { return font_.get(); }
    void setFont(Font* value);
    int fontSize() const noexcept { return fontSize_; }
    void setFontSize(int value);
    FontStyle fontStyle() const noexcept { return fontStyle_; }
    void setFontStyle(FontStyle value);
    float lineSpacing() const noexcept { return lineSpacing_; }
    void setLineSpacing(float value);
    bool supportRichText() const noexcept { return supportRichText_; }
    void setSupportRichText(bool value);
    TextAnchor alignment() const noexcept { return alignment_; }
    void setAlignment(TextAnchor value);
    bool alignByGeometry() const noexcept { return alignByGeometry_; }
    void setAlignByGeometry(bool value) noexcept { alignByGeometry_ = value; }
    HorizontalWrapMode horizontalOverflow() const noexcept { return horizontalOverflow_; }
    void setHorizontalOverflow(HorizontalWrapMode value);
    VerticalWrapMode verticalOverflow() const noexcept { return verticalOverflow_; }
    void setVerticalOverflow(VerticalWrapMode value);
    bool resizeTextForBestFit() const noexcept { return resizeTextForBestFit_; }
    void setResizeTextForBestFit(bool value);
    int resizeTextMinSize() const noexcept { return resizeTextMinSize_; }
    void setResizeTextMinSize(int value);
    int resizeTextMaxSize() const noexcept { return resizeTextMaxSize_; }
    void setResizeTextMaxSize(int value);
    float pixelsPerUnit() const;

    // The size text is measured and shown at: the font size, or the best fit.
    int displayedFontSize() const;
    // The lines the text shows as in its rect (rich-text tags kept).
    std::vector<std::string> visibleLines() const;
    // Those lines joined with line breaks, without rich-text tags and without what a colour of
    // alpha 0 hides.
    std::string visibleText() const;

    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }

private:
    TextSettings settings(int size, bool wrap, float width) const;
    bool fits(int size) const;

    std::string text_;
    Ref<Font> font_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    float lineSpacing_ = 1.0f;
    bool supportRichText_ = true;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool alignByGeometry_ = false;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit_ = false;
    int resizeTextMinSize_ = 10;
    int resizeTextMaxSize_ = 40;
};

}  // namespace engine
