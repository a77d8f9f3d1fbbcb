/*
 * Draws a picture and a text, the text either whole or cut to the number of bytes shown so far.
 * Partial drawing goes through GetNextLine, which always measures the full text, so words do not
 * jump to another line as they appear. Left-aligned text is joined into one string, while centred
 * and right-aligned text is drawn line by line at computed places. Both pass through
 * AppendClosingTags to keep rich text balanced.
 */
#include "dialogue/ui/legacy/GUILabel.h"

#include <algorithm>
#include <cmath>

#include "dialogue/core/tools/Tools.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUIContent.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/text/TextTools.h"

namespace dialogue {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx, so a byte that fails this test starts a
// character.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::string_view Trimmed(std::string_view s) { return engine::TextTools::Trim(s); }

}  // namespace

void GUILabel::Describe(engine::reflection::ClassBuilder<GUILabel, GUIVisibleControl>& c) {
    c.field("textStyleColor", &GUILabel::textStyleColor);
    c.field("imageColor", &GUILabel::imageColor);
}

void GUILabel::Awake() {
    GUIVisibleControl::Awake();
    ClearClosingTags();
}

void GUILabel::Refresh() {
    GUIVisibleControl::Refresh();
    if (imageAnimation.animate) imageAnimation.Setup(image.get());
}

void GUILabel::SetFormattedText(const FormattedText& formatted) {
    GUIVisibleControl::SetFormattedText(formatted);
    ClearClosingTags();
}

// The comparison uses the text as it is now, so set the text first and call this again after
// changing it. Blank text is never partial.
void GUILabel::SetCharactersShown(int n) {
    charactersShown_ = n;
    partial_ = !Tools::IsBlank(text) && n < static_cast<int>(text.size());
}

void GUILabel::DrawSelf(engine::Vector2 /*relativeMousePosition*/) {
    ApplyAlphaToGUIColor();
    if (engine::Texture* picture = image.get()) {
        const engine::Color saved = engine::GUI::color();
        // The picture takes imageColor in place of the GUI colour, which is put back before the
        // text is drawn.
        engine::GUI::setColor(imageColor);
        if (imageAnimation.animate)
            imageAnimation.DrawAnimation(picture, rect());
        else
            engine::GUI::Label(rect(), picture, Style());
        engine::GUI::setColor(saved);
    }
    if (!Tools::IsBlank(text)) {
        if (!partial_) {
            UnityGUITools::DrawText(rect(), text, Style(), textStyle, textStyleColor);
        } else {
            const int column = engine::TextAnchorColumn(Style().alignment);
            if (column == 0)
                DrawPartialLeft();
            else
                DrawPartialAligned(column);
        }
    }
    RestoreGUIColor();
}

// Spends the shown count line by line: with lines of 5 and 6 bytes and 8 shown, the first line is
// whole and the second gives 3 bytes. The explicit line breaks hold the full text's wrapping.
void GUILabel::DrawPartialLeft() {
    int remaining = charactersShown_;
    int start = 0;
    std::string shown;
    while (remaining > 0) {
        const std::string line = GetNextLine(text, start);
        // A text changed under the shown count runs out of lines; stop rather than spin.
        if (line.empty()) break;
        const int length = static_cast<int>(line.size());
        const std::string part = line.substr(0, static_cast<std::size_t>(std::min(length, remaining)));
        if (shown.empty())
            shown = part;
        else
            shown.append("\n").append(part);
        remaining -= length;
        start += length;
    }
    UnityGUITools::DrawText(rect(), AppendClosingTags(shown), Style(), textStyle, textStyleColor);
}

void GUILabel::DrawPartialAligned(int column) {
    engine::GUIStyle& style = Style();
    const engine::TextAnchor savedAlignment = style.alignment;
    const bool savedWordWrap = style.wordWrap;
    // The first anchor of each row of three is the left one, so this keeps the vertical alignment
    // and lets x alone place the line. The style is changed in place and must be restored below.
    style.alignment = static_cast<engine::TextAnchor>(engine::TextAnchorRow(savedAlignment) * 3);
    style.wordWrap = false;
    const engine::Rect r = rect();
    const float height = style.CalcSize(engine::GUIContent(text)).y;
    float y = r.y;
    int remaining = charactersShown_;
    int start = 0;
    while (remaining > 0) {
        const std::string line = GetNextLine(text, start);
        if (line.empty()) break;
        const int length = static_cast<int>(line.size());
        const float lineWidth = Width(Trimmed(line));
        const float x = column == 1 ? std::ceil(r.x + r.width * 0.5f - lineWidth * 0.5f) + 0.5f
                                    : r.x + r.width - lineWidth;
        const std::string visiblePart(
            Trimmed(std::string_view(line).substr(0, static_cast<std::size_t>(std::min(length, remaining)))));
        UnityGUITools::DrawText(engine::Rect(x, y, r.width, height), AppendClosingTags(visiblePart), style, textStyle,
                                textStyleColor);
        y += style.lineHeight();
        remaining -= length;
        start += length;
    }
    style.alignment = savedAlignment;
    style.wordWrap = savedWordWrap;
}

float GUILabel::Width(std::string_view s) { return Style().CalcSize(engine::GUIContent(s)).x; }

// Grows a prefix character by character until it reaches the width, then cuts at the last space,
// or near the end of the prefix if there is none. "Hello world" cut at its space gives "Hello",
// and the next line starts with that space, which measuring trims. A start outside the text gives
// an empty string; any other result has at least one byte, so callers advance.
std::string GUILabel::GetNextLine(std::string_view source, int start) {
    const int length = static_cast<int>(source.size());
    if (start < 0 || start >= length) return {};
    const std::string_view rest = source.substr(static_cast<std::size_t>(start));
    const float width = rect().width;
    if (Width(Trimmed(rest)) <= width) return std::string(rest);
    int lastSpace = 0;
    for (int c = 1;; ++c) {
        if (start + c >= length) return std::string(rest);
        // Break only between whole characters.
        if (IsContinuationByte(source[static_cast<std::size_t>(start + c)])) continue;
        if (source[static_cast<std::size_t>(start + c)] == ' ') lastSpace = c;
        int end = c + 1;
        while (start + end < length && IsContinuationByte(source[static_cast<std::size_t>(start + end)])) ++end;
        if (Width(Trimmed(rest.substr(0, static_cast<std::size_t>(end)))) < width) continue;
        int cut = lastSpace == 0 ? c - 1 : lastSpace;
        cut = std::max(1, std::min(cut, static_cast<int>(rest.size())));
        while (cut < static_cast<int>(rest.size()) && IsContinuationByte(rest[static_cast<std::size_t>(cut)])) ++cut;
        return std::string(rest.substr(0, static_cast<std::size_t>(cut)));
    }
}

std::string GUILabel::AppendClosingTags(const std::string& s) {
    if (closingTags_.empty()) return s;
    // Changing the tags resets the cached count to -1, so a hit here means that the tags are
    // unchanged as well.
    if (cachedCharacterCount_ == charactersShown_ && cachedSource_ == s) return cachedTaggedText_;
    std::string tagged = s;
    for (auto it = closingTags_.rbegin(); it != closingTags_.rend(); ++it) tagged += *it;
    cachedSource_ = s;
    cachedCharacterCount_ = charactersShown_;
    cachedTaggedText_ = tagged;
    return tagged;
}

}  // namespace dialogue
