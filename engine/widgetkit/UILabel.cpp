/*
 * Strips the markup from a label's text, breaks it into lines for the widget's box, and answers
 * questions about size, characters and links. Parse yields the printed text with a link index per
 * character, and layOut turns that into lines, a final font size and a measured size. The layout
 * is not cached: each query computes it again from the current fields. Setters that affect the
 * layout end in fitToText, which resizes the widget in the two modes that follow the text.
 */
#include "engine/widgetkit/UILabel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/widgetkit/NGUIText.h"

namespace engine {

namespace {

// The text as printed, with the link that covers each of its characters.
struct Printed {
    std::string text;
    std::vector<int> urlOfChar;  // per code point: index into urls, or -1
    std::vector<std::string> urls;
};

// Adds one urlOfChar entry per printed code point, so an index into the printed text also finds
// its link. With encoding on, "a[url=x]bc[/url]" gives the text "abc", urls {"x"} and urlOfChar
// {-1, 0, 0}.
Printed Parse(std::string_view raw, bool encoding) {
    Printed out;
    int url = -1;
    std::size_t i = 0;
    while (i < raw.size()) {
        if (encoding) {
            const NGUIText::Symbol symbol = NGUIText::ParseSymbol(raw, i);
            if (symbol.length > 0) {
                if (symbol.opensUrl) {
                    out.urls.emplace_back(symbol.url);
                    // Links do not nest: an opening tag inside a link replaces it, and the next
                    // closing tag leaves no link at all.
                    url = static_cast<int>(out.urls.size()) - 1;
                } else if (symbol.closesUrl) {
                    url = -1;
                }
                i += symbol.length;
                continue;
            }
        }
        std::size_t length = 1;
        TextMetrics::DecodeAt(raw, i, length);
        if (length == 0) length = 1;
        out.text.append(raw.substr(i, length));
        out.urlOfChar.push_back(url);
        i += length;
    }
    return out;
}

}  // namespace

struct UILabel::Layout {
    Printed printed;
    std::vector<std::string> lines;
    std::vector<int> lineStart;  // first character of each line, in code points of printed.text
    int size = 0;
    float lineHeight = 0.0f;
    Vector2 printedSize;
};

void UILabel::Describe(reflection::ClassBuilder<UILabel, UIWidget>& c) {
    c.property("text", &UILabel::text, &UILabel::setText);
    c.property("fontSize", &UILabel::fontSize, &UILabel::setFontSize);
    c.property("maxLineCount", &UILabel::maxLineCount, &UILabel::setMaxLineCount);
    c.property("supportEncoding", &UILabel::supportEncoding, &UILabel::setSupportEncoding);
}

void UILabel::setText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    fitToText();
}

void UILabel::setFontSize(int value) {
    value = std::clamp(value, 0, 256);
    if (value == fontSize_) return;
    fontSize_ = value;
    fitToText();
}

void UILabel::setOverflowMethod(Overflow value) {
    if (value == overflow_) return;
    overflow_ = value;
    fitToText();
}

void UILabel::setTrueTypeFont(Font* value) {
    font_ = value;
    fitToText();
}

void UILabel::setMaxLineCount(int value) {
    maxLineCount_ = std::max(value, 0);
    fitToText();
}

void UILabel::setSupportEncoding(bool value) {
    supportEncoding_ = value;
    fitToText();
}

TextSettings UILabel::settings(int size) const {
    TextSettings s;
    s.font = font_.get();
    s.fontSize = size;
    // ResizeFreely takes its width from the text, so wrapping at the current width would tie the
    // result to the old size.
    s.wordWrap = overflow_ != Overflow::ResizeFreely;
    s.wrapWidth = static_cast<float>(width());
    return s;
}

UILabel::Layout UILabel::layOut() const {
    Layout layout;
    layout.printed = Parse(text_, supportEncoding_);
    const std::string& printed = layout.printed.text;
    int size = TextMetrics::EffectiveSize(font_.get(), fontSize_);
    const float boxHeight = static_cast<float>(height());

    // The line cap is applied at every trial size, so the shrink loop below weighs just the lines
    // that can be shown.
    auto breakAt = [&](int s) {
        std::vector<std::string> lines = TextMetrics::BreakLines(printed, settings(s));
        if (maxLineCount_ > 0 && static_cast<int>(lines.size()) > maxLineCount_) lines.resize(maxLineCount_);
        return lines;
    };
    std::vector<std::string> lines = breakAt(size);
    if (overflow_ == Overflow::ShrinkContent) {
        // Smaller sizes until the lines fit the height.
        while (size > 1 && static_cast<float>(lines.size()) * TextMetrics::LineHeight(font_.get(), size) > boxHeight) {
            --size;
            lines = breakAt(size);
        }
    }
    const float lineHeight = TextMetrics::LineHeight(font_.get(), size);
    if (overflow_ == Overflow::ClampContent) {
        // The small addend absorbs rounding: a quotient of 2.99999 still counts as three whole
        // lines. The lower bound of zero keeps a negative value out of the unsigned cast.
        const auto fit = static_cast<std::size_t>(std::max(0.0f, std::floor(boxHeight / lineHeight + 1e-4f)));
        if (lines.size() > fit) lines.resize(fit);
    }

    // Breaking may drop characters between lines, so each line is looked up in the printed text,
    // starting after the previous one. If "ab ab" breaks into "ab" and "ab", the second search
    // starts at byte 2 and finds byte 3, not the first "ab" again. A line that is not found is
    // taken to start where the previous one ended.
    std::size_t byte = 0;
    for (const std::string& line : lines) {
        const std::size_t at = printed.find(line, byte);
        const std::size_t start = at == std::string::npos ? byte : at;
        layout.lineStart.push_back(TextMetrics::CodePointCount(std::string_view(printed).substr(0, start)));
        byte = start + line.size();
    }
    TextSettings plain = settings(size);
    // The lines are already broken, and measuring with wrapping on could break them a second time.
    plain.wordWrap = false;
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) joined += '\n';
        joined += lines[i];
    }
    layout.printedSize = lines.empty() ? Vector2(0.0f, 0.0f) : TextMetrics::Measure(joined, plain);
    // Empty text is measured as an empty string, while text whose lines were all clamped away
    // keeps the zero size.
    if (lines.empty() && printed.empty()) layout.printedSize = TextMetrics::Measure("", plain);
    layout.lines = std::move(lines);
    layout.size = size;
    layout.lineHeight = lineHeight;
    return layout;
}

std::string UILabel::processedText() const { return Parse(text_, supportEncoding_).text; }

Vector2 UILabel::printedSize() const { return layOut().printedSize; }

int UILabel::finalFontSize() const { return layOut().size; }

int UILabel::GetCharacterIndexAtPosition(const Vector3& worldPosition) const {
    const Vector3 local = transform()->InverseTransformPoint(worldPosition);
    return GetCharacterIndexAtLocalPosition(Vector2(local.x, local.y));
}

int UILabel::GetCharacterIndexAtLocalPosition(const Vector2& p) const {
    const Layout layout = layOut();
    if (layout.lines.empty()) return -1;
    const Vector4 box = drawingDimensions();
    const Vector2 po = pivotOffset();
    // The text block sits in the rectangle as the pivot says: left, centred or right; top,
    // middle or bottom.
    const float blockHeight = static_cast<float>(layout.lines.size()) * layout.lineHeight;
    // The spare height is shared out by the pivot. With height 100, a block of 40 and po.y 0.5,
    // the text starts 30 below the top edge.
    const float top = box.w - (static_cast<float>(height()) - blockHeight) * (1.0f - po.y);
    const float row = (top - p.y) / layout.lineHeight;
    if (!(row >= 0.0f && row < static_cast<float>(layout.lines.size()))) return -1;  // NaN too
    const auto line = static_cast<std::size_t>(row);
    TextSettings plain = settings(layout.size);
    plain.wordWrap = false;
    const std::string& text = layout.lines[line];
    const float lineWidth = TextMetrics::LineWidth(text, plain);
    // Each line is aligned by its own width. With width 200, a line of 120 and po.x 1, it starts
    // 80 from the left edge.
    const float left = box.x + (static_cast<float>(width()) - lineWidth) * po.x;
    const float x = p.x - left;
    if (x < 0.0f || x >= lineWidth) return -1;
    const int count = TextMetrics::CodePointCount(text);
    // The first prefix wider than x ends with the character under the point. For prefix widths 10,
    // 18 and 30, an x of 12 gives k 1, and lineStart turns that into an index in the whole printed
    // text.
    for (int k = 0; k < count; ++k)
        if (TextMetrics::PrefixWidth(text, k + 1, plain) > x) return layout.lineStart[line] + k;
    return -1;
}

std::string UILabel::GetUrlAtCharacterIndex(int characterIndex) const {
    const Printed printed = Parse(text_, supportEncoding_);
    if (characterIndex < 0 || characterIndex >= static_cast<int>(printed.urlOfChar.size())) return {};
    const int url = printed.urlOfChar[static_cast<std::size_t>(characterIndex)];
    return url < 0 ? std::string() : printed.urls[static_cast<std::size_t>(url)];
}

std::string UILabel::GetUrlAtPosition(const Vector3& worldPosition) const {
    return GetUrlAtCharacterIndex(GetCharacterIndexAtPosition(worldPosition));
}

void UILabel::MakePixelPerfect() {
    UIWidget::MakePixelPerfect();
    const Vector2 size = printedSize();
    // The flag makes OnResize and fitToText return early if the size setters below lead back to
    // them.
    fitting_ = true;
    if (overflow_ == Overflow::ResizeFreely) setWidth(static_cast<int>(std::ceil(size.x)));
    // Unlike fitToText, this sets the height in every overflow mode.
    setHeight(static_cast<int>(std::ceil(size.y)));
    fitting_ = false;
}

void UILabel::OnResize() {
    // A new width changes where the lines wrap under ResizeHeight, so the height has to be worked
    // out again.
    if (!fitting_ && overflow_ == Overflow::ResizeHeight) fitToText();
}

void UILabel::fitToText() {
    if (fitting_) return;
    if (overflow_ != Overflow::ResizeFreely && overflow_ != Overflow::ResizeHeight) return;
    fitting_ = true;
    const Vector2 size = printedSize();
    // Rounded up so that the box is never narrower than the text: 50.2 becomes 51.
    if (overflow_ == Overflow::ResizeFreely) setWidth(static_cast<int>(std::ceil(size.x)));
    setHeight(static_cast<int>(std::ceil(size.y)));
    fitting_ = false;
}

}  // namespace engine
