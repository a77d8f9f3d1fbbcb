/*
 * Measures, wraps and strips text, optionally with rich-text tags, using nominal character
 * advances that depend on font and size. Tokenize is the base: it cuts the text into characters,
 * newlines and zero-width tags, and BreakLines, LineWidth and LongestWordWidth work on its tokens.
 * Measure wraps with BreakLines and then measures each line. The UTF-8 helpers at the end tie code
 * point indices, as the text editor uses them, to byte offsets. Nothing is kept here between
 * calls.
 */
#include "engine/gui/TextMetrics.h"

#include <algorithm>
#include <cctype>

#include "engine/gui/Font.h"

namespace engine {
namespace {

enum class TokenKind { Char, Tag, Newline };

// start and length are byte positions in the source text, so lines can be cut straight from it.
// advance is 0 for tags and newlines, and space marks a place where a line may break.
struct Token {
    TokenKind kind;
    std::size_t start;
    std::size_t length;
    float advance;
    bool space;
};

bool StartsWith(std::string_view text, std::size_t at, std::string_view prefix) {
    return text.substr(at, prefix.size()) == prefix;
}

// Length of a recognised rich-text tag at `at`, 0 when there is none. `sizeValue` receives
// N of <size=N> (else -1); `closesSize` tells a </size>.
std::size_t TagLength(std::string_view text, std::size_t at, int& sizeValue, bool& closesSize) {
    sizeValue = -1;
    closesSize = false;
    for (std::string_view fixed : {"<b>", "</b>", "<i>", "</i>", "</color>", "</material>"})
        if (StartsWith(text, at, fixed)) return fixed.size();
    if (StartsWith(text, at, "</size>")) {
        closesSize = true;
        return 7;
    }
    std::size_t close = text.find('>', at);
    if (close == std::string_view::npos) return 0;
    std::string_view tag = text.substr(at, close - at + 1);
    auto valueOf = [&](std::string_view name) -> std::string_view {
        // The value is what lies between the name and the final '>'. "<color=>" has 8 bytes, not
        // more than 7 + 1, so its value is empty and it stays ordinary text.
        if (tag.size() > name.size() + 1 && StartsWith(tag, 0, name))
            return tag.substr(name.size(), tag.size() - name.size() - 1);
        return {};
    };
    if (std::string_view v = valueOf("<color="); !v.empty()) return tag.size();
    if (std::string_view v = valueOf("<material="); !v.empty()) return tag.size();
    if (std::string_view v = valueOf("<size="); !v.empty()) {
        int n = 0;
        for (char c : v) {
            // The limit is tested before each multiplication, so n never passes 1000009 and cannot
            // overflow; a further digit after a value above 100000 makes the whole tag plain text.
            if (!std::isdigit(static_cast<unsigned char>(c)) || n > 100000) return 0;
            n = n * 10 + (c - '0');
        }
        sizeValue = n;
        return tag.size();
    }
    if (StartsWith(tag, 0, "<quad") && tag.size() >= 6 && (tag[5] == ' ' || tag[5] == '>' || tag[5] == '/'))
        return tag.size();
    return 0;
}

std::vector<Token> Tokenize(std::string_view text, const TextSettings& s) {
    std::vector<Token> tokens;
    tokens.reserve(text.size());
    const int baseSize = TextMetrics::EffectiveSize(s.font, s.fontSize);
    // Open size tags nest: the innermost applies, and a closing tag brings back the one outside
    // it. A stray closing tag changes nothing.
    std::vector<int> sizes;
    std::size_t i = 0;
    while (i < text.size()) {
        if (s.richText && text[i] == '<') {
            int sizeValue;
            bool closesSize;
            if (std::size_t n = TagLength(text, i, sizeValue, closesSize)) {
                if (sizeValue >= 0) sizes.push_back(sizeValue);
                if (closesSize && !sizes.empty()) sizes.pop_back();
                tokens.push_back({TokenKind::Tag, i, n, 0.0f, false});
                i += n;
                continue;
            }
        }
        std::size_t len;
        char32_t ch = TextMetrics::DecodeAt(text, i, len);
        if (ch == U'\n') {
            tokens.push_back({TokenKind::Newline, i, len, 0.0f, false});
        } else {
            // A size of 0 falls back to the base size rather than giving zero-width text.
            int size = sizes.empty() ? baseSize : (sizes.back() > 0 ? sizes.back() : baseSize);
            float advance = TextMetrics::CharacterAdvance(s.font, size);
            if (ch == U'\t') advance *= TextMetrics::kTabCharacters;
            if (ch == U'\r') advance = 0.0f;
            tokens.push_back({TokenKind::Char, i, len, advance, ch == U' ' || ch == U'\t'});
        }
        i += len;
    }
    return tokens;
}

}  // namespace

int TextMetrics::EffectiveSize(const Font* font, int fontSize) noexcept {
    if (fontSize > 0) return fontSize;
    if (font && font->fontSize() > 0) return font->fontSize();
    return kDefaultFontSize;
}

float TextMetrics::CharacterAdvance(const Font* font, int size) noexcept {
    return static_cast<float>(size) * (font ? font->advanceRatio() : Font::kDefaultAdvanceRatio);
}

float TextMetrics::LineHeight(const Font* font, int size, float lineSpacing) noexcept {
    return static_cast<float>(size) * (font ? font->lineHeightRatio() : Font::kDefaultLineHeightRatio) * lineSpacing;
}

float TextMetrics::LineWidth(std::string_view line, const TextSettings& settings) {
    float width = 0.0f;
    for (const Token& t : Tokenize(line, settings)) width += t.advance;
    return width;
}

// Walks the tokens once, adding up widths, and cuts the text by byte ranges, so tags stay in the
// lines. With 10 per character and a wrap width of 50, "aaa bbb" reaches 60 at the last b, goes
// back to the space and gives "aaa" and "bbb".
std::vector<std::string> TextMetrics::BreakLines(std::string_view text, const TextSettings& s) {
    std::vector<std::string> lines;
    const std::vector<Token> tokens = Tokenize(text, s);
    constexpr float kSlack = 0.001f;  // float sums must not break a line that fits exactly
    std::size_t lineStart = 0;
    float width = 0.0f;
    int lineChars = 0;
    int lastBreak = -1;  // token index of the line's last space
    float widthAtBreak = 0.0f;
    int charsAtBreak = 0;
    auto push = [&](std::size_t end) { lines.emplace_back(text.substr(lineStart, end - lineStart)); };
    // Ends the line before token t, which goes (a newline, or a space the line breaks at).
    auto breakAt = [&](const Token& t) {
        push(t.start);
        lineStart = t.start + t.length;
        width = 0.0f;
        lineChars = 0;
        lastBreak = -1;
    };
    for (int i = 0; i < static_cast<int>(tokens.size()); ++i) {
        const Token& t = tokens[i];
        if (t.kind == TokenKind::Newline) {
            breakAt(t);
            continue;
        }
        if (t.kind == TokenKind::Tag) continue;
        if (s.wordWrap && lineChars > 0 && width + t.advance > s.wrapWidth + kSlack && t.space) {
            // The overflowing character is a space: the line ends here and the space goes.
            breakAt(t);
            continue;
        }
        // Requiring lineChars > 0 puts at least one character on a wrapped line, so the loop ends
        // even when a character is wider than the wrap width. It repeats because the part carried
        // over from a space may still be too wide with t added, and is then cut before t.
        while (s.wordWrap && lineChars > 0 && width + t.advance > s.wrapWidth + kSlack) {
            if (lastBreak >= 0) {
                const Token& sp = tokens[lastBreak];
                push(sp.start);
                lineStart = sp.start + sp.length;
                // What came after the space moves to the new line: in the "aaa bbb" case 50 - (30
                // + 10) leaves a width of 10, and 5 - (3 + 1) leaves one character.
                width -= widthAtBreak + sp.advance;
                lineChars -= charsAtBreak + 1;
                lastBreak = -1;
            } else {
                push(t.start);
                lineStart = t.start;
                width = 0.0f;
                lineChars = 0;
            }
        }
        if (t.space) {
            lastBreak = i;
            widthAtBreak = width;
            charsAtBreak = lineChars;
        }
        width += t.advance;
        ++lineChars;
    }
    // The rest is pushed even when empty, so empty text gives one line and a final newline adds an
    // empty one.
    push(text.size());
    return lines;
}

Vector2 TextMetrics::Measure(std::string_view text, const TextSettings& settings) {
    std::vector<std::string> lines = BreakLines(text, settings);
    float width = 0.0f;
    for (const std::string& line : lines) width = std::max(width, LineWidth(line, settings));
    int size = EffectiveSize(settings.font, settings.fontSize);
    float height = static_cast<float>(std::max<std::size_t>(1, lines.size())) *
                   LineHeight(settings.font, size, settings.lineSpacing);
    return {width, height};
}

// Newlines and spaces end a word; tags do not, as they arrive with advance 0. With 10 per
// character and rich text on, "ab c<b>de</b>" gives 30.
float TextMetrics::LongestWordWidth(std::string_view text, const TextSettings& settings) {
    float longest = 0.0f;
    float word = 0.0f;
    for (const Token& t : Tokenize(text, settings)) {
        if (t.kind == TokenKind::Newline || t.space) {
            longest = std::max(longest, word);
            word = 0.0f;
        } else {
            word += t.advance;
        }
    }
    return std::max(longest, word);
}

float TextMetrics::PrefixWidth(std::string_view text, int count, const TextSettings& settings) {
    std::size_t end = ByteOffset(text, count < 0 ? 0 : count);
    std::string_view prefix = text.substr(0, end);
    // Only the last line of the prefix counts: for "ab", a newline and "cd", a count of 4 measures
    // just "c".
    std::size_t newline = prefix.rfind('\n');
    if (newline != std::string_view::npos) prefix = prefix.substr(newline + 1);
    return LineWidth(prefix, settings);
}

// With hide off the stack stays empty, so coloured text is kept whatever its alpha.
std::string TextMetrics::StripRichText(std::string_view text) {
    std::vector<bool> none;
    return StripRichTextVisible(text, none, false);
}

namespace {

// #rgba and #rrggbbaa with a zero alpha; names and alpha-less colours are opaque.
bool IsTransparentColourTag(std::string_view tag) {
    constexpr std::string_view open = "<color=";
    if (tag.substr(0, open.size()) != open) return false;
    std::string_view v = tag.substr(open.size(), tag.size() - open.size() - 1);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    if (v.size() == 5 && v[0] == '#') return v[4] == '0';
    if (v.size() == 9 && v[0] == '#') return v[7] == '0' && v[8] == '0';
    return false;
}

}  // namespace

// Drops the tags and, with hide set, the text under a transparent colour. transparent is a stack
// with one entry per open colour tag; it belongs to the caller, so tags left open carry over to
// the next call with the same vector.
std::string TextMetrics::StripRichTextVisible(std::string_view text, std::vector<bool>& transparent, bool hide) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            int sizeValue;
            bool closesSize;
            if (std::size_t n = TagLength(text, i, sizeValue, closesSize)) {
                std::string_view tag = text.substr(i, n);
                if (hide && tag == "</color>") {
                    if (!transparent.empty()) transparent.pop_back();
                } else if (hide && tag.substr(0, 7) == "<color=") {
                    // An inner colour inherits transparency: an opaque tag within a transparent
                    // one pushes true again, and its closing tag pops just that entry.
                    transparent.push_back((!transparent.empty() && transparent.back()) || IsTransparentColourTag(tag));
                }
                i += n;
                continue;
            }
        }
        if (transparent.empty() || !transparent.back()) out.push_back(text[i]);
        ++i;
    }
    return out;
}

int TextMetrics::CodePointCount(std::string_view text) noexcept {
    int count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t len;
        DecodeAt(text, i, len);
        i += len;
        ++count;
    }
    return count;
}

// Steps with DecodeAt as CodePointCount does, so both agree on malformed text. An index past the
// end gives the text size, a negative one 0.
std::size_t TextMetrics::ByteOffset(std::string_view text, int index) noexcept {
    std::size_t i = 0;
    for (int n = 0; n < index && i < text.size(); ++n) {
        std::size_t len;
        DecodeAt(text, i, len);
        i += len;
    }
    return i;
}

// offset must lie inside the text. A malformed or cut-off sequence gives U+FFFD with a length of
// 1, so callers always move on and try again at the next byte.
char32_t TextMetrics::DecodeAt(std::string_view text, std::size_t offset, std::size_t& length) noexcept {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b0 = byte(offset);
    length = 1;
    if (b0 < 0x80) return b0;
    int extra = (b0 & 0xE0) == 0xC0 ? 1 : (b0 & 0xF0) == 0xE0 ? 2 : (b0 & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || offset + static_cast<std::size_t>(extra) >= text.size()) return U'\uFFFD';
    // The mask keeps the lead byte's own bits: 5, 4 or 3 of them for 1, 2 or 3 further bytes. C3
    // A9 gives 3, then 3 * 64 + 41 = 233.
    char32_t ch = b0 & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char b = byte(offset + k);
        if ((b & 0xC0) != 0x80) return U'\uFFFD';
        ch = (ch << 6) | (b & 0x3F);
    }
    length = static_cast<std::size_t>(extra) + 1;
    return ch;
}

// Picks the number of bytes by value: 0x20AC takes three, E2 82 AC. Values from 0x110000 up append
// nothing.
void TextMetrics::AppendUtf8(std::string& out, char32_t ch) {
    if (ch < 0x80) {
        out.push_back(static_cast<char>(ch));
    } else if (ch < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    } else if (ch < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
        out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    } else if (ch < 0x110000) {
        out.push_back(static_cast<char>(0xF0 | (ch >> 18)));
        out.push_back(static_cast<char>(0x80 | ((ch >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    }
}

}  // namespace engine
