#pragma once
// The stand-in's text metrics: a fixed-advance model of a font, so that every size the immediate-
// mode GUI and the canvas text compute is exact and the same on every machine.
//
//  - Size: the text's own font size when above 0, else the font's own size when above 0, else
//    kDefaultFontSize (16).
//  - Width: every character (one UTF-8 code point) advances size x the font's advance ratio
//    (0.5 unless the font sets another): 8 pixels at size 16. A tab advances four characters.
//    Bold and italic do not change widths.
//  - Height: a line is size x the font's line-height ratio (1.25) x the line spacing: 20 pixels at
//    size 16. An empty text is one line high.
//  - Rich text, when on: <b>, <i>, <color=...>, <size=N>, <material=...>, their closing tags and
//    <quad .../> take no width; characters inside <size=N> advance at size N. A '<' that starts no
//    such tag is an ordinary character.
//  - Wrapping at a width: a line breaks at its last space that keeps it within the width (that
//    space is dropped); a word wider than the width breaks between characters; a line always
//    holds at least one character; '\n' always breaks.

#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/FontStyle.h"
#include "engine/math/Vector2.h"

namespace engine {

class Font;

struct TextSettings {
    const Font* font = nullptr;
    int fontSize = 0;
    FontStyle fontStyle = FontStyle::Normal;
    bool richText = false;
    bool wordWrap = false;
    float wrapWidth = 0.0f;  // used when wordWrap is set
    float lineSpacing = 1.0f;
};

class TextMetrics {
public:
    static constexpr int kDefaultFontSize = 16;
    static constexpr int kTabCharacters = 4;

    static int EffectiveSize(const Font* font, int fontSize) noexcept;
    static float CharacterAdvance(const Font* font, int size) noexcept;
    static float LineHeight(const Font* font, int size, float lineSpacing = 1.0f) noexcept;

    // Width of one line; '\n' counts as nothing.
    static float LineWidth(std::string_view line, const TextSettings& settings);
    // The lines the text shows as: split at '\n' and, with word wrap, at the wrap width. Rich-text
    // tags stay in the lines.
    static std::vector<std::string> BreakLines(std::string_view text, const TextSettings& settings);
    // Widest line and total height of the text's lines.
    static Vector2 Measure(std::string_view text, const TextSettings& settings);
    // Width of the widest word (the narrowest width wrapping can reach without breaking words).
    static float LongestWordWidth(std::string_view text, const TextSettings& settings);
    // Width of the first `count` characters of the text's first line (the caret position).
    static float PrefixWidth(std::string_view text, int count, const TextSettings& settings);

    // The text without its rich-text tags.
    static std::string StripRichText(std::string_view text);
    // The same without what a colour of alpha 0 hides. `transparent` is the stack of open
    // colours (true: hidden), carried from one line of a text to the next; `hide` false keeps all.
    static std::string StripRichTextVisible(std::string_view text, std::vector<bool>& transparent, bool hide = true);
    static int CodePointCount(std::string_view text) noexcept;
    // Byte offset of code point `index` (the length when beyond the end).
    static std::size_t ByteOffset(std::string_view text, int index) noexcept;
    // Code point at a byte offset and its length in bytes.
    static char32_t DecodeAt(std::string_view text, std::size_t offset, std::size_t& length) noexcept;
    static void AppendUtf8(std::string& out, char32_t ch);
};

}  // namespace engine
