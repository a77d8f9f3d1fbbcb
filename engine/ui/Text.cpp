/*
 * Measures, breaks and strips a text for display, leaving the metrics themselves to TextMetrics.
 * The setters store a value and mark the graphic dirty, and no result is cached here: the
 * displayed size, the visible lines and the preferred sizes are worked out from the current fields
 * and rect at each call. They share settings(), so measuring and line breaking use the same font,
 * style and spacing. visibleText builds on visibleLines, which builds on displayedFontSize, which
 * probes sizes with fits.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/TextMetrics.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Text::Describe(reflection::ClassBuilder<Text, MaskableGraphic>& c) {
    c.field("font", &Text::font_);
    c.field("text", &Text::text_);
}

void Text::setText(std::string_view value) {
    // An unchanged text returns early, so setting the same string each frame marks nothing dirty.
    if (text_ == value) return;
    text_ = std::string(value);
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::setFont(Font* value) {
    font_ = Ref<Font>(value);
    SetAllDirty();
}

void Text::setFontSize(int value) {
    fontSize_ = value;
    SetAllDirty();
}

void Text::setFontStyle(FontStyle value) {
    fontStyle_ = value;
    SetAllDirty();
}

void Text::setLineSpacing(float value) {
    lineSpacing_ = value;
    SetAllDirty();
}

void Text::setSupportRichText(bool value) {
    supportRichText_ = value;
    SetAllDirty();
}

void Text::setAlignment(TextAnchor value) {
    alignment_ = value;
    // Alignment enters no measurement (settings() leaves it out), so the layout is not marked
    // dirty.
    SetVerticesDirty();
}

void Text::setHorizontalOverflow(HorizontalWrapMode value) {
    horizontalOverflow_ = value;
    SetAllDirty();
}

void Text::setVerticalOverflow(VerticalWrapMode value) {
    verticalOverflow_ = value;
    SetAllDirty();
}

void Text::setResizeTextForBestFit(bool value) {
    resizeTextForBestFit_ = value;
    SetAllDirty();
}

void Text::setResizeTextMinSize(int value) {
    resizeTextMinSize_ = value;
    SetAllDirty();
}

void Text::setResizeTextMaxSize(int value) {
    resizeTextMaxSize_ = value;
    SetAllDirty();
}

float Text::pixelsPerUnit() const {
    Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.0f;
}

TextSettings Text::settings(int size, bool wrap, float width) const {
    TextSettings s;
    s.font = font_.get();
    s.fontSize = size;
    s.fontStyle = fontStyle_;
    s.richText = supportRichText_;
    s.wordWrap = wrap;
    s.wrapWidth = width;
    s.lineSpacing = lineSpacing_;
    return s;
}

bool Text::fits(int size) const {
    Rect r = rectTransform()->rect();
    bool wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
    Vector2 m = TextMetrics::Measure(text_, settings(size, wrap, r.width));
    // The 0.001 absorbs float rounding for a text exactly as large as the rect. Width counts only
    // without wrapping, as wrapped lines are broken to it.
    return m.y <= r.height + 0.001f && (wrap || m.x <= r.width + 0.001f);
}

int Text::displayedFontSize() const {
    if (!resizeTextForBestFit_) return fontSize_;
    // A minimum above the maximum is lowered to it, and no size falls below 1: 30 and 20 give lo =
    // hi = 20.
    int lo = std::max(1, std::min(resizeTextMinSize_, resizeTextMaxSize_));
    int hi = std::max(lo, resizeTextMaxSize_);
    // Measures once per size, going down. With 10 and 40 it tries 40 to 11; 10 is returned
    // untested, so the text may still overflow there.
    for (int size = hi; size > lo; --size)
        if (fits(size)) return size;
    return lo;
}

std::vector<std::string> Text::visibleLines() const {
    Rect r = rectTransform()->rect();
    int size = displayedFontSize();
    TextSettings s = settings(size, horizontalOverflow_ == HorizontalWrapMode::Wrap, r.width);
    std::vector<std::string> lines = TextMetrics::BreakLines(text_, s);
    if (verticalOverflow_ == VerticalWrapMode::Truncate) {
        float lineHeight =
            TextMetrics::LineHeight(font_.get(), TextMetrics::EffectiveSize(font_.get(), size), lineSpacing_);
        // Whole lines only: a height of 50 with lines of 16 gives floor(3.125) = 3. A line height
        // of zero shows no lines and skips the division.
        std::size_t fit =
            lineHeight > 0.0f ? static_cast<std::size_t>(std::floor((r.height + 0.001f) / lineHeight)) : 0;
        if (lines.size() > fit) lines.resize(fit);
    }
    return lines;
}

std::string Text::visibleText() const {
    std::vector<std::string> shown;
    // Declared outside the loop so that the same vector goes into each call, as a colour tag may
    // span several lines.
    std::vector<bool> transparent;
    for (const std::string& line : visibleLines()) {
        if (!supportRichText_) {
            shown.push_back(line);
            continue;
        }
        std::string plain = TextMetrics::StripRichTextVisible(line, transparent);
        // A line that only holds hidden text (a typewriter's remainder) does not show.
        if (plain.empty() && !TextMetrics::StripRichText(line).empty()) continue;
        shown.push_back(std::move(plain));
    }
    std::string out;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (i) out += '\n';
        out += shown[i];
    }
    return out;
}

// Wrapping is off, so the width of 0 sets no limit. With best fit the result still depends on the
// current rect, through the size.
float Text::preferredWidth() const { return TextMetrics::Measure(text_, settings(displayedFontSize(), false, 0.0f)).x; }

float Text::preferredHeight() const {
    Rect r = rectTransform()->rect();
    // Measures the whole text, including lines that truncation hides.
    return TextMetrics::Measure(text_,
                                settings(displayedFontSize(), horizontalOverflow_ == HorizontalWrapMode::Wrap, r.width))
        .y;
}

}  // namespace engine
